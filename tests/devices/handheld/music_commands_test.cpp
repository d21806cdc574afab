/*
 * Checks the music commands against the SDL mixer. Playing loops a wave file at full volume, and
 * playing again frees the old music before starting the new one. A failed play prints "PLAYMUSIC:"
 * and then a one-line reason. Stopping can be repeated, and the volume maps a share onto 0 to 128.
 * With no audio output no music is created. HeldOpen reads the Linux /proc file system to tell
 * music that was freed from music that was only stopped, because the mixer keeps a wave file open
 * while the music exists.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "devices/commands/sound_commands.h"
#include "devices/handheld/music.h"
#include "sound_fixture.h"

class MusicCommandsTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // About a second: it plays throughout a test.
    tune_ = WriteWav("tune.wav", 44100);
  }
  std::string tune_;
};

TEST_F(MusicCommandsTest, PlayMusicLoopsTheFileAtFullVolume) {
  EXPECT_EQ(StdoutOf([&] { CmdPlayMusic(tune_.c_str()); }), "");
  ASSERT_NE(gMusic, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

// Whether this process holds the file open: the mixer streams wave music from its file for as
// long as the music exists.
bool HeldOpen(const std::string& path) {
  // canonical makes the path absolute and resolved, so it can equal the absolute targets of the
  // descriptor links; it throws if the file does not exist.
  const std::filesystem::path file = std::filesystem::canonical(path);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code unreadable;
    // The error_code overload returns an empty path instead of throwing, so a descriptor whose
    // link cannot be read simply fails to match.
    if (std::filesystem::read_symlink(entry.path(), unreadable) == file) return true;
  }
  return false;
}

TEST_F(MusicCommandsTest, PlayMusicFreesTheCurrentMusicAndPlaysTheNewOne) {
  CmdPlayMusic(tune_.c_str());
  ASSERT_TRUE(HeldOpen(tune_));
  const std::string other = WriteWav("other.wav", 44100, 1, 22050);
  CmdPlayMusic(other.c_str());
  EXPECT_FALSE(HeldOpen(tune_));  // the first music is freed, not only stopped
  EXPECT_TRUE(HeldOpen(other));
  ASSERT_NE(gMusic, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  CmdStopMusic();
  EXPECT_FALSE(HeldOpen(other));
}

TEST_F(MusicCommandsTest, UnplayableMusicPrintsTheMixersReasonAndNoneIsCurrent) {
  CmdPlayMusic(tune_.c_str());
  // The volume is lowered first, so the check after each failed play shows that the level is back
  // at MIX_MAX_VOLUME rather than still at a quarter.
  CmdSetMusicVolume(0.25);
  const std::string noise = scratch_.Write("noise.wav", std::string(500, 'n'));
  // Three ways to fail: a file that does not exist, 500 bytes of 'n' that are no wave, and an
  // empty path.
  for (const std::string& file : {scratch_.File("missing.wav"), noise, std::string()}) {
    const std::string printed = StdoutOf([&] { CmdPlayMusic(file.c_str()); });
    ASSERT_EQ(printed.rfind("PLAYMUSIC:\n", 0), 0u) << printed;
    // 11 is the length of "PLAYMUSIC:\n"; what follows is the mixer's message, which must hold
    // more than its closing newline.
    const std::string reason = printed.substr(11);
    EXPECT_GT(reason.size(), 1u) << file;
    EXPECT_EQ(reason.find('\n'), reason.size() - 1) << reason;  // one line of its own
    EXPECT_EQ(gMusic, nullptr) << file;
    EXPECT_EQ(Mix_PlayingMusic(), 0) << file;
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << file;
  }
  // The printed reason names the file that could not be loaded.
  EXPECT_NE(StdoutOf([&] { CmdPlayMusic(scratch_.File("gone.wav").c_str()); }).find("gone.wav"),
            std::string::npos);
}

TEST_F(MusicCommandsTest, StopMusicStopsAndFreesItEvenTwice) {
  CmdPlayMusic(tune_.c_str());
  ASSERT_EQ(Mix_PlayingMusic(), 1);
  CmdStopMusic();
  EXPECT_EQ(gMusic, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  CmdStopMusic();
  EXPECT_EQ(gMusic, nullptr);
}

TEST_F(MusicCommandsTest, MusicVolumeIsTheShareOf128HeldToTheRange) {
  CmdPlayMusic(tune_.c_str());
  struct Case {
    double volume;
    int level;
  };
  // The level is the share of 128, truncated and not rounded: 0.5 gives 64, 0.4 gives 51.2 and so
  // 51, and 0.999 gives 127.87 and so 127. Values above 1 clamp to 128, while negatives, a huge
  // negative and NaN all clamp to 0.
  for (const Case& c : {Case{0.5, 64}, {0.4, 51}, {1, 128}, {0.999, 127}, {0, 0}, {3, 128},
                        {-0.5, 0}, {-1e30, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}}) {
    CmdSetMusicVolume(0.75);  // a level that every case changes
    CmdSetMusicVolume(c.volume);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.level) << c.volume;
  }
}

TEST_F(MusicCommandsTest, WithoutSoundOutputMusicFailsWithTheTwoLines) {
  // A driver name SDL does not know leaves the mixer without output. The volume and stop calls
  // after the loop need only return.
  ReopenDevice("no-such-audio-driver");
  // A real wave and a 400-byte file of zeros named .mp3 fail alike.
  for (const std::string& file : {tune_, scratch_.Write("song.mp3", std::string(400, '\0'))}) {
    const std::string printed = StdoutOf([&] { CmdPlayMusic(file.c_str()); });
    EXPECT_EQ(printed.rfind("PLAYMUSIC:\n", 0), 0u) << printed;
    EXPECT_EQ(gMusic, nullptr) << file;
  }
  CmdSetMusicVolume(0.5);
  CmdStopMusic();
}

TEST_F(MusicCommandsTest, MoviesPlayOnlyOnTheDesktop) {
  constexpr const char* kNote = "PLAYMOVIE + LOOPMOVIE only on Win32\n";
  // Each of the three movie commands prints the same note, and the query returns 0.
  EXPECT_EQ(StdoutOf([] { CmdPlayMovie("intro.avi"); }), kNote);
  EXPECT_EQ(StdoutOf([] { CmdLoopMovie("intro.avi"); }), kNote);
  double result = -1;
  EXPECT_EQ(StdoutOf([&] { result = CmdMovieQuery(); }), kNote);
  EXPECT_EQ(result, 0);
}
