#pragma once
// An object that lives across every scene load from the start of a run, carrying one
// component the command line asked for by its registered type name (the attract mode's bot).
// The engine layer knows the component only by that name.

#include <string>
#include <utility>
#include <vector>

#include "platform/scenes/FieldValue.h"

namespace klonkeroo {

class Component;
class Engine;

struct ResidentComponent {
  std::string Type;
  // Registered fields to set before the component wakes up.
  std::vector<std::pair<std::string, FieldValue>> Fields;
};

// Null with `error` naming the problem when the type is not registered or a field does not
// take its value.
Component* AddResident(Engine& engine, const ResidentComponent& resident, std::string* error);

}  // namespace klonkeroo
