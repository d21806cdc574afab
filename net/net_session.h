#pragma once

#include <cstdint>

// The program's one network session (global gNetSession): made by engine start-up, idle until
// the first host or join command, torn down by engine shutdown.
class NetSession {
 public:
  // A new idle session: no socket open, no worker thread.
  static NetSession* Create();
  // Ends the session held in gNetSession (leave messages, worker stopped, sockets closed),
  // frees it and sets gNetSession to null. Does nothing when there is none.
  static void Shutdown();

  int32_t nextPlayerId = 101;
  int32_t requestPlayerId = -1;
  uint8_t isHost = 0;
  int32_t listenSocket = -1;
  int32_t sessionSocket = -1;
  uint8_t stopFlag = 1;
  uint8_t runningFlag = 0;

 private:
  NetSession() = default;
};

extern NetSession* gNetSession;
