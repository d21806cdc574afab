#pragma once
// The desktop's error log, "ErrorLog.txt" in the system's temporary directory: one line per
// message, ended by CR LF, each written by its own open, append and close. Start-up deletes it,
// so a log holds only the lines of the last run. A line that cannot be written is lost
// silently.
#include <string>

// The log's path: the temporary directory followed directly by "ErrorLog.txt", with every '/'
// turned into '\'.
std::string ErrorLogPath();

// Appends the text as one line; a null text is written as "null".
void AppendErrorLog(const char* text);

void DeleteErrorLog();
