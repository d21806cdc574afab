#pragma once

// The eight numbered file channels of the dialect.

// Exit handler: closes all eight channels (writing out what they hold). Start-up also runs it
// before the process is replaced by another program, so a second run finds nothing to do.
void CloseFileChannelsAtExit();
