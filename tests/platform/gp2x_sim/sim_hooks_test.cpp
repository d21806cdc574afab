/*
 * Checks the simulator's hooks for time, input and files. A virtual clock moves only when a frame
 * is presented or a wait outlasts a frame. Button and touch scripts are keyed by frame number, and
 * queued reads take precedence over them. Script files, frame lists, the pointer calibration text,
 * the memory card directory and the MMU module each get a check, and the last test sets hooks from
 * environment variables. Each test starts and ends with a simulator reset.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/gp2x_hw.h"
#include "platform/gp2x_sim/gp2x_sim.h"
#include "platform/gp2x_sim/sim_state.h"

namespace {

class SimHooksTest : public testing::Test {
 protected:
  void SetUp() override {
    gp2x::sim::Reset();
    registers_ = gp2x::MapRegisters(gp2x::OpenMemoryDevice(), 0xC0000000, 0x10000);
  }
  void TearDown() override { gp2x::sim::Reset(); }

  // A write to this register presents a frame, advancing the frame count and the virtual clock.
  void Present() { gp2x::Write16(registers_, 0x2910, 0x310); }

  static double NowMs() {
    int32_t seconds, microseconds;
    gp2x::GetTimeOfDay(&seconds, &microseconds);
    // Milliseconds, with a fractional part, from the simulated call's seconds and microseconds.
    return seconds * 1000.0 + microseconds / 1000.0;
  }

  // Writes the text to a new private file under /tmp and returns its path; the caller removes it.
  static std::string WriteTempFile(const std::string& text) {
    char path[] = "/tmp/gp2x-script-XXXXXX";
    int handle = mkstemp(path);
    EXPECT_GE(handle, 0);
    EXPECT_EQ(write(handle, text.data(), text.size()), ssize_t(text.size()));
    close(handle);
    return path;
  }

  gp2x::RegisterBlock* registers_ = nullptr;
};

TEST_F(SimHooksTest, VirtualClockAdvancesOneFramePeriodPerPresent) {
  // The start is in microseconds, so 1000 seconds reads as 1000000 ms.
  gp2x::sim::UseVirtualClock(1000 * 1000000LL, 60);
  EXPECT_EQ(NowMs(), 1000000.0);
  EXPECT_EQ(NowMs(), 1000000.0);  // reading does not move it
  Present();
  // Each present adds 16667 microseconds, 1000000 / 60 rounded up, so two presents give 33.334 ms.
  EXPECT_DOUBLE_EQ(NowMs(), 1000016.667);
  Present();
  EXPECT_DOUBLE_EQ(NowMs(), 1000033.334);
}

TEST_F(SimHooksTest, VirtualClockNeverFallsBehindAnExactFrameDeadline) {
  gp2x::sim::UseVirtualClock(1700000000LL * 1000000, 60);
  double deadline = NowMs();
  for (int frame = 0; frame < 5000; ++frame) {
    Present();
    // Rounding each period up keeps the clock past n times 1000 / 60 ms for all 5000 frames; 16666
    // microseconds a frame would fall behind.
    ASSERT_GT(NowMs(), deadline) << frame;
    deadline += 1000.0 / 60;
  }
}

TEST_F(SimHooksTest, VirtualClockCreepsOnInAWaitThatOutlastsAFrame) {
  gp2x::sim::UseVirtualClock(1000 * 1000000LL, 60);
  // A program paced at 20 frames a second waits past the next present's time: the wait ends.
  const double deadline = NowMs() + 50.0;
  // The read count caps the loop, so a clock that never moved fails the test instead of hanging
  // it.
  int reads = 0;
  while (NowMs() <= deadline) ASSERT_LT(++reads, 100000);
  Present();
  const double afterPresent = NowMs();
  EXPECT_EQ(NowMs(), afterPresent);  // exact again once frames are presented
}

TEST_F(SimHooksTest, WallClockFollowsTheSystemClock) {
  double before = NowMs();
  usleep(2000);
  double after = NowMs();
  // usleep(2000) sleeps at least 2 ms; 1.5 leaves room for clock granularity.
  EXPECT_GE(after - before, 1.5);
  EXPECT_GT(before, 1.6e12);  // milliseconds since the Unix epoch
}

TEST_F(SimHooksTest, ButtonWordsHoldFromTheirFrameOn) {
  gp2x::sim::SetButtonScript({{1, 0x100}, {3, 0x1001}, {4, 0}});
  int port = gp2x::OpenButtonPort();
  ASSERT_GT(port, 0);
  // Frame 0 has no entry, so the word is 0; each word then holds until the next entry, and the 0
  // at frame 4 holds on into frame 5.
  uint32_t expected[] = {0, 0x100, 0x100, 0x1001, 0, 0};
  for (uint32_t word : expected) {
    uint32_t read = 0xDEAD;
    EXPECT_EQ(gp2x::ReadButtonWord(port, &read), 4);
    EXPECT_EQ(read, word);
    Present();
  }
}

TEST_F(SimHooksTest, TouchEventsCarryPressureAndRawPosition) {
  // Each entry is a frame and a pressure, x, y triple, which come back as the first three 16-bit
  // fields of a 16-byte event.
  gp2x::sim::SetTouchScript({{0, {1, 1000, 2000}}, {2, {0, 1000, 2000}}});
  int touch = gp2x::OpenTouchscreen();
  uint8_t event[gp2x::kTouchEventBytes];
  ASSERT_EQ(gp2x::ReadTouchEvent(touch, event), 16);
  uint16_t fields[3];
  std::memcpy(fields, event, sizeof fields);
  EXPECT_EQ(fields[0], 1);
  EXPECT_EQ(fields[1], 1000);
  EXPECT_EQ(fields[2], 2000);
  Present();
  // Two presents reach frame 2, where pressure drops to 0.
  Present();
  ASSERT_EQ(gp2x::ReadTouchEvent(touch, event), 16);
  std::memcpy(fields, event, sizeof fields);
  EXPECT_EQ(fields[0], 0);
}

// Queued reads come first, each once, whole or short; then the scripts are in force again.
TEST_F(SimHooksTest, QueuedReadsComeBeforeTheScripts) {
  gp2x::sim::SetButtonScript({{0, 0x100}});
  gp2x::sim::QueueButtonReads({{0x1000, 4}, {0x32001, 2}, {0x2000, -1}});
  const int port = gp2x::OpenButtonPort();
  // The 2-byte read replaced only the low half of the word, and the failed read left it untouched;
  // the fourth read falls back to the script's 0x100.
  struct {
    int bytes;
    uint32_t word;
  } const expected[] = {{4, 0x1000}, {2, 0xDEAD2001}, {-1, 0xDEADBEEF}, {4, 0x100}};
  for (const auto& read : expected) {
    uint32_t word = 0xDEADBEEF;
    EXPECT_EQ(gp2x::ReadButtonWord(port, &word), read.bytes);
    EXPECT_EQ(word, read.word);
  }
  // Queued reads count as reads just as scripted ones do.
  EXPECT_EQ(gp2x::sim::GetRecord().buttonReads, 4);

  gp2x::sim::SetTouchScript({{0, {0, 7, 8}}});
  gp2x::sim::QueueTouchReads({{{1, 1000, 2000}, 16}, {{1, 1000, 2000}, 3}});
  const int touch = gp2x::OpenTouchscreen();
  uint8_t event[gp2x::kTouchEventBytes];
  uint16_t fields[3];
  ASSERT_EQ(gp2x::ReadTouchEvent(touch, event), 16);
  std::memcpy(fields, event, sizeof fields);
  EXPECT_EQ(fields[1], 1000);
  std::memset(event, 0xFF, sizeof event);
  // A short queued event delivers only its first 3 bytes.
  ASSERT_EQ(gp2x::ReadTouchEvent(touch, event), 3);
  EXPECT_EQ(event[0], 1);
  EXPECT_EQ(event[3], 0xFF);  // not delivered
  ASSERT_EQ(gp2x::ReadTouchEvent(touch, event), 16);
  std::memcpy(fields, event, sizeof fields);
  EXPECT_EQ(fields[1], 7);
  // Three touch reads: two queued, then the script's.
  EXPECT_EQ(gp2x::sim::GetRecord().touchReads, 3);
}

TEST_F(SimHooksTest, InputDevicesCanBeMissing) {
  // Each device can be present without the other; a missing one opens as -1.
  gp2x::sim::SetInputDevicesPresent(false, true);
  EXPECT_EQ(gp2x::OpenButtonPort(), -1);
  EXPECT_GT(gp2x::OpenTouchscreen(), 0);
  gp2x::sim::SetInputDevicesPresent(true, false);
  EXPECT_GT(gp2x::OpenButtonPort(), 0);
  EXPECT_EQ(gp2x::OpenTouchscreen(), -1);
}

TEST_F(SimHooksTest, ScriptFilesAreReadLineByLine) {
  // Lines may be blank or comments, '#' also ends a line early, and words may be hex or decimal.
  std::string buttons = WriteTempFile("# start pressed at frame 2\n2 0x100\n\n5 4096  # A\n");
  std::map<int, uint32_t> script;
  ASSERT_TRUE(gp2x::sim::ReadButtonScriptFile(buttons, &script));
  EXPECT_EQ(script, (std::map<int, uint32_t>{{2, 0x100}, {5, 4096}}));
  std::string bad = WriteTempFile("2 0x100\nthree 4\n");
  // One line that is not a frame number fails the whole file.
  EXPECT_FALSE(gp2x::sim::ReadButtonScriptFile(bad, &script));
  unlink(buttons.c_str());
  unlink(bad.c_str());
}

TEST_F(SimHooksTest, FrameListsTakeNumbersAndRanges) {
  std::set<int> frames;
  // Commas separate numbers and inclusive ranges; empty text, a non-number, a reversed range, an
  // empty item, a leading dash and an open-ended range are refused.
  ASSERT_TRUE(gp2x::sim::ParseFrameList("1,5,10-12", &frames));
  EXPECT_EQ(frames, (std::set<int>{1, 5, 10, 11, 12}));
  for (const char* bad : {"", "x", "5-3", "1,,2", "-4", "7-"})
    EXPECT_FALSE(gp2x::sim::ParseFrameList(bad, &frames)) << bad;
}

TEST_F(SimHooksTest, PointercalIsServedOrMissing) {
  char buffer[200];
  int bytes = gp2x::ReadPointercal(buffer, sizeof buffer);
  ASSERT_GT(bytes, 0);
  // With nothing set, a default calibration text is served.
  EXPECT_EQ(std::string(buffer, bytes), "65536 0 0 0 65536 0 65536\n");
  // A small buffer takes only as many bytes as it holds.
  EXPECT_EQ(gp2x::ReadPointercal(buffer, 5), 5);
  gp2x::sim::SetPointercal(nullptr);
  EXPECT_EQ(gp2x::ReadPointercal(buffer, sizeof buffer), -1);
}

TEST_F(SimHooksTest, MemoryCardIsAPrivateDirectory) {
  std::string directory = gp2x::MemoryCardDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.back(), '/');
  EXPECT_NE(directory, "/mnt/sd/");
  struct stat info;
  ASSERT_EQ(stat(directory.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 077, 0u);  // nobody else's
  // A second call gives the same directory.
  EXPECT_EQ(gp2x::MemoryCardDirectory(), directory);
}

TEST_F(SimHooksTest, MmuModuleIsLoadedOnceAndRecorded) {
  EXPECT_FALSE(gp2x::MmuModulePresent());
  EXPECT_TRUE(gp2x::LoadMmuModule());
  EXPECT_TRUE(gp2x::MmuModulePresent());
  gp2x::sim::SetMmuModule(false, false);
  // After SetMmuModule(false, false) a load fails, and that attempt still counts, making two.
  EXPECT_FALSE(gp2x::LoadMmuModule());
  EXPECT_EQ(gp2x::sim::GetRecord().mmuModuleLoads, 2);
  gp2x::CleanDataCache();
  EXPECT_EQ(gp2x::sim::GetRecord().dataCacheCleans, 1);
}

TEST_F(SimHooksTest, EnvironmentSetsTheHooksOfAWholeRun) {
  std::string buttons = WriteTempFile("0 0x40000\n");
  std::string pointercal = WriteTempFile("1 2 3 4 5 6 7");
  setenv("SKARNFELD_SIM_DISPLAY", "none", 1);
  setenv("SKARNFELD_SIM_CLOCK", "5000", 1);
  setenv("SKARNFELD_SIM_FPS", "50", 1);
  setenv("SKARNFELD_SIM_BUTTONS", buttons.c_str(), 1);
  setenv("SKARNFELD_SIM_POINTERCAL", pointercal.c_str(), 1);
  setenv("SKARNFELD_SIM_SD_DIR", "/tmp/card", 1);
  gp2x::sim::ApplyEnvironment();
  // Unset at once so later tests do not see them; the hooks stay as ApplyEnvironment set them.
  for (const char* name : {"SKARNFELD_SIM_DISPLAY", "SKARNFELD_SIM_CLOCK", "SKARNFELD_SIM_FPS",
                           "SKARNFELD_SIM_BUTTONS", "SKARNFELD_SIM_POINTERCAL", "SKARNFELD_SIM_SD_DIR"})
    unsetenv(name);

  // The clock variable is in seconds, 5000 giving 5000000 ms.
  EXPECT_EQ(NowMs(), 5000000.0);
  Present();
  // 50 frames a second makes each present 20 ms.
  EXPECT_EQ(NowMs(), 5000020.0);
  uint32_t word = 0;
  gp2x::ReadButtonWord(gp2x::OpenButtonPort(), &word);
  EXPECT_EQ(word, 0x40000u);
  char text[200];
  int bytes = gp2x::ReadPointercal(text, sizeof text);
  // The file has no final newline and comes back exactly as written.
  EXPECT_EQ(std::string(text, bytes > 0 ? bytes : 0), "1 2 3 4 5 6 7");
  // The directory gets a trailing slash.
  EXPECT_STREQ(gp2x::MemoryCardDirectory(), "/tmp/card/");
  EXPECT_FALSE(gp2x::sim::WindowOpen());
  unlink(buttons.c_str());
  unlink(pointercal.c_str());
}

}  // namespace
