#include "platform/window/SdlWindow.h"

#include <SDL2/SDL.h>

#include "platform/input/Input.h"
#include "platform/window/GlLoader.h"

namespace klonkeroo {

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = std::string("no display for a window: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display server SDL falls back to drivers that draw nowhere; nobody could play.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    *error = "no display for a window (set DISPLAY or WAYLAND_DISPLAY)";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, options.Width, options.Height, flags);
  if (window == nullptr) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    *error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> made(new SdlWindow());
  made->_window = window;
  made->_context = context;
  if (!LoadGl(error)) return nullptr;
  SDL_GL_SetSwapInterval(1);
  made->RefreshSize();
  return made;
}

SdlWindow::~SdlWindow() {
  if (_context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window)); }

void SdlWindow::RefreshSize() {
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &_width, &_height);
}

WindowSignals SdlWindow::PollEvents(InputState& input) {
  WindowSignals signals;
  int windowWidth = 1, windowHeight = 1;
  SDL_GetWindowSize(static_cast<SDL_Window*>(_window), &windowWidth, &windowHeight);
  // Window points to drawable pixels, flipped so that y grows upwards.
  auto fromWindow = [&](int x, int y) {
    const float sx = static_cast<float>(_width) / static_cast<float>(windowWidth);
    const float sy = static_cast<float>(_height) / static_cast<float>(windowHeight);
    return Vector2{static_cast<float>(x) * sx, static_cast<float>(_height) - static_cast<float>(y) * sy};
  };
  auto fromFinger = [&](float x, float y) {
    return Vector2{x * static_cast<float>(_width), (1.0f - y) * static_cast<float>(_height)};
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: signals.Quit = true; break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE) signals.Quit = true;
        if (e.key.keysym.sym == SDLK_F12 && e.key.repeat == 0) signals.Screenshot = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) signals.FocusLost = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) signals.FocusGained = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          RefreshSize();
          signals.Resized = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.Queue({e.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Kind::Down : PointerInput::Kind::Up,
                     fromWindow(e.button.x, e.button.y), {}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.Queue({PointerInput::Kind::Move, fromWindow(e.motion.x, e.motion.y), {}});
        break;
      case SDL_FINGERDOWN:
        if (_finger >= 0) break;  // only the first finger steers
        _finger = static_cast<long long>(e.tfinger.fingerId);
        input.Queue({PointerInput::Kind::Down, fromFinger(e.tfinger.x, e.tfinger.y), {}});
        break;
      case SDL_FINGERMOTION:
        if (static_cast<long long>(e.tfinger.fingerId) != _finger) break;
        input.Queue({PointerInput::Kind::Move, fromFinger(e.tfinger.x, e.tfinger.y), {}});
        break;
      case SDL_FINGERUP:
        if (static_cast<long long>(e.tfinger.fingerId) != _finger) break;
        _finger = -1;
        input.Queue({PointerInput::Kind::Up, fromFinger(e.tfinger.x, e.tfinger.y), {}});
        break;
      default: break;
    }
  }
  return signals;
}

}  // namespace klonkeroo
