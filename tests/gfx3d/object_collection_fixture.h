#pragma once
// A renderer and a pack resolver in a scratch directory, for loading objects and collections.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "files/pack_archive.h"
#include "files/pack_temp_file.h"
#include "gfx3d/ddd_file.h"
#include "gfx3d/rainbows3d.h"
#include "object_fixtures.h"
#include "support/scratch_directory.h"

class ObjectCollectionTest : public testing::Test {
 protected:
  void SetUp() override {
    gPackArchive = new PackArchive();
    gSparePackArchive = new PackArchive();
    std::filesystem::create_directory(dir_.path() / "tmp");
    tempDirectory_ = dir_.File("tmp") + "/";
    SetPackTempDirectory(tempDirectory_.c_str());
    gRainbows3D = renderer_.get();
    gCurrentBuildSlot = -1;
  }
  void TearDown() override {
    gRainbows3D = nullptr;
    ReleasePackArchive(gPackArchive);
    ReleasePackArchive(gSparePackArchive);
    SetPackTempDirectory("");
    gCurrentBuildSlot = -1;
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

  ScratchDirectory dir_{/*enter=*/true};
  std::string tempDirectory_;
  std::unique_ptr<Rainbows3D> renderer_ = std::make_unique<Rainbows3D>(nullptr);
};
