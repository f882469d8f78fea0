// CRC-32 throughput of the launcher's checksum against zlib's crc32() and against a plain
// read of the same memory, on a block that stays in cache and one that does not. Prints
// the ratios at the end so a run shows at once how close to memory speed the checksum is.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "update/crc32.h"
#include "update/crc32_internal.h"

namespace {

constexpr int64_t kSmall = 64 << 10;
constexpr int64_t kLarge = 64 << 20;

// One shared block of random words, big enough for the largest size.
const unsigned char* Block() {
  static const std::vector<uint64_t> words = [] {
    std::vector<uint64_t> filled(kLarge / sizeof(uint64_t));
    std::mt19937_64 engine(1);
    for (auto& word : filled) {
      word = engine();
    }
    return filled;
  }();
  return reinterpret_cast<const unsigned char*>(words.data());
}

template <typename Checksum>
void Measure(benchmark::State& state, Checksum checksum) {
  const auto size = static_cast<size_t>(state.range(0));
  const unsigned char* block = Block();
  for (auto _ : state) {
    benchmark::DoNotOptimize(checksum(block, size));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_BufferCrc32(benchmark::State& state) {
  Measure(state, [](const unsigned char* data, size_t size) {
    return gamelogin::BufferCrc32(data, size).Value();
  });
}

// The 256-bit folding path alone, for machines whose dispatch picks the 512-bit one.
void BM_Clmul256Path(benchmark::State& state) {
  if (!gamelogin::HasWideClmul()) {
    state.SkipWithError("no VPCLMULQDQ");
    return;
  }
  Measure(state, [](const unsigned char* data, size_t size) {
    return ~gamelogin::UpdateCrc32WideClmul(0xFFFFFFFFu, data, size);
  });
}

// The 128-bit folding path alone, for machines whose dispatch picks a wider one.
void BM_Clmul128Path(benchmark::State& state) {
  if (!gamelogin::HasClmul()) {
    state.SkipWithError("no PCLMULQDQ");
    return;
  }
  Measure(state, [](const unsigned char* data, size_t size) {
    return ~gamelogin::UpdateCrc32Clmul(0xFFFFFFFFu, data, size);
  });
}

void BM_TablePath(benchmark::State& state) {
  Measure(state, [](const unsigned char* data, size_t size) {
    return ~gamelogin::UpdateCrc32Table(0xFFFFFFFFu, data, size);
  });
}

void BM_ZlibCrc32(benchmark::State& state) {
  Measure(state, [](const unsigned char* data, size_t size) {
    return crc32(0, data, static_cast<uInt>(size));
  });
}

// The floor: every byte loaded once into 16-byte registers and summed in four independent
// lanes, so the loop is limited by the memory and not by a chain of additions, and the
// loads cannot be dropped.
void BM_PlainRead(benchmark::State& state) {
  using Lanes = uint64_t __attribute__((vector_size(16)));
  Measure(state, [](const unsigned char* data, size_t size) {
    auto load = [data](size_t offset) {
      Lanes block;
      std::memcpy(&block, data + offset, sizeof block);
      return block;
    };
    Lanes sum0 = {}, sum1 = {}, sum2 = {}, sum3 = {};
    for (size_t i = 0; i + 64 <= size; i += 64) {
      sum0 += load(i);
      sum1 += load(i + 16);
      sum2 += load(i + 32);
      sum3 += load(i + 48);
    }
    const Lanes total = sum0 + sum1 + sum2 + sum3;
    return total[0] + total[1];
  });
}

BENCHMARK(BM_BufferCrc32)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_Clmul256Path)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_Clmul128Path)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_TablePath)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_ZlibCrc32)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_PlainRead)->Arg(kSmall)->Arg(kLarge);

const char* PathName() {
  if (gamelogin::HasClmul512()) {
    return "512-bit clmul";
  }
  if (gamelogin::HasWideClmul()) {
    return "256-bit clmul";
  }
  return gamelogin::HasClmul() ? "128-bit clmul" : "table";
}

// Console output as usual, plus the bytes per second of every run kept for the ratios.
class RateKeeper : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto counter = run.counters.find("bytes_per_second");
      // With repetitions the median stands for the run; it is reported after the iterations.
      const bool usable = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
      if (!run.error_occurred && usable && counter != run.counters.end()) {
        rates_[run.run_name.function_name][run.run_name.args] = counter->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    for (const int64_t size : {kSmall, kLarge}) {
      const std::string args = std::to_string(size);
      const double ours = Rate("BM_BufferCrc32", args);
      const double zlib = Rate("BM_ZlibCrc32", args);
      const double plain = Rate("BM_PlainRead", args);
      if (ours > 0 && zlib > 0 && plain > 0) {
        std::printf("%6lld KiB: ours/zlib = %.2f  ours/plain-read = %.2f  (path: %s)\n",
                    static_cast<long long>(size >> 10), ours / zlib, ours / plain, PathName());
      }
    }
  }

 private:
  double Rate(const std::string& name, const std::string& args) const {
    const auto by_name = rates_.find(name);
    if (by_name == rates_.end()) {
      return 0;
    }
    const auto by_args = by_name->second.find(args);
    return by_args == by_name->second.end() ? 0 : by_args->second;
  }

  std::map<std::string, std::map<std::string, double>> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RateKeeper reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
