/*
 * The handheld's GL turn and context check, both forwarded to its context functions.
 */
#include "devices/handheld/gl_context.h"
#include "gfx3d/gl_api.h"

void TakeGLTurn() { BeginGLDrawing(); }

bool GLContextCurrent() { return HasGLContext(); }
