#include "runtime/path_separators.h"

#include <gtest/gtest.h>

namespace {

TEST(CutAtLastSeparator, KeepsTheTextBeforeTheLastSeparator) {
  const struct {
    const char* path;
    const char* directory;
  } cases[] = {
      {"/a/b/game", "/a/b"},
      {"game", "game"},    // no separator: used whole
      {"/game", "/game"},  // the separator at index 0 is not looked at
      {"a\\b\\game", "a\\b"},
      {"C:\\Games\\skarnfeld.exe", "C:\\Games"},
      {"C:/Games\\skarnfeld.exe", "C:/Games"},
      {"/a/b/", "/a/b"},
      {"", ""},
  };
  for (const auto& c : cases) {
    BasicString path(c.path);
    CutAtLastSeparator(&path);
    EXPECT_STREQ(path.CStr(), c.directory) << c.path;
  }
}

}  // namespace
