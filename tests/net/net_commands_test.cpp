#include <gtest/gtest.h>

#include <string>

#include "net/net_commands.h"
#include "net/net_session.h"
#include "net_test_support.h"

namespace {

std::string Text(const BasicString& text) { return text.CStr(); }

BasicString PortText(NLushort port) { return BasicString(static_cast<double>(port)); }

// A free port for a command that takes its port as text.
NLushort FreePort() {
  const NLsocket probe = nlOpen(0, NL_UNRELIABLE);
  NLaddress address;
  EXPECT_TRUE(nlGetLocalAddr(probe, &address));
  nlClose(probe);
  return address.port;
}

// gNetSession as start-up makes it, with waits cut short; freed as shutdown frees it.
class NetCommandsTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    gNetSession = NetSession::Create();
    gNetSession->waitPolls = 12;
    gLastMessageSender = 0;
  }
  void TearDown() override {
    NetSession::Shutdown();
    NetTest::TearDown();
  }
};

TEST(NetCommandTextTest, PortsNotAbove0SelectTheDefault) {
  const struct {
    const char* text;
    NLushort port;
  } cases[] = {{"", 26000}, {"0", 26000}, {"-5", 26000}, {"abc", 26000},
               {"27000", 27000}, {"27000.9", 27000}, {"70000", 70000 - 65536}};
  for (const auto& c : cases) EXPECT_EQ(NetPortFromText(c.text), c.port) << c.text;
}

TEST(NetCommandTextTest, IdsAreTruncatedNumbers) {
  EXPECT_EQ(NetIdFromText("101"), 101);
  EXPECT_EQ(NetIdFromText("102.7xyz"), 102);
  EXPECT_EQ(NetIdFromText("-1"), -1);
  EXPECT_EQ(NetIdFromText("bob"), 0);
}

TEST(NetCommandTextTest, WithoutASessionObjectCommandsFail) {
  ASSERT_EQ(gNetSession, nullptr);
  EXPECT_EQ(CmdNetStartHost("0"), 0);
  EXPECT_EQ(Text(CmdNetAddLocalPlayer("x")), "-1");
  EXPECT_EQ(CmdNetSendText("101", "0", "x"), 0);
  EXPECT_EQ(Text(CmdNetPopMessage("101")), "");
  EXPECT_EQ(Text(CmdNetPlayerNameById("101")), "NO_DATA");
  EXPECT_EQ(Text(CmdNetPlayerIdByIndex(0)), "0");
  EXPECT_EQ(CmdNetRemovePlayerById("101"), 1);
}

TEST_F(NetCommandsTest, HostedSessionAnswersTheQueryCommands) {
  const NLushort port = FreePort();
  ASSERT_EQ(CmdNetStartHost(PortText(port)), 1);
  EXPECT_EQ(Text(CmdNetAddLocalPlayer("zed")), "101");
  TestSession client;
  client->waitPolls = 100;
  ASSERT_TRUE(client->Join("127.0.0.1", port));    // its request player is 102
  ASSERT_EQ(client->AddLocalPlayer("amy"), 103);
  EXPECT_EQ(CmdNetCountPlayers(), 2);              // this process's request player is hidden
  EXPECT_EQ(Text(CmdNetPlayerIdByIndex(1)), "103");
  EXPECT_EQ(Text(CmdNetPlayerIdByIndex(1.9)), "103");
  EXPECT_EQ(Text(CmdNetPlayerIdByIndex(5)), "0");
  EXPECT_EQ(Text(CmdNetPlayerNameById("103")), "amy");
  EXPECT_EQ(Text(CmdNetPlayerNameById("999")), "NO_DATA");
}

TEST_F(NetCommandsTest, TextsArriveAndNameTheirSender) {
  TestSession host;
  host->waitPolls = 100;
  ASSERT_TRUE(host->Host(0));
  ASSERT_EQ(host->AddLocalPlayer("hal"), 101);
  ASSERT_EQ(CmdNetConnectToHost("", PortText(host.ListenPort())), 1);  // this machine
  gNetSession->waitPolls = 100;
  ASSERT_EQ(Text(CmdNetAddLocalPlayer("me")), "103");
  NetMessage text(kNetText, 103, 101);
  text.SetPayloadText("to you");
  ASSERT_TRUE(host->SendMessage(host->sessionSocket, text));
  BasicString got;
  ASSERT_TRUE(WaitUntil([&] { return (got = CmdNetPopMessage("103")).Length() > 0; }));
  EXPECT_EQ(Text(got), "to you");
  EXPECT_EQ(Text(CmdNetSenderOfLastMessage()), "101");
  // Nothing more for 103, and nothing ever for an id that no local player has.
  EXPECT_EQ(Text(CmdNetPopMessage("103")), "");
  EXPECT_EQ(Text(CmdNetPopMessage("555")), "");
  EXPECT_EQ(Text(CmdNetSenderOfLastMessage()), "101");
  // Recipient 0 is everybody but the sender.
  EXPECT_EQ(CmdNetSendText("103", "0", "hi all"), 1);
  ASSERT_TRUE(WaitUntil([&] {
    NetSessionLock lock(*host);
    return !host->localPlayers.front().queue.empty();
  }));
  NetSessionLock lock(*host);
  EXPECT_STREQ(host->localPlayers.front().queue.front().PayloadText(), "hi all");
  EXPECT_EQ(host->localPlayers.front().queue.front().Sender(), 103);
}

// A process removes its own players only: the host's and other processes' stay.
TEST_F(NetCommandsTest, RemovingAPlayerTakesOnlyThisProcesssOwn) {
  TestSession host;
  ASSERT_TRUE(host->Host(0));
  host->waitPolls = 100;
  ASSERT_EQ(host->AddLocalPlayer("a"), 101);
  ASSERT_EQ(host->AddLocalPlayer("b"), 102);
  ASSERT_EQ(CmdNetConnectToHost("127.0.0.1", PortText(host.ListenPort())), 1);  // 103: request
  gNetSession->waitPolls = 100;
  ASSERT_EQ(Text(CmdNetAddLocalPlayer("c")), "104");
  EXPECT_EQ(CmdNetRemovePlayerById("-1"), 1);
  EXPECT_EQ(CmdNetRemovePlayerById("101"), 1);
  EXPECT_EQ(CmdNetRemovePlayerById("104"), 1);
  ASSERT_TRUE(WaitUntil([&] { return host.RemoteIds().size() == 3; }));
  EXPECT_EQ(host.RemoteIds(), (std::vector<int32_t>{101, 102, 103}));
  // This process's own list still holds its player.
  NetSessionLock lock(*gNetSession);
  EXPECT_EQ(gNetSession->localPlayers.back().id, 104);
}

TEST_F(NetCommandsTest, JoiningWhereNoHostListensFailsAndCloses) {
  EXPECT_EQ(CmdNetConnectToHost("127.0.0.1", PortText(FreePort())), 0);
  EXPECT_EQ(gNetSession->sessionSocket, NL_INVALID);
  EXPECT_EQ(gNetSession->runningFlag, 0);
}

TEST_F(NetCommandsTest, AddingAPlayerWithoutASessionTimesOut) {
  EXPECT_EQ(Text(CmdNetAddLocalPlayer("lonely")), "-1");
  EXPECT_EQ(gNetSession->localPlayers.back().id, kNetIdRemoved);
  EXPECT_EQ(CmdNetCountPlayers(), 0);
  EXPECT_EQ(CmdNetSendText("101", "102", "nobody"), 0);
}

TEST_F(NetCommandsTest, LocalAddressesCarryTheDefaultPort) {
  // Port 26000 may be taken on a shared machine; then the list is empty, as documented. A
  // machine whose own name does not resolve (a bare container, say) has no address to list.
  const std::string list = Text(CmdNetListLocalAddresses());
  if (list.empty()) {
    const NLsocket taken = nlOpen(26000, NL_UNRELIABLE);
    if (taken != NL_INVALID) {
      NLint known = 0;
      nlGetAllLocalAddr(&known);
      EXPECT_EQ(known, 0) << "the port was free and addresses are known, yet none was listed";
      nlClose(taken);
    }
  }
  size_t start = 0;
  while (start < list.size()) {
    const size_t end = std::min(list.find('|', start), list.size());
    EXPECT_EQ(list.substr(start, end - start).substr(end - start - 6), ":26000") << list;
    start = end + 1;
  }
}

TEST(NetAddressListTest, AddressesAreJoinedByBarsWithinTheBuffer) {
  const NLaddress two[] = {{0x7F000001, 26000, NL_TRUE}, {0x0A000002, 26000, NL_TRUE}};
  EXPECT_EQ(Text(FormatAddressList(two, 2)), "127.0.0.1:26000|10.0.0.2:26000");
  EXPECT_EQ(Text(FormatAddressList(two, 0)), "");
  std::vector<NLaddress> many(400, NLaddress{0xFFFFFFFF, 65535, NL_TRUE});
  const std::string list = Text(FormatAddressList(many.data(), 400));
  // Each entry is 22 characters with its bar; the text stops once 32 more would pass 4096.
  EXPECT_EQ(list.size(), 22u * 185u);
  EXPECT_EQ(list.back(), '|');  // the list stopped early, after a separator
}

}  // namespace
