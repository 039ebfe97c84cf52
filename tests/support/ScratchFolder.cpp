/*
 * Gives each test its own folder under a common root, named after the running test and emptied on
 * construction.
 */
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace marvisto {

namespace {

std::filesystem::path ScratchRoot() {
#ifdef MARVISTO_TEST_BUILD_DIR
  return std::filesystem::path(MARVISTO_TEST_BUILD_DIR) / "scratch";
#else
  return std::filesystem::temp_directory_path() / "marvisto-scratch";
#endif
}

// Tests run in parallel processes, so each gets a folder named after itself.
std::string CurrentTestName() {
  // Needs a running test: GoogleTest has no current test info outside one.
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

}  // namespace

ScratchFolder::ScratchFolder() : path(ScratchRoot() / CurrentTestName()) {
  // Clears what an earlier run that ended without its destructor left behind.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload reports a failed removal without throwing from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

std::filesystem::path DataFile(std::string_view name) { return std::filesystem::path(MARVISTO_TEST_DATA_DIR) / name; }

}  // namespace marvisto
