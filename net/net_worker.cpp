#include <cstring>
#include <vector>

#include "net/net_session.h"

// The session's worker thread: every cycle it announces new local players, reads what has
// arrived, plays the host's role (in the hosting process) and every process's player role on
// the messages of the cycle, and sleeps 10 ms.

namespace {

constexpr int kMaxReadySockets = 100;
constexpr int kCycleMilliseconds = 10;

// Bounds that keep a flood from a peer from growing the session without end. What goes
// over them is dropped as a lost datagram would be.
constexpr int kMaxSessionReadsPerCycle = 256;
constexpr size_t kMaxIncoming = kMaxSessionReadsPerCycle + kMaxReadySockets;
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

class SessionWorker {
 public:
  explicit SessionWorker(NetSession& session) : session_(session), group_(nlGroupCreate()) {}

  void Run() {
    while (!StopRequested()) {
      AnnounceLocalPlayers();
      ReadSessionSocket();
      const bool hosting = session_.listenSocket != NL_INVALID;
      if (hosting && !ServeConnections()) {
        EndAfterListenFailure();
        break;
      }
      NetSessionLock lock(session_);
      DeliverLocally();
      if (hosting) PlayHost(lock);
      PlayPlayer();
      session_.incoming.clear();
      lock.Unlock();
      nlThreadSleep(kCycleMilliseconds);
    }
    nlGroupDestroy(group_);
    // The last touch of the session: once the running flag is 0 it may be freed.
    NetSessionLock lock(session_);
    session_.stopFlag = 1;
    session_.runningFlag = 0;
  }

 private:
  bool StopRequested() {
    NetSessionLock lock(session_);
    return session_.stopFlag != 0;
  }

  // Players marked for removal go; new ones are announced to the host in list order.
  void AnnounceLocalPlayers() {
    NetSessionLock lock(session_);
    NetPlayerList& players = session_.localPlayers;
    for (auto player = players.begin(); player != players.end();) {
      if (player->id == kNetIdRemoved) {
        player = players.erase(player);
        continue;
      }
      if (player->id == kNetIdNew) {
        NetMessage join = JoinMessageFor(*player);
        lock.Unlock();
        session_.SendMessage(session_.sessionSocket, join);
        lock.Lock();
        player->id = kNetIdAnnounced;
      }
      ++player;
    }
  }

  void QueueIncoming(const NetMessage& message) {
    NetSessionLock lock(session_);
    if (session_.incoming.size() < kMaxIncoming) session_.incoming.push_back(message);
  }

  void ReadSessionSocket() {
    for (int i = 0; i < kMaxSessionReadsPerCycle; ++i) {
      if (!session_.ReceiveMessage(session_.sessionSocket, message_)) return;
      QueueIncoming(message_);
    }
  }

  // Accepts one new connection and reads one datagram from each connection that has one.
  // False when the listening socket has failed.
  bool ServeConnections() {
    const NLsocket accepted = nlAcceptConnection(session_.listenSocket);
    if (accepted != NL_INVALID) {
      nlGroupAddSocket(group_, accepted);
    } else {
      const NLenum error = nlGetError();
      if (error == NL_NOT_LISTEN || error == NL_SYSTEM_ERROR) return false;
    }
    readyCount_ = nlPollGroup(group_, NL_READ_STATUS, ready_, kMaxReadySockets, 0);
    if (readyCount_ < 0) {
      nlGetError();
      readyCount_ = 0;
    }
    for (int i = 0; i < readyCount_; ++i) ReadConnection(i);
    return true;
  }

  void ReadConnection(int index) {
    const NLsocket connection = ready_[index];
    NLint received = 0;
    if (!session_.ReceiveMessage(connection, message_, &received)) {
      // Only a failed read tells about the connection; a malformed datagram is just dropped.
      const NLenum error = received < 0 ? nlGetError() : NL_NO_ERROR;
      if (error == NL_SOCK_DISCONNECT || error == NL_MESSAGE_END) DropConnection(connection);
      return;
    }
    // A Join names its connection by its index among the ready sockets of this cycle.
    if (message_.Type() == kNetJoin) message_.SetSender(index);
    QueueIncoming(message_);
  }

  // The process behind the connection is gone: its first player goes with it.
  void DropConnection(NLsocket connection) {
    nlGroupDeleteSocket(group_, connection);
    nlClose(connection);
    NetSessionLock lock(session_);
    NetPlayerList& remote = session_.remotePlayers;
    for (auto player = remote.begin(); player != remote.end(); ++player) {
      if (player->socket == connection) {
        remote.erase(player);
        return;
      }
    }
  }

  void EndAfterListenFailure() {
    {
      NetSessionLock lock(session_);
      session_.stopFlag = 1;
    }
    session_.CloseSockets();
  }

  // Texts for this process's own players are handed over here; one addressed to a single
  // player is not relayed further.
  void DeliverLocally() {
    NetMessageQueue& incoming = session_.incoming;
    for (auto message = incoming.begin(); message != incoming.end();) {
      if (message->Type() == kNetText && DeliverText(*message) && message->Recipient() != -1) {
        message = incoming.erase(message);
      } else {
        ++message;
      }
    }
  }

  // True when a local player took the text.
  bool DeliverText(const NetMessage& text) {
    for (NetPlayer& player : session_.localPlayers) {
      if (player.id != text.Recipient()) continue;
      if (player.queue.size() < kMaxPlayerQueue) player.queue.push_back(text);
      if (text.Recipient() != -1) return true;
    }
    return false;
  }

  // Sends without the mutex, as every socket write.
  void SendUnlocked(NetSessionLock& lock, NLsocket socket, NetMessage& message) {
    lock.Unlock();
    session_.SendMessage(socket, message);
    lock.Lock();
  }

  void PlayHost(NetSessionLock& lock) {
    NetMessageQueue& incoming = session_.incoming;
    for (auto message = incoming.begin(); message != incoming.end();) {
      if (HandleAsHost(lock, *message)) {
        message = incoming.erase(message);
      } else {
        ++message;
      }
    }
  }

  // False for the messages left to the player role.
  bool HandleAsHost(NetSessionLock& lock, NetMessage& message) {
    if (message.Type() == kNetText) {
      RelayText(lock, message);
      return true;
    }
    if (message.Recipient() != 0) return false;
    switch (message.Type()) {
      case kNetJoin:
        AddRemotePlayer(lock, message);
        return true;
      case kNetLeave:
        session_.remotePlayers.remove_if(
            [&](const NetPlayer& player) { return player.id == message.Sender(); });
        return true;
      case kNetCountRequest:
      case kNetIdByIndexRequest:
      case kNetNameRequest:
      case kNetHello:
        AnswerRequest(lock, message);
        return true;
      default:
        return false;
    }
  }

  void RelayText(NetSessionLock& lock, NetMessage& text) {
    if (text.Recipient() != -1) {
      const NetPlayer* target = FindPlayer(session_.remotePlayers, text.Recipient());
      if (target != nullptr) SendUnlocked(lock, target->socket, text);
      return;
    }
    std::vector<NetPlayer*> targets;
    for (NetPlayer& player : session_.remotePlayers) {
      if (player.hidden == 0 && player.hostFlag == 0 && player.id != text.Sender()) {
        targets.push_back(&player);
      }
    }
    for (NetPlayer* player : targets) {
      NetMessage copy = text;
      copy.SetRecipient(player->id);
      SendUnlocked(lock, player->socket, copy);
    }
  }

  // The sender field holds the index of the Join's connection among this cycle's ready
  // sockets; any other value (the field comes from the wire when the Join did not arrive on
  // a connection) is refused rather than used.
  void AddRemotePlayer(NetSessionLock& lock, const NetMessage& join) {
    const int32_t index = join.Sender();
    if (index < 0 || index >= readyCount_) return;
    if (session_.remotePlayers.size() >= kMaxRemotePlayers) return;
    NetPlayer player;
    player.socket = ready_[index];
    player.hidden = join.Payload()[kJoinHiddenOffset];
    player.hostFlag = 0;
    player.SetName(reinterpret_cast<const char*>(join.Payload() + kJoinNameOffset));
    player.id = session_.nextPlayerId++;
    session_.remotePlayers.push_back(player);
    NetMessage answer(kNetPlayerId, player.id, 0);
    SendUnlocked(lock, player.socket, answer);
  }

  int32_t CountVisible() const {
    int32_t count = 0;
    for (const NetPlayer& player : session_.remotePlayers) count += player.hidden == 0;
    return count;
  }

  // The id of the visible player reached when index has been counted down below 0, or 0.
  int32_t VisibleIdAt(int32_t index) const {
    for (const NetPlayer& player : session_.remotePlayers) {
      if (player.hidden != 0) continue;
      if (index <= 0) return player.id;
      --index;
    }
    return 0;
  }

  // The reply goes to the requester's connection; unknown requesters get none, and so does a
  // name request for an unknown or unnamed player.
  void AnswerRequest(NetSessionLock& lock, const NetMessage& request) {
    const NetPlayer* requester = FindPlayer(session_.remotePlayers, request.Sender());
    if (requester == nullptr) return;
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
    SendUnlocked(lock, requester->socket, reply);
  }

  // Replies for the request player and ids for announced players; only what the host itself
  // sent (sender 0) is taken. An id is never negative: those values mark a player's state.
  void PlayPlayer() {
    NetMessageQueue& incoming = session_.incoming;
    for (auto message = incoming.begin(); message != incoming.end();) {
      if (message->Sender() != 0) {
        ++message;
      } else if (message->Type() >= kNetFirstRequestType) {
        if (session_.replies.size() < kMaxReplies) session_.replies.push_back(*message);
        message = incoming.erase(message);
      } else if (message->Type() == kNetPlayerId) {
        NetPlayer* waiting = FindPlayer(session_.localPlayers, kNetIdAnnounced);
        if (waiting != nullptr && message->Recipient() >= 0) waiting->id = message->Recipient();
        message = incoming.erase(message);
      } else {
        ++message;
      }
    }
  }

  NetSession& session_;
  NLgroup group_;
  NLsocket ready_[kMaxReadySockets] = {};
  int readyCount_ = 0;
  NetMessage message_;  // the record every datagram is read into
};

}  // namespace

void* NetSession::WorkerThread(void* data) {
  SessionWorker worker(*static_cast<NetSession*>(data));
  worker.Run();
  return nullptr;
}
