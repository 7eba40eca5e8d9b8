// Scene and prefab files: a good file builds exactly what it says, and a bad one is refused
// with the file, the place and the problem, leaving the open scene as it was.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/scenes/SceneDescription.h"
#include "tests/engine/TestComponents.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// Error is matched as a part of the message, so a case may give the whole text with its file name
// or only the end that matters to it.
struct BadFileCase {
  const char* Name;
  const char* Scene;
  const char* Error;
};

class BadSceneFile : public EngineTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadSceneFile, IsRefusedNamingFileAndPlaceAndTheOpenSceneStays) {
  // Opens a good scene first, so that there is something the refused load could damage.
  ASSERT_TRUE(engine.Scenes().LoadNow("Calm").Ok);
  Step();
  GameObject* calm = world.Find("Calm");
  ASSERT_NE(calm, nullptr);
  const std::size_t objects = world.ObjectCount();
  // Clears the hooks that Calm logged, so that any entry left at the end comes from the refused
  // load.
  HookLog().clear();

  const SceneLoadResult result = engine.Scenes().LoadNow(GetParam().Scene);
  EXPECT_FALSE(result.Ok);
  EXPECT_THAT(result.Error, HasSubstr(GetParam().Error));
  // Compares the address as well as the name: a Calm that had been destroyed and built anew would
  // be found under the same name but would be another object.
  EXPECT_EQ(world.Find("Calm"), calm);
  EXPECT_EQ(world.ObjectCount(), objects);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Calm");
  // An empty log shows that no recorder was put to sleep, destroyed or woken, so the file is
  // refused before the world is touched.
  EXPECT_THAT(Log(), IsEmpty());
}

// Errors found while parsing give a line and column; errors of content give a path such as
// objects[0] ('Hero').components[0] (Mover).Speed. So 1e999, which is too big for any number, is
// placed by line, while a number that only a float cannot hold is placed by field. An error inside
// a prefab names the prefab's file, not the scene that uses it. Names that climb out of the scenes
// folder or are absolute are refused as names, with a message other than that for a scene that
// does not exist.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneFile,
    testing::Values(
        BadFileCase{"NotJson", "bad/NotJson",
                    "scenes/bad/NotJson.json: line 3, column 19: not valid JSON"},
        BadFileCase{"UnknownTopLevelKey", "bad/UnknownTopKey",
                    "scenes/bad/UnknownTopKey.json: unknown key \"lights\""},
        BadFileCase{"UnknownComponentType", "bad/UnknownComponent",
                    "scenes/bad/UnknownComponent.json: objects[0] ('Hero').components[0]: unknown "
                    "component type \"Jetpack\""},
        BadFileCase{"UnknownField", "bad/UnknownField",
                    "scenes/bad/UnknownField.json: objects[0] ('Hero').components[0] (Mover).Sped: "
                    "Mover has no field \"Sped\""},
        BadFileCase{"StateFieldSetFromFile", "bad/StateField",
                    "scenes/bad/StateField.json: objects[0] ('Hero').components[0] (Mover).Hits: "
                    "Mover.Hits is run-time state"},
        BadFileCase{"StringForFloat", "bad/WrongType",
                    "scenes/bad/WrongType.json: objects[0] ('Hero').components[0] (Mover).Speed: "
                    "expected a number, got a string"},
        BadFileCase{
            "IntAbove32Bits", "bad/IntTooBig",
            "scenes/bad/IntTooBig.json: objects[0] ('Hero').components[0] (Mover).Count: the "
            "integer does not fit in 32 bits"},
        BadFileCase{"IntBelow32Bits", "bad/IntTooSmall",
                    "(Mover).Count: the integer does not fit in 32 bits"},
        BadFileCase{"NonFiniteNumber", "bad/NonFinite",
                    "scenes/bad/NonFinite.json: line 3, column 43: the number 1e999 is not finite"},
        BadFileCase{"NumberBeyondFloat", "bad/FloatOverflow",
                    "objects[0] ('Hero').components[0] (Mover).Speed: the number is not finite"},
        BadFileCase{
            "MissingReferenceId", "bad/MissingRef",
            "scenes/bad/MissingRef.json: objects[0] ('Hero').components[0] (Mover).Target: no "
            "object with id \"Ghost\""},
        BadFileCase{"ReferenceToObjectLackingTheComponent", "bad/RefLacksComponent",
                    "(Mover).Body: object \"Rock\" has no Health component"},
        BadFileCase{"ReferenceToComponentOfAnotherType", "bad/RefWrongComponent",
                    "(Mover).Partner: \"rockHealth\" is a Health, not a Mover"},
        BadFileCase{"DuplicateObjectId", "bad/DuplicateId",
                    "scenes/bad/DuplicateId.json: objects[1] ('Hero'): duplicate id \"Hero\""},
        BadFileCase{"ComponentIdSharedWithObject", "bad/DuplicateComponentId",
                    "objects[0] ('Hero').components[0] (Health): duplicate id \"Hero\""},
        BadFileCase{"ParentCycle", "bad/ParentCycle",
                    "scenes/bad/ParentCycle.json: objects[0] ('Left'): its parents form a cycle"},
        BadFileCase{"MissingParent", "bad/MissingParent",
                    "objects[0] ('Hero'): parent \"Nobody\" is not an object of this file"},
        BadFileCase{"UnknownTag", "bad/UnknownTag",
                    "scenes/bad/UnknownTag.json: objects[0] ('Hero'): unknown tag \"Villain\""},
        BadFileCase{"UnknownLayer", "bad/UnknownLayer",
                    "scenes/bad/UnknownLayer.json: objects[0] ('Hero'): unknown layer \"Clouds\""},
        BadFileCase{"UnknownEnumName", "bad/UnknownEnum",
                    "(Mover).Kind: \"Swim\" is not a MoveKind (one of Walk, Fly)"},
        BadFileCase{"MissingPrefab", "bad/MissingPrefab",
                    "scenes/bad/MissingPrefab.json: objects[0] ('Thing'): no prefab \"Nowhere\""},
        BadFileCase{"MissingPrefabInAField", "bad/MissingPrefabInField",
                    "(Mover).Spawn: no prefab \"Nowhere\""},
        BadFileCase{"PrefabContainingItself", "bad/PrefabContainsItself",
                    "prefabs/Loop.json: objects[0] ('Ring').children[0] ('Inner'): prefab \"Loop\" "
                    "contains itself"},
        BadFileCase{
            "ErrorInsideAPrefab", "bad/BrokenPrefab",
            "prefabs/Broken.json: objects[0] ('Box').components[0] (Health).Hitpoints: Health "
            "has no field \"Hitpoints\""},
        BadFileCase{"OverrideOfMissingPrefabPart", "bad/BadOverrideTarget",
                    "objects[0] ('Grunt').overrides[0]: the prefab has no object with id \"Tail\""},
        BadFileCase{"NameClimbingOutOfTheScenes", "../scenes/Good",
                    "\"../scenes/Good\" is not a valid scene name"},
        BadFileCase{"AbsoluteName", "/tmp/Good", "\"/tmp/Good\" is not a valid scene name"},
        BadFileCase{"MissingScene", "NoSuchScene", "no scene \"NoSuchScene\""}),
    CaseName());

// Each test gets a fresh load of the same scene, so one test's changes or steps cannot reach
// another.
class GoodSceneFile : public EngineTest {
 protected:
  void SetUp() override {
    const SceneLoadResult result = engine.Scenes().LoadNow("Good");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on the
    // scene being open.
    ASSERT_TRUE(result.Ok) << result.Error;
  }

  // The lookup includes inactive objects. A missing path is recorded with ADD_FAILURE, because the
  // ASSERT macros cannot be used in a function that returns a value, and a newly made object is
  // returned so that the reference is valid.
  GameObject& Found(std::string_view path) {
    GameObject* object = world.Find(path, true);
    if (object == nullptr) ADD_FAILURE() << "no object " << path;
    return object ? *object : world.CreateObject("missing");
  }
};

TEST_F(GoodSceneFile, SetsPlacementTagsLayersAndActivity) {
  GameObject& hero = Found("Hero");
  EXPECT_EQ(hero.Tag(), "Player");
  EXPECT_EQ(hero.GetTransform().Position(), (Vector3{1, 2, 3}));
  // Angles are compared with a tolerance because rotation arithmetic rounds; the position and
  // scale around this line must match exactly.
  EXPECT_NEAR(hero.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(hero.GetTransform().LocalScale(), (Vector3{2, 2, 2}));

  GameObject& camp = Found("Campsite");
  EXPECT_EQ(camp.Layer(), 8);
  // The component is switched off by the file while its object stays as it is: a component's
  // Enabled and an object's ActiveSelf are separate settings.
  EXPECT_FALSE(camp.GetComponent<Mover>()->Enabled());
  GameObject& fire = Found("Campsite/Fire");
  EXPECT_FALSE(fire.ActiveSelf());
  EXPECT_EQ(world.Find("Campsite/Fire"), nullptr);  // inactive objects are found only when asked
  // The local position is checked here, relative to Campsite, since a child's place in the file
  // belongs to its parent's space.
  EXPECT_EQ(Found("Campsite/Tent").GetTransform().LocalPosition(), (Vector3{0, 0, 4}));
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Good");
}

TEST_F(GoodSceneFile, SetsValuesOfEveryKind) {
  // Each field below has another kind: float, negative integer, string, enum, colour and list. A
  // new kind of field needs a value in the Good scene and a check here.
  const Mover& mover = *Found("Hero").GetComponent<Mover>();
  EXPECT_FLOAT_EQ(mover.Speed, 2.5f);
  EXPECT_EQ(mover.Count, -4);
  EXPECT_EQ(mover.Label, "hero");
  // The file gives the enum by name, as the refusal of "Swim" with its list of allowed names
  // shows; here the name has become the value.
  EXPECT_EQ(mover.Kind, MoveKind::Fly);
  EXPECT_EQ(mover.Tint, (Color{1, 0.5f, 0, 1}));
  // ElementsAre checks the length and the order too, so a dropped, doubled or swapped waypoint
  // fails.
  EXPECT_THAT(mover.Waypoints, testing::ElementsAre(Vector3{0, 0, 1}, Vector3{0, 0, 2}));
  EXPECT_EQ(Found("Hero").GetComponent<Health>()->Points, 7);
}

TEST_F(GoodSceneFile, ResolvesObjectAndComponentReferences) {
  GameObject& hero = Found("Hero");
  const Mover& mover = *hero.GetComponent<Mover>();
  // Compares addresses: the reference must lead to the very object in the scene, not to a copy or
  // one of the same name.
  EXPECT_EQ(mover.Target.Get(), &Found("Campsite"));
  EXPECT_EQ(mover.Body.Get(), hero.GetComponent<Health>());                 // by object id
  EXPECT_EQ(mover.Partner.Get(), Found("Campsite").GetComponent<Mover>());  // by component id
  // Campsite's own Mover has no target, so resolving Hero's references must not fill the same
  // field of another Mover.
  EXPECT_FALSE(Found("Campsite").GetComponent<Mover>()->Target);
}

TEST_F(GoodSceneFile, PrefabTemplateInAFieldStaysAsleepOutsideTheLevel) {
  // The field holds the template itself, from which copies can be made, rather than an instance
  // placed in the level.
  const GameObject* crate = Found("Hero").GetComponent<Mover>()->Spawn.Get();
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->Name(), "Crate");
  EXPECT_EQ(crate->GetScene(), &world.TemplateScene());
  // The template must be inactive while it waits; an active one would run its hooks as if it were
  // part of the level.
  EXPECT_FALSE(crate->ActiveInHierarchy());
  EXPECT_EQ(crate->GetComponent<Health>()->Points, 5);
  // Gives the template a frame in which it could wake by mistake; the -1 below means that no Awake
  // was logged.
  Step();
  EXPECT_EQ(FrameOf("Crate:Awake"), -1);
  // Even a search that includes inactive objects misses it, because it lies in the template scene
  // and not in the level.
  EXPECT_EQ(world.Find("Crate", true), nullptr);
}

TEST_F(GoodSceneFile, PrefabInstancesTakeTheirOverridesAndReferToTheirOwnParts) {
  // Two instances of one prefab are compared: this one has overrides, the one named Enemy shows
  // what the prefab itself says.
  GameObject& grunt = Found("Grunt");
  GameObject& gruntEye = Found("Grunt/Eye");
  const Mover& gruntMover = *grunt.GetComponent<Mover>();
  EXPECT_EQ(grunt.Tag(), "Enemy");
  EXPECT_EQ(grunt.GetTransform().Position(), (Vector3{5, 0, 0}));
  EXPECT_FLOAT_EQ(gruntMover.Speed, 9.0f);
  EXPECT_EQ(gruntMover.Label, "grunt");
  // A reference inside the prefab must be turned towards the parts of the same instance. If both
  // instances shared it, one of this check and the matching one for Enemy would fail.
  EXPECT_EQ(gruntMover.Target.Get(), &gruntEye);
  EXPECT_EQ(gruntMover.Body.Get(), grunt.GetComponent<Health>());
  EXPECT_FALSE(gruntEye.ActiveSelf());
  // Overrides reach parts below the root as well: this Eye is inactive and has 1 point, while the
  // other instance's Eye is active and has 2.
  EXPECT_EQ(gruntEye.GetComponent<Health>()->Points, 1);
  EXPECT_EQ(gruntEye.Layer(), 8);

  GameObject& other = Found("Enemy");  // the second instance keeps the prefab's name
  GameObject& otherEye = Found("Enemy/Eye");
  const Mover& otherMover = *other.GetComponent<Mover>();
  // The override of 9 belongs to the first instance alone; writing it into the shared prefab would
  // show up here.
  EXPECT_FLOAT_EQ(otherMover.Speed, 1.0f);
  EXPECT_EQ(otherMover.Target.Get(), &otherEye);
  EXPECT_TRUE(otherEye.ActiveInHierarchy());
  EXPECT_EQ(otherEye.GetComponent<Health>()->Points, 2);
  // This is the position in the world, not the local one, so it also depends on where the instance
  // stands.
  EXPECT_EQ(otherEye.GetTransform().Position(), (Vector3{-5, 1, 0}));
}

TEST(SceneDescribe, ValidatesWithoutCreatingAnything) {
  // These tests do not use the EngineTest fixture, so they must register the component types
  // themselves before a scene can name them.
  RegisterTestTypes();
  Engine engine(KLONKEROO_ENGINE_FIXTURES);
  // Project settings come first because a scene's tags and layers are checked against the names
  // declared there.
  ASSERT_TRUE(engine.Scenes().Loader().LoadProjectSettings().Ok);
  std::shared_ptr<const SceneDescription> description;
  const SceneLoadResult result = engine.Scenes().Loader().Describe("Good", &description);
  ASSERT_TRUE(result.Ok) << result.Error;
  ASSERT_NE(description, nullptr);
  // Prefab instances are counted with their parts: four plain objects and two enemies of two
  // objects each make 8. The Crate that Hero's field names is not among them.
  EXPECT_EQ(description->Objects.size(), 8u);  // Hero, Fire, Camp, Tent, two enemies with eyes
  // The description is complete, yet the world is empty and no scene is active, so describing can
  // check a file without side effects on a running level.
  EXPECT_EQ(engine.GetWorld().ObjectCount(), 0u);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "");
}

// A built scene keeps no description of itself or of its prefabs: loaded again, it reads its
// files again (and so shows what changed in them meanwhile), and what it is made of stays known.
TEST(SceneDescribe, ABuiltSceneLoadedAgainReadsItsSceneAndPrefabFilesAgain) {
  RegisterTestTypes();
  // The test rewrites scene files, so it works on a copy of the fixtures. The directory is
  // declared before the engine and therefore destroyed after it.
  TempDirectory assets;
  std::filesystem::copy(KLONKEROO_ENGINE_FIXTURES, assets.Path(),
                        std::filesystem::copy_options::recursive);
  Engine engine(assets.Path());
  ASSERT_TRUE(engine.Scenes().Loader().LoadProjectSettings().Ok);
  ASSERT_TRUE(engine.Scenes().LoadNow("Good").Ok);
  // This check and the next pin down the state before the edit: no Straggler and the label
  // "grunt". Without them the later checks could pass although nothing had been read again.
  ASSERT_EQ(engine.GetWorld().Find("Straggler"), nullptr);
  ASSERT_EQ(engine.GetWorld().Find("Enemy")->GetComponent<Mover>()->Label, "grunt");
  EXPECT_THAT(engine.Scenes().Loader().PrefabsUsedBy("Good"), testing::Contains("Enemy"));

  // Replaces the first occurrence of a text in a file. The ASSERT inside leaves only the lambda,
  // not the test, but it still marks the test as failed, with the file's name.
  auto rewrite = [&](const std::string& file, const std::string& from, const std::string& to) {
    const std::filesystem::path path = assets.Path() / file;
    std::ifstream in(path);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // Closed before the same path is opened for writing below, since some platforms do not allow
    // both at once.
    in.close();
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file;
    text.replace(at, from.size(), to);
    // The temporary stream is flushed and closed at the end of this statement, so the next load
    // finds the complete new text.
    std::ofstream(path) << text;
  };
  // Gives the second enemy a name of its own beside its id, so that it can no longer be found
  // under the prefab's name.
  rewrite("scenes/Good.json", "\"id\": \"Grunt2\"", "\"id\": \"Grunt2\", \"name\": \"Straggler\"");
  rewrite("prefabs/Enemy.json", "\"Label\": \"grunt\"", "\"Label\": \"brute\"");

  // Loads the scene that is already open, which must not be taken as a reason to do nothing or to
  // reuse what was read before.
  ASSERT_TRUE(engine.Scenes().LoadNow("Good").Ok);
  const GameObject* straggler = engine.GetWorld().Find("Straggler");
  ASSERT_NE(straggler, nullptr) << "the scene file was read again";
  // The instance does not get its label from the scene file edit, so "brute" can only come from
  // the prefab file.
  EXPECT_EQ(straggler->GetComponent<Mover>()->Label, "brute") << "and the prefab's";
  EXPECT_THAT(engine.Scenes().Loader().PrefabsUsedBy("Good"), testing::Contains("Enemy"));
}

}  // namespace
}  // namespace klonkeroo::test
