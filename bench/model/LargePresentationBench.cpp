// Reading a presentation at the size limit: time, and the most memory it holds at once as a multiple
// of the file's size, beside the JSON library's own parse of the same file into its tree.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "AllocationCounter.h"
#include "model/Cuevane.h"
#include "model/CuevaneFileService.h"
#include "model/CuevaneWriter.h"
#include "model/TextFile.h"

namespace {

using marvisto::Cuevane;
using marvisto::CuevaneFileService;
using marvisto::CuevaneWriter;
using marvisto::MarkType;

constexpr std::size_t marksPerCollection = 100;
// Just under the limit, so that the file is as large as a presentation may be.
constexpr std::size_t targetBytes = CuevaneFileService::maxPresentationBytes - 4096;

// Made once for the run and removed when the program ends.
class BenchFolderKeeper {
 public:
  BenchFolderKeeper()
      : path(std::filesystem::temp_directory_path() / ("marvisto-bench-large-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~BenchFolderKeeper() { std::filesystem::remove_all(path); }
  BenchFolderKeeper(const BenchFolderKeeper&) = delete;
  BenchFolderKeeper& operator=(const BenchFolderKeeper&) = delete;

  const std::filesystem::path path;
};

const std::filesystem::path& BenchFolder() {
  static const BenchFolderKeeper folder;
  return folder.path;
}

// The kinds of marks the editor makes, crop areas and all, on as many videos as fill the file.
void AddVideo(Cuevane& document, std::size_t index) {
  const std::string path = "/home/presenter/Videos/talks/clip-" + std::to_string(index) + ".mp4";
  marvisto::MarkCollection& collection = document.markCollections.emplace_back(path, path);
  collection.DurationSec = 180.0F;
  for (std::size_t m = 0; m < marksPerCollection; ++m) {
    const auto type = static_cast<MarkType>(m % 5);
    const float time = 0.37F * static_cast<float>(m) + 0.001F * static_cast<float>(index % 1000);
    auto offsets = type == MarkType::CropZoom ? std::optional<std::vector<float>>({-12.5F, -3.25F, 40.0F, 7.125F})
                                              : std::nullopt;
    collection.AddMark(type, time, time + 1.5F, false, static_cast<int>(m % 3), std::move(offsets));
  }
}

std::string MarksFile() {
  const auto path = BenchFolder() / "marks.cvn";
  if (std::filesystem::exists(path)) return path.string();
  Cuevane probe;
  AddVideo(probe, 0);
  const std::size_t perVideo = CuevaneWriter::Write(probe, false).size();
  Cuevane document;
  for (std::size_t video = 0; video < targetBytes / perVideo; ++video) AddVideo(document, video);
  // Later videos have longer names and times; drop them until the file fits.
  std::string text = CuevaneWriter::Write(document, false);
  while (text.size() > targetBytes) {
    document.markCollections.resize(document.markCollections.size() * 99 / 100);
    text = CuevaneWriter::Write(document, false);
  }
  CuevaneFileService(false).Save(path.string(), &document);
  return path.string();
}

// What a hostile file or a later version could hold: keys nobody reads, nested.
std::string UnknownKeysFile() {
  const auto path = BenchFolder() / "unknown-keys.cvn";
  if (std::filesystem::exists(path)) return path.string();
  std::ofstream out(path, std::ios::binary);
  out << R"({"markCollections":[{"bm":"/v.mp4","marks":[{"bc":1.0,"bd":2.0,"be":3,"bf":0}]}])";
  const std::string item = R"(,"k)";
  std::size_t written = 0;
  for (std::size_t i = 0; written < targetBytes - 200; ++i) {
    const std::string entry = item + std::to_string(i) + R"(":{"name":"unknown value","list":[1,2.5,"three",true,null]})";
    out << entry;
    written += entry.size();
  }
  out << "}";
  return path.string();
}

// Runs read once per iteration and reports the most heap it held at once over the file's size.
void MeasureRead(benchmark::State& state, const std::string& path, const std::function<void(const std::string&)>& read) {
  const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
  double heapPeak = 0;
  for (auto _ : state) {
    const std::size_t heapBefore = marvisto::bench::LiveHeapBytes();
    marvisto::bench::ResetPeakHeapBytes();
    read(path);
    heapPeak = std::max(heapPeak, static_cast<double>(marvisto::bench::PeakHeapBytes() - heapBefore));
  }
  state.counters["file_MiB"] = fileBytes / (1 << 20);
  state.counters["heap_peak_x"] = heapPeak / fileBytes;
}

void LoadPresentation(const std::string& path) {
  std::size_t collections = 0;
  CuevaneFileService(false).Load(path, [&collections](std::shared_ptr<Cuevane> loaded) {
    collections = loaded->markCollections.size();
  });
  benchmark::DoNotOptimize(collections);
}

void LibraryTree(const std::string& path) {
  const std::string text = marvisto::TextFile::Read(path, CuevaneFileService::maxPresentationBytes);
  const nlohmann::json tree = nlohmann::json::parse(text);
  benchmark::DoNotOptimize(tree.size());
}

void ReadMarks(benchmark::State& state) { MeasureRead(state, MarksFile(), LoadPresentation); }
void ReadMarksLibraryTree(benchmark::State& state) { MeasureRead(state, MarksFile(), LibraryTree); }
void ReadUnknownKeys(benchmark::State& state) { MeasureRead(state, UnknownKeysFile(), LoadPresentation); }
void ReadUnknownKeysLibraryTree(benchmark::State& state) { MeasureRead(state, UnknownKeysFile(), LibraryTree); }

BENCHMARK(ReadMarks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ReadMarksLibraryTree)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ReadUnknownKeys)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ReadUnknownKeysLibraryTree)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
