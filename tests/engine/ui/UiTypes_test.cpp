// Widgets as a level author writes them: every field and binding by its name.

#include "UiScene.h"
#include "engine/scene/SceneFile.h"

namespace gw::test {
namespace {

// Parses the text, builds its objects and hands the roots to the world once the build has reported
// no errors. It returns void because the ASSERT macros need that; a failed one leaves only this
// function, and the calling test goes on.
void LoadScene(Run& run, std::string_view yaml) {
  // Just a name for the document: the text comes from `yaml`, not from disk.
  SceneDocument file{"menu.yaml", {}};
  std::string error;
  Mark mark;
  ASSERT_TRUE(file.doc.Parse(yaml, error, mark)) << error;
  SceneFiles files;
  TemplateAssets assets;
  BuiltScene built = BuildScene(run.GetWorld(), files, assets, file);
  ASSERT_TRUE(built.Ok()) << built.errors.front().ToString();
  run.GetWorld().AdoptAll(built.roots);
}

TEST(UiTypes, AMenuFromASceneFileWorksThroughItsBindings) {
  // Must come before the load, since the text names `UiProbe` and its methods; no `UiScene` is
  // made here to register them.
  RegisterUiProbe();
  gw::Run run;
  // Bindings name their operation both ways, with the component (`UiProbe.Say`) and without
  // (`Add`).
  LoadScene(run, R"(objects:
  - name: Handler
    components: [{type: UiProbe}]
  - name: Canvas
    components:
      - {type: Canvas, referenceResolution: [1280, 720], sortingOrder: 2}
    children:
      - name: Start
        position: [0, -120, 0]
        components:
          - {type: RectTransform, sizeDelta: [240, 60], anchorMin: [0.5, 0.5], anchorMax: [0.5, 0.5]}
          - {type: Image, color: "#ffcc00", sprite: ButtonYellow}
          - type: Button
            colors: {normalColor: [1, 1, 1], pressedColor: [0.5, 0.5, 0.5]}
            onClick:
              - {target: Handler, call: UiProbe.Say, arg: start}
              - {target: Handler, call: Add, arg: 2}
        children:
          - name: Label
            components:
              - {type: Text, text: "START", fontSize: 32, alignment: MiddleCenter}
      - name: Quality
        position: [0, 100, 0]
        components:
          - {type: RectTransform, sizeDelta: [240, 60]}
          - type: Dropdown
            options: [Simple, Good, Fantastic]
            value: 1
            onValueChanged: [{target: Handler, call: Add}]
      - name: Fade
        components:
          - {type: CanvasGroup, alpha: 0.5, blocksRaycasts: false, interactable: true}
)");
  GameObject* start = run.GetWorld().FindPath("Canvas/Start");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->GetComponent<Image>()->sprite, "ButtonYellow");
  // The file gives three numbers; alpha defaults to 1.
  EXPECT_EQ(start->GetComponent<Button>()->colors.pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(run.GetWorld().FindPath("Canvas/Start/Label")->GetComponent<Text>()->alignment,
            TextAnchor::MiddleCenter);

  UiDriver ui(run);
  std::string why;
  ASSERT_TRUE(ui.Click(*start, why)) << why;
  // The file starts the drop-down at 1, so 0 is a real change. Its binding has no argument and
  // gets the picked index, unlike the button's `Add` with its fixed 2.
  ASSERT_TRUE(ui.Pick(*run.GetWorld().FindPath("Canvas/Quality"), 0, why)) << why;
  auto& probe = *run.GetWorld().FindPath("Handler")->GetComponent<UiProbe>();
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"Say(start)", "Add(2)", "Add(0)"}));
}

}  // namespace
}  // namespace gw::test
