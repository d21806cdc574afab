/*
 * Holds the eight channel handles in one global and maps channel numbers onto them. Bad numbers
 * and closed channels raise runtime errors.
 */
#include "files/file_channels.h"

#include "runtime/call_trace.h"
#include "runtime/runtime_error.h"

FileChannels gFileChannels;

void FileChannels::CloseAll() {
  for (FileHandle& channel : channels) {
    channel.Close();
  }
}

FileHandle& ChannelHandle(double channel) {
  // Written so that NaN fails the test as well.
  if (!(channel >= 0 && channel < FileChannels::kChannelCount)) {
    RaiseRuntimeError(kErrorBadChannelOrMemory);
  }
  // The test above keeps the truncated index within 0 to 7.
  return gFileChannels.channels[static_cast<int>(channel)];
}

FileHandle& OpenChannelHandle(double channel) {
  FileHandle& handle = ChannelHandle(channel);
  if (!handle.IsOpen()) {
    RaiseRuntimeError(kErrorFileAccess);
  }
  return handle;
}

void CloseFileChannelsAtExit() {
  TraceCall("CloseFileChannelsAtExit");
  gFileChannels.CloseAll();
}
