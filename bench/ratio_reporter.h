#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "case_times.h"

// Benchmarks come in pairs named "Case_Engine" and "Case_<reference>" (one or more references
// per case). After the usual console output a table gives, for every pair, the engine's time
// divided by the reference's: below 1.0 the engine is faster. With repetitions the median of
// each case stands for it.
class RatioReporter : public CaseTimesReporter {
 public:
  void PrintRatios() const {
    std::printf("\n%-16s %-16s %14s %14s %8s\n", "case", "against", "engine", "reference",
                "ratio");
    for (const auto& [name, engineTime] : times_) {
      const size_t cut = name.rfind("_Engine");
      if (cut == std::string::npos) continue;
      const std::string prefix = name.substr(0, cut + 1);
      for (const auto& [other, referenceTime] : times_) {
        if (other == name || other.rfind(prefix, 0) != 0) continue;
        std::printf("%-16s %-16s %14.0f %14.0f %8.2f\n", name.substr(0, cut).c_str(),
                    other.substr(prefix.size()).c_str(), engineTime, referenceTime,
                    engineTime / referenceTime);
      }
    }
  }
};

// The whole main of a benchmark program: runs what the command line selects, then the table.
inline int RunBenchmarksWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
