#pragma once
// The ground counter of a vehicle (truck, dumper, road roller): the ground patches it has
// touched, and the flag the completion zone sets when that is the task's number.
//
// It is part of the vehicle's DragMouseConfig, which also holds the orbit distance: that class
// derives from GroundCounter next to Behaviour, registers the two fields under these names and
// calls CheckGroundCount from its Update. Sensors find it with FindGroundCounter.

namespace gw {

class GameObject;

struct GroundCounter {
  bool checkGrounds = false;
  int groundCount = 0;  // ground patches touched

  // Every frame: once checkGrounds is on, reports the finished ground task to the level
  // controller of the world the carrying component lives in.
  void CheckGroundCount();

 protected:
  // Virtual so that the counter can reach the component it is mixed into.
  virtual ~GroundCounter() = default;
};

// The ground counter of the vehicle `part` belongs to (on it or a parent); nullptr when none.
GroundCounter* FindGroundCounter(const GameObject& part);

}  // namespace gw
