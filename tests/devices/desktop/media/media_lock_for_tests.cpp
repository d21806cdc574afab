#include <windows.h>

#include "devices/desktop/music.h"

// The desktop start-up makes the media lock; the device tests run without it.
namespace {
const bool gMediaLockReady = (InitializeCriticalSection(&gMediaLock), true);
}  // namespace
