#pragma once

#include "runtime/basic_string.h"

// The dialect's file channel commands. Channels are numbers 0 to 7 (see ChannelHandle); a bad
// channel number ends the program with runtime error 7, and using a closed channel or any read
// or write that does not complete ends it with runtime error 3. Integers are stored
// little-endian; see channel_values.h for how numbers become bytes in each build.

// Closes the channel, then opens the file: for reading when mode is not 0 (the length is
// measured), for writing when it is 0 (the file is created or truncated at once; the handheld
// prints "can't write to file: <name>" when it cannot be). Names are not looked up in the pack
// archive. Returns 1 when the channel is open afterwards, else 0; a failed open is no error.
double CmdChannelOpen(double channel, const BasicString& name, double mode);
// Closing a file whose written bytes do not reach it (a full memory card) is runtime error 3,
// here and when an open closes what the channel held.
void CmdChannelClose(double channel);

// Binary writes of the value's low 8, 16 or 32 bits, and of a double's 8 bytes.
void CmdChannelWriteByte(double channel, double value);
void CmdChannelWriteWord(double channel, double value);
void CmdChannelWriteLong(double channel, double value);
void CmdChannelWriteDouble(double channel, double value);
// The text's bytes, without terminator or length. An empty text writes nothing.
void CmdChannelWriteString(double channel, const BasicString& text);
// The text followed by CR LF.
void CmdChannelWriteLine(double channel, const BasicString& text);
// The number's text (10 significant digits) as a line.
void CmdChannelWriteNumberLine(double channel, double value);

// Binary reads; integers come back unsigned (0 to 255, 65535 or 4294967295).
double CmdChannelReadByte(double channel);
double CmdChannelReadWord(double channel);
double CmdChannelReadLong(double channel);
double CmdChannelReadDouble(double channel);
// The next text line (see ReadTextLine). Ending the file before the line's first byte is
// runtime error 3.
BasicString CmdChannelReadLine(double channel);
// The next text line read as a number (0 when it holds none).
double CmdChannelReadNumberLine(double channel);
// Exactly count bytes (truncated toward zero) as a text, which ends at its first zero byte.
// A count of at most 0 gives the empty string without looking at the channel. Asking for
// more bytes than the file has left is runtime error 3, checked before anything is read.
BasicString CmdChannelReadChars(double channel, double count);

// 1 when the channel has consumed its whole length, else 0. A closed channel or one opened
// for writing has length 0 and is at its end.
double CmdChannelAtEnd(double channel);
