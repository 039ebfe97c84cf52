/*
 * Carries documents between disk and memory: Load reads the text, parses it and hands the result
 * to the callback, and Save writes the document as text and replaces the target file. Absent input
 * ends in an ArgumentMissingError.
 */
#include "model/CuevaneFileService.h"

#include "model/ArgumentMissingError.h"
#include "model/Cuevane.h"
#include "model/CuevaneReader.h"
#include "model/CuevaneWriter.h"
#include "model/TextFile.h"

namespace marvisto {

CuevaneFileService::CuevaneFileService(bool indented) : indented(indented) {}

void CuevaneFileService::Load(const std::string& path, const CuevaneLoadedHandler& onLoaded) {
  if (!onLoaded) {
    throw ArgumentMissingError("onCuevaneLoaded");
  }
  const std::string contents = TextFile::Read(path, maxPresentationBytes);
  TextFile::RemoveLeftovers(path);
  if (contents.empty()) {
    throw ArgumentMissingError("contents");
  }
  std::shared_ptr<Cuevane> document = CuevaneReader::Parse(contents);
  // Null means the text was a JSON null, not a syntax error.
  if (!document) {
    throw ArgumentMissingError("cuevane");
  }
  // Exceptions from the handler leave through Load.
  onLoaded(std::move(document));
}

void CuevaneFileService::Save(const std::string& path, const Cuevane* document) {
  if (path.empty()) {
    throw ArgumentMissingError("fileName");
  }
  if (document == nullptr) {
    throw ArgumentMissingError("cuevane");
  }
  TextFile::Replace(path, CuevaneWriter::Write(*document, indented));
}

}  // namespace marvisto
