#pragma once
// The geometry of the 3D engine's collision and picking tests: boxes, spheres, rays and cones
// against single triangles, and the rigid inverse that brings world-space query shapes into an
// object part's own coordinates. Pure float arithmetic, no state between calls.
#include "gfx3d/matrix4.h"
#include "gfx3d/vector3.h"

// The inverse of m taken as a rotation plus translation: the upper 3 x 3 part transposed, the
// translation -(R^T t), the last row (0, 0, 0, 1). Scalings in m are not undone.
Matrix4 RigidInverse(const Matrix4& m);
// m (p, 1) without the division by w.
Vector3 TransformPoint(const Matrix4& m, Vector3 p);

// 1 when the box C + s1 A1 + s2 A2 + s3 A3 (each s in -1..1) and the triangle overlap, by
// separating axes; touching counts as overlap.
int OrientedBoxHitsTriangle(Vector3 c, Vector3 a1, Vector3 a2, Vector3 a3, Vector3 v0, Vector3 v1,
                            Vector3 v2);

// 1 when the sphere crosses the plane of the polygon (vertices v, count n) inside it or within
// radius of one of its edges. A centre exactly radius away from the plane does not cross.
int SphereHitsTriangle(const Vector3* v, Vector3 centre, int count, float radius);
// The edge part of SphereHitsTriangle: 1 when an edge passes closer than radius to the centre.
int SphereHitsEdges(Vector3 centre, const Vector3* v, int count, float radius);

// 1 when the angles the polygon's edges subtend at p add up to (nearly) a full turn.
int PointInPolygonAngleSum(Vector3 p, const Vector3* v, int count);

// The parameter r of the hit of the line P0 + r (P1 - P0) with the triangle v, 0 for none.
float RayHitsTriangle(const Vector3* v, Vector3 p0, Vector3 p1);

// 1 when the cone from apex along the unit axis with cos(half-angle) touches the triangle.
int ConeHitsTriangle(Vector3 axis, Vector3 apex, float cosHalfAngle, const Vector3* v);

// The point of the segment A-B closest to p.
Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);

// Where p lies from the plane through q with the normal: d = normal . p - normal . q is written
// out; 1 when |d| < tolerance (crossing), 2 when d > tolerance (in front), else 0 (behind).
enum PlaneSide { kPlaneBehind = 0, kPlaneCrossing = 1, kPlaneInFront = 2 };
int PointPlaneSide(Vector3 p, Vector3 normal, Vector3 q, float tolerance, float* d);

// The point where the line P0 -> P1 meets the plane normal . x + k = 0; P0 for a parallel line.
Vector3 LinePlaneIntersection(Vector3 p0, Vector3 p1, Vector3 normal, float k);

// 1 when the segment P0-P1 crosses the polygon's plane at a point inside the polygon.
int SegmentHitsPolygon(const Vector3* v, Vector3 p0, Vector3 p1, int count);
