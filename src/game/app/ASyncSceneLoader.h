#pragma once
// The animated loading scene: fading panels, a progress bar, a mask and a percentage,
// while the stored target scene loads in the background.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"

namespace gw {

class AsyncLoad;
class CanvasGroup;
class Image;
class Text;

// A panel that fades in or out by its canvas group's opacity.
class HDK_UIFade : public Behaviour {
 public:
  bool TextIn = false;
  bool TextOut = false;
  float FadeSpeed = 1.5f;  // opacity per second

  void Start() override;
  void Update() override;
  void FadeIn();
  void FadeOut();
  CanvasGroup* Group() const;

 private:
  Ref<CanvasGroup> group_;
};

class ASyncSceneLoader : public Behaviour {
 public:
  Ref<HDK_UIFade> BlackGui;
  Ref<HDK_UIFade> LoadingScreen;
  Ref<Image> LoadingScaleImage;
  Ref<Image> LoadingTextMaskImage;
  Ref<Text> LoadingPercentage;

  void Update() override;
  // Starts the animated load of `scene`.
  void DemoSceneLoadAsync(std::string scene);
  // The load under way (its progress is what the bar shows), or null before it starts.
  const AsyncLoad* Operation() const { return operation_.get(); }

 private:
  Sequence LoadRoutine(std::string scene);
  std::shared_ptr<AsyncLoad> operation_;
};

// Starts the loader with the stored target scene when the loading scene starts.
class LoadCustomSceneOnStart : public Behaviour {
 public:
  Ref<ASyncSceneLoader> Loader;
  void Start() override;
};

// The same with a scene name of its own.
class LoadCustomSceneOnStartWithSceneName : public Behaviour {
 public:
  std::string SceneName;
  Ref<ASyncSceneLoader> Loader;
  void Start() override;
};

// Keeps exactly one of its "AnimatedIcon" children shown.
class LoadingAnimationSelector : public Behaviour {
 public:
  std::vector<std::string> names;
  int LoadedAnimationIndex = 0;

  void Update() override;
  int GetLength() const;
  // Authoring step: destroys every animated icon but the chosen one.
  void Finalize();

 private:
  std::vector<GameObject*> Icons() const;
};

// Its own label shows `LevelPrefix` and the stored level index when its scene starts.
class RefreshLevelNoOnStart : public Behaviour {
 public:
  std::string LevelPrefix = "Level ";
  void Start() override;
};

}  // namespace gw
