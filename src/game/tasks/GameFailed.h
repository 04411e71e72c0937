#pragma once
// The obstacle contact of the task levels: on the level's vehicle, it fails the level when the
// vehicle meets anything tagged "EnvCol" (a fence, a bale, the barn, a cone, the site hut):
// its body touching a solid obstacle, or entering an obstacle's trigger volume (the machine's
// own trigger volumes, such as a tool's reach, touch nothing). Each contact vibrates the handset,
// says so on the objective panel and tells the controller, whose fail screen follows 3 s later with
// `FailReason` on it.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace gw {

class Collider;
struct Collision;

class GameFailed : public Behaviour {
 public:
  static constexpr std::string_view kObstacleTag = "EnvCol";
  static constexpr std::string_view kCollided =
      "you have collided with a BUILDING. level is failed.";

  std::string FailReason = "You hit an obstacle";

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(Collision& collision) override;

 private:
  void Failed();
};

}  // namespace gw
