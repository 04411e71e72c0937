/*
 * Turns a row of child buttons into a colour picker: Start gives each button's click its child
 * index, and ColorSelected looks the swatch up again by that index.
 */
#include "game/profile/ColorPick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace gw {

void ColorPick::Start() {
  const auto& children = GetGameObject().GetTransform().Children();
  for (size_t i = 0; i < children.size(); ++i) {
    Button* button = children[i]->GetGameObject().GetComponent<Button>();
    if (!button) continue;
    // Resolved at click time; a null result makes the click do nothing.
    Ref<ColorPick> self(this);
    // Children without a button still count, so the index matches the lookup in ColorSelected.
    const int index = static_cast<int>(i);
    button->onClick.AddListener([self, index] {
      if (ColorPick* pick = self.Get()) pick->ColorSelected(index);
    });
  }
}

void ColorPick::ColorSelected(int index) {
  const auto& children = GetGameObject().GetTransform().Children();
  if (index < 0 || index >= static_cast<int>(children.size())) return;
  GameObject& swatch = children[static_cast<size_t>(index)]->GetGameObject();
  if (Image* wall = Wall.Get())
    if (const Image* image = swatch.GetComponent<Image>()) wall->color = image->color;
  if (Text* name = Name.Get()) name->text = swatch.Name();
}

}  // namespace gw
