// Edits through the inspector go through the scene loader: a good value reaches the component,
// a bad one is refused with the very words the loader uses for the same value in a file.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scenes/FieldJson.h"
#include "platform/scenes/TypeRegistry.h"
#include "tests/devtools/DevToolsFixture.h"
#include "tests/support/CaseName.h"

namespace klonkeroo::test {
namespace {

using json = nlohmann::json;
using test::PrintTo;

// One field of one component in the fixture's level. Good, Reported and Bad are JSON text, so a
// string value carries its own quotes.
struct EditCase {
  std::string Name;
  std::string Path;
  std::string Component;
  std::string Field;
  std::string Good;      // as typed (references as paths)
  std::string Reported;  // the field as the headless report shows it afterwards
  std::string Bad;
};

// Gives the first component whose registered type has this name, or null when there is none.
// Components without a registered type are passed over. The object keeps ownership.
Component* ComponentOf(GameObject& object, const std::string& type) {
  for (const auto& c : object.Components()) {
    if (c->Type() != nullptr && c->Type()->Name == type) return c.get();
  }
  return nullptr;
}

class InspectorEdit : public DevToolsTest, public ::testing::WithParamInterface<EditCase> {
 protected:
  // What the loader says about `value` for this field in a scene file, after the field's place.
  std::string LoaderWords(const EditCase& c) {
    // The reference fields are told by name here, whereas the test goes by the field's kind. A
    // case for another reference field needs its name added, or the file would hold a plain path
    // where the edit sends a reference.
    const std::string value = c.Field == "Path" || c.Field == "ConnectedBody"
                                  ? DevTools::PathsAsReferences(c.Bad)
                                  : c.Bad;
    // The value is spliced in as raw JSON, so it keeps its type: "wide" stays a string and 1 stays
    // a number. The lamp is there so that a bad reference names an object that exists but has no
    // component of the kind wanted.
    Write("scenes/Bad.json", R"({"objects": [{"id": "Lamp", "components": [{"type": "Light"}]},
      {"id": "Other", "components": [{"type": ")" +
                                 c.Component + R"(", "fields": {")" + c.Field + "\": " + value +
                                 "}}]}]}");
    std::shared_ptr<const SceneDescription> description;
    // The file is described and not loaded as a scene, because the caller goes on to read a
    // component of the level that is open.
    const SceneLoadResult result = GetEngine().Scenes().Loader().Describe("Bad", &description);
    EXPECT_FALSE(result.Ok) << "the loader took " << value;
    const std::string place = "(" + c.Component + ")." + c.Field + ": ";
    // The message starts with the file and the place in it, which an edit cannot share, so all of
    // it up to and including "(CharacterJoint).SwingLimit: " is cut off. If the place is not found
    // the whole message comes back, and the comparison then fails with the full text on show.
    const std::size_t at = result.Error.rfind(place);
    return at == std::string::npos ? result.Error : result.Error.substr(at + place.size());
  }
};

// The good value goes in first, so the refused one has something to leave untouched: the last
// check expects the good value still there, not the level's original one.
TEST_P(InspectorEdit, AGoodValueReachesTheComponentAndABadOneIsRefusedWithTheLoadersMessage) {
  const EditCase& c = GetParam();
  ASSERT_TRUE(Open("Level"));
  GameObject& object = Object(c.Path);
  Component* component = ComponentOf(object, c.Component);
  ASSERT_NE(component, nullptr);
  const FieldInfo* field = component->Type()->FindField(c.Field);
  ASSERT_NE(field, nullptr);
  Tools().Select(&object);

  // A person types a reference as a path, but the loader reads references in a form of their own.
  // Good and bad text are both converted, so the bad one is refused for what it points at and not
  // for how it is written.
  const bool reference =
      field->Kind == FieldKind::ObjectRef || field->Kind == FieldKind::ComponentRef;
  const SceneLoadResult good = Tools().EditField(
      *component, c.Field, reference ? DevTools::PathsAsReferences(c.Good) : c.Good);
  ASSERT_TRUE(good.Ok) << good.Error;
  // Both sides are compared as parsed JSON, so spacing does not matter.
  EXPECT_EQ(FieldToJson(*field, *component), json::parse(c.Reported));
  EXPECT_TRUE(Tools().LastEditError().empty());
  // The inspector shows what the component now holds.
  bool shown = false;
  for (const DevTools::ComponentRows& rows : Tools().Inspect()) {
    for (const DevTools::FieldRow& row : rows.Fields) {
      // A row is matched by the very FieldInfo that the component's type gave, not by a field
      // name, which two types could share. With no such row, shown stays false and the test fails.
      if (rows.Type == c.Component && row.Field == field)
        shown = json::parse(row.Json) == json::parse(c.Reported);
    }
  }
  EXPECT_TRUE(shown);

  const SceneLoadResult bad = Tools().EditField(
      *component, c.Field, reference ? DevTools::PathsAsReferences(c.Bad) : c.Bad);
  EXPECT_FALSE(bad.Ok);
  // An edit's message begins with the object's path where the loader's begins with the file. For
  // the first case that is "Figure/Head: CharacterJoint.SwingLimit: " and then the loader's own
  // words.
  EXPECT_EQ(bad.Error, c.Path + ": " + c.Component + "." + c.Field + ": " + LoaderWords(c));
  EXPECT_EQ(Tools().LastEditError(), bad.Error);
  // A refused value changes nothing.
  EXPECT_EQ(FieldToJson(*field, *component), json::parse(c.Reported));
}

// Each bad value fails in the way its kind can: a string for a number, 1 for a bool, an unknown
// enum name, too few elements, or a lamp that has neither a spline nor a body. The joint's good
// value is null, which shows that clearing a reference is a valid edit.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, InspectorEdit,
    ::testing::Values(EditCase{"Number", "Figure/Head", "CharacterJoint", "SwingLimit", "45",
                               "45.0", "\"wide\""},
                      EditCase{"Bool", "Rider", "PathFollower", "Follow", "false", "false", "1"},
                      EditCase{"Enum", "Figure/Head", "CharacterJoint", "Kind", "\"Hinge\"",
                               "\"Hinge\"", "\"Ball\""},
                      EditCase{"Vector", "Figure/Head", "CharacterJoint", "Anchor",
                               "[0, -0.5, 0.25]", "[0.0, -0.5, 0.25]", "[1, 2]"},
                      EditCase{"Colour", "Lamp", "Light", "Color", "[1, 0.5, 0, 1]",
                               "[1.0, 0.5, 0.0, 1.0]", "[1, 0]"},
                      EditCase{"Reference", "Rider", "PathFollower", "Path", "\"Siding\"",
                               "\"Siding\"", "\"Lamp\""},
                      EditCase{"JointReference", "Figure/Head", "CharacterJoint", "ConnectedBody",
                               "null", "null", "\"Lamp\""}),
    CaseName{});

// The level's Path refers to the component "Spline", yet the link names the object that holds it,
// "Track", since objects are what can be selected. Were the row missing, links would stay empty
// and the assertion would stop the test before links[0] is read.
TEST_F(DevToolsTest, AReferenceIsShownAsAPathThatSelectsItsObject) {
  ASSERT_TRUE(Open("Level"));
  Tools().Select(&Object("Rider"));
  std::vector<std::string> links;
  for (const DevTools::ComponentRows& rows : Tools().Inspect()) {
    for (const DevTools::FieldRow& row : rows.Fields) {
      if (row.Field->Name == "Path") links = row.References;
    }
  }
  ASSERT_EQ(links, std::vector<std::string>{"Track"});
  ASSERT_TRUE(Tools().SelectPath(links[0]));
  EXPECT_EQ(Tools().Selected(), &Object("Track"));
  EXPECT_FALSE(Tools().SelectPath("Nowhere"));
}

TEST_F(DevToolsTest, TransformEditsAreReadAsTheLoaderReadsThem) {
  ASSERT_TRUE(Open("Level"));
  Tools().Select(&Object("Lamp"));
  ASSERT_TRUE(Tools().EditTransform("position", "[1, 2, 3]").Ok);
  EXPECT_EQ(Object("Lamp").GetTransform().LocalPosition(), Vector3(1, 2, 3));
  const SceneLoadResult bad = Tools().EditTransform("scale", "[1, \"x\", 1]");
  EXPECT_FALSE(bad.Ok);
  // The message points at the element, counted from zero: "x" is the second, hence scale[1].
  EXPECT_EQ(bad.Error, "Lamp: Transform.scale[1]: expected a number, got a string");
}

// The sensor is switched off first to show that inactive objects are still listed. Depth counts
// from 0 at the roots, so Head under Figure is 1. A search ignores case, and its rows are labelled
// with the full path, because a match is shown without its parents.
TEST_F(DevToolsTest, TheSceneTreeListsObjectsWithTheirTagsAndFindsThemByName) {
  ASSERT_TRUE(Open("Level"));
  Object("Sensor").SetActive(false);
  const std::vector<DevTools::TreeRow> all = Tools().SceneTree("");
  // Points into the vector passed in, so the result is good only while that vector lives; null
  // when no label matches.
  auto row = [&](const std::vector<DevTools::TreeRow>& rows,
                 const std::string& label) -> const DevTools::TreeRow* {
    for (const auto& r : rows) {
      if (r.Label == label) return &r;
    }
    return nullptr;
  };
  ASSERT_NE(row(all, "Head"), nullptr);
  EXPECT_EQ(row(all, "Head")->Depth, 1);
  EXPECT_EQ(row(all, "Camera")->Tag, "MainCamera");
  EXPECT_EQ(row(all, "Camera")->Layer, "Default");
  EXPECT_FALSE(row(all, "Sensor")->Active);
  EXPECT_TRUE(row(all, "Lamp")->Active);
  const std::vector<DevTools::TreeRow> found = Tools().SceneTree("HEA");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Label, "Figure/Head");
}

}  // namespace
}  // namespace klonkeroo::test
