/*
 * Opens the window with its OpenGL context and feeds its events to the game. Create acquires the
 * SDL subsystems, the window and the context in that order, and the destructor releases them in
 * reverse. PollEvents passes SDL events through the optional filter and the translator, and
 * collects the outcome in one WindowSignals. The cached drawable size links the parts: RefreshSize
 * fills it, Width() and Height() report it, and pointer positions are scaled with it.
 */
#include "platform/window/SdlWindow.h"

#include <SDL2/SDL.h>

#include "platform/input/Input.h"
#include "platform/window/GlLoader.h"
#include "platform/window/SdlEventTranslator.h"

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
  // These attributes have to be set before SDL_CreateWindow, since SDL reads them when it makes
  // the window and the context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // SDL then makes mouse events from touches too, marked with SDL_TOUCH_MOUSEID, which is how the
  // translator recognises and drops them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.Width, options.Height, flags);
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
  // From here the destructor does the clean-up, so the later return of null needs none of its own.
  std::unique_ptr<SdlWindow> made(new SdlWindow());
  made->_events = std::make_unique<SdlEventTranslator>();
  made->_window = window;
  made->_context = context;
  if (!CheckGl(error)) return nullptr;
  SDL_GL_SetSwapInterval(1);
  made->RefreshSize();
  return made;
}

SdlWindow::~SdlWindow() {
  if (_context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Present() {
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

void SdlWindow::RefreshSize() {
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &_width, &_height);
}

WindowSignals SdlWindow::PollEvents(InputState& input) {
  WindowSignals signals;
  WindowGeometry geometry;
  SDL_GetWindowSize(static_cast<SDL_Window*>(_window), &geometry.WindowWidth,
                    &geometry.WindowHeight);
  geometry.DrawableWidth = _width;
  geometry.DrawableHeight = _height;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Quit and window events go to the translator without asking the filter, so a tool drawn on
    // top cannot swallow a close, a focus change or a resize.
    if (_filter && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT && _filter(&e)) continue;
    _events->Translate(e, geometry, input, signals);
    // Re-reading the size here means Width() and Height() already give the new values when the
    // caller sees Resized.
    if (signals.Resized) {
      RefreshSize();
      geometry.DrawableWidth = _width;
      geometry.DrawableHeight = _height;
    }
  }
  return signals;
}

}  // namespace klonkeroo
