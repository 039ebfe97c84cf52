/*
 * Returns a stored time that only Advance and Set change; Set can move it back.
 */
#include "platform/engine/ManualClock.h"

namespace marvisto::engine {

double ManualClock::Now() const { return now; }

void ManualClock::Advance(double seconds) { now += seconds; }

void ManualClock::Set(double seconds) { now = seconds; }

}  // namespace marvisto::engine
