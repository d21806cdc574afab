#include "net/net_session_roles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Stand-ins for the host's connections; the roles only pass them to their sends.
constexpr NLsocket kAnn = 11;  // a client process with two players, on the host's machine
constexpr NLsocket kBob = 12;  // a client process with one player, on another machine
constexpr NLsocket kOwn = 13;  // the hosting process's own session socket
constexpr uint32_t kHostMachine = 0x7F000001;
constexpr uint32_t kBobsMachine = 0x0A000002;

struct Sent {
  NLsocket socket;
  NetMessage message;
};

NetMessage Join(const char* name) {
  NetMessage join(kNetJoin, 0, 0);
  std::memcpy(join.Payload() + 10, name, std::strlen(name) + 1);
  join.SetLength(kNetJoinPayloadBytes);
  return join;
}

NetMessage Text(int32_t sender, int32_t recipient, const char* text) {
  NetMessage message(kNetText, recipient, sender);
  message.SetPayloadText(text);
  return message;
}

// The roles of a session without sockets or worker thread, with the three connections opened;
// every send is recorded.
class SessionRolesTest : public testing::Test {
 protected:
  SessionRolesTest()
      : session_(NetSession::Create()),
        roles_(*session_, [this](NLsocket socket, NetMessage& message) {
          sent_.push_back(Sent{socket, message});
        }),
        start_(NetSessionRoles::Clock::now()) {
    roles_.ConnectionOpened(kOwn, kHostMachine, true, start_);
    roles_.ConnectionOpened(kAnn, kHostMachine, false, start_);
    roles_.ConnectionOpened(kBob, kBobsMachine, false, start_);
  }
  ~SessionRolesTest() override { NetSession::Destroy(session_); }

  // The id the host answers a Join from the connection with; -999 when it sends no answer.
  int32_t JoinThrough(NLsocket connection, const char* name) {
    sent_.clear();
    roles_.TakeFromConnection(connection, Join(name));
    roles_.HandleCycle(true);
    for (const Sent& sent : sent_) {
      if (sent.socket == connection && sent.message.Type() == kNetPlayerId) {
        return sent.message.Recipient();
      }
    }
    return -999;
  }

  // A host with ann's two players (101, 102) and bob's one (103).
  void HostThreePlayers() {
    ASSERT_EQ(JoinThrough(kAnn, "ann"), 101);
    ASSERT_EQ(JoinThrough(kAnn, "ann2"), 102);
    ASSERT_EQ(JoinThrough(kBob, "bob"), 103);
    sent_.clear();
  }

  std::vector<int32_t> RemoteIdsOf(NLsocket connection) {
    std::vector<int32_t> ids;
    for (const NetPlayer& player : session_->remotePlayers) {
      if (player.socket == connection) ids.push_back(player.id);
    }
    return ids;
  }

  std::vector<int32_t> RemoteIds() {
    std::vector<int32_t> ids;
    for (const NetPlayer& player : session_->remotePlayers) ids.push_back(player.id);
    return ids;
  }

  // A local player of this process in the given state.
  NetPlayer& AddLocal(int32_t id) {
    session_->localPlayers.emplace_back();
    session_->localPlayers.back().id = id;
    return session_->localPlayers.back();
  }

  NetSession* session_;
  std::vector<Sent> sent_;
  NetSessionRoles roles_;
  NetSessionRoles::Clock::time_point start_;
};

TEST_F(SessionRolesTest, APeerSpeaksOnlyForThePlayersOfItsOwnConnection) {
  HostThreePlayers();
  // Bob's connection poses as ann's first player, then as nobody the host knows.
  NetMessage count(kNetCountRequest, 0, 101);
  NetMessage hello(kNetHello, 0, 0);
  for (const NetMessage& forged :
       {Text(101, 102, "from ann?"), Text(101, -1, "to all?"), Text(0, 102, "from the host?"),
        NetMessage(kNetLeave, 0, 101), NetMessage(kNetLeave, 0, 102), count, hello}) {
    roles_.TakeFromConnection(kBob, forged);
  }
  roles_.HandleCycle(true);
  EXPECT_TRUE(sent_.empty()) << "sent " << sent_.size() << ", first of type "
                             << int(sent_.front().message.Type());
  EXPECT_EQ(RemoteIds(), (std::vector<int32_t>{101, 102, 103}));

  // What bob says as bob goes through, and so does ann's leave for her own player.
  roles_.TakeFromConnection(kBob, Text(103, 101, "hi ann"));
  roles_.TakeFromConnection(kAnn, NetMessage(kNetLeave, 0, 102));
  roles_.HandleCycle(true);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].socket, kAnn);
  EXPECT_STREQ(sent_[0].message.PayloadText(), "hi ann");
  EXPECT_EQ(RemoteIds(), (std::vector<int32_t>{101, 103}));
}

TEST_F(SessionRolesTest, OnlyTheHostItselfGivesIdsAndReplies) {
  NetPlayer& waiting = AddLocal(kNetIdAnnounced);
  session_->requestPlayerId = 104;
  // A peer's datagrams with sender 0: an id for the host's waiting player and a reply for its
  // request player.
  NetMessage reply(kNetCountRequest, 104, 0);
  reply.SetPayloadInt32(77);
  roles_.TakeFromConnection(kBob, NetMessage(kNetPlayerId, 999, 0));
  roles_.TakeFromConnection(kBob, reply);
  roles_.HandleCycle(true);
  EXPECT_EQ(waiting.id, kNetIdAnnounced);
  EXPECT_TRUE(session_->replies.empty());
  // The same from the host through the session socket count.
  roles_.TakeFromHost(NetMessage(kNetPlayerId, 105, 0));
  roles_.TakeFromHost(reply);
  roles_.HandleCycle(true);
  EXPECT_EQ(waiting.id, 105);
  ASSERT_EQ(session_->replies.size(), 1u);
  EXPECT_EQ(session_->replies.front().PayloadInt32(), 77);
}

TEST_F(SessionRolesTest, ALostConnectionTakesAllItsPlayers) {
  HostThreePlayers();
  roles_.ConnectionLost(kAnn);
  EXPECT_EQ(RemoteIds(), (std::vector<int32_t>{103}));
}

TEST_F(SessionRolesTest, AJoinTheHostCannotTakeIsAnsweredAsRefused) {
  // 64 addresses, each with its most players.
  const size_t share = NetSessionRoles::kMaxPlayersPerAddress;
  for (size_t i = 0; i < 1024; ++i) {
    const NLsocket connection = 100 + static_cast<NLsocket>(i / share);
    const uint32_t address = 0x0B000000 + static_cast<uint32_t>(i / share);
    if (i % share == 0) roles_.ConnectionOpened(connection, address, false, start_);
    ASSERT_EQ(JoinThrough(connection, "many"), 101 + static_cast<int32_t>(i));
  }
  EXPECT_EQ(JoinThrough(kBob, "one too many"), kNetIdRefusedOnWire);
  EXPECT_EQ(JoinThrough(kOwn, "the host's own"), kNetIdRefusedOnWire);
  EXPECT_EQ(session_->remotePlayers.size(), 1024u);
}

// Ann's process and a second one on the host's machine share its address; the hosting
// process's own players, on the same machine, do not count.
TEST_F(SessionRolesTest, TheConnectionsOfOneAddressHoldAtMostItsShareOfPlayers) {
  constexpr NLsocket kAnnToo = 14;
  roles_.ConnectionOpened(kAnnToo, kHostMachine, false, start_);
  const size_t share = NetSessionRoles::kMaxPlayersPerAddress;
  for (size_t i = 0; i < share + 4; ++i) ASSERT_GT(JoinThrough(kOwn, "own"), 0) << i;
  for (size_t i = 0; i < share; ++i) ASSERT_GT(JoinThrough(i % 2 ? kAnn : kAnnToo, "ann"), 0) << i;
  EXPECT_EQ(JoinThrough(kAnn, "one too many"), kNetIdRefusedOnWire);
  EXPECT_EQ(JoinThrough(kAnnToo, "one too many"), kNetIdRefusedOnWire);
  EXPECT_GT(JoinThrough(kBob, "bob"), 0);
  EXPECT_GT(JoinThrough(kOwn, "own"), 0);
  EXPECT_EQ(session_->remotePlayers.size(), 2 * share + 6);
  // A player of the address that leaves makes room for one more.
  const int32_t first = RemoteIdsOf(kAnn).front();
  roles_.TakeFromConnection(kAnn, NetMessage(kNetLeave, 0, first));
  roles_.HandleCycle(true);
  EXPECT_GT(JoinThrough(kAnnToo, "ann again"), 0);
  EXPECT_EQ(JoinThrough(kAnn, "one too many"), kNetIdRefusedOnWire);
}

TEST_F(SessionRolesTest, ARefusalEndsTheWaitOfTheFirstAnnouncedPlayer) {
  NetPlayer& first = AddLocal(kNetIdAnnounced);
  NetPlayer& second = AddLocal(kNetIdAnnounced);
  roles_.TakeFromHost(NetMessage(kNetPlayerId, -1, 0));
  roles_.HandleCycle(false);
  EXPECT_EQ(first.id, kNetIdRefused);
  EXPECT_EQ(second.id, kNetIdAnnounced);
}

TEST_F(SessionRolesTest, ConnectionsWithoutPlayersAreClosedOnceIdleForTheirTime) {
  session_->idleConnectionMilliseconds = 1000;
  const auto start = start_;
  ASSERT_EQ(JoinThrough(kBob, "bob"), 101);
  EXPECT_TRUE(roles_.TakeIdleConnections(start + milliseconds(999)).empty());
  // Ann never joined; the host's own connection stays whatever it does.
  EXPECT_EQ(roles_.TakeIdleConnections(start + milliseconds(1000)), std::vector<NLsocket>{kAnn});
  // Bob's player leaves after 1.2 s; his connection is idle from the last time it had one.
  EXPECT_TRUE(roles_.TakeIdleConnections(start + milliseconds(1200)).empty());
  roles_.TakeFromConnection(kBob, NetMessage(kNetLeave, 0, 101));
  roles_.HandleCycle(true);
  EXPECT_TRUE(roles_.TakeIdleConnections(start + milliseconds(2199)).empty());
  EXPECT_EQ(roles_.TakeIdleConnections(start + milliseconds(2200)), std::vector<NLsocket>{kBob});
  EXPECT_TRUE(roles_.TakeIdleConnections(start + milliseconds(99000)).empty());
}

// A command that gives up on an announced player marks it while the Join is being sent; the
// worker must leave that mark, or the player is never freed.
TEST_F(SessionRolesTest, APlayerGivenUpDuringItsAnnouncementIsFreed) {
  NetSession& session = *session_;
  NetSessionRoles roles(session, [&session](NLsocket, NetMessage&) {
    NetSessionLock lock(session);  // as the main thread takes it
    session.localPlayers.back().id = kNetIdRemoved;
  });
  AddLocal(kNetIdNew);
  roles.AnnounceLocalPlayers();
  EXPECT_EQ(session.localPlayers.back().id, kNetIdRemoved);
  roles.AnnounceLocalPlayers();
  EXPECT_TRUE(session.localPlayers.empty());
}

}  // namespace
