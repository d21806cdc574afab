#pragma once
// The 162 unit directions that packed vertices index for their normal, tangent and binormal:
// the vertices of an icosahedron subdivided once more, in the order the files use.
#include <cstdint>

#include "gfx3d/vector3.h"

inline constexpr int kPackedNormalCount = 162;
extern const Vector3 kPackedNormalTable[kPackedNormalCount];

// The entry closest to a unit direction n by |n.n - t.n|; on a tie the later entry wins, and an
// exact match ends the search. A zero vector gives entry 0.
uint8_t NearestNormalIndex(Vector3 n);
