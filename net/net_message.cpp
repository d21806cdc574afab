/*
 * Encodes and decodes the record's little-endian header fields and payload, and applies the build
 * target's header size when sizing sent datagrams and checking received ones.
 */
#include "net/net_message.h"

NetMessage::NetMessage(uint8_t type, int32_t recipient, int32_t sender) {
  Clear();
  SetType(type);
  SetRecipient(recipient);
  SetSender(sender);
}

int32_t NetMessage::ReadInt32(int offset) const {
  // Lowest byte first: bytes 05 01 00 00 read as 261.
  const uint32_t value = static_cast<uint32_t>(bytes_[offset]) |
                         static_cast<uint32_t>(bytes_[offset + 1]) << 8 |
                         static_cast<uint32_t>(bytes_[offset + 2]) << 16 |
                         static_cast<uint32_t>(bytes_[offset + 3]) << 24;
  return static_cast<int32_t>(value);
}

void NetMessage::WriteInt32(int offset, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

void NetMessage::SetPayloadInt32(int32_t value) {
  WriteInt32(kNetHeaderBytes, value);
  SetLength(4);
}

void NetMessage::SetPayloadText(const char* text) {
  // Capped at 1023 so a receiver's terminator fits in the payload area.
  const size_t length = strnlen(text, kNetMaxPayloadLength);
  std::memcpy(Payload(), text, length);
  SetLength(static_cast<int32_t>(length));
}

int NetMessage::WireSize(BuildTarget target) const {
  const int32_t length = Length();
  // A length of -5 on the desktop sends just the 17 header bytes.
  const bool valid = length >= 0 && length <= kNetMaxPayloadLength;
  return NetWireHeaderSize(target) + (valid ? length : 0);
}

bool NetMessage::AcceptReceived(int received, BuildTarget target) {
  if (received < NetWireHeaderSize(target) || !HasMagic()) return false;
  const int32_t length = Length();
  // A 17-byte header declaring length 10 needs at least 27 received bytes.
  if (length < 0 || length > kNetMaxPayloadLength || kNetHeaderBytes + length > received) {
    return false;
  }
  Payload()[length] = 0;
  return true;
}
