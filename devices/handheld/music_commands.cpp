#include <SDL_mixer.h>

#include <cstdio>

#include "devices/commands/sound_commands.h"
#include "devices/handheld/music.h"
#include "runtime/call_trace.h"
#include "runtime/number_convert.h"

// The handheld's music plays through the mixer; it plays no movies.

Mix_Music* gMusic = nullptr;

namespace {

void SayMoviesAreDesktopOnly() { std::puts("PLAYMOVIE + LOOPMOVIE only on Win32"); }

}  // namespace

void FreeCurrentMusic() {
  if (gMusic == nullptr) return;
  TraceCall("FreeCurrentMusic");
  Mix_FreeMusic(gMusic);  // stops it first when it plays
  gMusic = nullptr;
}

void CmdPlayMusic(const BasicString& fileName) {
  FreeCurrentMusic();
  gMusic = Mix_LoadMUS(fileName.CStr());
  // Without sound output some formats still load but cannot play: that fails the same way.
  if (gMusic == nullptr || Mix_PlayMusic(gMusic, -1) != 0) {
    std::printf("PLAYMUSIC:\n%s\n", Mix_GetError());
    FreeCurrentMusic();
  }
  Mix_VolumeMusic(MIX_MAX_VOLUME);
}

void CmdStopMusic() { FreeCurrentMusic(); }

void CmdSetMusicVolume(double volume) {
  // The mixer reads a negative volume as a question and would leave the volume as it was.
  int level = NumberToInt32(volume * MIX_MAX_VOLUME);
  if (level < 0) level = 0;
  if (level > MIX_MAX_VOLUME) level = MIX_MAX_VOLUME;
  Mix_VolumeMusic(level);
}

void CmdPlayMovie(const BasicString& /*fileName*/) { SayMoviesAreDesktopOnly(); }

void CmdLoopMovie(const BasicString& /*fileName*/) { SayMoviesAreDesktopOnly(); }

double CmdMovieQuery() {
  SayMoviesAreDesktopOnly();
  return 0;
}
