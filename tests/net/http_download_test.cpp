#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include "support/file_size_limit.h"
#endif

#include "net/http_download.h"
#include "net_test_support.h"
#include "support/scratch_directory.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a folder, so that a test sees that no temporary file was left behind.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A one-shot HTTP server on a loopback port: it takes one connection, reads the request up to
// its empty line and sends the response. Then it closes; or, holding on, keeps the connection
// open and silent until the client closes it (for at most 20 seconds); or, trickling, sends one
// more byte every 50 ms until the client closes it (for at most 100 bytes).
class TestServer {
 public:
  enum Ending { kClose, kHoldOn, kTrickle };

  explicit TestServer(std::string response, Ending ending = kClose)
      : response_(std::move(response)), ending_(ending) {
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
    NLint got = 0;
    WaitUntil([&] {
      got = nlRead(client, buffer, sizeof buffer);
      if (got > 0) request_.append(buffer, static_cast<size_t>(got));
      return got < 0 || request_.find("\r\n\r\n") != std::string::npos;
    });
    nlWrite(client, response_.data(), static_cast<NLint>(response_.size()));
    if (ending_ == kHoldOn) {
      WaitUntil([&] { return got < 0 || (got = nlRead(client, buffer, sizeof buffer)) < 0; },
                std::chrono::seconds(20));
    }
    if (ending_ == kTrickle) Trickle(client);
    nlClose(client);
  }

  void Trickle(NLsocket client) {
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (nlWrite(client, "x", 1) != 1) return;
    }
  }

  std::string response_;
  Ending ending_;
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

TEST(HttpDownloadTest, ABodyReplacesTheWholeOldFile) {
  ScratchDirectory scratch;
  TestServer server("HTTP/1.0 200 OK\r\n\r\nnew");
  const auto target = scratch.path() / "page.txt";
  WriteFile(target, "a much longer old page");
  EXPECT_EQ(HttpGetToFile("127.0.0.1", "/", server.port(), target.string().c_str()), 1);
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"page.txt"});
}

// A failed download leaves the old file as it was, and a file that was not there is not made.
TEST(HttpDownloadTest, AResponseWhoseHeaderNeverEndsFailsAndKeepsTheOldFile) {
  ScratchDirectory scratch;
  const auto target = scratch.path() / "kept.txt";
  WriteFile(target, "old bytes");
  for (const auto& name : {target, scratch.path() / "never.txt"}) {
    TestServer server("HTTP/1.0 404 Not Found\r\nno body follows\r\n");
    EXPECT_EQ(HttpGetToFile("127.0.0.1", "/", server.port(), name.string().c_str()), 0);
  }
  EXPECT_EQ(ReadFile(target), "old bytes");
  EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"kept.txt"});
}

// The server sends the header and a little of the body, then nothing more.
TEST(HttpDownloadTest, AServerThatFallsSilentFailsTheDownload) {
  ScratchDirectory scratch;
  TestServer server("HTTP/1.0 200 OK\r\n\r\npart of", TestServer::kHoldOn);
  const auto target = scratch.path() / "silent.txt";
  WriteFile(target, "old bytes");
  const HttpTimeLimits limits{200, kHttpDownloadMilliseconds};
  EXPECT_EQ(HttpGetToFile("127.0.0.1", "/", server.port(), target.string().c_str(), limits), 0);
  EXPECT_EQ(ReadFile(target), "old bytes");
}

// The server is never silent for long, but the download never ends either: the whole of it is
// bounded too.
TEST(HttpDownloadTest, AServerThatNeverFinishesFailsTheDownload) {
  ScratchDirectory scratch;
  TestServer server("HTTP/1.0 200 OK\r\n\r\nstart", TestServer::kTrickle);
  const auto target = scratch.path() / "endless.txt";
  WriteFile(target, "old bytes");
  const HttpTimeLimits limits{1000, 300};
  EXPECT_EQ(HttpGetToFile("127.0.0.1", "/", server.port(), target.string().c_str(), limits), 0);
  EXPECT_EQ(ReadFile(target), "old bytes");
}

TEST(HttpDownloadTest, AnUnwritableTargetFailsAndIsReported) {
  ScratchDirectory scratch;
  TestServer server("HTTP/1.0 200 OK\n\nlost");
  const auto target = scratch.path() / "no" / "such" / "dir.txt";
  testing::internal::CaptureStdout();
  EXPECT_EQ(HttpGetToFile("127.0.0.1", "/", server.port(), target.string().c_str()), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::string expected = kBuildTarget == BuildTarget::Handheld
                                   ? "can't write to file: " + target.string() + "\n"
                                   : "";
  EXPECT_EQ(printed, expected);
}

#ifndef _WIN32
TEST(HttpDownloadTest, ABodyThatDoesNotFitOnTheDiskFails) {
  ScratchDirectory scratch;
  TestServer server("HTTP/1.0 200 OK\r\n\r\n" + std::string(20000, 'b'));
  const auto target = scratch.path() / "big.bin";
  WriteFile(target, "old bytes");
  {
    FileSizeLimit limit(1000);
    EXPECT_EQ(HttpGetToFile("127.0.0.1", "/", server.port(), target.string().c_str()), 0);
  }
  EXPECT_EQ(ReadFile(target), "old bytes");
  EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"big.bin"});
}
#endif

// A line break would end the request line or the host line early, and what follows would
// reach the server as more request.
TEST(HttpDownloadTest, LineBreaksInTheHostOrPathAreRefused) {
  ScratchDirectory scratch;
  TestServer server("HTTP/1.0 200 OK\r\n\r\nprobe answered");
  const auto target = scratch.path() / "split.txt";
  const struct {
    const char* server;
    const char* path;
  } cases[] = {
      {"127.0.0.1", "/a HTTP/1.0\r\n\r\nGET /second"},
      {"127.0.0.1", "/a\nX: y"},
      {"127.0.0.1", "/a\r"},
      {"127.0.0.1\r\nX: y", "/"},
      {"127.0.0.1\n", "/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HttpGetToFile(c.server, c.path, server.port(), target.string().c_str()), 0)
        << c.path;
  }
  EXPECT_FALSE(std::filesystem::exists(target));
  // The first request the server saw is the probe's, sent after all the others.
  EXPECT_EQ(HttpGetToFile("127.0.0.1", "/probe", server.port(), target.string().c_str()), 1);
  EXPECT_EQ(server.request().substr(0, 16), "GET /probe HTTP/");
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
