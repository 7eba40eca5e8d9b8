#pragma once
// The integer and boolean values an animator's owner sets ("Idle" 3, "Walk" true) and its
// controller's transitions read. Integer and boolean parameters of one name are separate;
// one never set reads as 0 or false.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace klonkeroo {

class AnimatorParameters {
 public:
  void SetInteger(std::string_view name, std::int32_t value);
  std::int32_t GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

 private:
  std::map<std::string, std::int32_t, std::less<>> _integers;
  std::map<std::string, bool, std::less<>> _bools;
};

}  // namespace klonkeroo
