#pragma once
// The game's saved-progress store (one per run; it outlives every scene).

#include <string_view>

#include "engine/platform/Prefs.h"

namespace gw {

class Run;

// The store of `run`; components pass GetRun().
Prefs& SavedProgress(Run& run);
// The store of the current run, for static entry points.
Prefs& SavedProgress();

// Every saved number that counts or indexes a list is read through these, where it is read, so
// that no stored value (negative, the lowest integer, far too large, of another kind) can reach
// outside a list. A value of another kind reads as `defaultValue`, as an absent one does.
//
// A count of open entries (unlocked levels, a list's total): below 1 reads as 1.
int SavedCount(Prefs& store, std::string_view key, int defaultValue = 0);
// An index into a list of `size` entries: outside it, the nearest entry (0 for an empty list).
int SavedIndex(Prefs& store, std::string_view key, int size, int defaultValue = 0);
// A mixer level in decibels: a value that is not a number (or is infinite) reads as 0 dB.
float SavedDecibels(Prefs& store, std::string_view key);

}  // namespace gw
