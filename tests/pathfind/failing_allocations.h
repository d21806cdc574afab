#pragma once

// Memory that runs out on request: while armed, the nothrow forms of operator new (the ones
// the engine uses where it can go on without the memory) give null for one chosen
// allocation, counted from the arming. Everything else allocates as usual.
namespace failing_allocations {

// Counts nothrow allocations from now on and lets the one at `index` (0 = the next) fail;
// a negative index only counts.
void Arm(int index);
// Stops counting and failing; the number of nothrow allocations counted since Arm.
int Disarm();

}  // namespace failing_allocations
