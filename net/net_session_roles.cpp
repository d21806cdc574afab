#include "net/net_session_roles.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Bounds that keep a flood from a peer from growing the session without end. What goes
// over them is dropped as a lost datagram would be.
constexpr size_t kMaxPlayerQueue = 1024;
constexpr size_t kMaxReplies = 64;
constexpr size_t kMaxRemotePlayers = 1024;

// Join payload layout (the player record from its socket field on).
constexpr int kJoinSocketOffset = 0;
constexpr int kJoinIdOffset = 4;
constexpr int kJoinHiddenOffset = 8;
constexpr int kJoinHostFlagOffset = 9;
constexpr int kJoinNameOffset = 10;

void WriteLittleEndian(uint8_t* at, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The Join message that announces a local player; the 12 bytes of its queue field are zero.
NetMessage JoinMessageFor(const NetPlayer& player) {
  NetMessage join(kNetJoin, 0, 0);
  uint8_t* payload = join.Payload();
  WriteLittleEndian(payload + kJoinSocketOffset, player.socket);
  WriteLittleEndian(payload + kJoinIdOffset, player.id);
  payload[kJoinHiddenOffset] = player.hidden;
  payload[kJoinHostFlagOffset] = player.hostFlag;
  std::memcpy(payload + kJoinNameOffset, player.name, kNetNameBytes);
  join.SetLength(kNetJoinPayloadBytes);
  return join;
}

NetPlayer* FindPlayer(NetPlayerList& players, int32_t id) {
  for (NetPlayer& player : players) {
    if (player.id == id) return &player;
  }
  return nullptr;
}

}  // namespace

NetSessionRoles::NetSessionRoles(NetSession& session)
    : NetSessionRoles(session, [&session](NLsocket socket, NetMessage& message) {
        session.SendMessage(socket, message);
      }) {}

NetSessionRoles::NetSessionRoles(NetSession& session, Send send)
    : session_(session), send_(std::move(send)) {}

void NetSessionRoles::AnnounceLocalPlayers() {
  Lock lock(session_);
  NetPlayerList& players = session_.localPlayers;
  for (auto player = players.begin(); player != players.end();) {
    if (player->id == kNetIdRemoved) {
      player = players.erase(player);
      continue;
    }
    if (player->id == kNetIdNew) {
      NetMessage join = JoinMessageFor(*player);
      SendUnlocked(lock, session_.sessionSocket, join);
      // A command that gave up on the player meanwhile has marked it for removal.
      if (player->id == kNetIdNew) player->id = kNetIdAnnounced;
    }
    ++player;
  }
}

void NetSessionRoles::Queue(const NetMessage& message, NLsocket connection) {
  Lock lock(session_);
  if (session_.incoming.size() < kMaxIncoming) {
    session_.incoming.push_back(NetArrival{message, connection});
  }
}

void NetSessionRoles::TakeFromHost(const NetMessage& message) { Queue(message, NL_INVALID); }

void NetSessionRoles::TakeFromConnection(NLsocket connection, const NetMessage& message) {
  {
    Lock lock(session_);
    if (message.Type() != kNetJoin && !IsPlayerOf(connection, message.Sender())) return;
  }
  Queue(message, connection);
}

bool NetSessionRoles::IsPlayerOf(NLsocket connection, int32_t id) const {
  for (const NetPlayer& player : session_.remotePlayers) {
    if (player.id == id) return player.socket == connection;
  }
  return false;
}

void NetSessionRoles::ConnectionOpened(NLsocket connection, uint32_t address, bool own,
                                       Clock::time_point now) {
  connections_.push_back(Connection{connection, address, own, now});
}

void NetSessionRoles::ConnectionLost(NLsocket connection) {
  for (auto it = connections_.begin(); it != connections_.end(); ++it) {
    if (it->socket == connection) {
      connections_.erase(it);
      break;
    }
  }
  Lock lock(session_);
  session_.remotePlayers.remove_if(
      [&](const NetPlayer& player) { return player.socket == connection; });
  DropArrivalsFrom({connection});
}

std::vector<NLsocket> NetSessionRoles::TakeIdleConnections(Clock::time_point now) {
  Lock lock(session_);
  std::vector<NLsocket> withPlayers;
  for (const NetPlayer& player : session_.remotePlayers) withPlayers.push_back(player.socket);
  std::sort(withPlayers.begin(), withPlayers.end());
  const auto idleTime = std::chrono::milliseconds(session_.idleConnectionMilliseconds.load());
  std::vector<NLsocket> idle;
  for (auto it = connections_.begin(); it != connections_.end();) {
    if (std::binary_search(withPlayers.begin(), withPlayers.end(), it->socket)) {
      it->idleSince = now;
    } else if (!it->own && now - it->idleSince >= idleTime) {
      idle.push_back(it->socket);
      it = connections_.erase(it);
      continue;
    }
    ++it;
  }
  DropArrivalsFrom(idle);
  return idle;
}

// What connections that are gone sent in this cycle goes with them: no answer could reach
// them.
void NetSessionRoles::DropArrivalsFrom(const std::vector<NLsocket>& connections) {
  if (connections.empty()) return;
  NetArrivalQueue& incoming = session_.incoming;
  incoming.erase(std::remove_if(incoming.begin(), incoming.end(),
                                [&](const NetArrival& arrival) {
                                  return std::find(connections.begin(), connections.end(),
                                                   arrival.connection) != connections.end();
                                }),
                 incoming.end());
}

void NetSessionRoles::SendUnlocked(Lock& lock, NLsocket socket, NetMessage& message) {
  lock.Unlock();
  send_(socket, message);
  lock.Lock();
}

void NetSessionRoles::HandleCycle(bool hosting) {
  Lock lock(session_);
  DeliverLocally();
  if (hosting) PlayHost(lock);
  PlayPlayer();
  session_.incoming.clear();
}

// Texts for this process's own players are handed over here; one addressed to a single
// player is not relayed further.
void NetSessionRoles::DeliverLocally() {
  NetArrivalQueue& incoming = session_.incoming;
  for (auto arrival = incoming.begin(); arrival != incoming.end();) {
    const NetMessage& message = arrival->message;
    if (message.Type() == kNetText && DeliverText(message) && message.Recipient() != -1) {
      arrival = incoming.erase(arrival);
    } else {
      ++arrival;
    }
  }
}

// True when a local player took the text.
bool NetSessionRoles::DeliverText(const NetMessage& text) {
  for (NetPlayer& player : session_.localPlayers) {
    if (player.id != text.Recipient()) continue;
    if (player.queue.size() < kMaxPlayerQueue) player.queue.push_back(text);
    if (text.Recipient() != -1) return true;
  }
  return false;
}

// Only what came through the host's connections: what the host sent itself is the player
// role's.
void NetSessionRoles::PlayHost(Lock& lock) {
  NetArrivalQueue& incoming = session_.incoming;
  for (auto arrival = incoming.begin(); arrival != incoming.end();) {
    if (arrival->connection != NL_INVALID && HandleAsHost(lock, *arrival)) {
      arrival = incoming.erase(arrival);
    } else {
      ++arrival;
    }
  }
}

// False for the messages left to the player role.
bool NetSessionRoles::HandleAsHost(Lock& lock, NetArrival& arrival) {
  NetMessage& message = arrival.message;
  if (message.Type() == kNetText) {
    RelayText(lock, message);
    return true;
  }
  if (message.Recipient() != 0) return false;
  switch (message.Type()) {
    case kNetJoin:
      AddRemotePlayer(lock, arrival.connection, message);
      return true;
    case kNetLeave:
      session_.remotePlayers.remove_if([&](const NetPlayer& player) {
        return player.id == message.Sender() && player.socket == arrival.connection;
      });
      return true;
    case kNetCountRequest:
    case kNetIdByIndexRequest:
    case kNetNameRequest:
    case kNetHello:
      AnswerRequest(lock, arrival.connection, message);
      return true;
    default:
      return false;
  }
}

void NetSessionRoles::RelayText(Lock& lock, NetMessage& text) {
  if (text.Recipient() != -1) {
    const NetPlayer* target = FindPlayer(session_.remotePlayers, text.Recipient());
    if (target != nullptr) SendUnlocked(lock, target->socket, text);
    return;
  }
  std::vector<NLsocket> targets;
  std::vector<int32_t> ids;
  for (const NetPlayer& player : session_.remotePlayers) {
    if (player.hidden == 0 && player.hostFlag == 0 && player.id != text.Sender()) {
      targets.push_back(player.socket);
      ids.push_back(player.id);
    }
  }
  for (size_t i = 0; i < targets.size(); ++i) {
    NetMessage copy = text;
    copy.SetRecipient(ids[i]);
    SendUnlocked(lock, targets[i], copy);
  }
}

// The new player belongs to the connection its Join came through. A Join the host has no room
// for, in the session or for the connection's address, is answered with no id, so that the
// joining side stops waiting.
void NetSessionRoles::AddRemotePlayer(Lock& lock, NLsocket connection, const NetMessage& join) {
  if (session_.remotePlayers.size() >= kMaxRemotePlayers || AddressIsFull(connection)) {
    NetMessage refusal(kNetPlayerId, kNetIdRefusedOnWire, 0);
    SendUnlocked(lock, connection, refusal);
    return;
  }
  NetPlayer player;
  player.socket = connection;
  player.hidden = join.Payload()[kJoinHiddenOffset];
  player.hostFlag = 0;
  player.SetName(reinterpret_cast<const char*>(join.Payload() + kJoinNameOffset));
  player.id = session_.nextPlayerId++;
  session_.remotePlayers.push_back(player);
  NetMessage answer(kNetPlayerId, player.id, 0);
  SendUnlocked(lock, connection, answer);
}

// Whether the connections from this one's address hold their most players already. A connection
// the host was never told of counts alone.
bool NetSessionRoles::AddressIsFull(NLsocket connection) const {
  std::vector<NLsocket> sameAddress = {connection};
  for (const Connection& opened : connections_) {
    if (opened.socket != connection) continue;
    if (opened.own) return false;
    for (const Connection& other : connections_) {
      if (!other.own && other.address == opened.address) sameAddress.push_back(other.socket);
    }
  }
  std::sort(sameAddress.begin(), sameAddress.end());
  size_t players = 0;
  for (const NetPlayer& player : session_.remotePlayers) {
    players += std::binary_search(sameAddress.begin(), sameAddress.end(), player.socket);
  }
  return players >= kMaxPlayersPerAddress;
}

int32_t NetSessionRoles::CountVisible() const {
  int32_t count = 0;
  for (const NetPlayer& player : session_.remotePlayers) count += player.hidden == 0;
  return count;
}

// The id of the visible player reached when index has been counted down below 0, or 0.
int32_t NetSessionRoles::VisibleIdAt(int32_t index) const {
  for (const NetPlayer& player : session_.remotePlayers) {
    if (player.hidden != 0) continue;
    if (index <= 0) return player.id;
    --index;
  }
  return 0;
}

// The reply goes to the requester's connection, the one the request came through; a name
// request for an unknown or unnamed player gets none.
void NetSessionRoles::AnswerRequest(Lock& lock, NLsocket connection, const NetMessage& request) {
  NetMessage reply(request.Type(), request.Sender(), 0);
  switch (request.Type()) {
    case kNetCountRequest:
      reply.SetPayloadInt32(CountVisible());
      break;
    case kNetIdByIndexRequest:
      reply.SetPayloadInt32(VisibleIdAt(request.PayloadInt32()));
      break;
    case kNetNameRequest: {
      const NetPlayer* named = FindPlayer(session_.remotePlayers, request.PayloadInt32());
      if (named == nullptr || named->name[0] == '\0') return;
      reply.SetPayloadText(named->name);
      break;
    }
    default:  // Hello
      reply.SetPayloadInt32(1);
      break;
  }
  SendUnlocked(lock, connection, reply);
}

// Replies for the request player and ids for announced players; only what the host itself
// sent (through the session socket, with sender 0) is taken. A negative id refuses the join:
// those values mark a player's state.
void NetSessionRoles::PlayPlayer() {
  NetArrivalQueue& incoming = session_.incoming;
  for (auto arrival = incoming.begin(); arrival != incoming.end();) {
    const NetMessage& message = arrival->message;
    if (arrival->connection != NL_INVALID || message.Sender() != 0) {
      ++arrival;
    } else if (message.Type() >= kNetFirstRequestType) {
      if (session_.replies.size() < kMaxReplies) session_.replies.push_back(message);
      arrival = incoming.erase(arrival);
    } else if (message.Type() == kNetPlayerId) {
      NetPlayer* waiting = FindPlayer(session_.localPlayers, kNetIdAnnounced);
      if (waiting != nullptr) {
        waiting->id = message.Recipient() >= 0 ? message.Recipient() : kNetIdRefused;
      }
      arrival = incoming.erase(arrival);
    } else {
      ++arrival;
    }
  }
}
