#pragma once

#include "runtime/basic_string.h"
#include "runtime/build_target.h"

// The one text form of numbers: 10 significant digits, no zero before the decimal point
// (0.5 reads ".5"), no trailing zeros or point, exponent form below 0.0001 and from 1e10 on
// ("1.000000000e+20" keeps its zeros). The desktop build shows what its C library's _gcvt
// gives instead ("0.5", "1e+020").

constexpr int kNumberTextDigits = 10;
// Room every number text writer is given (a 512-byte string buffer in practice).
constexpr unsigned kNumberTextRoom = 64;

// The handheld text form of x with precision significant digits, into a buffer of at least
// kNumberTextRoom bytes. Every caller passes kNumberTextDigits.
char* FormatNumberText(double x, int precision, char* buffer);

// The complete number text of each build, as BasicString(double) makes it, into a buffer of
// at least kNumberTextRoom bytes. Lines, files and messages that store a number use it.
void WriteNumberText(double x, BuildTarget target, char* buffer);

// The integer text: the "%d" digits (the desktop build's _itoa gives the same).
void WriteIntegerText(int value, BuildTarget target, char* buffer);

// Text read as a number: the longest number at its start after white space, 0 when there is
// none. The handheld reads as strtod does (hexadecimal, "inf" and "nan" included), the
// desktop as atof (decimal forms only).
double ReadNumberText(const char* text, BuildTarget target);

// x in fixed-point notation, "%<width>.<decimals>f" (a negative width left-justifies).
// Widths and decimals are truncated to integers; negative decimals count as 0, and the text
// is cut after 511 characters (the string's one buffer).
BasicString CmdFormatNumber(double width, double decimals, double x);

// The length of the number text of x.
double CmdNumberTextLength(double x);
