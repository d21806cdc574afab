#include "net/http_download.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "files/file_replacement.h"
#include "net/http_response.h"
#include "net/netlib/nl.h"
#include "runtime/number_convert.h"

namespace {

constexpr int kRequestBytes = 4096;
constexpr const char* kRequestFormat =
    "GET %s HTTP/1.0\r\nHost:%s\r\nAccept: */*\r\nUser-Agent: Corvane game\r\n\r\n";

// A line break in the host or path would end the request line or header early and let the
// rest be read as more of the request.
bool FitsOnOneLine(const char* text) { return std::strpbrk(text, "\r\n") == nullptr; }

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
  char request[kRequestBytes];
  const int length = std::snprintf(request, sizeof request, kRequestFormat, path, server);
  if (length < 0 || length >= kRequestBytes) return false;
  return nlWrite(socket, request, length) != -1;
}

// The server's connection as a response source. A read waits for the socket to have bytes
// (or its end) first, so that the blocking socket never waits longer than the silence.
class ConnectionSource : public HttpSource {
 public:
  explicit ConnectionSource(NLsocket socket) : socket_(socket), group_(nlGroupCreate()) {
    nlGroupAddSocket(group_, socket_);
  }
  ~ConnectionSource() override { nlGroupDestroy(group_); }

  int Read(uint8_t* buffer, int size, int silenceMilliseconds) override {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(silenceMilliseconds);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() < 0) return kSilent;
      NLsocket ready;
      const NLint polled =
          nlPollGroup(group_, NL_READ_STATUS, &ready, 1, static_cast<NLint>(left.count()));
      if (polled < 0) return kBroken;
      if (polled == 0) continue;
      const NLint got = nlRead(socket_, buffer, size);
      if (got > 0) return got;
      if (got < 0) return nlGetError() == NL_MESSAGE_END ? kEnd : kBroken;
    }
  }

 private:
  NLsocket socket_;
  NLgroup group_;
};

// Sends the request and takes the response into the file; true when all of it arrived there.
bool Download(NLsocket socket, const char* server, const char* path, FileReplacement& target,
              HttpTimeLimits limits) {
  if (!SendRequest(socket, server, path)) return false;
  ConnectionSource source(socket);
  const auto write = [&target](const uint8_t* data, size_t size) {
    return target.Write(data, size);
  };
  return ReceiveHttpBody(source, write, limits);
}

}  // namespace

int HttpGetToFile(const char* server, const char* path, uint16_t port, const char* file,
                  HttpTimeLimits limits) {
  if (!FitsOnOneLine(server) || !FitsOnOneLine(path)) return 0;
  if (!nlInit()) return 0;
  nlSelectNetwork(NL_IP);
  nlEnable(NL_SOCKET_STATS);
  const NLsocket socket = ConnectToServer(server, port);
  if (socket == NL_INVALID) {
    nlShutdown();
    return 0;
  }
  // Begun only once the server answers; an existing file keeps its old bytes unless the whole
  // response reached the new one.
  FileReplacement target;
  const bool complete = target.BeginOrReport(file) &&
                        Download(socket, server, path, target, limits) &&
                        target.Commit();
  nlClose(socket);
  nlShutdown();
  return complete ? 1 : 0;
}

double CmdHttpDownloadToFile(const BasicString& server, const BasicString& path, double port,
                             const BasicString& file) {
  const uint16_t port16 = static_cast<uint16_t>(NumberToInt32(port) & 0xFFFF);
  return HttpGetToFile(server.CStr(), path.CStr(), port16, file.CStr());
}
