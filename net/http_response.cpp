/*
 * Takes a download's response: ReceiveHttpBody reads from the source in a loop, each wait bounded
 * by both the silence and the time left of the total. Every read goes through the header skipper,
 * and only the bytes after the header's end are written.
 */
#include "net/http_response.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int kBufferBytes = 4096;
constexpr int kReadBytes = kBufferBytes - 1;

}  // namespace

size_t HttpHeaderSkipper::BodyStart(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size && newlines_ < 2; ++i) {
    if (data[i] == '\r') continue;
    if (data[i] != '\n') {
      newlines_ = 0;
      continue;
    }
    // For "\r\n\r\nX" the second line feed is at index 3, so the body starts at 4.
    if (++newlines_ == 2) return i + 1;
  }
  // Once an earlier read ended the header, all of this read is body (offset 0); otherwise all of
  // it is still header.
  return newlines_ == 2 ? 0 : size;
}

bool ReceiveHttpBody(HttpSource& source, const HttpBodyWriter& write, HttpTimeLimits limits) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(limits.totalMilliseconds);
  uint8_t buffer[kBufferBytes];
  HttpHeaderSkipper header;
  for (;;) {
    // A server that keeps sending a little now and then is never silent for long; only the
    // total ends its hold on the program.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    const int wait = static_cast<int>(std::min<int64_t>(limits.silenceMilliseconds, left));
    const int got = source.Read(buffer, kReadBytes, wait);
    // The server closing counts as success when the header has ended, even with an empty body.
    if (got == HttpSource::kEnd) return header.HeaderEnded();
    if (got < 0) return false;
    const size_t size = static_cast<size_t>(got);
    const size_t body = header.BodyStart(buffer, size);
    if (body < size && !write(buffer + body, size - body)) return false;
  }
}
