/*
 * Enters the UI components and their enums into the global type registry, pairing a string name
 * with a pointer to the member that holds the value. The whole table is built inside the
 * initializer of one function-local static, so the first call does the work and later calls pass
 * straight through. Code that looks up a UI type by name therefore has to run after this function.
 */
#include "platform/ui/UiTypes.h"

#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerBinding.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Vector2Field.h"

namespace klonkeroo {

// Initialisation of a local static is thread-safe, so callers that arrive together wait for the
// one that runs the table. Should a registration throw, the static stays uninitialised and the
// next call starts again from the top.
void RegisterUiTypes() {
  // Sessions, tests and tools all call this; the registry refuses a second registration.
  static const bool registered = [] {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                     {"Radial360", FillMethod::Radial360}});
    registry.RegisterEnum<FillOrigin>("FillOrigin", {{"Top", FillOrigin::Top},
                                                     {"Right", FillOrigin::Right},
                                                     {"Bottom", FillOrigin::Bottom},
                                                     {"Left", FillOrigin::Left}});
    // The registered string is separate from the member's name: _fillAmount appears as FillAmount,
    // so renaming the member leaves the registry name alone, while changing the string changes the
    // name that lookups must use.
    registry.Register<Image>("Image")
        .Field("Color", &Image::Color)
        .Field("FillAmount", &Image::_fillAmount)
        .Field("RaycastTarget", &Image::RaycastTarget)
        .Field("Sprite", &Image::Sprite)
        .Field("FillMethod", &Image::FillMethod)
        .Field("FillOrigin", &Image::FillOrigin)
        .Field("FillClockwise", &Image::FillClockwise);
    registry.Register<RawImage>("RawImage")
        .Field("Color", &RawImage::Color)
        .Field("RaycastTarget", &RawImage::RaycastTarget);
    registry.Register<Text>("Text")
        .Field("Text", &Text::_text)
        .Field("Color", &Text::Color)
        .Field("RaycastTarget", &Text::RaycastTarget);
    // A Vector2 member goes through the traits in Vector2Field.h: (0.5, 1) is handed out as the
    // 3-vector (0.5, 1, 0), and on the way back a value of another kind is refused and leaves the
    // member as it was.
    registry.Register<RectTransform>("RectTransform")
        .Field("AnchorMin", &RectTransform::AnchorMin)
        .Field("AnchorMax", &RectTransform::AnchorMax)
        .Field("Pivot", &RectTransform::Pivot)
        .Field("AnchoredPosition", &RectTransform::AnchoredPosition)
        .Field("SizeDelta", &RectTransform::SizeDelta);
    registry.RegisterEnum<CanvasScaleMode>(
        "CanvasScaleMode",
        {{"Fit", CanvasScaleMode::Fit}, {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize}});
    registry.Register<Canvas>("Canvas")
        .Field("ReferenceResolution", &Canvas::ReferenceResolution)
        .Field("ScaleMode", &Canvas::ScaleMode)
        .Field("SortOrder", &Canvas::SortOrder)
        .Field("BehindEffects", &Canvas::BehindEffects);
    registry.RegisterEnum<ButtonArgument>("ButtonArgument", {{"None", ButtonArgument::None},
                                                             {"Int", ButtonArgument::Int},
                                                             {"Bool", ButtonArgument::Bool}});
    registry.Register<Button>("Button")
        .Field("Interactable", &Button::Interactable)
        .Field("Target", &Button::Target)
        .Field("Operation", &Button::Operation)
        .Field("Argument", &Button::Argument)
        .Field("IntArgument", &Button::IntArgument)
        .Field("BoolArgument", &Button::BoolArgument);
    registry.Register<PointerBinding>("PointerBinding")
        .Field("Target", &PointerBinding::Target)
        .Field("PressOperation", &PointerBinding::PressOperation)
        .Field("ReleaseOperation", &PointerBinding::ReleaseOperation);
    return true;
  }();
  (void)registered;
}

}  // namespace klonkeroo
