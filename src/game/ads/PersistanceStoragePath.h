#pragma once
// Scene helper: shows where the game keeps the player's data (the persistent data directory).

#include <string>

#include "engine/core/Component.h"

namespace gw {

class PersistanceStoragePath : public Behaviour {
 public:
  std::string PPath;

  void Start() override;
};

}  // namespace gw
