#pragma once

#include <cstdint>
#include <cstring>

#include "runtime/build_target.h"

// One message of a network session, as it travels in one datagram: a packed little-endian
// header and a payload area.
//
//   offset 0  4 bytes  magic "ZORQ"
//   offset 4  1 byte   type (NetMessageType)
//   offset 5  int32    payload length, 0..1023
//   offset 9  int32    recipient: 0 the host, -1 every player, else a player id
//   offset 13 int32    sender: a player id; 0 in what the host itself sends
//   offset 17 payload  up to 1024 bytes in the record, at most 1023 on the wire
//
// The handheld's record has three more bytes after the payload area and sends them behind
// every message, so its datagrams are three bytes longer and it takes nothing shorter than
// 20 bytes; the desktop sends and takes 17-byte headers. Both rules are functions of the
// build target so that either build can speak (and test) both.
enum NetMessageType : uint8_t {
  kNetJoin = 1,
  kNetPlayerId = 2,
  kNetText = 3,
  kNetLeave = 4,
  kNetCountRequest = 101,
  kNetIdByIndexRequest = 102,
  kNetNameRequest = 103,
  kNetHello = 104,
};

constexpr int kNetHeaderBytes = 17;
constexpr int kNetPayloadBytes = 1024;
// The longest payload that a receiver can end with its terminator inside the payload area.
constexpr int kNetMaxPayloadLength = kNetPayloadBytes - 1;
// Replies and requests of the request player have types from here on.
constexpr int kNetFirstRequestType = 100;

// Bytes of header that a sender writes in front of the payload (the handheld's three extra
// bytes are counted here), and the shortest datagram a receiver takes.
constexpr int NetWireHeaderSize(BuildTarget target) {
  return target == BuildTarget::Handheld ? kNetHeaderBytes + 3 : kNetHeaderBytes;
}

// The record: header and payload area, plus the handheld's three bytes of padding.
constexpr int NetRecordSize(BuildTarget target) {
  return target == BuildTarget::Handheld ? kNetHeaderBytes + kNetPayloadBytes + 3
                                         : kNetHeaderBytes + kNetPayloadBytes;
}

class NetMessage {
 public:
  static constexpr int kStorageBytes = NetRecordSize(BuildTarget::Handheld);

  NetMessage() { Clear(); }
  NetMessage(uint8_t type, int32_t recipient, int32_t sender);

  void Clear() { std::memset(bytes_, 0, sizeof bytes_); }

  uint8_t Type() const { return bytes_[4]; }
  int32_t Length() const { return ReadInt32(5); }
  int32_t Recipient() const { return ReadInt32(9); }
  int32_t Sender() const { return ReadInt32(13); }
  void SetType(uint8_t type) { bytes_[4] = type; }
  void SetLength(int32_t length) { WriteInt32(5, length); }
  void SetRecipient(int32_t id) { WriteInt32(9, id); }
  void SetSender(int32_t id) { WriteInt32(13, id); }

  uint8_t* Payload() { return bytes_ + kNetHeaderBytes; }
  const uint8_t* Payload() const { return bytes_ + kNetHeaderBytes; }
  // The payload as text, up to the terminator that the receiver stored.
  const char* PayloadText() const { return reinterpret_cast<const char*>(Payload()); }
  // An int32 payload (bytes 0-3) and its length 4.
  int32_t PayloadInt32() const { return ReadInt32(kNetHeaderBytes); }
  void SetPayloadInt32(int32_t value);
  // Text of at most 1023 characters (longer text is cut) as the payload, without terminator.
  void SetPayloadText(const char* text);

  void StampMagic() { std::memcpy(bytes_, "ZORQ", 4); }
  bool HasMagic() const { return std::memcmp(bytes_, "ZORQ", 4) == 0; }

  // The bytes that a sender of this build writes: header size + length (the magic is the
  // caller's to stamp). A length outside 0..1023 sends no payload.
  int WireSize(BuildTarget target) const;

  // Whether `received` bytes read into this record form a message that a receiver of the
  // given build takes; when they do, the payload is terminated at its length. A datagram is
  // refused when it is shorter than the build's header, lacks the magic, declares a length
  // outside 0..1023 or declares more payload than arrived (the rest of the record would be
  // read as if it had).
  bool AcceptReceived(int received, BuildTarget target);

  // The whole record, for reading a datagram into and for sending.
  uint8_t* Bytes() { return bytes_; }
  const uint8_t* Bytes() const { return bytes_; }

 private:
  int32_t ReadInt32(int offset) const;
  void WriteInt32(int offset, int32_t value);

  uint8_t bytes_[kStorageBytes];
};
