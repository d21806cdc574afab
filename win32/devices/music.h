#pragma once

// Ends the current music: its loop thread, then its window. The caller holds gMediaLock.
void EndMusic();
