#pragma once

// The reading of one line of an INI file, as the table's loader sees it.

enum class IniLineKind {
  Ignored,  // empty, a comment, or malformed
  Header,   // "[name]": text holds the name, which may be empty
  Entry,    // "key=value": text holds the key (maybe empty), value the non-empty value
};

struct IniLine {
  IniLineKind kind = IniLineKind::Ignored;
  const char* text = "";
  const char* value = "";
};

// Parses the zero-terminated line in place: the name, key and value are ended by zero bytes
// written into the line, and the result points into it.
// - Leading tabs, blanks, CR and LF are skipped; ';' then starts a comment.
// - '[' starts a header; the name follows any white space and runs up to a tab, blank, CR,
//   LF or '='; a ']' at its end is cut.
// - Otherwise the key runs up to '=', a tab, blank, CR or LF; white space may come before the
//   '='. The value is the rest after the '=' and any white space, without trailing bytes below
//   0x20. A line without '=' or without a value is ignored.
IniLine ParseIniLine(char* line);

// What the table's writer can put in a file so that it reads back as the same section and
// entry, never as other lines, sections or keys: no line break anywhere, section names and
// keys without the white space and '=' that end them, keys that do not start a header or a
// comment, and lines short enough for the reader.
bool IsWritableIniSectionName(const char* name);
bool IsWritableIniEntry(const char* key, const char* value);
