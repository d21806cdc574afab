#pragma once
// Releasing OpenGL objects that 3D objects and their slots own. Each build's OpenGL layer
// defines these; a name of 0 is never passed.
#include <cstdint>

void ReleaseGLDisplayLists(const uint32_t* names, int count);
void ReleaseGLTextures(const uint32_t* names, int count);
void ReleaseGLBuffers(const uint32_t* names, int count);
