#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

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

// While it lives, the sockets opened are bound to the given local address.
class BoundTo {
 public:
  explicit BoundTo(uint32_t ip) {
    const NLaddress address{ip, 0, NL_TRUE};
    EXPECT_TRUE(nlSetLocalAddr(&address));
  }
  ~BoundTo() {
    const NLaddress every{0, 0, NL_TRUE};
    nlSetLocalAddr(&every);
  }
  BoundTo(const BoundTo&) = delete;
  BoundTo& operator=(const BoundTo&) = delete;
};

// A way for a test's sockets to reach a host on this machine so that it sees them at another
// address than the sessions of the test, which come from the loopback address: sockets bound to
// `bound` send to the host at `host`.
struct OtherAddressRoute {
  uint32_t bound;
  uint32_t host;
};

// Whether a socket bound to route.bound, connected to a listener at route.host, comes in from an
// address other than the loopback one.
inline bool ShowsAnotherAddress(const OtherAddressRoute& route) {
  const NLsocket listening = nlOpen(0, NL_UNRELIABLE);
  NLaddress target;
  if (listening == NL_INVALID || !nlListen(listening) || !nlGetLocalAddr(listening, &target)) {
    return false;
  }
  target.ip = route.host;
  NLsocket probe;
  {
    BoundTo bound(route.bound);
    probe = nlOpen(0, NL_UNRELIABLE);
  }
  NLsocket accepted = NL_INVALID;
  NLaddress peer;
  const bool shown =
      probe != NL_INVALID && nlConnect(probe, &target) && nlWrite(probe, "probe", 5) == 5 &&
      WaitUntil([&] { return (accepted = nlAcceptConnection(listening)) != NL_INVALID; }) &&
      nlGetRemoteAddr(accepted, &peer) && peer.ip != kLoopback;
  for (NLsocket socket : {accepted, probe, listening}) {
    if (socket != NL_INVALID) nlClose(socket);
  }
  return shown;
}

// Binding to 127.0.0.2 is such a way where the system sends from the address a socket is bound
// to (Linux, Windows). Wine sends loopback datagrams from 127.0.0.1 however the socket is bound;
// there one of the machine's other addresses is the way in, when it has one. False when there
// is none.
inline bool FindOtherAddressRoute(OtherAddressRoute* route) {
  std::vector<OtherAddressRoute> candidates = {{kLoopback + 1, kLoopback}};
  NLint count = 0;
  const NLaddress* local = nlGetAllLocalAddr(&count);
  for (NLint i = 0; i < count; ++i) {
    if (local[i].ip >> 24 != 127) candidates.push_back({0, local[i].ip});
  }
  for (const OtherAddressRoute& candidate : candidates) {
    if (ShowsAnotherAddress(candidate)) {
      *route = candidate;
      return true;
    }
  }
  return false;
}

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
