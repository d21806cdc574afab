#pragma once

#include <type_traits>

#include "runtime/basic_string.h"

// The operators the generated program code uses on strings. Numbers join texts in their
// number text form (int in the "%d" form); relations give the numbers 1 (true) and 0.
// C++ cannot overload operators between a C text and a number or two C texts, so those
// pairs are the Concat, CompareStrings and CompareStringNumber functions; "Points= " + 12
// would be pointer arithmetic, write Concat("Points= ", 12).

// The number operands of the families: int, float and double (float widens to double).
template <typename T>
inline constexpr bool kIsNumberOperand =
    std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double>;

// Concatenation: the text of left, then the text of right.
BasicString operator+(const BasicString& left, const BasicString& right);
BasicString operator+(const BasicString& left, const char* right);
BasicString operator+(const char* left, const BasicString& right);
BasicString operator+(const BasicString& left, int right);
BasicString operator+(const BasicString& left, float right);
BasicString operator+(const BasicString& left, double right);
BasicString operator+(int left, const BasicString& right);
BasicString operator+(float left, const BasicString& right);
BasicString operator+(double left, const BasicString& right);
BasicString Concat(const char* left, const char* right);
BasicString Concat(const char* left, int right);
BasicString Concat(const char* left, float right);
BasicString Concat(const char* left, double right);
BasicString Concat(int left, const char* right);
BasicString Concat(float left, const char* right);
BasicString Concat(double left, const char* right);

BasicString& operator+=(BasicString& target, const BasicString& right);
BasicString& operator+=(BasicString& target, const char* right);
BasicString& operator+=(BasicString& target, int right);
BasicString& operator+=(BasicString& target, float right);
BasicString& operator+=(BasicString& target, double right);

enum class Relation { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };

// Two texts by strcmp (bytes as unsigned values). (S, S) equality compares the lengths
// first, so strings that differ only after an embedded zero are not equal.
double CompareStrings(Relation relation, const BasicString& left, const BasicString& right);
double CompareStrings(Relation relation, const BasicString& left, const char* right);
double CompareStrings(Relation relation, const char* left, const BasicString& right);
double CompareStrings(Relation relation, const char* left, const char* right);

// A text read as a number (as BasicString::ToNumber reads it; no number reads 0) against a
// number, in the written order. Only <> holds for NaN.
double CompareStringNumber(Relation relation, const BasicString& left, double right);
double CompareStringNumber(Relation relation, double left, const BasicString& right);
double CompareStringNumber(Relation relation, const char* left, double right);
double CompareStringNumber(Relation relation, double left, const char* right);

#define SKARNFELD_STRING_RELATION(op, relation)                                             \
  inline double operator op(const BasicString& left, const BasicString& right) {            \
    return CompareStrings(Relation::relation, left, right);                                 \
  }                                                                                         \
  inline double operator op(const BasicString& left, const char* right) {                   \
    return CompareStrings(Relation::relation, left, right);                                 \
  }                                                                                         \
  inline double operator op(const char* left, const BasicString& right) {                   \
    return CompareStrings(Relation::relation, left, right);                                 \
  }                                                                                         \
  template <typename Number, std::enable_if_t<kIsNumberOperand<Number>, int> = 0>          \
  inline double operator op(const BasicString& left, Number right) {                        \
    return CompareStringNumber(Relation::relation, left, static_cast<double>(right));       \
  }                                                                                         \
  template <typename Number, std::enable_if_t<kIsNumberOperand<Number>, int> = 0>          \
  inline double operator op(Number left, const BasicString& right) {                        \
    return CompareStringNumber(Relation::relation, static_cast<double>(left), right);       \
  }

SKARNFELD_STRING_RELATION(<, Less)
SKARNFELD_STRING_RELATION(<=, LessOrEqual)
SKARNFELD_STRING_RELATION(>, Greater)
SKARNFELD_STRING_RELATION(>=, GreaterOrEqual)
SKARNFELD_STRING_RELATION(==, Equal)
SKARNFELD_STRING_RELATION(!=, NotEqual)

#undef SKARNFELD_STRING_RELATION
