#include <gtest/gtest.h>
#include <windows.h>
// The MCI window messages, after windows.h.
#include <vfw.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "devices/commands/sound_commands.h"
#include "files/pack_archive.h"
#include "files/pack_temp_file.h"
#include "files/pack_test_archive.h"
#include "music_fixture.h"
#include "support/media_files.h"
#include "devices/desktop/mci_window.h"
#include "devices/desktop/music.h"

namespace {

TEST(NextMusicCheck, WaitsForTheEndButAtLeastHalfASecondAndRestartsAtIt) {
  struct Case {
    LONG position, length;
    DWORD waitMs;
    bool restart;
  };
  const Case cases[] = {
      {0, 3000, 3000, false},   {1000, 3000, 2000, false}, {2800, 3000, 500, false},
      {2999, 3000, 500, false}, {3000, 3000, 500, true},   {3100, 3000, 500, true},
      {0, 0, 500, true},  // a file MCI cannot play: tried again every half second
  };
  for (const Case& c : cases) {
    const MusicCheck check = NextMusicCheck(c.position, c.length);
    EXPECT_EQ(check.waitMs, c.waitMs) << c.position << " of " << c.length;
    EXPECT_EQ(check.restart, c.restart) << c.position << " of " << c.length;
  }
}

using MusicCommands = MusicTest;

TEST_F(MusicCommands, WaveMusicPlaysAgainFromTheStartAfterItsEnd) {
  CmdPlayMusic(BasicString(WriteMusic("loop.wav", 1500).c_str()));
  ASSERT_NE(CurrentMusicWindow(), nullptr);
  EXPECT_EQ(mci_window::Length(CurrentMusicWindow()), 1500);
  LONG furthest = 0;
  bool playedAgain = false;
  EXPECT_TRUE(PumpUntil(8000, [&] {
    const LONG position = MusicPosition();
    if (furthest >= 1000 && position < furthest - 500) playedAgain = true;
    furthest = std::max(furthest, position);
    return playedAgain;
  })) << "furthest position " << furthest;
  // Played again, the music goes on from the start.
  const LONG restartedAt = MusicPosition();
  EXPECT_TRUE(PumpUntil(3000, [&] { return MusicPosition() > restartedAt; }));
}

TEST_F(MusicCommands, StoppingEndsTheLoopThreadAndClosesTheWindow) {
  CmdPlayMusic(BasicString(WriteMusic("tune.wav", 3000).c_str()));
  const HWND window = CurrentMusicWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindowVisible(window));
  PumpUntil(1200, [] { return false; });  // past the thread's first check
  CmdStopMusic();
  EXPECT_EQ(CurrentMusicWindow(), nullptr);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(LastMusicThreadEndedByItself());
}

TEST_F(MusicCommands, NewMusicReplacesTheOld) {
  CmdPlayMusic(BasicString(WriteMusic("first.wav", 3000).c_str()));
  const HWND first = CurrentMusicWindow();
  CmdPlayMusic(BasicString(WriteMusic("second.wav", 2000).c_str()));
  EXPECT_FALSE(IsWindow(first));
  ASSERT_NE(CurrentMusicWindow(), nullptr);
  EXPECT_EQ(mci_window::Length(CurrentMusicWindow()), 2000);
}

TEST_F(MusicCommands, AFileThatIsNotThereLeavesNoMusic) {
  CmdPlayMusic(BasicString(WriteMusic("old.wav", 2000).c_str()));
  CmdPlayMusic(BasicString(scratch_.File("missing.wav").c_str()));
  EXPECT_EQ(CurrentMusicWindow(), nullptr);
}

TEST_F(MusicCommands, AFileThatCannotPlayKeepsItsHiddenWindowUntilStopped) {
  CmdPlayMusic(BasicString(scratch_.Write("noise.wav", std::string(5000, 'x')).c_str()));
  ASSERT_NE(CurrentMusicWindow(), nullptr);
  PumpUntil(1700, [] { return false; });  // the thread tries to start it again meanwhile
  CmdStopMusic();
  EXPECT_EQ(CurrentMusicWindow(), nullptr);
  EXPECT_TRUE(LastMusicThreadEndedByItself());
}

// Shutdown ends the music under the media lock, like this, at whatever point the loop thread
// is: asleep until the end of a long piece, or inside a message to the music window that waits
// for the main thread.
TEST_F(MusicCommands, EndingTheMusicUnderTheLockIsPromptWhereverTheThreadIs) {
  for (const bool mainThreadPumps : {true, false}) {
    CmdPlayMusic(BasicString(WriteMusic("long.wav", 10000).c_str()));
    ASSERT_NE(CurrentMusicWindow(), nullptr);
    if (mainThreadPumps) {
      PumpUntil(1500, [] { return false; });  // the thread checked and sleeps for 8.5 s
    } else {
      Sleep(1500);  // the thread's first check waits for the main thread's messages
    }
    const DWORD started = GetTickCount();
    EnterCriticalSection(&gMediaLock);
    EndMusic();
    LeaveCriticalSection(&gMediaLock);
    EXPECT_LT(GetTickCount() - started, 2000u) << "pumping " << mainThreadPumps;
    EXPECT_TRUE(LastMusicThreadEndedByItself()) << "pumping " << mainThreadPumps;
    EXPECT_EQ(CurrentMusicWindow(), nullptr);
  }
}

// The volume messages that reach a window (wave audio devices do not keep a volume to read).
class VolumeRecorder {
 public:
  explicit VolumeRecorder(HWND window) : window_(window) {
    recorder_ = this;
    original_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&VolumeRecorder::Procedure)));
  }
  ~VolumeRecorder() {
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    recorder_ = nullptr;
  }
  std::vector<LPARAM> volumes;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == MCIWNDM_SETVOLUME) recorder_->volumes.push_back(lparam);
    return CallWindowProcA(recorder_->original_, window, message, wparam, lparam);
  }
  static inline VolumeRecorder* recorder_ = nullptr;
  HWND window_;
  WNDPROC original_ = nullptr;
};

TEST_F(MusicCommands, VolumeIsSentInThousandthsAndHeldToItsRange) {
  CmdPlayMusic(BasicString(WriteMusic("quiet.wav", 2000).c_str()));
  ASSERT_NE(CurrentMusicWindow(), nullptr);
  VolumeRecorder recorder(CurrentMusicWindow());
  for (const double volume : {0.5, 1.7, -1.0, 0.2509, 1.0}) CmdSetMusicVolume(volume);
  EXPECT_EQ(recorder.volumes, (std::vector<LPARAM>{500, 1000, 0, 250, 1000}));
}

// The game's title music is an MP3, which MCI plays through the system's decoders: its window
// opens it, knows its length and its position moves on.
TEST_F(MusicCommands, TheGamesMp3MusicPlays) {
#ifndef GAME_MUSIC_FILE
  GTEST_SKIP() << "the game's music is made by the handheld build: configure with "
                  "-DSKARNFELD_DESKTOP_GAME_DATA_DIR=<its game folder>";
#else
  const std::string music = scratch_.File("music.mp3");
  ASSERT_TRUE(CopyFileA(GAME_MUSIC_FILE, music.c_str(), FALSE)) << GAME_MUSIC_FILE;
  CmdPlayMusic(BasicString(music.c_str()));
  ASSERT_NE(CurrentMusicWindow(), nullptr);
  EXPECT_TRUE(mci_window::Opened(CurrentMusicWindow()));
  EXPECT_GT(mci_window::Length(CurrentMusicWindow()), 1000);
  EXPECT_TRUE(PumpUntil(5000, [] { return MusicPosition() >= 500; }))
      << "position " << MusicPosition();
#endif
}

// Music from the pack archive plays from the file its entry was unpacked to, which MCI holds
// open while it plays: a lookup meanwhile cannot remove it. It is gone once the music has
// ended, however the music ends.
class PackedMusic : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    const std::vector<unsigned char> wave = WaveFileBytes(22050 * 3, 1, 22050);
    const std::string archive =
        scratch_.Write("music.pak", TestPack().Add("packed.wav", std::string(wave.begin(),
                                                                            wave.end()))
                                        .Build());
    SetPackArchivePaths(BasicString(archive.c_str()), BasicString(""));
    SetPackTempDirectory(unpacked_.path().string().c_str());
  }
  void TearDown() override {
    MusicTest::TearDown();
    SetPackTempDirectory("");
  }

  // The files archive lookups unpacked that are still there.
  size_t UnpackedFiles() const {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(unpacked_.path())) {
      count += entry.is_regular_file() ? 1 : 0;
    }
    return count;
  }

  ScratchDirectory unpacked_;
};

TEST_F(PackedMusic, TheUnpackedFileGoesWhenTheMusicEnds) {
  const struct {
    const char* how;
    std::function<void()> end;
  } endings[] = {
      {"stopped", [] { CmdStopMusic(); }},
      {"followed by other music",
       [this] { CmdPlayMusic(BasicString(WriteMusic("next.wav", 2000).c_str())); }},
      // Last: it releases the pack context after the music, as shutdown does.
      {"shut down",
       [] {
         EnterCriticalSection(&gMediaLock);
         EndMusic();
         LeaveCriticalSection(&gMediaLock);
         ReleasePackArchive(gPackArchive);
       }},
  };
  for (const auto& ending : endings) {
    CmdPlayMusic(BasicString("packed.wav"));
    ASSERT_NE(CurrentMusicWindow(), nullptr) << ending.how;
    EXPECT_TRUE(mci_window::Opened(CurrentMusicWindow())) << ending.how;
    EXPECT_EQ(mci_window::Length(CurrentMusicWindow()), 3000) << ending.how;
    // A loader's lookup while the music plays.
    BasicString other("missing.bmp");
    EXPECT_EQ(gPackArchive->Resolve(other), 0);
    EXPECT_EQ(UnpackedFiles(), 1u) << ending.how;  // still playing
    ending.end();
    EXPECT_EQ(UnpackedFiles(), 0u) << ending.how;
    CmdStopMusic();
  }
}

TEST_F(MusicCommands, VolumeAndStopWithoutMusicDoNothing) {
  CmdSetMusicVolume(0.5);
  CmdStopMusic();
  EXPECT_EQ(CurrentMusicWindow(), nullptr);
}

}  // namespace
