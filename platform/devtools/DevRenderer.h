#pragma once
// The game's renderer as the developer tools see it: while the free camera flies, the main
// camera is put at the flyer's pose for the draw and back at once, so no game code ever sees
// the borrowed pose.

#include "platform/devtools/DevTools.h"
#include "platform/engine/Engine.h"

namespace klonkeroo {

class DevRenderer final : public FrameRenderer {
 public:
  DevRenderer(FrameRenderer& inner, DevTools& tools) : _inner(inner), _tools(tools) {}
  void Render() override;

 private:
  FrameRenderer& _inner;
  DevTools& _tools;
};

}  // namespace klonkeroo
