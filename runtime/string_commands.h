#pragma once

#include <cstdint>

#include "runtime/basic_string.h"
#include "runtime/build_target.h"

// The dialect's string commands. Positions in texts are bytes counted from 0; positions and
// counts come as numbers and are truncated toward zero. Every result is a new string.

// The part of text that begins at byte start and is at most count bytes long; empty when
// start lies outside the text or count is not above 0. (start + count is read as an
// unsigned integer by the build's rule, which decides when count is cut to the text.)
BasicString CmdMidText(const BasicString& text, double start, double count,
                       BuildTarget target = kBuildTarget);

// The position of the first occurrence of part in text (as strstr finds it), -1 when there
// is none; an empty part is found at 0.
double CmdFindText(const char* text, const char* part);
double CmdFindText(const char* text, const BasicString& part);
double CmdFindText(const BasicString& text, const char* part);
double CmdFindText(const BasicString& text, const BasicString& part);

// text with every occurrence of find replaced, searching on right after each replacement.
// An empty find replaces nothing.
BasicString CmdReplaceText(BasicString text, const BasicString& find,
                           const BasicString& replacement);

// A copy with A-Z turned into a-z (or a-z into A-Z); all other bytes stay.
BasicString CmdLowerCase(const BasicString& s);
BasicString CmdUpperCase(const BasicString& s);

// The first byte of s as 0 to 255; 0 for the empty string.
double CmdCharCode(const BasicString& s);
// The one-byte string of the low 8 bits of code (as an unsigned integer by the build's
// rule); the empty string when that byte is 0.
BasicString CmdCharFromCode(double code, BuildTarget target = kBuildTarget);

// Two upper-case hexadecimal digits per byte; empty for a count of 0 or less.
BasicString CmdBytesToHex(const unsigned char* bytes, int count);

// The length of s, as an unsigned count.
double CmdTextLength(const BasicString& s);

// The first byte of text that occurs in set; null when there is none.
const char* FindFirstOf(const char* text, const char* set);
// The first byte of text that does not occur in set; null when every byte of a non-empty
// text is in set, and text itself (its terminating zero) for an empty text.
const char* FindFirstNotOf(const char* text, const char* set);
