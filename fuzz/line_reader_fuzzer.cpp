// Feeds arbitrary bytes to the line reader and the line-file cache. Whatever the bytes:
// - the reader over a stream and the reader over memory find the same lines and consume the
//   same bytes;
// - a cache filled with a file's bytes writes back exactly those bytes;
// - after lines are stored (texts taken from the input), the written file reads back with the
//   stored lines as stored and every other line as fetches gave it before.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "files/line_file_cache.h"
#include "files/line_reader.h"
#include "memory_stream.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void CompareReaders(const std::string& bytes) {
  FileHandle file;
  file.AdoptForReading(MemoryStream(bytes.data(), bytes.size()));
  char fromStream[kLineReadLimit + 1];
  char fromMemory[kLineReadLimit + 1];
  size_t offset = 0;
  for (;;) {
    const LineReadResult result = ReadTextLine(file, fromStream);
    const size_t taken = TakeTextLine(bytes.data() + offset, bytes.size() - offset, fromMemory);
    if (result == LineReadResult::EndOfFile) {
      Check(taken == 0);
      return;
    }
    Check(result == LineReadResult::Line && taken > 0);
    Check(std::memcmp(fromStream, fromMemory, sizeof fromStream) == 0);
    offset += taken;
    Check(file.position == static_cast<int32_t>(offset));
  }
}

// A line's text as a fetch gives it: without its trailing bytes below 0x20.
std::string Fetched(const char* line) {
  std::string text = line;
  while (!text.empty() && static_cast<unsigned char>(text.back()) < 0x20) text.pop_back();
  return text;
}

// Two caches of 257 KB each, made once.
LineFileCache& Cache(int which) {
  static LineFileCache* const caches = new LineFileCache[2];
  caches[which].SwitchFile(nullptr);  // empty, no file: nothing is written anywhere
  return caches[which];
}

void CheckWriteBack(FuzzedDataProvider& input, const std::string& bytes) {
  LineFileCache& cache = Cache(0);
  cache.Fill(bytes);
  Check(cache.WriteBackBytes() == bytes);
  const int stores = input.ConsumeIntegralInRange(0, 4);
  bool stored[LineFileCache::kLineCount] = {};
  for (int i = 0; i < stores; ++i) {
    const int index = input.ConsumeIntegralInRange(0, LineFileCache::kLineCount - 1);
    const std::string text = input.ConsumeRandomLengthString(1100);
    cache.StoreLine(index, text.c_str());
    stored[index] = true;
  }
  LineFileCache& reloaded = Cache(1);
  reloaded.Fill(cache.WriteBackBytes());
  Check(reloaded.highest == cache.highest);
  for (int i = 0; i <= cache.highest; ++i) {
    // A stored text reads back as stored; every other line as a fetch gives it (the file's
    // last line, when lines are stored behind it, gets an end, which may take a carriage
    // return it ended with).
    Check(stored[i] ? std::strcmp(reloaded.lines[i], cache.lines[i]) == 0
                    : Fetched(reloaded.lines[i]) == Fetched(cache.lines[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string bytes = input.ConsumeRandomLengthString(size);
  CompareReaders(bytes);
  CheckWriteBack(input, bytes);
  return 0;
}
