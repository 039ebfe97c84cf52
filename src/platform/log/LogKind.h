/*
 * Defines the kinds of log entry and their text labels.
 */
#pragma once

#include <string_view>

namespace marvisto {

enum class LogKind { Error, Assertion, Warning, Message, Exception };

std::string_view LogKindName(LogKind kind);

}  // namespace marvisto
