/*
 * Tests the page allocator over the upper memory area that MapUpperMemory maps in the simulated
 * GP2X. SetUp closes any old mapping, resets the simulator and maps afresh, so every test starts
 * with gUpperPageTable holding only the four reserved runs. UpperMalloc hands out whole 1024-byte
 * pages first-fit, GetUpperSize reads a block's size, and UpperFree releases it. Pointers that do
 * not start a block are reported on stderr. Later tests cover physical addresses, mapping on
 * demand, closing, and loading the MMU module.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "devices/handheld/upper_memory.h"
#include "platform/gp2x_sim/gp2x_sim.h"
#include "support/child_programs.h"

namespace {

// Pages of the areas kept for the hardware.
constexpr int kReservedPage = 16384;  // 0x3000000, 512 pages
// A page number is the physical address minus the area start 0x2000000, divided by 1024. For
// example, 0x3101000 - 0x2000000 = 0x1101000, and that divided by 1024 gives 17412.
constexpr int kPrimaryPage = 17412;   // 0x3101000, 150 pages
constexpr int kSecondPage = 19972;    // 0x3381000, 150 pages
constexpr int kLastReservedPage = 22528;  // 0x3600000, 32 pages

class UpperMemoryTest : public testing::Test {
 protected:
  // Closing first stops a mapping left by an earlier test from being reused. Reset clears the
  // simulator's counters, so tests can count device opens and module loads from this point.
  // Mapping prints "Got /dev/mem at ...", which is kept in mapOutput_.
  void SetUp() override {
    CloseDevMem();
    gp2x::sim::Reset();
    testing::internal::CaptureStdout();
    MapUpperMemory();
    mapOutput_ = testing::internal::GetCapturedStdout();
  }
  // Leaves the device closed and the simulator reset, so later tests and suites start unmapped.
  void TearDown() override {
    CloseDevMem();
    gp2x::sim::Reset();
  }

  // Gives the distance from UpperBase in whole pages. It is only meaningful for pointers inside
  // the area.
  static int PageOf(const void* pointer) {
    return int((static_cast<const uint8_t*>(pointer) - UpperBase()) / kUpperPageBytes);
  }

  std::string mapOutput_;
};

// The table stores each reserved run's length in pages at its first page. Free page 0 holds 0.
TEST_F(UpperMemoryTest, MappingReservesTheHardwareAreas) {
  ASSERT_NE(UpperBase(), nullptr);
  EXPECT_EQ(UpperBase(), gp2x::sim::PhysicalPointer(0x2000000));
  EXPECT_THAT(mapOutput_, testing::StartsWith("Got /dev/mem at "));
  EXPECT_EQ(gUpperPageTable[kReservedPage], 512);
  EXPECT_EQ(gUpperPageTable[kPrimaryPage], 150);
  EXPECT_EQ(gUpperPageTable[kSecondPage], 150);
  EXPECT_EQ(gUpperPageTable[kLastReservedPage], 32);
  EXPECT_EQ(gUpperPageTable[0], 0);
  EXPECT_EQ(gp2x::sim::GetRecord().mmuModuleLoads, 1);
}

// A second mapping keeps the existing table, so the block still reports 1024 bytes, and the device
// is not opened again.
TEST_F(UpperMemoryTest, MappingTwiceChangesNothing) {
  void* block = UpperMalloc(100);
  MapUpperMemory();
  EXPECT_EQ(GetUpperSize(block), 1024);
  EXPECT_EQ(gp2x::sim::GetRecord().memoryDeviceOpens, 1);
}

// A request for 0 bytes still takes one page, and every block starts on a page boundary.
TEST_F(UpperMemoryTest, SizesRoundUpToWholePages) {
  struct Case {
    size_t bytes;
    int size;
  } cases[] = {{1, 1024}, {1024, 1024}, {1025, 2048}, {1500, 2048}, {0, 1024}, {65536, 65536}};
  for (const Case& c : cases) {
    void* block = UpperMalloc(c.bytes);
    ASSERT_NE(block, nullptr) << c.bytes;
    EXPECT_EQ(GetUpperSize(block), c.size) << c.bytes;
    EXPECT_EQ((static_cast<uint8_t*>(block) - UpperBase()) % 1024, 0) << c.bytes;
    UpperFree(block);
  }
}

// First-fit gives the freed page 0 back. Pages 0 and 1 are then both in use again, so two pages
// start at page 2.
TEST_F(UpperMemoryTest, FirstFitReusesAFreedPage) {
  void* first = UpperMalloc(1);
  void* second = UpperMalloc(1);
  EXPECT_EQ(PageOf(first), 0);
  EXPECT_EQ(PageOf(second), 1);
  UpperFree(first);
  EXPECT_EQ(UpperMalloc(1), first);
  EXPECT_EQ(PageOf(UpperMalloc(2048)), 2);
}

// The first block takes pages 0 to 16382 and leaves only page 16383 before the reserved area. Two
// pages cannot fit there, so they go right after the 512 reserved pages. One page then fills the
// gap.
TEST_F(UpperMemoryTest, ABlockNeverOverlapsAReservedArea) {
  void* low = UpperMalloc(size_t(kReservedPage - 1) * 1024);  // leaves one page before it
  EXPECT_EQ(PageOf(low), 0);
  void* twoPages = UpperMalloc(2048);
  EXPECT_EQ(PageOf(twoPages), kReservedPage + 512);
  void* onePage = UpperMalloc(1024);
  EXPECT_EQ(PageOf(onePage), kReservedPage - 1);
}

TEST_F(UpperMemoryTest, ARequestLargerThanAnyFreeRunFails) {
  // Free runs after the first 16 MB: 516, 2410, 2406 and 10208 pages.
  ASSERT_EQ(PageOf(UpperMalloc(size_t(kReservedPage) * 1024)), 0);
  // The runs are 17412 - 16896 = 516, 19972 - 17562 = 2410, 22528 - 20122 = 2406, and 10208 from
  // page 22560 to the table's end at 32768.
  ASSERT_EQ(PageOf(UpperMalloc(size_t(10208) * 1024)), kLastReservedPage + 32);
  testing::internal::CaptureStdout();
  // 3000 pages exceed every single run, even though their sum is larger. The message has no
  // newline.
  EXPECT_EQ(UpperMalloc(size_t(3000) * 1024), nullptr);  // 5332 pages free in all
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "UpperMalloc out of mem!");
  // 2410 pages fill the second run exactly.
  EXPECT_NE(UpperMalloc(size_t(2410) * 1024), nullptr);
}

TEST_F(UpperMemoryTest, TheScanNeverRunsPastTheTable) {
  // The last free run (10208 pages) reaches the table's end; a request one page longer must
  // fail cleanly (reading past the table would be caught by the address sanitizer).
  ASSERT_EQ(PageOf(UpperMalloc(size_t(kReservedPage) * 1024)), 0);
  testing::internal::CaptureStdout();
  // Each failed request prints the message once. The 10208-page run stays usable afterwards, as
  // the last check shows.
  EXPECT_EQ(UpperMalloc(size_t(10209) * 1024), nullptr);
  EXPECT_EQ(UpperMalloc(size_t(32) << 20), nullptr);
  EXPECT_EQ(UpperMalloc(SIZE_MAX), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "UpperMalloc out of mem!UpperMalloc out of mem!UpperMalloc out of mem!");
  EXPECT_EQ(PageOf(UpperMalloc(size_t(10208) * 1024)), kLastReservedPage + 32);
}

// A stack address, null and one past the area's end each give one stderr line, and the real block
// is left alone.
TEST_F(UpperMemoryTest, FreeingAForeignPointerChangesNothing) {
  void* block = UpperMalloc(1);
  int outside = 0;
  testing::internal::CaptureStderr();
  UpperFree(&outside);
  UpperFree(nullptr);
  UpperFree(UpperBase() + kUpperBytes);
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_THAT(messages, testing::HasSubstr("UpperFree of not UpperMalloced mem: "));
  EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 3);
  EXPECT_EQ(GetUpperSize(block), 1024);
}

TEST_F(UpperMemoryTest, FreeingInsideABlockReportsAndFreesThatPage) {
  auto* block = static_cast<uint8_t*>(UpperMalloc(1));
  testing::internal::CaptureStderr();
  // A pointer into the middle of a block is reported, and afterwards the block's start reads as
  // size 0.
  UpperFree(block + 10);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::StartsWith("delete error: "));
  EXPECT_EQ(GetUpperSize(block), 0);
}

TEST_F(UpperMemoryTest, ReservedAreasCannotBeFreed) {
  testing::internal::CaptureStderr();
  // The start of a reserved run is refused like a foreign pointer, and its length stays 150.
  UpperFree(gp2x::sim::PhysicalPointer(0x3101000));
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::HasSubstr("UpperFree of not UpperMalloced mem: "));
  EXPECT_EQ(gUpperPageTable[kPrimaryPage], 150);
}

TEST_F(UpperMemoryTest, SizeOfAForeignPointerIsMinusOne) {
  int outside = 0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(GetUpperSize(&outside), -1);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::StartsWith("GetUpperSize of not UpperMalloced mem: "));
}

// 3000 bytes round up to 3 pages, so the next block starts 3 × 1024 bytes past 0x2000000.
// PhysicalPointer maps that address back to the same pointer.
TEST_F(UpperMemoryTest, PhysicalAddressesCountFromTheAreaStart) {
  EXPECT_EQ(UpperToPhysical(UpperBase()), 0x2000000u);
  UpperMalloc(3000);
  void* second = UpperMalloc(1);
  EXPECT_EQ(UpperToPhysical(second), 0x2000000u + 3 * 1024);
  EXPECT_EQ(gp2x::sim::PhysicalPointer(UpperToPhysical(second)), second);
}

// UpperMalloc maps the area itself when it is not mapped, and the first block is page 0.
TEST_F(UpperMemoryTest, AllocationMapsUpperMemoryWhenItIsNotMapped) {
  CloseDevMem();
  ASSERT_EQ(UpperBase(), nullptr);
  testing::internal::CaptureStdout();
  void* block = UpperMalloc(10);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(block, nullptr);
  EXPECT_EQ(block, UpperBase());
}

TEST_F(UpperMemoryTest, ClosingForgetsTheMapping) {
  CloseDevMem();
  EXPECT_EQ(UpperBase(), nullptr);
  const gp2x::sim::Record& record = gp2x::sim::GetRecord();
  EXPECT_EQ(record.memoryDeviceOpens, record.memoryDeviceCloses);
}

// The simulator reports the MMU module as already present, so mapping loads nothing.
TEST_F(UpperMemoryTest, PresentMmuModuleIsNotLoadedAgain) {
  CloseDevMem();
  gp2x::sim::Reset();
  gp2x::sim::SetMmuModule(true, false);
  testing::internal::CaptureStdout();
  MapUpperMemory();
  testing::internal::GetCapturedStdout();
  EXPECT_NE(UpperBase(), nullptr);
  EXPECT_EQ(gp2x::sim::GetRecord().mmuModuleLoads, 0);
}

TEST_F(UpperMemoryTest, MissingMmuModuleEndsTheProgram) {
  UseThreadsafeDeathTests();  // no renderer threads from other tests
  CloseDevMem();
  gp2x::sim::SetMmuModule(false, false);
  // dup2 sends stdout to stderr inside the child, so the death test's pattern, which EXPECT_EXIT
  // checks against stderr, sees the message printed to stdout. The exit code must be 42.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        MapUpperMemory();
      },
      testing::ExitedWithCode(42), "MMU hack failed");
}

}  // namespace
