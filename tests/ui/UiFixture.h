#pragma once
// The engine the UI tests run in: a fresh engine over its own assets folder and helpers that
// build canvases and rectangles under it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/objects/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {

struct RectPlacement {
  Vector2 AnchorMin{0.5f, 0.5f};
  Vector2 AnchorMax{0.5f, 0.5f};
  Vector2 Pivot{0.5f, 0.5f};
  Vector2 AnchoredPosition;
  Vector2 SizeDelta{100.0f, 100.0f};
};

class UiTest : public testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 64.0f;

  UiTest();

  void Frames(int count, float dt = kDt);
  GameObject& MakeCanvas(std::string name = "Canvas", std::int32_t sortOrder = 0);
  GameObject& MakeRect(GameObject& parent, std::string name, const RectPlacement& placement);
  // A rectangle pinned by its centre at `center` (canvas units, relative to the parent's
  // centre) of `size`.
  GameObject& MakeBox(GameObject& parent, std::string name, Vector2 center, Vector2 size);

  TempDirectory assets;
  Engine engine;
  World& world;
};

}  // namespace klonkeroo::test
