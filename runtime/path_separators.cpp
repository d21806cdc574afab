/*
 * Trims a path back to its directory part at the last slash or backslash.
 */
#include "runtime/path_separators.h"

void CutAtLastSeparator(BasicString* path) {
  for (int i = path->Length(); i >= 1; --i) {
    const unsigned char c = path->CharAt(i);
    if (c == '/' || c == '\\') {
      path->Truncate(i);
      return;
    }
  }
}
