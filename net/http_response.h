#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// How a download takes its response, apart from the connection it comes through: the header
// is skipped, the body goes to a writer, and the whole either completes or fails.

// Finds the end of a response header across reads: it ends at the second line feed in a row,
// carriage returns between them changing nothing.
class HttpHeaderSkipper {
 public:
  // The offset in this read at which the body starts (size when it has not started).
  size_t BodyStart(const uint8_t* data, size_t size);
  bool HeaderEnded() const { return newlines_ == 2; }

 private:
  int newlines_ = 0;
};

// Where the response comes from: the server's connection, or a stand-in.
class HttpSource {
 public:
  static constexpr int kEnd = -1;     // the server closed the connection
  static constexpr int kBroken = -2;  // the connection failed
  static constexpr int kSilent = -3;  // nothing came for the whole silence

  virtual ~HttpSource() = default;
  // Waits up to silenceMilliseconds for bytes; gives the count read (above 0) or one of the
  // values above.
  virtual int Read(uint8_t* buffer, int size, int silenceMilliseconds) = 0;
};

// How long a download may take: a server that sends nothing for the silence, or has not
// finished the whole response within the total, has failed it.
struct HttpTimeLimits {
  int silenceMilliseconds;
  int totalMilliseconds;
};

// Takes the body's bytes in order; false when they did not all reach their place.
using HttpBodyWriter = std::function<bool(const uint8_t* data, size_t size)>;

// Reads the response to its end, writing what follows the header. True only when the header
// ended, the server closed the connection normally and every body byte was written; it stops
// at the first failure, when the server has been silent for the limits' silence, and when the
// limits' total has passed since it began.
bool ReceiveHttpBody(HttpSource& source, const HttpBodyWriter& write, HttpTimeLimits limits);
