/*
 * Binds library functions by name through CmdBindLibraryFunction and checks what it loads, where
 * it looks and what it keeps in the global library table.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "program_folder.h"
#include "runtime/library_table.h"
#include "runtime/system_commands.h"
#include "support/scratch_directory.h"

namespace {

class LibraryBinding : public testing::Test {
 protected:
  void SetUp() override { EmptyLibraryTable(); }
  // Frees every handle the tests loaded before emptying the table, so no library stays loaded into
  // the next test.
  void TearDown() override {
    for (void* handle : gLibraryTable.handles) FreeLibrary(static_cast<HMODULE>(handle));
    EmptyLibraryTable();
  }

  static void* Bind(const char* library, const char* function) {
    BasicString name(library);
    // Starts non-null so that a null result shows the binding wrote null rather than leaving the
    // address alone.
    void* address = reinterpret_cast<void*>(1);
    CmdBindLibraryFunction(name, BasicString(function), address);
    return address;
  }
};

TEST_F(LibraryBinding, LoadsASystemLibraryOnceUnderItsLowerCaseName) {
  BasicString name("KERNEL32");
  void* address = nullptr;
  CmdBindLibraryFunction(name, BasicString("GetCurrentProcessId"), address);
  ASSERT_NE(address, nullptr);
  // The name argument itself is rewritten to lower case.
  EXPECT_STREQ(name.CStr(), "kernel32");
  EXPECT_EQ(reinterpret_cast<DWORD (*)()>(address)(), GetCurrentProcessId());

  EXPECT_NE(Bind("Kernel32", "GetTickCount"), nullptr);
  // The second name differs only in case, so it finds the entry already made and the table keeps
  // one.
  ASSERT_EQ(gLibraryTable.names.Count(), 1);
  EXPECT_STREQ(gLibraryTable.names[0].CStr(), "kernel32");
}

TEST_F(LibraryBinding, LoadsALibraryFromTheProgramsFolder) {
  void* address = Bind("Bound_Library", "BoundAnswer");
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(reinterpret_cast<int (*)()>(address)(), 42);
  EXPECT_NE(Bind("bound_library.dll", "BoundAnswer"), nullptr);
}

TEST_F(LibraryBinding, AMissingFunctionOrLibraryLeavesNull) {
  EXPECT_EQ(Bind("kernel32", "NoSuchFunctionAnywhere"), nullptr);
  EXPECT_EQ(Bind("no_such_library", "BoundAnswer"), nullptr);
  EXPECT_EQ(Bind("", "BoundAnswer"), nullptr);
  // kernel32 loaded although its function was missing, so its entry stays; the two failed
  // libraries add none.
  EXPECT_EQ(gLibraryTable.names.Count(), 1);  // only the library that loaded is kept
}

// The current directory and paths named by the program are no places to load code from.
TEST_F(LibraryBinding, IgnoresTheCurrentDirectoryAndPathsInTheName) {
  ScratchDirectory scratch(true);
  const std::string library = TestProgramFolder() + "\\bound_library.dll";
  std::filesystem::copy_file(library, scratch.path() / "stray_library.dll");
  EXPECT_EQ(Bind("stray_library", "BoundAnswer"), nullptr);
  EXPECT_EQ(Bind(scratch.File("stray_library.dll").c_str(), "BoundAnswer"), nullptr);
  // Even the program folder's own library is refused when it is named by a full path.
  EXPECT_EQ(Bind(library.c_str(), "BoundAnswer"), nullptr);
  EXPECT_EQ(Bind("..\\bound_library", "BoundAnswer"), nullptr);
  EXPECT_EQ(gLibraryTable.names.Count(), 0);
}

}  // namespace
