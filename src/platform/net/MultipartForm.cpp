#include "platform/net/MultipartForm.h"

#include <utility>

namespace marvisto {

void MultipartForm::AddField(std::string name, std::string value) {
  parts.push_back({.name = std::move(name), .value = std::move(value)});
}

void MultipartForm::AddFile(std::string name, std::string fileName, std::string bytes, std::string contentType) {
  parts.push_back(
      {.name = std::move(name), .value = std::move(bytes), .fileName = std::move(fileName), .contentType = std::move(contentType)});
}

}  // namespace marvisto
