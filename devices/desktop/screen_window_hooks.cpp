/*
 * The one shared record: the system's procedure and no callback.
 */
#include "devices/desktop/screen_window_hooks.h"

ScreenWindowHooks gScreenWindowHooks;
