#include "net/net_session.h"
#include "net/net_session_roles.h"

// The session's worker thread: every cycle it announces new local players, reads what has
// arrived, plays the host's role (in the hosting process) and every process's player role on
// the messages of the cycle, and sleeps 10 ms. The roles themselves live in NetSessionRoles;
// this file holds the sockets.

namespace {

constexpr int kMaxReadySockets = 100;
constexpr int kCycleMilliseconds = 10;
constexpr int kMaxSessionReadsPerCycle = 256;

class SessionWorker {
 public:
  explicit SessionWorker(NetSession& session)
      : session_(session), roles_(session), group_(nlGroupCreate()) {}

  void Run() {
    // The hosting process's own session socket is the peer that its connection comes from.
    hasOwnAddress_ = nlGetLocalAddr(session_.sessionSocket, &ownAddress_);
    while (!StopRequested()) {
      roles_.AnnounceLocalPlayers();
      ReadSessionSocket();
      const bool hosting = session_.listenSocket != NL_INVALID;
      if (hosting && !ServeConnections()) {
        EndAfterListenFailure();
        break;
      }
      roles_.HandleCycle(hosting);
      if (hosting) CloseIdleConnections();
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

  void ReadSessionSocket() {
    for (int i = 0; i < kMaxSessionReadsPerCycle; ++i) {
      if (!session_.ReceiveMessage(session_.sessionSocket, message_)) return;
      roles_.TakeFromHost(message_);
    }
  }

  // Accepts one new connection and reads one datagram from each connection that has one.
  // False when the listening socket has failed.
  bool ServeConnections() {
    const NLsocket accepted = nlAcceptConnection(session_.listenSocket);
    if (accepted != NL_INVALID) {
      nlGroupAddSocket(group_, accepted);
      NLaddress peer;
      const bool known = nlGetRemoteAddr(accepted, &peer);
      roles_.ConnectionOpened(accepted, known ? peer.ip : 0, known && IsOwnPeer(peer),
                              NetSessionRoles::Clock::now());
    } else {
      const NLenum error = nlGetError();
      if (error == NL_NOT_LISTEN || error == NL_SYSTEM_ERROR) return false;
    }
    NLint ready = nlPollGroup(group_, NL_READ_STATUS, ready_, kMaxReadySockets, 0);
    if (ready < 0) {
      nlGetError();
      ready = 0;
    }
    for (int i = 0; i < ready; ++i) ReadConnection(ready_[i]);
    return true;
  }

  bool IsOwnPeer(const NLaddress& peer) const {
    return hasOwnAddress_ && peer.ip == ownAddress_.ip && peer.port == ownAddress_.port;
  }

  void ReadConnection(NLsocket connection) {
    NLint received = 0;
    if (!session_.ReceiveMessage(connection, message_, &received)) {
      // Only a failed read tells about the connection; a malformed datagram is just dropped.
      const NLenum error = received < 0 ? nlGetError() : NL_NO_ERROR;
      if (error == NL_SOCK_DISCONNECT || error == NL_MESSAGE_END) CloseConnection(connection);
      return;
    }
    roles_.TakeFromConnection(connection, message_);
  }

  void CloseConnection(NLsocket connection) {
    nlGroupDeleteSocket(group_, connection);
    nlClose(connection);
    roles_.ConnectionLost(connection);
  }

  void CloseIdleConnections() {
    for (NLsocket idle : roles_.TakeIdleConnections(NetSessionRoles::Clock::now())) {
      nlGroupDeleteSocket(group_, idle);
      nlClose(idle);
    }
  }

  void EndAfterListenFailure() {
    {
      NetSessionLock lock(session_);
      session_.stopFlag = 1;
    }
    session_.CloseSockets();
  }

  NetSession& session_;
  NetSessionRoles roles_;
  NLgroup group_;
  NLsocket ready_[kMaxReadySockets] = {};
  NetMessage message_;  // the record every datagram is read into
  NLaddress ownAddress_;
  bool hasOwnAddress_ = false;
};

}  // namespace

void* NetSession::WorkerThread(void* data) {
  SessionWorker worker(*static_cast<NetSession*>(data));
  worker.Run();
  return nullptr;
}
