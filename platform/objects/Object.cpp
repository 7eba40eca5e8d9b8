/*
 * Keeps the process-wide slot table that ties objects to the references pointing at them.
 * Construction takes a freed slot or appends one, destruction empties it, and GetObject compares
 * generations to tell a live target from one that is gone.
 */
#include "platform/objects/Object.h"

#include <vector>

namespace klonkeroo {
namespace {

struct Slot {
  Object* Target = nullptr;
  std::uint32_t Generation = 1;
};

// All game code runs on the main thread, so one table without locks serves the process.
struct SlotTable {
  std::vector<Slot> Slots;
  std::vector<std::uint32_t> Free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& table = Table();
  if (!table.Free.empty()) {
    _slot = table.Free.back();
    table.Free.pop_back();
  } else {
    _slot = static_cast<std::uint32_t>(table.Slots.size());
    table.Slots.emplace_back();
  }
  table.Slots[_slot].Target = this;
  _generation = table.Slots[_slot].Generation;
}

Object::~Object() {
  SlotTable& table = Table();
  Slot& slot = table.Slots[_slot];
  slot.Target = nullptr;
  // Must change before the slot is reused: a Ref holding generation 1 then fails to match the
  // slot's next object, which takes generation 2, and reads as null.
  ++slot.Generation;
  table.Free.push_back(_slot);
}

Object* RefBase::GetObject() const {
  if (_slot == kNone) return nullptr;
  const SlotTable& table = Table();
  if (_slot >= table.Slots.size()) return nullptr;
  const Slot& slot = table.Slots[_slot];
  return slot.Generation == _generation ? slot.Target : nullptr;
}

void RefBase::SetObject(const Object* target) {
  if (target == nullptr) {
    Reset();
    return;
  }
  _slot = target->_slot;
  _generation = target->_generation;
}

}  // namespace klonkeroo
