#pragma once

#include <cstddef>

namespace marvisto::bench {

// Every global operator new of this program so far.
std::size_t AllocationCount();

}  // namespace marvisto::bench
