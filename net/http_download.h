#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/basic_string.h"

// Downloads a resource over HTTP/1.0 into a file, blocking until the server closes the
// connection. Everything after the first empty line of the response goes into the file,
// whatever the status; 1 when the stream ended normally, 0 when there is no network, the
// server cannot be reached, the request cannot be sent or the connection breaks. A target that
// cannot be written is reported (handheld) and the stream is read and dropped.
int HttpGetToFile(const char* server, const char* path, uint16_t port, const char* file);

// The command: the port is truncated to an integer and used as a 16-bit port.
double CmdHttpDownloadToFile(const BasicString& server, const BasicString& path, double port,
                             const BasicString& file);

// Finds the end of a response header across reads: it ends at the second line feed in a row,
// carriage returns between them changing nothing.
class HttpHeaderSkipper {
 public:
  // The offset in this read at which the body starts (size when it has not started).
  size_t BodyStart(const uint8_t* data, size_t size);

 private:
  int newlines_ = 0;
};
