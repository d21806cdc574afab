#pragma once
// Releasing OpenGL objects that 3D objects and their slots own; a name of 0 is never passed.
#include <cstdint>

void ReleaseGLDisplayLists(const uint32_t* names, int count);
void ReleaseGLTextures(const uint32_t* names, int count);
// Per build (gfx3d/<build>/gl_names.cpp): buffers come from an extension that each build loads
// its own way.
void ReleaseGLBuffers(const uint32_t* names, int count);
