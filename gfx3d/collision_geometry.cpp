// Separating axes, angle sums and plane crossings for the collision and picking tests.
#include "gfx3d/collision_geometry.h"

#include <algorithm>
#include <cmath>

Matrix4 RigidInverse(const Matrix4& m) {
  Matrix4 inverse;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) inverse[4 * column + row] = m[4 * row + column];
  }
  for (int row = 0; row < 3; ++row) {
    inverse[12 + row] = -(m[4 * row] * m[12] + m[4 * row + 1] * m[13] + m[4 * row + 2] * m[14]);
  }
  inverse[15] = 1;
  return inverse;
}

Vector3 TransformPoint(const Matrix4& m, Vector3 p) {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

namespace {

bool IsZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// True when the axis separates the box from the triangle; a zero axis never does.
bool AxisSeparates(Vector3 axis, Vector3 c, const Vector3* a, const Vector3* v) {
  if (IsZero(axis)) return false;
  const float r = std::fabs(Dot(a[0], axis)) + std::fabs(Dot(a[1], axis)) + std::fabs(Dot(a[2], axis));
  const float centre = Dot(c, axis);
  const float p0 = Dot(v[0], axis), p1 = Dot(v[1], axis), p2 = Dot(v[2], axis);
  return std::max({p0, p1, p2}) < centre - r || std::min({p0, p1, p2}) > centre + r;
}

}  // namespace

int OrientedBoxHitsTriangle(Vector3 c, Vector3 a1, Vector3 a2, Vector3 a3, Vector3 v0, Vector3 v1,
                            Vector3 v2) {
  const Vector3 a[3] = {a1, a2, a3};
  const Vector3 v[3] = {v0, v1, v2};
  const Vector3 edges[3] = {v1 - v0, v2 - v1, v0 - v2};
  const Vector3 normal = Cross(edges[0], edges[1]);
  for (const Vector3& axis : a) {
    if (AxisSeparates(axis, c, a, v)) return 0;
  }
  if (AxisSeparates(normal, c, a, v)) return 0;
  for (const Vector3& axis : a) {
    for (const Vector3& edge : edges) {
      if (AxisSeparates(Cross(axis, edge), c, a, v)) return 0;
    }
  }
  // A box with a zero half-axis (a flat box, a segment or a point) leaves the thirteen axes
  // above without its face normals and the cross products without their edges, so a point in
  // the triangle's plane would hit anywhere. These further axes are the faces of such boxes and
  // the triangle's edge normals in its plane; for a solid box they can never separate, as the
  // thirteen already decide it exactly.
  for (int i = 0; i < 3; ++i) {
    if (AxisSeparates(Cross(normal, edges[i]), c, a, v)) return 0;
    if (AxisSeparates(Cross(a[i], a[(i + 1) % 3]), c, a, v)) return 0;
    if (AxisSeparates(Cross(normal, a[i]), c, a, v)) return 0;
  }
  return 1;
}

int PointPlaneSide(Vector3 p, Vector3 normal, Vector3 q, float tolerance, float* d) {
  *d = Dot(normal, p) - Dot(normal, q);
  if (std::fabs(*d) < tolerance) return kPlaneCrossing;
  return *d > tolerance ? kPlaneInFront : kPlaneBehind;
}

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 along = b - a;
  const float length = std::sqrt(Dot(along, along));
  if (double(length) < 1e-8) return a;
  const float t = Dot(p - a, along) / length;
  if (t <= 0) return a;
  if (t >= length) return b;
  return a + along * t * (1.0f / length);
}

namespace {

// A length taken as 0 when its square is at most 1e-7.
float CutLength(Vector3 v) {
  const float squared = Dot(v, v);
  return double(squared) > 1e-7 ? std::sqrt(squared) : 0.0f;
}

}  // namespace

int PointInPolygonAngleSum(Vector3 p, const Vector3* v, int count) {
  float sum = 0;
  for (int i = 0; i < count; ++i) {
    const Vector3 a = v[i] - p;
    const Vector3 b = v[(i + 1) % count] - p;
    const float lengths = CutLength(a) * CutLength(b);
    if (double(lengths) <= 1e-8) continue;
    // Rounding can push the cosine a hair past 1; acos would give NaN and lose the whole sum.
    sum += std::acos(std::clamp(Dot(a, b) / lengths, -1.0f, 1.0f));
  }
  return sum >= 6.2203536f ? 1 : 0;
}

int SphereHitsEdges(Vector3 centre, const Vector3* v, int count, float radius) {
  for (int i = 0; i < count; ++i) {
    const Vector3 offset = centre - ClosestPointOnSegment(v[i], v[(i + 1) % count], centre);
    if (std::sqrt(Dot(offset, offset)) < radius) return 1;
  }
  return 0;
}

int SphereHitsTriangle(const Vector3* v, Vector3 centre, int count, float radius) {
  Vector3 normal = Cross(v[2] - v[0], v[1] - v[0]);
  if (double(Dot(normal, normal)) > 1e-7) normal = normal * (1.0f / std::sqrt(Dot(normal, normal)));
  float d = 0;
  if (PointPlaneSide(centre, normal, v[0], radius, &d) != kPlaneCrossing) return 0;
  if (PointInPolygonAngleSum(centre - normal * d, v, count)) return 1;
  return SphereHitsEdges(centre, v, count, radius);
}

float RayHitsTriangle(const Vector3* v, Vector3 p0, Vector3 p1) {
  const Vector3 u = v[1] - v[0], w = v[2] - v[0];
  const Vector3 normal = Cross(u, w);
  if (IsZero(normal)) return 0;
  const Vector3 direction = p1 - p0;
  const float denominator = Dot(normal, direction);
  if (denominator == 0) return 0;
  const float r = -Dot(normal, p0 - v[0]) / denominator;
  const Vector3 y = p0 + direction * r - v[0];
  const float uu = Dot(u, u), uv = Dot(u, w), ww = Dot(w, w), yu = Dot(y, u), yw = Dot(y, w);
  const float k = uv * uv - uu * ww;
  // A sliver triangle can keep a non-zero normal while k rounds to 0; it has no inside to hit.
  if (k == 0) return 0;
  const float s = (uv * yw - ww * yu) / k, t = (uv * yu - uu * yw) / k;
  if (s < 0 || s > 1 || t < 0 || s + t > 1) return 0;
  return r;
}

Vector3 LinePlaneIntersection(Vector3 p0, Vector3 p1, Vector3 normal, float k) {
  const Vector3 direction = NormalisedDirection(p1 - p0);
  const float along = Dot(normal, direction);
  if (along == 0) return p0;
  return p0 + direction * (-(Dot(normal, p0) + k) / along);
}

int SegmentHitsPolygon(const Vector3* v, Vector3 p0, Vector3 p1, int count) {
  const Vector3 normal = NormalisedDirection(Cross(v[2] - v[0], v[1] - v[0]));
  const float k = -Dot(normal, v[0]);
  if ((Dot(normal, p1) + k) * (Dot(normal, p0) + k) >= 0) return 0;
  return PointInPolygonAngleSum(LinePlaneIntersection(p0, p1, normal, k), v, count);
}

namespace {

// (axis . delta)^2 - |delta|^2 cos^2: 0 or more inside the double cone.
float ConeForm(Vector3 axis, Vector3 delta, float cosSquared) {
  const float along = Dot(axis, delta);
  return along * along - Dot(delta, delta) * cosSquared;
}

bool InFrontOnCone(Vector3 axis, Vector3 delta, float cosSquared) {
  return Dot(axis, delta) >= 0 && ConeForm(axis, delta, cosSquared) >= 0;
}

// Whether the edge from + s (to - from), s in 0..1, meets the forward cone: the roots of the
// quadratic the cone form becomes along the edge.
bool EdgeCrossesCone(Vector3 axis, Vector3 apex, float cosSquared, Vector3 from, Vector3 to) {
  const Vector3 delta = from - apex, edge = to - from;
  if (Dot(axis, delta) < 0 && Dot(axis, to - apex) < 0) return false;
  const float de = Dot(axis, edge), dd = Dot(axis, delta);
  const float a = de * de - cosSquared * Dot(edge, edge);
  const float b = 2 * (dd * de - cosSquared * Dot(delta, edge));
  const float c = dd * dd - cosSquared * Dot(delta, delta);
  float roots[2];
  int rootCount = 0;
  if (a == 0) {
    if (b != 0) roots[rootCount++] = -c / b;
  } else {
    const float discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return false;
    const float root = std::sqrt(discriminant);
    roots[rootCount++] = (-b - root) / (2 * a);
    roots[rootCount++] = (-b + root) / (2 * a);
  }
  for (int i = 0; i < rootCount; ++i) {
    const float s = roots[i];
    if (s >= 0 && s <= 1 && Dot(axis, delta + edge * s) >= 0) return true;
  }
  return false;
}

}  // namespace

int ConeHitsTriangle(Vector3 axis, Vector3 apex, float cosHalfAngle, const Vector3* v) {
  const float cosSquared = cosHalfAngle * cosHalfAngle;
  for (int k = 0; k < 3; ++k) {
    if (InFrontOnCone(axis, v[k] - apex, cosSquared)) return 1;
  }
  for (int k = 0; k < 3; ++k) {
    if (EdgeCrossesCone(axis, apex, cosSquared, v[k], v[(k + 1) % 3])) return 1;
  }
  // The cone can pass through the face without touching a vertex or edge: then its axis does.
  return RayHitsTriangle(v, apex, apex + axis) > 0 ? 1 : 0;
}
