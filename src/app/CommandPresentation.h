#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace marvisto {

class Cuevane;

// A file given as a presentation that is plainly something else, such as a video.
class NotAPresentationError : public std::runtime_error {
 public:
  explicit NotAPresentationError(const std::string& path);
};

// Reads the presentation a command is given. Throws what reading throws, except that a file whose
// text does not begin as a presentation's does ('{') gives NotAPresentationError instead of the
// reader's account of its first bytes.
std::shared_ptr<Cuevane> LoadCommandPresentation(const std::string& path);

}  // namespace marvisto
