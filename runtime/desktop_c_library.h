#pragma once

// The C library conversions the desktop build's number rules are made of: _gcvt, _itoa and
// atof. The desktop build calls the platform's own; every other build runs the equivalents
// below, so that the desktop rules can be run and tested anywhere.

// _gcvt: digits significant digits as "%.*g" does, with the platform's exponent of at
// least three digits ("1e+020") and its texts for infinities and NaN ("1.#INF", "-1.#INF",
// "1.#QNAN", "-1.#IND"). buffer holds at least 64 bytes for digits up to 17.
char* DesktopGcvt(double x, int digits, char* buffer);
// _itoa in base 10: the same digits as "%d". buffer holds at least 12 bytes.
char* DesktopItoa(int value, char* buffer);
// atof: decimal forms only (no hexadecimal, infinity or NaN texts; the exponent may be
// marked "e" or "d"); 0 for anything else.
double DesktopAtof(const char* text);

// The equivalents themselves.
char* GcvtEquivalent(double x, int digits, char* buffer);
char* ItoaEquivalent(int value, char* buffer);
double AtofEquivalent(const char* text);
