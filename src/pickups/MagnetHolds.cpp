#include "pickups/MagnetHolds.hpp"

MagnetHolds::Verdict MagnetHolds::Hold(const rt::Rigidbody2D& body, double now) {
    Entry* entry = Find(body, now);
    if (!entry) return Verdict::Pull;
    entry->seen = now;
    if (entry->letGo) return Verdict::LetGo;
    if (now - entry->since < kMostSeconds) return Verdict::Pull;
    entry->letGo = true;
    return Verdict::LetGoNow;
}

// The body's entry while it has been seen lately; otherwise a fresh one in a free place (one whose
// body has not been seen lately, which also ends a hold of a body that left the field and came
// back). Only the address is compared: a body gone and another made at its address are told apart
// by the gap.
MagnetHolds::Entry* MagnetHolds::Find(const rt::Rigidbody2D& body, double now) {
    Entry* free = nullptr;
    for (Entry& entry : entries) {
        const bool current = entry.body && now - entry.seen <= kGapSeconds;
        if (current && entry.body == &body) return &entry;
        if (!current && !free) free = &entry;
    }
    if (free) *free = Entry{&body, now, now, false};
    return free;
}
