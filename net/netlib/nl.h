#pragma once

#include <cstdint>

// The socket and thread library that the network sessions and the HTTP download are written
// against: only what they use. Sockets are small integer handles (never reused within a run);
// every failing call records an error number for the calling thread (nlGetError).
//
// Unreliable sockets emulate connections over UDP: a listening socket hands out one
// connection per peer address (nlAcceptConnection), all served through the listening port;
// a connected socket talks to one peer only; closing either side tells the other, whose reads
// then end with NL_MESSAGE_END.

using NLsocket = int32_t;
using NLint = int32_t;
using NLenum = int32_t;
using NLboolean = uint8_t;
using NLushort = uint16_t;

constexpr NLboolean NL_FALSE = 0;
constexpr NLboolean NL_TRUE = 1;
constexpr NLsocket NL_INVALID = -1;

// Network types.
constexpr NLenum NL_IP = 3;
// Socket types.
constexpr NLenum NL_RELIABLE = 16;    // TCP
constexpr NLenum NL_UNRELIABLE = 17;  // UDP with connection emulation
// Switches for nlEnable.
constexpr NLenum NL_BLOCKING_IO = 32;  // sockets opened from now on block on read and write
constexpr NLenum NL_SOCKET_STATS = 33;
// Poll kinds.
constexpr NLenum NL_READ_STATUS = 48;

// Error numbers.
constexpr NLenum NL_NO_ERROR = 0;
constexpr NLenum NL_NO_NETWORK = 257;
constexpr NLenum NL_OUT_OF_MEMORY = 258;
constexpr NLenum NL_INVALID_ENUM = 259;
constexpr NLenum NL_INVALID_SOCKET = 260;
constexpr NLenum NL_INVALID_PORT = 261;
constexpr NLenum NL_SYSTEM_ERROR = 262;
constexpr NLenum NL_SOCK_DISCONNECT = 263;
constexpr NLenum NL_NOT_LISTEN = 264;
constexpr NLenum NL_CON_REFUSED = 265;
constexpr NLenum NL_NO_PENDING = 266;
constexpr NLenum NL_BAD_ADDR = 267;
constexpr NLenum NL_MESSAGE_END = 268;
constexpr NLenum NL_INVALID_GROUP = 269;
constexpr NLenum NL_NOT_INITIALIZED = 270;

// An IPv4 address and port, in host byte order.
struct NLaddress {
  uint32_t ip = 0;
  uint16_t port = 0;
  NLboolean valid = NL_FALSE;
};

// Initialisation is counted: every nlInit needs its nlShutdown. When the count returns to 0
// every socket still open is closed.
NLboolean nlInit();
void nlShutdown();
NLboolean nlSelectNetwork(NLenum network);
NLboolean nlEnable(NLenum name);
NLboolean nlDisable(NLenum name);
NLenum nlGetError();

// A socket bound to port (0: any free port) on the local address chosen by nlSetLocalAddr, at
// first every local address.
NLsocket nlOpen(NLushort port, NLenum type);
// The local address that sockets opened from now on are bound to, for a machine with several;
// ip 0 is every local address again. The port is not used.
NLboolean nlSetLocalAddr(const NLaddress* address);
NLboolean nlListen(NLsocket socket);
// A new connection from a peer of a listening socket; NL_INVALID with NL_NO_PENDING when none
// waits, NL_NOT_LISTEN when the socket does not listen.
NLsocket nlAcceptConnection(NLsocket socket);
NLboolean nlConnect(NLsocket socket, const NLaddress* address);
// Bytes read (one datagram on unreliable sockets), 0 when nothing is pending on a
// non-blocking socket, -1 on failure (NL_MESSAGE_END when the peer closed the connection).
NLint nlRead(NLsocket socket, void* buffer, NLint count);
// Bytes accepted, -1 on failure.
NLint nlWrite(NLsocket socket, const void* buffer, NLint count);
NLboolean nlClose(NLsocket socket);

// The socket's own address; an unspecified local address reads as the loopback address, the
// one that surely reaches this machine.
NLboolean nlGetLocalAddr(NLsocket socket, NLaddress* address);
// The address of the peer at the other end of an unreliable connection (connected or
// accepted).
NLboolean nlGetRemoteAddr(NLsocket socket, NLaddress* address);
// This machine's IPv4 addresses, each with the port of the socket opened last; the array
// stays valid until the next call. *count gets the number of addresses.
NLaddress* nlGetAllLocalAddr(NLint* count);
// A host name or dotted address (port 0).
NLboolean nlGetAddrFromName(const char* name, NLaddress* address);
NLboolean nlSetAddrPort(NLaddress* address, NLushort port);
// "a.b.c.d:port" into text (at least 22 bytes); gives text.
char* nlAddrToString(const NLaddress* address, char* text);

// Socket groups for polling many connections at once.
using NLgroup = int32_t;
NLgroup nlGroupCreate();
NLboolean nlGroupDestroy(NLgroup group);
NLboolean nlGroupAddSocket(NLgroup group, NLsocket socket);
NLboolean nlGroupDeleteSocket(NLgroup group, NLsocket socket);
// Fills sockets with up to number members that have data (or a pending end) to read; waits
// up to timeout milliseconds for one (0: only looks). Gives the count, -1 on failure.
NLint nlPollGroup(NLgroup group, NLenum name, NLsocket* sockets, NLint number, NLint timeout);

// Threads and mutexes.
using NLthreadFunc = void* (*)(void* data);
struct NLthreadRecord;
using NLthreadID = NLthreadRecord*;
// Starts func(data); null when it cannot. A thread that is not joinable runs detached: its
// result only tells success from failure and must not be joined.
NLthreadID nlThreadCreate(NLthreadFunc func, void* data, NLboolean joinable);
NLboolean nlThreadJoin(NLthreadID thread, void** status);
void nlThreadSleep(NLint milliseconds);

struct NLmutexRecord;
using NLmutex = NLmutexRecord*;
NLboolean nlMutexInit(NLmutex* mutex);
NLboolean nlMutexLock(NLmutex* mutex);
NLboolean nlMutexUnlock(NLmutex* mutex);
NLboolean nlMutexDestroy(NLmutex* mutex);
