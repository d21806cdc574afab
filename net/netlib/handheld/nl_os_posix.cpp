/*
 * Implements the same nl_os calls on BSD sockets, where a socket is a file descriptor and a
 * failure is -1 with errno set. No library start-up is needed, so Startup and Cleanup do nothing.
 * Addresses go to network order through MakeAddress and come back through ntohl and ntohs, and
 * LastIoError maps errno onto the four IoError kinds. Sends pass MSG_NOSIGNAL so that a vanished
 * peer makes the send fail with EPIPE rather than raise SIGPIPE.
 */
#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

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

// The descriptor round-trips through intptr_t unchanged; kNoSocket (-1) matches the -1 that socket
// and accept give on failure.
int AsFd(OsSocket socket) { return static_cast<int>(socket); }

}  // namespace

bool Startup() { return true; }
void Cleanup() {}

OsSocket OpenSocket(bool reliable) {
  const int fd = ::socket(AF_INET, reliable ? SOCK_STREAM : SOCK_DGRAM, 0);
  // Any negative result is a failure; otherwise the descriptor itself is the OsSocket.
  return fd < 0 ? kNoSocket : fd;
}

void CloseSocket(OsSocket socket) { ::close(AsFd(socket)); }

bool SetBlocking(OsSocket socket, bool blocking) {
  // The other status flags are read first and kept, so only O_NONBLOCK changes: flags with
  // O_NONBLOCK set and blocking true lose just that bit.
  const int flags = ::fcntl(AsFd(socket), F_GETFL, 0);
  if (flags < 0) return false;
  return ::fcntl(AsFd(socket), F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

bool Bind(OsSocket socket, uint32_t ip, uint16_t port) {
  const sockaddr_in address = MakeAddress(ip, port);
  return ::bind(AsFd(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool Connect(OsSocket socket, uint32_t ip, uint16_t port) {
  const sockaddr_in address = MakeAddress(ip, port);
  return ::connect(AsFd(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool Listen(OsSocket socket) { return ::listen(AsFd(socket), SOMAXCONN) == 0; }

OsSocket Accept(OsSocket socket) {
  const int fd = ::accept(AsFd(socket), nullptr, nullptr);
  return fd < 0 ? kNoSocket : fd;
}

int Send(OsSocket socket, const void* data, int count) {
  // MSG_NOSIGNAL turns a send on a reset connection into -1 with EPIPE, which LastIoError reports
  // as Reset.
  return static_cast<int>(::send(AsFd(socket), data, static_cast<size_t>(count), MSG_NOSIGNAL));
}

int SendTo(OsSocket socket, const void* data, int count, uint32_t ip, uint16_t port) {
  const sockaddr_in address = MakeAddress(ip, port);
  return static_cast<int>(::sendto(AsFd(socket), data, static_cast<size_t>(count), MSG_NOSIGNAL,
                                   reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

int Receive(OsSocket socket, void* buffer, int count) {
  // A UDP datagram longer than count is cut to count bytes and the rest discarded, so no
  // truncation case is needed here.
  return static_cast<int>(::recv(AsFd(socket), buffer, static_cast<size_t>(count), 0));
}

int ReceiveFrom(OsSocket socket, void* buffer, int count, uint32_t* ip, uint16_t* port) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  const ssize_t got = ::recvfrom(AsFd(socket), buffer, static_cast<size_t>(count), 0,
                                 reinterpret_cast<sockaddr*>(&address), &size);
  // *ip and *port are written only when a datagram was read.
  if (got >= 0) {
    *ip = ntohl(address.sin_addr.s_addr);
    *port = ntohs(address.sin_port);
  }
  return static_cast<int>(got);
}

IoError LastIoError() {
  // errno is per thread and must be read before any other call that may set it.
  switch (errno) {
    // EAGAIN and EWOULDBLOCK are the same value on many systems, and a duplicate case label would
    // not compile, so the second is added only where they differ.
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    // EINPROGRESS comes from a non-blocking connect that has not finished.
    case EINPROGRESS:
      return IoError::WouldBlock;
    case ECONNREFUSED:
      return IoError::Refused;
    case ECONNRESET:
    // EPIPE is what a send with MSG_NOSIGNAL gives on a connection that has been closed.
    case EPIPE:
    case ENOTCONN:
      return IoError::Reset;
    default:
      return IoError::Other;
  }
}

int WaitReadable(OsSocket socket, int timeout) {
  pollfd entry{AsFd(socket), POLLIN, 0};
  // timeout goes to poll in milliseconds as it is; 0 only looks.
  const int ready = ::poll(&entry, 1, timeout);
  // Any positive count counts as readable, since a hangup or error event also lets the next read
  // return at once.
  if (ready < 0) return -1;
  return ready > 0 ? 1 : 0;
}

bool LocalAddress(OsSocket socket, uint32_t* ip, uint16_t* port) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  // A socket bound to every local address reads back ip 0 here.
  if (::getsockname(AsFd(socket), reinterpret_cast<sockaddr*>(&address), &size) != 0) return false;
  *ip = ntohl(address.sin_addr.s_addr);
  *port = ntohs(address.sin_port);
  return true;
}

bool ResolveName(const char* name, uint32_t* ip) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  // Only the first IPv4 result is taken; on failure *ip is left untouched.
  if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr) return false;
  *ip = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
  ::freeaddrinfo(found);
  return true;
}

// Walks the interfaces themselves: each interface with an IPv4 address adds it, loopback included,
// and entries with no address or another family are skipped.
std::vector<uint32_t> LocalAddresses() {
  std::vector<uint32_t> addresses;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return addresses;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    addresses.push_back(
        ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr));
  }
  ::freeifaddrs(list);
  return addresses;
}

}  // namespace nl_os
