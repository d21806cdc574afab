#include "net/net_session.h"

#include "runtime/call_trace.h"

NetSession* gNetSession = nullptr;

NetSession* NetSession::Create() {
  TraceCall("NetSession::Create");
  return new NetSession();
}

void NetSession::Shutdown() {
  if (gNetSession == nullptr) return;
  TraceCall("NetSession::Shutdown");
  delete gNetSession;
  gNetSession = nullptr;
}
