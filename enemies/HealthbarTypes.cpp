#include "enemies/HealthbarTypes.h"

#include "enemies/EnemyHealthbar.h"
#include "enemies/EnemyHealthbarUI.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/TextMesh.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace klonkeroo {

void RegisterHealthbarTypes() {
  // The enemy registration calls this, and so may tests; the registry refuses a second one.
  static const bool registered = [] {
    // The bars refer to images and text meshes, so those are known first.
    RegisterRenderTypes();
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<EnemyHealthbarUI>("EnemyHealthbarUI")
        .Field("_healthbarPanel", &EnemyHealthbarUI::_healthbarPanel)
        .Field("_filler", &EnemyHealthbarUI::_filler)
        .Field("_fillerColors", &EnemyHealthbarUI::_fillerColors)
        .State("_defaultScale", &EnemyHealthbarUI::_defaultScale)
        .Call("ShowHealthbar", &EnemyHealthbarUI::ShowHealthbar)
        .Call("HideHealthbar", &EnemyHealthbarUI::HideHealthbar);
    registry.Register<EnemyHealthbar>("EnemyHealthbar")
        .Field("_healthBarFiller", &EnemyHealthbar::_healthBarFiller)
        .Field("_healthText", &EnemyHealthbar::_healthText)
        .Field("_damageText", &EnemyHealthbar::_damageText)
        .State("_defaultScale", &EnemyHealthbar::_defaultScale)
        .State("_damageTextPos", &EnemyHealthbar::_damageTextPos)
        .Call("ShowHealthbar", &EnemyHealthbar::ShowHealthbar)
        .Call("HideHealthbar", &EnemyHealthbar::HideHealthbar);
    return true;
  }();
  (void)registered;
}

}  // namespace klonkeroo
