#pragma once
#include <cstddef>
#include <cstdint>

// Counts heap allocations while armed. Linking this file's .cpp replaces the global operator new
// for the whole program, so only benchmark programs link it.
namespace allocation_counter {
void Arm();
std::uint64_t Disarm();  // returns the allocations made while armed
}  // namespace allocation_counter
