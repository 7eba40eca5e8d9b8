// SDL's events as the game sees them: one pointer for mouse and first finger, bottom-left
// pixels, touches counted once, and the keys and window events the loop acts on.

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/window/SdlEventTranslator.h"

namespace klonkeroo::test {
namespace {

// A 100 x 200 point window whose drawable is 200 x 400 pixels (a 2x display).
constexpr WindowGeometry kGeometry{100, 200, 200, 400};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

class Translating : public ::testing::Test {
 protected:
  WindowSignals Feed(std::initializer_list<SDL_Event> events) {
    WindowSignals signals;
    for (const SDL_Event& e : events) translator.Translate(e, kGeometry, input, signals);
    return signals;
  }
  SdlEventTranslator translator;
  InputState input;
};

TEST_F(Translating, MouseIsThePointerInDrawablePixelsFromTheBottomLeft) {
  Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(50, 0),
        MouseButton(SDL_MOUSEBUTTONUP, 100, 200),
        MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT)});
  const auto& q = input.Queued();
  ASSERT_EQ(q.size(), 3u);  // the right button is not the pointer
  EXPECT_EQ(q[0].Type, PointerInput::Kind::Down);
  EXPECT_EQ(q[0].Position, (Vector2{20, 360}));
  EXPECT_EQ(q[1].Type, PointerInput::Kind::Move);
  EXPECT_EQ(q[1].Position, (Vector2{100, 400}));
  EXPECT_EQ(q[2].Type, PointerInput::Kind::Up);
  EXPECT_EQ(q[2].Position, (Vector2{200, 0}));
}

TEST_F(Translating, ATouchCountsOnceAndOnlyTheFirstFingerSteers) {
  Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
        MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID),  // made up from the touch
        Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),                        // a second finger
        Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), Finger(SDL_FINGERUP, 8, 0.8f, 0.8f),
        MouseMotion(60, 60, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
        Finger(SDL_FINGERUP, 7, 0.25f, 0.5f),
        MouseButton(SDL_MOUSEBUTTONUP, 60, 60, SDL_TOUCH_MOUSEID)});
  const auto& q = input.Queued();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].Type, PointerInput::Kind::Down);
  EXPECT_EQ(q[0].Position, (Vector2{100, 300}));
  EXPECT_EQ(q[1].Type, PointerInput::Kind::Move);
  EXPECT_EQ(q[1].Position, (Vector2{50, 200}));
  EXPECT_EQ(q[2].Type, PointerInput::Kind::Up);

  // Once the first finger is up, the next touch steers.
  Feed({Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f)});
  ASSERT_EQ(input.Queued().size(), 4u);
  EXPECT_EQ(input.Queued()[3].Position, (Vector2{0, 0}));
}

TEST_F(Translating, KeysAndWindowEventsBecomeSignals) {
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(Feed({Key(SDLK_ESCAPE)}).Quit);
  EXPECT_TRUE(Feed({quit}).Quit);
  EXPECT_TRUE(Feed({Key(SDLK_F12)}).Screenshot);
  EXPECT_FALSE(Feed({Key(SDLK_F12, 1)}).Screenshot);  // a held key saves one screenshot
  const WindowSignals lost = Feed({focusLost});
  EXPECT_TRUE(lost.FocusLost);
  EXPECT_FALSE(lost.Quit);
  EXPECT_TRUE(input.Queued().empty());
}

}  // namespace
}  // namespace klonkeroo::test
