#include "runtime/string_split.h"

#include <cstddef>
#include <vector>

#include "runtime/string_commands.h"

namespace {

constexpr size_t kFirstElementRoom = 512;
constexpr size_t kElementRoomStep = 128;

// Where the next element starts: the first byte from cur on that is not a delimiter, or cur
// itself when only delimiters are left.
char* ElementStart(char* cur, const char* set) {
  const char* start = FindFirstNotOf(cur, set);
  return start != nullptr ? cur + (start - cur) : cur;
}

}  // namespace

double CmdSplitText(BasicString text, BasicArray<BasicString>& array,
                    const BasicString& delimiters) {
  array.Dim(0);
  const char* set = delimiters.CStr();
  // The elements are ended in place in the command's own copy, collected first and copied
  // into the array once their number is known, so it is dimensioned once.
  std::vector<const char*> elements;
  elements.reserve(kFirstElementRoom);
  char* cur = text.GetBuffer(static_cast<uint32_t>(text.Length()));
  for (;;) {
    char* start = ElementStart(cur, set);
    const char* found = FindFirstOf(start, set);
    if (found == nullptr) {
      if (*start != 0) elements.push_back(start);
      break;
    }
    char* delimiter = start + (found - start);
    *delimiter = 0;
    if (elements.size() == elements.capacity()) {
      elements.reserve(elements.size() + kElementRoomStep);
    }
    elements.push_back(start);
    cur = delimiter + 1;
  }
  const int count = static_cast<int>(elements.size());
  array.Dim(count);
  for (int i = 0; i < count; ++i) array.At(i).Assign(elements[static_cast<size_t>(i)]);
  return count;
}
