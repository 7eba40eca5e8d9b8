// Lookups that remember earlier answers must give the answers a fresh search gives: a component
// lookup by class across classes that share bases, and the tag lookups across changes to the
// world between two of them.

#include <gmock/gmock.h>

#include <utility>

#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Weapon : public Component {};
class Sword : public Weapon {};
class Bow : public Weapon {};
class Plain : public Component {};
// Not a component: reached from a component by a cast across.
class Glowing {
 public:
  virtual ~Glowing() = default;
  int Light = 3;
};
// Its Component part sits behind another base, so a component pointer to it is not a pointer to
// the whole object.
class Torch : public Glowing, public Weapon {};
// More classes than the remembered answers have room for, all weapons.
template <int N>
class Numbered : public Weapon {};

// The answer of a search that remembers nothing.
template <class T>
T* Searched(const GameObject& object) {
  for (const auto& c : object.Components()) {
    if (T* match = dynamic_cast<T*>(c.get())) return match;
  }
  return nullptr;
}

class Lookups : public EngineTest {
 protected:
  template <class... C>
  GameObject& Holding(const char* name) {
    GameObject& object = world.CreateObject(name);
    (object.AddComponent<C>(), ...);
    return object;
  }

  // Every object answers every class as the fresh search does, the first time and again.
  template <class... T>
  void ExpectSearchedAnswers() {
    for (int pass = 0; pass < 2; ++pass) {
      for (const GameObject* object : world.Objects()) {
        (
            [&] {
              EXPECT_EQ(object->GetComponent<T>(), Searched<T>(*object))
                  << object->Name() << ", pass " << pass << ", " << typeid(T).name();
            }(),
            ...);
      }
    }
  }
};

TEST_F(Lookups, ComponentByClassAnswersAsAFreshSearch) {
  Holding<Plain, Bow>("plain then bow");
  Holding<Sword>("sword");
  Holding<Plain>("plain");
  Holding<Torch, Sword>("torch then sword");
  Holding<Plain, Torch>("plain then torch");
  Holding<>("nothing");
  ExpectSearchedAnswers<Weapon, Sword, Bow, Plain, Torch, Glowing, Component>();

  const GameObject& torch = *world.Find("plain then torch");
  ASSERT_NE(torch.GetComponent<Weapon>(), nullptr);
  EXPECT_EQ(torch.GetComponent<Torch>()->Light, 3) << "the whole torch, not its weapon part";
  EXPECT_EQ(static_cast<Weapon*>(torch.GetComponent<Torch>()), torch.GetComponent<Weapon>());
}

TEST_F(Lookups, AllComponentsOfAClassInOrder) {
  GameObject& rack = Holding<Sword, Plain, Torch, Bow>("rack");
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<Weapon*> weapons = rack.GetComponents<Weapon>();
    ASSERT_EQ(weapons.size(), 3u);
    EXPECT_NE(dynamic_cast<Sword*>(weapons[0]), nullptr);
    EXPECT_NE(dynamic_cast<Torch*>(weapons[1]), nullptr);
    EXPECT_NE(dynamic_cast<Bow*>(weapons[2]), nullptr);
    EXPECT_THAT(rack.GetComponents<Glowing>(), ElementsAre(rack.GetComponent<Torch>()));
  }
}

template <int... N>
void HoldEachNumbered(World& world, std::integer_sequence<int, N...>) {
  (world.CreateObject("numbered " + std::to_string(N)).AddComponent<Numbered<N>>(), ...);
}

TEST_F(Lookups, ManyClassesSharingTheRememberedAnswers) {
  HoldEachNumbered(world, std::make_integer_sequence<int, 150>{});
  Holding<Plain>("plain");
  ExpectSearchedAnswers<Weapon, Numbered<0>, Numbered<77>, Numbered<149>, Plain>();
}

class TagLookups : public EngineTest {
 protected:
  std::vector<std::string> EnemyNames() {
    std::vector<std::string> names;
    for (const GameObject* o : world.FindObjectsWithTag("Enemy")) names.push_back(o->Name());
    const GameObject* first = world.FindWithTag("Enemy");
    EXPECT_EQ(first == nullptr ? std::string() : first->Name(),
              names.empty() ? std::string() : names.front());
    return names;
  }
};

TEST_F(TagLookups, FollowTheWorldBetweenLookups) {
  GameObject& a = world.CreateObject("A");
  GameObject& b = world.CreateObject("B");
  a.SetTag("Enemy");
  b.SetTag("Enemy");
  GameObject& bystander = world.CreateObject("Bystander");
  bystander.SetTag("Player");
  EXPECT_THAT(EnemyNames(), ElementsAre("A", "B"));

  a.SetActive(false);
  EXPECT_THAT(EnemyNames(), ElementsAre("B"));
  a.SetActive(true);
  EXPECT_THAT(EnemyNames(), ElementsAre("A", "B"));

  b.SetTag("Player");
  EXPECT_THAT(EnemyNames(), ElementsAre("A"));

  GameObject& parent = world.CreateObject("Parent");
  world.CreateObject("Child", &parent.GetTransform()).SetTag("Enemy");
  EXPECT_THAT(EnemyNames(), ElementsAre("A", "Child"));
  parent.SetActive(false);
  EXPECT_THAT(EnemyNames(), ElementsAre("A"));

  world.Instantiate(a);
  EXPECT_THAT(EnemyNames(), ElementsAre("A", "A"));

  world.Destroy(a);
  Step();
  EXPECT_THAT(EnemyNames(), ElementsAre("A")) << "the copy stays";
  EXPECT_NE(world.FindObjectsWithTag("Enemy").front(), &a);
  EXPECT_THAT(world.FindObjectsWithTag("Player"), ElementsAre(&b, &bystander));
  parent.SetActive(true);
  EXPECT_THAT(EnemyNames(), ElementsAre("Child", "A"));
}

TEST_F(TagLookups, NothingTaggedInAnEmptyWorld) {
  EXPECT_THAT(EnemyNames(), IsEmpty());
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

}  // namespace
}  // namespace klonkeroo::test
