#pragma once

#include "runtime/basic_string.h"

// The dialect's sound, music and movie commands. The sound commands convert their numbers
// and play the sound slots (gSoundSlots) of either build; the music and movie commands are
// each back end's own (devices/handheld/music_commands.cpp, devices/desktop/music_commands.cpp).

// The commands reach the slots 0 to kLastCommandSoundSlot; larger numbers use that slot.
inline constexpr int kLastCommandSoundSlot = 127;

// Loads the file (resolved through the pack archive) into the slot, in as many copies as the
// back end keeps to let the sample overlap itself. A negative slot does nothing.
void CmdLoadSound(BasicString fileName, double slot, double copies);
// Plays the slot's sample once: pan -1..1 (the handheld mixes to both sides), volume 0..1.
// The sound id (channel or copy + 256 x slot), or -1 when nothing was started.
double CmdPlaySound(double slot, double pan, double volume);
// 1 while the sound of that id still plays, else 0.
double CmdSoundPlaying(double soundId);
void CmdStopAllSounds();

// Replaces the current music with the file, looped for ever. On the handheld the name is
// opened as it stands, a file that cannot be played prints "PLAYMUSIC:" and the mixer's
// reason, and either way the music volume becomes full.
void CmdPlayMusic(const BasicString& fileName);
// Stops and frees the current music.
void CmdStopMusic();
// Music volume 0..1; values outside are held to the ends.
void CmdSetMusicVolume(double volume);

// Movies are played on the desktop only; on the handheld each of these says so and does
// nothing.
void CmdPlayMovie(const BasicString& fileName);
void CmdLoopMovie(const BasicString& fileName);
double CmdMovieQuery();
