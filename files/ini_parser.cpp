#include "files/ini_parser.h"

#include <cstring>

#include "files/line_reader.h"

namespace {

bool IsSpace(char c) { return c == '\t' || c == ' ' || c == '\r' || c == '\n'; }

char* SkipSpace(char* s) {
  while (IsSpace(*s)) ++s;
  return s;
}

IniLine ParseHeader(char* afterBracket) {
  char* name = SkipSpace(afterBracket);
  char* end = name;
  while (*end != '\0' && !IsSpace(*end) && *end != '=') ++end;
  if (end > name && end[-1] == ']') --end;
  *end = '\0';
  return IniLine{IniLineKind::Header, name, ""};
}

// Removes trailing bytes below 0x20; bytes from 0x80 up are text.
void TrimControlBytes(char* text) {
  size_t length = std::strlen(text);
  while (length > 0 && static_cast<unsigned char>(text[length - 1]) < 0x20) --length;
  text[length] = '\0';
}

IniLine ParseEntry(char* key) {
  char* end = key;
  while (*end != '\0' && *end != '=' && !IsSpace(*end)) ++end;
  if (*end == '\0') return IniLine{};
  char* equals = *end == '=' ? end : SkipSpace(end);
  if (*equals != '=') return IniLine{};
  char* value = SkipSpace(equals + 1);
  TrimControlBytes(value);
  if (*value == '\0') return IniLine{};  // an empty value is never stored
  *end = '\0';  // may be the '=' itself, which is passed by now
  return IniLine{IniLineKind::Entry, key, value};
}

// The longest line the writer may write: with its CR LF the reader takes it as one line.
constexpr size_t kLongestLine = kLineReadLimit - 2;

bool HoldsAny(const char* text, const char* bytes) { return std::strpbrk(text, bytes) != nullptr; }

}  // namespace

bool IsWritableIniSectionName(const char* name) {
  return !HoldsAny(name, "\t \r\n=") && std::strlen(name) + 2 <= kLongestLine;
}

bool IsWritableIniEntry(const char* key, const char* value) {
  return key[0] != '[' && key[0] != ';' && !HoldsAny(key, "\t \r\n=") &&
         !HoldsAny(value, "\r\n") && std::strlen(key) + 1 + std::strlen(value) <= kLongestLine;
}

IniLine ParseIniLine(char* line) {
  char* start = SkipSpace(line);
  switch (*start) {
    case '\0':
    case ';':
      return IniLine{};
    case '[':
      return ParseHeader(start + 1);
    default:
      return ParseEntry(start);
  }
}
