// Feeds arbitrary responses to the download's response handling, cut into arbitrary reads and
// ended by the server's close, a broken connection or silence, into a file that fills up
// after an arbitrary number of bytes. What is written must be exactly the bytes after the
// header's first empty line, up to where the file filled, and the download must count as
// complete exactly when the header ended, the server closed normally and the file took
// everything.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "net/http_response.h"

namespace {

// Reads of the input's choosing, then its last word.
class FuzzedSource : public HttpSource {
 public:
  FuzzedSource(std::vector<std::string> reads, int last) : reads_(std::move(reads)), last_(last) {}

  int Read(uint8_t* buffer, int size, int) override {
    if (next_ == reads_.size()) return last_;
    const std::string& read = reads_[next_++];
    if (read.size() > static_cast<size_t>(size)) std::abort();
    std::memcpy(buffer, read.data(), read.size());
    return static_cast<int>(read.size());
  }

 private:
  std::vector<std::string> reads_;
  int last_;
  size_t next_ = 0;
};

// Where the body of the whole stream starts: after a line feed that follows another with only
// carriage returns between them; npos when the header never ends.
size_t BodyOffset(const std::string& stream) {
  size_t lineFeed = stream.find('\n');
  while (lineFeed != std::string::npos) {
    const size_t next = stream.find_first_not_of('\r', lineFeed + 1);
    if (next == std::string::npos) return std::string::npos;
    if (stream[next] == '\n') return next + 1;
    lineFeed = stream.find('\n', next);
  }
  return std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int endings[] = {HttpSource::kEnd, HttpSource::kBroken, HttpSource::kSilent};
  const int last = endings[input.ConsumeIntegralInRange<int>(0, 2)];
  const size_t room = input.ConsumeIntegralInRange<size_t>(0, 1 << 16);
  std::vector<std::string> reads;
  std::string stream;
  while (input.remaining_bytes() > 0) {
    std::string read = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(1, 4095));
    if (read.empty()) break;
    stream += read;
    reads.push_back(std::move(read));
  }

  FuzzedSource source(reads, last);
  std::string written;
  bool full = false;
  const auto write = [&](const uint8_t* bytes, size_t count) {
    if (full || count == 0) std::abort();  // nothing after a failure, no empty writes
    if (written.size() + count > room) {
      full = true;
      return false;
    }
    written.append(reinterpret_cast<const char*>(bytes), count);
    return true;
  };
  // The total is far beyond any run of one input, so that the outcome follows the input alone.
  const bool complete = ReceiveHttpBody(source, write, HttpTimeLimits{1000, 3600 * 1000});

  const size_t offset = BodyOffset(stream);
  const std::string body = offset == std::string::npos ? std::string() : stream.substr(offset);
  if (body.compare(0, written.size(), written) != 0) std::abort();
  if (!full && written != body) std::abort();
  const bool expected = offset != std::string::npos && last == HttpSource::kEnd && !full;
  if (complete != expected) std::abort();
  return 0;
}
