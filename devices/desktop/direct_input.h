#pragma once
// DirectInput 7's declarations, for the desktop input device's own files and its tests.
#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0700
#endif
#include <windows.h>
// DirectInput after windows.h.
#include <dinput.h>
