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
  std::snprintf(buffer, kNumberTextRoom, "%-#.*g", precision, x);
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
