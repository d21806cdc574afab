#pragma once
// A renderer in a scratch directory with the pack resolver of the pack tests, for loading
// objects and collections.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "files/pack_archive_fixture.h"
#include "gfx3d/ddd_file.h"
#include "gfx3d/rainbows3d.h"
#include "object_fixtures.h"

class ObjectCollectionTest : public PackArchiveTest {
 protected:
  void SetUp() override {
    PackArchiveTest::SetUp();
    gRainbows3D = renderer_.get();
    gCurrentBuildSlot = -1;
  }
  void TearDown() override {
    gRainbows3D = nullptr;
    gCurrentBuildSlot = -1;
    PackArchiveTest::TearDown();
  }

  // The .ddd file of a part of `frames` frames (a square each, z = frame number).
  static std::string PartFile(int frames) {
    MeshObjectX part;
    for (int f = 0; f < frames; ++f) {
      part.frames.Append(MeshFrame());
      for (const MeshVertex& vertex : SquareStrip(float(f))) part.frames[f].buildVertices.Append(vertex);
    }
    part.PackVertices();
    const std::vector<uint8_t> bytes = DDDFileBytes(part, kBuildTarget);
    return std::string(bytes.begin(), bytes.end());
  }

  ObjectSlot& Slot(int n) { return renderer_->slots[n]; }

  std::unique_ptr<Rainbows3D> renderer_ = std::make_unique<Rainbows3D>(nullptr);
};
