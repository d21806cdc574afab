/*
 * Passes the pixel, line, rectangle and polygon commands to gRainbows, converting each argument
 * with the draw_args helpers. A polygon is built by CmdBeginPolygon, then CmdAddPolygonVertex
 * calls, then CmdEndPolygon, in that order.
 */
#include "devices/commands/draw_command_args.h"
#include "devices/commands/draw_commands.h"
#include "devices/open_gl_rainbows.h"

using draw_args::Colour;
using draw_args::Coordinate;
using draw_args::Integer;

void CmdDrawLine(double x1, double y1, double x2, double y2, double colour) {
  gRainbows->DrawLine(Coordinate(x1), Coordinate(y1), Coordinate(x2), Coordinate(y2),
                      Colour(colour));
}

void CmdSetPixel(double x, double y, double colour) {
  gRainbows->SetPixel(Coordinate(x), Coordinate(y), Colour(colour));
}

double CmdGetPixel(double x, double y) {
  // The device's value goes through uint32_t before it becomes a double, so a value with the top
  // bit set comes back positive.
  return uint32_t(gRainbows->GetPixel(Integer(x), Integer(y)));
}

void CmdFillRect(double x, double y, double width, double height, double colour) {
  gRainbows->FillRect(Coordinate(x), Coordinate(y), Coordinate(width), Coordinate(height),
                      Colour(colour));
}

void CmdBeginPolygon(double sprite) { gRainbows->BeginPolygon(Integer(sprite)); }

void CmdAddPolygonVertex(double x, double y, double u, double v, double colour) {
  // Corners are truncated to whole pixels by Integer, while texture coordinates stay fractional
  // floats.
  gRainbows->AddPolygonVertex(Integer(x), Integer(y), Coordinate(u), Coordinate(v),
                              Colour(colour));
}

void CmdEndPolygon() { gRainbows->DrawPolygon(); }
