// Drives the session worker's roles with arbitrary datagrams from four of the host's
// connections and from the host itself, mixed with what the worker and the commands do
// between them: cycles, announcements, new local players, players given up, lost and idle
// connections. The first byte chooses the build's wire rule and whether this process hosts.
//
// Whatever arrives: a message from a connection is taken only when it is a Join or its
// sender is a player of that connection; ids are given once each, and every reply and relay
// goes to the connection of the player it is addressed to; nothing is sent to a connection
// after it is gone; idle connections have no players; every queue stays within its bound.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "net/net_session_roles.h"

namespace {

constexpr int kConnections = 4;
constexpr size_t kMaxRemotePlayers = 1024;

class Harness {
 public:
  Harness(BuildTarget target, bool hosting)
      : session_(NetSession::Create(target)),
        hosting_(hosting),
        roles_(*session_, [this](NLsocket socket, NetMessage& message) { Sent(socket, message); }),
        now_(NetSessionRoles::Clock::now()) {
    for (int i = 0; i < kConnections; ++i) Open(i);
  }
  ~Harness() { NetSession::Destroy(session_); }

  void Run(FuzzedDataProvider& input) {
    while (input.remaining_bytes() > 0) {
      const uint8_t operation = input.ConsumeIntegral<uint8_t>();
      const int slot = (operation >> 4) % kConnections;
      switch (operation % 8) {
        case 0:
          FromConnection(slot, input);
          break;
        case 1:
          if (Receive(input)) roles_.TakeFromHost(message_);
          break;
        case 2:
          Cycle();
          break;
        case 3:
          roles_.AnnounceLocalPlayers();
          break;
        case 4:
          AddLocalPlayer(input, operation & 0x80);
          break;
        case 5:
          GiveUpLastPlayer();
          break;
        case 6:
          roles_.ConnectionLost(connections_[slot]);
          Open(slot);
          break;
        default:
          CloseIdle(input.ConsumeIntegral<uint16_t>());
          break;
      }
    }
    Cycle();
  }

 private:
  // A connection handle is never used again once it is gone, as the socket library's.
  void Open(int slot) {
    if (connections_[slot] != 0) gone_.insert(connections_[slot]);
    connections_[slot] = nextHandle_++;
    roles_.ConnectionOpened(connections_[slot], AddressOf(slot), slot == 0, now_);
  }

  // The host's own connection shares its address with the first client, as a client on the
  // host's machine does; the two others share another.
  static uint32_t AddressOf(int slot) { return slot < 2 ? 0x7F000001u : 0x0A000002u; }

  // The players that joined through the clients of each address.
  std::map<uint32_t, size_t> PlayersByAddress() const {
    std::map<uint32_t, size_t> players;
    for (const NetPlayer& player : session_->remotePlayers) {
      for (int slot = 1; slot < kConnections; ++slot) {
        if (player.socket == connections_[slot]) ++players[AddressOf(slot)];
      }
    }
    return players;
  }

  bool Receive(FuzzedDataProvider& input) {
    const int recordSize = NetRecordSize(session_->target);
    const std::vector<uint8_t> bytes =
        input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<int>(0, recordSize));
    message_.Clear();
    std::copy(bytes.begin(), bytes.end(), message_.Bytes());
    return message_.AcceptReceived(static_cast<int>(bytes.size()), session_->target);
  }

  void FromConnection(int slot, FuzzedDataProvider& input) {
    if (!Receive(input)) return;
    const NLsocket connection = connections_[slot];
    size_t before;
    bool speaksForItsOwn = false;
    {
      NetSessionLock lock(*session_);
      before = session_->incoming.size();
      for (const NetPlayer& player : session_->remotePlayers) {
        if (player.id == message_.Sender()) speaksForItsOwn = player.socket == connection;
      }
    }
    roles_.TakeFromConnection(connection, message_);
    NetSessionLock lock(*session_);
    const bool taken = session_->incoming.size() > before;
    const bool allowed = message_.Type() == kNetJoin || speaksForItsOwn;
    if (taken != allowed && before < NetSessionRoles::kMaxIncoming) std::abort();
  }

  void AddLocalPlayer(FuzzedDataProvider& input, bool hidden) {
    NetPlayer player;
    player.hidden = hidden ? 1 : 0;
    player.SetName(
        input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 140)).c_str());
    NetSessionLock lock(*session_);
    session_->localPlayers.push_back(player);
  }

  // What a command does when its wait for an id ends.
  void GiveUpLastPlayer() {
    NetSessionLock lock(*session_);
    if (!session_->localPlayers.empty()) session_->localPlayers.back().id = kNetIdRemoved;
  }

  void CloseIdle(uint16_t milliseconds) {
    now_ += std::chrono::milliseconds(milliseconds);
    const std::vector<NLsocket> idle = roles_.TakeIdleConnections(now_);
    for (NLsocket connection : idle) {
      if (connection == connections_[0]) std::abort();  // the host's own
      NetSessionLock lock(*session_);
      for (const NetPlayer& player : session_->remotePlayers) {
        if (player.socket == connection) std::abort();
      }
    }
    for (int slot = 0; slot < kConnections; ++slot) {
      for (NLsocket connection : idle) {
        if (connections_[slot] == connection) {  // closed by the worker
          gone_.insert(connection);
          connections_[slot] = nextHandle_++;
          roles_.ConnectionOpened(connections_[slot], AddressOf(slot), false, now_);
        }
      }
    }
  }

  void Cycle() {
    roles_.HandleCycle(hosting_);
    NetSessionLock lock(*session_);
    if (!session_->incoming.empty() || session_->replies.size() > 64 ||
        session_->remotePlayers.size() > kMaxRemotePlayers) {
      std::abort();
    }
    for (const auto& address : PlayersByAddress()) {
      if (address.second > NetSessionRoles::kMaxPlayersPerAddress) std::abort();
    }
    for (const NetPlayer& player : session_->localPlayers) {
      if (player.queue.size() > 1024) std::abort();
      if (player.id < 0 && player.id != kNetIdNew && player.id != kNetIdRemoved &&
          player.id != kNetIdAnnounced && player.id != kNetIdRefused) {
        std::abort();
      }
    }
  }

  // Every send of the roles, checked as it is made.
  void Sent(NLsocket socket, const NetMessage& message) {
    if (socket == session_->sessionSocket) {  // announcements only
      if (message.Type() != kNetJoin) std::abort();
      return;
    }
    if (gone_.count(socket) != 0) std::abort();
    const int32_t recipient = message.Recipient();
    if (message.Type() == kNetPlayerId) {
      if (recipient == kNetIdRefusedOnWire) return;
      if (recipient < kNetFirstPlayerId || owners_.count(recipient) != 0) std::abort();
      owners_[recipient] = socket;
      return;
    }
    const auto owner = owners_.find(recipient);
    if (owner == owners_.end() || owner->second != socket) std::abort();
  }

  NetSession* session_;
  bool hosting_;
  NetSessionRoles roles_;
  NetSessionRoles::Clock::time_point now_;
  NetMessage message_;
  NLsocket connections_[kConnections] = {};
  NLsocket nextHandle_ = 1;
  std::set<NLsocket> gone_;
  std::map<int32_t, NLsocket> owners_;  // every id the host gave, and its connection
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint8_t setting = input.ConsumeIntegral<uint8_t>();
  Harness harness(setting & 1 ? BuildTarget::Handheld : BuildTarget::Desktop, setting & 2);
  harness.Run(input);
  return 0;
}
