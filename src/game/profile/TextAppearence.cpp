#include "game/profile/TextAppearence.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace gw {

namespace {
// The end of the character that starts at `at` (a UTF-8 sequence is never cut).
size_t NextCharacterEnd(const std::string& s, size_t at) {
  size_t end = at + 1;
  while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
  return end;
}
}  // namespace

void TextAppearence::Start() { StartSequence(Type()); }

Sequence TextAppearence::Type() {
  // Up to and including the last character: the objective is shown whole once typed.
  for (size_t n = 0; n < fullText.size();) {
    n = NextCharacterEnd(fullText, n);
    currentText_ = fullText.substr(0, n);
    if (Text* t = GetComponent<Text>()) t->text = currentText_;
    co_await Wait{delay};
  }
}

}  // namespace gw
