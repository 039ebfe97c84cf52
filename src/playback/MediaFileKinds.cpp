/*
 * Judges a path by its ending alone, without opening the file, so "CLIP.MP4" counts as media
 * whatever it holds.
 */
#include "playback/MediaFileKinds.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace marvisto {
namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  // Taken as unsigned char because std::tolower is undefined for negative values, which non-ASCII
  // path bytes may be.
  return std::ranges::equal(text.substr(text.size() - ending.size()), ending, [](unsigned char a, unsigned char b) {
    return std::tolower(a) == std::tolower(b);
  });
}

}  // namespace

bool IsMediaFile(std::string_view path) {
  return std::ranges::any_of(mediaFileExtensions,
                             [path](std::string_view extension) { return EndsWithIgnoringCase(path, extension); });
}

bool IsPresentationFile(std::string_view path) { return EndsWithIgnoringCase(path, ".cvn"); }

}  // namespace marvisto
