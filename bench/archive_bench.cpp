// SetItem + GetItem of a 1 MiB text item against writing, syncing and reading the same bytes with
// plain POSIX calls, in the same folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "runtime/engine/application.h"
#include "services/archive_helper.h"

namespace {

// 1 << 20 is 1,048,576 bytes. Both benchmarks move this same amount, so their times and throughput
// can be compared directly.
constexpr std::size_t kText = 1 << 20;

std::string text() {
    std::string t(kText, 'a');
    // The letters repeat every 26 bytes: index 25 gives 'z' and index 26 gives 'a' again.
    for (std::size_t i = 0; i < kText; ++i) t[i] = static_cast<char>('a' + i % 26);
    return t;
}

// The static initialiser runs on the first call only: it creates a folder named after the process
// id, so two runs at once do not share files, and points the engine's persistent data path at it.
std::filesystem::path folder() {
    static std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / ("tovik-archive-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        engine::Application::SetPersistentDataPath(p.string());
        return p;
    }();
    return path;
}

void BM_ArchiveSetGetItem1MiB(benchmark::State& state) {
    // Called for its side effect: the data path has to be set before the first SetItem.
    folder();
    std::string value = text();
    for (auto _ : state) {
        Tovik::ArchiveHelper::SetItem("bench", value);
        std::string back = Tovik::ArchiveHelper::GetItem("bench");
        benchmark::DoNotOptimize(back.data());
    }
    // Doubled because each iteration writes the text once and reads it once.
    state.SetBytesProcessed(state.iterations() * kText * 2);
}
BENCHMARK(BM_ArchiveSetGetItem1MiB)->Unit(benchmark::kMicrosecond);

void BM_PosixWriteSyncRead1MiB(benchmark::State& state) {
    std::string path = (folder() / "posix.bin").string();
    std::string value = text();
    // Allocated once, outside the timed loop, and overwritten by each read.
    std::vector<char> back(kText);
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::write(fd, value.data(), value.size()) != static_cast<ssize_t>(value.size())) state.SkipWithError("write");
        ::fsync(fd);
        ::close(fd);
        fd = ::open(path.c_str(), O_RDONLY);
        if (::read(fd, back.data(), back.size()) != static_cast<ssize_t>(back.size())) state.SkipWithError("read");
        ::close(fd);
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(state.iterations() * kText * 2);
}
BENCHMARK(BM_PosixWriteSyncRead1MiB)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // With a filter that runs no benchmark, this call creates the folder and then removes it.
    std::filesystem::remove_all(folder());
    return 0;
}
