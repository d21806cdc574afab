#include "files/ini_parser.h"

#include <cstring>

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

}  // namespace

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
