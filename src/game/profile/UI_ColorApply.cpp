/*
 * Passes a four-colour theme from a selector to the widgets by way of the saved store. The two
 * components hold no reference to each other and share only the key prefixes, so whether a change
 * shows in the same frame or the next depends on which of them updates first.
 */
#include "game/profile/UI_ColorApply.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {

// For example, (1, 0.75, 0.25, 0.5) becomes (0, 0.25, 0.75, 0.5).
Color Inverse(Color c) { return {1 - c.r, 1 - c.g, 1 - c.b, c.a}; }

void SetColorWithPrefix(Prefs& store, std::string_view prefix, Color c) {
  store.SetFloat(keys::ColorChannel(prefix, 'R'), c.r);
  store.SetFloat(keys::ColorChannel(prefix, 'G'), c.g);
  store.SetFloat(keys::ColorChannel(prefix, 'B'), c.b);
  store.SetFloat(keys::ColorChannel(prefix, 'A'), c.a);
}

// The letters must match those SetColorWithPrefix writes, and their order matters because the
// braces fill Color by position.
Color GetColorWithPrefix(Prefs& store, std::string_view prefix) {
  return {store.GetFloat(keys::ColorChannel(prefix, 'R')),
          store.GetFloat(keys::ColorChannel(prefix, 'G')),
          store.GetFloat(keys::ColorChannel(prefix, 'B')),
          store.GetFloat(keys::ColorChannel(prefix, 'A'))};
}

void UI_ColorSelector::Update() {
  Prefs& store = SavedProgress(GetRun());
  SetColorWithPrefix(store, keys::MainColor, SelectedColorBlock.MainColor);
  SetColorWithPrefix(store, keys::SecondaryColor, SelectedColorBlock.SecondaryColor);
  SetColorWithPrefix(store, keys::TextColor, SelectedColorBlock.TextColor);
  SetColorWithPrefix(store, keys::SecondaryTextColor, SelectedColorBlock.SecondaryTextColor);
}

void UI_ColorApply::Update() {
  Prefs& store = SavedProgress(GetRun());
  MainColor = GetColorWithPrefix(store, keys::MainColor);
  SecondaryColor = GetColorWithPrefix(store, keys::SecondaryColor);
  TextColor = GetColorWithPrefix(store, keys::TextColor);
  SecondaryTextColor = GetColorWithPrefix(store, keys::SecondaryTextColor);
  const bool main = Type == ContentType::Main;
  auto shown = [this](Color c) { return Inverted ? Inverse(c) : c; };

  GameObject& o = GetGameObject();
  if (Button* button = o.GetComponent<Button>()) {
    // A button's states take the theme as it is: Inverted is for plain images and texts.
    ColorBlock colors = button->colors;
    // A press swaps in the other colour of the pair so that it stands out. The block was copied
    // from the button, so its remaining settings are kept.
    colors.normalColor = colors.highlightedColor = main ? MainColor : SecondaryColor;
    colors.pressedColor = main ? SecondaryColor : MainColor;
    button->colors = colors;
  } else if (Image* image = o.GetComponent<Image>()) {
    // Reached only without a Button, so a button's own image is not tinted here.
    image->color = shown(main ? MainColor : SecondaryColor);
  }
  // Not part of the chain above: a text on the same object as a button or image is tinted too.
  if (Text* text = o.GetComponent<Text>())
    text->color = shown(main ? TextColor : SecondaryTextColor);
}

}  // namespace gw
