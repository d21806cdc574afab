#pragma once

#include <ctime>

// How the handheld's sleep command sleeps: ms / 1000 seconds and ms % 1000 milliseconds in
// one timespec. Tests put a recorder in place of the system's sleep. Returns the function
// that was in place; null restores the system's sleep.
using SleepFunction = void (*)(const timespec& duration);
SleepFunction SetSleepFunction(SleepFunction sleep);
