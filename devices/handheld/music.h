#pragma once
// The handheld's music: one stream that the mixer plays beside the sound slots.
#include <SDL_mixer.h>

// The current music, or null.
extern Mix_Music* gMusic;

// Frees the current music (which stops it); none is current afterwards.
void FreeCurrentMusic();
