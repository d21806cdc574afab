// Writes the seed files of the network fuzzers: net_seed_corpus <directory> creates a folder
// named after each of net_datagram_fuzzer, net_worker_fuzzer and http_response_fuzzer with a few
// inputs each that walk their main paths: peers that connect, send messages and close; a
// session in which players join, talk, ask and leave; responses cut into reads.
//
// The fuzzers read their inputs through FuzzedDataProvider, which takes byte strings from the
// front and numbers from the back; Seed lays an input out the same way.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "net/net_message.h"
#include "net/netlib/nl_state.h"

namespace {

// Mirrors FuzzedDataProvider, which reads byte strings from the front of the input and numbers
// from the back. Because the two ends are read independently, only the order within each of the
// two lists matters, not how Data and Number calls interleave.
class Seed {
 public:
  // A number in [low, high] as ConsumeIntegralInRange reads it.
  Seed& Number(uint64_t value, uint64_t low, uint64_t high) {
    int bytes = 0;
    // Counts the bytes ConsumeIntegralInRange reads for this range: one for each 8 bits the range
    // spans. For example, 0..255 takes one byte, 0..2048 takes two, and low == high takes none.
    for (uint64_t range = high - low; range != 0; range >>= 8) ++bytes;
    for (int i = bytes - 1; i >= 0; --i) {
      // Pushes the most significant byte first, because the reader shifts each new byte in below
      // the earlier ones. For example, 5 in 0..2048 is pushed as 0x00, 0x05 and read back as (0 <<
      // 8) | 5.
      back_.push_back(static_cast<uint8_t>((value - low) >> (8 * i)));
    }
    return *this;
  }
  // ConsumeIntegral<uint8_t> reads a single byte over the full 0..255 range.
  Seed& Byte(uint8_t value) { return Number(value, 0, 255); }
  Seed& Data(const std::vector<uint8_t>& bytes) {
    front_.insert(front_.end(), bytes.begin(), bytes.end());
    return *this;
  }

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> all = front_;
    // Reversed so that the first number read sits at the very end of the file, where the provider
    // takes its first byte from the back.
    all.insert(all.end(), back_.rbegin(), back_.rend());
    return all;
  }

 private:
  std::vector<uint8_t> front_;
  std::vector<uint8_t> back_;  // in the order they are read
};

void Write(const std::filesystem::path& directory, const std::string& name, const Seed& seed) {
  std::filesystem::create_directories(directory);
  const std::vector<uint8_t> bytes = seed.Bytes();
  std::ofstream(directory / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Text(const char* text) {
  // Copies the characters without the terminating null.
  return std::vector<uint8_t>(text, text + std::strlen(text));
}

// A message as a sender of the build puts it on the wire.
std::vector<uint8_t> Wire(NetMessage message, BuildTarget target) {
  // The message is taken by value, so stamping the magic leaves the caller's copy unchanged. Only
  // WireSize(target) bytes are kept, as that build's sender would put on the wire.
  message.StampMagic();
  return std::vector<uint8_t>(message.Bytes(), message.Bytes() + message.WireSize(target));
}

NetMessage Join(const char* name, uint8_t hidden) {
  NetMessage join(kNetJoin, 0, 0);
  join.Payload()[8] = hidden;
  // Copies the name with its terminator at payload offset 10. The length is then set to 152
  // whatever the name's length.
  std::memcpy(join.Payload() + 10, name, std::strlen(name) + 1);
  join.SetLength(152);
  return join;
}

NetMessage TextMessage(int32_t sender, int32_t recipient, const char* text) {
  NetMessage message(kNetText, recipient, sender);
  message.SetPayloadText(text);
  return message;
}

NetMessage Request(uint8_t type, int32_t sender, int32_t argument) {
  NetMessage request(type, 0, sender);
  request.SetPayloadInt32(argument);
  return request;
}

// The datagram fuzzer: operation (4 kinds), peer byte, then what the kind takes.
Seed& Datagram(Seed& seed, uint8_t peer, const std::vector<uint8_t>& bytes) {
  // Operation byte 0 selects the fuzzer's arrival case, since 0 % 4 is 0. The length range 0..2048
  // matches the one that case reads, so the count and the datagram bytes line up.
  return seed.Byte(0).Byte(peer).Number(bytes.size(), 0, 2048).Data(bytes);
}

void WriteDatagramSeeds(const std::filesystem::path& directory) {
  for (BuildTarget target : {BuildTarget::Desktop, BuildTarget::Handheld}) {
    // 0x82 % 4 and 0x02 % 4 are both 2, the read case, and the 0x80 bit picks the handheld
    // receiver.
    const uint8_t readAs = target == BuildTarget::Handheld ? 0x82 : 0x02;
    Seed seed;
    Datagram(seed, 7,
             std::vector<uint8_t>(nl_internal::kConnectDatagram,
                                  nl_internal::kConnectDatagram + nl_internal::kConnectSize));
    Datagram(seed, 7, Wire(Join("ann", 0), target));
    Datagram(seed, 7, Wire(TextMessage(101, -1, "hello"), target));
    Datagram(seed, 9, {});
    Datagram(seed, 9, Wire(Request(kNetHello, 102, 0), target));
    // Every operation consumes a peer byte even when its kind ignores it. The 7 and 9 here keep
    // the layout aligned.
    seed.Byte(1).Byte(7).Byte(1).Byte(9);  // accept both
    seed.Byte(readAs).Byte(7).Byte(readAs).Byte(7).Byte(readAs).Byte(9);
    Datagram(seed, 7,
             std::vector<uint8_t>(nl_internal::kCloseDatagram,
                                  nl_internal::kCloseDatagram + nl_internal::kCloseSize));
    // Byte(3) selects the close case, which removes peer 9 only if it was accepted.
    seed.Byte(readAs).Byte(7).Byte(3).Byte(9).Byte(readAs).Byte(9);
    Write(directory, target == BuildTarget::Handheld ? "handheld_peers" : "desktop_peers", seed);
  }
  Seed flood;
  // Covers all 256 peer bytes, which PeerFrom turns into eight hosts with 32 ports each, pressing
  // the peer-table and per-address bounds.
  for (int peer = 0; peer < 256; ++peer) Datagram(flood, static_cast<uint8_t>(peer), Text("x"));
  Write(directory, "flood", flood);
}

// The worker fuzzer: a setting byte, then operations whose high nibble picks the connection.
class WorkerSeed {
 public:
  WorkerSeed(BuildTarget target, bool hosting) : target_(target) {
    // Bit 0 selects the handheld build and bit 1 selects hosting, as the fuzzer decodes its
    // setting byte.
    seed_.Byte(static_cast<uint8_t>((target == BuildTarget::Handheld ? 1 : 0) | (hosting ? 2 : 0)));
  }
  WorkerSeed& From(int connection, const NetMessage& message) {
    // Low nibble 0 selects the connection case, and the high nibble becomes the slot. For example,
    // connection 2 gives operation 0x20.
    return Received(static_cast<uint8_t>(connection << 4), message);
  }
  WorkerSeed& FromHost(const NetMessage& message) { return Received(1, message); }
  WorkerSeed& Cycle() { return Operation(2); }
  WorkerSeed& Announce() { return Operation(3); }
  WorkerSeed& AddPlayer(const char* name) {
    // Operation 4 with the 0x80 bit clear adds a visible player. The length range 0..140 matches
    // the one the fuzzer reads before the name bytes.
    seed_.Byte(4).Number(std::strlen(name), 0, 140).Data(Text(name));
    return *this;
  }
  WorkerSeed& GiveUp() { return Operation(5); }
  // Operation 6 with the slot in the high nibble loses that connection, and the fuzzer reopens it
  // under a new handle.
  WorkerSeed& Lose(int connection) { return Operation(static_cast<uint8_t>(6 | connection << 4)); }
  WorkerSeed& Idle(uint16_t milliseconds) {
    // Two bytes, matching ConsumeIntegral<uint16_t>, which advance the fuzzer's clock before idle
    // connections are taken.
    seed_.Byte(7).Number(milliseconds, 0, 65535);
    return *this;
  }
  const Seed& seed() const { return seed_; }

 private:
  WorkerSeed& Operation(uint8_t operation) {
    seed_.Byte(operation);
    return *this;
  }
  WorkerSeed& Received(uint8_t operation, const NetMessage& message) {
    const std::vector<uint8_t> bytes = Wire(message, target_);
    // The size range 0..NetRecordSize matches the one Receive reads, so each wired message is
    // consumed whole.
    seed_.Byte(operation).Number(bytes.size(), 0, NetRecordSize(target_)).Data(bytes);
    return *this;
  }

  BuildTarget target_;
  Seed seed_;
};

void WriteWorkerSeeds(const std::filesystem::path& directory) {
  for (BuildTarget target : {BuildTarget::Desktop, BuildTarget::Handheld}) {
    const std::string build = target == BuildTarget::Handheld ? "handheld" : "desktop";
    WorkerSeed host(target, true);
    // Connection 0 is the host's own connection; the later lines join players on connections 1 and
    // 2 and then exchange texts, requests and leaves between them.
    host.AddPlayer("hugo").Announce().From(0, Join("hugo", 0)).Cycle();
    host.From(1, Join("", 1)).Cycle().From(1, Join("ann", 0)).Cycle();
    host.From(2, Join("bob", 0)).Cycle();
    host.From(1, TextMessage(103, -1, "to all")).From(2, TextMessage(104, 103, "to ann")).Cycle();
    host.From(1, Request(kNetCountRequest, 102, 0)).Cycle();
    host.From(1, Request(kNetIdByIndexRequest, 102, 1)).From(2, Request(kNetNameRequest, 104, 103));
    host.Cycle().From(2, TextMessage(103, 101, "as ann")).From(2, NetMessage(kNetLeave, 0, 103));
    // Loses connection 2, then advances the clock by 20000 ms before a final cycle, so that idle
    // handling runs after the loss.
    host.Cycle().From(1, NetMessage(kNetLeave, 0, 103)).Cycle().Lose(2).Idle(20000).Cycle();
    Write(directory, build + "_host", host.seed());

    WorkerSeed client(target, false);
    // A local player with an empty name is announced, and the host answers with id 102.
    client.AddPlayer("").Announce().FromHost(NetMessage(kNetPlayerId, 102, 0)).Cycle();
    client.AddPlayer("ann").AddPlayer("bob").Announce().GiveUp().Announce();
    // The second reply carries recipient -1 instead of a new id.
    client.FromHost(NetMessage(kNetPlayerId, 103, 0)).FromHost(NetMessage(kNetPlayerId, -1, 0));
    NetMessage reply(kNetCountRequest, 102, 0);
    reply.SetPayloadInt32(3);
    client.FromHost(reply).FromHost(TextMessage(101, 103, "hi")).Cycle().Announce();
    Write(directory, build + "_client", client.seed());
  }
}

// The response fuzzer: its ending, the file's room, then reads.
void WriteResponse(const std::filesystem::path& directory, const std::string& name, int ending,
                   uint64_t room, const std::vector<const char*>& reads) {
  Seed seed;
  // The ending is a number in 0..2, and the room is a number in 0..65536.
  seed.Number(static_cast<uint64_t>(ending), 0, 2).Number(room, 0, 1 << 16);
  // Each read's length is coded in 1..4095, so every read string must hold at least one character.
  for (const char* read : reads) seed.Number(std::strlen(read), 1, 4095).Data(Text(read));
  Write(directory, name, seed);
}

void WriteResponseSeeds(const std::filesystem::path& directory) {
  WriteResponse(directory, "whole", 0, 65536,
                {"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nbody", " and more\r\n\r\n"});
  WriteResponse(directory, "split_header", 0, 65536, {"HTTP/1.0 200 OK\r\n", "\r", "\nbody"});
  WriteResponse(directory, "bare_line_feeds", 1, 65536, {"HTTP/1.0 404 Not Found\n\nmissing"});
  WriteResponse(directory, "no_end", 0, 65536, {"HTTP/1.0 200 OK\r\nA: b\r\n"});
  // A room of 3 bytes is smaller than the 10-byte body that follows the header.
  WriteResponse(directory, "file_full", 0, 3, {"HTTP/1.0 200 OK\r\n\r\n0123456789"});
  WriteResponse(directory, "silent", 2, 65536, {"HTTP/1.0 200 OK\r\n\r\npart"});
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count exits with 2 and prints nothing.
  if (argc != 2) return 2;
  const std::filesystem::path root = argv[1];
  WriteDatagramSeeds(root / "net_datagram_fuzzer");
  WriteWorkerSeeds(root / "net_worker_fuzzer");
  WriteResponseSeeds(root / "http_response_fuzzer");
  return 0;
}
