#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "net/netlib/nl.h"
#include "net/netlib/nl_os.h"

// The library's internal records, shared by its source files.
namespace nl_internal {

// The connection emulation's own datagrams. Payload datagrams of the same bytes would be
// taken for them; no message of the session protocol looks like this.
constexpr char kConnectDatagram[] = "\xFFNL-CONNECT\xFF";
constexpr char kCloseDatagram[] = "\xFFNL-CLOSE\xFF";
constexpr int kConnectSize = sizeof kConnectDatagram - 1;
constexpr int kCloseSize = sizeof kCloseDatagram - 1;

// Limits that keep a flood of datagrams from growing a listening socket without bound: what
// goes over them is dropped as a lost datagram would be. One address holds no more than its
// share of the peers, so that a flood from it (one socket after another) leaves room for
// peers at other addresses.
constexpr size_t kMaxPeers = 256;
constexpr size_t kMaxPeersPerAddress = 16;
constexpr size_t kMaxInboxDatagrams = 256;

// What an unreliable listening socket knows about one peer address.
struct Peer {
  std::deque<std::vector<uint8_t>> inbox;  // datagrams not read yet, oldest first
  bool ended = false;                      // the peer closed its side
  bool accepted = false;
};

// The listening side of the connection emulation: every peer talks to the listening port,
// and the datagrams are sorted by their sender's address.
struct ListenState {
  std::mutex lock;
  std::map<uint64_t, Peer> peers;
  std::deque<uint64_t> pending;  // peers waiting for nlAcceptConnection
  bool closed = false;
};

struct Socket {
  enum class Kind { Open, Listening, Connected, Accepted };

  ~Socket();

  NLenum type = NL_UNRELIABLE;
  Kind kind = Kind::Open;
  nl_os::OsSocket os = nl_os::kNoSocket;  // an accepted connection uses its listener's
  std::atomic<bool> peerEnded{false};     // connected unreliable socket: the peer closed
  std::shared_ptr<ListenState> listen;    // listening and accepted sockets
  std::shared_ptr<Socket> listener;       // accepted socket: keeps the listening port open
  uint64_t peerKey = 0;                   // unreliable connections: the peer's address
};

using SocketRef = std::shared_ptr<Socket>;

// The socket with this handle, or null (with NL_INVALID_SOCKET recorded).
SocketRef FindSocket(NLsocket socket);

void SetError(NLenum error);

inline uint64_t PeerKey(uint32_t ip, uint16_t port) {
  return (static_cast<uint64_t>(ip) << 16) | port;
}
inline uint32_t PeerIp(uint64_t key) { return static_cast<uint32_t>(key >> 16); }
inline uint16_t PeerPort(uint64_t key) { return static_cast<uint16_t>(key & 0xFFFF); }

// Sorts what has arrived on a listening port into its peers. False on a system error.
bool PumpListener(Socket& listening);

// Sorts one datagram that came to a listening port from the peer at key (the caller holds the
// state's lock): the emulation's own datagrams change the peer's state, data joins its inbox.
// A datagram from an unknown address makes a new pending peer while there is room, in the table
// and for the address's share. Empty
// datagrams carry nothing and are not kept: a read could not tell them from no data.
void SortDatagram(ListenState& state, uint64_t key, const uint8_t* data, int size);

// The peer that has waited longest to be accepted, now accepted (the caller holds the state's
// lock); false when none waits.
bool TakePendingPeer(ListenState& state, uint64_t* key);

// Reads the oldest datagram of the peer at key into buffer, cut to count (the caller holds the
// state's lock): the bytes read, 0 when none waits, or -1 (NL_MESSAGE_END once the peer or the
// listening socket has closed, NL_SOCK_DISCONNECT for a peer that is gone).
NLint TakeDatagram(ListenState& state, uint64_t key, void* buffer, NLint count);

// Whether a read from the socket would give data or an end now.
bool HasPendingRead(Socket& socket);

}  // namespace nl_internal
