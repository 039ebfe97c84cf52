#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace marvisto {

// The longest server text, in characters, that a message or a log line quotes.
inline constexpr std::size_t shortServerText = 200;

// Text a server sent, made fit for a message or a log line: one line (line breaks and tabs become
// a space), no control or format characters, concealed secrets replaced, and at most maxCharacters
// characters, a cut ending in "…".
std::string ShownServerText(std::string_view text, std::size_t maxCharacters = shortServerText);

// A secret this process sends (the mailer key): from now on it is cut out of every server text,
// whichever server sent it.
void ConcealInServerText(const std::string& secret);

}  // namespace marvisto
