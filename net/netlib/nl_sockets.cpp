/*
 * Implements the public nl socket calls on top of nl_os, keeping every open socket in a handle
 * table of shared Socket records guarded by gLock. Reliable sockets map straight onto TCP.
 * Unreliable listening sockets emulate connections over one UDP port: PumpListener drains that
 * port, SortDatagram files each datagram under its peer's key, new peers wait in pending until
 * nlAcceptConnection makes an Accepted socket of one, and reads of that socket take from its
 * peer's inbox. Connect and close datagrams are recognised by exact content, so they never reach
 * callers as data. Error numbers are kept per thread in tError.
 */
#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>

#include "net/netlib/nl.h"
#include "net/netlib/nl_state.h"

// Sockets: the handle table, opening and closing, listening, connecting, reading and writing.

namespace nl_internal {
namespace {

// Bounds one pump, so a steady stream of datagrams cannot keep a read or a poll inside
// PumpListener; whatever is left is read on the next pump.
constexpr int kMaxDatagramsPerPump = 512;
// Datagrams longer than this are cut to it when pumped.
constexpr int kPumpBufferSize = 2048;
constexpr int kSmallReadBytes = 16;  // more than any control datagram

// A data datagram of any other length is never taken for a control one; one of the same length
// must also match byte for byte.
bool IsDatagram(const void* data, int size, const char* control, int controlSize) {
  return size == controlSize && std::memcmp(data, control, static_cast<size_t>(size)) == 0;
}

// thread_local, so each thread's nlGetError sees only its own last failure.
thread_local NLenum tError = NL_NO_ERROR;

std::mutex gLock;  // guards everything below
int gInitCount = 0;
bool gBlockingIo = false;
uint32_t gBindIp = 0;  // every local address
// The port that nlGetAllLocalAddr attaches to every address it lists.
uint16_t gLastOpenedPort = 0;
// Starts at 1 and only counts up, so closed handles are not handed out again and NL_INVALID (-1)
// is not a handle.
NLsocket gNextHandle = 1;
std::map<NLsocket, SocketRef> gSockets;
// Groups hold handles, not records; nlClose takes a closed handle out of every group.
std::map<NLgroup, std::vector<NLsocket>> gGroups;
NLgroup gNextGroup = 1;

// The table's shared reference keeps the record, and its OS socket, alive until nlClose or
// nlShutdown removes it.
NLsocket Register(const SocketRef& socket) {
  std::lock_guard<std::mutex> guard(gLock);
  const NLsocket handle = gNextHandle++;
  gSockets[handle] = socket;
  return handle;
}

// Failed sends and receives in the library's error numbers.
NLenum IoErrorNumber() {
  // Refused and Reset both mean the other end is gone, so callers see NL_SOCK_DISCONNECT; every
  // other kind becomes NL_SYSTEM_ERROR.
  switch (nl_os::LastIoError()) {
    case nl_os::IoError::Refused:
    case nl_os::IoError::Reset:
      return NL_SOCK_DISCONNECT;
    default:
      return NL_SYSTEM_ERROR;
  }
}

// Runs with gLock held; erase gives the next iterator, so a handle listed more than once is
// removed every time.
void RemoveFromGroups(NLsocket handle) {
  for (auto& group : gGroups) {
    auto& members = group.second;
    for (auto it = members.begin(); it != members.end();) {
      it = *it == handle ? members.erase(it) : it + 1;
    }
  }
}

// Control datagrams go out through the listening socket's port, the one the peer sent to, so the
// peer's connected UDP socket takes them.
void SendControl(const Socket& listening, uint64_t key, const char* control, int size) {
  nl_os::SendTo(listening.os, control, size, PeerIp(key), PeerPort(key));
}

// Tells the peers of a listening socket that it is gone.
void CloseListening(Socket& socket) {
  std::lock_guard<std::mutex> guard(socket.listen->lock);
  // closed is set first: later pumps then stop reading, and reads of accepted sockets end with
  // NL_MESSAGE_END once their inbox is empty. Peers that already ended are not told again.
  socket.listen->closed = true;
  for (const auto& peer : socket.listen->peers) {
    if (!peer.second.ended) SendControl(socket, peer.first, kCloseDatagram, kCloseSize);
  }
}

void CloseAccepted(Socket& socket) {
  ListenState& state = *socket.listen;
  std::lock_guard<std::mutex> guard(state.lock);
  auto peer = state.peers.find(socket.peerKey);
  if (peer == state.peers.end()) return;
  // No close is sent to a peer that already ended, nor once the listener is closed, whose own
  // close told every peer.
  if (!peer->second.ended && !state.closed) {
    SendControl(*socket.listener, socket.peerKey, kCloseDatagram, kCloseSize);
  }
  // Once erased, a later datagram from the same ip and port makes a new peer to accept.
  state.peers.erase(peer);
}

// What closing means to the other side; the operating-system socket goes with the last
// reference to the record.
void CloseSocketRecord(Socket& socket) {
  // Reliable sockets need nothing here: the TCP close that comes with the last reference tells the
  // peer. Open unreliable sockets have no peer.
  if (socket.type != NL_UNRELIABLE) return;
  switch (socket.kind) {
    case Socket::Kind::Connected:
      nl_os::Send(socket.os, kCloseDatagram, kCloseSize);
      break;
    case Socket::Kind::Listening:
      CloseListening(socket);
      break;
    case Socket::Kind::Accepted:
      CloseAccepted(socket);
      break;
    case Socket::Kind::Open:
      break;
  }
}

bool ConnectUnreliable(Socket& socket, const NLaddress& address) {
  // On UDP connect exchanges nothing; the connect datagram sent next is what makes the listening
  // side see a new peer.
  if (!nl_os::Connect(socket.os, address.ip, address.port)) {
    SetError(NL_SYSTEM_ERROR);
    return false;
  }
  nl_os::Send(socket.os, kConnectDatagram, kConnectSize);
  socket.kind = Socket::Kind::Connected;
  // peerKey lets nlGetRemoteAddr report the peer later.
  socket.peerKey = PeerKey(address.ip, address.port);
  return true;
}

// A reliable connection is made in blocking mode, whatever the socket's mode afterwards.
bool ConnectReliable(Socket& socket, const NLaddress& address, bool blocking) {
  // Blocking mode makes connect wait for the handshake instead of failing as still in progress.
  // The error is worked out before the mode is set back, since that call could overwrite the
  // system's error.
  nl_os::SetBlocking(socket.os, true);
  const bool connected = nl_os::Connect(socket.os, address.ip, address.port);
  const NLenum error = connected ? NL_NO_ERROR : nl_os::LastIoError() == nl_os::IoError::Refused
                                                     ? NL_CON_REFUSED
                                                     : NL_SYSTEM_ERROR;
  nl_os::SetBlocking(socket.os, blocking);
  if (!connected) {
    SetError(error);
    return false;
  }
  socket.kind = Socket::Kind::Connected;
  return true;
}

NLsocket AcceptReliable(Socket& listening) {
  const nl_os::OsSocket os = nl_os::Accept(listening.os);
  if (os == nl_os::kNoSocket) {
    // On a non-blocking listener WouldBlock means no connection waits, reported as NL_NO_PENDING
    // like the unreliable case.
    SetError(nl_os::LastIoError() == nl_os::IoError::WouldBlock ? NL_NO_PENDING : NL_SYSTEM_ERROR);
    return NL_INVALID;
  }
  auto socket = std::make_shared<Socket>();
  socket->type = NL_RELIABLE;
  socket->kind = Socket::Kind::Connected;
  socket->os = os;
  bool blocking;
  {
    std::lock_guard<std::mutex> guard(gLock);
    // gBlockingIo is read under gLock and applied to the new socket, as nlOpen does for its
    // sockets.
    blocking = gBlockingIo;
  }
  nl_os::SetBlocking(os, blocking);
  return Register(socket);
}

NLsocket AcceptUnreliable(const SocketRef& listening) {
  // The port is drained first, so peers whose first datagram just came are pending.
  if (!PumpListener(*listening)) {
    SetError(NL_SYSTEM_ERROR);
    return NL_INVALID;
  }
  uint64_t key;
  {
    ListenState& state = *listening->listen;
    std::lock_guard<std::mutex> guard(state.lock);
    if (!TakePendingPeer(state, &key)) {
      SetError(NL_NO_PENDING);
      return NL_INVALID;
    }
  }
  // The destructor never closes an OS socket for an Accepted record. Holding the listener's
  // reference keeps the listening record, and with it the port, alive while this socket lives.
  auto socket = std::make_shared<Socket>();
  socket->kind = Socket::Kind::Accepted;
  socket->listen = listening->listen;
  socket->listener = listening;
  socket->peerKey = key;
  return Register(socket);
}

NLint ReadAccepted(Socket& socket, void* buffer, NLint count) {
  // Each read pumps the shared port, filing the datagrams of every peer and not only this one's.
  if (!PumpListener(*socket.listener)) {
    SetError(NL_SYSTEM_ERROR);
    return -1;
  }
  ListenState& state = *socket.listen;
  std::lock_guard<std::mutex> guard(state.lock);
  return TakeDatagram(state, socket.peerKey, buffer, count);
}

NLint ReadConnectedUnreliable(Socket& socket, void* buffer, NLint count) {
  for (;;) {
    // Once the close datagram has come, every later read fails with NL_MESSAGE_END, even if more
    // datagrams arrive after it.
    if (socket.peerEnded) {
      SetError(NL_MESSAGE_END);
      return -1;
    }
    // A buffer too small for the control datagrams reads through a larger one, so that
    // they are still told apart from data.
    uint8_t small[kSmallReadBytes];
    const bool direct = count >= kSmallReadBytes;
    void* target = direct ? buffer : small;
    const int got = nl_os::Receive(socket.os, target, direct ? count : kSmallReadBytes);
    if (got < 0) {
      // A non-blocking socket with nothing pending reads 0 bytes, not a failure.
      if (nl_os::LastIoError() == nl_os::IoError::WouldBlock) return 0;
      SetError(IoErrorNumber());
      return -1;
    }
    if (IsDatagram(target, got, kCloseDatagram, kCloseSize)) {
      socket.peerEnded = true;
      // The loop goes round once more only to report the end.
      continue;
    }
    // A connect datagram is skipped and the next datagram is read.
    if (IsDatagram(target, got, kConnectDatagram, kConnectSize)) continue;
    if (direct) return got;
    // count 4 and a 10-byte datagram read through small give its first 4 bytes; the rest is lost,
    // as with a direct cut.
    const int kept = std::min(got, count);
    std::memcpy(buffer, small, static_cast<size_t>(kept));
    return kept;
  }
}

NLint ReadReliable(Socket& socket, void* buffer, NLint count) {
  const int got = nl_os::Receive(socket.os, buffer, count);
  if (got > 0) return got;
  // A TCP receive of 0 means the peer closed its side, reported as NL_MESSAGE_END and not as
  // nothing pending.
  if (got == 0) {
    SetError(NL_MESSAGE_END);
    return -1;
  }
  if (nl_os::LastIoError() == nl_os::IoError::WouldBlock) return 0;
  SetError(IoErrorNumber());
  return -1;
}

NLint WriteAccepted(Socket& socket, const void* buffer, NLint count) {
  ListenState& state = *socket.listen;
  std::lock_guard<std::mutex> guard(state.lock);
  auto peer = state.peers.find(socket.peerKey);
  // A peer that sent its close, a closed listener or an erased peer all fail with
  // NL_SOCK_DISCONNECT and nothing is sent.
  if (state.closed || peer == state.peers.end() || peer->second.ended) {
    SetError(NL_SOCK_DISCONNECT);
    return -1;
  }
  // The peer's ip and port are recovered from peerKey.
  const int sent = nl_os::SendTo(socket.listener->os, buffer, count, PeerIp(socket.peerKey),
                                 PeerPort(socket.peerKey));
  if (sent < 0) SetError(IoErrorNumber());
  return sent;
}

NLint WriteConnected(Socket& socket, const void* buffer, NLint count) {
  const int sent = nl_os::Send(socket.os, buffer, count);
  if (sent >= 0) return sent;
  // A non-blocking send that would block reports 0 bytes accepted rather than a failure.
  if (nl_os::LastIoError() == nl_os::IoError::WouldBlock) return 0;
  SetError(IoErrorNumber());
  return -1;
}

}  // namespace

Socket::~Socket() {
  // Every record but an Accepted one closes its OS socket when the last SocketRef goes, which may
  // be after nlClose if a read or poll still holds it.
  if (os != nl_os::kNoSocket && kind != Kind::Accepted) nl_os::CloseSocket(os);
}

void SetError(NLenum error) { tError = error; }

// The caller gets its own shared reference, so the record stays alive for it even if another
// thread closes the handle meanwhile.
SocketRef FindSocket(NLsocket socket) {
  std::lock_guard<std::mutex> guard(gLock);
  auto found = gSockets.find(socket);
  if (found == gSockets.end()) {
    SetError(NL_INVALID_SOCKET);
    return nullptr;
  }
  return found->second;
}

bool PumpListener(Socket& listening) {
  ListenState& state = *listening.listen;
  std::lock_guard<std::mutex> guard(state.lock);
  // A closed listener reads nothing more but counts as success, so reads then empty their inboxes
  // and end.
  if (state.closed) return true;
  uint8_t buffer[kPumpBufferSize];
  for (int i = 0; i < kMaxDatagramsPerPump; ++i) {
    uint32_t ip = 0;
    uint16_t port = 0;
    const int got = nl_os::ReceiveFrom(listening.os, buffer, kPumpBufferSize, &ip, &port);
    if (got < 0) {
      const nl_os::IoError error = nl_os::LastIoError();
      // WouldBlock means the port is empty; Other fails the pump, which the caller reports as
      // NL_SYSTEM_ERROR.
      if (error == nl_os::IoError::WouldBlock) return true;
      if (error == nl_os::IoError::Other) return false;
      continue;  // a report that an earlier datagram was refused somewhere
    }
    SortDatagram(state, PeerKey(ip, port), buffer, got);
  }
  return true;
}

namespace {

// The peers of one address sit side by side in the table, ordered by port.
size_t PeersAt(const ListenState& state, uint32_t ip) {
  const auto first = state.peers.lower_bound(PeerKey(ip, 0));
  const auto end = state.peers.upper_bound(PeerKey(ip, 0xFFFF));
  return static_cast<size_t>(std::distance(first, end));
}

}  // namespace

void SortDatagram(ListenState& state, uint64_t key, const uint8_t* data, int size) {
  auto peer = state.peers.find(key);
  // A close from an unknown sender adds nothing, so a close alone never creates a peer.
  if (IsDatagram(data, size, kCloseDatagram, kCloseSize)) {
    // A peer that is not accepted yet still is, and its datagrams are read before the end.
    if (peer != state.peers.end()) peer->second.ended = true;
    return;
  }
  if (peer == state.peers.end()) {
    // Unknown senders past kMaxPeers or the per-address limit are dropped with their datagram;
    // their next datagram tries again once there is room.
    if (state.peers.size() >= kMaxPeers || PeersAt(state, PeerIp(key)) >= kMaxPeersPerAddress) {
      return;
    }
    // Any first datagram, not only the connect datagram, makes a peer and queues it for accepting;
    // a first datagram holding data also goes into its inbox.
    peer = state.peers.emplace(key, Peer{}).first;
    state.pending.push_back(key);
  }
  // Empty datagrams, connect datagrams and anything after the peer's close are not data.
  if (size <= 0 || IsDatagram(data, size, kConnectDatagram, kConnectSize) || peer->second.ended) {
    return;
  }
  // A full inbox drops new datagrams, as a lost datagram would be.
  if (peer->second.inbox.size() < kMaxInboxDatagrams) {
    peer->second.inbox.emplace_back(data, data + size);
  }
}

bool TakePendingPeer(ListenState& state, uint64_t* key) {
  // Pending keys are handed out first-in first-out.
  if (state.pending.empty()) return false;
  *key = state.pending.front();
  state.pending.pop_front();
  // The peer stays in the table marked accepted, so its datagrams keep collecting for the new
  // socket.
  state.peers[*key].accepted = true;
  return true;
}

NLint TakeDatagram(ListenState& state, uint64_t key, void* buffer, NLint count) {
  auto peer = state.peers.find(key);
  // A peer that has been erased reads as disconnected.
  if (peer == state.peers.end()) {
    SetError(NL_SOCK_DISCONNECT);
    return -1;
  }
  auto& inbox = peer->second.inbox;
  if (!inbox.empty()) {
    // One call gives one datagram: count 100 and a 300-byte datagram give its first 100 bytes and
    // the rest is dropped.
    const NLint size = std::min<NLint>(count, static_cast<NLint>(inbox.front().size()));
    std::memcpy(buffer, inbox.front().data(), static_cast<size_t>(size));
    inbox.pop_front();
    return size;
  }
  // The end is reported only once the inbox is empty, so datagrams sent before a close are still
  // read.
  if (peer->second.ended || state.closed) {
    SetError(NL_MESSAGE_END);
    return -1;
  }
  // 0 means nothing yet, as for a non-blocking read with nothing pending.
  return 0;
}

bool HasPendingRead(Socket& socket) {
  // True whenever a read would return at once, an end or a failure included, so a poll does not
  // hide a disconnected socket.
  if (socket.kind == Socket::Kind::Accepted) {
    if (!PumpListener(*socket.listener)) return true;  // the read reports the failure
    ListenState& state = *socket.listen;
    std::lock_guard<std::mutex> guard(state.lock);
    auto peer = state.peers.find(socket.peerKey);
    return state.closed || peer == state.peers.end() || peer->second.ended ||
           !peer->second.inbox.empty();
  }
  if (socket.peerEnded) return true;
  // Timeout 0 only looks and never waits.
  return nl_os::WaitReadable(socket.os, 0) == 1;
}

}  // namespace nl_internal

using namespace nl_internal;

NLboolean nlInit() {
  std::lock_guard<std::mutex> guard(gLock);
  // Only the first nlInit starts the system sockets; a failed start leaves the count at 0, so a
  // later nlInit tries again.
  if (gInitCount == 0 && !nl_os::Startup()) {
    SetError(NL_NO_NETWORK);
    return NL_FALSE;
  }
  ++gInitCount;
  return NL_TRUE;
}

void nlShutdown() {
  std::map<NLsocket, SocketRef> closing;
  {
    std::lock_guard<std::mutex> guard(gLock);
    // Extra shutdowns are ignored; only the one that brings the count to 0 closes sockets.
    if (gInitCount == 0 || --gInitCount > 0) return;
    // The table is taken out under gLock, so gLock is not held while close datagrams are sent.
    closing.swap(gSockets);
    gGroups.clear();
  }
  for (auto& socket : closing) CloseSocketRecord(*socket.second);
  // Dropping the table's references closes the OS sockets before Cleanup, except records some
  // caller still holds.
  closing.clear();
  nl_os::Cleanup();
}

NLboolean nlSelectNetwork(NLenum network) {
  if (network != NL_IP) {
    SetError(NL_INVALID_ENUM);
    return NL_FALSE;
  }
  return NL_TRUE;
}

NLboolean nlEnable(NLenum name) {
  if (name == NL_SOCKET_STATS) return NL_TRUE;  // statistics are not kept by this library
  if (name != NL_BLOCKING_IO) {
    SetError(NL_INVALID_ENUM);
    return NL_FALSE;
  }
  std::lock_guard<std::mutex> guard(gLock);
  // Only sockets opened or accepted afterwards take the mode; open sockets keep theirs.
  gBlockingIo = true;
  return NL_TRUE;
}

NLboolean nlDisable(NLenum name) {
  if (name == NL_SOCKET_STATS) return NL_TRUE;
  if (name != NL_BLOCKING_IO) {
    SetError(NL_INVALID_ENUM);
    return NL_FALSE;
  }
  std::lock_guard<std::mutex> guard(gLock);
  gBlockingIo = false;
  return NL_TRUE;
}

NLenum nlGetError() { return tError; }

NLsocket nlOpen(NLushort port, NLenum type) {
  bool blocking;
  uint32_t bindIp;
  {
    std::lock_guard<std::mutex> guard(gLock);
    if (gInitCount == 0) {
      SetError(NL_NOT_INITIALIZED);
      return NL_INVALID;
    }
    blocking = gBlockingIo;
    bindIp = gBindIp;
  }
  if (type != NL_RELIABLE && type != NL_UNRELIABLE) {
    SetError(NL_INVALID_ENUM);
    return NL_INVALID;
  }
  auto socket = std::make_shared<Socket>();
  socket->type = type;
  socket->os = nl_os::OpenSocket(type == NL_RELIABLE);
  // A socket that fails to open, bind or switch mode is not registered and no handle is given.
  if (socket->os == nl_os::kNoSocket || !nl_os::Bind(socket->os, bindIp, port) ||
      !nl_os::SetBlocking(socket->os, blocking)) {
    SetError(NL_SYSTEM_ERROR);
    return NL_INVALID;
  }
  uint32_t ip = 0;
  // With port 0 the system picks the port and LocalAddress reads it back: 0 asked and 49152 given
  // stores 49152.
  uint16_t bound = port;
  nl_os::LocalAddress(socket->os, &ip, &bound);
  const NLsocket handle = Register(socket);
  std::lock_guard<std::mutex> guard(gLock);
  gLastOpenedPort = bound;
  return handle;
}

NLboolean nlSetLocalAddr(const NLaddress* address) {
  if (address == nullptr || !address->valid) {
    SetError(NL_BAD_ADDR);
    return NL_FALSE;
  }
  std::lock_guard<std::mutex> guard(gLock);
  // Only sockets opened afterwards are bound to it; the port is ignored.
  gBindIp = address->ip;
  return NL_TRUE;
}

NLboolean nlListen(NLsocket handle) {
  SocketRef socket = FindSocket(handle);
  if (socket == nullptr) return NL_FALSE;
  // Only a freshly opened socket can listen; one already listening or connected is refused.
  if (socket->kind != Socket::Kind::Open) {
    SetError(NL_INVALID_SOCKET);
    return NL_FALSE;
  }
  if (socket->type == NL_RELIABLE && !nl_os::Listen(socket->os)) {
    SetError(NL_SYSTEM_ERROR);
    return NL_FALSE;
  }
  // An unreliable socket does no system listen; its ListenState is where PumpListener files the
  // datagrams of its peers.
  if (socket->type == NL_UNRELIABLE) socket->listen = std::make_shared<ListenState>();
  socket->kind = Socket::Kind::Listening;
  return NL_TRUE;
}

NLsocket nlAcceptConnection(NLsocket handle) {
  SocketRef socket = FindSocket(handle);
  if (socket == nullptr) return NL_INVALID;
  if (socket->kind != Socket::Kind::Listening) {
    SetError(NL_NOT_LISTEN);
    return NL_INVALID;
  }
  // The unreliable path gets the shared reference because the accepted socket keeps it.
  return socket->type == NL_RELIABLE ? AcceptReliable(*socket) : AcceptUnreliable(socket);
}

NLboolean nlConnect(NLsocket handle, const NLaddress* address) {
  SocketRef socket = FindSocket(handle);
  if (socket == nullptr) return NL_FALSE;
  if (address == nullptr || !address->valid) {
    SetError(NL_BAD_ADDR);
    return NL_FALSE;
  }
  // Only a freshly opened socket can connect.
  if (socket->kind != Socket::Kind::Open) {
    SetError(NL_INVALID_SOCKET);
    return NL_FALSE;
  }
  if (socket->type == NL_UNRELIABLE) return ConnectUnreliable(*socket, *address);
  bool blocking;
  {
    std::lock_guard<std::mutex> guard(gLock);
    blocking = gBlockingIo;
  }
  return ConnectReliable(*socket, *address, blocking);
}

NLint nlRead(NLsocket handle, void* buffer, NLint count) {
  SocketRef socket = FindSocket(handle);
  if (socket == nullptr) return -1;
  if (buffer == nullptr || count < 0) {
    SetError(NL_SYSTEM_ERROR);
    return -1;
  }
  switch (socket->kind) {
    case Socket::Kind::Accepted:
      return ReadAccepted(*socket, buffer, count);
    case Socket::Kind::Connected:
      return socket->type == NL_RELIABLE ? ReadReliable(*socket, buffer, count)
                                         : ReadConnectedUnreliable(*socket, buffer, count);
    default:
      SetError(NL_INVALID_SOCKET);
      return -1;
  }
}

NLint nlWrite(NLsocket handle, const void* buffer, NLint count) {
  SocketRef socket = FindSocket(handle);
  if (socket == nullptr) return -1;
  if (buffer == nullptr || count < 0) {
    SetError(NL_SYSTEM_ERROR);
    return -1;
  }
  switch (socket->kind) {
    case Socket::Kind::Accepted:
      return WriteAccepted(*socket, buffer, count);
    case Socket::Kind::Connected:
      return WriteConnected(*socket, buffer, count);
    default:
      SetError(NL_INVALID_SOCKET);
      return -1;
  }
}

NLboolean nlClose(NLsocket handle) {
  SocketRef socket;
  {
    std::lock_guard<std::mutex> guard(gLock);
    auto found = gSockets.find(handle);
    if (found == gSockets.end()) {
      SetError(NL_INVALID_SOCKET);
      return NL_FALSE;
    }
    socket = found->second;
    // The handle leaves the table and every group before the peer is told, so no other thread
    // finds it afterwards; the record lives on while anyone still holds it.
    gSockets.erase(found);
    RemoveFromGroups(handle);
  }
  CloseSocketRecord(*socket);
  return NL_TRUE;
}

NLboolean nlGetLocalAddr(NLsocket handle, NLaddress* address) {
  SocketRef socket = FindSocket(handle);
  if (socket == nullptr || address == nullptr) return NL_FALSE;
  // An accepted socket reports the listening socket's address, the port its datagrams travel
  // through.
  const Socket& owner = socket->kind == Socket::Kind::Accepted ? *socket->listener : *socket;
  uint32_t ip = 0;
  uint16_t port = 0;
  if (!nl_os::LocalAddress(owner.os, &ip, &port)) {
    SetError(NL_SYSTEM_ERROR);
    return NL_FALSE;
  }
  constexpr uint32_t kLoopback = 0x7F000001;
  // A socket bound to every local address gives ip 0, reported as 127.0.0.1.
  address->ip = ip == 0 ? kLoopback : ip;
  address->port = port;
  address->valid = NL_TRUE;
  return NL_TRUE;
}

NLboolean nlGetRemoteAddr(NLsocket handle, NLaddress* address) {
  SocketRef socket = FindSocket(handle);
  if (socket == nullptr || address == nullptr) return NL_FALSE;
  // Only emulated connections store a peer key; TCP sockets are refused with NL_INVALID_SOCKET.
  const bool emulated = socket->type == NL_UNRELIABLE && (socket->kind == Socket::Kind::Accepted ||
                                                           socket->kind == Socket::Kind::Connected);
  if (!emulated) {
    SetError(NL_INVALID_SOCKET);
    return NL_FALSE;
  }
  *address = NLaddress{PeerIp(socket->peerKey), PeerPort(socket->peerKey), NL_TRUE};
  return NL_TRUE;
}

NLaddress* nlGetAllLocalAddr(NLint* count) {
  // The returned pointer points into this static vector, which the next call clears and refills.
  static std::vector<NLaddress> addresses;
  const std::vector<uint32_t> found = nl_os::LocalAddresses();
  std::lock_guard<std::mutex> guard(gLock);
  addresses.clear();
  for (uint32_t ip : found) addresses.push_back(NLaddress{ip, gLastOpenedPort, NL_TRUE});
  if (count != nullptr) *count = static_cast<NLint>(addresses.size());
  // A machine with no addresses gives null with *count 0.
  return addresses.empty() ? nullptr : addresses.data();
}

// Groups.

NLgroup nlGroupCreate() {
  std::lock_guard<std::mutex> guard(gLock);
  const NLgroup group = gNextGroup++;
  // Creates the group's empty member list.
  gGroups[group];
  return group;
}

NLboolean nlGroupDestroy(NLgroup group) {
  std::lock_guard<std::mutex> guard(gLock);
  if (gGroups.erase(group) == 0) {
    SetError(NL_INVALID_GROUP);
    return NL_FALSE;
  }
  return NL_TRUE;
}

NLboolean nlGroupAddSocket(NLgroup group, NLsocket socket) {
  std::lock_guard<std::mutex> guard(gLock);
  auto found = gGroups.find(group);
  if (found == gGroups.end()) {
    SetError(NL_INVALID_GROUP);
    return NL_FALSE;
  }
  // The handle is stored as given; it is not looked up in the socket table.
  found->second.push_back(socket);
  return NL_TRUE;
}

NLboolean nlGroupDeleteSocket(NLgroup group, NLsocket socket) {
  std::lock_guard<std::mutex> guard(gLock);
  auto found = gGroups.find(group);
  if (found == gGroups.end()) {
    SetError(NL_INVALID_GROUP);
    return NL_FALSE;
  }
  auto& members = found->second;
  for (auto it = members.begin(); it != members.end();) {
    it = *it == socket ? members.erase(it) : it + 1;
  }
  return NL_TRUE;
}

NLint nlPollGroup(NLgroup group, NLenum name, NLsocket* sockets, NLint number, NLint timeout) {
  // Bad arguments are all reported as NL_INVALID_ENUM.
  if (name != NL_READ_STATUS || sockets == nullptr || number < 0) {
    SetError(NL_INVALID_ENUM);
    return -1;
  }
  // Measured on the clock: a sleep of 1 ms can take much longer on some systems.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
  for (;;) {
    std::vector<NLsocket> members;
    {
      std::lock_guard<std::mutex> guard(gLock);
      auto found = gGroups.find(group);
      if (found == gGroups.end()) {
        SetError(NL_INVALID_GROUP);
        return -1;
      }
      // Members are copied under gLock and checked without it, since HasPendingRead pumps
      // listeners and takes their locks.
      members = found->second;
    }
    NLint ready = 0;
    for (NLsocket handle : members) {
      // At most number handles are reported: number 2 with three readable members gives the first
      // two in group order.
      if (ready == number) break;
      SocketRef socket = FindSocket(handle);
      // Handles closed since they were added are skipped.
      if (socket != nullptr && HasPendingRead(*socket)) sockets[ready++] = handle;
    }
    // Timeout 0 makes one pass; otherwise the group is checked about every millisecond until the
    // deadline.
    if (ready > 0 || std::chrono::steady_clock::now() >= deadline) return ready;
    nlThreadSleep(1);
  }
}
