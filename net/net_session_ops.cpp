#include "net/net_session.h"

// The session operations behind the network commands. They run on the main thread, take the
// mutex only for list and queue operations, and sleep and send without it.

namespace {

constexpr int kWaitPollMilliseconds = 20;

// The id of the last local player, once the host has given it; when the host refused it or
// after the full wait, the player is marked for removal and -1 is given.
int32_t WaitForLastPlayerId(NetSession& session) {
  for (int32_t poll = 0; poll < session.waitPolls; ++poll) {
    {
      NetSessionLock lock(session);
      const int32_t id = session.localPlayers.empty() ? -1 : session.localPlayers.back().id;
      if (id >= 0) return id;
      if (id == kNetIdRefused) break;
    }
    nlThreadSleep(kWaitPollMilliseconds);
  }
  NetSessionLock lock(session);
  if (!session.localPlayers.empty()) session.localPlayers.back().id = kNetIdRemoved;
  return -1;
}

void AppendLocalPlayer(NetSession& session, const char* name, uint8_t hidden, uint8_t hostFlag) {
  NetPlayer player;
  player.hidden = hidden;
  player.hostFlag = hostFlag;
  player.SetName(name);
  NetSessionLock lock(session);
  session.localPlayers.push_back(player);
}

}  // namespace

bool NetSession::Host(NLushort port) {
  Reset();
  if (!OpenHostSockets(port)) {
    CloseSockets();
    return false;
  }
  isHost = 1;
  if (StartWorker()) return true;
  CloseSockets();
  return false;
}

// The listening socket and the session socket connected to it; false when a step fails, with
// what was opened left in the two fields for the caller to close.
bool NetSession::OpenHostSockets(NLushort port) {
  const NLsocket listening = nlOpen(port, NL_UNRELIABLE);
  if (listening == NL_INVALID) return false;
  listenSocket = listening;
  // The session port is the one the listening socket got (port 0 picks a free one).
  NLaddress listenAddress;
  if (!nlListen(listening) || !nlGetLocalAddr(listening, &listenAddress)) return false;
  const NLsocket session = nlOpen(0, NL_UNRELIABLE);
  if (session == NL_INVALID) return false;
  sessionSocket = session;
  NLaddress address;
  return nlGetLocalAddr(session, &address) && nlSetAddrPort(&address, listenAddress.port) &&
         nlConnect(session, &address);
}

bool NetSession::Join(const char* address, NLushort port) {
  Reset();
  const NLsocket session = nlOpen(0, NL_UNRELIABLE);
  if (session == NL_INVALID) return false;
  NLaddress host;
  const bool found = address[0] == '\0' ? nlGetLocalAddr(session, &host)
                                        : nlGetAddrFromName(address, &host);
  if (!found || !nlSetAddrPort(&host, port) || !nlConnect(session, &host)) {
    nlClose(session);
    return false;
  }
  sessionSocket = session;
  isHost = 0;
  if (!StartWorker()) {
    CloseSockets();
    return false;
  }
  NetMessage hello(kNetHello, 0, 0);
  if (Request(hello)) return true;
  StopWorker();
  CloseSockets();
  return false;
}

int32_t NetSession::AddLocalPlayer(const char* name) {
  AppendLocalPlayer(*this, name, 0, isHost);
  return WaitForLastPlayerId(*this);
}

bool NetSession::Request(NetMessage& message) {
  if (requestPlayerId < 0) {
    AppendLocalPlayer(*this, "", 1, 0);
    requestPlayerId = WaitForLastPlayerId(*this);
    if (requestPlayerId < 0) return false;
  }
  message.SetRecipient(0);
  message.SetSender(requestPlayerId);
  {
    NetSessionLock lock(*this);
    replies.clear();
  }
  SendMessage(sessionSocket, message);
  for (int32_t poll = 0; poll < waitPolls; ++poll) {
    {
      NetSessionLock lock(*this);
      if (!replies.empty()) {
        message = replies.front();  // whatever reply came first, as the host sent it
        replies.pop_front();
        return true;
      }
    }
    nlThreadSleep(kWaitPollMilliseconds);
  }
  return false;
}
