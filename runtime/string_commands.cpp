/*
 * Implements the text commands on BasicString: substrings, searching, replacement, ASCII case
 * changes, character codes, hex dumps and span searches. Positions are 0-based byte offsets into
 * the C string. Results written by hand go through GetBuffer and then SyncLength, so the stored
 * length matches the terminator written.
 */
#include "runtime/string_commands.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "runtime/number_convert.h"

BasicString CmdMidText(const BasicString& text, double start, double count,
                       BuildTarget target) {
  BasicString result;
  const double length = text.Length();
  // When start plus count runs past the end, with the sum truncated by the build's unsigned rule,
  // count is cut to the rest: length 5, start 2 and count 10 give count 3.
  if (length < NumberToUInt32(start + count, target)) count = length - start;
  // Non-positive or NaN counts and starts outside 0 to length give an empty result.
  if (!(count > 0) || !(start >= 0 && start <= length)) return result;
  const int from = static_cast<int>(start);
  // Cutting after count bytes of a shorter rest takes the whole rest; measured as numbers
  // so that no count, however large, turns into a negative integer.
  const int bytes = static_cast<int>(std::min(count, length - from));
  char* buffer = result.GetBuffer(static_cast<uint32_t>(bytes));
  std::strncpy(buffer, text.CStr() + from, static_cast<size_t>(bytes));
  // The terminator is written by hand because strncpy adds none when it copies exactly bytes
  // characters.
  buffer[bytes] = 0;
  result.SyncLength();
  return result;
}

double CmdFindText(const char* text, const char* part) {
  const char* found = std::strstr(text, part);
  // The offset of the first match, or -1 when there is none; an empty part matches at 0, as strstr
  // does.
  return found == nullptr ? -1.0 : static_cast<double>(found - text);
}

double CmdFindText(const char* text, const BasicString& part) {
  return CmdFindText(text, part.CStr());
}

double CmdFindText(const BasicString& text, const char* part) {
  return CmdFindText(text.CStr(), part);
}

double CmdFindText(const BasicString& text, const BasicString& part) {
  return CmdFindText(text.CStr(), part.CStr());
}

BasicString CmdReplaceText(BasicString text, const BasicString& find,
                           const BasicString& replacement) {
  const char* findText = find.CStr();
  const char* replacementText = replacement.CStr();
  const size_t findLength = std::strlen(findText);
  const size_t replacementLength = std::strlen(replacementText);
  // An empty find would be found again at every step without end.
  if (findLength == 0 || std::strstr(text.CStr(), findText) == nullptr) return text;

  // With equal lengths no byte moves, so each match is overwritten in the text's own buffer.
  if (findLength == replacementLength) {  // overwrite in place
    char* cursor = text.GetBuffer(0);
    while ((cursor = std::strstr(cursor, findText)) != nullptr) {
      std::memcpy(cursor, replacementText, replacementLength);
      // Going on past the written replacement means overlapping matches are not taken twice: "aa"
      // to "bb" in "aaa" gives "bba".
      cursor += findLength;
    }
    return text;
  }

  // Each search goes on right after the inserted replacement, so it never looks into one.
  std::string rebuilt;
  const char* cursor = text.CStr();
  for (const char* hit; (hit = std::strstr(cursor, findText)) != nullptr;
       cursor = hit + findLength) {
    // Copies the unmatched stretch between the previous match and this one.
    rebuilt.append(cursor, hit);
    rebuilt.append(replacementText, replacementLength);
  }
  // The tail after the last match.
  rebuilt.append(cursor);
  return BasicString(rebuilt.c_str());
}

namespace {

BasicString ShiftLetters(const BasicString& s, char first, char last, int shift) {
  BasicString result(s);
  for (int i = 0; i < result.Length(); ++i) {
    const unsigned char c = result.CharAt(i);
    // Only bytes inside the range shift, so other bytes, including those above 127, pass
    // unchanged; 'A' plus 32 is 'a'.
    if (c >= first && c <= last) result.SetCharAt(i, static_cast<unsigned char>(c + shift));
  }
  return result;
}

}  // namespace

BasicString CmdLowerCase(const BasicString& s) { return ShiftLetters(s, 'A', 'Z', 32); }

BasicString CmdUpperCase(const BasicString& s) { return ShiftLetters(s, 'a', 'z', -32); }

double CmdCharCode(const BasicString& s) {
  // The first byte as 0 to 255; an empty text gives 0 from its terminator.
  return static_cast<unsigned char>(s.CStr()[0]);
}

BasicString CmdCharFromCode(double code, BuildTarget target) {
  // Only the low byte is kept, so 321 gives 65, 'A'; code 0 puts the terminator first and gives an
  // empty text.
  const char text[2] = {static_cast<char>(NumberToUInt32(code, target) & 0xFF), 0};
  return BasicString(text);
}

BasicString CmdBytesToHex(const unsigned char* bytes, int count) {
  static const char kDigits[] = "0123456789ABCDEF";
  // Negative counts count as 0 and give an empty text.
  const int n = std::max(count, 0);
  // Keeps 2 * n within the 32-bit length; the largest accepted count gives INT32_MAX - 3 digits.
  if (n > INT32_MAX / 2 - 1) throw std::bad_alloc();  // beyond the longest string
  BasicString result;
  char* out = result.GetBuffer(static_cast<uint32_t>(2 * n));
  // High nibble first, so byte 0xA5 gives "A5".
  for (int i = 0; i < n; ++i) {
    *out++ = kDigits[bytes[i] >> 4];
    *out++ = kDigits[bytes[i] & 15];
  }
  *out = 0;
  result.SyncLength();
  return result;
}

double CmdTextLength(const BasicString& s) {
  return CountToNumber(static_cast<uint32_t>(s.Length()));
}

// The first character of text that is in set, or null when there is none.
const char* FindFirstOf(const char* text, const char* set) { return std::strpbrk(text, set); }

const char* FindFirstNotOf(const char* text, const char* set) {
  // An empty text returns itself, while a non-empty text made only of set characters returns null,
  // because p stops at its terminator.
  if (*text == 0) return text;
  const char* p = text + std::strspn(text, set);
  return *p != 0 ? p : nullptr;
}
