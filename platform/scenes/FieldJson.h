#pragma once
// Engine-internal: FieldValue to JSON for the headless report. Included by platform sources
// only (it brings in the JSON library).

#include <nlohmann/json.hpp>

#include "platform/scenes/FieldValue.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

// References become the hierarchy path of their object (null when missing); enums their name.
nlohmann::json FieldValueToJson(const FieldInfo& field, const FieldValue& value);
// The whole field: a value, or an array of values for array fields.
nlohmann::json FieldToJson(const FieldInfo& field, const Component& component);

}  // namespace klonkeroo
