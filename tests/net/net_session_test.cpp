#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <vector>

#include "net/net_session.h"
#include "net_test_support.h"

namespace {

using NetSessionTest = NetTest;

// A loopback connection whose client end stands in for a session socket, so that the test
// sees every datagram a session writes.
struct Capture {
  NLsocket listening = nlOpen(0, NL_UNRELIABLE);
  NLsocket client = nlOpen(0, NL_UNRELIABLE);
  NLsocket accepted = NL_INVALID;

  Capture() {
    EXPECT_TRUE(nlListen(listening));
    NLaddress address;
    EXPECT_TRUE(nlGetLocalAddr(listening, &address));
    EXPECT_TRUE(nlConnect(client, &address));
  }

  // The size of the next datagram that arrives; its bytes go into *message.
  NLint Next(NetMessage* message) {
    if (accepted == NL_INVALID) {
      WaitUntil([&] { return (accepted = nlAcceptConnection(listening)) != NL_INVALID; });
    }
    message->Clear();
    NLint got = 0;
    WaitUntil([&] { return (got = nlRead(accepted, message->Bytes(), 2048)) != 0; });
    return got;
  }
};

TEST_F(NetSessionTest, ANewSessionIsIdle) {
  TestSession session;
  EXPECT_EQ(session->nextPlayerId, 101);
  EXPECT_EQ(session->requestPlayerId, -1);
  EXPECT_EQ(session->isHost, 0);
  EXPECT_EQ(session->listenSocket, NL_INVALID);
  EXPECT_EQ(session->sessionSocket, NL_INVALID);
  EXPECT_EQ(session->stopFlag, 1);
  EXPECT_EQ(session->runningFlag, 0);
  EXPECT_TRUE(session->localPlayers.empty());
  EXPECT_TRUE(session->remotePlayers.empty());
  session->StopWorker();  // returns at once: no worker runs
}

TEST_F(NetSessionTest, ResetForgetsPlayersAndSockets) {
  TestSession session;
  Capture capture;
  session->sessionSocket = capture.client;
  session->nextPlayerId = 140;
  session->requestPlayerId = 120;
  session->localPlayers.emplace_back();
  session->remotePlayers.emplace_back();
  session->Reset();
  EXPECT_EQ(session->sessionSocket, NL_INVALID);
  EXPECT_EQ(nlWrite(capture.client, "x", 1), -1);  // closed
  EXPECT_EQ(session->nextPlayerId, 101);
  EXPECT_EQ(session->requestPlayerId, -1);
  EXPECT_EQ(session->networkType, NL_IP);
  EXPECT_EQ(session->socketType, NL_UNRELIABLE);
  EXPECT_TRUE(session->localPlayers.empty());
  EXPECT_TRUE(session->remotePlayers.empty());
}

TEST_F(NetSessionTest, SendWritesTheBuildsHeaderAndTheLength) {
  for (BuildTarget target : {BuildTarget::Desktop, BuildTarget::Handheld}) {
    TestSession session(target);
    Capture capture;
    NetMessage text(kNetText, 102, 101);
    text.SetPayloadText("0123456789");
    ASSERT_TRUE(session->SendMessage(capture.client, text));
    NetMessage received;
    EXPECT_EQ(capture.Next(&received), target == BuildTarget::Handheld ? 30 : 27);
    EXPECT_TRUE(received.HasMagic());
    EXPECT_EQ(received.Sender(), 101);
    EXPECT_EQ(received.Recipient(), 102);
  }
}

TEST_F(NetSessionTest, SendOnAClosedSocketFails) {
  TestSession session;
  NetMessage leave(kNetLeave, 0, 101);
  EXPECT_FALSE(session->SendMessage(NL_INVALID, leave));
}

TEST_F(NetSessionTest, ShutdownSaysGoodbyeForEveryPlayerWithAnId) {
  NetSession* session = NetSession::Create();
  Capture capture;
  session->sessionSocket = capture.client;
  for (int32_t id : {101, kNetIdAnnounced, 102, kNetIdNew}) {
    session->localPlayers.emplace_back();
    session->localPlayers.back().id = id;
  }
  NetSession::Destroy(session);
  for (int32_t id : {101, 102}) {
    NetMessage leave;
    ASSERT_GT(capture.Next(&leave), 0);
    EXPECT_TRUE(leave.HasMagic());
    EXPECT_EQ(leave.Type(), kNetLeave);
    EXPECT_EQ(leave.Length(), 0);
    EXPECT_EQ(leave.Recipient(), 0);
    EXPECT_EQ(leave.Sender(), id);
  }
  // Then the session socket closed, which ends the connection.
  NetMessage after;
  EXPECT_EQ(capture.Next(&after), -1);
  EXPECT_EQ(nlGetError(), NL_MESSAGE_END);
}

TEST_F(NetSessionTest, ShutdownWithoutASessionStillFreesIt) {
  gNetSession = NetSession::Create();
  gNetSession->localPlayers.emplace_back();
  gNetSession->localPlayers.back().id = 101;  // its leave goes nowhere
  NetSession::Shutdown();
  EXPECT_EQ(gNetSession, nullptr);
  NetSession::Shutdown();  // nothing left to do
  EXPECT_EQ(gNetSession, nullptr);
}

#ifndef _WIN32
// Takes every file descriptor but one for its lifetime, under a lowered limit.
class OneDescriptorLeft {
 public:
  OneDescriptorLeft() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    int highest = 0;
    for (int fd = 0; fd < 4096; ++fd) {
      if (fcntl(fd, F_GETFD) != -1) highest = fd;
    }
    rlimit lowered = saved_;
    lowered.rlim_cur = static_cast<rlim_t>(highest) + 32;
    setrlimit(RLIMIT_NOFILE, &lowered);
    for (int fd; (fd = dup(0)) >= 0;) taken_.push_back(fd);
    close(taken_.back());
    taken_.pop_back();
  }
  ~OneDescriptorLeft() {
    for (int fd : taken_) close(fd);
    setrlimit(RLIMIT_NOFILE, &saved_);
  }

 private:
  rlimit saved_{};
  std::vector<int> taken_;
};

TEST_F(NetSessionTest, AHostThatCannotOpenItsSessionSocketClosesTheListeningOne) {
  TestSession session;
  // A listening socket made and freed first: the undefined-behaviour checker then knows the
  // types of its records and needs no descriptor of its own to check them while none is left.
  const NLsocket warmUp = nlOpen(0, NL_UNRELIABLE);
  nlListen(warmUp);
  nlClose(warmUp);
  bool hosted;
  NLsocket listening;
  bool descriptorFreed;
  {  // nothing that may need a descriptor, such as reporting a failure, happens in here
    OneDescriptorLeft limit;
    hosted = session->Host(0);
    listening = session->listenSocket;
    const int fd = dup(0);
    descriptorFreed = fd >= 0;
    if (descriptorFreed) close(fd);
  }
  EXPECT_FALSE(hosted);
  EXPECT_EQ(listening, NL_INVALID);
  EXPECT_TRUE(descriptorFreed);
  EXPECT_EQ(session->sessionSocket, NL_INVALID);
}
#endif

TEST(NetPlayerTest, NamesKeepAtMost129Characters) {
  NetPlayer player;
  const std::string longName(300, 'n');
  player.SetName(longName.c_str());
  EXPECT_EQ(std::string(player.name), std::string(129, 'n'));
  player.SetName("ann");
  EXPECT_STREQ(player.name, "ann");
}

}  // namespace
