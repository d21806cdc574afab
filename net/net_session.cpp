#include "net/net_session.h"

#include <cstring>
#include <vector>

#include "runtime/call_trace.h"

NetSession* gNetSession = nullptr;

namespace {

constexpr int kStopPollMilliseconds = 50;
// A write that keeps accepting nothing is given up after this many calls.
constexpr int kMaxWriteCalls = 16;

}  // namespace

void NetPlayer::SetName(const char* text) {
  const size_t length = strnlen(text, kNetNameBytes - 1);
  std::memcpy(name, text, length);
  name[length] = '\0';
}

NetSession::NetSession(BuildTarget buildTarget) : target(buildTarget) { nlMutexInit(&mutex); }

NetSession::~NetSession() { nlMutexDestroy(&mutex); }

NetSession* NetSession::Create(BuildTarget target) {
  TraceCall("NetSession::Create");
  return new NetSession(target);
}

void NetSession::Shutdown() {
  if (gNetSession == nullptr) return;
  TraceCall("NetSession::Shutdown");
  Destroy(gNetSession);
  gNetSession = nullptr;
}

void NetSession::Destroy(NetSession* session) {
  if (session == nullptr) return;
  std::vector<int32_t> leaving;
  {
    NetSessionLock lock(*session);
    for (const NetPlayer& player : session->localPlayers) {
      if (player.id >= 0) leaving.push_back(player.id);
    }
  }
  for (int32_t id : leaving) {
    NetMessage leave(kNetLeave, 0, id);
    session->SendMessage(session->sessionSocket, leave);
  }
  session->StopWorker();
  session->CloseSockets();
  nlShutdown();
  delete session;  // the queues and players go with it
}

void NetSession::StopWorker() {
  {
    NetSessionLock lock(*this);
    stopFlag = 1;
  }
  for (;;) {
    {
      NetSessionLock lock(*this);
      if (runningFlag == 0) return;
    }
    nlThreadSleep(kStopPollMilliseconds);
  }
}

void NetSession::CloseSockets() {
  for (std::atomic<NLsocket>* socket : {&listenSocket, &sessionSocket}) {
    const NLsocket handle = socket->exchange(NL_INVALID);
    if (handle != NL_INVALID) nlClose(handle);
  }
}

void NetSession::Reset() {
  StopWorker();
  CloseSockets();
  {
    NetSessionLock lock(*this);
    localPlayers.clear();
    remotePlayers.clear();
  }
  networkType = NL_IP;
  socketType = NL_UNRELIABLE;
  nextPlayerId = kNetFirstPlayerId;
  requestPlayerId = -1;
  nlShutdown();
  if (nlInit()) nlSelectNetwork(NL_IP);
}

bool NetSession::SendMessage(NLsocket socket, NetMessage& message) {
  message.StampMagic();
  const int total = message.WireSize(target);
  int written = 0;
  for (int calls = 0; written < total && calls < kMaxWriteCalls; ++calls) {
    const NLint accepted = nlWrite(socket, message.Bytes() + written, total - written);
    if (accepted == -1) {
      nlWrite(socket, message.Bytes() + written, total - written);  // one more try, then stop
      return false;
    }
    written += accepted;
  }
  return written >= total;
}

bool NetSession::ReceiveMessage(NLsocket socket, NetMessage& message, NLint* received) {
  message.Clear();
  const NLint got = nlRead(socket, message.Bytes(), NetRecordSize(target));
  if (received != nullptr) *received = got;
  return message.AcceptReceived(got, target);
}

// The flags say "running" before the thread exists, so a stop asked for at once waits for the
// thread instead of missing it (a thread that set them itself could start after the stop and
// run on a session already reset or freed).
bool NetSession::StartWorker() {
  {
    NetSessionLock lock(*this);
    runningFlag = 1;
    stopFlag = 0;
  }
  if (nlThreadCreate(&NetSession::WorkerThread, this, NL_FALSE) != nullptr) return true;
  NetSessionLock lock(*this);
  runningFlag = 0;
  stopFlag = 1;
  return false;
}
