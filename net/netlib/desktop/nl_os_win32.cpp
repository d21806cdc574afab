/*
 * Implements the nl_os socket calls on Winsock. Every outgoing address goes through MakeAddress,
 * which puts the host-order ip and port into network order, and every address read back is turned
 * round with ntohl and ntohs. Startup must succeed before the other calls and is balanced by
 * Cleanup. Failures come back as -1 or false, and LastIoError maps the thread's last Winsock error
 * onto the four IoError kinds the library acts on. Receives pass through CutDatagram so that an
 * oversized datagram reads as a full buffer.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include "net/netlib/nl_os.h"

namespace nl_os {
namespace {

sockaddr_in MakeAddress(uint32_t ip, uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(ip);
  address.sin_port = htons(port);
  return address;
}

// OsSocket is intptr_t, wide enough to hold the pointer-sized SOCKET handle unchanged on 32- and
// 64-bit builds.
SOCKET AsSocket(OsSocket socket) { return static_cast<SOCKET>(socket); }

// A datagram longer than the buffer still filled it.
int CutDatagram(int got, int count) {
  // Winsock fails a receive of a datagram longer than the buffer with WSAEMSGSIZE although the
  // first count bytes were stored; reporting count keeps the promise that a receive never fails
  // for that alone. Every other result passes through unchanged.
  if (got == SOCKET_ERROR && WSAGetLastError() == WSAEMSGSIZE) return count;
  return got;
}

}  // namespace

bool Startup() {
  WSADATA data;
  // Winsock 2.2 is requested; a nonzero result leaves Winsock unstarted, and nlInit reports that
  // as NL_NO_NETWORK.
  return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

// Each successful Startup needs one Cleanup; nlInit and nlShutdown call these only when their
// count leaves and returns to 0.
void Cleanup() { WSACleanup(); }

OsSocket OpenSocket(bool reliable) {
  // reliable picks TCP (SOCK_STREAM), otherwise UDP (SOCK_DGRAM); protocol 0 takes the default for
  // the type.
  const SOCKET socket = ::socket(AF_INET, reliable ? SOCK_STREAM : SOCK_DGRAM, 0);
  // INVALID_SOCKET is the all-ones unsigned value, so it is mapped to kNoSocket explicitly.
  if (socket == INVALID_SOCKET) return kNoSocket;
  return static_cast<OsSocket>(socket);
}

void CloseSocket(OsSocket socket) { ::closesocket(AsSocket(socket)); }

bool SetBlocking(OsSocket socket, bool blocking) {
  // FIONBIO takes the non-blocking state, the inverse of the argument: blocking true writes 0.
  u_long nonBlocking = blocking ? 0 : 1;
  return ::ioctlsocket(AsSocket(socket), FIONBIO, &nonBlocking) == 0;
}

bool Bind(OsSocket socket, uint32_t ip, uint16_t port) {
  // ip 0 binds to every local address and port 0 lets the system pick a free port.
  const sockaddr_in address = MakeAddress(ip, port);
  return ::bind(AsSocket(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool Connect(OsSocket socket, uint32_t ip, uint16_t port) {
  // On a UDP socket connect only fixes the peer for later Send and Receive; on a blocking TCP
  // socket it returns after the handshake.
  const sockaddr_in address = MakeAddress(ip, port);
  return ::connect(AsSocket(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
         0;
}

// SOMAXCONN lets the system choose the backlog of pending TCP connections.
bool Listen(OsSocket socket) { return ::listen(AsSocket(socket), SOMAXCONN) == 0; }

OsSocket Accept(OsSocket socket) {
  // The peer's address is not asked for; AcceptReliable sets the new socket's blocking mode itself
  // afterwards.
  const SOCKET accepted = ::accept(AsSocket(socket), nullptr, nullptr);
  if (accepted == INVALID_SOCKET) return kNoSocket;
  return static_cast<OsSocket>(accepted);
}

int Send(OsSocket socket, const void* data, int count) {
  // Flags are 0: Winsock raises no signal on a broken connection, so nothing like MSG_NOSIGNAL is
  // needed.
  return ::send(AsSocket(socket), static_cast<const char*>(data), count, 0);
}

int SendTo(OsSocket socket, const void* data, int count, uint32_t ip, uint16_t port) {
  const sockaddr_in address = MakeAddress(ip, port);
  return ::sendto(AsSocket(socket), static_cast<const char*>(data), count, 0,
                  reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

int Receive(OsSocket socket, void* buffer, int count) {
  // A datagram cut to count comes back as count bytes rather than SOCKET_ERROR.
  return CutDatagram(::recv(AsSocket(socket), static_cast<char*>(buffer), count, 0), count);
}

int ReceiveFrom(OsSocket socket, void* buffer, int count, uint32_t* ip, uint16_t* port) {
  sockaddr_in address{};
  // size goes in as the buffer's length and comes back as the length of the address stored.
  int size = sizeof address;
  const int got = CutDatagram(::recvfrom(AsSocket(socket), static_cast<char*>(buffer), count, 0,
                                         reinterpret_cast<sockaddr*>(&address), &size),
                              count);
  // On failure *ip and *port keep what the caller put there.
  if (got >= 0) {
    *ip = ntohl(address.sin_addr.s_addr);
    *port = ntohs(address.sin_port);
  }
  return got;
}

IoError LastIoError() {
  // WSAGetLastError is per thread, so this must follow the failing call on the same thread before
  // any other Winsock call replaces it.
  switch (WSAGetLastError()) {
    // Both mean a non-blocking call cannot finish now; the library's reads and writes turn
    // WouldBlock into 0 bytes.
    case WSAEWOULDBLOCK:
    case WSAEINPROGRESS:
      return IoError::WouldBlock;
    case WSAECONNREFUSED:
      return IoError::Refused;
    // WSAECONNRESET also comes on a UDP socket after an earlier datagram was refused somewhere;
    // PumpListener skips Reset and Refused and goes on reading.
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case WSAENOTCONN:
      return IoError::Reset;
    default:
      return IoError::Other;
  }
}

int WaitReadable(OsSocket socket, int timeout) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(AsSocket(socket), &readable);
  // timeout is in milliseconds: 1500 becomes 1 s and 500000 microseconds.
  timeval wait{timeout / 1000, (timeout % 1000) * 1000};
  // Winsock ignores the first argument of select; only this socket is in the set, so any positive
  // count means it is readable.
  const int ready = ::select(0, &readable, nullptr, nullptr, &wait);
  if (ready == SOCKET_ERROR) return -1;
  return ready > 0 ? 1 : 0;
}

bool LocalAddress(OsSocket socket, uint32_t* ip, uint16_t* port) {
  sockaddr_in address{};
  int size = sizeof address;
  // A socket bound to every local address reads back ip 0; nlGetLocalAddr turns that into the
  // loopback address.
  if (::getsockname(AsSocket(socket), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return false;
  }
  *ip = ntohl(address.sin_addr.s_addr);
  *port = ntohs(address.sin_port);
  return true;
}

bool ResolveName(const char* name, uint32_t* ip) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  // Only the first IPv4 result is taken; when the lookup fails *ip is left untouched.
  if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr) return false;
  *ip = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
  ::freeaddrinfo(found);
  return true;
}

// The addresses that the machine's own name resolves to.
std::vector<uint32_t> LocalAddresses() {
  // A failure of gethostname or getaddrinfo gives an empty vector rather than an error, so callers
  // cannot tell it from a machine with no addresses.
  std::vector<uint32_t> addresses;
  char name[256];
  if (::gethostname(name, sizeof name) != 0) return addresses;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name, nullptr, &hints, &found) != 0) return addresses;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    addresses.push_back(ntohl(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr));
  }
  ::freeaddrinfo(found);
  return addresses;
}

}  // namespace nl_os
