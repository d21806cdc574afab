#include <gtest/gtest.h>

#include <string>

#include "files/file_stream.h"
#include "support/scratch_directory.h"

namespace {

// A file made under a name nobody may have prepared: it must not exist yet.
TEST(FileCreateNewTest, CreatesOnlyANameThatDoesNotExist) {
  ScratchDirectory dir;
  const std::string name = dir.File("new.bin");
  FileStream* file = FileCreateNew(name.c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(FileWrite(file, "fresh", 5), 5u);
  EXPECT_TRUE(FileClose(file));
  EXPECT_EQ(ScratchDirectory::Read(name), "fresh");

  EXPECT_EQ(FileCreateNew(name.c_str()), nullptr);
  EXPECT_EQ(ScratchDirectory::Read(name), "fresh") << "the existing file is left alone";
  EXPECT_EQ(FileCreateNew(dir.File("no-such-dir/new.bin").c_str()), nullptr);
}

}  // namespace
