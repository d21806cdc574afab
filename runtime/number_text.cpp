#include "runtime/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/desktop_c_library.h"
#include "runtime/number_convert.h"

namespace {

void RemoveCharAt(char* text) { std::memmove(text, text + 1, std::strlen(text + 1) + 1); }

// Digits beyond this many tell nothing more about a double.
constexpr int kMostSignificantDigits = 17;

// x as "%-#.*g" formats it: precision significant digits, the point always there, the
// exponent form when the decimal exponent is below -4 or at least the precision. It is built
// here from the digits of "%.*e" because C libraries differ where rounding carries into the
// exponent form (one prints "1.e+10" for 9999999999.5, dropping the zeros that "#" keeps)
// and in how many digits an exponent has.
void FormatSignificantDigits(double x, int precision, char* buffer) {
  if (std::isinf(x) || std::isnan(x)) {
    std::strcpy(buffer, std::isnan(x) ? "nan" : x < 0 ? "-inf" : "inf");
    return;
  }
  precision = std::clamp(precision, 1, kMostSignificantDigits);
  char scientific[kNumberTextRoom];
  std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, x);
  // "-d.ddde+XX": the sign, the rounded digits around their point, the exponent.
  const bool negative = scientific[0] == '-';
  const char* mantissa = negative ? scientific + 1 : scientific;
  const char* exponentMark = std::strchr(mantissa, 'e');
  char digits[kMostSignificantDigits];
  int count = 0;
  for (const char* c = mantissa; c != exponentMark && *c != '\0'; ++c) {
    if (*c != '.' && count < precision) digits[count++] = *c;
  }
  const int exponent = exponentMark != nullptr ? std::atoi(exponentMark + 1) : 0;

  char* out = buffer;
  const auto put = [&out](const char* text, int length) {
    std::memcpy(out, text, size_t(length));
    out += length;
  };
  if (negative) *out++ = '-';
  if (exponent < -4 || exponent >= precision) {
    put(digits, 1);
    *out++ = '.';
    put(digits + 1, count - 1);
    std::sprintf(out, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return;
  }
  if (exponent < 0) {
    put("0.", 2);
    for (int zeros = -exponent - 1; zeros > 0; --zeros) *out++ = '0';
    put(digits, count);
  } else {
    put(digits, exponent + 1);
    *out++ = '.';
    put(digits + exponent + 1, count - exponent - 1);
  }
  *out = '\0';
}

// The final fix-up of every number text: ".0" reads "0" and a final "." goes.
void FinishNumberText(char* text) {
  if (std::strcmp(text, ".0") == 0) {
    std::strcpy(text, "0");
    return;
  }
  const size_t length = std::strlen(text);
  if (length > 0 && text[length - 1] == '.') text[length - 1] = 0;
}

}  // namespace

char* FormatNumberText(double x, int precision, char* buffer) {
  // Negative zero reads as zero ("-" would be all the steps below leave of it). Every NaN
  // reads "nan": the handheld's invalid operations give a NaN without a sign bit, an x86
  // processor's give one with it, and the text must not depend on which one ran.
  if (x == 0) x = 0;
  if (std::isnan(x)) x = std::fabs(x);
  FormatSignificantDigits(x, precision, buffer);
  char* digits = buffer[0] == '-' ? buffer + 1 : buffer;
  if (digits[0] == '0' && digits[1] == '.') RemoveCharAt(digits);
  char* end = std::strchr(buffer, 'e');
  if (end == nullptr) {
    size_t length = std::strlen(buffer);
    while (length > 2 && buffer[length - 1] == '0') buffer[--length] = 0;
    end = buffer + length;
  }
  if (end > buffer && end[-1] == '.') RemoveCharAt(end - 1);
  return buffer;
}

void WriteNumberText(double x, BuildTarget target, char* buffer) {
  if (target == BuildTarget::Desktop) {
    DesktopGcvt(x, kNumberTextDigits, buffer);
  } else {
    FormatNumberText(x, kNumberTextDigits, buffer);
  }
  FinishNumberText(buffer);
}

void WriteIntegerText(int value, BuildTarget target, char* buffer) {
  if (target == BuildTarget::Desktop) {
    DesktopItoa(value, buffer);
  } else {
    std::snprintf(buffer, kNumberTextRoom, "%d", value);
  }
}

double ReadNumberText(const char* text, BuildTarget target) {
  return target == BuildTarget::Desktop ? DesktopAtof(text) : std::strtod(text, nullptr);
}

BasicString::BasicString(int value) { Assign(value); }
BasicString::BasicString(float value) { Assign(value); }
BasicString::BasicString(double value) { Assign(value); }

void BasicString::Assign(int value) {
  WriteIntegerText(value, kBuildTarget, GetBuffer(kNumberTextRoom));
  SyncLength();
}

void BasicString::Assign(float value) { Assign(static_cast<double>(value)); }

void BasicString::Assign(double value) {
  WriteNumberText(value, kBuildTarget, GetBuffer(kNumberTextRoom));
  SyncLength();
}

double BasicString::ToNumber(BuildTarget target) const { return ReadNumberText(text, target); }

BasicString CmdFormatNumber(double width, double decimals, double x) {
  // Beyond these bounds the first 511 characters no longer change (a double has at most
  // 1074 decimals and 309 integer digits), so clamping keeps the result and bounds the work.
  constexpr int kWidthBound = 4096;
  constexpr int kDecimalsBound = 1100;
  const int w = std::clamp(NumberToInt32(width), -kWidthBound, kWidthBound);
  const int d = std::clamp(NumberToInt32(decimals), 0, kDecimalsBound);
  char format[32];
  std::snprintf(format, sizeof format, "%%%d.%df", w, d);
  BasicString result;
  char* buffer = result.GetBuffer(256);
  std::snprintf(buffer, result.Capacity(), format, x);
  result.SyncLength();
  return result;
}

double CmdNumberTextLength(double x) {
  return CountToNumber(static_cast<uint32_t>(BasicString(x).Length()));
}
