/*
 * Tests the INI commands on the global gIniTable. CmdIniSelectFile saves the previously selected
 * file if it changed, then loads the named one through the pack archive resolver. CmdIniReadValue
 * and CmdIniWriteValue then match sections and keys ignoring case, and a missing value reads as
 * "NO_DATA". SaveIniTableAtExit writes pending changes and empties the table. Saved files use
 * "key=value" lines ending in CRLF.
 */
#include "files/ini_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "files/ini_table.h"
#include "pack_archive_fixture.h"
#include "pack_test_archive.h"
#include "runtime/build_target.h"

namespace {

// The INI commands on gIniTable in a scratch directory that is the current directory, with
// the resolver contexts of the pack archive tests (no archive until a test names one).
class IniCommandsTest : public PackArchiveTest {
 protected:
  // The table is emptied after the base setup, so no test inherits a selection or changes from an
  // earlier one.
  void SetUp() override {
    PackArchiveTest::SetUp();
    EmptyIniTable();
  }
  void TearDown() override {
    EmptyIniTable();  // nothing is left to save into the next test's directory
    PackArchiveTest::TearDown();
  }

  // Runs the command, keeping what it prints (the resolver reports names it cannot find).
  void Select(const char* name) {
    // Output is captured because the resolver reports names it cannot find, and printed_ keeps
    // that text for later checks.
    testing::internal::CaptureStdout();
    CmdIniSelectFile(name);
    printed_ = testing::internal::GetCapturedStdout();
  }
  void SaveAtExit() {
    testing::internal::CaptureStdout();
    SaveIniTableAtExit();
    printed_ = testing::internal::GetCapturedStdout();
  }
  static std::string Read(const char* section, const char* key) {
    // The result is converted to std::string, so EXPECT_EQ compares text rather than pointers.
    return CmdIniReadValue(section, key).CStr();
  }
  std::string Contents(const std::string& name) const { return ScratchDirectory::Read(dir_.File(name)); }
};

TEST_F(IniCommandsTest, ReadsWritesAndRemovesThroughTheSelectedFile) {
  dir_.Write("game.ini", "[Video]\r\nwidth = 320\r\n; comment\r\nheight=240\r\n");
  Select("game.ini");
  // Spaces around "=" are trimmed on load, so "width = 320" reads as "320".
  EXPECT_EQ(Read("video", "WIDTH"), "320");
  EXPECT_EQ(Read("Video", "depth"), "NO_DATA");
  CmdIniWriteValue("Video", "width", "640");
  CmdIniWriteValue("Sound", "volume", "7");
  // An empty value removes the existing height key, which then reads as NO_DATA.
  CmdIniWriteValue("Video", "height", "");
  EXPECT_EQ(Read("VIDEO", "width"), "640");
  EXPECT_EQ(Read("video", "height"), "NO_DATA");
  EXPECT_EQ(Read("sound", "volume"), "7");
  // An empty key removes the section; the value is not used.
  CmdIniWriteValue("sound", "", "ignored");
  EXPECT_EQ(Read("Sound", "volume"), "NO_DATA");
  EXPECT_EQ(gIniTable.changed, 1);
  Select("other.ini");
  // Selecting another file saves this one. The comment line and the removed keys are gone, and the
  // spaces are dropped.
  EXPECT_EQ(Contents("game.ini"), "[Video]\r\nwidth=640\r\n");
}

TEST_F(IniCommandsTest, SelectingAFileWithoutChangesDoesNotWriteIt) {
  dir_.Write("game.ini", "[A]\na=1\n");
  Select("game.ini");
  // Reselecting makes no change, so neither the switch to other.ini nor the exit handler writes
  // over the outside edit.
  Select("game.ini");
  dir_.Write("game.ini", "written by someone else");
  Select("other.ini");
  SaveAtExit();
  EXPECT_EQ(Contents("game.ini"), "written by someone else");
}

TEST_F(IniCommandsTest, AMissingFileGivenAValueIsCreatedAtTheNextSelect) {
  Select("new.ini");
  EXPECT_EQ(Read("Any", "key"), "NO_DATA");
  CmdIniWriteValue("Player", "name", "Ada");
  // Writing a value does not create the file; the next Select saves the changed table before
  // loading.
  EXPECT_FALSE(Exists(dir_.File("new.ini")));
  Select("new.ini");
  EXPECT_EQ(Contents("new.ini"), "[Player]\r\nname=Ada\r\n");
  EXPECT_EQ(Read("player", "NAME"), "Ada");
}

TEST_F(IniCommandsTest, AMissingFileGivenAValueIsCreatedAtTheEnd) {
  Select("new.ini");
  CmdIniWriteValue("Player", "name", "Ada");
  SaveAtExit();
  EXPECT_EQ(Contents("new.ini"), "[Player]\r\nname=Ada\r\n");
  // The handler freed the table; running it again writes nothing.
  EXPECT_EQ(gIniTable.sections.Count(), 0);
  EXPECT_EQ(gIniTable.fileName.Length(), 0);
  dir_.Write("new.ini", "kept");
  SaveAtExit();
  EXPECT_EQ(Contents("new.ini"), "kept");
}

TEST_F(IniCommandsTest, AnEmptyValueForANewKeyIsWrittenAndDroppedByTheNextLoad) {
  Select("game.ini");
  // An empty value for a key that did not exist is stored and written as "blank=". Reloading drops
  // it, leaving one entry in the section.
  CmdIniWriteValue("S", "blank", "");
  CmdIniWriteValue("S", "k", "v");
  Select("game.ini");
  EXPECT_EQ(Contents("game.ini"), "[S]\r\nblank=\r\nk=v\r\n");
  ASSERT_EQ(gIniTable.sections.Count(), 1);
  EXPECT_EQ(gIniTable.sections[0].entries.Count(), 1);
}

TEST_F(IniCommandsTest, ARemovedKeyLeavesTheLastEntryInItsPlaceInTheFile) {
  dir_.Write("game.ini", "[S]\r\na=1\r\nb=2\r\nc=3\r\n");
  Select("game.ini");
  // Removing a moves the last entry into its place: a, b, c becomes c, b.
  CmdIniWriteValue("S", "a", "");
  SaveAtExit();
  EXPECT_EQ(Contents("game.ini"), "[S]\r\nc=3\r\nb=2\r\n");
}

TEST_F(IniCommandsTest, AFileThatCannotBeCreatedIsReportedByTheHandheldOnly) {
  Select("no/such/folder/game.ini");
  CmdIniWriteValue("S", "k", "v");
  SaveAtExit();
  // Only the handheld build prints the failed save, so other targets expect no output.
  EXPECT_EQ(printed_, kBuildTarget == BuildTarget::Handheld
                          ? "can't write to file: no/such/folder/game.ini\n"
                          : "");
}

TEST_F(IniCommandsTest, AFileFoundOnlyInTheArchiveIsReadFromItsUnpackedCopy) {
  UseArchive(TestPack().Add("game.ini", "[Video]\r\nwidth=320\r\n").Build());
  Select("game.ini");
  EXPECT_EQ(Read("video", "width"), "320");
  // The table's file is the temporary copy, so the changes go there.
  const std::string copy = gIniTable.fileName.CStr();
  // The table's file name begins with the temp directory plus "sbx", so saves go to the unpacked
  // copy and never create game.ini.
  EXPECT_EQ(copy.rfind(tempDirectory_ + "sbx", 0), 0u) << copy;
  CmdIniWriteValue("Video", "width", "640");
  SaveAtExit();
  EXPECT_EQ(ScratchDirectory::Read(copy), "[Video]\r\nwidth=640\r\n");
  EXPECT_FALSE(Exists(dir_.File("game.ini")));
}

TEST_F(IniCommandsTest, ANameTheArchiveLacksKeepsItsNameSoTheFileCanBeCreated) {
  UseArchive(TestPack().Add("other.ini", "[A]\r\na=1\r\n").Build());
  Select("new.ini");
  // A name the archive does not hold is kept as given, so the save at exit creates it in the
  // current directory.
  EXPECT_STREQ(gIniTable.fileName.CStr(), "new.ini");
  CmdIniWriteValue("Player", "name", "Ada");
  SaveAtExit();
  EXPECT_EQ(Contents("new.ini"), "[Player]\r\nname=Ada\r\n");
}

}  // namespace
