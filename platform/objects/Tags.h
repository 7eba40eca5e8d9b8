#pragma once
// The project's tag and layer names. Scene files and SetTag are checked against them, so a
// misspelt tag fails loudly instead of silently never matching.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace klonkeroo {

class Tags {
 public:
  Tags();
  bool IsKnownTag(std::string_view tag) const;
  void AddTag(std::string tag);
  const std::vector<std::string>& AllTags() const { return _tags; }

  // Layer index 0..31 by name, or -1.
  int NameToLayer(std::string_view name) const;
  // The name of a layer, or "" for an unnamed one.
  const std::string& LayerToName(int layer) const;
  void SetLayerName(int layer, std::string name);

  // Pairs of layers whose colliders never meet (no contacts, no triggers), from the project
  // settings; the physics world takes them when it is set up.
  void IgnoreCollision(int a, int b) { _ignored.emplace_back(a, b); }
  const std::vector<std::pair<int, int>>& IgnoredCollisions() const { return _ignored; }
  // Pairs of layers whose kinematic bodies report touching each other as collisions (the bat
  // and the hit zones of a living enemy are both moved by code, and a blow is their contact).
  void ReportKinematicContacts(int a, int b) { _kinematicContacts.emplace_back(a, b); }
  const std::vector<std::pair<int, int>>& KinematicContacts() const { return _kinematicContacts; }
  // Layers a tap on the screen passes through to what lies behind (sensing volumes); the
  // built-in "Ignore Raycast" layer always is one.
  void AddTapThroughLayer(int layer) { _tapThrough |= 1u << layer; }
  int TappableLayers() const { return static_cast<int>(~(_tapThrough | (1u << 2))); }
  // The height below which a falling body is out of the world and switched off.
  void SetKillHeight(float height) { _killHeight = height; }
  float KillHeight() const { return _killHeight; }

 private:
  std::vector<std::string> _tags;
  std::array<std::string, 32> _layers;
  std::vector<std::pair<int, int>> _ignored;
  std::vector<std::pair<int, int>> _kinematicContacts;
  float _killHeight = -25.0f;
  unsigned _tapThrough = 0;
};

}  // namespace klonkeroo
