#pragma once

#include <array>
#include <string_view>

namespace marvisto {

// Extensions by which a file handed over from outside counts as a video or audio source.
inline constexpr std::array<std::string_view, 21> mediaFileExtensions{
    ".mp4", ".m4v", ".mkv", ".webm", ".mov", ".avi", ".mpg", ".mpeg", ".ogv", ".wmv", ".flv",
    ".ts",  ".mp3", ".m4a", ".wav",  ".flac", ".ogg", ".opus", ".aac", ".wma", ".mp2"};

// Both tests ignore the letter case of the extension.
bool IsMediaFile(std::string_view path);
bool IsPresentationFile(std::string_view path);

}  // namespace marvisto
