#pragma once
// Small scenes for the work checks: a fresh run (one physics step per frame), and stand-ins
// for the level controllers and screen handlers the checks reach by name. The stand-ins are
// registered under the real classes' names; they record every call they hear, in order.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactFeed.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"
#include "game/app/SceneLookup.h"

namespace gw::test {

// Every call the stand-ins heard, in order: "showObjective: text", "IncreamentScore: 10",
// "ExcavatorTrainingSceneHandler.LevelDidCompleted", ...
struct HeardCalls {
  std::vector<std::string> calls;
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const std::string& c : calls)
      if (c.rfind("showObjective: ", 0) == 0) texts.push_back(c.substr(15));
    return texts;
  }
  std::string LastText() const {
    auto texts = Texts();
    return texts.empty() ? "" : texts.back();
  }
};

inline HeardCalls& Heard() { return Run::Current().Get<HeardCalls>(); }

// Stands in for a level controller: the object fields the checks read and the operations
// they call (one class per controller name).
template <int K>
class FakeController final : public Behaviour {
 public:
  Ref<GameObject> BlackOut;
  Ref<GameObject> ExcavatorHand;
  Ref<GameObject> Exc_TrenchBoxTrigger;
  int levelNo = 0;  // the task controller's level index
  void showObjective(std::string text) { Heard().calls.push_back("showObjective: " + text); }
  void IncreamentScore(int amount) {
    Heard().calls.push_back("IncreamentScore: " + std::to_string(amount));
  }
  void GameComplete() { Heard().calls.push_back("GameComplete"); }
};
using FakeLessonController = FakeController<0>;
using FakeTruckController = FakeController<1>;
using FakeTaskController = FakeController<2>;

// Stands in for lesson 0's AttachHand: the pieces of the arm step the checks switch.
class FakeAttachHand final : public Behaviour {
 public:
  Ref<GameObject> AnimObj, Dummy_Exc_Arm, Dummy_Exc_Hand;
  Ref<GameObject> L1_Hand_Col1, L1_Hand_Col2, L1_Arm_Col1, L1_Arm_Col2;
};

// Stands in for a screen handler's static completion entries.
template <int N>
struct FakeHandler final : public Behaviour {
  static const char* Name();
  static void LevelDidCompleted() {
    Heard().calls.push_back(std::string(Name()) + ".LevelDidCompleted");
  }
  static void ShowLevelCompleteScreen() {
    Heard().calls.push_back(std::string(Name()) + ".ShowLevelCompleteScreen");
  }
};
template <>
inline const char* FakeHandler<0>::Name() {
  return "ExcavatorTrainingSceneHandler";
}
template <>
inline const char* FakeHandler<1>::Name() {
  return "DumpTruckTrainingSceneHandler";
}
template <>
inline const char* FakeHandler<2>::Name() {
  return "GameplayScreensHandler";
}

template <class C>
void RegisterFakeController(Registry& r, std::string name) {
  r.Class<C>(std::move(name))
      .Field("BlackOut", &C::BlackOut)
      .Field("ExcavatorHand", &C::ExcavatorHand)
      .Field("Exc_TrenchBoxTrigger", &C::Exc_TrenchBoxTrigger)
      .Field("levelNo", &C::levelNo)
      .Method("showObjective", &C::showObjective)
      .Method("IncreamentScore", &C::IncreamentScore)
      .Method("GameComplete", &C::GameComplete);
}
template <int N>
void RegisterFakeHandler(Registry& r) {
  using H = FakeHandler<N>;
  r.Class<H>(H::Name())
      .Method("LevelDidCompleted", &H::LevelDidCompleted)
      .Method("ShowLevelCompleteScreen", &H::ShowLevelCompleteScreen);
}

// The game's classes, then the stand-ins over the names of the real controllers and handlers.
inline void RegisterFakes() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterAllTypes();
    Registry& r = Registry::Global();
    RegisterFakeController<FakeLessonController>(r, "GameController");
    RegisterFakeController<FakeTruckController>(r, "GameControllerDumper");
    RegisterFakeController<FakeTaskController>(r, "GameTasksController");
    using A = FakeAttachHand;
    r.Class<A>("AttachHand")
        .Field("AnimObj", &A::AnimObj)
        .Field("Dummy_Exc_Arm", &A::Dummy_Exc_Arm)
        .Field("Dummy_Exc_Hand", &A::Dummy_Exc_Hand)
        .Field("L1_Hand_Col1", &A::L1_Hand_Col1)
        .Field("L1_Hand_Col2", &A::L1_Hand_Col2)
        .Field("L1_Arm_Col1", &A::L1_Arm_Col1)
        .Field("L1_Arm_Col2", &A::L1_Arm_Col2);
    RegisterFakeHandler<0>(r);
    RegisterFakeHandler<1>(r);
    RegisterFakeHandler<2>(r);
  });
}

class JobTest : public testing::Test {
 protected:
  JobTest() { RegisterFakes(); }

  World& W() { return run_->GetWorld(); }
  gw::Run& R() { return *run_; }

  // The controller of class C under "GamePlayController", with a hidden black-out, the
  // excavator's bucket shown and the trench box's pick-up hidden.
  template <class C>
  C& AddController() {
    GameObject& object = W().CreateGameObject(std::string(kControllerObject));
    C& c = object.AddComponent<C>();
    c.BlackOut = &Empty("BlackOut", false);
    c.ExcavatorHand = &Empty("ExcavatorHand");
    c.Exc_TrenchBoxTrigger = &Empty("Exc_TrenchBoxTrigger", false);
    return c;
  }

  // A trigger volume with a renderer of `materials` own looks, far from everything else.
  GameObject& Volume(std::string name, int materials = 1, Vec3 position = {0, -50, 0}) {
    GameObject& go = W().CreateGameObject(std::move(name));
    go.GetTransform().SetPosition(position);
    go.AddComponent<BoxCollider>().SetIsTrigger(true);
    auto& renderer = go.AddComponent<MeshRenderer>();
    for (int i = 0; i < materials; ++i)
      renderer.materials.push_back(Materials::Shared(W(), "Look" + std::to_string(i)));
    return go;
  }
  // A box collider tagged `tag`, placed apart from the others: fed contacts only.
  GameObject& Box(std::string name, std::string tag, Transform* parent = nullptr) {
    GameObject& go = W().CreateGameObject(std::move(name), parent);
    go.SetTag(std::move(tag));
    go.GetTransform().SetPosition({30.f * ++boxes_, 50, 0});
    go.AddComponent<BoxCollider>().SetIsTrigger(true);
    return go;
  }
  GameObject& Empty(std::string name, bool active = true, Transform* parent = nullptr) {
    GameObject& go = W().CreateGameObject(std::move(name), parent);
    go.SetActive(active);
    return go;
  }
  static Collider& Col(GameObject& go) { return *go.GetComponent<Collider>(); }

  void Enter(GameObject& sensor, GameObject& other) {
    ContactFeed::TriggerEnter(Col(sensor), Col(other));
  }
  void Stay(GameObject& sensor, GameObject& other) {
    ContactFeed::TriggerStay(Col(sensor), Col(other));
  }
  void Exit(GameObject& sensor, GameObject& other) {
    ContactFeed::TriggerExit(Col(sensor), Col(other));
  }

  void Frames(int n) { run_->Frames(n); }
  // Plays frames for `seconds` of clock time (game time runs slower under a low time scale).
  void Play(double seconds) { run_->PlayFor(seconds); }
  float TimeScale() { return run_->GetTime().timeScale; }

  std::unique_ptr<gw::Run> run_ = MakeRun();

 private:
  static std::unique_ptr<gw::Run> MakeRun() {
    Run::Options o;
    o.clock = std::make_unique<VirtualClock>(0.02);
    return std::make_unique<gw::Run>(std::move(o));
  }
  int boxes_ = 0;
};

}  // namespace gw::test
