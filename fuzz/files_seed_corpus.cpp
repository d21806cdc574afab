// Writes the seed files of the fuzzers of files and input: files_seed_corpus <directory>
// creates one folder a fuzzer (named after it) with a few small inputs in its own layout.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pack_test_archive.h"

namespace {

void WriteSeed(const std::filesystem::path& directory, const std::string& name,
               const std::string& bytes) {
  std::filesystem::create_directories(directory);
  std::ofstream(directory / name, std::ios::binary) << bytes;
}

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

// The pack fuzzer's first byte picks the use: 0 LZSS, 1 LZO, 2 resolver, else from memory.
void WritePackSeeds(const std::filesystem::path& directory) {
  const std::string picture(300, 'p');
  const std::string archive =
      TestPack("leading bytes").Add("logo.bmp", "logo").Add("SHIP.BMP", picture).Build();
  const std::string fromEnd = TestPack().Add("ship.bmp", Lines(40)).Build(true);
  WriteSeed(directory, "lzss", std::string("\0\x60x\x03\x01\0\0", 7));
  WriteSeed(directory, "lzo", '\1' + TestPack::Packed(Lines(20)));
  WriteSeed(directory, "resolver", '\2' + archive);
  WriteSeed(directory, "memory", '\3' + archive);
  WriteSeed(directory, "memory_from_end", '\3' + fromEnd);
  WriteSeed(directory, "memory_damaged", '\3' + TestPack().AddStored("ship.bmp", "\x10\0\0\0abc").Build());
}

void WriteTextSeeds(const std::filesystem::path& directory) {
  const std::string ini =
      "; settings\r\n[Video]\r\nwidth = 320\r\nheight=240\r\n[Sound Options]\r\nvolume=7\r\n"
      "top=1\n[]\nkey=value ; note\n=5\n";
  // The INI fuzzer takes its count of writes from the last byte, their texts from the front
  // (each ended by a backslash), and the file from what is left.
  WriteSeed(directory / "ini_fuzzer", "plain", ini + '\0');
  WriteSeed(directory / "ini_fuzzer", "writes", "Video\\key\\value\\Keys\\fire\\a\\" + ini + '\2');
  WriteSeed(directory / "line_reader_fuzzer", "lines", Lines(8) + "lf\nlast");
  WriteSeed(directory / "line_reader_fuzzer", "long", std::string(1500, 'L') + "\r\n" +
                                                          std::string("a\0b\r\n", 5) + Lines(300));
  WriteSeed(directory / "channel_text_fuzzer", "reads",
            std::string("\x05\x00\x01\x02\x00\x03\x03\x04\x05\x06\x07\x07\x00\x01\x02", 15) +
                "12.5\r\nsecond line\r\n" + std::string("\x01\x02\x03\x04\xFF\xFF", 6));
  WriteSeed(directory / "pointercal_fuzzer", "default",
            "6203 0 -1501397 0 -4200 16132680 65536\n");
  WriteSeed(directory / "pointercal_fuzzer", "identity", "65536 0 0 0 65536 0 65536\n");
  WriteSeed(directory / "pointercal_fuzzer", "short", "1 2 3");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  WritePackSeeds(root / "pack_archive_fuzzer");
  WriteTextSeeds(root);
  return 0;
}
