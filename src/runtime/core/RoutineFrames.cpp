#include "runtime/core/RoutineFrames.hpp"

#include <array>
#include <new>

namespace rt {
namespace {

// Frames are kept in steps of this many bytes, up to the largest; larger ones (none in the game)
// come and go through the heap.
constexpr std::size_t kStep = 64;
constexpr std::size_t kLargestKept = 4096;

// A kept frame holds the link to the next one of its size.
struct KeptFrame {
    KeptFrame* next;
};
std::array<KeptFrame*, kLargestKept / kStep> kept{};

std::size_t Shelf(std::size_t size) {
    return (size + kStep - 1) / kStep - 1;
}

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    if (size == 0 || size > kLargestKept) return ::operator new(size);
    KeptFrame*& first = kept[Shelf(size)];
    if (!first) return ::operator new((Shelf(size) + 1) * kStep);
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
