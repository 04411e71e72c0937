/*
 * Turns a frame's mouse and keyboard state into hovers, presses, drags, clicks, selection and
 * typed text, and builds the draw list used for hit-testing. BeginFrame drives it: poll input,
 * type into the edited field, let an open drop-down list take the pointer, then raycast and update
 * the press. Hit-testing reads the draw list backwards, so what is drawn last is hit first.
 * Between frames it keeps widgets in Ref handles and checks them for null before using them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace gw {

namespace {

// Sibling indices from the scene roots down: compares objects in hierarchy order.
std::vector<int> HierarchyKey(const GameObject& o) {
  std::vector<int> key;
  const Transform* t = &o.GetTransform();
  // Built from the object upwards and reversed at the end. The third child of the second root gets
  // {1, 2}, which sorts after its parent's {1}, as a parent draws before its children.
  for (; t->Parent(); t = t->Parent()) key.push_back(t->GetSiblingIndex());
  const auto& roots = o.GetWorld().Roots();
  key.push_back(
      static_cast<int>(std::find(roots.begin(), roots.end(), &t->GetGameObject()) - roots.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

template <class T>
T* FirstLive(const GameObject& o) {
  for (T* c : o.GetComponents<T>())
    if (c->Enabled()) return c;
  return nullptr;
}

void Walk(GameObject& o, const UiPlacement& placement, CanvasGroupState groups,
          std::vector<UiElement>& out) {
  for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
    if (!g->Enabled()) continue;
    groups.alpha *= g->alpha;
    groups.interactable = groups.interactable && g->interactable;
    groups.blocksRaycasts = groups.blocksRaycasts && g->blocksRaycasts;
  }
  Graphic* graphic = FirstLive<Graphic>(o);
  Selectable* selectable = FirstLive<Selectable>(o);
  if (graphic || selectable)
    out.push_back({&o, placement.ScreenRect(), groups.alpha, groups.interactable,
                   groups.blocksRaycasts, graphic, selectable});
  const HorizontalLayoutGroup* row = FirstLive<HorizontalLayoutGroup>(o);
  float cursor = 0;
  for (Transform* c : o.GetTransform().Children()) {
    GameObject& child = c->GetGameObject();
    if (!child.ActiveSelf()) continue;
    // Placing comes before the canvas check because it also advances `cursor`. Inactive children
    // are skipped earlier and take no room in the row.
    UiPlacement placed = ui::PlaceChild(placement, child, row, cursor);
    // A disabled canvas inside another hides its subtree (it keeps its place in a row).
    if (const Canvas* nested = child.GetComponent<Canvas>(); nested && !nested->Enabled()) continue;
    Walk(child, placed, groups, out);
  }
}

}  // namespace

std::vector<Rect> DropdownListRows(const Rect& control, int count, Vec2 screen) {
  std::vector<Rect> rows;
  if (count <= 0 || screen.x <= 0 || screen.y <= 0) return rows;
  const float width = std::min(control.Width(), screen.x);
  float rowHeight = std::max(control.Height(), 1.0f);
  // Five rows of 30 on a screen 100 high would need 150, so they shrink to 20 each.
  if (rowHeight * count > screen.y) rowHeight = screen.y / count;
  const float total = rowHeight * count;
  // The top edge of the list (y up): below the control, else above it, else as far as the
  // screen allows on the side with more room.
  float top;
  // For a control from y 100 to 140 with five rows of 40 on a screen 720 high, 100 - 200 is below
  // 0 but 140 + 200 fits, so the top is 340 and the last row ends at 140.
  if (control.min.y - total >= 0)
    top = control.min.y;
  else if (control.max.y + total <= screen.y)
    top = control.max.y + total;
  else
    top = control.min.y >= screen.y - control.max.y ? total : screen.y;
  // `width` was capped to the screen, so the upper bound is not negative, as std::clamp needs.
  const float left = std::clamp(control.min.x, 0.0f, screen.x - width);
  rows.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float rowTop = top - rowHeight * i;
    rows.push_back({{left, rowTop - rowHeight}, {left + width, rowTop}});
  }
  return rows;
}

void EventSystem::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.emplace_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
  // Also drops handles whose canvas is gone.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.Get() == &canvas || !c; });
}

std::vector<Canvas*> EventSystem::RootCanvases() const {
  std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.Get();
    // Nested canvases are left out because the walk from their root reaches them; listing them
    // here would draw them twice. RootOf counts disabled canvases too, so a canvas inside a
    // disabled one is not drawn on its own.
    if (c && c->IsActiveAndEnabled() && Canvas::RootOf(c->GetGameObject()) == c)
      keyed.emplace_back(HierarchyKey(c->GetGameObject()), c);
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.second->sortingOrder != b.second->sortingOrder)
      return a.second->sortingOrder < b.second->sortingOrder;
    return a.first < b.first;
  });
  std::vector<Canvas*> out;
  for (auto& [key, c] : keyed) out.push_back(c);
  return out;
}

std::vector<UiElement> EventSystem::DrawList() const {
  std::vector<UiElement> out;
  std::vector<Canvas*> roots = RootCanvases();
  if (roots.empty()) return out;
  const Screen& screen = run_.Get<Screen>();
  for (Canvas* c : roots) {
    GameObject& o = c->GetGameObject();
    // Groups above the canvas object count too; the walk adds the canvas object's own.
    CanvasGroupState above;
    if (const Transform* parent = o.GetTransform().Parent())
      above = CanvasGroupState::Of(parent->GetGameObject());
    Walk(o, ui::PlaceCanvas(o, screen), above, out);
  }
  return out;
}

// A control is a target even when its graphic has raycastTarget off. A widget whose groups let
// touches through is skipped, so the one beneath can be hit.
std::vector<UiElement> EventSystem::RaycastAll(Vec2 screenPoint) const {
  std::vector<UiElement> all = DrawList();
  std::vector<UiElement> hits;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    bool target = (it->graphic && it->graphic->raycastTarget) || it->selectable;
    if (target && it->blocksRaycasts && it->rect.Contains(screenPoint)) hits.push_back(*it);
  }
  return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
  // The open list is not in DrawList, so its rows are tested separately.
  if (std::optional<DropdownList> list = ExpandedList(); list && list->hovered >= 0) return true;
  return !RaycastAll(run_.Get<Input>().MousePosition()).empty();
}

std::optional<DropdownList> EventSystem::ExpandedList() const {
  Dropdown* d = expanded_.Get();
  if (!d || !d->IsExpanded() || !d->IsActiveAndEnabled() || !d->IsInteractable()) return {};
  const Screen& screen = run_.Get<Screen>();
  auto placement = ui::PlacementOf(d->GetGameObject(), screen);
  if (!placement) return {};
  DropdownList list;
  list.dropdown = d;
  list.control = placement->ScreenRect();
  // A dialog opened over the drop-down since its list opened is modal: the list closes
  // rather than stay drawn over the dialog and take its taps.
  const std::vector<UiElement> over = RaycastAll(list.control.Center());
  // The test looks at the centre of the control. A label inside the drop-down may be the topmost
  // hit; HandlerOf climbs from it to the drop-down, so it does not close the list.
  if (over.empty() || HandlerOf(over.front()) != d) return {};
  list.rows =
      DropdownListRows(list.control, static_cast<int>(d->options.size()),
                       Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
  const Vec2 pointer = run_.Get<Input>().MousePosition();
  for (size_t i = 0; i < list.rows.size(); ++i)
    if (list.rows[i].Contains(pointer)) list.hovered = static_cast<int>(i);
  if (list.rows.empty()) return {};
  return list;
}

void EventSystem::SetExpandedDropdown(Dropdown* dropdown) {
  // Showing the same drop-down again does not hide it; it just forgets any row press in progress.
  if (Dropdown* old = expanded_.Get(); old && old != dropdown) old->Hide();
  expanded_ = Ref<Dropdown>(dropdown);
  listPressed_ = -1;
}

bool EventSystem::ListPointer() {
  std::optional<DropdownList> list = ExpandedList();
  if (!list) {
    if (Dropdown* d = expanded_.Get()) d->Hide();  // hidden or locked while open
    expanded_.Reset();
    listPressed_ = -1;
    // Returning false lets BeginFrame handle this frame's pointer as usual.
    return false;
  }
  // Nothing under the list is hovered or pressed while it is open.
  hovered_.Reset();
  pressed_.Reset();
  Dropdown& dropdown = *list->dropdown;
  const Input& input = run_.Get<Input>();
  if (input.GetMouseButtonDown(0)) {
    // The row is remembered until release. Pressing row 2 and releasing on row 3 chooses nothing
    // and leaves the list open.
    listPressed_ = list->hovered;
    if (listPressed_ < 0) {  // a tap elsewhere closes the list and goes no further
      dropdown.Hide();
      expanded_.Reset();
      return true;
    }
  }
  if (input.GetMouseButtonUp(0)) {
    const int row = listPressed_;
    listPressed_ = -1;
    if (row >= 0 && row == list->hovered) {
      // Cleared before Choose, so a list that opens as a result of the choice stays recorded.
      expanded_.Reset();
      dropdown.Choose(row);
    }
  }
  return true;
}

Selectable* EventSystem::HandlerOf(const UiElement& element) {
  // A control gets its own touches even when it cannot be used. BeginFrame checks IsInteractable
  // later, so a locked control does not pass the tap to an ancestor.
  if (element.selectable) return element.selectable;
  for (const Transform* t = element.object->GetTransform().Parent(); t; t = t->Parent())
    if (Selectable* s = FirstLive<Selectable>(t->GetGameObject())) return s;
  return nullptr;
}

Selectable* EventSystem::Hovered() const { return hovered_.Get(); }
Selectable* EventSystem::Pressed() const { return pressed_.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = selected_.Get();
  // Tapping the field already being edited returns here and does not end its edit.
  if (old == object) return;
  // Stored before the old fields are deactivated, so the new selection is already in place while
  // they end editing.
  selected_ = Ref<GameObject>(object);
  if (old)
    for (InputField* f : old->GetComponents<InputField>()) f->DeactivateInputField();
}

void EventSystem::TypeIntoSelected(const Input& input) {
  GameObject* selected = selected_.Get();
  if (!selected) return;
  for (InputField* field : selected->GetComponents<InputField>()) {
    if (!field->IsFocused()) continue;
    // Backspace applies before the frame's new text: "abc" with Backspace and "d" in one frame
    // becomes "abd".
    if (input.GetKeyDown(Key::Backspace)) field->DeleteLastLetter();
    field->AppendText(input.InputString());
    // Return ends the edit with what was typed up to it, in this frame too.
    if (input.GetKeyDown(Key::Return)) {
      SetSelectedGameObject(nullptr);
      return;
    }
  }
}

void EventSystem::BeginFrame(Run& run) {
  Input& input = run.Get<Input>();
  input.Poll(run.GetTime().frameCount);
  // Typing goes to the field being edited as the frame begins, before a tap moves the
  // selection elsewhere.
  TypeIntoSelected(input);
  if (canvases_.empty()) return;
  const Vec2 point = input.MousePosition();
  // When the list takes the pointer, the frame ends here, so the tap that closes it does not also
  // press what lies beneath.
  if (expanded_ && ListPointer()) return;
  std::vector<UiElement> hits = RaycastAll(point);
  Selectable* over = hits.empty() ? nullptr : HandlerOf(hits.front());
  hovered_ = Ref<Selectable>(over);

  if (input.GetMouseButtonDown(0)) {
    // A press on a locked control counts as a press on nothing: it clears the selection and no
    // click follows.
    Selectable* target = over && over->IsInteractable() ? over : nullptr;
    pressed_ = Ref<Selectable>(target);
    SetSelectedGameObject(target ? &target->GetGameObject() : nullptr);
  }
  // Runs after the press is recorded, so a slider can jump to the pointer in the frame it is
  // pressed. Dragging goes on when the pointer leaves the control.
  if (Selectable* pressed = pressed_.Get(); pressed && input.GetMouseButton(0)) {
    if (auto placement = ui::PlacementOf(pressed->GetGameObject(), run.Get<Screen>()))
      pressed->OnPointerDrag(point, placement->ScreenRect());
  }
  if (input.GetMouseButtonUp(0)) {
    Selectable* pressed = pressed_.Get();
    // Released before the click runs, so a click handler no longer finds the control pressed.
    // Pressing one button and releasing over another clicks neither.
    pressed_.Reset();
    if (pressed && pressed == over) pressed->OnPointerClick();
  }
}

// Drops the handles without hiding the list or deactivating fields. `canvases_` is kept, since
// canvases remove themselves when disabled.
void EventSystem::SceneChanging(Run&) {
  expanded_.Reset();
  listPressed_ = -1;
  selected_.Reset();
  hovered_.Reset();
  pressed_.Reset();
}

}  // namespace gw
