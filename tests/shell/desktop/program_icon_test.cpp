// The game program's icon as Windows finds it: icon 101 among the program's resources, with an
// image for each size a window class shows.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/desktop/started_program.h"

namespace {

constexpr int kIconResource = 101;

class ProgramIconTest : public testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExA(WindowsPathOf(GAME_PROGRAM).c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr) << "error " << GetLastError();
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  // The bytes of a resource; null when the program has none of this name and type.
  const BYTE* Resource(LPCSTR name, LPCSTR type, DWORD* size) {
    HRSRC found = FindResourceA(module_, name, type);
    if (found == nullptr) return nullptr;
    *size = SizeofResource(module_, found);
    return static_cast<const BYTE*>(LockResource(LoadResource(module_, found)));
  }

  HMODULE module_ = nullptr;
};

TEST_F(ProgramIconTest, HasA32BitImageForEachWindowIconSize) {
  DWORD groupSize = 0;
  const BYTE* group = Resource(MAKEINTRESOURCEA(kIconResource), MAKEINTRESOURCEA(14), &groupSize);
  ASSERT_NE(group, nullptr) << "no icon group " << kIconResource;
  for (int side : {32, 16}) {
    SCOPED_TRACE(side);
    const int id = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group), TRUE, side, side,
                                               LR_DEFAULTCOLOR);
    ASSERT_NE(id, 0);
    DWORD imageSize = 0;
    const BYTE* image = Resource(MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3), &imageSize);
    ASSERT_NE(image, nullptr);
    ASSERT_GE(imageSize, sizeof(BITMAPINFOHEADER));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image);
    // The closest image must be one made at this size, not another one scaled.
    EXPECT_EQ(header->biWidth, side);
    EXPECT_EQ(header->biHeight, 2 * side);
    EXPECT_EQ(header->biBitCount, 32);

    HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(image), imageSize, TRUE,
                                          0x00030000, side, side, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr) << "error " << GetLastError();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    BITMAP colour{};
    ASSERT_NE(info.hbmColor, nullptr);
    ASSERT_NE(GetObjectA(info.hbmColor, sizeof(colour), &colour), 0);
    EXPECT_EQ(colour.bmWidth, side);
    EXPECT_EQ(colour.bmHeight, side);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

TEST_F(ProgramIconTest, LoadsAsTheWindowClassLoadsIt) {
  HICON icon = LoadIconA(module_, MAKEINTRESOURCEA(kIconResource));
  EXPECT_NE(icon, nullptr) << "error " << GetLastError();
}

}  // namespace
