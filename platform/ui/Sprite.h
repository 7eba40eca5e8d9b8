#pragma once
// A picture by name, which is also what scene files and the report carry. The renderer draws
// the picture the name describes (render/SpriteGenerator.h lists the names).

#include <string>
#include <utility>

namespace klonkeroo {

class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::string name) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  // An empty name means "no picture".
  explicit operator bool() const { return !_name.empty(); }
  bool operator==(const Sprite&) const = default;

 private:
  std::string _name;
};

}  // namespace klonkeroo
