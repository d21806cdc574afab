/*
 * Tests the system commands on a simulated handheld with a virtual clock and a 320 by 240 screen,
 * with sleeps recorded rather than slept. The commands covered are system queries, sleeping,
 * binding library functions, running shell commands and debug output. Sleeps and traced calls go
 * into function-local vectors, because the recorders are plain function pointers. SetUp installs
 * the sleep recorder and saves the debug setting; TearDown puts both back, removes any call-trace
 * recorder and closes the screen, so no test leaks state into the next.
 */
#include "runtime/system_commands.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/handheld/video_driver.h"
#include "platform/gp2x_sim/gp2x_sim.h"
#include "runtime/call_trace.h"
#include "shell/handheld/device_id.h"
#include "shell/handheld/sleep_function.h"
#include "runtime/library_table.h"
#include "runtime/platform_commands.h"
#include "runtime/project_settings.h"
#include "support/scratch_directory.h"

namespace {

// Cleared in SetUp and before each case that counts sleeps.
std::vector<timespec>& Sleeps() {
  static std::vector<timespec> sleeps;
  return sleeps;
}
void RecordSleep(const timespec& duration) { Sleeps().push_back(duration); }

// Not cleared by SetUp: the test that installs the call-trace recorder clears it for each pass of
// its loop.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
void RecordCall(const char* call) { Calls().emplace_back(call); }

// The screen open on a freshly powered simulated handheld whose clock starts at midnight on
// the 1st of January 2020 (UTC), with sleeps recorded instead of slept.
class SystemCommandsTest : public testing::Test {
 protected:
  // Microseconds: seconds times 1000000, as UseVirtualClock takes them.
  static constexpr int64_t kMidnight2020 = int64_t{1577836800} * 1000000;

  // The video driver is cleaned up before the simulator is reset, so no screen from an earlier
  // test is left. The driver's output while the screen opens is captured and thrown away.
  void SetUp() override {
    gVideo.Cleanup();
    gp2x::sim::Reset();
    gp2x::sim::UseVirtualClock(kMidnight2020, 60.0);
    testing::internal::CaptureStdout();  // the driver's progress lines
    gRainbows = new OpenGLRainbows();
    gRainbows->OpenScreen(nullptr, 320, 240, 0, 60, 0, 0);
    testing::internal::GetCapturedStdout();
    Sleeps().clear();
    previousSleep_ = SetSleepFunction(RecordSleep);
    savedDebug_ = gProjectSettings.debug;
  }
  // gVideo.Cleanup prints too, so its output is captured and dropped.
  void TearDown() override {
    gProjectSettings.debug = savedDebug_;
    SetSleepFunction(previousSleep_);
    SetCallTraceRecorder(nullptr);
    delete gRainbows;
    gRainbows = nullptr;
    testing::internal::CaptureStdout();
    gVideo.Cleanup();
    testing::internal::GetCapturedStdout();
    gp2x::sim::Reset();
  }

  // The key is passed as a BasicString because CmdSystemQuery changes its argument in place.
  static std::string Query(const char* key) {
    BasicString asked(key);
    return CmdSystemQuery(asked).CStr();
  }

  SleepFunction previousSleep_ = nullptr;
  int32_t savedDebug_ = 0;
};

// Keys match in any case. The empty key is known, and "GLEXT:" followed by any name answers "0".
// "GLEXT" without its colon, and "timex", which only starts like a known key, both give NO_DATA.
TEST_F(SystemCommandsTest, KeysAreAskedInUpperCaseAndUnknownOnesHaveNoData) {
  const struct {
    const char* key;
    const char* answer;
  } cases[] = {
      {"", "LINUX"},          {"device", "GP2X"},       {"DeViCe", "GP2X"},
      {"GLEXT:", "0"},        {"glext:glGenBuffersARB", "0"}, {"GLEXT", "NO_DATA"},
      {"DEVICES", "NO_DATA"}, {"timex", "NO_DATA"},     {"what", "NO_DATA"},
  };
  for (const auto& c : cases) EXPECT_EQ(Query(c.key), c.answer) << "key: " << c.key;
}

// Only the letters a to z are upper-cased, so byte 0xE9 stays as it is.
TEST_F(SystemCommandsTest, TheKeyArgumentIsLeftInUpperCase) {
  BasicString key("device");
  EXPECT_STREQ(CmdSystemQuery(key).CStr(), "GP2X");
  EXPECT_STREQ(key.CStr(), "DEVICE");
  BasicString other("gl\xE9xt:name_1");
  CmdSystemQuery(other);
  EXPECT_STREQ(other.CStr(), "GL\xE9XT:NAME_1") << "only a to z change";
}

// TZ is saved, changed and restored, with tzset after each change so the conversion sees it. The
// month and day have no padding, while the hour, minute and second fill two places with blanks.
// The second clock is 37 days, 9 hours, 5 minutes and 3 seconds later, and CET-1 puts it one hour
// ahead.
TEST_F(SystemCommandsTest, TimeIsTheLocalTimeOfTheDeviceClock) {
  const char* savedZone = std::getenv("TZ");
  const std::string zone = savedZone != nullptr ? savedZone : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  EXPECT_EQ(Query("time"), "2020-1-1  0: 0: 0");
  gp2x::sim::UseVirtualClock(kMidnight2020 + int64_t{((31 + 6) * 24 + 9) * 3600 + 5 * 60 + 3} *
                                                 1000000,
                             60.0);
  EXPECT_EQ(Query("TIME"), "2020-2-7  9: 5: 3");
  setenv("TZ", "CET-1", 1);
  tzset();
  EXPECT_EQ(Query("TIME"), "2020-2-7 10: 5: 3");
  if (savedZone != nullptr) {
    setenv("TZ", zone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

// Reading the id from the chip leaves the register at 0xD00 at 0x40 and the one at 0xD02 at 0. It
// also makes one recorded sleep of 0 s and 10000000 ns, and never opens the hard disk.
TEST_F(SystemCommandsTest, IdIsReadFromTheChipAndItIsPutBackToRest) {
  gp2x::sim::SetDeviceId("ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(Query("id"), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(gp2x::sim::PeekDisplayRegister(0xD00), 0x40);
  EXPECT_EQ(gp2x::sim::PeekDisplayRegister(0xD02), 0);
  ASSERT_EQ(Sleeps().size(), 1u);
  EXPECT_EQ(Sleeps()[0].tv_sec, 0);
  EXPECT_EQ(Sleeps()[0].tv_nsec, 10000000L);
  EXPECT_EQ(gp2x::sim::GetRecord().hardDiskOpens, 0) << "the disk is not asked";
}

// With no chip, ReadDeviceId returns 0 and an empty buffer, and the registers are still put back.
// The id then comes from a 512-byte disk block: a 20-byte serial at offset 20, trimmed of blanks
// at both ends, that stops after 20 bytes even though the model follows with no zero. The query
// with no disk counts no open; the two disk queries each open and close the disk once.
TEST_F(SystemCommandsTest, WithoutTheChipIdIsTheDisksSerialNumberElseFa17ed) {
  gp2x::sim::SetDeviceIdChipPresent(false);
  char buffer[kDeviceIdBufferBytes] = {};
  EXPECT_EQ(ReadDeviceId(buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(gp2x::sim::PeekDisplayRegister(0xD00), 0x40) << "put to rest after a failed wait";

  EXPECT_EQ(Query("ID"), "FA17ED") << "no disk";

  std::vector<uint8_t> block(512, 0);
  const std::string serial = "   WD-123456789     ";  // padded with blanks, 20 bytes
  std::copy(serial.begin(), serial.end(), block.begin() + 20);
  const std::string model = "A DISK MODEL";
  std::copy(model.begin(), model.end(), block.begin() + 40);  // no zero between the fields
  gp2x::sim::SetHardDisk(block);
  EXPECT_EQ(Query("ID"), "WD-123456789");

  gp2x::sim::SetHardDisk(std::vector<uint8_t>(512, ' '));
  EXPECT_EQ(Query("ID"), "FA17ED") << "a blank serial number";
  EXPECT_EQ(gp2x::sim::GetRecord().hardDiskOpens, 2);
  EXPECT_EQ(gp2x::sim::GetRecord().hardDiskCloses, 2);
}

// The milliseconds are cut to whole ones before the split: 2.9 gives 2000000 ns. 4294967295 ms
// splits into 4294967 s and 295000000 ns.
TEST_F(SystemCommandsTest, SleepSplitsMillisecondsIntoSecondsAndNanoseconds) {
  const struct {
    double ms;
    time_t seconds;
    long nanoseconds;
  } cases[] = {{1500, 1, 500000000L}, {999, 0, 999000000L}, {1000, 1, 0},
               {0, 0, 0},             {2.9, 0, 2000000L},   {4294967295.0, 4294967, 295000000L}};
  for (const auto& c : cases) {
    Sleeps().clear();
    CmdSleepMs(c.ms);
    ASSERT_EQ(Sleeps().size(), 1u) << c.ms;
    EXPECT_EQ(Sleeps()[0].tv_sec, c.seconds) << c.ms;
    EXPECT_EQ(Sleeps()[0].tv_nsec, c.nanoseconds) << c.ms;
  }
}

// A null sleep function puts the system's own sleep back, so at least 20 ms of real time must
// pass.
TEST_F(SystemCommandsTest, TheSystemSleepSleeps) {
  SetSleepFunction(nullptr);
  const auto start = std::chrono::steady_clock::now();
  CmdSleepMs(20);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

// The name is lower-cased in place and the address is nulled. The message, which has no newline,
// is printed only with debug on, and the table stays empty.
TEST_F(SystemCommandsTest, BindingFailsOnTheHandheldAndSaysSoWithDebugOn) {
  BasicString library("MyLib.SO");
  void* address = &library;
  gProjectSettings.debug = 1;
  testing::internal::CaptureStdout();
  CmdBindLibraryFunction(library, "Function", address);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to load: mylib.so");
  EXPECT_EQ(address, nullptr);
  EXPECT_STREQ(library.CStr(), "mylib.so");

  gProjectSettings.debug = 0;
  address = &library;
  testing::internal::CaptureStdout();
  CmdBindLibraryFunction(library, "", address);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(address, nullptr);
  EXPECT_EQ(gLibraryTable.names.Count(), 0) << "nothing is loaded";
}

// "SELF" finds "self" because the argument is lower-cased first. "SELFISH" fails, so a table name
// must match whole, not as a prefix. ReleaseLibraryTableAtExit empties the table, so later tests
// do not see the entry.
TEST_F(SystemCommandsTest, ALibraryOfTheTableGivesItsFunctions) {
  // The table is only ever filled by hand here: the program itself stands for a library.
  void* self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  gLibraryTable.names.Append(BasicString("self"));
  gLibraryTable.handles.Append(self);
  BasicString library("SELF");
  void* address = nullptr;
  CmdBindLibraryFunction(library, "malloc", address);
  EXPECT_EQ(address, dlsym(self, "malloc"));
  EXPECT_NE(address, nullptr);
  BasicString longer("SELFISH");
  gProjectSettings.debug = 1;
  testing::internal::CaptureStdout();
  CmdBindLibraryFunction(longer, "malloc", address);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to load: selfish");
  EXPECT_EQ(address, nullptr);
  ReleaseLibraryTableAtExit();
  EXPECT_EQ(gLibraryTable.names.Count(), 0);
}

// Waiting returns 1 and gives the raw wait status, not the exit code: exit 3 gives 3 << 8 = 768,
// and a missing program gives the shell's 127 << 8 = 32512. The command text is left unchanged.
TEST_F(SystemCommandsTest, AWaitedCommandGivesItsRawStatusAndKeepsItsText) {
  BasicString command("exit 3");
  double status = -1;
  EXPECT_EQ(CmdRunShellCommand(command, 1, 0, status), 1);
  EXPECT_EQ(status, 3 << 8);
  EXPECT_STREQ(command.CStr(), "exit 3");
  BasicString missing("/no/such/program/anywhere");
  CmdRunShellCommand(missing, 1, 0, status);
  EXPECT_EQ(status, 127 << 8);
}

// The file is polled every 10 ms for up to 20 s; the final check decides the result.
bool AppearsSoon(const std::filesystem::path& file) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::filesystem::exists(file);
}

// A command not waited for gets " &" appended in place after the whole text, including its
// trailing comment. The call returns 1 with status 0 before the command finishes.
TEST_F(SystemCommandsTest, ACommandNotWaitedForRunsWholeInTheBackground) {
  ScratchDirectory dir(/*enter=*/true);
  // Only a command started in the background lets the call return before "go" exists; all
  // of it goes there, not only its last part, and a comment at its end changes nothing.
  BasicString command("while [ ! -e go ]; do sleep 0.01; done; echo ran > done # note");
  double status = -1;
  EXPECT_EQ(CmdRunShellCommand(command, 0, 0, status), 1);
  EXPECT_STREQ(command.CStr(),
               "while [ ! -e go ]; do sleep 0.01; done; echo ran > done # note &");
  EXPECT_EQ(status, 0);
  std::ofstream(dir.File("go")) << "";
  EXPECT_TRUE(AppearsSoon(dir.path() / "done"));

  // A command that ends its own list still runs.
  BasicString ended("echo ran > ended;");
  EXPECT_EQ(CmdRunShellCommand(ended, 0, 0, status), 1);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(AppearsSoon(dir.path() / "ended"));
}

// SetWindowed is traced on both passes, but SetFullscreen only when the screen was full screen,
// and the flag ends as it started.
TEST_F(SystemCommandsTest, TheCommandRunsWindowedAndFullScreenComesBack) {
  SetCallTraceRecorder(RecordCall);
  for (uint8_t fullScreen : {1, 0}) {
    Calls().clear();
    gRainbows->fullScreen = fullScreen;
    BasicString command("true");
    double status = -1;
    CmdRunShellCommand(command, 1, 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(gRainbows->fullScreen, fullScreen);
    const std::vector<std::string> windowed = {"OpenGLRainbows::SetWindowed"};
    const std::vector<std::string> restored = {"OpenGLRainbows::SetWindowed",
                                               "OpenGLRainbows::SetFullscreen"};
    EXPECT_EQ(Calls(), fullScreen ? restored : windowed);
  }
}

// Output is a line whatever the debug setting: an empty string prints an empty line, and
// CmdDebugBreak(7) prints nothing.
TEST_F(SystemCommandsTest, DebugOutputIsALineWithOrWithoutTheDebugSetting) {
  for (int32_t debug : {0, 1}) {
    gProjectSettings.debug = debug;
    testing::internal::CaptureStdout();
    CmdDebugOutput("message");
    CmdDebugOutput(BasicString());
    CmdDebugBreak(7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "message\n\n") << "debug " << debug;
  }
}

TEST_F(SystemCommandsTest, TheHandheldHasNoWindow) { EXPECT_EQ(GetMainWindow(), nullptr); }

}  // namespace
