/*
 * Tests the socket library's emulated connections and helpers over loopback. Link opens a
 * listening socket on a system-chosen port and connects a client to it, and Accept and ReadText
 * poll the non-blocking calls until they yield something or WaitUntil gives up. The tests cover
 * datagrams both ways, empty datagrams, closes, accept error codes, group polling, the per-address
 * share of a listening socket's peer table, local binding, address text, counted init and
 * shutdown, and the thread and mutex calls. NetlibInitTest runs outside the NetTest fixture and
 * calls nlInit and nlShutdown itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net/netlib/nl.h"
#include "net/netlib/nl_state.h"
#include "net_test_support.h"

namespace {

using NetlibTest = NetTest;

// A listening socket on a free port and a client connected to it over loopback.
struct Link {
  NLsocket listening = NL_INVALID;
  NLsocket client = NL_INVALID;
  NLushort port = 0;

  // Steps use EXPECT rather than ASSERT because gtest's fatal ASSERT macros cannot be used in a
  // constructor.
  Link() {
    listening = nlOpen(0, NL_UNRELIABLE);
    EXPECT_NE(listening, NL_INVALID);
    EXPECT_TRUE(nlListen(listening));
    NLaddress address;
    EXPECT_TRUE(nlGetLocalAddr(listening, &address));
    // The listening socket was opened on port 0, so its real port is read back from its local
    // address.
    port = address.port;
    client = nlOpen(0, NL_UNRELIABLE);
    const NLaddress target = LoopbackAddress(port);
    EXPECT_TRUE(nlConnect(client, &target));
  }

  NLsocket Accept() {
    NLsocket accepted = NL_INVALID;
    // WaitUntil's result is ignored: on timeout accepted stays NL_INVALID, and every caller
    // asserts against that.
    WaitUntil([&] { return (accepted = nlAcceptConnection(listening)) != NL_INVALID; });
    return accepted;
  }
};

std::string ReadText(NLsocket socket) {
  char buffer[64] = {};
  NLint got = 0;
  // nlRead returns 0 while nothing is pending, so the loop stops on data or on -1. If the wait
  // times out, got is still 0 and the result is "<error>".
  WaitUntil([&] { return (got = nlRead(socket, buffer, sizeof buffer - 1)) != 0; });
  return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string("<error>");
}

TEST_F(NetlibTest, EmulatedConnectionCarriesDatagramsBothWays) {
  Link link;
  ASSERT_EQ(nlWrite(link.client, "hello", 5), 5);
  const NLsocket accepted = link.Accept();
  ASSERT_NE(accepted, NL_INVALID);
  EXPECT_EQ(ReadText(accepted), "hello");
  ASSERT_EQ(nlWrite(accepted, "back", 4), 4);
  EXPECT_EQ(ReadText(link.client), "back");
  // Nothing pending reads 0 on these non-blocking sockets.
  char buffer[8];
  EXPECT_EQ(nlRead(accepted, buffer, sizeof buffer), 0);
  EXPECT_EQ(nlRead(link.client, buffer, sizeof buffer), 0);
}

TEST_F(NetlibTest, AnEmptyDatagramIsNoData) {
  Link link;
  // A zero-length write reports 0 and never reaches the reader, so the first text read on the
  // accepted side is "after".
  ASSERT_EQ(nlWrite(link.client, "", 0), 0);
  ASSERT_EQ(nlWrite(link.client, "after", 5), 5);
  const NLsocket accepted = link.Accept();
  ASSERT_NE(accepted, NL_INVALID);
  EXPECT_EQ(ReadText(accepted), "after");
}

TEST_F(NetlibTest, ClosingOneSideEndsTheOthersReads) {
  Link link;
  const NLsocket accepted = link.Accept();
  ASSERT_NE(accepted, NL_INVALID);
  ASSERT_TRUE(nlClose(link.client));
  char buffer[8];
  NLint got = 0;
  ASSERT_TRUE(WaitUntil([&] { return (got = nlRead(accepted, buffer, sizeof buffer)) != 0; }));
  // A closed peer reads as -1 with NL_MESSAGE_END, which tells it apart from 0, meaning nothing
  // pending.
  EXPECT_EQ(got, -1);
  EXPECT_EQ(nlGetError(), NL_MESSAGE_END);

  Link second;
  const NLsocket other = second.Accept();
  ASSERT_NE(other, NL_INVALID);
  // The close here is on the listening side, and the client's reads must end the same way.
  ASSERT_TRUE(nlClose(second.listening));
  ASSERT_TRUE(WaitUntil([&] { return (got = nlRead(second.client, buffer, sizeof buffer)) != 0; }));
  EXPECT_EQ(got, -1);
  EXPECT_EQ(nlGetError(), NL_MESSAGE_END);
}

TEST_F(NetlibTest, AcceptReportsWhyItGaveNothing) {
  Link link;
  // The client socket never called nlListen, so it cannot accept.
  EXPECT_EQ(nlAcceptConnection(link.client), NL_INVALID);
  EXPECT_EQ(nlGetError(), NL_NOT_LISTEN);
  const NLsocket quiet = nlOpen(0, NL_UNRELIABLE);
  ASSERT_TRUE(nlListen(quiet));
  EXPECT_EQ(nlAcceptConnection(quiet), NL_INVALID);
  EXPECT_EQ(nlGetError(), NL_NO_PENDING);
  // This handle was never opened, so the read fails before the null buffer is used.
  EXPECT_EQ(nlRead(12345678, nullptr, 0), -1);
  EXPECT_EQ(nlGetError(), NL_INVALID_SOCKET);
}

TEST_F(NetlibTest, GroupPollListsOnlyConnectionsWithData) {
  Link one;
  Link two;
  const NLsocket first = one.Accept();
  const NLsocket second = two.Accept();
  const NLgroup group = nlGroupCreate();
  ASSERT_TRUE(nlGroupAddSocket(group, first));
  ASSERT_TRUE(nlGroupAddSocket(group, second));
  NLsocket ready[4];
  // A timeout of 0 makes the poll return at once, with no connection ready yet.
  EXPECT_EQ(nlPollGroup(group, NL_READ_STATUS, ready, 4, 0), 0);
  ASSERT_EQ(nlWrite(two.client, "x", 1), 1);
  NLint count = 0;
  ASSERT_TRUE(WaitUntil([&] { return (count = nlPollGroup(group, NL_READ_STATUS, ready, 4, 0)) > 0; }));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(ready[0], second);
  ASSERT_TRUE(nlGroupDeleteSocket(group, second));
  // The pending byte belonged to the removed socket, and the socket still in the group has none.
  EXPECT_EQ(nlPollGroup(group, NL_READ_STATUS, ready, 4, 0), 0);
  EXPECT_TRUE(nlGroupDestroy(group));
}

// A flood of new peers from one address, one port after another, takes no more than the
// address's share of a listening socket's peers; other addresses still find room.
TEST(NetlibPeerTableTest, OneAddressHoldsAtMostItsShareOfPeers) {
  using namespace nl_internal;
  ListenState state;
  const uint8_t data[] = {'x'};
  const uint32_t flooding = 0x7F000002;
  // Each port gives a new peer key, but only kMaxPeersPerAddress of the 300 are admitted, each
  // also queued as pending.
  for (uint16_t port = 1; port <= 300; ++port) {
    SortDatagram(state, PeerKey(flooding, port), data, sizeof data);
  }
  EXPECT_EQ(state.peers.size(), kMaxPeersPerAddress);
  EXPECT_EQ(state.pending.size(), kMaxPeersPerAddress);
  // The addresses next to it, with the ports next to the flood's.
  SortDatagram(state, PeerKey(flooding - 1, 0xFFFF), data, sizeof data);
  SortDatagram(state, PeerKey(flooding + 1, 0), data, sizeof data);
  EXPECT_EQ(state.peers.size(), kMaxPeersPerAddress + 2);
  // A peer of the flooding address that is gone makes room for one more of it.
  state.peers.erase(PeerKey(flooding, 1));
  // Erasing one peer frees exactly one place: port 1000 takes it and port 1001 finds the share
  // full again.
  SortDatagram(state, PeerKey(flooding, 1000), data, sizeof data);
  SortDatagram(state, PeerKey(flooding, 1001), data, sizeof data);
  EXPECT_EQ(state.peers.count(PeerKey(flooding, 1000)), 1u);
  EXPECT_EQ(state.peers.count(PeerKey(flooding, 1001)), 0u);
}

TEST_F(NetlibTest, SocketsBindToTheChosenLocalAddress) {
  NLsocket bound;
  {
    // Only sockets opened while `other` is in scope bind to kLoopback + 1.
    BoundTo other(kLoopback + 1);
    bound = nlOpen(0, NL_UNRELIABLE);
  }
  NLaddress own;
  ASSERT_TRUE(nlGetLocalAddr(bound, &own));
  EXPECT_EQ(own.ip, kLoopback + 1);
  // Sockets opened afterwards bind to every address again, which reads as the loopback one.
  const NLsocket later = nlOpen(0, NL_UNRELIABLE);
  ASSERT_TRUE(nlGetLocalAddr(later, &own));
  EXPECT_EQ(own.ip, kLoopback);
}

TEST_F(NetlibTest, AddressesReadAsDottedTextWithPort) {
  NLaddress address;
  ASSERT_TRUE(nlGetAddrFromName("127.0.0.1", &address));
  ASSERT_TRUE(nlSetAddrPort(&address, 26000));
  char text[22];
  EXPECT_STREQ(nlAddrToString(&address, text), "127.0.0.1:26000");
  const NLaddress widest{0xFFFFFFFF, 65535, NL_TRUE};
  EXPECT_STREQ(nlAddrToString(&widest, text), "255.255.255.255:65535");
  EXPECT_FALSE(nlGetAddrFromName("", &address));
}

TEST_F(NetlibTest, AnUnboundSocketNamesTheLoopbackAddress) {
  const NLsocket socket = nlOpen(0, NL_UNRELIABLE);
  NLaddress address;
  ASSERT_TRUE(nlGetLocalAddr(socket, &address));
  EXPECT_EQ(address.ip, kLoopback);
  EXPECT_NE(address.port, 0);
}

TEST(NetlibInitTest, SocketsCloseWhenTheLastInitIsShutDown) {
  EXPECT_EQ(nlOpen(0, NL_UNRELIABLE), NL_INVALID);
  EXPECT_EQ(nlGetError(), NL_NOT_INITIALIZED);
  ASSERT_TRUE(nlInit());
  ASSERT_TRUE(nlInit());
  const NLsocket socket = nlOpen(0, NL_UNRELIABLE);
  ASSERT_NE(socket, NL_INVALID);
  // Inits are counted: after the first shutdown one init remains, so the socket still answers, and
  // the second shutdown closes it.
  nlShutdown();
  NLaddress address;
  EXPECT_TRUE(nlGetLocalAddr(socket, &address));
  nlShutdown();
  EXPECT_FALSE(nlGetLocalAddr(socket, &address));
  nlShutdown();  // more shutdowns than inits change nothing
  ASSERT_TRUE(nlInit());
  EXPECT_NE(nlOpen(0, NL_UNRELIABLE), NL_INVALID);
  nlShutdown();
}

TEST(NetlibThreadTest, JoinableThreadGivesItsResult) {
  static int value = 0;
  // With NL_TRUE the thread is joinable, and its routine returns its argument, so the join yields
  // &value.
  NLthreadID thread = nlThreadCreate([](void* data) -> void* { return data; }, &value, NL_TRUE);
  ASSERT_NE(thread, nullptr);
  void* result = nullptr;
  ASSERT_TRUE(nlThreadJoin(thread, &result));
  EXPECT_EQ(result, &value);
  NLmutex mutex = nullptr;
  ASSERT_TRUE(nlMutexInit(&mutex));
  EXPECT_TRUE(nlMutexLock(&mutex));
  EXPECT_TRUE(nlMutexUnlock(&mutex));
  // Destroying the mutex also clears the handle, which the next check reads.
  EXPECT_TRUE(nlMutexDestroy(&mutex));
  EXPECT_EQ(mutex, nullptr);
}

}  // namespace
