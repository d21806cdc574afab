/*
 * Turns host names and dotted addresses into NLaddress values through nl_os::ResolveName, sets
 * their port and prints them as text. Each failure records NL_BAD_ADDR for the calling thread.
 */
#include <cstdio>

#include "net/netlib/nl.h"
#include "net/netlib/nl_state.h"

NLboolean nlGetAddrFromName(const char* name, NLaddress* address) {
  if (name == nullptr || name[0] == '\0' || address == nullptr) {
    nl_internal::SetError(NL_BAD_ADDR);
    return NL_FALSE;
  }
  uint32_t ip = 0;
  if (!nl_os::ResolveName(name, &ip)) {
    nl_internal::SetError(NL_BAD_ADDR);
    address->valid = NL_FALSE;
    return NL_FALSE;
  }
  *address = NLaddress{ip, 0, NL_TRUE};
  return NL_TRUE;
}

NLboolean nlSetAddrPort(NLaddress* address, NLushort port) {
  if (address == nullptr) {
    nl_internal::SetError(NL_BAD_ADDR);
    return NL_FALSE;
  }
  address->port = port;
  return NL_TRUE;
}

char* nlAddrToString(const NLaddress* address, char* text) {
  const uint32_t ip = address->ip;
  std::snprintf(text, 22, "%u.%u.%u.%u:%u", (ip >> 24) & 0xFFu, (ip >> 16) & 0xFFu,
                (ip >> 8) & 0xFFu, ip & 0xFFu, static_cast<unsigned>(address->port));
  return text;
}
