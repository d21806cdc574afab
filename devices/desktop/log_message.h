#pragma once
// The desktop's sink for messages such as a shader's compile log: with the debug setting on
// they go to an attached debugger (as debug output, with a line end), otherwise each is one
// line of the error log. A null text is logged as "null".
void LogMessage(const char* text);
