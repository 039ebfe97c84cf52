/*
 * Times saving and loading one document of 10,000 marks through CuevaneFileService. Both
 * benchmarks build the same document and use the same path, and each removes the folder when done,
 * so neither relies on the other's file. Building the document, and the save that the load needs
 * first, stay outside the timed loops.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/Cuevane.h"
#include "model/CuevaneFileService.h"

namespace {

using marvisto::Cuevane;
using marvisto::CuevaneFileService;
using marvisto::MarkType;

constexpr int collectionCount = 100;
constexpr int marksPerCollection = 100;

Cuevane LargeDocument() {
  Cuevane document;
  for (int c = 0; c < collectionCount; ++c) {
    const std::string path = "/videos/clip-" + std::to_string(c) + ".mp4";
    for (int m = 0; m < marksPerCollection; ++m) {
      const auto type = static_cast<MarkType>(m % 5);
      // Times run from 0 to 0.37 * 99 = 36.63, so even time + 1.5 stays well below the 180 passed
      // with it.
      const float time = 0.37F * static_cast<float>(m);
      auto offsets = type == MarkType::CropZoom ? std::optional<std::vector<float>>({-12.5F, -3.25F, 40.0F, 7.125F})
                                                : std::nullopt;
      document.AddMarkAt(path, type, time, time + 1.5F, 180.0F, m % 3, std::move(offsets));
    }
  }
  return document;
}

std::filesystem::path BenchFile() {
  // The process id keeps benchmark processes running at once from overwriting or removing each
  // other's file.
  const auto folder = std::filesystem::temp_directory_path() / ("marvisto-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder / "large.cvn";
}

void SaveLargeDocument(benchmark::State& state) {
  const Cuevane document = LargeDocument();
  const std::string path = BenchFile().string();
  CuevaneFileService service(false);
  for (auto _ : state) {
    service.Save(path, &document);
  }
  // The size has to be read before the next line deletes the file.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

void LoadLargeDocument(benchmark::State& state) {
  const Cuevane document = LargeDocument();
  const std::string path = BenchFile().string();
  CuevaneFileService service(false);
  service.Save(path, &document);
  std::size_t collections = 0;
  for (auto _ : state) {
    service.Load(path,
                 [&collections](std::shared_ptr<Cuevane> loaded) { collections = loaded->markCollections.size(); });
  }
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
  // The count is still 0 if no load called back, so a load that delivers nothing is reported as an
  // error, not as a fast time.
  if (collections != collectionCount) {
    state.SkipWithError("the document read back is incomplete");
  }
}

BENCHMARK(SaveLargeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLargeDocument)->Unit(benchmark::kMillisecond);

}  // namespace
