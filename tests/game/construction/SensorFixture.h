#pragma once
// Small scenes for the construction sensors: a fresh run (one physics step per frame), the log
// captured, and a stand-in level controller under both of its scene names that counts the
// operations the sensors call.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactFeed.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "game/construction/ConstructionState.h"

namespace gw::test {

// Stands in for GamePlayController: counts the calls a sensor makes, by operation.
class StubController : public Behaviour, public ConstructionController {
 public:
  int taskHandler = 0;
  int taskChecker = 0;
  int levelFailed = 0;
  Ref<GameObject> ExplodeButton;

  void TaskHandler() { ++taskHandler; }
  void TaskChecker() { ++taskChecker; }
  void LevelDidFailedNonStatic() { ++levelFailed; }
  GameObject* ExplodeButtonObject() const override { return ExplodeButton.Get(); }

  static void Register() {
    static std::once_flag once;
    std::call_once(once, [] {
      Registry::Global()
          .Class<StubController>("StubController")
          .Method("TaskHandler", &StubController::TaskHandler)
          .Method("TaskChecker", &StubController::TaskChecker)
          .Method("LevelDidFailedNonStatic", &StubController::LevelDidFailedNonStatic);
    });
  }
};

class SensorTest : public testing::Test {
 protected:
  SensorTest() {
    run_->GetLog().AddSink(log_);
    StubController::Register();
  }

  World& W() { return run_->GetWorld(); }
  ConstructionState& State() { return ConstructionState::Current(); }
  CaptureSink& Logged() { return *log_; }

  // The level controller under the name the sensor looks up: "GamePlayController" (the
  // default) or "GamePlaySceneHandler".
  StubController& AddController(std::string name = std::string(kControllerObject)) {
    return W().CreateGameObject(std::move(name)).AddComponent<StubController>();
  }

  // A box collider tagged `tag`, far from everything else unless placed: fed contacts only.
  GameObject& Box(std::string name, std::string tag, Vec3 position = {0, 0, 0},
                  bool trigger = false, Transform* parent = nullptr) {
    GameObject& go = W().CreateGameObject(std::move(name), parent);
    go.SetTag(std::move(tag));
    go.GetTransform().SetPosition(position);
    go.AddComponent<BoxCollider>().SetIsTrigger(trigger);
    return go;
  }
  GameObject& Empty(std::string name, Transform* parent = nullptr, bool active = true) {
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
  // Plays frames for `seconds` of game time.
  void Play(double seconds) { run_->PlayFor(seconds); }

  std::unique_ptr<gw::Run> run_ = MakeRun();
  std::shared_ptr<CaptureSink> log_ = std::make_shared<CaptureSink>();

 private:
  static std::unique_ptr<gw::Run> MakeRun() {
    Run::Options o;
    o.clock = std::make_unique<VirtualClock>(0.02);
    return std::make_unique<gw::Run>(std::move(o));
  }
};

}  // namespace gw::test
