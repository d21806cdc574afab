// Pack extraction side by side with the bare work it stands for: looking a name up in a pack
// archive and unpacking its entry to a temporary file, against reading the entry's stored
// bytes, decompressing them with LZO and writing the result to a file by hand, with buffers
// kept between runs. Entries of 4 KB, 64 KB and 1 MB; a table at the end gives the lookup's
// time divided by the bare work's.
//
//   pack_bench [benchmark options]
//   pack_bench --instructions <lookup|bare> <size> <count>
// The second form only runs count extractions of one entry, for counting instructions under
// callgrind: bench/pack_instructions.sh takes the difference of two counts, so that start-up
// counts for neither side (the helpers are inlined in a Release build, so collecting only
// inside them does not work).
#include <benchmark/benchmark.h>
#include <lzo/lzo1x.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "case_times.h"
#include "files/pack_archive.h"
#include "files/pack_archive_reader.h"
#include "files/pack_codec.h"
#include "files/pack_temp_file.h"

namespace {

const size_t kSizes[] = {4 << 10, 64 << 10, 1 << 20};

std::string EntryName(size_t size) { return "entry" + std::to_string(size) + ".bmp"; }

// Picture-like bytes: runs and gradients that LZO packs to about a third.
std::string PictureBytes(size_t size) {
  std::string bytes(size, '\0');
  uint32_t noise = 12345;
  for (size_t i = 0; i < size; ++i) {
    noise = noise * 1103515245u + 12345u;
    const bool run = (i / 64) % 3 == 0;
    bytes[i] = static_cast<char>(run ? 0x40 : (i % 256) ^ ((noise >> 24) & 7));
  }
  return bytes;
}

std::string Packed(const std::string& contents) {
  std::unique_ptr<PackCodec> codec(new PackCodec);
  codec->mode = PackCodec::kModeLzo;
  codec->Encode(reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
  return std::string(reinterpret_cast<const char*>(codec->output),
                     static_cast<size_t>(codec->outputSize));
}

std::string LittleEndian(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// Where each entry's stored bytes lie in the archive.
struct StoredEntry {
  long offset = 0;
  size_t storedSize = 0;
  size_t size = 0;
};

// A folder of its own holding the archive "data.pak" and the folder "tmp/" for unpacked files;
// it is the current folder while the benchmarks run.
class Workplace {
 public:
  Workplace() {
    char pattern[] = "/tmp/pack-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
    folder_ = pattern;
    std::string archive;
    std::string directory;
    for (size_t size : kSizes) {
      const std::string stored = Packed(PictureBytes(size));
      entries_[size] = {static_cast<long>(archive.size()), stored.size(), size};
      directory += static_cast<char>(EntryName(size).size()) + EntryName(size) +
                   LittleEndian(static_cast<uint32_t>(archive.size())) +
                   LittleEndian(static_cast<uint32_t>(stored.size()));
      archive += stored;
    }
    const uint32_t directoryOffset = static_cast<uint32_t>(archive.size());
    archive += directory + '\0' + "sbX" + LittleEndian(directoryOffset);
    std::ofstream("data.pak", std::ios::binary) << archive;
    if (system("mkdir -p tmp") != 0) std::abort();
    SetPackTempDirectory((folder_ + "/tmp/").c_str());
    gPackArchive = new PackArchive();
    SetPackArchivePaths("data.pak", "");
  }
  ~Workplace() {
    ReleasePackArchive(gPackArchive);
    if (chdir("/") != 0) return;
    std::remove((folder_ + "/data.pak").c_str());
    std::remove((folder_ + "/tmp/bare.bmp").c_str());
    std::remove((folder_ + "/tmp").c_str());
    std::remove(folder_.c_str());
  }
  const StoredEntry& Entry(size_t size) { return entries_[size]; }

 private:
  std::string folder_;
  std::map<size_t, StoredEntry> entries_;
};

Workplace& TheWorkplace() {
  static Workplace workplace;
  return workplace;
}

// The engine: the resolver's lookup, as a loader asks for a media file.
void RunLookups(size_t size, int count) {
  const std::string name = EntryName(size);
  char out[PackArchive::kPathBytes];
  for (int i = 0; i < count; ++i) {
    if (gPackArchive->Resolve(name.c_str(), out, sizeof out) != 1) std::abort();
  }
}

// The bare work: the same bytes read, decompressed and written, with buffers kept.
void RunBare(size_t size, int count) {
  static std::vector<uint8_t> stored;
  static std::vector<uint8_t> unpacked;
  const StoredEntry& entry = TheWorkplace().Entry(size);
  stored.resize(entry.storedSize);
  unpacked.resize(entry.size);
  for (int i = 0; i < count; ++i) {
    std::remove("tmp/bare.bmp");
    FILE* archive = std::fopen("data.pak", "rb");
    if (archive == nullptr || std::fseek(archive, entry.offset, SEEK_SET) != 0 ||
        std::fread(stored.data(), 1, stored.size(), archive) != stored.size()) {
      std::abort();
    }
    std::fclose(archive);
    lzo_uint produced = unpacked.size();
    if (lzo1x_decompress_safe(stored.data() + 4, stored.size() - 4, unpacked.data(), &produced,
                              nullptr) != LZO_E_OK) {
      std::abort();
    }
    FILE* file = std::fopen("tmp/bare.bmp", "wb");
    if (file == nullptr || std::fwrite(unpacked.data(), 1, produced, file) != produced) {
      std::abort();
    }
    std::fclose(file);
  }
}

void Lookup(benchmark::State& state) {
  TheWorkplace();
  const size_t size = static_cast<size_t>(state.range(0));
  for (auto _ : state) RunLookups(size, 1);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void Bare(benchmark::State& state) {
  TheWorkplace();
  const size_t size = static_cast<size_t>(state.range(0));
  for (auto _ : state) RunBare(size, 1);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

BENCHMARK(Lookup)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(Bare)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);

class RatioReporter : public CaseTimesReporter {
 public:
  void PrintRatios() {
    std::ostream& out = GetOutputStream();
    out << "\nentry bytes      lookup ns      bare ns   ratio (lookup / bare LZO plus write)\n";
    for (size_t size : kSizes) {
      const std::string arg = "/" + std::to_string(size);
      const double lookup = times_["Lookup" + arg];
      const double bare = times_["Bare" + arg];
      if (lookup == 0 || bare == 0) continue;
      char line[128];
      std::snprintf(line, sizeof line, "%11zu %14.0f %12.0f %7.3f\n", size, lookup, bare,
                    lookup / bare);
      out << line;
    }
  }
};

int CountInstructions(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s --instructions <lookup|bare> <size> <count>\n", argv[0]);
    return 2;
  }
  const std::string which = argv[2];
  const size_t size = std::strtoul(argv[3], nullptr, 10);
  const int count = std::atoi(argv[4]);
  TheWorkplace();
  if (which == "lookup") {
    RunLookups(size, count);
  } else {
    RunBare(size, count);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (lzo_init() != LZO_E_OK) return 1;
  // The handheld's file layer reports every name that does not open as a plain file on
  // standard output; the tables go to the terminal through a descriptor of their own.
  const int terminal = dup(STDOUT_FILENO);
  if (terminal < 0 || std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
  if (argc > 1 && std::strcmp(argv[1], "--instructions") == 0) return CountInstructions(argc, argv);
  // Appending, so that a log file that standard output goes to keeps what came before.
  std::ofstream console("/proc/self/fd/" + std::to_string(terminal), std::ios::app);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  reporter.SetOutputStream(&console);
  reporter.SetErrorStream(&console);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
