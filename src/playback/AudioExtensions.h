#pragma once

#include <array>
#include <string_view>

namespace marvisto {

// Texts that mark a path as audio wherever they occur in it (case matters).
inline constexpr std::array<std::string_view, 8> audioExtensions{"mp3",  ".acc",  ".au", ".m4a",
                                                                 ".wma", ".flac", "wav", ".mp2"};

bool IsAudioFile(std::string_view path);

}  // namespace marvisto
