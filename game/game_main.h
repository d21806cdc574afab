#pragma once

// The game's main routine: the program ends when it returns.
double GameMain();
