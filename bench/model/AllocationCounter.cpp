/*
 * Replaces the program's global operator new and delete to keep three heap figures: allocations
 * made, bytes live now and the peak. Allocation and release both count malloc_usable_size, not the
 * size asked for, so what one adds the other takes off exactly.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void Held(std::size_t bytes) {
  const std::size_t live = liveBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  std::size_t peak = peakBytes.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends once this thread's total is stored or another
  // thread has stored one at least as high.
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}

void Released(void* memory) {
  if (memory != nullptr) liveBytes.fetch_sub(malloc_usable_size(memory), std::memory_order_relaxed);
}

}  // namespace

// Replacing the plain forms is enough: the array and nothrow forms call them.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for exhausted memory below.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) {
    throw std::bad_alloc();
  }
  Held(malloc_usable_size(memory));
  return memory;
}

void operator delete(void* memory) noexcept {
  Released(memory);
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  Released(memory);
  std::free(memory);
}

namespace marvisto::bench {

std::size_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
std::size_t LiveHeapBytes() { return liveBytes.load(std::memory_order_relaxed); }
std::size_t PeakHeapBytes() { return peakBytes.load(std::memory_order_relaxed); }
void ResetPeakHeapBytes() { peakBytes.store(liveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed); }

}  // namespace marvisto::bench
