/*
 * Provides the file steps the sharing services have in common: naming the copy, writing it to the
 * temporary folder and reading a file back as bytes.
 */
#include "services/ShareService.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "model/Cuevane.h"
#include "model/FileNotFoundError.h"

namespace marvisto {

std::string ShareService::CopyName(const std::string& documentFileName) {
  // "talks/tour.cvn" gives "tour.cvn"; an empty name, or one ending in a separator, has no file
  // part and takes the default.
  const std::string name = std::filesystem::path(documentFileName).filename().string();
  return name.empty() ? "presentation.cvn" : name;
}

std::filesystem::path ShareService::WriteCopy(Cuevane& document, const std::filesystem::path& tempPath,
                                              const std::string& copyName) {
  // Does nothing when the folder already exists.
  std::filesystem::create_directories(tempPath);
  const std::filesystem::path copy = tempPath / copyName;
  document.SaveTo(copy.string(), false);
  if (!std::filesystem::exists(copy)) throw FileNotFoundError("'" + copy.string() + "'");
  return copy;
}

std::string ShareService::ReadBytes(const std::filesystem::path& file) {
  // Binary mode keeps Windows from translating line ends, which would alter the document's bytes.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace marvisto
