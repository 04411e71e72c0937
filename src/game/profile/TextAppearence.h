#pragma once
// A typewriter for objective texts: types `fullText` into the text on its object, one
// character every `delay` seconds, from the scene's start. The level controllers set
// `fullText` before the first step; the text is read again at every step, so an empty text
// ends the typing at once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace gw {

class TextAppearence : public Behaviour {
 public:
  float delay = 0.05f;
  std::string fullText;

  void Start() override;
  // What the mode controllers call, by name, to give it the level's objective.
  void SetFullText(std::string text) { fullText = std::move(text); }
  // What has been typed so far.
  const std::string& CurrentText() const { return currentText_; }

 private:
  Sequence Type();
  std::string currentText_;
};

}  // namespace gw
