#pragma once

#include <cstddef>

namespace marvisto::bench {

// Every global operator new of this program so far.
std::size_t AllocationCount();

// Heap bytes held through operator new now, and the most held since the last reset.
std::size_t LiveHeapBytes();
std::size_t PeakHeapBytes();
void ResetPeakHeapBytes();

}  // namespace marvisto::bench
