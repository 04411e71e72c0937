#include "engine/core/Ref.h"

namespace gw {

uint32_t SlotTable::Allocate(Object* object) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].object = object;
  return slot;
}

void SlotTable::Release(uint32_t slot) {
  slots_[slot].object = nullptr;
  // Generation 0 is never handed out, so a default Ref can never match.
  if (++slots_[slot].generation == 0) slots_[slot].generation = 1;
  free_.push_back(slot);
}

}  // namespace gw
