#include "runtime/desktop_c_library.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

char* GcvtEquivalent(double x, int digits, char* buffer) {
  if (std::isnan(x)) return std::strcpy(buffer, std::signbit(x) ? "-1.#IND" : "1.#QNAN");
  if (std::isinf(x)) return std::strcpy(buffer, x < 0 ? "-1.#INF" : "1.#INF");
  std::snprintf(buffer, 64, "%.*g", digits, x);
  // Widen the exponent to three digits: "e+20" becomes "e+020".
  char* exponent = std::strchr(buffer, 'e');
  if (exponent != nullptr) {
    char* exponentDigits = exponent + 2;  // after "e+" or "e-"
    const size_t count = std::strlen(exponentDigits);
    if (count < 3) {
      const size_t pad = 3 - count;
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
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // Only decimal forms are read; strtod would also read "0x..", "inf" and "nan".
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return negative ? -0.0 : 0.0;
  if (!isDigit(p[0]) && !(p[0] == '.' && isDigit(p[1]))) return 0;
  return std::strtod(text, nullptr);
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
