/*
 * Lets an export write to a hidden file that takes the output's place on Commit, and turns the
 * file errors caught here into ExportError. ReplacementFile does the actual work.
 */
#include "app/PartFile.h"

#include <system_error>
#include <utility>

#include "app/VideoExport.h"
#include "model/ReplacementFile.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;

// For talks/a.mp4 the prefix is ".a.mp4." and the suffix ".part", so leftovers are matched per
// output name.
ReplacementFile::HiddenName HiddenName(const fs::path& output) {
  std::string prefix = ".";
  prefix += output.filename().string();
  prefix += '.';
  return {.prefix = std::move(prefix), .suffix = ".part"};
}

ExportError CannotWrite(const fs::path& output, const std::system_error& error) {
  return ExportError("cannot write '" + output.string() + "': " + error.code().message());
}

}  // namespace

fs::path PartFile::FolderOf(const fs::path& output) {
  // A bare file name such as a.mp4 has an empty parent path, which stands for the current folder.
  const fs::path folder = output.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

void PartFile::CheckReplaceable(const fs::path& output) {
  try {
    ReplacementFile::Check(output.string());
  } catch (const std::system_error& error) {
    throw CannotWrite(output, error);
  } catch (const std::runtime_error& error) {
    throw ExportError(error.what());
  }
}

PartFile::PartFile(const fs::path& output) : output(output) {
  // Leftovers go before the new file is made, since that one carries the same kind of name.
  ReplacementFile::RemoveLeftovers(output.string(), HiddenName(output));
  try {
    file = std::make_unique<ReplacementFile>(output.string(), HiddenName(output));
  } catch (const std::system_error& error) {
    throw CannotWrite(output, error);
  } catch (const std::runtime_error& error) {
    throw ExportError(error.what());
  }
}

PartFile::~PartFile() = default;

const std::string& PartFile::WritePath() const { return file->WritePath(); }

void PartFile::Commit() {
  try {
    file->Commit();
  } catch (const std::system_error& error) {
    throw CannotWrite(output, error);
  }
}

}  // namespace marvisto
