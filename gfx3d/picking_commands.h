#pragma once
// The commands that test objects against spheres, boxes and rays, and that map world points to
// the screen and back. With the debug setting on, the tests also draw what they tested: red on
// a hit, green otherwise.

// 1 when slot n at frame f touches the sphere.
double CmdObjectHitsSphere(double n, double f, double x, double y, double z, double radius);
// 1 when slot n at frame f touches the box centred on (x, y, z), width wide in x and z and
// height high in y.
double CmdObjectHitsBox(double n, double f, double x, double y, double z, double width,
                        double height);
// The distance along the ray to slot n at frame f: positive ahead of the origin, negative
// behind it, 0 for a miss.
double CmdRayHitsObject(double n, double f, double originX, double originY, double originZ,
                        double directionX, double directionY, double directionZ);
// Screen position (y from the top) and depth 0..1 of a world point; the outputs keep their
// values when it has none.
void CmdWorldToScreen(double x, double y, double z, double* screenX, double* screenY,
                      double* depth);
// The world point under screen position (x, y) at depth 0..1; the outputs keep their values
// when there is none.
void CmdScreenToWorld(double x, double y, double depth, double* worldX, double* worldY,
                      double* worldZ);
