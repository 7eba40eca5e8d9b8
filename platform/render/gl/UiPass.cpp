/*
 * Turns the laid-out UI elements into quads in screen pixels and draws them in as few calls as the
 * state changes allow. Prepare stores the draw list, and each Draw walks it, taking the elements
 * whose canvas matches `behindEffects`. Quads from images, raw images and labels collect in one
 * shared batch, which is flushed when the canvas or the sprite texture changes and once at the
 * end. Prepare must come first in a frame, and the world's objects must stay alive until the last
 * Draw, since the list refers to them.
 */
#include "platform/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/GameObject.h"
#include "platform/objects/World.h"
#include "platform/render/ButtonTint.h"
#include "platform/render/Matrix4.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/SpriteTextures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace klonkeroo::gl {
namespace {

void AddRect(QuadBatch& quads, const UiRect& r, const Color& color) {
  const Vector3 corners[4] = {{r.Min.x, r.Min.y, 0.0f},
                              {r.Min.x + r.Size.x, r.Min.y, 0.0f},
                              {r.Min.x + r.Size.x, r.Min.y + r.Size.y, 0.0f},
                              {r.Min.x, r.Min.y + r.Size.y, 0.0f}};
  quads.Add(corners, color);
}

QuadFill FillOf(const Image& image) {
  constexpr float kQuarter = 1.5707963f;
  QuadFill fill;
  fill.Amount = image.FillAmount();
  if (image.FillMethod == FillMethod::Radial360) {
    fill.Mode = 2;
    // Angles are in radians, counted counterclockwise from the right: Top is a quarter turn (about
    // 1.57), Left a half turn (about 3.14) and Bottom a quarter turn back.
    switch (image.FillOrigin) {
      case FillOrigin::Top:
        fill.Start = kQuarter;
        break;
      case FillOrigin::Right:
        fill.Start = 0;
        break;
      case FillOrigin::Bottom:
        fill.Start = -kQuarter;
        break;
      case FillOrigin::Left:
        fill.Start = 2 * kQuarter;
        break;
    }
    fill.Turn = image.FillClockwise ? 1.0f : -1.0f;
  } else {
    fill.Mode = 1;
    // For a straight fill, Start is a side and not an angle: 1 for an origin at the right, 0 for
    // any other origin.
    fill.Start = image.FillOrigin == FillOrigin::Right ? 1.0f : 0.0f;
  }
  return fill;
}

// The image's rectangle as one quad, or for a sliced sprite as nine, whose edges keep the
// sprite's border at the canvas's scale (shrunk only when the rectangle is too small for it).
void AddImage(QuadBatch& quads, const UiRect& r, const Color& color, const SpriteTexture* sprite,
              float canvasScale, const QuadFill& fill) {
  float xs[4] = {r.Min.x, r.Min.x, r.Min.x + r.Size.x, r.Min.x + r.Size.x};
  float ys[4] = {r.Min.y, r.Min.y, r.Min.y + r.Size.y, r.Min.y + r.Size.y};
  float us[4] = {0, 0, 1, 1};
  float vs[4] = {0, 0, 1, 1};
  int cells = 1;
  if (sprite != nullptr && sprite->Border > 0) {
    cells = 3;
    const float border = static_cast<float>(sprite->Border) * canvasScale;
    // Capping at half the rectangle keeps opposite borders from overlapping. A border of 16 at
    // scale 2 wants 32 pixels, but in a rectangle 40 wide it gets 20, and the middle column
    // shrinks to nothing.
    const float bx = std::min(border, r.Size.x * 0.5f);
    const float by = std::min(border, r.Size.y * 0.5f);
    xs[1] = r.Min.x + bx;
    xs[2] = r.Min.x + r.Size.x - bx;
    xs[3] = r.Min.x + r.Size.x;
    ys[1] = r.Min.y + by;
    ys[2] = r.Min.y + r.Size.y - by;
    ys[3] = r.Min.y + r.Size.y;
    // Texture coordinates use the unscaled border over the sprite's own size: 16 texels of 64 give
    // 0.25, with the far border starting at 0.75, however large the sprite is drawn.
    const float bu = static_cast<float>(sprite->Border) / static_cast<float>(sprite->Width);
    const float bv = static_cast<float>(sprite->Border) / static_cast<float>(sprite->Height);
    us[1] = bu;
    us[2] = 1 - bu;
    us[3] = 1;
    vs[1] = bv;
    vs[2] = 1 - bv;
    vs[3] = 1;
  } else {
    // With a single cell the loops read indices 0 and 1 only, so index 1 has to hold the far edge.
    xs[1] = xs[2];
    ys[1] = ys[2];
    us[1] = 1;
    vs[1] = 1;
  }
  const float textured = sprite != nullptr ? 2.0f : 0.0f;
  const auto vertex = [&](int i, int j) {
    // The local position runs from 0 to 1 over the whole rectangle and not over one cell, so a
    // fill cuts across all nine cells as if they were one picture. An empty rectangle gives 0
    // instead of dividing by zero.
    const float lx = r.Size.x > 0 ? (xs[i] - r.Min.x) / r.Size.x : 0.0f;
    const float ly = r.Size.y > 0 ? (ys[j] - r.Min.y) / r.Size.y : 0.0f;
    return QuadVertex{xs[i],   ys[j],    0,  us[i], vs[j],     color.r,     color.g,    color.b,
                      color.a, textured, lx, ly,    fill.Mode, fill.Amount, fill.Start, fill.Turn};
  };
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      const QuadVertex quad[4] = {vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1),
                                  vertex(i, j + 1)};
      quads.Add(quad);
    }
  }
}

// A tint's state colour, else the image's own; a button that is not interactable shows greyed
// out at half brightness.
Color ImageColor(const GameObject& object, const Image& image) {
  const ButtonTint* tint = object.GetComponent<ButtonTint>();
  Color color = (tint != nullptr ? tint->Tint() : std::nullopt).value_or(image.Color);
  if (const Button* button = object.GetComponent<Button>();
      button != nullptr && !button->Interactable) {
    // Alpha is kept, so a disabled button stays as opaque as it was. The halving also applies to a
    // tint's colour.
    color = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a};
  }
  return color;
}

// The label fills 80 % of its rectangle's height, shrunk to fit its width, centred.
void AddLabel(QuadBatch& quads, const FontAtlas& font, const Text& text, const UiRect& r) {
  const std::string& s = text.GetText();
  if (s.empty() || r.Size.y <= 0.0f || r.Size.x <= 0.0f) return;
  const float lineHeight = font.Ascent(1.0f) + font.Descent(1.0f);
  // A rectangle 50 high and a unit line height of 1.25 give size 32. If the text then measures 200
  // in a rectangle 100 wide, it is scaled by 95 / 200 to 15.2.
  float size = 0.8f * r.Size.y / lineHeight;
  const float width = font.Measure(s, size);
  if (width > 0.95f * r.Size.x) size *= 0.95f * r.Size.x / width;
  // Measured again because the size may have shrunk, and centring needs the width as drawn.
  const float drawnWidth = font.Measure(s, size);
  const Vector2 baseline{r.Center().x - drawnWidth * 0.5f,
                         r.Center().y - (font.Ascent(size) - font.Descent(size)) * 0.5f};
  font.Emit(quads, s, baseline, size, text.Color);
}

}  // namespace

void UiPass::Prepare(const World& world, int width, int height) {
  _list = UiLayout::DrawList(world, width, height);
}

int UiPass::Draw(int width, int height, const FontAtlas* font, SpriteTextures& sprites,
                 GLint transformLocation, bool behindEffects) {
  const auto drawnHere = [&](const UiElement& e) {
    return (e.RootCanvas != nullptr && e.RootCanvas->BehindEffects) == behindEffects;
  };
  // Leaves before any GL state is touched when this pass has nothing to draw.
  if (std::none_of(_list.begin(), _list.end(), drawnHere)) return 0;
  // Screen pixels (origin bottom-left) to clip space.
  Matrix4 pixels;
  // Scaling by 2 / width and shifting by -1 maps 0 to -1 and the full width to 1; at a width of
  // 800, pixel 400 lands on 0.
  pixels.At(0, 0) = 2.0f / static_cast<float>(width);
  pixels.At(1, 1) = 2.0f / static_cast<float>(height);
  pixels.At(0, 3) = -1.0f;
  pixels.At(1, 3) = -1.0f;
  glUniformMatrix4fv(transformLocation, 1, GL_FALSE, pixels.M.data());
  glEnable(GL_SCISSOR_TEST);

  int calls = 0;
  const Canvas* canvas = nullptr;
  const auto flush = [&] {
    // The scissor rectangle comes from the current canvas, so queued quads must be flushed before
    // `canvas` moves on to the next one.
    if (canvas == nullptr || _quads.Empty()) return;
    const UiRect area = canvas->Mapping(width, height).ScreenArea();
    glScissor(
        static_cast<GLint>(std::floor(area.Min.x)), static_cast<GLint>(std::floor(area.Min.y)),
        static_cast<GLsizei>(std::ceil(area.Size.x)), static_cast<GLsizei>(std::ceil(area.Size.y)));
    calls += _quads.Draw();
  };
  // Starting from 0 makes the first sprite of each Draw bind its texture, whatever unit 1 held
  // before.
  GLuint boundSprite = 0;
  for (const UiElement& e : _list) {
    if (!drawnHere(e)) continue;
    if (e.RootCanvas != canvas) {
      flush();
      canvas = e.RootCanvas;
    }
    const GameObject& object = *e.Object;
    // A fully see-through image is a touch area: blending it leaves every pixel as it was, so
    // it is not drawn (a screen-filling one would shade the whole frame once more).
    if (const Image* image = object.GetComponent<Image>();
        image != nullptr && image->Enabled() && ImageColor(object, *image).a > 0.0f) {
      const SpriteTexture* sprite = image->Sprite ? sprites.Find(image->Sprite.Name()) : nullptr;
      // Elements without a sprite do not force a flush: they queue among the textured quads and
      // leave the bound texture as it is.
      if (sprite != nullptr && sprite->Texture != boundSprite) {
        flush();  // one sprite texture a draw
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, sprite->Texture);
        // Unit 0 becomes active again so that a texture which Find uploads for a later image is
        // bound there and does not replace the sprite on unit 1, which queued quads still need.
        glActiveTexture(GL_TEXTURE0);
        boundSprite = sprite->Texture;
      }
      AddImage(_quads, e.ScreenRect, ImageColor(object, *image), sprite,
               canvas->Mapping(width, height).Scale, FillOf(*image));
    }
    // An object may carry several of these components; its raw image goes over its image, and its
    // label over both.
    if (const RawImage* raw = object.GetComponent<RawImage>();
        raw != nullptr && raw->Enabled() && raw->Color.a > 0.0f) {
      AddRect(_quads, e.ScreenRect, raw->Color);
    }
    if (const Text* text = object.GetComponent<Text>();
        text != nullptr && text->Enabled() && font != nullptr) {
      AddLabel(_quads, *font, *text, e.ScreenRect);
    }
  }
  // The last group has no following change to trigger its flush.
  flush();
  // Left enabled, the scissor would clip whatever is drawn next to the last canvas's area.
  glDisable(GL_SCISSOR_TEST);
  return calls;
}

}  // namespace klonkeroo::gl
