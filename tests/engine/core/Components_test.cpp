// Component lookups by type: base classes find their subclasses, registered or not, and a
// class's answer never leaks to another class.

#include <gtest/gtest.h>

#include "engine/core/Run.h"
#include "engine/core/World.h"

namespace gw {
namespace {

class Shape : public Behaviour {};
class Round : public Shape {};
class Ball final : public Round {};
class Label : public Behaviour {};

TEST(Components, LookupsByTypeFindSubclassesInOrderAndSkipTheDestroyed) {
  gw::Run run;
  World& w = run.GetWorld();
  GameObject& go = w.CreateGameObject("Thing");
  Label& label = go.AddComponent<Label>();
  Round& round = go.AddComponent<Round>();
  Ball& ball = go.AddComponent<Ball>();
  GameObject& plain = w.CreateGameObject("Plain");
  plain.AddComponent<Label>();

  // Asked in an order where a base class is asked before and after its subclasses' answers
  // are known, on objects with and without them.
  EXPECT_EQ(go.GetComponent<Shape>(), &round);
  EXPECT_EQ(plain.GetComponent<Shape>(), nullptr);
  EXPECT_EQ(go.GetComponent<Ball>(), &ball);
  EXPECT_EQ(go.GetComponent<Round>(), &round);
  EXPECT_EQ(go.GetComponent<Label>(), &label);
  EXPECT_EQ(plain.GetComponent<Round>(), nullptr);
  EXPECT_EQ(go.GetComponent<Transform>(), &go.GetTransform());
  EXPECT_EQ(go.GetComponents<Shape>(), (std::vector<Shape*>{&round, &ball}));
  EXPECT_EQ(go.GetComponents<Behaviour>().size(), 3u);
  EXPECT_EQ(go.GetComponents<Component>().size(), 4u) << "the transform too";

  w.DestroyImmediate(round);
  EXPECT_EQ(go.GetComponent<Shape>(), &ball);
  EXPECT_EQ(go.GetComponents<Round>(), (std::vector<Round*>{&ball}));
  EXPECT_EQ(w.FindObjectOfType<Shape>(), &ball);
}

}  // namespace
}  // namespace gw
