/*
 * The single frame-time record shared by start-up and every frame step.
 */
#include "runtime/frame_times.h"

FrameTimes gFrameTimes;
