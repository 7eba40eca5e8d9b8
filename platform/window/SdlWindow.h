#pragma once
// The game window (SDL2): a resizable window with an OpenGL 3.3 core context and vsync, and the
// translation of its events into the engine's pointer input. Mouse and first finger are one
// pointer; the mouse events SDL synthesises from a touch are dropped, so a touch counts once.

#include <functional>
#include <memory>
#include <string>

#include "platform/window/GlSurface.h"

namespace klonkeroo {

class InputState;
class SdlEventTranslator;

struct WindowOptions {
  int Width = 540;  // a portrait window; the canvas is letterboxed into whatever size it gets
  int Height = 960;
  bool Fullscreen = false;
  std::string Title = "Klonkeroo";
};

// What the events of one poll asked of the game loop.
struct WindowSignals {
  bool Quit = false;  // window closed or Escape pressed
  bool FocusLost = false;
  bool FocusGained = false;
  bool Screenshot = false;  // F12
  bool Resized = false;
};

class SdlWindow final : public GlSurface {
 public:
  // Null with `error` set when there is no display or no OpenGL 3.3 context.
  static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string* error);
  ~SdlWindow() override;

  int Width() const override { return _width; }
  int Height() const override { return _height; }
  unsigned Framebuffer() const override { return 0; }
  void Present() override;

  // Drains the event queue into `input` (positions in drawable pixels, origin bottom-left).
  WindowSignals PollEvents(InputState& input);

  // Sees every event (an SDL_Event) before the game does; an event it returns true for does
  // not reach the game. For tools drawn over the game, such as the developer overlay.
  using EventFilter = std::function<bool(const void* sdlEvent)>;
  void SetEventFilter(EventFilter filter) { _filter = std::move(filter); }
  // The SDL_Window and its OpenGL context, for such tools.
  void* NativeWindow() const { return _window; }
  void* NativeContext() const { return _context; }

 private:
  SdlWindow() = default;
  void RefreshSize();

  void* _window = nullptr;
  void* _context = nullptr;
  int _width = 0;
  int _height = 0;
  std::unique_ptr<SdlEventTranslator> _events;
  EventFilter _filter;
};

}  // namespace klonkeroo
