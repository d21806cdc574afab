#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/net_session.h"
#include "net_test_support.h"

namespace {

// The texts queued for a local player, oldest first (taken out of the queue).
std::vector<std::string> TakeTexts(NetSession& session, int32_t id) {
  NetSessionLock lock(session);
  std::vector<std::string> texts;
  for (NetPlayer& player : session.localPlayers) {
    if (player.id != id) continue;
    for (const NetMessage& message : player.queue) texts.emplace_back(message.PayloadText());
    player.queue.clear();
  }
  return texts;
}

bool HasText(NetSession& session, int32_t id) {
  NetSessionLock lock(session);
  for (const NetPlayer& player : session.localPlayers) {
    if (player.id == id && !player.queue.empty()) return true;
  }
  return false;
}

NetMessage TextMessage(int32_t sender, int32_t recipient, const char* text) {
  NetMessage message(kNetText, recipient, sender);
  message.SetPayloadText(text);
  return message;
}

// A host with its own player "hugo" and a client (whose Hello made its request player) with
// the players "ann" and "bob", added in the same cycle. Each test runs with both builds' wire
// rules.
class SessionWorkerTest : public NetTest, public testing::WithParamInterface<BuildTarget> {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    host_ = std::make_unique<TestSession>(GetParam());
    client_ = std::make_unique<TestSession>(GetParam());
    (*host_)->waitPolls = 100;
    (*client_)->waitPolls = 100;
    ASSERT_TRUE((*host_)->Host(0));
    ASSERT_EQ((*host_)->AddLocalPlayer("hugo"), 101);
    ASSERT_TRUE((*client_)->Join("127.0.0.1", host_->ListenPort()));
    ASSERT_EQ((*client_)->requestPlayerId, 102);
    {
      NetSessionLock lock(client());
      for (const char* name : {"ann", "bob"}) {
        client().localPlayers.emplace_back();
        client().localPlayers.back().SetName(name);
      }
    }
    ASSERT_TRUE(WaitUntil([&] {
      NetSessionLock lock(client());
      return client().localPlayers.back().id >= 0;
    }));
  }
  void TearDown() override {
    client_.reset();
    host_.reset();
    NetTest::TearDown();
  }

  NetSession& host() { return **host_; }
  NetSession& client() { return **client_; }

  // Sends a request of the client's request player; the reply's int32 payload, or -999.
  int32_t AskInt(uint8_t type, int32_t argument) {
    NetMessage request(type, 0, 0);
    request.SetPayloadInt32(argument);
    if (type == kNetCountRequest) request.SetLength(0);
    return client().Request(request) ? request.PayloadInt32() : -999;
  }

  std::unique_ptr<TestSession> host_;
  std::unique_ptr<TestSession> client_;
};

TEST_P(SessionWorkerTest, PlayersGetIdsInTheOrderOfTheirAnnouncements) {
  std::vector<int32_t> ids;
  {
    NetSessionLock lock(client());
    for (const NetPlayer& player : client().localPlayers) ids.push_back(player.id);
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{102, 103, 104}));
  EXPECT_EQ(host_->RemoteIds(), (std::vector<int32_t>{101, 102, 103, 104}));
  NetSessionLock lock(host());
  EXPECT_EQ(host().nextPlayerId, 105);
}

TEST_P(SessionWorkerTest, BroadcastReachesEveryVisiblePlayerButTheSender) {
  NetMessage text = TextMessage(103, -1, "hello all");
  ASSERT_TRUE(client().SendMessage(client().sessionSocket, text));
  ASSERT_TRUE(WaitUntil([&] { return HasText(host(), 101) && HasText(client(), 104); }));
  EXPECT_EQ(TakeTexts(host(), 101), std::vector<std::string>{"hello all"});
  EXPECT_EQ(TakeTexts(client(), 104), std::vector<std::string>{"hello all"});
  // The same cycles carried nothing to the sender or to the hidden request player.
  NetMessage marker = TextMessage(101, 103, "marker");
  ASSERT_TRUE(host().SendMessage(host().sessionSocket, marker));
  ASSERT_TRUE(WaitUntil([&] { return HasText(client(), 103); }));
  EXPECT_EQ(TakeTexts(client(), 103), std::vector<std::string>{"marker"});
  EXPECT_TRUE(TakeTexts(client(), 102).empty());
}

TEST_P(SessionWorkerTest, TextToOnePlayerReachesOnlyThatPlayer) {
  NetMessage text = TextMessage(101, 104, "just bob");
  ASSERT_TRUE(host().SendMessage(host().sessionSocket, text));
  ASSERT_TRUE(WaitUntil([&] { return HasText(client(), 104); }));
  NetMessage marker = TextMessage(101, 103, "then ann");
  ASSERT_TRUE(host().SendMessage(host().sessionSocket, marker));
  ASSERT_TRUE(WaitUntil([&] { return HasText(client(), 103); }));
  EXPECT_EQ(TakeTexts(client(), 104), std::vector<std::string>{"just bob"});
  EXPECT_EQ(TakeTexts(client(), 103), std::vector<std::string>{"then ann"});
  EXPECT_TRUE(TakeTexts(host(), 101).empty());
}

TEST_P(SessionWorkerTest, TheHostAnswersQueriesAboutVisiblePlayers) {
  EXPECT_EQ(AskInt(kNetHello, 0), 1);
  // 101 hugo, 102 the client's hidden request player, 103 ann, 104 bob.
  EXPECT_EQ(AskInt(kNetCountRequest, 0), 3);
  EXPECT_EQ(AskInt(kNetIdByIndexRequest, 0), 101);
  EXPECT_EQ(AskInt(kNetIdByIndexRequest, 1), 103);
  EXPECT_EQ(AskInt(kNetIdByIndexRequest, 2), 104);
  EXPECT_EQ(AskInt(kNetIdByIndexRequest, 3), 0);
  EXPECT_EQ(AskInt(kNetIdByIndexRequest, -4), 101);
  NetMessage name(kNetNameRequest, 0, 0);
  name.SetPayloadInt32(103);
  ASSERT_TRUE(client().Request(name));
  EXPECT_EQ(name.Type(), kNetNameRequest);
  EXPECT_STREQ(name.PayloadText(), "ann");
}

TEST_P(SessionWorkerTest, UnknownOrUnnamedPlayersGetNoNameReply) {
  client().waitPolls = 12;
  for (int32_t id : {999, 102}) {  // 102 is the request player, whose name is empty
    NetMessage name(kNetNameRequest, 0, 0);
    name.SetPayloadInt32(id);
    EXPECT_FALSE(client().Request(name)) << id;
  }
}

TEST_P(SessionWorkerTest, LeaveRemovesTheRemotePlayerOnly) {
  NetMessage leave(kNetLeave, 0, 104);
  ASSERT_TRUE(client().SendMessage(client().sessionSocket, leave));
  ASSERT_TRUE(WaitUntil([&] { return host_->RemoteIds().size() == 3; }));
  EXPECT_EQ(host_->RemoteIds(), (std::vector<int32_t>{101, 102, 103}));
  NetSessionLock lock(client());
  EXPECT_EQ(client().localPlayers.back().id, 104);
}

TEST_P(SessionWorkerTest, ABrokenConnectionDropsItsFirstPlayer) {
  nlClose(client().sessionSocket.exchange(NL_INVALID));
  ASSERT_TRUE(WaitUntil([&] { return host_->RemoteIds().size() == 3; }));
  EXPECT_EQ(host_->RemoteIds(), (std::vector<int32_t>{101, 103, 104}));
}

TEST_P(SessionWorkerTest, ShutdownOfTheClientSaysGoodbyeForAllItsPlayers) {
  client_.reset();
  ASSERT_TRUE(WaitUntil([&] { return host_->RemoteIds().size() == 1; }));
  EXPECT_EQ(host_->RemoteIds(), (std::vector<int32_t>{101}));
}

TEST_P(SessionWorkerTest, PlayersMarkedForRemovalAreFreedByTheWorker) {
  {
    NetSessionLock lock(client());
    client().localPlayers.back().id = kNetIdRemoved;
  }
  ASSERT_TRUE(WaitUntil([&] {
    NetSessionLock lock(client());
    return client().localPlayers.size() == 2;
  }));
}

TEST_P(SessionWorkerTest, MalformedDatagramsAreIgnoredByTheHost) {
  const BuildTarget target = GetParam();
  const NLsocket raw = nlOpen(0, NL_UNRELIABLE);
  const NLaddress address = LoopbackAddress(host_->ListenPort());
  ASSERT_TRUE(nlConnect(raw, &address));
  NetMessage bad(kNetHello, 0, 102);
  bad.StampMagic();
  nlWrite(raw, bad.Bytes(), 5);  // shorter than a header
  bad.SetLength(5000);           // longer than any payload
  nlWrite(raw, bad.Bytes(), NetRecordSize(target));
  bad.SetLength(152);  // a Join whose payload never came
  bad.SetType(kNetJoin);
  nlWrite(raw, bad.Bytes(), NetWireHeaderSize(target));
  std::memcpy(bad.Bytes(), "JUNK", 4);
  bad.SetLength(0);
  nlWrite(raw, bad.Bytes(), NetWireHeaderSize(target));
  // A well-formed Join with a name that never ends: the name is cut, the player added.
  NetMessage join(kNetJoin, 0, 77);
  std::memset(join.Payload() + 10, 'x', 142);
  join.SetLength(152);
  join.StampMagic();
  ASSERT_EQ(nlWrite(raw, join.Bytes(), join.WireSize(target)), join.WireSize(target));
  ASSERT_TRUE(WaitUntil([&] { return host_->RemoteIds().size() == 5; }));
  EXPECT_EQ(host_->RemoteIds().back(), 105);
  NetMessage name(kNetNameRequest, 0, 0);
  name.SetPayloadInt32(105);
  ASSERT_TRUE(client().Request(name));
  EXPECT_EQ(std::string(name.PayloadText()), std::string(129, 'x'));
  nlClose(raw);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, SessionWorkerTest,
                         testing::Values(BuildTarget::Handheld, BuildTarget::Desktop),
                         [](const testing::TestParamInfo<BuildTarget>& info) {
                           return info.param == BuildTarget::Handheld ? "Handheld" : "Desktop";
                         });

using MixedBuildsTest = NetTest;

// The handheld host never hears the desktop client's 17-byte Hello, so the join fails.
TEST_F(MixedBuildsTest, ADesktopClientCannotJoinAHandheldHost) {
  TestSession host(BuildTarget::Handheld);
  TestSession client(BuildTarget::Desktop);
  ASSERT_TRUE(host->Host(0));
  EXPECT_FALSE(client->Join("127.0.0.1", host.ListenPort()));
  EXPECT_EQ(client->sessionSocket, NL_INVALID);
  EXPECT_EQ(client->runningFlag, 0);
}

TEST_F(MixedBuildsTest, ANewHostCommandStartsIdsAt101Again) {
  TestSession host;
  ASSERT_TRUE(host->Host(0));
  EXPECT_EQ(host->AddLocalPlayer("one"), 101);
  EXPECT_EQ(host->AddLocalPlayer("two"), 102);
  ASSERT_TRUE(host->Host(0));
  {
    NetSessionLock lock(*host);
    EXPECT_TRUE(host->localPlayers.empty());
  }
  EXPECT_EQ(host->AddLocalPlayer("three"), 101);
}

}  // namespace
