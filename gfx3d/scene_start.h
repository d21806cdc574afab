#pragma once
// What each build does its own way around the shared switch to 3D (gfx3d/projection_gl.cpp,
// gfx3d/frame_commands.cpp); defined in gfx3d/handheld/ and gfx3d/desktop/.
class Rainbows3D;

// The depth buffer as a scene starts: the handheld clears it; the desktop's frame present has
// cleared it already.
void ClearDepthForScene(Rainbows3D& renderer);

// The build's own last step of the switch to 3D, before the textures are unbound: the handheld
// device draws its polygons as shapes of the scene from now on; the desktop lights only the
// front of faces.
void FinishSwitchTo3D(Rainbows3D& renderer);
