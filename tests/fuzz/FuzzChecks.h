#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace marvisto::fuzz {

// Each throws std::logic_error when the input breaks a rule the code promises; crashes and undefined
// behaviour are left to the sanitizers.

// A text that reads as a document writes a text that reads back and writes the same again.
void CheckReaderRoundTrip(std::span<const std::uint8_t> input);

// The bytes play a script on a document: marks and collections added and removed, times checked,
// and listeners that add and remove marks and collections while they fire.
void CheckMarkEngine(std::span<const std::uint8_t> input);

}  // namespace marvisto::fuzz
