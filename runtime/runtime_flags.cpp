/*
 * Defines the quit and pause flags and the window handle; any non-zero flag stores 1.
 */
#include "runtime/runtime_flags.h"

uint8_t gEscEnds = 1;
uint8_t gAutoPause = 0;
void* gMainWindow = nullptr;

void CmdSetEscEnds(double flag) { gEscEnds = flag != 0 ? 1 : 0; }
