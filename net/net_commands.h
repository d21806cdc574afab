#pragma once

#include <cstdint>

#include "net/netlib/nl.h"
#include "runtime/basic_string.h"

// The dialect's network commands, on gNetSession. Player ids and ports travel as number text.

// Sender id of the last message taken by CmdNetPopMessage (0 at first).
extern int32_t gLastMessageSender;

// A port text: values not above 0 select 26000, others keep their low 16 bits.
NLushort NetPortFromText(const BasicString& text);
// A player id text, truncated to an int32.
int32_t NetIdFromText(const BasicString& text);

// 1 when a session is hosted on the port, else 0.
double CmdNetStartHost(const BasicString& port);
// 1 when the host at the address (empty: this machine) answered, else 0.
double CmdNetConnectToHost(const BasicString& address, const BasicString& port);
// The new player's id as text; "-1" when no id came.
BasicString CmdNetAddLocalPlayer(const BasicString& name);
// Sends text from sender to recipient (0: every player but the sender); 1 unless the write
// failed.
double CmdNetSendText(const BasicString& sender, const BasicString& recipient,
                      const BasicString& text);
// The oldest text received for that local player, "" when none.
BasicString CmdNetPopMessage(const BasicString& id);
BasicString CmdNetSenderOfLastMessage();
// The number of visible players of the session, 0 on failure.
double CmdNetCountPlayers();
// The id of the visible player at the 0-based index, "0" when none or on failure.
BasicString CmdNetPlayerIdByIndex(double index);
// The player's name, "NO_DATA" on failure.
BasicString CmdNetPlayerNameById(const BasicString& id);
// Asks the host to remove the player; always 1.
double CmdNetRemovePlayerById(const BasicString& id);
// This machine's addresses as "a.b.c.d:26000" separated by "|"; "" when none. Ends a running
// session.
BasicString CmdNetListLocalAddresses();

// The address list's text: entries separated by "|", stopping once the text plus 32 would
// pass 4096 bytes.
BasicString FormatAddressList(const NLaddress* addresses, int count);
