#include "net/http_download.h"

#include <cstdio>

#include "files/file_stream.h"
#include "net/netlib/nl.h"
#include "runtime/number_convert.h"

namespace {

constexpr int kBufferBytes = 4096;
constexpr int kReadBytes = kBufferBytes - 1;
constexpr const char* kRequestFormat =
    "GET %s HTTP/1.0\r\nHost:%s\r\nAccept: */*\r\nUser-Agent: Corvane game\r\n\r\n";

// A blocking connection to the server, or NL_INVALID. Only this socket blocks: the switch is
// turned off again at once, so that sockets a network session opens later still do not (its
// worker would wait forever on a blocking read).
NLsocket ConnectToServer(const char* server, uint16_t port) {
  NLaddress address;
  if (!nlGetAddrFromName(server, &address) || !nlSetAddrPort(&address, port)) return NL_INVALID;
  nlEnable(NL_BLOCKING_IO);
  const NLsocket socket = nlOpen(0, NL_RELIABLE);
  nlDisable(NL_BLOCKING_IO);
  if (socket != NL_INVALID && !nlConnect(socket, &address)) {
    nlClose(socket);
    return NL_INVALID;
  }
  return socket;
}

// Formats and sends the request; false when it does not fit the buffer or cannot be sent.
bool SendRequest(NLsocket socket, const char* server, const char* path) {
  char request[kBufferBytes];
  const int length = std::snprintf(request, sizeof request, kRequestFormat, path, server);
  if (length < 0 || length >= kBufferBytes) return false;
  return nlWrite(socket, request, length) != -1;
}

// Reads until the server closes the connection, writing the body to the file (when open).
// True when the stream ended normally.
bool ReceiveBody(NLsocket socket, FileStream* file) {
  uint8_t buffer[kBufferBytes];
  HttpHeaderSkipper header;
  for (;;) {
    const NLint got = nlRead(socket, buffer, kReadBytes);
    if (got < 0) return nlGetError() == NL_MESSAGE_END;
    const size_t size = static_cast<size_t>(got);
    const size_t body = header.BodyStart(buffer, size);
    if (file != nullptr && body < size) FileWrite(file, buffer + body, size - body);
  }
}

}  // namespace

size_t HttpHeaderSkipper::BodyStart(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size && newlines_ < 2; ++i) {
    if (data[i] == '\r') continue;
    if (data[i] != '\n') {
      newlines_ = 0;
      continue;
    }
    if (++newlines_ == 2) return i + 1;
  }
  return newlines_ == 2 ? 0 : size;
}

int HttpGetToFile(const char* server, const char* path, uint16_t port, const char* file) {
  if (!nlInit()) return 0;
  nlSelectNetwork(NL_IP);
  nlEnable(NL_SOCKET_STATS);
  const NLsocket socket = ConnectToServer(server, port);
  if (socket == NL_INVALID) {
    nlShutdown();
    return 0;
  }
  // Created only once the server answers; without it the stream is still read to its end.
  FileStream* target = FileCreateOrReport(file);
  bool ended = false;
  if (SendRequest(socket, server, path)) ended = ReceiveBody(socket, target);
  FileClose(target);
  nlClose(socket);
  nlShutdown();
  return ended ? 1 : 0;
}

double CmdHttpDownloadToFile(const BasicString& server, const BasicString& path, double port,
                             const BasicString& file) {
  const uint16_t port16 = static_cast<uint16_t>(NumberToInt32(port) & 0xFFFF);
  return HttpGetToFile(server.CStr(), path.CStr(), port16, file.CStr());
}
