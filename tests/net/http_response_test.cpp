/*
 * Tests of reading an HTTP response body. HttpHeaderSkipper finds where the body begins however
 * the header is split across reads. ReceiveHttpBody pulls from an HttpSource read by read and
 * passes the body bytes to a write callback. The cases expect success only when the source ends
 * normally after a complete header and every write was taken. Scripted sources play the server,
 * log the silence limit each read was given, and check that the total time limit holds.
 */
#include "net/http_response.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// One skipper serves every read, so a header split across reads is still found. BodyStart gives
// the body's offset within the current read, or the read's full size while still in the header, so
// only body bytes are kept.
std::string BodyOf(const std::vector<std::string>& reads) {
  HttpHeaderSkipper header;
  std::string body;
  for (const std::string& read : reads) {
    const auto* data = reinterpret_cast<const uint8_t*>(read.data());
    const size_t start = header.BodyStart(data, read.size());
    body += read.substr(start);
  }
  return body;
}

TEST(HttpHeaderSkipperTest, TheBodyStartsAfterTheFirstEmptyLine) {
  const struct {
    std::vector<std::string> reads;
    std::string body;
  } cases[] = {
      {{"HTTP/1.0 200 OK\r\nA: b\r\n\r\nbody\r\n\r\nmore"}, "body\r\n\r\nmore"},
      {{"HTTP/1.0 200 OK\nA: b\n\nbody"}, "body"},
      {{"HTTP/1.0 200 OK\r\n\nbody"}, "body"},
      {{"HTTP/1.0 200 OK\n\r\nbody"}, "body"},
      {{"HTTP/1.0 200 OK\r\nno empty line\r\n"}, ""},
      {{"HTTP/1.0 200 OK\r\n\r\n", "second read"}, "second read"},
      {{"HTTP/1.0 200 OK\r\n", "\r\nsplit", " body"}, "split body"},
      {{"X\r\n\r"}, ""},
  };
  // A \n, a \r\n or a mix of them ends a line, and two line ends in a row end the header. A
  // trailing lone \r does not, and a header with no empty line leaves no body.
  for (const auto& c : cases) EXPECT_EQ(BodyOf(c.reads), c.body) << c.reads[0];
}

// Hands out its reads in order, then its last word.
class ScriptedSource : public HttpSource {
 public:
  ScriptedSource(std::vector<std::string> reads, int last)
      : reads_(std::move(reads)), last_(last) {}

  // Every call is logged in silences. Once the reads run out, the final value is returned on every
  // later call.
  int Read(uint8_t* buffer, int size, int silenceMilliseconds) override {
    silences.push_back(silenceMilliseconds);
    if (next_ == reads_.size()) return last_;
    const std::string& read = reads_[next_++];
    EXPECT_LE(read.size(), static_cast<size_t>(size));
    std::memcpy(buffer, read.data(), read.size());
    return static_cast<int>(read.size());
  }

  std::vector<int> silences;

 private:
  std::vector<std::string> reads_;
  int last_;
  size_t next_ = 0;
};

TEST(HttpResponseTest, OnlyAWholeResponseThatReachedItsPlaceSucceeds) {
  const std::vector<std::string> twoReads = {"HTTP/1.0 200 OK\r\n\r\nfirst", " second"};
  const struct {
    const char* what;
    std::vector<std::string> reads;
    int last;
    size_t writable;  // bytes the writer takes before it fails
    bool complete;
    std::string written;
  } cases[] = {
      {"closed normally", twoReads, HttpSource::kEnd, 100, true, "first second"},
      {"empty body", {"HTTP/1.0 204 No Content\r\n\r\n"}, HttpSource::kEnd, 100, true, ""},
      {"header never ends", {"HTTP/1.0 200 OK\r\nA: b\r\n"}, HttpSource::kEnd, 100, false, ""},
      {"connection broke", twoReads, HttpSource::kBroken, 100, false, "first second"},
      {"server went silent", twoReads, HttpSource::kSilent, 100, false, "first second"},
      {"file full", twoReads, HttpSource::kEnd, 8, false, "first"},
  };
  // HttpTimeLimits{1234, 60000} gives the per-read silence limit first, as the logged silences
  // show. Bytes already received are written even when the connection breaks or falls silent, but
  // only a normal end counts. In "file full", "first" fits within 8 bytes, while " second" would
  // make 12, so that write fails.
  for (const auto& c : cases) {
    ScriptedSource source(c.reads, c.last);
    std::string written;
    int writes = 0;
    const auto write = [&](const uint8_t* data, size_t size) {
      ++writes;
      if (written.size() + size > c.writable) return false;
      written.append(reinterpret_cast<const char*>(data), size);
      return true;
    };
    EXPECT_EQ(ReceiveHttpBody(source, write, HttpTimeLimits{1234, 60000}), c.complete) << c.what;
    EXPECT_EQ(written, c.written) << c.what;
    // Reading stops at the first write that failed; every read waited the silence given.
    if (c.writable < 100) {
      EXPECT_EQ(writes, 2) << c.what;
    }
    for (int silence : source.silences) EXPECT_EQ(silence, 1234) << c.what;
  }
}

// A server that is never silent for long: a header, then one more byte every millisecond, for
// two seconds and more before it closes the connection.
class TricklingSource : public HttpSource {
 public:
  int Read(uint8_t* buffer, int /*size*/, int silenceMilliseconds) override {
    waits.push_back(silenceMilliseconds);
    if (reads_ == 0) {
      const char header[] = "HTTP/1.0 200 OK\r\n\r\n";
      std::memcpy(buffer, header, sizeof header - 1);
      ++reads_;
      return static_cast<int>(sizeof header - 1);
    }
    // Here reads_ runs from 1 to 1999, so 1999 one-byte reads, about two seconds of sleeps, come
    // before kEnd.
    if (reads_++ == 2000) return kEnd;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    buffer[0] = 'x';
    return 1;
  }

  std::vector<int> waits;

 private:
  int reads_ = 0;
};

TEST(HttpResponseTest, AResponseThatTakesLongerThanTheTotalFails) {
  TricklingSource source;
  size_t written = 0;
  const auto write = [&](const uint8_t*, size_t size) {
    written += size;
    return true;
  };
  // A total of 100 ms against about 1999 ms of trickling makes the download fail part way, so
  // fewer than the 1999 bytes arrive. The 30000 ms silence limit is cut down to what the total
  // still leaves.
  EXPECT_FALSE(ReceiveHttpBody(source, write, HttpTimeLimits{30000, 100}));
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, 1999u);
  // No read waits for longer than the time the total still leaves.
  ASSERT_FALSE(source.waits.empty());
  EXPECT_LE(*std::max_element(source.waits.begin(), source.waits.end()), 100);
}

}  // namespace
