#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "shell/handheld/program_run.h"
#include "support/scratch_directory.h"

using testing::ElementsAre;

namespace {

const std::string kTestProgram = SPINE_TEST_PROGRAM;
const std::string kMenuStandIn = MENU_STAND_IN;

// Counts exact matches only, so a line with extra text around "shutdown" is not counted.
int CountLines(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// The lines from the first one equal to `first` on, as many as `count`.
std::vector<std::string> LinesFrom(const std::vector<std::string>& lines,
                                   const std::string& first, size_t count) {
  // FindLine gives -1 when the line is absent, and then the result is empty. The end is clamped,
  // so asking for 5 lines when only 3 remain gives those 3, and ElementsAre fails without reading
  // past the vector.
  const int start = FindLine(lines, first);
  if (start < 0) return {};
  const auto begin = lines.begin() + start;
  return {begin, begin + std::min(count, lines.size() - static_cast<size_t>(start))};
}

TEST(ProgramEnd, DebugReportOfASubscriptErrorInAProgramThatNeverReportsAPosition) {
  const ProgramRun run = RunProgram(kTestProgram, "error9 debug");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_THAT(LinesFrom(run.lines, "-End On Line", 5),
              ElementsAre("-End On Line", "9", "-1", "0", "0"));
  // The report must come directly after the first "shutdown" line.
  EXPECT_EQ(FindLine(run.lines, "-End On Line"), FindLine(run.lines, "shutdown") + 1);
}

TEST(ProgramEnd, EndCommandIsANormalEndWithCodeZero) {
  // Compared with error9 above, only the line after "-End On Line" differs: 0 here.
  const ProgramRun run = RunProgram(kTestProgram, "end debug");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_THAT(LinesFrom(run.lines, "-End On Line", 5),
              ElementsAre("-End On Line", "0", "-1", "0", "0"));
}

TEST(ProgramEnd, NoReportWithoutTheDebugSetting) {
  const ProgramRun run = RunProgram(kTestProgram, "error9");
  EXPECT_EQ(run.exitStatus, 0);
  // The error is still set, but without debug no report line appears at all.
  EXPECT_EQ(FindLine(run.lines, "-End On Line"), -1);
}

// Shutdown releases the devices in order; the 3D state is kept until the process ends.
TEST(ProgramEnd, ShutdownReleasesEveryDeviceOnceInOrder) {
  // With "trace" the program prints each device call, and TraceLines pulls the call names out.
  const ProgramRun run = RunProgram(kTestProgram, "trace");
  const std::vector<std::string> calls = TraceLines(run);
  std::string missing;
  EXPECT_TRUE(ContainsInOrder(
      calls,
      {"OpenGLRainbows::~OpenGLRainbows", "InputDevice::Close", "InputDevice::~InputDevice",
       "SoundDevice::~SoundDevice", "NetSession::Shutdown", "ReleasePackArchive spare",
       "ReleasePackArchive pack"},
      &missing))
      << "not in order: " << missing;
  // The ordered check above allows repeats; this loop pins each of these four releases to exactly
  // one call.
  for (const char* release : {"OpenGLRainbows::~OpenGLRainbows", "InputDevice::~InputDevice",
                              "SoundDevice::~SoundDevice", "ReleasePackArchive pack"}) {
    EXPECT_EQ(std::count(calls.begin(), calls.end(), release), 1) << release;
  }
  // A plain return prints "shutdown" exactly twice; a third line would mean the end had run once
  // more.
  EXPECT_EQ(CountLines(run.lines, "shutdown"), 2);
}

// The exit handlers of the static set-up run after the end's own handler, in reverse order
// of registration, once the program exits.
TEST(ProgramEnd, ExitHandlersRunAfterTheEndInReverseOrderOfRegistration) {
  const ProgramRun run = RunProgram(kTestProgram, "trace");
  const std::vector<std::string> calls = TraceLines(run);
  // Guards the slice below, since calls.end() - 4 needs at least four entries.
  ASSERT_GE(calls.size(), 4u);
  // These must be the last four traced calls, so nothing traced may follow the release of the
  // library table.
  EXPECT_THAT(std::vector<std::string>(calls.end() - 4, calls.end()),
              ElementsAre("SaveIniTableAtExit", "CloseFileChannelsAtExit",
                          "FlushLineFileCacheAtExit", "ReleaseLibraryTableAtExit"));
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(ProgramEnd, LeavingThroughExitRunsTheEndOnceFromTheExitHandler) {
  // The status 3 passed to std::exit must survive the end that runs from the exit handler, which
  // prints "shutdown" once and no "exit" line.
  const ProgramRun run = RunProgram(kTestProgram, "exit");
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(CountLines(run.lines, "shutdown"), 1);
  EXPECT_EQ(FindLine(run.lines, "exit"), -1);
}

TEST(ProgramEnd, ErrorRaisedByALaterExitHandlerEndsWithoutCallingExitAgain) {
  // This handler is registered with atexit before start-up, so it runs after the end's own handler
  // and raises an error there. The end then runs again: three "shutdown" lines and two "exit"
  // lines, but status 0.
  const ProgramRun run = RunProgram(kTestProgram, "error-at-exit");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(CountLines(run.lines, "exit"), 2);
  EXPECT_EQ(CountLines(run.lines, "shutdown"), 3);
}

// Reads the whole file as bytes so that the CRLF line ends stay visible; a missing file gives an
// empty string.
std::string FileText(const ScratchDirectory& directory, const std::string& name) {
  std::ifstream file(directory.path() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Whichever way the program leaves, what the exit handlers save reaches the files: the INI
// table, the line cache and an open channel's buffered line.
TEST(ProgramEnd, EveryWayOutSavesTheIniTableTheLineCacheAndTheChannels) {
  // Each way out, including an endrun whose target cannot start, gets its own scratch directory,
  // so one run's files cannot satisfy another's checks.
  for (const char* way :
       {"plain", "end", "error9", "exit", "error-at-exit", "endrun /nonexistent/program"}) {
    ScratchDirectory directory;
    const ProgramRun run =
        RunProgram(kTestProgram, std::string(way) + " saves=" + directory.path().string());
    EXPECT_NE(FindLine(run.lines, "shutdown"), -1) << way;
    EXPECT_EQ(FileText(directory, "end.ini"), "[end]\r\nsaved=yes\r\n") << way;
    EXPECT_EQ(FileText(directory, "lines.txt"), "\r\nsaved\r\n") << way;
    // Finding the channel's line in the file shows that the buffered write reached it, even though
    // the channel was never closed by the program.
    EXPECT_EQ(FileText(directory, "channel.txt"), "saved\r\n") << way;
  }
}

TEST(EndAndRunProgram, UnstartablePathIsReportedAndTheProgramEndsNormally) {
  // Expected order: a "shutdown" line, then the failure report, then the debug report with code 0,
  // and somewhere an "exit" line, which shows the end carried on normally.
  const ProgramRun run = RunProgram(kTestProgram, "endrun /nonexistent/program debug");
  EXPECT_EQ(run.exitStatus, 0);
  const int failed = FindLine(run.lines, "failed to call: /nonexistent/program");
  ASSERT_NE(failed, -1);
  EXPECT_EQ(run.lines[failed - 1], "shutdown");
  EXPECT_THAT(LinesFrom(run.lines, "-End On Line", 2), ElementsAre("-End On Line", "0"));
  EXPECT_GT(FindLine(run.lines, "-End On Line"), failed);
  EXPECT_NE(FindLine(run.lines, "exit"), -1);
}

TEST(EndAndRunProgram, ReplacesTheProcessWithThePathAsItsOnlyArgument) {
  const ProgramRun run = RunProgram(kTestProgram, "endrun " + kMenuStandIn);
  EXPECT_EQ(run.exitStatus, 0);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back().rfind("menu started: argv0=" + kMenuStandIn + " argc=1 cwd=", 0),
            0u);
  // Only one "shutdown" line is printed before the process is replaced.
  EXPECT_EQ(CountLines(run.lines, "shutdown"), 1);
}

// A copy of the test program beside a menu program: the end starts that menu in place of the
// program, from the program's directory, after the saves of the exit handlers.
class MenuProgramTest : public testing::Test {
 protected:
  // Builds a fresh directory with the program and a "gp2xmenu" beside it. realpath gives the
  // absolute path that the menu's cwd line is compared with.
  void SetUp() override {
    char pattern[] = "menu_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    char* resolved = realpath(pattern, nullptr);
    directory_ = resolved;
    std::free(resolved);
    program_ = directory_ + "/spine_test_program";
    menu_ = directory_ + "/gp2xmenu";
    ASSERT_TRUE(LinkOrCopy(kTestProgram, program_));
    ASSERT_TRUE(LinkOrCopy(kMenuStandIn, menu_));
  }

  void TearDown() override {
    std::remove(program_.c_str());
    std::remove(menu_.c_str());
    rmdir(directory_.c_str());
  }

  // Prefers a hard link; across file systems it copies the bytes instead and marks the copy
  // executable with mode 0755.
  static bool LinkOrCopy(const std::string& from, const std::string& to) {
    if (link(from.c_str(), to.c_str()) == 0) return true;
    std::ifstream source(from, std::ios::binary);
    std::ofstream target(to, std::ios::binary);
    target << source.rdbuf();
    target.close();
    return target.good() && chmod(to.c_str(), 0755) == 0;
  }

  std::string directory_;
  std::string program_;
  std::string menu_;
};

TEST_F(MenuProgramTest, MenuInTheProgramDirectoryReplacesTheProgram) {
  // Started from the copy, so the program's directory is directory_ and the menu there is the one
  // started.
  const ProgramRun run = RunProgram(program_, "trace");
  EXPECT_EQ(run.exitStatus, 0);
  ASSERT_FALSE(run.lines.empty());
  // argv0 is the bare name gp2xmenu, and the working directory is the program's own directory.
  EXPECT_EQ(run.lines.back(), "menu started: argv0=gp2xmenu argc=1 cwd=" + directory_);
  const std::vector<std::string> calls = TraceLines(run);
  ASSERT_GE(calls.size(), 3u);
  // ReleaseLibraryTableAtExit, the last call of a plain run, is absent here: the menu replaces the
  // process right after these three saves.
  EXPECT_THAT(std::vector<std::string>(calls.end() - 3, calls.end()),
              ElementsAre("SaveIniTableAtExit", "CloseFileChannelsAtExit",
                          "FlushLineFileCacheAtExit"));
  EXPECT_EQ(FindLine(run.lines, "exit"), -1);
  EXPECT_EQ(CountLines(run.lines, "shutdown"), 1);
}

}  // namespace
