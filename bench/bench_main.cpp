// The benchmarks' entry: the heap set up as the program sets it up, then the benchmarks.

#include <benchmark/benchmark.h>

#include "platform/heap_reuse.h"

int main(int argc, char** argv) {
  netprot::KeepFreedMemoryForReuse();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
