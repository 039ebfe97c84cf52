/*
 * Collects the parts of a form in call order, moving the strings of each into a new entry at the
 * end of the list; a secret field differs from a plain one only by its flag, which CarriesSecrets
 * looks for.
 */
#include "platform/net/MultipartForm.h"

#include <algorithm>
#include <utility>

namespace marvisto {

void MultipartForm::AddField(std::string name, std::string value) {
  parts.push_back({.name = std::move(name), .value = std::move(value)});
}

void MultipartForm::AddSecretField(std::string name, std::string value) {
  parts.push_back({.name = std::move(name), .value = std::move(value), .secret = true});
}

bool MultipartForm::CarriesSecrets() const {
  return std::any_of(parts.begin(), parts.end(), [](const Part& part) { return part.secret; });
}

void MultipartForm::AddFile(std::string name, std::string fileName, std::string bytes, std::string contentType) {
  parts.push_back(
      {.name = std::move(name), .value = std::move(bytes), .fileName = std::move(fileName), .contentType = std::move(contentType)});
}

}  // namespace marvisto
