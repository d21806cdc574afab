/*
 * Tests PackArchive lookups through the PackArchiveTest fixture. Resolve first takes a plain file
 * under the name as given. Otherwise it finds the archive entry by the name's last part, whatever
 * its letter case, and unpacks it into the temporary directory. The unpacked file is named "sbx",
 * two letters from the entry's offset and size, and the entry's own name. It is recorded in
 * lastTempFile, and the next lookup, SetPackArchivePaths or ReleasePackArchive removes it, unless
 * TakeUnpackedFile hands it over first. A missing archive or a wrong trailer disables the context,
 * while a damaged entry is a miss that leaves it enabled.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "files/pack_archive.h"
#include "files/pack_temp_file.h"
#include "pack_archive_fixture.h"
#include "pack_test_archive.h"

namespace {

TEST_F(PackArchiveTest, SettingThePathsEnablesAndForgetsTheUnpackedFiles) {
  // The flag is cleared first so the test shows that setting the paths turns it back on.
  gPackArchive->enabled = 0;
  // A file is written and recorded as each context's last unpacked file, so that setting the paths
  // has something to remove.
  Unpacked(gPackArchive, "sbxAAone.bmp");
  Unpacked(gSparePackArchive, "sbxAAtwo.bmp");
  SetPackArchivePaths("data.pak", "spare.pak");
  EXPECT_EQ(gPackArchive->enabled, 1);
  EXPECT_STREQ(gPackArchive->archivePath, "data.pak");
  EXPECT_STREQ(gSparePackArchive->archivePath, "spare.pak");
  EXPECT_STREQ(gPackArchive->lastTempFile, "");
  EXPECT_FALSE(Exists("sbxAAone.bmp"));
  EXPECT_FALSE(Exists("sbxAAtwo.bmp"));
}

TEST_F(PackArchiveTest, ReleaseRemovesOnlyAFileThatWasUnpacked) {
  Unpacked(gPackArchive, "sbxBCship.bmp");
  std::ofstream("pack_release_plain.bmp") << "plain";
  // Releasing a context nulls the global pointer. It removes only the file in its record, so the
  // unrecorded plain file is kept.
  ReleasePackArchive(gPackArchive);
  ReleasePackArchive(gSparePackArchive);  // never unpacked anything
  EXPECT_EQ(gPackArchive, nullptr);
  EXPECT_EQ(gSparePackArchive, nullptr);
  EXPECT_FALSE(Exists("sbxBCship.bmp"));
  EXPECT_TRUE(Exists("pack_release_plain.bmp"));
}

TEST_F(PackArchiveTest, AMissIsUnpackedFromTheEntryOfItsFileName) {
  const std::string ship(3000, 's');
  UseArchive(TestPack().Add("boom.wav", "boom").Add("ship.bmp", ship).Build());
  // Each spelling has "ship" as its last part, behind either kind of separator and in any letter
  // case, and resolves to the same entry.
  for (const char* asked : {"ship.bmp", "gfx/Ship.BMP", "..\\gfx\\SHIP.bmp"}) {
    SCOPED_TRACE(asked);
    ASSERT_EQ(Resolve(asked), 1);
    EXPECT_EQ(std::string(out_).rfind(tempDirectory_ + "sbx", 0), 0u) << out_;
    // The path ends with the entry's name as stored, "ship.bmp", not as asked: the last 8
    // characters are compared.
    EXPECT_EQ(std::string(out_).substr(std::string(out_).size() - 8), "ship.bmp");
    EXPECT_EQ(ScratchDirectory::Read(out_), ship);
    EXPECT_STREQ(gPackArchive->lastTempFile, out_);
    ExpectNothingReported();
  }
  ASSERT_EQ(Resolve("boom.wav"), 1);
  EXPECT_EQ(ScratchDirectory::Read(out_), "boom");
}

TEST_F(PackArchiveTest, APlainFileIsUsedUnchangedEvenWhenTheArchiveHasIt) {
  UseArchive(TestPack().Add("ship.bmp", "packed").Build());
  dir_.Write("gfx/ship.bmp", "plain");
  // The plain file wins over the entry. out_ is the name as given, and nothing is unpacked or
  // recorded.
  EXPECT_EQ(Resolve("gfx/ship.bmp"), 1);
  EXPECT_STREQ(out_, "gfx/ship.bmp");
  EXPECT_EQ(TempFileCount(), 0);
  EXPECT_STREQ(gPackArchive->lastTempFile, "");
}

TEST_F(PackArchiveTest, AnEntryNamedWithADirectoryIsNeverFound) {
  UseArchive(TestPack().Add("gfx/ship.bmp", "packed").Build());
  std::snprintf(out_, sizeof out_, "previous");
  // The asked name exists only as a directory-named entry, so the lookup misses with report 3:
  // out_ is cleared and the context stays enabled.
  EXPECT_EQ(Resolve("gfx/ship.bmp"), 0);
  EXPECT_STREQ(out_, "");
  ExpectReported("can't open(3): gfx/ship.bmp\n");
  EXPECT_EQ(gPackArchive->enabled, 1);
}

TEST_F(PackArchiveTest, OffsetsFromTheEndLetTheArchiveTrailAnyFile) {
  const TestPack pack = TestPack("a program that carries its data behind it")
                            .Add("level1.txt", "first")
                            .Add("level2.txt", "second");
  // With offsets counted from the end, the lead text in front does not shift the entries, so the
  // archive can sit behind another file.
  UseArchive(pack.Build(/*offsetsFromEnd=*/true));
  ASSERT_EQ(Resolve("level2.txt"), 1);
  EXPECT_EQ(ScratchDirectory::Read(out_), "second");
}

// The letters are 'A' + data offset % 26 and 'A' + stored size % 26.
TEST_F(PackArchiveTest, TheTemporaryNameCarriesLettersOfTheEntrysOffsetAndSize) {
  std::string contents = "x";
  // Grows the text until its packed size leaves 2 when divided by 26, giving 'C'. The 27-byte lead
  // puts the data at offset 27, and 27 % 26 = 1 gives 'B'; together they make "sbxBC".
  while (TestPack::Packed(contents).size() % 26 != 2) {
    contents += static_cast<char>('a' + contents.size() % 7);
  }
  UseArchive(TestPack(std::string(27, '-')).Add("ship.bmp", contents).Build());
  ASSERT_EQ(Resolve("ship.bmp"), 1);
  EXPECT_EQ(std::string(out_), tempDirectory_ + "sbxBCship.bmp");
  EXPECT_EQ(ScratchDirectory::Read(out_), contents);

  EXPECT_EQ(PackTempFileName("/mnt/sd/", 27, 2, "ship.bmp"), "/mnt/sd/sbxBCship.bmp");
  // 0xFFFFFFFF is 4294967295, which leaves 21 when divided by 26, giving 'V'. 103 leaves 25,
  // giving 'Z'. Read as signed, the offset would be -1.
  EXPECT_EQ(PackTempFileName("/mnt/sd/", 0xFFFFFFFF, 26 * 3 + 25, "a"), "/mnt/sd/sbxVZa")
      << "offsets and sizes count as unsigned";
}

// Each Resolve removes the file the previous one unpacked, whatever its own outcome. After a plain
// hit, a miss or an empty name, no temporary file remains.
TEST_F(PackArchiveTest, EachLookupRemovesTheFileThePreviousOneUnpacked) {
  UseArchive(TestPack().Add("one.bmp", "1").Add("two.bmp", "2").Build());
  dir_.Write("plain.bmp", "plain");
  ASSERT_EQ(Resolve("one.bmp"), 1);
  const std::string first = out_;
  ASSERT_EQ(Resolve("two.bmp"), 1);
  EXPECT_FALSE(Exists(first));
  // Only the file of the latest lookup is on disk.
  EXPECT_EQ(TempFileCount(), 1);
  const std::string second = out_;
  EXPECT_EQ(Resolve("plain.bmp"), 1) << "a plain file found";
  EXPECT_FALSE(Exists(second));
  ASSERT_EQ(Resolve("one.bmp"), 1);
  EXPECT_EQ(Resolve("missing.bmp"), 0) << "a miss";
  EXPECT_EQ(TempFileCount(), 0);
  ASSERT_EQ(Resolve("one.bmp"), 1);
  EXPECT_EQ(Resolve(""), 0) << "an empty name";
  EXPECT_EQ(TempFileCount(), 0);
}

TEST_F(PackArchiveTest, SettingThePathsAndShutdownRemoveTheUnpackedFile) {
  UseArchive(TestPack().Add("one.bmp", "1").Build());
  ASSERT_EQ(Resolve("one.bmp"), 1);
  // Setting the paths removes the unpacked file, just as release does two steps on.
  SetPackArchivePaths("data.pak", "");
  EXPECT_EQ(TempFileCount(), 0);
  ASSERT_EQ(Resolve("one.bmp"), 1);
  ReleasePackArchive(gPackArchive);
  EXPECT_EQ(TempFileCount(), 0);
}

// A caller that keeps the unpacked file open takes it over: the context no longer removes it,
// and only the file the last lookup unpacked can be taken.
TEST_F(PackArchiveTest, ATakenUnpackedFileIsTheTakersToRemove) {
  UseArchive(TestPack().Add("one.bmp", "1").Add("two.bmp", "2").Build());
  dir_.Write("plain.bmp", "plain");
  ASSERT_EQ(Resolve("plain.bmp"), 1);
  // TakeUnpackedFile returns the path only when it equals the recorded last unpacked file, and
  // then clears the record. A plain file, an older file, null, or a second call all give "".
  EXPECT_EQ(gPackArchive->TakeUnpackedFile(out_), "") << "a plain file is nobody's to take";
  ASSERT_EQ(Resolve("one.bmp"), 1);
  const std::string first = out_;
  ASSERT_EQ(Resolve("two.bmp"), 1);
  EXPECT_EQ(gPackArchive->TakeUnpackedFile(first.c_str()), "") << "no longer the last";
  EXPECT_EQ(gPackArchive->TakeUnpackedFile(nullptr), "");
  const std::string second = out_;
  EXPECT_EQ(gPackArchive->TakeUnpackedFile(out_), second);
  EXPECT_EQ(gPackArchive->TakeUnpackedFile(out_), "") << "taken once";
  // Neither this miss, setting the paths nor the release removes the taken file, so one temporary
  // file is left.
  EXPECT_EQ(Resolve("missing.bmp"), 0);
  SetPackArchivePaths("data.pak", "");
  ReleasePackArchive(gPackArchive);
  EXPECT_EQ(ScratchDirectory::Read(second), "2");
  EXPECT_EQ(TempFileCount(), 1);
}

TEST_F(PackArchiveTest, AnEmptyOrMissingNameIsNotLookedUp) {
  // An empty or null name returns 0 and clears out_ without printing anything or disabling the
  // context.
  std::snprintf(out_, sizeof out_, "previous");
  EXPECT_EQ(Resolve(""), 0);
  EXPECT_STREQ(out_, "");
  EXPECT_EQ(printed_, "");
  std::snprintf(out_, sizeof out_, "previous");
  EXPECT_EQ(Resolve(nullptr), 0);
  EXPECT_STREQ(out_, "");
  EXPECT_EQ(gPackArchive->enabled, 1);
}

TEST_F(PackArchiveTest, WrongTrailerLettersDisableTheContextSilently) {
  std::string notAPack = TestPack().Add("ship.bmp", "packed").Build();
  // The trailer is "sbX" and a four-byte offset, so size - 6 is its 'b'. Changed to 'B', the file
  // no longer reads as an archive.
  notAPack[notAPack.size() - 6] = 'B';
  UseArchive(notAPack);
  dir_.Write("plain.bmp", "plain");
  std::snprintf(out_, sizeof out_, "previous");
  // The first lookup disables the context silently and leaves out_ untouched, unlike a miss inside
  // a valid archive. Later lookups report 0 but still resolve plain files.
  EXPECT_EQ(Resolve("ship.bmp"), 0);
  ExpectNothingReported();
  EXPECT_STREQ(out_, "previous");
  EXPECT_EQ(gPackArchive->enabled, 0);
  EXPECT_EQ(Resolve("ship.bmp"), 0);
  ExpectReported("can't open(0): ship.bmp\n");
  EXPECT_EQ(Resolve("plain.bmp"), 1) << "plain files still resolve";
  SetPackArchivePaths("data.pak", "");
  EXPECT_EQ(gPackArchive->enabled, 1) << "until the paths are set again";
}

TEST_F(PackArchiveTest, NoArchivePathOrNoArchiveFileDisablesTheContext) {
  // An empty archive path reports 2 and a missing archive file reports 1. Both disable the
  // context, after which lookups report 0, and out_ keeps its old text.
  SetPackArchivePaths("", "");
  std::snprintf(out_, sizeof out_, "previous");
  EXPECT_EQ(Resolve("ship.bmp"), 0);
  ExpectReported("can't open(2): ship.bmp\n");
  EXPECT_EQ(gPackArchive->enabled, 0);
  EXPECT_STREQ(out_, "previous");

  SetPackArchivePaths("no-such.pak", "");
  EXPECT_EQ(Resolve("ship.bmp"), 0);
  ExpectReported("can't open(1): ship.bmp\n");
  EXPECT_EQ(gPackArchive->enabled, 0);
  EXPECT_EQ(Resolve("ship.bmp"), 0);
  ExpectReported("can't open(0): ship.bmp\n");
}

// A damaged archive reads as one without the entry: nothing is read beyond the file, nothing
// unpacked, and the context stays enabled.
TEST_F(PackArchiveTest, ADamagedArchiveGivesACleanMiss) {
  // Every damaged form below must give report 3, an empty out_, an enabled context and no
  // temporary file.
  const std::string good = TestPack().Add("ship.bmp", std::string(500, 'x') + "ship").Build();
  const std::string packed = TestPack::Packed(std::string(500, 'x') + "ship");
  const std::string streamWithoutEnd =
      TestPack().AddStored("ship.bmp", packed.substr(0, packed.size() - 3)).Build();
  // The first four bytes of the packed "twelve bytes" (12 characters) are replaced with a size of
  // 10, so the stream holds more than its size field claims.
  const std::string sizeTooSmall =
      TestPack()
          .AddStored("ship.bmp",
                     TestPack::LittleEndian(10) + TestPack::Packed("twelve bytes").substr(4))
          .Build();
  std::string directoryOutside = good;
  // The trailer's last four bytes are the directory offset. Here it is 1 << 20 = 1048576, far
  // beyond this small file, and next it is the same amount before the start.
  directoryOutside.replace(directoryOutside.size() - 4, 4, TestPack::LittleEndian(1 << 20));
  std::string directoryBeforeStart = good;
  directoryBeforeStart.replace(directoryBeforeStart.size() - 4, 4,
                               TestPack::LittleEndian(static_cast<uint32_t>(-(1 << 20))));
  struct Case {
    const char* what;
    std::string archive;
  };
  const Case cases[] = {
      {"a file shorter than the trailer", "sbX"},
      {"an empty file", ""},
      {"the trailer alone, directory offset beyond the file",
       "sbX" + TestPack::LittleEndian(100)},
      {"directory offset beyond the end", directoryOutside},
      {"directory offset before the start", directoryBeforeStart},
      {"directory cut inside an entry",
       std::string("\x08ship.b") + "sbX" + TestPack::LittleEndian(0)},
      {"data offset beyond the end", TestPack().AddPointing("ship.bmp", 1 << 20, 10).Build()},
      {"data offset negative from the start",
       TestPack().AddPointing("ship.bmp", -5, 10).Build()},
      {"stored size past the end", TestPack().AddPointing("ship.bmp", 0, 0xFFFFFFF0).Build()},
      {"stored size past the end, offsets from the end",
       TestPack("lead").AddPointing("ship.bmp", 2, 0x7FFFFFFF).Build(true)},
      {"a stream without its end marker", streamWithoutEnd},
      {"a stream longer than its size field", sizeTooSmall},
      {"a stored size too small for the size field",
       TestPack().AddStored("ship.bmp", "ab").Build()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseArchive(c.archive);
    std::snprintf(out_, sizeof out_, "previous");
    EXPECT_EQ(Resolve("ship.bmp"), 0);
    EXPECT_STREQ(out_, "");
    ExpectReported("can't open(3): ship.bmp\n");
    EXPECT_EQ(gPackArchive->enabled, 1);
    EXPECT_EQ(TempFileCount(), 0);
  }
  UseArchive(good);
  EXPECT_EQ(Resolve("ship.bmp"), 1) << "the undamaged archive, for comparison";
}

TEST_F(PackArchiveTest, AnEmptyEntryUnpacksToAnEmptyFile) {
  // An entry with no data still unpacks to a file that exists.
  UseArchive(TestPack().Add("empty.ini", "").Build());
  ASSERT_EQ(Resolve("empty.ini"), 1);
  EXPECT_TRUE(Exists(out_));
  EXPECT_EQ(ScratchDirectory::Read(out_), "");
}

// The entry's name comes from the file: bytes that could lead out of the temporary directory
// or are not allowed in file names are replaced on disk.
TEST_F(PackArchiveTest, TheNameOnDiskStaysInsideTheTemporaryDirectory) {
  UseArchive(TestPack().Add("a:b\t*?.bmp", "odd").Build());
  // The entry's stored name is used, not the asked one: ':', tab, '*' and '?' become '_', giving
  // "a_b___.bmp".
  ASSERT_EQ(Resolve("A:B\t*?.bmp"), 1);
  const std::string out = out_;
  EXPECT_EQ(out.substr(out.size() - 10), "a_b___.bmp");
  EXPECT_EQ(out.rfind(tempDirectory_, 0), 0u);
  EXPECT_EQ(ScratchDirectory::Read(out), "odd");

  // Both slashes, '|', '"', '<', '>' and 0x7F each become '_'; dots stay, but with the separators
  // gone the name cannot leave "/tmp/".
  EXPECT_EQ(PackTempFileName("/tmp/", 0, 0, "../..\\x/y|\"<>\x7F"), "/tmp/sbxAA.._.._x_y_____");
}

// A temporary file that cannot be written is not there to open: the lookup is a miss, not a
// path to nothing.
TEST_F(PackArchiveTest, AnUnwritableTemporaryFileIsAMiss) {
  UseArchive(TestPack().Add("ship.bmp", "packed").Build());
  // A temporary directory that does not exist makes the write fail. Only the handheld prints
  // "can't write to file", and nothing is recorded for removal.
  SetPackTempDirectory(dir_.File("no-such-dir").c_str());
  EXPECT_EQ(Resolve("ship.bmp"), 0);
  EXPECT_STREQ(out_, "");
  const std::string reported = "can't write to file: " + dir_.File("no-such-dir") + "/sbx";
  EXPECT_EQ(printed_.find(reported) != std::string::npos, kBuildTarget == BuildTarget::Handheld)
      << printed_;
  EXPECT_STREQ(gPackArchive->lastTempFile, "") << "nothing of this lookup's own to remove";
}

TEST_F(PackArchiveTest, APathThatDoesNotFitTheOutputIsAMiss) {
  UseArchive(TestPack().Add("ship.bmp", "packed").Build());
  dir_.Write("p.bmp", "plain");
  // Eight bytes cannot hold the temporary path, so the lookup misses and leaves no file. "p.bmp"
  // with its zero byte needs 6 and fits.
  char small[8] = "xxxxxxx";
  testing::internal::CaptureStdout();
  EXPECT_EQ(gPackArchive->Resolve("ship.bmp", small, sizeof small), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_STREQ(small, "");
  EXPECT_EQ(TempFileCount(), 0);
  EXPECT_EQ(gPackArchive->Resolve("p.bmp", small, sizeof small), 1);
  EXPECT_STREQ(small, "p.bmp");
}

// The unpacked file's path must fit the context's record of it, or it could never be removed:
// a path that long is a miss, whatever room the caller's buffer has.
TEST_F(PackArchiveTest, ATemporaryPathLongerThanItsRecordIsAMiss) {
  UseArchive(TestPack().Add("ship.bmp", "packed").Build());
  // A temporary directory longer than kPathBytes makes the unpacked path too long for
  // lastTempFile. The output buffer is 4 × kPathBytes, so only the record's limit causes the miss.
  SetPackTempDirectory((tempDirectory_ + std::string(PackArchive::kPathBytes, 'd')).c_str());
  std::string out(4 * PackArchive::kPathBytes, 'x');
  testing::internal::CaptureStdout();
  EXPECT_EQ(gPackArchive->Resolve("ship.bmp", &out[0], out.size()), 0);
  printed_ = testing::internal::GetCapturedStdout();
  EXPECT_STREQ(out.c_str(), "");
  ExpectReported("can't open(3): ship.bmp\n");
  EXPECT_STREQ(gPackArchive->lastTempFile, "");
  EXPECT_EQ(TempFileCount(), 0);
}

TEST_F(PackArchiveTest, TheStringFormReplacesTheNameInPlace) {
  UseArchive(TestPack().Add("ship.bmp", "packed").Build());
  BasicString name = "gfx/ship.bmp";
  testing::internal::CaptureStdout();
  // The string form writes the result back into name and keeps Length equal to the new text; on a
  // miss, name becomes empty with length 0.
  EXPECT_EQ(gPackArchive->Resolve(name), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ScratchDirectory::Read(name.CStr()), "packed");
  EXPECT_EQ(name.Length(), static_cast<int>(std::string(name.CStr()).size()));

  name = "missing.bmp";
  testing::internal::CaptureStdout();
  EXPECT_EQ(gPackArchive->Resolve(name), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_STREQ(name.CStr(), "");
  EXPECT_EQ(name.Length(), 0);
}

}  // namespace
