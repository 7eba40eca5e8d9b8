#include "platform/render/SpriteGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace klonkeroo {
namespace {

using Inside = std::function<bool(float x, float y)>;  // x, y in [0, 1], y up

constexpr int kIconSize = 64;
constexpr int kRoundSize = 128;
constexpr int kSamples = 4;  // per axis: 16 samples a texel are enough for smooth edges

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void Put(SpritePicture& p, int x, int y, float brightness, float alpha) {
  std::uint8_t* texel = &p.Rgba[(static_cast<std::size_t>(y) * p.Width + x) * 4];
  texel[0] = texel[1] = texel[2] = Byte(brightness);
  texel[3] = Byte(alpha);
}

SpritePicture Blank(int width, int height) {
  SpritePicture p;
  p.Width = width;
  p.Height = height;
  p.Rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  return p;
}

// White where the shape is, its alpha the share of samples inside.
SpritePicture Coverage(int width, int height, const Inside& inside) {
  SpritePicture p = Blank(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                          static_cast<float>(width);
          const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                          static_cast<float>(height);
          hits += inside(u, v) ? 1 : 0;
        }
      }
      Put(p, x, y, 1.0f, static_cast<float>(hits) / (kSamples * kSamples));
    }
  }
  return p;
}

// Like Coverage, with a brightness per sample (negative: outside), averaged over the samples
// inside, so one picture can carry a rim, a face and a mark in shades of its tint.
SpritePicture Shaded(int width, int height, const std::function<float(float x, float y)>& shade) {
  SpritePicture p = Blank(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int hits = 0;
      float brightness = 0.0f;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                          static_cast<float>(width);
          const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                          static_cast<float>(height);
          const float b = shade(u, v);
          if (b < 0.0f) continue;
          ++hits;
          brightness += b;
        }
      }
      Put(p, x, y, hits > 0 ? brightness / static_cast<float>(hits) : 1.0f,
          static_cast<float>(hits) / (kSamples * kSamples));
    }
  }
  return p;
}

float Distance(float x, float y, float cx, float cy) {
  return std::hypot(x - cx, y - cy);
}

bool Disc(float x, float y, float cx, float cy, float r) {
  return Distance(x, y, cx, cy) <= r;
}

bool Box(float x, float y, float x0, float y0, float x1, float y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// Even-odd rule over a closed outline.
bool Polygon(float x, float y, const std::vector<std::pair<float, float>>& points) {
  bool in = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const auto [xi, yi] = points[i];
    const auto [xj, yj] = points[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// Angle counter-clockwise from +x in [0, 2 pi).
float Angle(float x, float y, float cx, float cy) {
  const float a = std::atan2(y - cy, x - cx);
  return a < 0 ? a + 2.0f * std::numbers::pi_v<float> : a;
}

bool RoundedBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
  const float cx = std::clamp(x, x0 + r, x1 - r);
  const float cy = std::clamp(y, y0 + r, y1 - r);
  return Box(x, y, x0, y0, x1, y1) && Distance(x, y, cx, cy) <= r;
}

std::vector<std::pair<float, float>> StarPoints() {
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 10; ++i) {
    const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
    const float r = i % 2 == 0 ? 0.47f : 0.19f;
    points.emplace_back(0.5f + r * std::cos(a), 0.52f + r * std::sin(a));
  }
  return points;
}

// Distance from the falling diagonal of the square (top left to bottom right), for the slash
// across a setting that is off.
float SlashDistance(float x, float y) {
  return std::abs(x + y - 1.0f) * (0.5f * std::numbers::sqrt2_v<float>);
}

bool Speaker(float x, float y) {
  return Box(x, y, 0.1f, 0.38f, 0.26f, 0.62f) ||
         Polygon(x, y, {{0.24f, 0.38f}, {0.46f, 0.18f}, {0.46f, 0.82f}, {0.24f, 0.62f}});
}

bool Phone(float x, float y) {
  return RoundedBox(x, y, 0.32f, 0.12f, 0.68f, 0.88f, 0.06f) &&
         !Box(x, y, 0.38f, 0.22f, 0.62f, 0.8f);
}

// The picture with a bold slash through it and a clear band either side of the slash, so it
// reads as "off" at a glance and against any background.
bool Slashed(bool picture, float x, float y) {
  const float d = SlashDistance(x, y);
  const bool slash = d <= 0.055f && Box(x, y, 0.08f, 0.08f, 0.92f, 0.92f);
  return slash || (picture && d > 0.11f);
}

// A coin seen face on: a darker rim, a bright face and a star struck into its middle. The
// brightness is shaded, so the image's gold tint gives three tones of gold. Negative: outside.
float CoinShade(float x, float y) {
  static const std::vector<std::pair<float, float>> star = [] {
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 10; ++i) {
      const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
      const float r = i % 2 == 0 ? 0.22f : 0.09f;
      points.emplace_back(0.5f + r * std::cos(a), 0.5f + r * std::sin(a));
    }
    return points;
  }();
  const float d = Distance(x, y, 0.5f, 0.5f);
  if (d > 0.48f) return -1.0f;
  if (d > 0.38f) return x + y > 1.0f ? 0.8f : 0.62f;  // the rim, lit from the top right
  if (d > 0.35f) return 0.5f;                         // the groove inside the rim
  if (Polygon(x, y, star)) return 0.68f;
  return 1.0f;
}

bool Icon(std::string_view icon, float x, float y) {
  constexpr float pi = std::numbers::pi_v<float>;
  if (icon == "key") {
    const float d = Distance(x, y, 0.28f, 0.5f);
    const bool head = d <= 0.2f && d >= 0.09f;
    const bool shaft = Box(x, y, 0.44f, 0.45f, 0.92f, 0.55f);
    const bool teeth =
        Box(x, y, 0.72f, 0.3f, 0.79f, 0.45f) || Box(x, y, 0.84f, 0.34f, 0.91f, 0.45f);
    return head || shaft || teeth;
  }
  if (icon == "lock") {
    const bool body = RoundedBox(x, y, 0.18f, 0.08f, 0.82f, 0.54f, 0.06f);
    const bool hole = Disc(x, y, 0.5f, 0.34f, 0.06f) || Box(x, y, 0.47f, 0.18f, 0.53f, 0.32f);
    const float d = Distance(x, y, 0.5f, 0.6f);
    const bool shackle =
        d >= 0.19f && d <= 0.28f && (y >= 0.6f || (y >= 0.5f && std::abs(x - 0.5f) > 0.19f));
    return (body && !hole) || shackle;
  }
  if (icon == "star") {
    static const std::vector<std::pair<float, float>> points = StarPoints();
    return Polygon(x, y, points);
  }
  if (icon == "sound-off") return Slashed(Speaker(x, y), x, y);
  if (icon == "vibrate-off") return Slashed(Phone(x, y), x, y);
  if (icon == "sound") {
    const bool speaker = Speaker(x, y);
    const float d = Distance(x, y, 0.46f, 0.5f);
    const float a = std::atan2(y - 0.5f, x - 0.46f);
    const bool waves =
        std::abs(a) < pi / 4.0f && ((d >= 0.16f && d <= 0.23f) || (d >= 0.3f && d <= 0.37f));
    return speaker || waves;
  }
  if (icon == "vibrate") {
    const bool phone = Phone(x, y);
    const bool buzz = Box(x, y, 0.18f, 0.3f, 0.24f, 0.7f) || Box(x, y, 0.76f, 0.3f, 0.82f, 0.7f) ||
                      Box(x, y, 0.06f, 0.38f, 0.12f, 0.62f) ||
                      Box(x, y, 0.88f, 0.38f, 0.94f, 0.62f);
    return phone || buzz;
  }
  if (icon == "bat") {
    // Knob at the bottom left, a thin handle, then the barrel thickening towards the top right.
    const float ax = 0.16f, ay = 0.16f, bx = 0.86f, by = 0.86f;
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float d = Distance(x, y, ax + dx * t, ay + dy * t);
    const float r = t < 0.38f ? 0.045f : 0.045f + (std::min(t, 0.9f) - 0.38f) / 0.52f * 0.075f;
    return d <= r || Disc(x, y, ax, ay, 0.075f);
  }
  if (icon == "hand") {
    const bool palm = RoundedBox(x, y, 0.26f, 0.1f, 0.74f, 0.56f, 0.12f);
    bool fingers = false;
    const float tops[] = {0.8f, 0.88f, 0.86f, 0.76f};
    for (int i = 0; i < 4; ++i) {
      const float x0 = 0.265f + 0.12f * static_cast<float>(i);
      fingers = fingers || RoundedBox(x, y, x0, 0.4f, x0 + 0.1f, tops[i], 0.05f);
    }
    // The thumb leans out to the left.
    const float u = (x - 0.27f) * 0.8f + (y - 0.3f) * 0.6f;
    const float v = -(x - 0.27f) * 0.6f + (y - 0.3f) * 0.8f;
    const bool thumb = u >= -0.05f && u <= 0.3f && std::abs(v - 0.0f) <= 0.055f && x <= 0.3f;
    return palm || fingers || thumb;
  }
  if (icon == "trail") {
    // A comet: a head at the top right and a tail that thins out towards the bottom left.
    const float ax = 0.72f, ay = 0.72f, bx = 0.1f, by = 0.1f;
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float d = Distance(x, y, ax + dx * t, ay + dy * t);
    const bool tail = d <= 0.16f * (1.0f - t) && !(t > 0.35f && std::fmod(t * 6.0f, 1.0f) < 0.25f);
    return tail || Disc(x, y, ax, ay, 0.17f);
  }
  if (icon == "back") {
    const bool head = Polygon(x, y, {{0.1f, 0.5f}, {0.5f, 0.86f}, {0.5f, 0.14f}});
    return head || Box(x, y, 0.45f, 0.39f, 0.88f, 0.61f);
  }
  if (icon == "play") return Polygon(x, y, {{0.26f, 0.12f}, {0.86f, 0.5f}, {0.26f, 0.88f}});
  if (icon == "retry") {
    // An open circle with its arrowhead at the gap, turning clockwise.
    const float d = Distance(x, y, 0.5f, 0.5f);
    const float a = Angle(x, y, 0.5f, 0.5f);
    const bool arc = d >= 0.26f && d <= 0.37f && !(a > pi * 0.25f && a < pi * 0.55f);
    const bool head = Polygon(x, y, {{0.45f, 0.97f}, {0.45f, 0.65f}, {0.64f, 0.81f}});
    return arc || head;
  }
  return false;
}

bool IsIcon(std::string_view icon) {
  const auto& names = SpriteGenerator::IconNames();
  return std::find(names.begin(), names.end(), std::string("icon:") + std::string(icon)) !=
         names.end();
}

std::optional<int> Number(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// Texels of one canvas unit each, so the corner keeps its radius at any canvas scale.
SpritePicture Rounded(int radius) {
  const int border = radius + 1;
  const int size = 2 * border + 2;
  const float r = static_cast<float>(radius) / static_cast<float>(size);
  SpritePicture p =
      Coverage(size, size, [r](float x, float y) { return RoundedBox(x, y, 0, 0, 1, 1, r); });
  p.Border = border;
  return p;
}

SpritePicture Glow() {
  SpritePicture p = Blank(kRoundSize, kRoundSize);
  for (int y = 0; y < kRoundSize; ++y) {
    for (int x = 0; x < kRoundSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kRoundSize;
      const float v = (static_cast<float>(y) + 0.5f) / kRoundSize;
      const float fall = std::max(0.0f, 1.0f - Distance(u, v, 0.5f, 0.5f) * 2.0f);
      Put(p, x, y, 1.0f, fall * fall);
    }
  }
  return p;
}

SpritePicture Gradient() {
  constexpr int kHeight = 64;
  SpritePicture p = Blank(2, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float t = (static_cast<float>(y) + 0.5f) / kHeight;
    for (int x = 0; x < 2; ++x) Put(p, x, y, 0.55f + 0.45f * t, 1.0f);
  }
  return p;
}

}  // namespace

const std::vector<std::string_view>& SpriteGenerator::IconNames() {
  static const std::vector<std::string_view> names = {
      "icon:coin",      "icon:key",     "icon:lock",        "icon:star", "icon:sound",
      "icon:sound-off", "icon:vibrate", "icon:vibrate-off", "icon:play", "icon:retry",
      "icon:bat",       "icon:hand",    "icon:trail",       "icon:back"};
  return names;
}

std::optional<SpritePicture> SpriteGenerator::Generate(std::string_view name) {
  // "NAME#RRGGBB": the shape of NAME in that colour, for pictures that must keep their own
  // colour whatever tints the image (a skin's icon, a key that is on or off).
  if (const std::size_t hash = name.rfind('#'); hash != std::string_view::npos) {
    const std::string_view hex = name.substr(hash + 1);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (hex.size() != 6 || ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    std::optional<SpritePicture> picture = Generate(name.substr(0, hash));
    if (!picture) return std::nullopt;
    const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(value >> 16),
                                 static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value)};
    for (std::size_t i = 0; i < picture->Rgba.size(); i += 4) {
      for (std::size_t c = 0; c < 3; ++c) {
        picture->Rgba[i + c] = static_cast<std::uint8_t>(picture->Rgba[i + c] * rgb[c] / 255);
      }
    }
    return picture;
  }
  const std::size_t colon = name.find(':');
  const std::string_view kind = name.substr(0, colon);
  const std::string_view argument =
      colon == std::string_view::npos ? std::string_view() : name.substr(colon + 1);
  const bool bare = colon == std::string_view::npos;
  if (kind == "rounded" && !bare) {
    if (const auto radius = Number(argument, 1, 256)) return Rounded(*radius);
    return std::nullopt;
  }
  if (kind == "ring" && !bare) {
    const auto percent = Number(argument, 1, 50);
    if (!percent) return std::nullopt;
    const float inner = 0.5f - static_cast<float>(*percent) / 100.0f;
    return Coverage(kRoundSize, kRoundSize, [inner](float x, float y) {
      const float d = Distance(x, y, 0.5f, 0.5f);
      return d <= 0.5f && d >= inner;
    });
  }
  if (bare && kind == "circle") {
    return Coverage(kRoundSize, kRoundSize,
                    [](float x, float y) { return Disc(x, y, 0.5f, 0.5f, 0.5f); });
  }
  if (bare && kind == "glow") return Glow();
  if (bare && kind == "gradient") return Gradient();
  if (kind == "icon" && argument == "coin") return Shaded(kIconSize, kIconSize, CoinShade);
  if (kind == "icon" && IsIcon(argument)) {
    const std::string icon(argument);
    return Coverage(kIconSize, kIconSize, [icon](float x, float y) { return Icon(icon, x, y); });
  }
  return std::nullopt;
}

}  // namespace klonkeroo
