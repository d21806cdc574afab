/*
 * Implements the string operators: each concatenation copies the left operand into a new string (a
 * number becomes its number text) and appends the right one, while += appends to the target in
 * place and returns it. Comparisons all end in the two Holds functions. Text pairs are compared by
 * their sign of order, or by Equals for equality of two BasicStrings. A text against a number is
 * first read as a number, and then the two doubles are compared. Every relation gives 1.0 when it
 * holds and 0.0 when it does not.
 */
#include "runtime/string_operators.h"

#include <cstring>

#include "runtime/number_text.h"

namespace {

// Text operands are appended directly, with no temporary string.
void AppendOperand(BasicString& target, const BasicString& right) { target.Append(right); }
void AppendOperand(BasicString& target, const char* right) { target.Append(right); }

// A number is made into its text in a temporary string and appended.
template <typename Number>
void AppendOperand(BasicString& target, Number right) {
  target.Append(BasicString(right));
}

// A copy of the left text (or the number text of a left number), then the right appended.
template <typename Left, typename Right>
BasicString Join(const Left& left, const Right& right) {
  // The left operand picks the constructor, so Concat(12, " pts") starts as "12" and gives "12
  // pts".
  BasicString result(left);
  AppendOperand(result, right);
  return result;
}

// Turns the sign of a comparison result into 1 or 0, e.g. Less with order -3 gives 1.
double Holds(Relation relation, int order) {
  switch (relation) {
    case Relation::Less: return order < 0;
    case Relation::LessOrEqual: return order <= 0;
    case Relation::Greater: return order > 0;
    case Relation::GreaterOrEqual: return order >= 0;
    case Relation::Equal: return order == 0;
    case Relation::NotEqual: return order != 0;
  }
  // Reached only for a value outside the six relations, which then never holds.
  return 0;
}

// With a NaN operand every relation but NotEqual gives 0.
double Holds(Relation relation, double left, double right) {
  switch (relation) {
    case Relation::Less: return left < right;
    case Relation::LessOrEqual: return left <= right;
    case Relation::Greater: return left > right;
    case Relation::GreaterOrEqual: return left >= right;
    case Relation::Equal: return left == right;
    case Relation::NotEqual: return left != right;
  }
  return 0;
}

// The number rule of the current build decides how the C text is read.
double TextValue(const char* text) { return ReadNumberText(text, kBuildTarget); }

}  // namespace

BasicString operator+(const BasicString& left, const BasicString& right) { return Join(left, right); }
BasicString operator+(const BasicString& left, const char* right) { return Join(left, right); }
BasicString operator+(const char* left, const BasicString& right) { return Join(left, right); }
BasicString operator+(const BasicString& left, int right) { return Join(left, right); }
BasicString operator+(const BasicString& left, float right) { return Join(left, right); }
BasicString operator+(const BasicString& left, double right) { return Join(left, right); }
BasicString operator+(int left, const BasicString& right) { return Join(left, right); }
BasicString operator+(float left, const BasicString& right) { return Join(left, right); }
BasicString operator+(double left, const BasicString& right) { return Join(left, right); }
BasicString Concat(const char* left, const char* right) { return Join(left, right); }
BasicString Concat(const char* left, int right) { return Join(left, right); }
BasicString Concat(const char* left, float right) { return Join(left, right); }
BasicString Concat(const char* left, double right) { return Join(left, right); }
BasicString Concat(int left, const char* right) { return Join(left, right); }
BasicString Concat(float left, const char* right) { return Join(left, right); }
BasicString Concat(double left, const char* right) { return Join(left, right); }

BasicString& operator+=(BasicString& target, const BasicString& right) {
  AppendOperand(target, right);
  return target;
}
BasicString& operator+=(BasicString& target, const char* right) {
  AppendOperand(target, right);
  return target;
}
BasicString& operator+=(BasicString& target, int right) {
  AppendOperand(target, right);
  return target;
}
BasicString& operator+=(BasicString& target, float right) {
  AppendOperand(target, right);
  return target;
}
BasicString& operator+=(BasicString& target, double right) {
  AppendOperand(target, right);
  return target;
}

// Equality goes through Equals, so embedded zeros count. The order relations use strcmp, which
// stops at the first zero byte: "ab" < "b" holds because 'a' sorts before 'b'.
double CompareStrings(Relation relation, const BasicString& left, const BasicString& right) {
  if (relation == Relation::Equal) return left.Equals(right);
  if (relation == Relation::NotEqual) return !left.Equals(right);
  return Holds(relation, std::strcmp(left.CStr(), right.CStr()));
}

// The sign of BasicString::Compare decides every relation here, equality included.
double CompareStrings(Relation relation, const BasicString& left, const char* right) {
  return Holds(relation, left.Compare(right));
}

// The operands are passed in their written order, so the sign still means left against right.
double CompareStrings(Relation relation, const char* left, const BasicString& right) {
  return Holds(relation, std::strcmp(left, right.CStr()));
}

double CompareStrings(Relation relation, const char* left, const char* right) {
  return Holds(relation, std::strcmp(left, right));
}

// A text that reads as no number counts as 0, so "abc" == 0 gives 1, and "12" > 5 gives 1.
double CompareStringNumber(Relation relation, const BasicString& left, double right) {
  return Holds(relation, left.ToNumber(), right);
}

double CompareStringNumber(Relation relation, double left, const BasicString& right) {
  return Holds(relation, left, right.ToNumber());
}

double CompareStringNumber(Relation relation, const char* left, double right) {
  return Holds(relation, TextValue(left), right);
}

double CompareStringNumber(Relation relation, double left, const char* right) {
  return Holds(relation, left, TextValue(right));
}
