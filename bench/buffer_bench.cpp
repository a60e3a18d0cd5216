// BufferReader against a plain byte-swap loop over the same memory, BufferWriter's bulk WriteBytes
// against memcpy, and AddString on growing tables (expected linear in the table size, not quadratic).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "services/buffer_reader.h"
#include "services/buffer_writer.h"

namespace {

constexpr std::size_t kInts = 1000000;

std::vector<std::uint8_t> randomBytes(std::size_t n) {
    std::mt19937 random(3);
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

void BM_ReaderInt32BigEndian(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = randomBytes(kInts * 4);
    Tovik::BufferReader reader(bytes);
    for (auto _ : state) {
        reader.Reset();
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < kInts; ++i) sum += static_cast<std::uint32_t>(reader.ReadInt32());
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kInts * 4);
}
BENCHMARK(BM_ReaderInt32BigEndian);

void BM_PlainByteSwapLoop(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = randomBytes(kInts * 4);
    for (auto _ : state) {
        const std::uint8_t* p = bytes.data();
        benchmark::DoNotOptimize(p);
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < kInts; ++i) {
            std::uint32_t v;
            std::memcpy(&v, p + 4 * i, 4);
            sum += __builtin_bswap32(v);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kInts * 4);
}
BENCHMARK(BM_PlainByteSwapLoop);

constexpr std::size_t kBlock = 16 << 20;

// A writer whose buffer already holds the block: the steady state of a reused writer.
void BM_WriterWriteBytes16MiB(benchmark::State& state) {
    std::vector<std::uint8_t> block = randomBytes(kBlock);
    Tovik::BufferWriter writer(static_cast<std::int32_t>(kBlock));
    for (auto _ : state) {
        writer.SetPos(0);
        writer.WriteBytes(block, false);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_WriterWriteBytes16MiB);

// A fresh writer of the default capacity, growing by doubling up to the block.
void BM_WriterWriteBytes16MiBFromEmpty(benchmark::State& state) {
    std::vector<std::uint8_t> block = randomBytes(kBlock);
    for (auto _ : state) {
        Tovik::BufferWriter writer;
        writer.WriteBytes(block, false);
        benchmark::DoNotOptimize(writer.Pos());
    }
    state.SetBytesProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_WriterWriteBytes16MiBFromEmpty);

void BM_Memcpy16MiB(benchmark::State& state) {
    std::vector<std::uint8_t> block = randomBytes(kBlock);
    std::vector<std::uint8_t> target(kBlock);
    for (auto _ : state) {
        std::memcpy(target.data(), block.data(), kBlock);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_Memcpy16MiB);

// Fills a table of n distinct texts, then looks every one up again.
void BM_AddStringTable(benchmark::State& state) {
    auto n = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < n; ++i) texts.push_back("entry-" + std::to_string(i));
    for (auto _ : state) {
        Tovik::BufferWriter writer;
        for (const std::string& text : texts) benchmark::DoNotOptimize(writer.AddString(text));
        for (const std::string& text : texts) benchmark::DoNotOptimize(writer.AddString(text));
    }
    state.SetComplexityN(static_cast<std::int64_t>(n));
}
BENCHMARK(BM_AddStringTable)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
