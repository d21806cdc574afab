#include "runtime/basic_string.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

// A string literal lies in read-only data, so a stray write through it faults at once.
char* const gEmptyText = const_cast<char*>("");

namespace {

constexpr uint32_t kBlockSize = 512;
constexpr int64_t kMaxLength = BasicString::kLongestText;

// Lengths are 32-bit; a sum beyond them cannot be allocated either.
int32_t CheckedLength(int64_t length) {
  if (length < 0 || length > kMaxLength) throw std::bad_alloc();
  return static_cast<int32_t>(length);
}

}  // namespace

BasicString::BasicString(const char* s) {
  const size_t n = std::strlen(s);
  Reserve(static_cast<uint32_t>(CheckedLength(static_cast<int64_t>(n))));
  CopyFrom(s, static_cast<int32_t>(n));
}

BasicString::BasicString(const BasicString& other) {
  Reserve(static_cast<uint32_t>(other.length));
  CopyFrom(other.text, other.length);
}

BasicString::BasicString(BasicString&& other) noexcept
    : text(other.text), capacity(other.capacity), length(other.length) {
  other.text = gEmptyText;
  other.capacity = 0;
  other.length = 0;
}

BasicString::~BasicString() {
  FreeBuffer();
  text = nullptr;
}

BasicString& BasicString::operator=(const BasicString& other) {
  Assign(other);
  return *this;
}

BasicString& BasicString::operator=(BasicString&& other) noexcept {
  if (this != &other) {
    FreeBuffer();
    text = other.text;
    capacity = other.capacity;
    length = other.length;
    other.text = gEmptyText;
    other.capacity = 0;
    other.length = 0;
  }
  return *this;
}

BasicString& BasicString::operator=(const char* s) {
  Assign(s);
  return *this;
}

void BasicString::FreeBuffer() {
  if (OwnsBuffer()) delete[] text;
  text = gEmptyText;
  capacity = 0;
  length = 0;
}

// Copies count bytes of source into the text (stopping at a zero byte, the rest zero) and
// ends the text there. The buffer has room; source may overlap it only when it holds no
// zero within count bytes (a C text inside this string), hence memmove for that case.
void BasicString::CopyFrom(const char* source, int32_t count) {
  const size_t n = static_cast<size_t>(count);
  const size_t textBytes = strnlen(source, n);
  std::memmove(text, source, textBytes);
  std::memset(text + textBytes, 0, n - textBytes + 1);
  length = count;
}

void BasicString::Reserve(uint32_t n) {
  if (capacity > n) return;
  const uint64_t newCapacity = uint64_t{n} / kBlockSize * kBlockSize + kBlockSize;
  if (newCapacity > UINT32_MAX) throw std::bad_alloc();
  char* buffer = new char[newCapacity];
  // The old text up to its first zero moves over; the bytes from there up to the length
  // read as zero, as in every copy.
  const size_t kept = OwnsBuffer() ? strnlen(text, capacity) : 0;
  std::memcpy(buffer, text, kept);
  const size_t zeroEnd = std::max<size_t>(kept, std::min<uint64_t>(length, newCapacity - 1));
  std::memset(buffer + kept, 0, zeroEnd - kept + 1);
  if (OwnsBuffer()) delete[] text;
  text = buffer;
  capacity = static_cast<uint32_t>(newCapacity);
}

char* BasicString::GetBuffer(uint32_t n) {
  Reserve(n);
  return text;
}

void BasicString::SyncLength() {
  if (text[0] == 0) {
    length = 0;
    return;
  }
  size_t n = strnlen(text, capacity);
  if (n == capacity) {  // A writer left no terminator: keep the text inside the buffer.
    n = capacity - 1;
    text[n] = 0;
  }
  length = static_cast<int32_t>(n);
}

void BasicString::Assign(const BasicString& other) {
  if (this == &other) return;
  Reserve(static_cast<uint32_t>(other.length));
  CopyFrom(other.text, other.length);
}

void BasicString::Assign(const char* s) {
  // s may point into this text: it then fits the buffer already, and CopyFrom moves it.
  const int32_t n = CheckedLength(static_cast<int64_t>(std::strlen(s)));
  Reserve(static_cast<uint32_t>(n));
  CopyFrom(s, n);
}

void BasicString::AssignExact(const char* s) {
  const int32_t n = CheckedLength(static_cast<int64_t>(std::strlen(s)));
  char* buffer = new char[static_cast<size_t>(n) + 1];
  std::memcpy(buffer, s, static_cast<size_t>(n) + 1);  // before s's buffer may be freed
  FreeBuffer();
  text = buffer;
  capacity = static_cast<uint32_t>(n) + 1;
  length = n;
}

void BasicString::Append(const BasicString& other) {
  // Taken before the buffer grows, so a string appended to itself reads its old text.
  const int32_t oldLength = length;
  const int32_t added = other.length;
  length = CheckedLength(int64_t{oldLength} + added);
  Reserve(static_cast<uint32_t>(length));
  std::strncpy(text + oldLength, other.text, static_cast<size_t>(added));
  text[length] = 0;
}

void BasicString::Append(const char* s) {
  const std::less<const char*> before;
  if (OwnsBuffer() && !before(s, text) && before(s, text + capacity)) {
    const BasicString copy(s);  // growing the buffer would free the bytes s points at
    Append(copy.CStr());
    return;
  }
  const size_t added = std::strlen(s);
  length = CheckedLength(int64_t{length} + static_cast<int64_t>(added));
  Reserve(static_cast<uint32_t>(length));
  const size_t end = strnlen(text, capacity);
  Reserve(static_cast<uint32_t>(CheckedLength(static_cast<int64_t>(end + added))));
  std::memcpy(text + end, s, added);
  text[end + added] = 0;
  text[length] = 0;
}

unsigned char BasicString::CharAt(int i) const {
  if (i < 0 || i >= length) return 0;
  return static_cast<unsigned char>(text[i]);
}

void BasicString::SetCharAt(int i, unsigned char c) {
  if (i < 0 || i >= length) return;
  text[i] = static_cast<char>(c);
}

void BasicString::Truncate(int pos) {
  if (pos < 0 || pos > length || !OwnsBuffer()) return;
  text[pos] = 0;
  SyncLength();
}

void BasicString::TrimControlChars(BuildTarget target) {
  while (length > 0) {
    const char last = text[length - 1];
    const int value = target == BuildTarget::Desktop ? static_cast<signed char>(last)
                                                     : static_cast<unsigned char>(last);
    if (value >= 32) break;
    text[--length] = 0;
  }
}

void BasicString::SlashesToForward() {
  for (int32_t i = 0; i < length; ++i) {
    if (text[i] == '\\') text[i] = '/';
  }
}

bool BasicString::Equals(const BasicString& other) const {
  return length == other.length && std::strcmp(CStr(), other.CStr()) == 0;
}

int BasicString::Compare(const char* s) const { return std::strcmp(CStr(), s); }

int BasicString::CompareNumber(const double* value) const {
  const double own = ToNumber();
  if (own < *value) return -1;
  if (own == *value) return 0;
  return 1;
}
