#pragma once
// The commands that build, load, save and query 3D objects. Slot numbers are 0..4095; others
// reach no slot.
#include "runtime/basic_array.h"
#include "runtime/basic_string.h"

// Starts building slot n with a triangle strip.
void CmdObjectStart(double n);
// A vertex at (x, y, z) with texture coordinates (u, v) and the colour 0xBBGGRR; -1, -2 and -3
// start independent triangles, a strip and a fan instead.
void CmdObjectAddVertex(double x, double y, double z, double u, double v, double colour);
void CmdObjectNewStrip();
void CmdObjectEnd();

// Loads slot n from a .ddd file or a collection, found through the pack archive; nothing
// happens when no such file is found.
void CmdLoadObject(const BasicString& fileName, double n);
// Writes the first part of slot n as a binary .ddd file; nothing for a slot without parts.
void CmdSaveObject(const BasicString& fileName, double n);

// Dimensions the array 3 x 9 (all 0) and fills row k with corner k of face `face` of slot n at
// frame f: x, y, z, u, v, colour word, nx, ny, nz. Faces are counted through the parts in order.
// A face outside the object (or negative), or a part on the way without frame f, leaves the
// array at 0.
void CmdGetObjectFace(double n, double f, double face, BasicArray<double>& array);
// The triangles of frame 0 over all parts of slot n.
double CmdGetObjectFaceCount(double n);
