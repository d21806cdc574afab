#pragma once

#include <cstdint>

#include "runtime/build_target.h"

// The shared empty text of every string that has no buffer of its own. It lies in read-only
// data and is never written, freed or counted as owned.
extern char* const gEmptyText;

// The string value of the dialect: an owned, zero-terminated 8-bit text with deep copies.
// Buffers come in blocks of 512 bytes (see Reserve); a string without a buffer points at
// gEmptyText. Every copy of a text stops at its first zero byte; a copy keeps the length
// and the bytes after an embedded zero become zero.
class BasicString {
 public:
  // The longest text a string can hold.
  static constexpr int32_t kLongestText = INT32_MAX - 1;

  BasicString() = default;
  BasicString(const char* s);  // NOLINT: C texts pass wherever a string is asked for.
  BasicString(const BasicString& other);
  BasicString(BasicString&& other) noexcept;
  // The number text forms (see number_text.h): each owns a 512-byte buffer.
  explicit BasicString(int value);
  explicit BasicString(float value);
  explicit BasicString(double value);
  ~BasicString();

  BasicString& operator=(const BasicString& other);
  BasicString& operator=(BasicString&& other) noexcept;
  BasicString& operator=(const char* s);

  // Makes room for n text bytes plus the terminator. Keeps the buffer when it is larger than
  // n; otherwise the new capacity is n rounded down to a multiple of 512, plus 512, and the
  // old text (up to its first zero byte) moves over. The length is not changed.
  void Reserve(uint32_t n);
  // Reserve(n) and the buffer for a C library writer; call SyncLength after writing.
  char* GetBuffer(uint32_t n);
  // Sets the length to the bytes before the first zero byte (at most the capacity).
  void SyncLength();

  void Assign(const BasicString& other);
  void Assign(const char* s);
  // Replaces the buffer with one of exactly strlen(s) + 1 bytes (for compact tables).
  void AssignExact(const char* s);
  void Assign(int value);
  void Assign(float value);
  void Assign(double value);

  void Append(const BasicString& other);
  // C string concatenation: s goes after the first zero byte of the text. s may point into
  // this string's own text.
  void Append(const char* s);

  // The text for the C library and other commands; "" for the empty string.
  const char* CStr() const { return length > 0 ? text : ""; }
  int Length() const { return length; }
  uint32_t Capacity() const { return capacity; }
  // The raw text pointer (gEmptyText for a string without a buffer).
  const char* Text() const { return text; }

  // The byte at index i; 0 for an index outside the text.
  unsigned char CharAt(int i) const;
  // Stores c at index i inside the text; the length stays. Other indices are ignored, so a
  // string without a buffer is never written.
  void SetCharAt(int i, unsigned char c);
  // Ends the text at pos (0 up to the length); other positions change nothing.
  void Truncate(int pos);
  // Removes trailing control bytes (below 32). The desktop build reads bytes as signed, so
  // there trailing bytes 128-255 go too.
  void TrimControlChars(BuildTarget target = kBuildTarget);
  void SlashesToForward();

  // The text read as a number; text that is not a number reads as 0.
  double ToNumber(BuildTarget target = kBuildTarget) const;

  // Same length and same text.
  bool Equals(const BasicString& other) const;
  // strcmp of the text with s.
  int Compare(const char* s) const;
  // -1, 0 or 1 as the text's value is below, equal to or above *value (1 when unordered).
  int CompareNumber(const double* value) const;

 private:
  bool OwnsBuffer() const { return text != gEmptyText && text != nullptr; }
  void FreeBuffer();
  void CopyFrom(const char* source, int count);

  char* text = gEmptyText;
  uint32_t capacity = 0;
  int32_t length = 0;
};
