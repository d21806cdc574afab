// Loading object slots from single .ddd files and from collections.
#include <gtest/gtest.h>

#include "files/pack_test_archive.h"
#include "gfx3d/object_commands.h"
#include "object_collection_fixture.h"

namespace {

// Lines end in CRLF; texture numbers in the taN and tbN keys are 1-based and stored 0-based, so
// 1ta=1 and 1tb=2 give ta 0 and tb 1.
constexpr char kShipCollection[] =
    ";DDW collection\r\n"
    "[textures]\r\ncount=2\r\n1=a.bmp\r\n2=b.png\r\n"
    "[objects]\r\ncount=1\r\n1=ship.ddd\r\n1ta=1\r\n1tb=2\r\n";

TEST_F(ObjectCollectionTest, ACollectionLoadsItsPartsWithTheirTexturesFromItsFolder) {
  // The part and both images sit in the collection's folder, where its file names are resolved.
  dir_.Write("data/ship.ddd", PartFile(2));
  ASSERT_TRUE(WriteSolidBmp(dir_.File("data/a.bmp"), 4, 4, 0x0000FF));
  ASSERT_TRUE(WriteSolidPng(dir_.File("data/b.png"), 4, 4, 0x00FF00));
  dir_.Write("data/ship.ddw", kShipCollection);

  EXPECT_EQ(renderer_->LoadObject("data/ship.ddw", 5), 1);
  const ObjectSlot& slot = Slot(5);
  EXPECT_EQ(slot.present, 1);
  EXPECT_EQ(slot.fromCollection, 1);
  EXPECT_EQ(slot.textureNames.Count(), 2);
  ASSERT_EQ(slot.parts.Count(), 1);
  const MeshObjectX& part = slot.parts[0];
  ASSERT_EQ(part.frames.Count(), 2);
  // Loading builds each frame's triangle list and its bounding sphere, not only the packed data.
  EXPECT_EQ(part.frames[1].triangles.Count(), 6);  // built
  EXPECT_GT(part.frames[1].radius, 0.5f);           // and bounded
  EXPECT_EQ(part.ta, 0);
  EXPECT_EQ(part.tb, 1);
}

TEST_F(ObjectCollectionTest, TextureNumbersSelectFromTheListOrNothing) {
  dir_.Write("p.ddd", PartFile(1));
  dir_.Write("c.ddw",
             ";DDW\n[textures]\ncount=2\n1=a.bmp\n2=b.bmp\n[objects]\ncount=5\n"
             "1=p.ddd\n1ta=0\n1tb=2\n"
             "2=p.ddd\n2ta=-1\n2tb=3\n"
             "3=p.ddd\n3ta=-4\n"
             "4=p.ddd\n4ta=1\n4tb=x\n"
             "5=p.ddd\n5ta=2000000000\n");
  ASSERT_EQ(renderer_->LoadObject("c.ddw", 1), 1);  // no folder: the current directory
  const ObjectSlot& slot = Slot(1);
  ASSERT_EQ(slot.parts.Count(), 5);
  struct Expected {
    int32_t ta, tb;
  };
  // 0, 1 and a missing or unreadable key pick the first texture; beyond the list is none.
  const Expected expected[5] = {{0, 1}, {-1, -1}, {-4, 0}, {0, 0}, {-1, 0}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(slot.parts[k].ta, expected[k].ta) << "part " << k + 1;
    EXPECT_EQ(slot.parts[k].tb, expected[k].tb) << "part " << k + 1;
    EXPECT_EQ(slot.parts[k].frames.Count(), 1) << "part " << k + 1;
  }
}

TEST_F(ObjectCollectionTest, MissingSectionsKeysAndFilesLeaveTheirItemsEmpty) {
  dir_.Write("p.ddd", PartFile(1));
  // Item 2 has no key and item 3 names a missing file; both still count as parts, empty of frames,
  // and a missing [textures] section leaves no texture names.
  dir_.Write("c.ddw", ";DDW\n[objects]\ncount=3\n1=p.ddd\n3=missing.ddd\n");
  EXPECT_EQ(renderer_->LoadObject("c.ddw", 2), 1);
  const ObjectSlot& slot = Slot(2);
  EXPECT_EQ(slot.textureNames.Count(), 0);
  ASSERT_EQ(slot.parts.Count(), 3);
  EXPECT_EQ(slot.parts[0].frames.Count(), 1);
  EXPECT_EQ(slot.parts[1].frames.Count(), 0);
  EXPECT_EQ(slot.parts[2].frames.Count(), 0);

  dir_.Write("empty.ddw", ";DDW");
  // A file with only the header line gives a present slot with no parts.
  EXPECT_EQ(renderer_->LoadObject("empty.ddw", 2), 1);  // a collection always loads
  EXPECT_EQ(Slot(2).parts.Count(), 0);
  EXPECT_EQ(Slot(2).present, 1);
}

TEST_F(ObjectCollectionTest, CountsBeyondTheKeysTheFileNamesMakeNoItems) {
  dir_.Write("p.ddd", PartFile(1));
  // A count of 2000000000 makes no items where no numbered keys exist: no texture names, and one
  // part for the single object key.
  dir_.Write("c.ddw", ";DDW\n[textures]\ncount=2000000000\n[objects]\ncount=2000000000\n1=p.ddd\n");
  EXPECT_EQ(renderer_->LoadObject("c.ddw", 3), 1);
  EXPECT_EQ(Slot(3).textureNames.Count(), 0);
  EXPECT_EQ(Slot(3).parts.Count(), 1);
  // A numbered key far out is as far as the items go.
  dir_.Write("d.ddw", ";DDW\n[objects]\ncount=9\n1=p.ddd\n7=p.ddd\n07=p.ddd\n");
  EXPECT_EQ(renderer_->LoadObject("d.ddw", 3), 1);
  EXPECT_EQ(Slot(3).parts.Count(), 7);
  EXPECT_EQ(Slot(3).parts[6].frames.Count(), 1);
}

TEST_F(ObjectCollectionTest, ASingleFileLoadsAsOnePartWithPackedDataOnly) {
  dir_.Write("ship.ddd", PartFile(2));
  EXPECT_EQ(renderer_->LoadObject("ship.ddd", 9), 1);
  EXPECT_EQ(Slot(9).present, 1);
  EXPECT_EQ(Slot(9).fromCollection, 0);
  ASSERT_EQ(Slot(9).parts.Count(), 1);
  EXPECT_EQ(Slot(9).parts[0].frames[0].triangles.Count(), 6);

  dir_.Write("none.ddd", PartFile(0));
  // A literal header of a file whose only frame has no entries.
  dir_.Write("nothing.ddd", "DDDA 1.1 0 0 1 0");  // a frame without entries
  for (const char* name : {"none.ddd", "nothing.ddd", "missing.ddd"}) {
    // A file with no frames, a frame with no entries and a missing file all fail with 0: the slot
    // is no longer present, while its part record stays.
    EXPECT_EQ(renderer_->LoadObject(name, 9), 0) << name;
    EXPECT_EQ(Slot(9).present, 0) << name;
    EXPECT_EQ(Slot(9).parts.Count(), 1) << name;
  }
  // Slot 4096 is outside the renderer's slots and loads nothing.
  EXPECT_EQ(renderer_->LoadObject("ship.ddd", 4096), 0);
}

TEST_F(ObjectCollectionTest, LoadingTheSlotBeingBuiltEndsTheBuilding) {
  dir_.Write("ship.ddd", PartFile(1));
  dir_.Write("c.ddw", ";DDW\n");
  for (const char* name : {"ship.ddd", "c.ddw"}) {
    renderer_->StartObject(6, 1);
    // Whether the file is a single part or a collection, loading the current slot leaves no slot
    // current.
    renderer_->LoadObject(name, 6);
    EXPECT_EQ(gCurrentBuildSlot, -1) << name;
    // With no slot current, this vertex and the following EndObject do nothing.
    renderer_->AddVertex(0, 0, 0, 0, 0, 0xFFFFFF);  // reaches no slot
    renderer_->EndObject();
  }
}

TEST_F(ObjectCollectionTest, ACollectionItsPartsAndItsImagesAllComeFromOnePack) {
  const std::string collection =
      ";DDW\r\n[textures]\r\ncount=1\r\n1=skin.bmp\r\n[objects]\r\ncount=2\r\n"
      "1=hull.ddd\r\n2=fin.ddd\r\n2ta=1\r\n";
  ASSERT_TRUE(WriteSolidBmp(dir_.File("skin.bmp"), 2, 2, 0xFFFFFF));
  const std::string skin = ScratchDirectory::Read(dir_.File("skin.bmp"));
  // The image's bytes are read and the file is removed, so the only copy left is the one inside
  // the pack.
  std::filesystem::remove(dir_.path() / "skin.bmp");
  UseArchive(TestPack()
                 .Add("ship.ddw", collection)
                 .Add("hull.ddd", PartFile(1))
                 .Add("fin.ddd", PartFile(3))
                 .Add("skin.bmp", skin)
                 .Build());

  // Loading through the command: the collection, both parts and the texture image are all found in
  // the pack.
  CmdLoadObject("ship.ddw", 11);
  const ObjectSlot& slot = Slot(11);
  EXPECT_EQ(slot.fromCollection, 1);
  ASSERT_EQ(slot.parts.Count(), 2);
  EXPECT_EQ(slot.parts[0].frames.Count(), 1);
  EXPECT_EQ(slot.parts[1].frames.Count(), 3);
  // 2ta=1 gives texture 0, as in a collection read from the file system.
  EXPECT_EQ(slot.parts[1].ta, 0);
  EXPECT_EQ(slot.textureNames.Count(), 1);

  CmdLoadObject("fin.ddd", 12);
  EXPECT_EQ(Slot(12).present, 1);
  EXPECT_EQ(Slot(12).parts[0].frames.Count(), 3);
  // A failed load leaves slot 11's parts as the collection left them.
  CmdLoadObject("absent.ddd", 11);  // nothing found: the slot stays as it was
  EXPECT_EQ(Slot(11).parts.Count(), 2);
}

}  // namespace
