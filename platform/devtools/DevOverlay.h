#pragma once
// The developer tools drawn over the game with Dear ImGui, in the game's own window: frame
// controls and the frame-cost graph, the scene tree, the inspector, physics lines and the
// free camera's controls. It takes the pointer only while the pointer is over one of its
// panels (or while it is dragging something), and the keyboard only while typing in it.
// Keys: F1 shows or hides it; F2 pauses, F3 steps one frame, F4 draws physics, F5 flies.

#include <memory>
#include <string>
#include <vector>

namespace klonkeroo {

class DevTools;
class SdlWindow;

class DevOverlay {
 public:
  // Null with `error` set when ImGui cannot start on the window's context.
  static std::unique_ptr<DevOverlay> Create(SdlWindow& window, DevTools& tools, std::string* error);
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  // An SDL_Event; true when the overlay took it and the game must not see it.
  bool HandleEvent(const void* sdlEvent);
  // Draws over the frame the game drew, before it is presented.
  void Draw(double realDelta);

 private:
  explicit DevOverlay(DevTools& tools);
  void DrawControls();
  void DrawSceneTree();
  void DrawInspector();
  void DrawPhysics();
  void Fly(double realDelta);
  struct Point {
    float x = 0.0f, y = 0.0f;
  };
  struct Rect {
    float X = 0, Y = 0, W = 0, H = 0;
  };
  bool OverPanel(Point p) const;
  // Called inside each panel: where it was drawn this frame.
  void NotePanel();

  DevTools& _tools;
  Point _pointer;
  std::vector<Rect> _panels;
  bool _pressOwned = false;
  bool _pointerKnown = false;
  float _lookYaw = 0.0f;
  float _lookPitch = 0.0f;
  struct Edits;
  std::unique_ptr<Edits> _edits;
};

}  // namespace klonkeroo
