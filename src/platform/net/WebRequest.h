#pragma once

#include <optional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Wait.h"

namespace marvisto {

// One web request in flight. Once finished it holds either an error text or the body; its
// listeners are called on the main thread.
class WebRequest {
 public:
  bool Finished() const { return finished; }
  const std::optional<std::string>& Error() const { return error; }
  const std::string& Body() const { return body; }

  void Finish(std::optional<std::string> errorText, std::string bodyText);

  engine::Event<> onFinished;

 private:
  bool finished = false;
  std::optional<std::string> error;
  std::string body;
};

// What a routine awaits until the request has finished. The wait holds the request by reference
// (the caller keeps it alive): GCC 12 destroys a co_await operand's captures twice, which an owning
// capture would not survive.
engine::Wait UntilFinished(const WebRequest& request);

}  // namespace marvisto
