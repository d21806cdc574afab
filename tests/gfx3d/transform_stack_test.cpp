/*
 * Tests of the transform stack driven by the Cmd transform calls. A level takes a translation, a
 * scale, up to 16 rotations and up to 16 user matrices, and ComposeLevelTransform folds them into
 * the level's composed matrix. Push and pop move between levels 0 to 15. The fixture gives each
 * test a fresh Rainbows3D, set as gRainbows3D, and the commands act on that renderer. The last
 * tests check the starting state, the bounds of the 4096-slot table and ObjectSlot::Clear.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gfx3d/rainbows3d.h"
#include "gfx3d/transform_commands.h"

namespace {

class TransformStackTest : public testing::Test {
 protected:
  void SetUp() override {
    renderer_ = std::make_unique<Rainbows3D>(nullptr);
    gRainbows3D = renderer_.get();
    renderer_->ResetTransformStack();
  }
  // The global is cleared so that no later test reaches the renderer this fixture destroys.
  void TearDown() override { gRainbows3D = nullptr; }

  // The current level's composed matrix applied to a point.
  Vector3 Map(Vector3 p) {
    // The matrix is column-ordered, so elements 12 to 14 hold the translation.
    renderer_->ComposeLevelTransform();
    const Matrix4& m = renderer_->CurrentLevel().composed;
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  void ExpectMaps(Vector3 from, Vector3 to) {
    const Vector3 mapped = Map(from);
    EXPECT_NEAR(mapped.x, to.x, 1e-5);
    EXPECT_NEAR(mapped.y, to.y, 1e-5);
    EXPECT_NEAR(mapped.z, to.z, 1e-5);
  }
  void ExpectComposedEquals(const Matrix4& expected) {
    renderer_->ComposeLevelTransform();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(renderer_->CurrentLevel().composed[i], expected[i], 1e-5) << i;
  }

  std::unique_ptr<Rainbows3D> renderer_;
};

TEST_F(TransformStackTest, AChildLevelRotatesAboutItsOwnAxisThenMovesInTheParent) {
  CmdTransformPush();
  CmdTransformTranslate(10, 0, 0);
  CmdTransformRotate(90, 0, 1, 0);
  // (1, 0, 0) turned 90 degrees about y is (0, 0, -1), and is then moved by (10, 0, 0): the
  // rotation acts before the translation.
  ExpectMaps({1, 0, 0}, {10, 0, -1});
  ExpectMaps({0, 0, 0}, {10, 0, 0});
}

TEST_F(TransformStackTest, TranslateDropsTheRotationsGivenBeforeIt) {
  CmdTransformRotate(90, 0, 0, 1);
  CmdTransformTranslate(5, 0, 0);
  // Had the rotation stayed, (1, 0, 0) would reach (0, 1, 0) and then (5, 1, 0).
  ExpectMaps({1, 0, 0}, {6, 0, 0});
}

TEST_F(TransformStackTest, ScaleKeepsTheTranslationAndScalesFirst) {
  CmdTransformTranslate(1, 2, 3);
  CmdTransformScale(2, 2, 2);
  // (1, 1, 1) scaled by 2 plus (1, 2, 3) gives (3, 4, 5).
  ExpectMaps({1, 1, 1}, {3, 4, 5});
  CmdTransformTranslate(0, 0, 0);  // and a translation keeps the scaling
  ExpectMaps({1, 1, 1}, {2, 2, 2});
}

TEST_F(TransformStackTest, RotationsApplyInTheOrderGiven) {
  CmdTransformRotate(90, 0, 0, 1);  // (1, 0, 0) -> (0, 1, 0)
  CmdTransformRotate(90, 1, 0, 0);  // (0, 1, 0) -> (0, 0, 1)
  ExpectMaps({1, 0, 0}, {0, 0, 1});
}

// Length 5 along y gives the same matrix as length 1, and 30 degrees about -y equals -30 degrees
// about +y. Each zero translation in between clears the rotations given before it.
TEST_F(TransformStackTest, ASingleAxisCountsOnlyByItsSign) {
  CmdTransformRotate(30, 0, 5, 0);
  renderer_->ComposeLevelTransform();
  const Matrix4 long_axis = renderer_->CurrentLevel().composed;
  CmdTransformTranslate(0, 0, 0);
  CmdTransformRotate(30, 0, 1, 0);
  ExpectComposedEquals(long_axis);
  CmdTransformTranslate(0, 0, 0);
  CmdTransformRotate(-30, 0, 1, 0);
  renderer_->ComposeLevelTransform();
  const Matrix4 negative_angle = renderer_->CurrentLevel().composed;
  CmdTransformTranslate(0, 0, 0);
  CmdTransformRotate(30, 0, -5, 0);
  ExpectComposedEquals(negative_angle);
}

TEST_F(TransformStackTest, AGeneralAxisIsMadeUnitLength) {
  CmdTransformRotate(120, 2, 2, 2);  // a third of a turn about the diagonal: x -> y -> z
  ExpectMaps({1, 0, 0}, {0, 1, 0});
  ExpectMaps({0, 1, 0}, {0, 0, 1});
}

// Both axes leave the identity, yet each marks the level for composition, so composedValid reads 0
// until ExpectComposedEquals composes.
TEST_F(TransformStackTest, ARotationAboutNoAxisChangesNothingButIsComposed) {
  CmdTransformRotate(90, 0, 0, 0);
  CmdTransformRotate(90, 0.00001, 0.00001, 0);
  EXPECT_EQ(renderer_->CurrentLevel().composedValid, 0);
  ExpectComposedEquals(IdentityMatrix());
  EXPECT_EQ(renderer_->CurrentLevel().composedValid, 1);
}

// Sixteen steps of 22.5 degrees make a full turn; a seventeenth would leave (1, 0, 0) near (0.92,
// 0.38, 0).
TEST_F(TransformStackTest, OnlyTheFirst16RotationsOfALevelApply) {
  for (int i = 0; i < 16; ++i) CmdTransformRotate(22.5, 0, 0, 1);  // a full turn
  CmdTransformRotate(22.5, 0, 0, 1);
  EXPECT_EQ(renderer_->CurrentLevel().rotationCount, 16);
  ExpectMaps({1, 0, 0}, {1, 0, 0});
}

// The second composition starts from the stored translation by 1 and applies the translation and
// rotation again. The origin lands at (2, 0, 0), and (1, 0, 0) turns to (0, 0, -1) before moving
// to (2, 0, -1).
TEST_F(TransformStackTest, ACompositionStartsFromTheStoredMatrix) {
  CmdTransformTranslate(1, 0, 0);
  Map({0, 0, 0});  // composes once
  CmdTransformRotate(90, 0, 1, 0);
  ExpectMaps({0, 0, 0}, {2, 0, 0});
  ExpectMaps({1, 0, 0}, {2, 0, -1});
}

TEST_F(TransformStackTest, PopReturnsToTheParentOrResetsLevelZero) {
  CmdTransformTranslate(1, 0, 0);
  CmdTransformPush();
  CmdTransformTranslate(0, 2, 0);
  CmdTransformPush();
  CmdTransformTranslate(0, 0, 3);
  ExpectMaps({0, 0, 0}, {1, 2, 3});
  CmdTransformPop();
  EXPECT_EQ(renderer_->currentLevel, 1);
  ExpectMaps({0, 0, 0}, {1, 2, 0});
  CmdTransformPop();
  CmdTransformPop();  // at level 0: the identity
  EXPECT_EQ(renderer_->currentLevel, 0);
  ExpectMaps({5, 5, 5}, {5, 5, 5});
}

// Pushes stop at level 15, so the last five translations replace one another there. Levels 1 to 15
// each add 1, giving (15, 0, 0), and fourteen pops reach level 1 at (1, 0, 0).
TEST_F(TransformStackTest, PushesBeyondTheTopLevelLeaveTheLevelsBelowIntact) {
  for (int i = 0; i < 20; ++i) {
    CmdTransformPush();
    CmdTransformTranslate(1, 0, 0);
  }
  EXPECT_EQ(renderer_->currentLevel, 15);
  ExpectMaps({0, 0, 0}, {15, 0, 0});
  for (int i = 0; i < 14; ++i) CmdTransformPop();
  EXPECT_EQ(renderer_->currentLevel, 1);
  ExpectMaps({0, 0, 0}, {1, 0, 0});
}

// Elements 12 to 14 are the translation (1, 2, 3); only 16 of the 17 products apply, giving 16 ×
// (1, 2, 3).
TEST_F(TransformStackTest, UserMatricesAreColumnOrderedAndLimitedTo16) {
  BasicArray<double> translation;
  translation.Dim(16);
  for (int i : {0, 5, 10, 15}) translation.At(i) = 1;
  translation.At(12) = 1;
  translation.At(13) = 2;
  translation.At(14) = 3;
  for (int i = 0; i < 17; ++i) CmdTransformMultMatrix(translation);
  EXPECT_EQ(renderer_->CurrentLevel().userMatrixCount, 16);
  ExpectMaps({0, 0, 0}, {16, 32, 48});
}

// A 4 by 4 two-dimensional array, a list of 15 values and an empty array are each refused, and the
// composed matrix stays valid.
TEST_F(TransformStackTest, ArraysOfTheWrongShapeAreIgnored) {
  BasicArray<double> square;
  square.Dim(4, 4);
  BasicArray<double> short_list;
  short_list.Dim(15);
  BasicArray<double> none;
  CmdTransformMultMatrix(square);
  CmdTransformMultMatrix(short_list);
  CmdTransformMultMatrix(none);
  EXPECT_EQ(renderer_->CurrentLevel().userMatrixCount, 0);
  EXPECT_EQ(renderer_->CurrentLevel().composedValid, 1);
}

// The child starts from the parent's composed scale by 2, so its translation by 1 moves the origin
// to (2, 0, 0).
TEST_F(TransformStackTest, APushStartsFromTheComposedParent) {
  CmdTransformScale(2, 2, 2);
  CmdTransformPush();
  EXPECT_EQ(renderer_->CurrentLevel().composedValid, 1);
  CmdTransformTranslate(1, 0, 0);  // in the parent's scaled space
  ExpectMaps({0, 0, 0}, {2, 0, 0});
}

TEST(Rainbows3DState, StartsAsStartUpExpects) {
  const auto renderer = std::make_unique<Rainbows3D>(nullptr);
  EXPECT_EQ(renderer->normalsMode, 2);
  EXPECT_EQ(renderer->currentLevel, 0);
  EXPECT_EQ(renderer->lightMask, 0);
  EXPECT_EQ(renderer->shadowPassFlag, 0);
  EXPECT_EQ(renderer->slots[4095].present, 0);
  EXPECT_EQ(renderer->slots[4095].parts.Count(), 0);
  EXPECT_EQ(renderer->slots[0].textureNames.Capacity(), 0);
  EXPECT_EQ(renderer->levels[0].composed[0], 0.0f);  // zero until the first start of 3D
}

TEST(Rainbows3DState, SlotNumbersOutsideTheTableGiveNoSlot) {
  const auto renderer = std::make_unique<Rainbows3D>(nullptr);
  EXPECT_EQ(renderer->Slot(0), &renderer->slots[0]);
  EXPECT_EQ(renderer->Slot(4095), &renderer->slots[4095]);
  EXPECT_EQ(renderer->Slot(-1), nullptr);
  EXPECT_EQ(renderer->Slot(4096), nullptr);
}

// Clear also releases the storage of the parts and the texture names, capacity included.
TEST(ObjectSlotTest, ClearingEmptiesPartsAndFlags) {
  ObjectSlot slot;
  slot.present = 1;
  slot.fromCollection = 1;
  slot.parts.Reserve(2);
  slot.parts.SetCount(2);
  slot.parts[1].frames.Append(MeshFrame());
  slot.Clear();
  EXPECT_EQ(slot.present, 0);
  EXPECT_EQ(slot.fromCollection, 0);
  EXPECT_EQ(slot.parts.Count(), 0);
  EXPECT_EQ(slot.parts.Capacity(), 0);
  EXPECT_EQ(slot.textureNames.Capacity(), 0);
}

}  // namespace
