/*
 * Loads and saves Highscore as one number line of hc.txt through channel 1. The channel is opened
 * with mode 1 to read and mode 0 to write, and is closed after each use.
 */
#include "game/highscore.h"

#include "files/channel_commands.h"
#include "game/game_globals.h"

namespace {
constexpr double kHighscoreChannel = 1;
constexpr double kModeRead = 1;
constexpr double kModeWrite = 0;
}  // namespace

double LoadHighscore() {
  CmdChannelOpen(kHighscoreChannel, "hc.txt", kModeRead);
  Highscore = CmdChannelReadNumberLine(kHighscoreChannel);
  CmdChannelClose(kHighscoreChannel);
  return 0;
}

double SaveHighscore() {
  CmdChannelOpen(kHighscoreChannel, "hc.txt", kModeWrite);
  CmdChannelWriteNumberLine(kHighscoreChannel, Highscore);
  CmdChannelClose(kHighscoreChannel);
  return 0;
}
