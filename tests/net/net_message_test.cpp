/*
 * Tests how a NetMessage record lays out, sizes and checks a datagram. The header holds four magic
 * bytes, a type byte, then length, recipient and sender as little-endian 32-bit values, 17 bytes
 * in all, with the payload right after it. Each build has its own wire header size, so a message's
 * wire size depends on the build that sends it. Deliver copies a sent record into a cleared one,
 * and AcceptReceived then decides whether the receiving build takes it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net/net_message.h"

namespace {

constexpr BuildTarget kHandheld = BuildTarget::Handheld;
constexpr BuildTarget kDesktop = BuildTarget::Desktop;

TEST(NetMessageTest, HeaderIsPackedLittleEndianBehindTheMagic) {
  NetMessage message(kNetText, -1, 0x01020304);
  message.SetLength(0x0A);
  message.StampMagic();
  // Recipient -1 is written as four 0xFF bytes, and sender 0x01020304 is written lowest byte
  // first.
  const uint8_t expected[17] = {'Z', 'O', 'R', 'Q', 3,    0x0A, 0,    0,    0,
                                0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01};
  EXPECT_EQ(std::memcmp(message.Bytes(), expected, sizeof expected), 0);
  EXPECT_EQ(message.Payload(), message.Bytes() + 17);
}

TEST(NetMessageTest, IntegerPayloadSitsInRecordBytes17To20) {
  NetMessage message(kNetIdByIndexRequest, 0, 101);
  message.SetPayloadInt32(-2);
  EXPECT_EQ(message.Length(), 4);
  const uint8_t expected[4] = {0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(message.Bytes() + 17, expected, 4), 0);
  EXPECT_EQ(message.PayloadInt32(), -2);
}

// Both record sizes are the header plus a 1024-byte payload area: 17+1024 and 20+1024.
TEST(NetMessageTest, RecordAndHeaderSizesOfEachBuild) {
  EXPECT_EQ(NetRecordSize(kDesktop), 1041);
  EXPECT_EQ(NetRecordSize(kHandheld), 1044);
  EXPECT_EQ(NetWireHeaderSize(kDesktop), 17);
  EXPECT_EQ(NetWireHeaderSize(kHandheld), 20);
}

// Wire size is the header plus the length: 17+10=27 and 20+10=30.
TEST(NetMessageTest, TenCharacterTextTravelsIn27Or30Bytes) {
  NetMessage message(kNetText, 102, 101);
  message.SetPayloadText("0123456789");
  EXPECT_EQ(message.Length(), 10);
  EXPECT_EQ(message.WireSize(kDesktop), 27);
  EXPECT_EQ(message.WireSize(kHandheld), 30);
}

TEST(NetMessageTest, TextsAreCutTo1023Characters) {
  const std::string longText(2000, 'x');
  NetMessage message(kNetText, -1, 101);
  message.SetPayloadText(longText.c_str());
  EXPECT_EQ(message.Length(), 1023);
  // The handheld wire size is 20+1023=1043, one byte under the 1044-byte record.
  EXPECT_EQ(message.WireSize(kHandheld), 1043);
  EXPECT_LE(message.WireSize(kHandheld), NetRecordSize(kHandheld));
}

// Sends what a sender of `from` writes, receives it as `to` would: the bytes arrive in a
// record that was cleared before the read.
bool Deliver(const NetMessage& sent, BuildTarget from, BuildTarget to, NetMessage* received) {
  // Only the sender's wire size is copied, so the receiver sees exactly the bytes that arrived.
  const int size = sent.WireSize(from);
  received->Clear();
  std::memcpy(received->Bytes(), sent.Bytes(), static_cast<size_t>(size));
  return received->AcceptReceived(size, to);
}

TEST(NetMessageTest, BothReceiversDeliverATextWithItsTerminator) {
  for (BuildTarget from : {kDesktop, kHandheld}) {
    for (BuildTarget to : {kDesktop, kHandheld}) {
      NetMessage sent(kNetText, 102, 101);
      sent.SetPayloadText("0123456789");
      // A handheld sender's 30 bytes cover 13 payload bytes, so these three travel too; the
      // receiver must still end the text at length 10.
      std::memset(sent.Payload() + 10, 'z', 3);  // whatever the padding holds
      sent.StampMagic();
      NetMessage received;
      ASSERT_TRUE(Deliver(sent, from, to, &received)) << int(from) << int(to);
      EXPECT_STREQ(received.PayloadText(), "0123456789");
    }
  }
}

TEST(NetMessageTest, HandheldIgnoresShortDesktopMessagesButDesktopTakesHandheldOnes) {
  NetMessage leave(kNetLeave, 0, 101);
  leave.StampMagic();
  NetMessage received;
  // A length-0 leave from a desktop arrives as 17 bytes, which is short of the handheld's 20-byte
  // header.
  EXPECT_FALSE(Deliver(leave, kDesktop, kHandheld, &received));
  EXPECT_TRUE(Deliver(leave, kHandheld, kDesktop, &received));
  EXPECT_TRUE(Deliver(leave, kDesktop, kDesktop, &received));
  EXPECT_TRUE(Deliver(leave, kHandheld, kHandheld, &received));
  EXPECT_EQ(received.Sender(), 101);
}

TEST(NetMessageTest, MalformedDatagramsAreRefused) {
  struct Case {
    const char* what;
    const char* magic;
    int32_t length;
    int received;
    bool accepted;
  };
  // For "more payload declared", only 22-17=5 of the 10 declared bytes arrived. For "past the
  // payload area", length 1024 leaves no byte for the terminator.
  const Case cases[] = {
      {"good", "ZORQ", 5, 22, true},
      {"no magic", "ZORX", 5, 22, false},
      {"shorter than the header", "ZORQ", 0, 16, false},
      {"length past the payload area", "ZORQ", 1024, 1041, false},
      {"negative length", "ZORQ", -1, 17, false},
      {"more payload declared than arrived", "ZORQ", 10, 22, false},
      {"the longest text", "ZORQ", 1023, 1040, true},
  };
  for (const Case& c : cases) {
    NetMessage message(kNetText, 1, 2);
    std::memcpy(message.Bytes(), c.magic, 4);
    message.SetLength(c.length);
    EXPECT_EQ(message.AcceptReceived(c.received, kDesktop), c.accepted) << c.what;
  }
}

TEST(NetMessageTest, TheTerminatorIsStoredAtTheLength) {
  NetMessage message(kNetText, 1, 2);
  std::memset(message.Payload(), 'a', 20);
  message.SetLength(4);
  message.StampMagic();
  // 21 bytes arrived, which is 17 plus 4; the terminator overwrites the fifth 'a'.
  ASSERT_TRUE(message.AcceptReceived(21, kDesktop));
  EXPECT_STREQ(message.PayloadText(), "aaaa");
}

}  // namespace
