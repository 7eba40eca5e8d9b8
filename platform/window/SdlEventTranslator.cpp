/*
 * Turns one SDL event at a time into a queued pointer action or a signal flag. Flags are set here
 * but not cleared, so the caller supplies a fresh WindowSignals when it starts a poll. The one
 * piece of state kept between calls is the finger that currently acts as the pointer.
 */
#include "platform/window/SdlEventTranslator.h"

#include "platform/input/Input.h"

namespace klonkeroo {

void SdlEventTranslator::Translate(const SDL_Event& e, const WindowGeometry& g, InputState& input,
                                   WindowSignals& signals) {
  // Scales window points to drawable pixels and flips y: with a 540x960 window and a 1080x1920
  // drawable, a click at (100, 200) becomes (200, 1920 - 400) = (200, 1520).
  auto fromWindow = [&](int x, int y) {
    const float sx = static_cast<float>(g.DrawableWidth) / static_cast<float>(g.WindowWidth);
    const float sy = static_cast<float>(g.DrawableHeight) / static_cast<float>(g.WindowHeight);
    return Vector2{static_cast<float>(x) * sx,
                   static_cast<float>(g.DrawableHeight) - static_cast<float>(y) * sy};
  };
  // Finger positions arrive as fractions of the window, so no window size is needed: (0.5, 0.25)
  // in a 1080x1920 drawable becomes (540, 1440).
  auto fromFinger = [&](float x, float y) {
    return Vector2{x * static_cast<float>(g.DrawableWidth),
                   (1.0f - y) * static_cast<float>(g.DrawableHeight)};
  };
  switch (e.type) {
    case SDL_QUIT:
      signals.Quit = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE) signals.Quit = true;
      // Holding F12 sends repeated key-downs; the repeat test keeps it to one screenshot per
      // press.
      if (e.key.keysym.sym == SDLK_F12 && e.key.repeat == 0) signals.Screenshot = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) signals.FocusLost = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) signals.FocusGained = true;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) signals.Resized = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      input.Queue(
          {e.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Kind::Down : PointerInput::Kind::Up,
           fromWindow(e.button.x, e.button.y),
           {}});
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
      // Frees the pointer for the next finger that goes down; one already resting on the screen
      // does not take over.
      _finger = -1;
      input.Queue({PointerInput::Kind::Up, fromFinger(e.tfinger.x, e.tfinger.y), {}});
      break;
    default:
      break;
  }
}

}  // namespace klonkeroo
