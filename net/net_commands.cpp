/*
 * The dialect's network commands on gNetSession, taking ids and ports as number text. Most give a
 * neutral value (0, "", "-1" or "NO_DATA") when there is no session. A command either sends a
 * message on the session socket, asks the session through Request and reads the answer from the
 * same message, or takes a received text from a local player's queue under the session lock.
 * CmdNetPopMessage records the sender that CmdNetSenderOfLastMessage later reports, so these two
 * are called in that order.
 */
#include "net/net_commands.h"

#include <cstdio>
#include <cstring>

#include "net/net_session.h"
#include "runtime/number_convert.h"
#include "runtime/number_text.h"

// Set by CmdNetPopMessage when it takes a message; a pop that finds nothing leaves it as it was.
int32_t gLastMessageSender = 0;

namespace {

constexpr int kAddressListBytes = 4096;
constexpr int kAddressRoom = 32;

BasicString IdText(int32_t id) { return BasicString(static_cast<double>(id)); }

}  // namespace

NLushort NetPortFromText(const BasicString& text) {
  const double value = text.ToNumber();
  // The negated test also sends text whose number is not a number to kNetDefaultPort, as well as
  // "0" and "-5". Other values keep their low 16 bits: "70000" gives 70000 - 65536 = 4464.
  if (!(value > 0)) return kNetDefaultPort;
  return static_cast<NLushort>(NumberToUInt32(value) & 0xFFFFu);
}

int32_t NetIdFromText(const BasicString& text) { return NumberToInt32(text.ToNumber()); }

double CmdNetStartHost(const BasicString& port) {
  if (gNetSession == nullptr) return 0;
  return gNetSession->Host(NetPortFromText(port)) ? 1 : 0;
}

double CmdNetConnectToHost(const BasicString& address, const BasicString& port) {
  if (gNetSession == nullptr) return 0;
  return gNetSession->Join(address.CStr(), NetPortFromText(port)) ? 1 : 0;
}

BasicString CmdNetAddLocalPlayer(const BasicString& name) {
  if (gNetSession == nullptr) return IdText(-1);
  return IdText(gNetSession->AddLocalPlayer(name.CStr()));
}

double CmdNetSendText(const BasicString& sender, const BasicString& recipient,
                      const BasicString& text) {
  if (gNetSession == nullptr) return 0;
  int32_t to = NetIdFromText(recipient);
  // A recipient of 0 is passed on as -1.
  if (to == 0) to = -1;
  NetMessage message(kNetText, to, NetIdFromText(sender));
  message.SetPayloadText(text.CStr());
  return gNetSession->SendMessage(gNetSession->sessionSocket, message) ? 1 : 0;
}

BasicString CmdNetPopMessage(const BasicString& id) {
  if (gNetSession == nullptr) return BasicString();
  const int32_t wanted = NetIdFromText(id);
  NetMessage message;
  {
    // The lock is held only while the front message is copied out and removed. The sender and text
    // are then read from the copy after the lock is released.
    NetSessionLock lock(*gNetSession);
    NetPlayer* owner = nullptr;
    for (NetPlayer& player : gNetSession->localPlayers) {
      if (player.id == wanted) {
        owner = &player;
        break;
      }
    }
    // An unknown id and an empty queue both give "".
    if (owner == nullptr || owner->queue.empty()) return BasicString();
    message = owner->queue.front();
    owner->queue.pop_front();
  }
  gLastMessageSender = message.Sender();
  return BasicString(message.PayloadText());
}

BasicString CmdNetSenderOfLastMessage() {
  char text[kNumberTextRoom];
  WriteIntegerText(gLastMessageSender, kBuildTarget, text);
  return BasicString(text);
}

double CmdNetCountPlayers() {
  if (gNetSession == nullptr) return 0;
  NetMessage request(kNetCountRequest, 0, 0);
  // The count is read from the request message itself once Request has succeeded.
  if (!gNetSession->Request(request)) return 0;
  return request.PayloadInt32();
}

BasicString CmdNetPlayerIdByIndex(double index) {
  if (gNetSession == nullptr) return IdText(0);
  NetMessage request(kNetIdByIndexRequest, 0, 0);
  request.SetPayloadInt32(NumberToInt32(index));
  if (!gNetSession->Request(request)) return IdText(0);
  return IdText(request.PayloadInt32());
}

BasicString CmdNetPlayerNameById(const BasicString& id) {
  if (gNetSession == nullptr) return BasicString("NO_DATA");
  NetMessage request(kNetNameRequest, 0, 0);
  request.SetPayloadInt32(NetIdFromText(id));
  if (!gNetSession->Request(request)) return BasicString("NO_DATA");
  return BasicString(request.PayloadText());
}

double CmdNetRemovePlayerById(const BasicString& id) {
  const int32_t leaving = NetIdFromText(id);
  // A negative id sends nothing, and the command gives 1 either way.
  if (gNetSession != nullptr && leaving >= 0) {
    NetMessage leave(kNetLeave, 0, leaving);
    gNetSession->SendMessage(gNetSession->sessionSocket, leave);
  }
  return 1;
}

BasicString CmdNetListLocalAddresses() {
  if (gNetSession == nullptr) return BasicString();
  // Any running session is reset before the probe socket is opened on the default port. The probe
  // stays open while the addresses are read and formatted.
  gNetSession->Reset();
  const NLsocket probe = nlOpen(kNetDefaultPort, NL_UNRELIABLE);
  if (probe == NL_INVALID) return BasicString();
  NLint count = 0;
  const NLaddress* addresses = nlGetAllLocalAddr(&count);
  BasicString list = FormatAddressList(addresses, count);
  nlClose(probe);
  return list;
}

BasicString FormatAddressList(const NLaddress* addresses, int count) {
  char text[kAddressListBytes] = {};
  size_t used = 0;
  for (int i = 0; i < count; ++i) {
    char address[22];
    nlAddrToString(&addresses[i], address);
    // snprintf returns the length it wanted to write. The check below stops while at least 32
    // bytes are still free, so an entry of one address and "|" has room. If used reaches 4070
    // after an entry, 4070 + 32 = 4102 passes 4096, so the later addresses are dropped and the
    // text ends in "|".
    used += static_cast<size_t>(
        std::snprintf(text + used, sizeof text - used, "%s%s", address, i + 1 < count ? "|" : ""));
    if (used + kAddressRoom > kAddressListBytes) break;
  }
  return BasicString(text);
}
