#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "net/net_session.h"
#include "net/net_session_roles.h"
#include "net/netlib/nl_state.h"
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

// A well-formed Join of a player of that name, as a client's worker sends it.
NetMessage JoinMessage(const char* name) {
  NetMessage join(kNetJoin, 0, 0);
  std::memcpy(join.Payload() + 10, name, std::strlen(name) + 1);
  join.SetLength(kNetJoinPayloadBytes);
  return join;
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

TEST_P(SessionWorkerTest, ABrokenConnectionDropsAllItsPlayers) {
  nlClose(client().sessionSocket.exchange(NL_INVALID));
  ASSERT_TRUE(WaitUntil([&] { return host_->RemoteIds().size() == 1; }));
  EXPECT_EQ(host_->RemoteIds(), (std::vector<int32_t>{101}));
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

using HostLimitsTest = NetTest;

// Peers that never join fill their address's share of the socket library's peer table; the
// host closes them once idle, so that new clients from that address find room again. A client
// with a player stays, however idle.
TEST_F(HostLimitsTest, PeersThatNeverJoinAreClosedAndMakeRoomForClients) {
  TestSession host;
  TestSession settled;
  TestSession late;
  settled->waitPolls = late->waitPolls = 100;
  ASSERT_TRUE(host->Host(0));
  ASSERT_TRUE(settled->Join("127.0.0.1", host.ListenPort()));  // its request player is 101
  host->idleConnectionMilliseconds = 0;
  // The host's own session socket and the settled client hold two places of the loopback
  // address's share.
  const NLaddress address = LoopbackAddress(host.ListenPort());
  std::vector<NLsocket> flood;
  for (size_t i = 0; i + 2 < nl_internal::kMaxPeersPerAddress; ++i) {
    flood.push_back(nlOpen(0, NL_UNRELIABLE));
    ASSERT_TRUE(nlConnect(flood.back(), &address));  // its first datagram makes it a peer
  }
  char buffer[8];
  for (NLsocket peer : flood) {
    ASSERT_TRUE(WaitUntil([&] { return nlRead(peer, buffer, sizeof buffer) < 0; },
                          std::chrono::seconds(60)));
    EXPECT_EQ(nlGetError(), NL_MESSAGE_END);
  }
  host->idleConnectionMilliseconds = 10000;
  EXPECT_TRUE(late->Join("127.0.0.1", host.ListenPort()));
  EXPECT_EQ(host.RemoteIds(), (std::vector<int32_t>{101, 102}));
  NetMessage hello(kNetHello, 0, 0);
  EXPECT_TRUE(settled->Request(hello));
  for (NLsocket peer : flood) nlClose(peer);
}

// Sockets of one address, each with one Join, take no more of the host than that address may
// hold: a client from another address still joins and gets its player.
TEST_F(HostLimitsTest, AFloodOfJoinsFromOneAddressLeavesRoomForOthers) {
  OtherAddressRoute route;
  if (!FindOtherAddressRoute(&route)) GTEST_SKIP() << "no way to a host from another address";
  TestSession host;
  TestSession client;
  ASSERT_TRUE(host->Host(0));
  const NLaddress address{route.host, host.ListenPort(), NL_TRUE};
  std::vector<NLsocket> flood;
  {
    BoundTo bound(route.bound);
    for (int i = 0; i < 300; ++i) {
      flood.push_back(nlOpen(0, NL_UNRELIABLE));
      ASSERT_TRUE(nlConnect(flood.back(), &address));
      NetMessage join = JoinMessage("flood");
      ASSERT_TRUE(host->SendMessage(flood.back(), join));
      // In steps the host's worker keeps up with, so that the system drops none of it.
      if (i % 20 == 19) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  client->waitPolls = 100;
  ASSERT_TRUE(client->Join("127.0.0.1", host.ListenPort()));
  EXPECT_GE(client->AddLocalPlayer("welcome"), kNetFirstPlayerId);
  // The flood's players and the client's two (its request player and its named one).
  EXPECT_EQ(host.RemoteIds().size(), NetSessionRoles::kMaxPlayersPerAddress + 2);
  // A flood socket that has a player has its id; one more Join from it is refused.
  NetMessage answer;
  NLsocket admitted = NL_INVALID;
  for (NLsocket peer : flood) {
    if (host->ReceiveMessage(peer, answer)) {
      admitted = peer;
      break;
    }
  }
  ASSERT_NE(admitted, NL_INVALID);
  EXPECT_EQ(answer.Type(), kNetPlayerId);
  EXPECT_GE(answer.Recipient(), kNetFirstPlayerId);
  NetMessage more = JoinMessage("more");
  ASSERT_TRUE(host->SendMessage(admitted, more));
  ASSERT_TRUE(WaitUntil([&] { return host->ReceiveMessage(admitted, answer); }));
  EXPECT_EQ(answer.Type(), kNetPlayerId);
  EXPECT_EQ(answer.Recipient(), kNetIdRefusedOnWire);
  for (NLsocket peer : flood) nlClose(peer);
}

// A host with no room for another player answers at once, and the add command gives up then
// instead of waiting out its time.
TEST_F(HostLimitsTest, AnAddCommandTheHostRefusesEndsAtOnce) {
  TestSession host;
  TestSession client;
  ASSERT_TRUE(host->Host(0));
  client->waitPolls = 100;
  ASSERT_TRUE(client->Join("127.0.0.1", host.ListenPort()));
  {
    NetSessionLock lock(*host);
    host->remotePlayers.resize(1024);
  }
  client->waitPolls = 1500;  // 30 s
  std::future<int32_t> added = std::async(std::launch::async, [&] {
    return client->AddLocalPlayer("late");
  });
  ASSERT_EQ(added.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(added.get(), -1);
  EXPECT_TRUE(WaitUntil([&] {
    NetSessionLock lock(*client);
    return client->localPlayers.size() == 1;  // only the request player is left
  }));
}

}  // namespace
