// The desktop's music and movie commands. Music and movies through MCI windows, with the
// thread that restarts the music at its end, are not built yet: until they are, music and
// movies play nothing.
#include "devices/commands/sound_commands.h"
#include "win32/devices/music.h"

void EndMusic() {}

void CmdPlayMusic(const BasicString&) {}

void CmdStopMusic() {}

void CmdSetMusicVolume(double) {}

void CmdPlayMovie(const BasicString&) {}

void CmdLoopMovie(const BasicString&) {}

double CmdMovieQuery() { return 0; }
