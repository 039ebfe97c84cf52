#pragma once

#include <ostream>

#include "model/Mark.h"
#include "model/MarkCollection.h"

// Readable failure messages: GoogleTest finds these by argument-dependent lookup.
namespace marvisto {

inline void PrintTo(const Mark& mark, std::ostream* out) { *out << mark.ToString(); }

inline void PrintTo(const MarkCollection& collection, std::ostream* out) { *out << collection.ToString(); }

}  // namespace marvisto
