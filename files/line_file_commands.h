#pragma once

#include "runtime/basic_string.h"

// The dialect's line commands: line N (0 to 255, truncated toward zero) of a text file is
// fetched or stored by one command, through the one file the line cache keeps in memory
// (line_file_cache.h). They never end the program: a bad line number records runtime error 7,
// a file that cannot be loaded records error 3, and the program goes on.

// Stores the text as the line: the text up to its first line feed and at most 1022 bytes of
// it, which read back as one line from the written file. A file that does not exist yet gets
// its lines all the same and is created when it is written back.
void WriteFileLine(const char* fileName, double lineNumber, const char* text);
void CmdWriteFileLine(const BasicString& fileName, double lineNumber, const BasicString& text);
// Stores the number's text (10 significant digits) as the line.
void CmdWriteFileLineNumber(const BasicString& fileName, double lineNumber, double value);

// The line's text without trailing bytes below 0x20; "NO_DATA" for a bad line number or an
// empty line, "NO_FILE" when the file cannot be loaded.
BasicString ReadFileLine(const char* fileName, double lineNumber);
BasicString CmdReadFileLine(const BasicString& fileName, double lineNumber);
// The line read as a number; 0 for "NO_FILE", "NO_DATA" or text that is no number.
double CmdReadFileLineNumber(const BasicString& fileName, double lineNumber);
