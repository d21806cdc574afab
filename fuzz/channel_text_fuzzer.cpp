// Feeds arbitrary bytes to the channel read commands. The input holds a list of reads (lines,
// number lines, characters with a count, bytes, words, longs, doubles, the at-end test), then
// the file, which a channel reads from memory or, for short files, from a pipe (a stream
// without a length). A read that fails ends the program with runtime error 3, which here ends
// the input. Whatever the bytes, nothing is read or written outside its buffer, texts are as
// long as they say, and the channel's count of consumed bytes never passes the file's length.
#include <unistd.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/channel_commands.h"
#include "files/file_channels.h"
#include "memory_stream.h"
#include "runtime/runtime_error.h"
#include "runtime/shell.h"

namespace {

struct ProgramEnded {};

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckText(const BasicString& text) {
  Check(text.Length() >= 0 && std::strlen(text.CStr()) == static_cast<size_t>(text.Length()));
}

// A pipe already holding the bytes, its writing end closed; null when they do not fit.
FileStream* PipeHolding(const std::string& bytes) {
  int ends[2];
  if (bytes.size() > 4096 || pipe(ends) != 0) return nullptr;
  const bool written = write(ends[1], bytes.data(), bytes.size()) ==
                       static_cast<ssize_t>(bytes.size());
  close(ends[1]);
  FILE* stream = written ? fdopen(ends[0], "rb") : nullptr;
  if (stream == nullptr) close(ends[0]);
  return reinterpret_cast<FileStream*>(stream);
}

void RunRead(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0: CheckText(CmdChannelReadLine(0)); break;
    case 1: CmdChannelReadNumberLine(0); break;
    case 2: {
      // Counts from nothing to far beyond any file, fractions and NaN included.
      const double count = input.ConsumeBool() ? input.ConsumeIntegralInRange(-2, 5000)
                                               : input.ConsumeFloatingPoint<double>();
      CheckText(CmdChannelReadChars(0, count));
      break;
    }
    case 3: Check(CmdChannelReadByte(0) <= 255); break;
    case 4: Check(CmdChannelReadWord(0) <= 65535); break;
    case 5: Check(CmdChannelReadLong(0) <= 4294967295.0); break;
    case 6: CmdChannelReadDouble(0); break;
    default: CmdChannelAtEnd(0); break;
  }
}

// Ending the program unwinds to the input's end instead of leaving the process.
void EndProgramByUnwinding() { throw ProgramEnded(); }
const bool gShellHandedOver = (UseShell({nullptr, nullptr, EndProgramByUnwinding}), true);

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The handheld's file layer reports failed opens on standard output.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const size_t reads = input.ConsumeIntegralInRange<size_t>(0, 16);
  const std::string script = input.ConsumeBytesAsString(reads * 10);
  const bool fromPipe = input.ConsumeBool();
  const std::string file = input.ConsumeRemainingBytesAsString();
  FileHandle& channel = gFileChannels.channels[0];
  FileStream* stream = fromPipe ? PipeHolding(file) : nullptr;
  channel.AdoptForReading(stream != nullptr ? stream : MemoryStream(file.data(), file.size()));
  FuzzedDataProvider steps(reinterpret_cast<const uint8_t*>(script.data()), script.size());
  try {
    while (steps.remaining_bytes() > 0) {
      RunRead(steps);
      Check(stream != nullptr || channel.position <= static_cast<int32_t>(file.size()));
    }
  } catch (const ProgramEnded&) {
    Check(gRuntimeError.errorCode == kErrorFileAccess || gRuntimeError.errorCode == kErrorBadChannelOrMemory);
  }
  gRuntimeError.errorCode = 0;
  gFileChannels.CloseAll();
  return 0;
}
