#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/http_download.h"
#include "net_test_support.h"
#include "support/scratch_directory.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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
  for (const auto& c : cases) EXPECT_EQ(BodyOf(c.reads), c.body) << c.reads[0];
}

// A one-shot HTTP server on a loopback port: it takes one connection, reads the request up to
// its empty line, sends the response and closes.
class TestServer {
 public:
  explicit TestServer(std::string response) : response_(std::move(response)) {
    EXPECT_TRUE(nlInit());
    listening_ = nlOpen(0, NL_RELIABLE);
    EXPECT_TRUE(nlListen(listening_));
    NLaddress address;
    EXPECT_TRUE(nlGetLocalAddr(listening_, &address));
    port_ = address.port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~TestServer() {
    thread_.join();
    nlClose(listening_);
    nlShutdown();
  }

  uint16_t port() const { return port_; }
  const std::string& request() const { return request_; }

 private:
  void Serve() {
    NLsocket client = NL_INVALID;
    if (!WaitUntil([&] { return (client = nlAcceptConnection(listening_)) != NL_INVALID; })) return;
    char buffer[512];
    WaitUntil([&] {
      const NLint got = nlRead(client, buffer, sizeof buffer);
      if (got > 0) request_.append(buffer, static_cast<size_t>(got));
      return got < 0 || request_.find("\r\n\r\n") != std::string::npos;
    });
    nlWrite(client, response_.data(), static_cast<NLint>(response_.size()));
    nlClose(client);
  }

  std::string response_;
  std::string request_;
  NLsocket listening_ = NL_INVALID;
  uint16_t port_ = 0;
  std::thread thread_;
};

TEST(HttpDownloadTest, TheBodyIsWrittenExactlyAndTheRequestIsFixed) {
  ScratchDirectory scratch;
  const std::string body("binary\0body\r\n\r\nwith blank lines", 31);
  TestServer server("HTTP/1.0 200 OK\r\nContent-Type: x\r\n\r\n" + body);
  const auto target = scratch.path() / "page.bin";
  EXPECT_EQ(CmdHttpDownloadToFile("127.0.0.1", "/dir/page.bin?x=1", server.port(),
                                  target.string().c_str()),
            1);
  EXPECT_EQ(ReadFile(target), body);
  EXPECT_EQ(server.request(),
            "GET /dir/page.bin?x=1 HTTP/1.0\r\nHost:127.0.0.1\r\nAccept: */*\r\n"
            "User-Agent: Corvane game\r\n\r\n");
}

TEST(HttpDownloadTest, AResponseWithoutAnEmptyLineWritesNothingButEndsNormally) {
  ScratchDirectory scratch;
  TestServer server("HTTP/1.0 404 Not Found\r\nno body follows\r\n");
  const auto target = scratch.path() / "empty.txt";
  EXPECT_EQ(HttpGetToFile("127.0.0.1", "/", server.port(), target.string().c_str()), 1);
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_EQ(ReadFile(target), "");
}

TEST(HttpDownloadTest, AnUnwritableTargetStillReadsTheStream) {
  ScratchDirectory scratch;
  TestServer server("HTTP/1.0 200 OK\n\nlost");
  const auto target = scratch.path() / "no" / "such" / "dir.txt";
  testing::internal::CaptureStdout();
  EXPECT_EQ(HttpGetToFile("127.0.0.1", "/", server.port(), target.string().c_str()), 1);
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::string expected = kBuildTarget == BuildTarget::Handheld
                                   ? "can't write to file: " + target.string() + "\n"
                                   : "";
  EXPECT_EQ(printed, expected);
}

TEST(HttpDownloadTest, NoServerMeansNoFile) {
  ScratchDirectory scratch;
  ASSERT_TRUE(nlInit());
  const NLsocket probe = nlOpen(0, NL_RELIABLE);
  NLaddress address;
  ASSERT_TRUE(nlGetLocalAddr(probe, &address));
  nlClose(probe);  // nothing listens on this port now
  const auto target = scratch.path() / "never.txt";
  EXPECT_EQ(HttpGetToFile("127.0.0.1", "/", address.port, target.string().c_str()), 0);
  EXPECT_EQ(HttpGetToFile("", "/", address.port, target.string().c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(target));
  nlShutdown();
}

TEST(HttpDownloadTest, ARequestTooLongForItsBufferIsNotSent) {
  ScratchDirectory scratch;
  TestServer server("HTTP/1.0 200 OK\r\n\r\nunused");
  const std::string path = "/" + std::string(5000, 'p');
  const auto target = scratch.path() / "long.txt";
  EXPECT_EQ(HttpGetToFile("127.0.0.1", path.c_str(), server.port(), target.string().c_str()), 0);
  EXPECT_EQ(server.request(), "");
}

TEST(HttpDownloadTest, ASessionSocketOpenedAfterADownloadDoesNotBlock) {
  ScratchDirectory scratch;
  {
    TestServer server("HTTP/1.0 200 OK\r\n\r\n");
    HttpGetToFile("127.0.0.1", "/", server.port(), (scratch.path() / "x").string().c_str());
  }
  ASSERT_TRUE(nlInit());
  const NLsocket silent = nlOpen(0, NL_UNRELIABLE);  // never answers
  NLaddress address;
  ASSERT_TRUE(nlGetLocalAddr(silent, &address));
  const NLsocket socket = nlOpen(0, NL_UNRELIABLE);
  ASSERT_TRUE(nlConnect(socket, &address));
  char buffer[16];
  const NLint got = nlRead(socket, buffer, sizeof buffer);
  EXPECT_EQ(got, 0);  // nothing pending, and the read returned at once
  nlShutdown();
}

}  // namespace
