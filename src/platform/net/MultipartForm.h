#pragma once

#include <optional>
#include <string>
#include <vector>

namespace marvisto {

// The parts of a multipart form post, in the order they are sent: text fields, and file parts
// that carry a file name and a content type. A secret field (a key) keeps its form from following
// a redirect to another origin, and is cut out of every server text.
struct MultipartForm {
  struct Part {
    std::string name;
    std::string value;
    std::optional<std::string> fileName{};
    std::string contentType{};
    bool secret = false;
  };

  void AddField(std::string name, std::string value);
  void AddSecretField(std::string name, std::string value);
  void AddFile(std::string name, std::string fileName, std::string bytes, std::string contentType);

  bool CarriesSecrets() const;

  std::vector<Part> parts;
};

}  // namespace marvisto
