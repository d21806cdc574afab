#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include "net/net_session.h"

// What the session's worker does with what arrives, apart from the sockets it reads: the
// announcement of new local players, the intake of datagrams, the host's role on what came
// through its connections and every process's player role on what came from the host. The
// worker thread drives it with real sockets; tests and the fuzzer drive it directly.
//
// The host ties every player to the connection its Join came through. A message from a
// connection counts only when its sender is a player of that connection, so no peer speaks,
// asks or leaves for another, and sender 0 (the host's own messages) only ever comes through
// the session socket.
//
// The connections of one address (one machine, or the machines behind one router) hold at
// most kMaxPlayersPerAddress players together, so that one address cannot take every place
// of the session; Joins over it are refused. The hosting process's own players are not
// counted.
class NetSessionRoles {
 public:
  using Clock = std::chrono::steady_clock;
  // The most messages a cycle keeps: a cycle reads at most 256 datagrams from the session
  // socket and one from each of 100 ready connections. What goes over it is dropped as a lost
  // datagram would be.
  static constexpr size_t kMaxIncoming = 256 + 100;
  static constexpr size_t kMaxPlayersPerAddress = 16;
  // Every send of the roles; it is made with the session's mutex released.
  using Send = std::function<void(NLsocket socket, NetMessage& message)>;

  // Sends through session.SendMessage.
  explicit NetSessionRoles(NetSession& session);
  NetSessionRoles(NetSession& session, Send send);

  // Forgets the players marked for removal and announces the new ones to the host.
  void AnnounceLocalPlayers();

  // A message that came from the host through the session socket.
  void TakeFromHost(const NetMessage& message);
  // A message that came through one of the host's connections; dropped unless it is a Join
  // or its sender is a player of that connection.
  void TakeFromConnection(NLsocket connection, const NetMessage& message);

  // A connection the host accepted from the peer at address (an IPv4 address). Its own (the
  // hosting process's session socket) is never closed for idleness.
  void ConnectionOpened(NLsocket connection, uint32_t address, bool own, Clock::time_point now);
  // A connection that is gone: every player that joined through it goes with it, and so does
  // what it sent in this cycle.
  void ConnectionLost(NLsocket connection);
  // The connections that have had no player for the session's idle time by now; they are
  // forgotten here, with what they sent in this cycle, and the caller closes them.
  std::vector<NLsocket> TakeIdleConnections(Clock::time_point now);

  // Plays the roles on the messages of the cycle and empties the incoming queue.
  void HandleCycle(bool hosting);

 private:
  struct Connection {
    NLsocket socket;
    uint32_t address;
    bool own;
    Clock::time_point idleSince;  // when it last had a player, or was opened
  };

  using Lock = NetSessionLock;

  void Queue(const NetMessage& message, NLsocket connection);
  void DropArrivalsFrom(const std::vector<NLsocket>& connections);
  bool IsPlayerOf(NLsocket connection, int32_t id) const;
  void SendUnlocked(Lock& lock, NLsocket socket, NetMessage& message);

  void DeliverLocally();
  bool DeliverText(const NetMessage& text);
  void PlayHost(Lock& lock);
  bool HandleAsHost(Lock& lock, NetArrival& arrival);
  void RelayText(Lock& lock, NetMessage& text);
  void AddRemotePlayer(Lock& lock, NLsocket connection, const NetMessage& join);
  bool AddressIsFull(NLsocket connection) const;
  void AnswerRequest(Lock& lock, NLsocket connection, const NetMessage& request);
  int32_t CountVisible() const;
  int32_t VisibleIdAt(int32_t index) const;
  void PlayPlayer();

  NetSession& session_;
  Send send_;
  std::vector<Connection> connections_;  // the worker's own; no lock needed
};
