#include "platform/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/GameObject.h"
#include "platform/objects/World.h"
#include "platform/render/ButtonTint.h"
#include "platform/render/Matrix4.h"
#include "platform/render/gl/FontAtlas.h"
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

// A tint's state colour, else the image's own; a button that is not interactable shows greyed
// out at half brightness.
Color ImageColor(const GameObject& object, const Image& image) {
  const ButtonTint* tint = object.GetComponent<ButtonTint>();
  Color color = (tint != nullptr ? tint->Tint() : std::nullopt).value_or(image.Color);
  if (const Button* button = object.GetComponent<Button>(); button != nullptr && !button->Interactable) {
    color = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a};
  }
  return color;
}

// The label fills 80 % of its rectangle's height, shrunk to fit its width, centred.
void AddLabel(QuadBatch& quads, const FontAtlas& font, const Text& text, const UiRect& r) {
  const std::string& s = text.GetText();
  if (s.empty() || r.Size.y <= 0.0f || r.Size.x <= 0.0f) return;
  const float lineHeight = font.Ascent(1.0f) + font.Descent(1.0f);
  float size = 0.8f * r.Size.y / lineHeight;
  const float width = font.Measure(s, size);
  if (width > 0.95f * r.Size.x) size *= 0.95f * r.Size.x / width;
  const float drawnWidth = font.Measure(s, size);
  const Vector2 baseline{r.Center().x - drawnWidth * 0.5f,
                         r.Center().y - (font.Ascent(size) - font.Descent(size)) * 0.5f};
  font.Emit(quads, s, baseline, size, text.Color);
}

}  // namespace

int UiPass::Draw(const World& world, int width, int height, const FontAtlas* font,
                 GLint transformLocation) {
  const std::vector<UiElement> list = UiLayout::DrawList(world, width, height);
  if (list.empty()) return 0;
  // Screen pixels (origin bottom-left) to clip space.
  Matrix4 pixels;
  pixels.At(0, 0) = 2.0f / static_cast<float>(width);
  pixels.At(1, 1) = 2.0f / static_cast<float>(height);
  pixels.At(0, 3) = -1.0f;
  pixels.At(1, 3) = -1.0f;
  glUniformMatrix4fv(transformLocation, 1, GL_FALSE, pixels.M.data());
  glEnable(GL_SCISSOR_TEST);

  int calls = 0;
  const Canvas* canvas = nullptr;
  const auto flush = [&] {
    if (canvas == nullptr || _quads.Empty()) return;
    const UiRect area = canvas->Mapping(width, height).ScreenArea();
    glScissor(static_cast<GLint>(std::floor(area.Min.x)), static_cast<GLint>(std::floor(area.Min.y)),
              static_cast<GLsizei>(std::ceil(area.Size.x)), static_cast<GLsizei>(std::ceil(area.Size.y)));
    calls += _quads.Draw();
  };
  for (const UiElement& e : list) {
    if (e.RootCanvas != canvas) {
      flush();
      canvas = e.RootCanvas;
    }
    const GameObject& object = *e.Object;
    if (const Image* image = object.GetComponent<Image>(); image != nullptr && image->Enabled()) {
      UiRect filled = e.ScreenRect;
      filled.Size.x *= image->FillAmount();  // horizontal fill from the left
      AddRect(_quads, filled, ImageColor(object, *image));
    }
    if (const RawImage* raw = object.GetComponent<RawImage>(); raw != nullptr && raw->Enabled()) {
      AddRect(_quads, e.ScreenRect, raw->Color);
    }
    if (const Text* text = object.GetComponent<Text>();
        text != nullptr && text->Enabled() && font != nullptr) {
      AddLabel(_quads, *font, *text, e.ScreenRect);
    }
  }
  flush();
  glDisable(GL_SCISSOR_TEST);
  return calls;
}

}  // namespace klonkeroo::gl
