#include "runtime/core/RoutineFrames.hpp"

#include <array>
#include <new>

namespace rt {
namespace {

// Frames are kept in steps of this many bytes, up to the largest; larger ones (none in the game)
// come and go through the heap.
constexpr std::size_t kStep = 64;
constexpr std::size_t kLargestKept = 4096;
// Memory set aside with the program for the first frame of each size and those of a busy moment,
// whose first appearance may come at any time (the first laser gate touched, the first jelly
// clinging). A new player's journey through every screen keeps under 2 KiB of frames and records
// at its busiest; beyond the block, frames come from the heap.
constexpr std::size_t kReservedBytes = 16 * 1024;

// A kept frame holds the link to the next one of its size.
struct KeptFrame {
    KeptFrame* next;
};
std::array<KeptFrame*, kLargestKept / kStep> kept{};

alignas(kStep) std::array<std::byte, kReservedBytes> reserved;
std::size_t reservedUsed = 0;

std::size_t Shelf(std::size_t size) {
    return (size + kStep - 1) / kStep - 1;
}

void* NewFrame(std::size_t bytes) {
    if (kReservedBytes - reservedUsed < bytes) return ::operator new(bytes);
    void* frame = reserved.data() + reservedUsed;
    reservedUsed += bytes;
    return frame;
}

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    if (size == 0 || size > kLargestKept) return ::operator new(size);
    KeptFrame*& first = kept[Shelf(size)];
    if (!first) return NewFrame((Shelf(size) + 1) * kStep);
    KeptFrame* frame = first;
    first = frame->next;
    return frame;
}

void RoutineFrames::Free(void* frame, std::size_t size) {
    if (size == 0 || size > kLargestKept) return ::operator delete(frame);
    KeptFrame*& first = kept[Shelf(size)];
    first = new (frame) KeptFrame{first};
}

}  // namespace rt
