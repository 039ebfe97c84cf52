// Stands in for libFuzzer where the compiler has none: runs every corpus file, then mutations of
// them (random byte changes, insertions, deletions and splices) until the time is up. It takes the
// same arguments: -max_total_time=SECONDS and corpus folders or files.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// A broken rule aborts the process inside this call, so the driver ignores the return value;
// reaching the summary in main means no input failed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

// A file that cannot be opened yields an empty input instead of an error, because the stream
// iterators are then at their end at once.
Input ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Input(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AddInputs(const std::filesystem::path& path, std::vector<Input>& corpus) {
  if (!std::filesystem::is_directory(path)) {
    corpus.push_back(ReadFile(path));
    return;
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
    if (entry.is_regular_file()) corpus.push_back(ReadFile(entry.path()));
  }
}

// The corpus must not be empty, since indexes are taken modulo its size; main adds an empty input
// for that case. Changes go to a copy, so the corpus stays as loaded and a splice can read from it
// while the copy grows.
Input Mutate(const std::vector<Input>& corpus, std::mt19937_64& random) {
  Input input = corpus[random() % corpus.size()];
  const int changes = 1 + static_cast<int>(random() % 8);
  for (int change = 0; change < changes; ++change) {
    // May equal the size, for example 3 in a 3-byte input: insertions then append, while
    // overwriting and erasing skip that step.
    const std::size_t at = input.empty() ? 0 : random() % (input.size() + 1);
    switch (random() % 4) {
      case 0:
        if (at < input.size()) input[at] = static_cast<std::uint8_t>(random());
        break;
      case 1: input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random())); break;
      case 2:
        if (at < input.size()) input.erase(input.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      default: {
        const Input& other = corpus[random() % corpus.size()];
        if (other.empty()) break;
        const std::size_t from = random() % other.size();
        // From 1 up to the bytes left after from: with 10 bytes and from at 7 that is 1 to 3, so
        // the slice stays inside the other input.
        const std::size_t length = 1 + random() % (other.size() - from);
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                     other.begin() + static_cast<std::ptrdiff_t>(from + length));
      }
    }
  }
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0;
  std::vector<Input> corpus;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.starts_with("-max_total_time=")) {
      // 16 is the length of the option's text up to and including the equals sign.
      seconds = std::stod(argument.substr(16));
    } else if (!argument.starts_with("-")) {
      AddInputs(argument, corpus);
    }
  }
  for (const Input& input : corpus) LLVMFuzzerTestOneInput(input.data(), input.size());
  if (corpus.empty()) corpus.emplace_back();
  std::mt19937_64 random(std::random_device{}());
  // Without the time option seconds is 0, so the loop below ends at once and just the corpus is
  // run.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long runs = 0;
  while (std::chrono::steady_clock::now() < end) {
    const Input input = Mutate(corpus, random);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++runs;
  }
  std::printf("%zu corpus inputs and %ld mutations passed\n", corpus.size(), runs);
  return 0;
}
