#include "gfx3d/mesh_build.h"

// The desktop draws every part from vertex arrays; it keeps no display lists.
void CompileFrameDisplayLists(MeshObjectX&) {}
