#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "net/net_session.h"
#include "net/netlib/nl.h"

// Every test talks over the loopback address only.
constexpr uint32_t kLoopback = 0x7F000001;

// Polls until the condition holds or the bound has passed; gives the condition's last value.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::seconds bound = std::chrono::seconds(2)) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

inline NLaddress LoopbackAddress(NLushort port) { return NLaddress{kLoopback, port, NL_TRUE}; }

// A session for one test, freed (with its leave messages) at the end. Its waits are cut to
// a quarter second so that what is never answered fails fast.
class TestSession {
 public:
  explicit TestSession(BuildTarget target = kBuildTarget) : session_(NetSession::Create(target)) {
    session_->waitPolls = 12;
  }
  ~TestSession() { NetSession::Destroy(session_); }
  TestSession(const TestSession&) = delete;
  TestSession& operator=(const TestSession&) = delete;

  NetSession* operator->() const { return session_; }
  NetSession& operator*() const { return *session_; }
  NetSession* get() const { return session_; }

  // The port a hosting session listens on.
  NLushort ListenPort() const {
    NLaddress address;
    EXPECT_TRUE(nlGetLocalAddr(session_->listenSocket, &address));
    return address.port;
  }

  // The ids of the remote players as the host's worker sees them.
  std::vector<int32_t> RemoteIds() const {
    NetSessionLock lock(*session_);
    std::vector<int32_t> ids;
    for (const NetPlayer& player : session_->remotePlayers) ids.push_back(player.id);
    return ids;
  }

 private:
  NetSession* session_;
};

// Sessions restart the socket library when they begin (shutdown, then init) and release it
// when they end. In a real program there is one session per process; a test that runs two in
// one process keeps the library initialised twice over so that one session's restart never
// closes the other's sockets. All sockets close when the test's hold ends.
class NetTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(nlInit());
    ASSERT_TRUE(nlInit());
  }
  void TearDown() override {
    for (int i = 0; i < 4; ++i) nlShutdown();
  }
};
