#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>

#include "net/net_message.h"
#include "net/netlib/nl.h"
#include "runtime/build_target.h"

// Names keep at most this many characters (plus the terminator).
constexpr int kNetNameBytes = 130;
// A Join message's payload: the player record from its socket field to its end.
constexpr int kNetJoinPayloadBytes = 152;

// Player ids before the host has given one.
constexpr int32_t kNetIdNew = -1;         // not announced yet
constexpr int32_t kNetIdRemoved = -2;     // the worker frees it
constexpr int32_t kNetIdAnnounced = -3;   // waiting for the host's answer
constexpr int32_t kNetIdRefused = -4;     // the host answered that it takes no more players
// The id a PlayerId message carries when the host refuses a join (any negative id refuses).
constexpr int32_t kNetIdRefusedOnWire = -1;
constexpr int32_t kNetFirstPlayerId = 101;
constexpr NLushort kNetDefaultPort = 26000;

using NetMessageQueue = std::deque<NetMessage>;

// A message of the worker's current cycle with the host's connection it arrived on;
// NL_INVALID for what came through the session socket, which only the host can send to.
struct NetArrival {
  NetMessage message;
  NLsocket connection = NL_INVALID;
};
using NetArrivalQueue = std::deque<NetArrival>;

struct NetPlayer {
  NLsocket socket = NL_INVALID;  // remote players: the host's connection to their process
  int32_t id = kNetIdNew;
  uint8_t hidden = 0;    // the request player: not counted, listed or sent broadcasts
  uint8_t hostFlag = 0;  // local players: whether the process hosted when it was added
  char name[kNetNameBytes] = {};
  NetMessageQueue queue;  // local players: texts received for them, oldest first

  // Keeps at most 129 characters of text.
  void SetName(const char* text);
};

using NetPlayerList = std::list<NetPlayer>;

// The program's one network session (global gNetSession). The session is a star: one process
// hosts, and every process, the host included, talks to the host through its one session
// socket. The worker thread (WorkerThread) does all receiving; the main thread's commands
// add players, send directly and take what the worker has queued. `mutex` guards the player
// lists, the queues and the two flags; no socket write and no sleep is made while it is held.
class NetSession {
 public:
  // A new idle session that speaks the given build's wire rule: no socket, no worker thread.
  static NetSession* Create(BuildTarget target = kBuildTarget);
  // Ends gNetSession (see Destroy) and sets it to null; does nothing when there is none.
  static void Shutdown();
  // Says goodbye for every local player that has an id, stops the worker, closes the
  // sockets, releases the library and frees the session.
  static void Destroy(NetSession* session);

  // Asks the worker to end and waits until it has.
  void StopWorker();
  // The first step of every new session: worker stopped, sockets closed, players gone, ids
  // from 101 again, the socket library started afresh.
  void Reset();
  // Writes the message (magic stamped) to the socket. False when a write failed.
  bool SendMessage(NLsocket socket, NetMessage& message);
  // Reads one datagram from the socket into the message. False when nothing usable came:
  // nothing pending, an error, or a datagram that this build's receiver ignores.
  bool ReceiveMessage(NLsocket socket, NetMessage& message, NLint* received = nullptr);

  // The worker thread's function; data is the session. Runs until the stop flag is set or
  // the listening socket fails.
  static void* WorkerThread(void* data);
  // Starts the worker (not joinable). False when the thread cannot start.
  bool StartWorker();

  // Closes listenSocket and sessionSocket where open and marks them closed.
  void CloseSockets();

  // Session operations of the network commands (net_session_ops.cpp).
  // A new session hosted on port (0: any free port); the host joins it through its own
  // session socket. False when a socket cannot be set up.
  bool Host(NLushort port);
  // A new session as a client of the host at address (empty: this machine) and port. True
  // once the host has answered a Hello.
  bool Join(const char* address, NLushort port);
  // Appends a local player and waits for its id from the host; -1 on time-out.
  int32_t AddLocalPlayer(const char* name);
  // Sends a request of the hidden request player to the host and waits for the first reply,
  // which replaces the message. False when no reply came.
  bool Request(NetMessage& message);
  // How many 20 ms polls an id or a reply is waited for (tests shorten the wait).
  int32_t waitPolls = 250;
  // The host closes a connection that has had no player for this long: a peer that never
  // joins, or whose players have all left, keeps no place in the session.
  std::atomic<int32_t> idleConnectionMilliseconds{10000};

  BuildTarget target;

  int32_t nextPlayerId = kNetFirstPlayerId;
  int32_t requestPlayerId = -1;
  uint8_t isHost = 0;
  // Read by both threads; the worker closes them when the listening socket fails.
  std::atomic<NLsocket> listenSocket{NL_INVALID};
  std::atomic<NLsocket> sessionSocket{NL_INVALID};
  NetPlayerList localPlayers;
  NetPlayerList remotePlayers;  // host only: every player of the session, in join order
  int32_t networkType = 0;
  int32_t socketType = 0;
  uint8_t stopFlag = 1;
  uint8_t runningFlag = 0;
  NLmutex mutex = nullptr;
  NetArrivalQueue incoming;  // the worker's messages of the current cycle
  NetMessageQueue replies;   // the host's replies to this process's request player

 private:
  explicit NetSession(BuildTarget buildTarget);
  bool OpenHostSockets(NLushort port);
  ~NetSession();
};

// Holds the session's mutex for a scope; Unlock and Lock let a scope send or sleep without it.
class NetSessionLock {
 public:
  explicit NetSessionLock(NetSession& session) : session_(session) { Lock(); }
  ~NetSessionLock() {
    if (locked_) Unlock();
  }
  NetSessionLock(const NetSessionLock&) = delete;
  NetSessionLock& operator=(const NetSessionLock&) = delete;

  void Lock() {
    nlMutexLock(&session_.mutex);
    locked_ = true;
  }
  void Unlock() {
    nlMutexUnlock(&session_.mutex);
    locked_ = false;
  }

 private:
  NetSession& session_;
  bool locked_ = false;
};

extern NetSession* gNetSession;
