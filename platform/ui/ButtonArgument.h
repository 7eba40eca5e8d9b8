#pragma once
// What a button bound in scene data passes to the operation it calls.

#include <cstdint>

namespace klonkeroo {

enum class ButtonArgument : std::int32_t {
  None = 0,  // an operation registered without an argument
  Int = 1,   // passes the button's IntArgument
  Bool = 2,  // passes the button's BoolArgument
};

}  // namespace klonkeroo
