/*
 * Cuts the text after the prefix at each '+', and each piece at its single '/', into a mesh and a
 * material name.
 */
#include "platform/render/ModelSprite.h"

namespace klonkeroo {

std::optional<std::vector<ModelPart>> ModelSprite::Parse(std::string_view spriteName) {
  if (!Is(spriteName)) return std::nullopt;
  std::string_view rest = spriteName.substr(kPrefix.size());
  std::vector<ModelPart> parts;
  while (true) {
    const std::size_t plus = rest.find('+');
    const std::string_view part = rest.substr(0, plus);
    const std::size_t slash = part.find('/');
    // One bad piece refuses the whole name; a trailing '+' leaves an empty piece, which has no
    // slash.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == part.size() ||
        part.find('/', slash + 1) != std::string_view::npos) {
      return std::nullopt;
    }
    parts.push_back({std::string(part.substr(0, slash)), std::string(part.substr(slash + 1))});
    if (plus == std::string_view::npos) break;
    rest = rest.substr(plus + 1);
  }
  return parts;
}

}  // namespace klonkeroo
