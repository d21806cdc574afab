#pragma once

#include <cstdint>
#include <vector>

// The operating system's sockets as the library needs them: IPv4 only, addresses and ports in
// host byte order. Each build links one implementation (BSD sockets or Winsock).
namespace nl_os {

using OsSocket = intptr_t;
constexpr OsSocket kNoSocket = -1;

// What a failed send or receive means to the caller.
enum class IoError { WouldBlock, Refused, Reset, Other };

bool Startup();
void Cleanup();

OsSocket OpenSocket(bool reliable);
void CloseSocket(OsSocket socket);
bool SetBlocking(OsSocket socket, bool blocking);
bool Bind(OsSocket socket, uint32_t ip, uint16_t port);
bool Connect(OsSocket socket, uint32_t ip, uint16_t port);
bool Listen(OsSocket socket);
OsSocket Accept(OsSocket socket);

// Bytes moved, or -1 with LastIoError telling why. A datagram longer than the buffer is cut
// to it (a receive never fails for that alone).
int Send(OsSocket socket, const void* data, int count);
int SendTo(OsSocket socket, const void* data, int count, uint32_t ip, uint16_t port);
int Receive(OsSocket socket, void* buffer, int count);
int ReceiveFrom(OsSocket socket, void* buffer, int count, uint32_t* ip, uint16_t* port);
IoError LastIoError();

// 1 when a read would not block, 0 when not within timeout milliseconds, -1 on failure.
int WaitReadable(OsSocket socket, int timeout);

bool LocalAddress(OsSocket socket, uint32_t* ip, uint16_t* port);
bool ResolveName(const char* name, uint32_t* ip);
std::vector<uint32_t> LocalAddresses();

}  // namespace nl_os
