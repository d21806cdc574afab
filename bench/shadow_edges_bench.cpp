// Making a part's shadow edges (welding its corners and finding the triangle across every
// edge), as the first shadow drawn of a part does, on a terrain of 20,000 triangles; side by
// side with the plain search that compares every corner with every packed vertex and every
// edge with every edge of the later triangles. Before timing, both are checked to give the
// same neighbour for every edge.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "bench/ratio_reporter.h"
#include "gfx3d/mesh_build.h"
#include "gfx3d/shadow_edges.h"
#include "tests/gfx3d/every_pair_shadow_edges.h"

namespace {

// 101 x 101 heights on a unit grid, two triangles a square: 20,000 independent triangles, so
// that every inner edge is shared through welded corners only.
constexpr int kSquares = 100;

MeshObjectX Terrain() {
  const auto corner = [](int i, int j) {
    const float height = 3 * std::sin(float(i) * 0.21f) * std::cos(float(j) * 0.17f);
    return StreamVertex(float(i), height, float(j), 0, 0, 0xFFFFFF);
  };
  MeshObjectX part;
  part.frames.Append(MeshFrame());
  GrowArray<MeshVertex>& stream = part.frames[0].buildVertices;
  stream.Append(BreakRecord(kBreakTriangles));
  for (int i = 0; i < kSquares; ++i) {
    for (int j = 0; j < kSquares; ++j) {
      for (const auto& [di, dj] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
        stream.Append(corner(i + di, j + dj));
      }
    }
  }
  part.PackVertices();
  DecodeTriangles(part, kBuildTarget);
  return part;
}

MeshObjectX& TerrainPart() {
  static MeshObjectX part = Terrain();
  return part;
}

std::vector<int32_t> EngineNeighbours(MeshObjectX& part) {
  part.edgeList.Free();
  BuildShadowEdges(part);
  std::vector<int32_t> neighbours;
  for (const ShadowEdge& edge : part.edgeList) neighbours.push_back(edge.neighbour);
  return neighbours;
}

bool SameNeighbours() {
  static const bool same = [] {
    MeshObjectX& part = TerrainPart();
    const std::vector<int32_t> engine = EngineNeighbours(part);
    const std::vector<int32_t> plain = every_pair::Neighbours(part.frames[0]);
    int shared = 0;
    for (int32_t neighbour : engine) shared += neighbour != kNoNeighbour ? 1 : 0;
    std::printf("%d triangles, %d of %zu edges with a neighbour, the same in both: %s\n",
                ShadowTriangleCount(part), shared, engine.size(), engine == plain ? "yes" : "NO");
    return engine == plain;
  }();
  return same;
}

void Terrain20k_Engine(benchmark::State& state) {
  if (!SameNeighbours()) state.SkipWithError("the engine and the plain search disagree");
  MeshObjectX& part = TerrainPart();
  for (auto _ : state) {
    state.PauseTiming();
    part.edgeList.Free();  // the part's first shadow
    state.ResumeTiming();
    BuildShadowEdges(part);
    benchmark::DoNotOptimize(part.edgeList.Data());
  }
}

void Terrain20k_EveryPair(benchmark::State& state) {
  if (!SameNeighbours()) state.SkipWithError("the engine and the plain search disagree");
  const MeshFrame& frame = TerrainPart().frames[0];
  for (auto _ : state) benchmark::DoNotOptimize(every_pair::Neighbours(frame));
}

BENCHMARK(Terrain20k_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(Terrain20k_EveryPair)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksWithRatios(argc, argv); }
