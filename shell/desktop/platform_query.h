#pragma once
// The desktop's answers to the platform query (CmdSystemQuery, runtime/system_commands.h):
// "" gives "WIN32", "GLEXT:<name>" whether the current OpenGL context has that entry point,
// "ID" the machine identifier, "DEVICE" "DESKTOP", "TIME" the local time; other keys "NO_DATA".
#include <cstdint>

#include "runtime/basic_string.h"

// The identifier of this machine: the serial number of volume C: (0xFA17ED when it cannot be
// read) mixed with the build's own constant.
uint32_t MachineIdentifier();

// The identifier as text: its four bytes in memory order, least significant first, each as
// two upper-case hexadecimal digits.
BasicString MachineIdentifierText(uint32_t identifier);
