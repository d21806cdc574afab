/*
 * Supplies the desktop conversion rules: on Windows each Desktop function calls the platform
 * routine; elsewhere it calls a portable equivalent that rebuilds the same text or value from
 * snprintf and strtod.
 */
#include "runtime/desktop_c_library.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

char* GcvtEquivalent(double x, int digits, char* buffer) {
  // NaN and infinity are handled first because %g would print its own texts for them; the sign of
  // a NaN picks between the two NaN texts.
  if (std::isnan(x)) return std::strcpy(buffer, std::signbit(x) ? "-1.#IND" : "1.#QNAN");
  if (std::isinf(x)) return std::strcpy(buffer, x < 0 ? "-1.#INF" : "1.#INF");
  std::snprintf(buffer, 64, "%.*g", digits, x);
  // Widen the exponent to three digits: "e+20" becomes "e+020".
  char* exponent = std::strchr(buffer, 'e');
  if (exponent != nullptr) {
    // %g always writes a sign after the 'e', so the exponent digits start two bytes on.
    char* exponentDigits = exponent + 2;  // after "e+" or "e-"
    const size_t count = std::strlen(exponentDigits);
    if (count < 3) {
      const size_t pad = 3 - count;
      // Shifts the digits and their terminator right by pad bytes, then fills the gap with '0'; %g
      // writes at least two exponent digits, so pad is at most 1.
      std::memmove(exponentDigits + pad, exponentDigits, count + 1);
      std::memset(exponentDigits, '0', pad);
    }
  }
  return buffer;
}

char* ItoaEquivalent(int value, char* buffer) {
  std::snprintf(buffer, 12, "%d", value);
  return buffer;
}

double AtofEquivalent(const char* text) {
  // Decimal forms only (no "0x..", "inf" or "nan"), and the exponent may also be marked
  // with 'd' or 'D'. The number read is handed to strtod in its plain form.
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  const char* digits = p;
  while (isDigit(*p)) ++p;
  if (*p == '.') ++p;
  while (isDigit(*p)) ++p;
  // Nothing numeric was read (no digits at all, or only a lone '.', as in "-."), so the text reads
  // as 0.
  if (p - digits == 0 || (p - digits == 1 && *digits == '.')) return 0;
  std::string number(start, p);
  // A 'd' or 'D' mark is rewritten as 'e' for strtod; a mark with no digits after it, as in "2e"
  // or "2d+", is left off, so the value is 2.
  if (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D') {
    const char* exponent = p + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    if (isDigit(*exponent)) {
      while (isDigit(*exponent)) ++exponent;
      number += 'e';
      number.append(p + 1, exponent);
    }
  }
  // number holds only the checked decimal form, so strtod never sees a hexadecimal, infinity or
  // NaN text.
  return std::strtod(number.c_str(), nullptr);
}

#if defined(_WIN32)

char* DesktopGcvt(double x, int digits, char* buffer) { return _gcvt(x, digits, buffer); }
char* DesktopItoa(int value, char* buffer) { return _itoa(value, buffer, 10); }
double DesktopAtof(const char* text) { return std::atof(text); }

#else

char* DesktopGcvt(double x, int digits, char* buffer) {
  return GcvtEquivalent(x, digits, buffer);
}
char* DesktopItoa(int value, char* buffer) { return ItoaEquivalent(value, buffer); }
double DesktopAtof(const char* text) { return AtofEquivalent(text); }

#endif
