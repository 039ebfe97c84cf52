/*
 * Replays stored fuzz inputs as ordinary tests, pairing each corpus folder with the check function
 * that receives the raw bytes of its files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "FuzzChecks.h"

namespace marvisto {
namespace {

struct CorpusCase {
  std::string folder;
  std::function<void(std::span<const std::uint8_t>)> check;
};

// GoogleTest finds this by argument lookup and prints the folder name instead of the object's
// bytes.
void PrintTo(const CorpusCase& c, std::ostream* out) { *out << c.folder; }

class FuzzCorpus : public testing::TestWithParam<CorpusCase> {};

// Every input a fuzzer kept, and every crash it found once, passes the checks it was found with.
TEST_P(FuzzCorpus, EveryInputPassesItsChecks) {
  const std::filesystem::path folder = std::filesystem::path(MARVISTO_FUZZ_CORPUS_DIR) / GetParam().folder;
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    // Binary mode and stream buffer iterators keep every byte, whitespace and line ends included.
    const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NO_THROW(GetParam().check(input));
    ++inputs;
  }
  // Without this count, an empty folder would pass with nothing checked.
  EXPECT_GT(inputs, 0) << "the corpus folder is empty";
}

// The folder becomes part of the test name, so it must be alphanumeric.
INSTANTIATE_TEST_SUITE_P(Replay, FuzzCorpus,
                         testing::Values(CorpusCase{"reader", fuzz::CheckReaderRoundTrip},
                                         CorpusCase{"marks", fuzz::CheckMarkEngine}),
                         [](const testing::TestParamInfo<CorpusCase>& info) { return info.param.folder; });

}  // namespace
}  // namespace marvisto
