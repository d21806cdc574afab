// Feeds arbitrary datagrams from arbitrary peers to the intake of a listening socket (the
// connection emulation's sorting, accepting and reading) and reads what comes out into
// message records of both builds. Whatever arrives, the peer table and the inboxes stay
// within their bounds and hold no empty datagram, and every message a receiver takes has a
// valid length with its terminator inside the record.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "net/net_message.h"
#include "net/netlib/nl_state.h"

namespace {

using nl_internal::ListenState;

// A peer address from one byte: a few ports of a few hosts, so that peers meet again.
uint64_t PeerFrom(uint8_t byte) { return nl_internal::PeerKey(0x7F000001u + (byte >> 5), byte); }

void CheckPeer(const nl_internal::Peer& peer) {
  if (peer.inbox.size() > nl_internal::kMaxInboxDatagrams) std::abort();
  for (const auto& datagram : peer.inbox) {
    if (datagram.empty()) std::abort();
  }
}

void CheckState(const ListenState& state) {
  if (state.peers.size() > nl_internal::kMaxPeers) std::abort();
  std::map<uint32_t, size_t> peersByAddress;
  for (const auto& peer : state.peers) {
    CheckPeer(peer.second);
    if (++peersByAddress[nl_internal::PeerIp(peer.first)] > nl_internal::kMaxPeersPerAddress) {
      std::abort();
    }
  }
  for (uint64_t key : state.pending) {
    const auto peer = state.peers.find(key);
    if (peer == state.peers.end() || peer->second.accepted) std::abort();
  }
}

void CheckTaken(NetMessage& message, int received, BuildTarget target) {
  if (!message.AcceptReceived(received, target)) return;
  const int32_t length = message.Length();
  if (received < NetWireHeaderSize(target) || !message.HasMagic() || length < 0 ||
      length > kNetMaxPayloadLength || kNetHeaderBytes + length > received ||
      message.Payload()[length] != 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  ListenState state;
  NetMessage message;
  while (input.remaining_bytes() > 0) {
    const uint8_t operation = input.ConsumeIntegral<uint8_t>();
    const uint64_t peer = PeerFrom(input.ConsumeIntegral<uint8_t>());
    switch (operation % 4) {
      case 0: {  // a datagram arrives, of at most the size the pump reads
        const std::vector<uint8_t> datagram =
            input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 2048));
        nl_internal::SortDatagram(state, peer, datagram.data(), static_cast<int>(datagram.size()));
        if (state.peers.size() > nl_internal::kMaxPeers) std::abort();
        const auto sorted = state.peers.find(peer);
        if (sorted != state.peers.end() && !sorted->second.inbox.empty() &&
            sorted->second.inbox.back().empty()) {
          std::abort();
        }
        break;
      }
      case 1: {
        uint64_t accepted;
        nl_internal::TakePendingPeer(state, &accepted);
        break;
      }
      case 2: {  // a receiver of either build reads the peer's next datagram
        const BuildTarget target = operation & 0x80 ? BuildTarget::Handheld : BuildTarget::Desktop;
        message.Clear();
        const NLint got =
            nl_internal::TakeDatagram(state, peer, message.Bytes(), NetRecordSize(target));
        if (got > NetRecordSize(target)) std::abort();
        CheckTaken(message, got, target);
        break;
      }
      default: {  // an accepted connection closes
        const auto found = state.peers.find(peer);
        if (found != state.peers.end() && found->second.accepted) state.peers.erase(found);
        break;
      }
    }
  }
  CheckState(state);
  return 0;
}
