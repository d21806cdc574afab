#pragma once
// The desktop's file requester: the system's open or save dialog over the game.
#include "runtime/basic_string.h"

// The dialog's filter buffer and the longest filter text it takes: the text, then two zero
// bytes ending the list.
inline constexpr int kDialogFilterBytes = 1024;
inline constexpr int kLongestDialogFilter = kDialogFilterBytes - 2;

// Turns a filter written as "description|pattern|description|pattern" into the dialog's list
// of zero-separated texts ended by an empty one. A longer text than the buffer takes is cut.
void FillDialogFilter(const char* filter, char (&buffer)[kDialogFilterBytes]);

// Shows the open dialog (openFlag not 0) or the save dialog with the filter, the game window
// hidden meanwhile (full screen is left and entered again). The chosen file with '/' between
// its folders, or "" when the dialog was cancelled or failed. The current directory is the
// same afterwards.
BasicString CmdFileRequester(double openFlag, const BasicString& filter);
