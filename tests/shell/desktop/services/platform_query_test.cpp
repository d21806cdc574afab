/*
 * Checks the system query command's answers: platform names, a machine identifier, the local time
 * and OpenGL entry points in the current context. Each query upper-cases its key in place, so the
 * tests check the key afterwards as well as the answer.
 */
#include "shell/desktop/platform_query.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <regex>
#include <string>

#include "runtime/system_commands.h"

namespace {

// One key, the answer it must give and the key as the query must leave it.
struct QueryCase {
  const char* key;
  const char* answer;
  const char* keyAfterwards;
};

class PlatformQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(PlatformQuery, AnswersAndLeavesTheKeyInUpperCase) {
  BasicString key(GetParam().key);
  EXPECT_STREQ(CmdSystemQuery(key).CStr(), GetParam().answer);
  EXPECT_STREQ(key.CStr(), GetParam().keyAfterwards);
}

// An empty key answers the platform itself; a key that only starts with a known one, as "devices",
// is as unknown as any other.
INSTANTIATE_TEST_SUITE_P(Keys, PlatformQuery,
                         testing::Values(QueryCase{"", "WIN32", ""},
                                         QueryCase{"device", "DESKTOP", "DEVICE"},
                                         QueryCase{"DeViCe", "DESKTOP", "DEVICE"},
                                         QueryCase{"devices", "NO_DATA", "DEVICES"},
                                         QueryCase{"gp2x", "NO_DATA", "GP2X"}));

TEST(PlatformQueryIdentifier, IsEightUpperCaseHexDigitsAndTheSameEachTime) {
  BasicString key("id");
  const std::string first = CmdSystemQuery(key).CStr();
  EXPECT_STREQ(key.CStr(), "ID");
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{8}"))) << first;
  EXPECT_EQ(CmdSystemQuery(key).CStr(), first);
  // The answer is the machine identifier written by MachineIdentifierText, the conversion the next
  // test pins down.
  EXPECT_EQ(first, MachineIdentifierText(MachineIdentifier()).CStr());
}

TEST(PlatformQueryIdentifier, WritesTheBytesLeastSignificantFirst) {
  // 0x0A0B0C0D has the bytes 0D, 0C, 0B, 0A from the least significant up; 0xFA17ED fills only
  // three bytes, so the top one shows as 00.
  EXPECT_STREQ(MachineIdentifierText(0x0A0B0C0D).CStr(), "0D0C0B0A");
  EXPECT_STREQ(MachineIdentifierText(0xFA17ED).CStr(), "ED17FA00");
}

TEST(PlatformQueryTime, IsTheLocalDateAndTimeWithBlankPaddedClockFields) {
  SYSTEMTIME before = {};
  GetLocalTime(&before);
  BasicString key("time");
  const std::string answer = CmdSystemQuery(key).CStr();
  EXPECT_STREQ(key.CStr(), "TIME");
  std::smatch parts;
  // Date fields may have one or two digits; hour, minute and second take two characters each, a
  // leading blank standing for a leading zero.
  ASSERT_TRUE(std::regex_match(answer, parts,
                               std::regex(R"((\d{4})-(\d{1,2})-(\d{1,2}) ([ \d]\d):([ \d]\d):([ \d]\d))")))
      << answer;
  // Only year and month are compared with the time read before the query, since the finer fields
  // may already have moved on.
  EXPECT_EQ(std::stoi(parts[1]), before.wYear);
  EXPECT_EQ(std::stoi(parts[2]), before.wMonth);
}

// A window with an OpenGL context made current on it, for the entry point questions.
class CurrentGlContext {
 public:
  CurrentGlContext() {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "PlatformQueryGl";
    RegisterClassA(&windowClass);
    window_ = CreateWindowA("PlatformQueryGl", "", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr,
                            nullptr, windowClass.hInstance, nullptr);
    device_ = GetDC(window_);
    PIXELFORMATDESCRIPTOR format = {};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    format.cDepthBits = 16;
    SetPixelFormat(device_, ChoosePixelFormat(device_, &format), &format);
    context_ = wglCreateContext(device_);
    if (context_ != nullptr) wglMakeCurrent(device_, context_);
  }
  ~CurrentGlContext() {
    // Nothing is made current before the context is deleted, and the device context goes back
    // before its window is destroyed.
    wglMakeCurrent(nullptr, nullptr);
    if (context_ != nullptr) wglDeleteContext(context_);
    ReleaseDC(window_, device_);
    DestroyWindow(window_);
  }
  // True only when the context was made and is still this thread's current one.
  bool Ready() const { return context_ != nullptr && wglGetCurrentContext() == context_; }

 private:
  HWND window_ = nullptr;
  HDC device_ = nullptr;
  HGLRC context_ = nullptr;
};

std::string AskEntryPoint(const char* key) {
  BasicString text(key);
  return CmdSystemQuery(text).CStr();
}

TEST(PlatformQueryGlEntryPoint, IsLookedUpAsWrittenInTheCurrentContext) {
  CurrentGlContext gl;
  ASSERT_TRUE(gl.Ready());
  BasicString key("glext:glActiveTextureARB");
  // The answer is 1 although the key is now upper case, so the lookup used the name as written
  // before the key was upper-cased.
  EXPECT_STREQ(CmdSystemQuery(key).CStr(), "1");
  EXPECT_STREQ(key.CStr(), "GLEXT:GLACTIVETEXTUREARB");
  EXPECT_EQ(AskEntryPoint("GLEXT:glGenBuffersARB"), "1");
  // Entry point names are case-sensitive: the upper-cased key names none.
  EXPECT_EQ(AskEntryPoint("GLEXT:GLACTIVETEXTUREARB"), "0");
  EXPECT_EQ(AskEntryPoint("GLEXT:glNoSuchEntryPoint"), "0");
  EXPECT_EQ(AskEntryPoint("GLEXT:"), "0");
}

TEST(PlatformQueryGlEntryPoint, IsZeroWithoutACurrentContext) {
  // Relies on no context being current on this thread; CurrentGlContext's destructor clears the
  // one it made.
  EXPECT_EQ(AskEntryPoint("GLEXT:glActiveTextureARB"), "0");
}

}  // namespace
