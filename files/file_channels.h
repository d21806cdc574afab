#pragma once

#include "files/file_handle.h"

// The eight numbered file channels of the dialect. Programs open a channel on a file for
// reading or writing, use it with the channel commands (channel_commands.h) and close it.
struct FileChannels {
  static constexpr int kChannelCount = 8;

  FileHandle channels[kChannelCount];

  void CloseAll();
};

// All channels are closed at program start.
extern FileChannels gFileChannels;

// The handle of a channel number. A number is valid when it is at least 0 and below 8; it is
// then truncated toward zero (7.9 is channel 7). Any other number, NaN included, ends the
// program with runtime error 7.
FileHandle& ChannelHandle(double channel);

// The handle of a channel that must be open for reading or writing: as ChannelHandle, and a
// closed channel ends the program with runtime error 3.
FileHandle& OpenChannelHandle(double channel);

// Exit handler: closes all eight channels (writing out what they hold). Start-up also runs it
// before the process is replaced by another program, so a second run finds nothing to do.
void CloseFileChannelsAtExit();
