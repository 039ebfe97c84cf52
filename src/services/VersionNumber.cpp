/*
 * Turns a dotted version text into three integers and orders versions by them. The constructor
 * splits the stored text and converts the parts in turn, so an object exists only if all three
 * parsed.
 */
#include "services/VersionNumber.h"

#include <charconv>
#include <tuple>
#include <vector>

namespace marvisto {
namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  while (true) {
    const std::size_t dot = text.find('.', begin);
    parts.push_back(text.substr(begin, dot - begin));
    // With no dot left, substr above has already clipped its oversized count to the end of the
    // text, so the last part is stored. "1.2." gives "1", "2" and an empty part, which ParsePart
    // refuses.
    if (dot == std::string::npos) return parts;
    begin = dot + 1;
  }
}

std::int32_t ParsePart(const std::string& part, const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // from_chars stops at the first character it cannot use: "3b" yields 3 without an error, and
  // only the end check refuses it.
  if (part.empty() || error != std::errc{} || end != part.data() + part.size()) {
    throw std::invalid_argument("invalid version number: '" + text + "'");
  }
  return value;
}

}  // namespace

VersionNumber::VersionNumber(std::string text) : version(std::move(text)) {
  const std::vector<std::string> parts = Split(version);
  if (parts.size() != 3) throw std::invalid_argument("invalid number of tokens: " + std::to_string(parts.size()));
  Major = ParsePart(parts[0], version);
  Minor = ParsePart(parts[1], version);
  Patch = ParsePart(parts[2], version);
}

bool VersionNumber::IsNewerThan(const VersionNumber& other) const {
  // Major decides first, then Minor, then Patch, as numbers: 1.10.0 is newer than 1.9.5, and equal
  // versions are not newer.
  return std::tie(Major, Minor, Patch) > std::tie(other.Major, other.Minor, other.Patch);
}

}  // namespace marvisto
