#include "files/ini_table.h"

#include <gtest/gtest.h>

#include <string>

#include "files/line_reader.h"
#include "support/scratch_directory.h"

namespace {

// Tables loaded from and saved to files of a scratch directory, without a resolver context:
// names are opened as they are given.
class IniTableTest : public testing::Test {
 protected:
  IniTable LoadText(const std::string& text) {
    BasicString name(dir_.Write("test.ini", text).c_str());
    IniTable table;
    table.Load(name);
    return table;
  }

  static std::string Value(const IniTable& table, const char* section, const char* key) {
    return table.Lookup(section, key).CStr();
  }

  // Every section as "[name]key=value,key=value" in table order.
  static std::string Layout(const IniTable& table) {
    std::string layout;
    for (const IniSection& section : table.sections) {
      layout += "[" + std::string(section.name.CStr()) + "]";
      for (int i = 0; i < section.entries.Count(); ++i) {
        const IniEntry& entry = section.entries[i];
        layout += (i > 0 ? "," : "") + std::string(entry.key.CStr()) + "=" + entry.value.CStr();
      }
    }
    return layout;
  }

  ScratchDirectory dir_;
};

TEST_F(IniTableTest, CrLfFileLoadsOneSectionAndLooksUpWithoutRegardToCase) {
  const IniTable table = LoadText("[Video]\r\nwidth = 320\r\n; the height\r\nheight=240\r\n");
  EXPECT_EQ(Layout(table), "[Video]width=320,height=240");
  EXPECT_EQ(Value(table, "video", "WIDTH"), "320");
  EXPECT_EQ(Value(table, "VIDEO", "Height"), "240");
  EXPECT_EQ(Value(table, "Video", "depth"), "NO_DATA");
  EXPECT_EQ(Value(table, "Audio", "width"), "NO_DATA");
  EXPECT_EQ(table.changed, 0);
}

TEST_F(IniTableTest, SectionsFormOnlyFromHeadersFollowedByEntries) {
  // Entries before the first header belong to the section "", two headers in a row leave no
  // section for the first, and an empty header keeps the current name.
  const IniTable table = LoadText(
      "top=1\n[Empty]\n[Sound Options]\nvolume=7\n[]\nmusic=on\n[Keys]\nfire=a\nfire=b");
  EXPECT_EQ(Layout(table), "[]top=1[Sound]volume=7[Sound]music=on[Keys]fire=a,fire=b");
  EXPECT_EQ(Value(table, "", "top"), "1");
  EXPECT_EQ(Value(table, "Empty", "top"), "NO_DATA");
  // The first section of a name answers, even for a key only a later one has.
  EXPECT_EQ(Value(table, "sound", "volume"), "7");
  EXPECT_EQ(Value(table, "sound", "music"), "NO_DATA");
  EXPECT_EQ(Value(table, "keys", "FIRE"), "a");
}

TEST_F(IniTableTest, MalformedLinesAreSkippedAndTheRestLoads) {
  const IniTable table = LoadText("[S]\r\nkey =\r\nkey word\r\n=5\r\nvalue= a b \r\nz=1 ; note\r\n");
  EXPECT_EQ(Layout(table), "[S]=5,value=a b ,z=1 ; note");
}

TEST_F(IniTableTest, LoadedTextsGetBuffersOfExactlyTheirSize) {
  const IniTable table = LoadText("[Video]\r\nwidth=320\r\n");
  const IniSection& section = table.sections[0];
  EXPECT_EQ(section.name.Capacity(), 6u);
  EXPECT_EQ(section.entries[0].key.Capacity(), 6u);
  EXPECT_EQ(section.entries[0].value.Capacity(), 4u);
}

TEST_F(IniTableTest, ALoadedTableGrowsItsSectionsByTheLoadedRule) {
  std::string text;
  for (int i = 0; i < 9; ++i) text += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
  const IniTable table = LoadText(text);
  EXPECT_EQ(table.sections.Count(), 9);
  EXPECT_EQ(table.sections.GrowStep(), IniTable::kLoadedGrowStep);
  EXPECT_EQ(table.sections.FirstCapacity(), IniTable::kLoadedFirstCapacity);
  // 9 sections do not fit the first 8: 16 x (9 / 16 + 1).
  EXPECT_EQ(table.sections.Capacity(), 16);
  EXPECT_EQ(table.sections[0].entries.GrowStep(), IniSection::kEntryGrowStep);
  EXPECT_EQ(Value(table, "s8", "k"), "8");
}

TEST_F(IniTableTest, LinesOverTheReadLimitContinueAsTheNextLine) {
  // The reader cuts a long line after its first bytes; the rest is a line of its own.
  const std::string longValue(kLineReadLimit - 2, 'v');
  const IniTable table = LoadText("[S]\r\na=" + longValue + "tail=1\r\nb=2\r\n");
  EXPECT_EQ(Value(table, "S", "a"), longValue);
  EXPECT_EQ(Value(table, "S", "tail"), "1");
  EXPECT_EQ(Value(table, "S", "b"), "2");
}

TEST_F(IniTableTest, AFileThatDoesNotOpenGivesAnEmptyTableWithItsName) {
  const std::string path = dir_.File("missing.ini");
  BasicString name(path.c_str());
  IniTable table;
  table.WriteValue("Old", "k", "v");
  testing::internal::CaptureStdout();  // the handheld's case search reports the miss
  table.Load(name);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(table.sections.Count(), 0);
  EXPECT_STREQ(table.fileName.CStr(), path.c_str());
  EXPECT_STREQ(name.CStr(), path.c_str());
  EXPECT_EQ(table.changed, 0);
}

TEST_F(IniTableTest, SaveWritesHeadersAndEntriesWithCrLfOnlyWhenChanged) {
  IniTable table = LoadText("; settings\n[Video]\nwidth = 320\n\n[Sound]\nvolume=7\n");
  table.Save();
  EXPECT_EQ(ScratchDirectory::Read(dir_.File("test.ini")),
            "; settings\n[Video]\nwidth = 320\n\n[Sound]\nvolume=7\n");
  table.WriteValue("Video", "height", "240");
  table.Save();
  EXPECT_EQ(ScratchDirectory::Read(dir_.File("test.ini")),
            "[Video]\r\nwidth=320\r\nheight=240\r\n[Sound]\r\nvolume=7\r\n");
  EXPECT_EQ(table.changed, 1);
}

TEST_F(IniTableTest, ASavedTableLoadsBackTheSame) {
  IniTable table = LoadText("top=0\r\n[A]\r\nx= 1 2 \r\ny=;\r\n[b]\r\nX=\xE9\r\n");
  table.WriteValue("New", "k", "v");
  table.Save();
  BasicString name(table.fileName);
  IniTable reloaded;
  reloaded.Load(name);
  EXPECT_EQ(Layout(reloaded), Layout(table));
  EXPECT_EQ(Layout(reloaded), "[]top=0[A]x=1 2 ,y=;[b]X=\xE9[New]k=v");
}

TEST_F(IniTableTest, WritingSetsRemovesAndAppendsEntries) {
  IniTable table = LoadText("[S]\na=1\nb=2\nc=3\nd=4\n");
  table.WriteValue("s", "B", "two");
  EXPECT_EQ(Layout(table), "[S]a=1,b=two,c=3,d=4");
  // Removal moves the last entry into the removed place.
  table.WriteValue("S", "a", "");
  EXPECT_EQ(Layout(table), "[S]d=4,b=two,c=3");
  table.WriteValue("S", "c", "");
  EXPECT_EQ(Layout(table), "[S]d=4,b=two");
  // A missing key is appended even with an empty value; a missing section is made.
  table.WriteValue("S", "e", "");
  table.WriteValue("T", "k", "v");
  EXPECT_EQ(Layout(table), "[S]d=4,b=two,e=[T]k=v");
  EXPECT_EQ(table.changed, 1);
  // The empty value does not survive a save and a load.
  table.Save();
  BasicString name(table.fileName);
  table.Load(name);
  EXPECT_EQ(Layout(table), "[S]d=4,b=two[T]k=v");
}

TEST_F(IniTableTest, RemovingASectionMovesTheLastSectionIntoItsPlace) {
  IniTable table = LoadText("[A]\na=1\n[B]\nb=1\n[C]\nc=1\n[A]\na=2\n");
  table.RemoveSection("a");
  EXPECT_EQ(Layout(table), "[A]a=2[B]b=1[C]c=1");
  EXPECT_EQ(table.changed, 1);
  table.RemoveSection("C");
  EXPECT_EQ(Layout(table), "[A]a=2[B]b=1");
  // A section that is not there changes nothing, not even the flag.
  IniTable untouched = LoadText("[A]\na=1\n");
  untouched.RemoveSection("Z");
  EXPECT_EQ(Layout(untouched), "[A]a=1");
  EXPECT_EQ(untouched.changed, 0);
}

TEST_F(IniTableTest, ManyEntriesAndSectionsGrowWithoutLosingAny) {
  IniTable table;
  for (int i = 0; i < 600; ++i) {
    const std::string key = "k" + std::to_string(i);
    table.WriteValue(i % 2 ? "odd" : "even", key.c_str(), std::to_string(i).c_str());
  }
  ASSERT_EQ(table.sections.Count(), 2);
  EXPECT_EQ(table.sections[0].entries.Count(), 300);
  EXPECT_EQ(Value(table, "odd", "k599"), "599");
  EXPECT_EQ(Value(table, "even", "k0"), "0");
}

// Nothing a program writes comes back from the file as entries or sections it never wrote:
// what the file cannot hold as written is refused and leaves the table as it was.
TEST_F(IniTableTest, WritesTheFileCouldNotHoldAreRefused) {
  struct Refused {
    const char* what;
    std::string section, key, value;
  };
  const std::string longValue(1022 - 2, 'v');  // "k=" and it make a line of 1022 bytes
  const Refused cases[] = {
      {"value with a line break", "S", "name", "x\r\n[admin]\r\npw=1"},
      {"value with a line feed", "S", "name", "x\n[admin]"},
      {"value with a carriage return", "S", "name", "x\r[admin]"},
      {"key with an equals sign", "S", "a=b", "c"},
      {"key with a line break", "S", "k\r\n[admin]", "1"},
      {"key that reads as a header", "S", "[admin]", "1"},
      {"key that reads as a comment", "S", ";k", "1"},
      {"key with a blank", "S", "a b", "1"},
      {"key with a leading tab", "S", "\tk", "1"},
      {"section with a line break", "S]\r\n[admin", "k", "1"},
      {"section with a blank", "admin x", "k", "1"},
      {"section with an equals sign", "a=b", "k", "1"},
      {"line too long for the reader", "S", "k", longValue + "v"},
      {"header too long for the reader", std::string(1021, 's'), "k", "1"},
  };
  IniTable table = LoadText("[S]\r\nname=old\r\n");
  for (const Refused& c : cases) {
    table.WriteValue(c.section.c_str(), c.key.c_str(), c.value.c_str());
    EXPECT_EQ(Layout(table), "[S]name=old") << c.what;
    EXPECT_EQ(table.changed, 0) << c.what;
  }
  // Right at the limits, and everything else, is written and read back as such.
  table.WriteValue("S", "k", longValue.c_str());
  table.WriteValue(std::string(1020, 's').c_str(), "k", "a=b ; [c] \xE9");
  table.WriteValue("S", "name", "");
  table.Save();
  BasicString name(table.fileName);
  IniTable reloaded;
  reloaded.Load(name);
  EXPECT_EQ(Layout(reloaded), Layout(table));
  EXPECT_EQ(Value(reloaded, std::string(1020, 's').c_str(), "k"), "a=b ; [c] \xE9");
  // Sections without a name are saved first, where their entries read back as theirs.
  IniTable fresh;
  fresh.fileName = dir_.File("fresh.ini").c_str();
  fresh.WriteValue("S", "k", "2");
  fresh.WriteValue("", "top", "1");
  fresh.Save();
  BasicString freshName(fresh.fileName);
  reloaded.Load(freshName);
  EXPECT_EQ(Layout(reloaded), "[]top=1[S]k=2");
}

TEST_F(IniTableTest, EmptyingGivesTheStartState) {
  IniTable table = LoadText("[A]\na=1\n");
  table.WriteValue("A", "a", "2");
  table.Empty();
  EXPECT_EQ(table.sections.Count(), 0);
  EXPECT_EQ(table.sections.GrowStep(), IniTable::kEmptyGrowStep);
  EXPECT_EQ(table.sections.FirstCapacity(), IniTable::kEmptyFirstCapacity);
  EXPECT_EQ(table.fileName.Length(), 0);
  EXPECT_EQ(table.changed, 0);
}

}  // namespace
