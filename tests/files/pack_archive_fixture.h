#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/pack_archive.h"
#include "files/pack_temp_file.h"
#include "runtime/build_target.h"
#include "support/scratch_directory.h"

// Each test runs in a scratch directory that holds the archive "data.pak"; unpacked files go
// to its folder "tmp/".
class PackArchiveTest : public testing::Test {
 protected:
  void SetUp() override {
    gPackArchive = new PackArchive();
    gSparePackArchive = new PackArchive();
    std::filesystem::create_directory(dir_.path() / "tmp");
    tempDirectory_ = dir_.File("tmp") + "/";
    SetPackTempDirectory(tempDirectory_.c_str());
  }
  void TearDown() override {
    ReleasePackArchive(gPackArchive);
    ReleasePackArchive(gSparePackArchive);
    SetPackTempDirectory("");
  }

  void UseArchive(const std::string& bytes) {
    dir_.Write("data.pak", bytes);
    SetPackArchivePaths("data.pak", "");
  }

  // Resolves through gPackArchive, keeping what is printed.
  int Resolve(const char* name) {
    testing::internal::CaptureStdout();
    const int found = gPackArchive->Resolve(name, out_, sizeof out_);
    printed_ = testing::internal::GetCapturedStdout();
    return found;
  }

  // The handheld reports a failed lookup as the last line it prints; the desktop prints nothing.
  void ExpectReported(const std::string& line) const {
    if (kBuildTarget == BuildTarget::Desktop) {
      EXPECT_EQ(printed_, "");
    } else {
      const bool lastLine = printed_.size() >= line.size() &&
                            printed_.compare(printed_.size() - line.size(), line.size(), line) == 0;
      EXPECT_TRUE(lastLine) << printed_;
    }
  }
  void ExpectNothingReported() const { EXPECT_EQ(printed_.find("can't"), std::string::npos); }

  int TempFileCount() const {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir_.path() / "tmp"),
                                          std::filesystem::directory_iterator()));
  }

  static void Unpacked(PackArchive* context, const char* name) {
    std::ofstream(name) << "unpacked";
    std::snprintf(context->lastTempFile, sizeof context->lastTempFile, "%s", name);
  }
  static bool Exists(const std::string& name) { return std::ifstream(name).good(); }

  ScratchDirectory dir_{/*enter=*/true};
  std::string tempDirectory_;
  char out_[PackArchive::kPathBytes] = {};
  std::string printed_;
};
