#pragma once
// The commands for lights, fog, culling and the other render options of 3D drawing. Colours
// are 0xBBGGRR numbers; -1 stands for 0xFFFFFFFF.

// Light n (0..7, wrapping) or, for a negative n, the shadow light; cut-off 0 switches it off.
void CmdSetLight(double light, double colour, double x, double y, double z, double dx, double dy,
                 double dz, double cutOff);
void CmdSetCameraLight(double light, double colour);
// Colour -1 switches fog off.
void CmdSetFog(double colour, double exponential, double a, double b);
// 0 no culling, positive and negative the two culling modes.
void CmdSetCullMode(double mode);
void CmdClearDepth();
void CmdSetTextureOffset(double du, double dv);
// Normals of objects ended from now on: 1 per stream entry, 2 shared by vertices at one
// position, others none; the mode is taken modulo 3 keeping its sign.
void CmdSetNormalsMode(double mode);
void CmdSetSphereMapping(double flag);
