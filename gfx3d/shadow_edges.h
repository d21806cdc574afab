#pragma once
// What a part's shadow volume is swept from: the edges of frame 0's triangles with the triangle
// on their other side (found once), and per draw the triangles that face the light and the
// edges between those and the rest, the silhouette.
//
// Edge e of triangle k runs from its corner e to corner (e + 1) mod 3; the part keeps three
// edges per triangle in triangle order (edgeList) and one facing flag per triangle (edgeFlags).
#include "gfx3d/mesh_object.h"
#include "gfx3d/shadow_welds.h"
#include "gfx3d/vector3.h"

// Makes the part's shadow edges from frame 0's triangles, unless it has some already or has no
// frames. Corners are welded by position to the first packed vertex of frame 0 that lies there;
// two edges joining the same two welded corners (either way round) are neighbours, and where
// more than two triangles share an edge the first of them takes the last, the others the first.
void BuildShadowEdges(MeshObjectX& part);

// Marks the triangles that face the light (the light position dotted with the triangle's
// normal (p0 - p1) x (p2 - p1) is positive) and the silhouette edges: edges of a facing
// triangle whose neighbour is missing or does not face the light. vertices holds three corners
// for each triangle of the part's shadow edges (the drawn frame's triangles); the light is in
// the part's own coordinates.
void FindSilhouetteEdges(MeshObjectX& part, const MeshVertex* vertices, Vector3 light);

// The number of triangles the part's shadow edges describe.
inline int ShadowTriangleCount(const MeshObjectX& part) { return part.edgeList.Count() / 3; }
