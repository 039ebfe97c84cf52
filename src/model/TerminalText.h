#pragma once

#include <string>
#include <string_view>

namespace marvisto {

// Text from files and arguments made safe to print on a terminal, where a control character could
// move the cursor, retitle the window or forge a line of output.

// Each control character (C0, DEL and C1, raw or in UTF-8) as an escape: \n, \r, \t or \xNN
// (\u0080 to \u009f for C1 in UTF-8). Everything else, backslashes included, is left as it is.
std::string TerminalEscaped(std::string_view text);

// A message line: escaped, and each word (a run without spaces) longer than a screen line cut to
// its beginning and end around "...", so that a value thousands of characters long is not
// repeated whole.
std::string TerminalMessage(std::string_view text);

}  // namespace marvisto
