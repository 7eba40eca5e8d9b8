#pragma once
// The value of one registered field (or one element of an array field), independent of its
// C++ type, so the scene loader, the report and cloning can read and write any component.

#include <cstdint>
#include <string>
#include <variant>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace klonkeroo {

class Object;

enum class FieldKind { Bool, Int, Float, String, Vector3, Color, Enum, ObjectRef, ComponentRef };

// Enums travel as their 32-bit value; references as the target (nullptr when missing).
using FieldValue = std::variant<bool, std::int32_t, float, std::string, Vector3, Color, Object*>;

const char* FieldKindName(FieldKind kind);

}  // namespace klonkeroo
