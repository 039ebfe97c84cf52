#pragma once

#include <string>

namespace marvisto {

// What the product asks of the user's desktop: open an address in the browser or the mail
// program, and put a text on the clipboard.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // False when the system found nothing to open it with.
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual void CopyToClipboard(const std::string& text) = 0;
};

}  // namespace marvisto
