#pragma once

#include <cstdint>

#include "net/http_response.h"
#include "runtime/basic_string.h"

// A server that sends nothing for this long has failed the download.
constexpr int kHttpSilenceMilliseconds = 30000;
// A download that has not ended after this long has failed, however steadily the bytes come:
// the command holds the program until it ends. Ten minutes carry some megabytes over a slow
// line and far more over a fast one.
constexpr int kHttpDownloadMilliseconds = 10 * 60 * 1000;

// Downloads a resource over HTTP/1.0 into a file, blocking until the server closes the
// connection. Everything after the first empty line of the response goes into the file,
// whatever the status. 1 when the header ended, the server closed the connection normally and
// every byte reached the file; 0 when there is no network, the server cannot be reached, the
// host or path holds a line break (it would split the request), the request cannot be sent,
// the connection breaks, the server stays silent for the limits' silence, the whole takes
// longer than their total, the header never ends or the file cannot be written. The file is
// replaced only when the download succeeds: until then and after a failure it keeps its old
// bytes (a file that was not there is not made). A target that cannot be written is reported
// (handheld).
int HttpGetToFile(const char* server, const char* path, uint16_t port, const char* file,
                  HttpTimeLimits limits = {kHttpSilenceMilliseconds, kHttpDownloadMilliseconds});

// The command: the port is truncated to an integer and used as a 16-bit port.
double CmdHttpDownloadToFile(const BasicString& server, const BasicString& path, double port,
                             const BasicString& file);
