/*
 * Stands between the main loop and the engine: RunFrame decides whether and how fast the game
 * advances, and AfterFrame then records the cost, drops a selection whose object is gone and polls
 * for changed level files. The selection is kept both as a reference and as a path, so the object
 * can be found again once a reload has replaced it. The tree, inspector, physics lines and view
 * are computed from the world on request rather than cached. Changes to the tools' state end in
 * WriteState, which mirrors it to a file when its text differs.
 */
#include "platform/devtools/DevTools.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Scene.h"
#include "platform/objects/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scenes/FieldJson.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {
namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 can be where char is signed.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// Gathers strings from nested arrays in order and ignores everything else, so ["Level/A", null]
// yields one path.
void CollectPaths(const nlohmann::json& value, std::vector<std::string>& out) {
  if (value.is_string()) out.push_back(value.get<std::string>());
  if (value.is_array()) {
    for (const auto& element : value) CollectPaths(element, out);
  }
}

}  // namespace

DevTools::DevTools(Engine& engine, std::filesystem::path stateFile)
    : _engine(engine), _stateFile(std::move(stateFile)), _reload(engine) {}

void DevTools::SetPaused(bool paused) {
  _paused = paused;
  // A step asked for but not yet run is dropped here, otherwise it would fire at the next pause.
  if (!paused) _stepRequested = false;
  WriteState();
}

void DevTools::StepOneFrame() {
  // The request is a flag, not a count: two calls before the next RunFrame still give one frame.
  if (_paused) _stepRequested = true;
}

void DevTools::SetTimeScale(float scale) {
  // A scale of 10 becomes 4 and 0 becomes 0.05, so scaling alone cannot stop the game; that is
  // left to pausing.
  _timeScale = std::clamp(scale, kMinTimeScale, kMaxTimeScale);
  WriteState();
}

bool DevTools::RunFrame(double realDelta) {
  if (_paused) {
    if (!_stepRequested) return false;
    _stepRequested = false;
    // A step has a fixed length, whatever the real delta and time scale are, so stepping is
    // repeatable.
    _engine.Frame(kStepSeconds);
    ++_stepped;
    WriteState();
    return true;
  }
  // The tools' own scale slows the real clock, so the game's time scale (slow motion) still
  // works on top of it as the game meant.
  _engine.Frame(realDelta * _timeScale);
  return true;
}

void DevTools::AfterFrame(double realDelta) {
  _costs.Add(_engine.LastFrameCost());
  // The first frame says the tools are there.
  if (_lastState.empty()) WriteState();
  // This runs before the poll below, so the path of an object lost in the reload itself is still
  // there to select by.
  if (_selected.Get() == nullptr && !_selectedPath.empty()) {
    _selectedPath.clear();
    WriteState();
  }
  _sinceReloadCheck += realDelta;
  if (_sinceReloadCheck >= kReloadInterval) {
    // Starting again from zero means a frame of one second causes one poll, not four.
    _sinceReloadCheck = 0.0;
    const std::string selected = _selectedPath;
    const HotReload::Outcome outcome = _reload.Poll();
    // The reloaded level has new objects: the one looked at is looked at again, if it is still
    // there.
    if (outcome == HotReload::Outcome::Reloaded && !selected.empty()) SelectPath(selected);
    if (outcome != HotReload::Outcome::Unchanged) WriteState();
  }
}

std::vector<DevTools::TreeRow> DevTools::SceneTree(std::string_view filter) const {
  std::vector<TreeRow> rows;
  World& world = _engine.GetWorld();
  const std::vector<GameObject*> objects = world.Objects();
  const Tags& tags = world.ProjectTags();
  auto row = [&](GameObject& o, int depth, std::string label) {
    TreeRow r;
    r.Object = Ref<GameObject>(o);
    r.Scene = o.GetScene() != nullptr ? o.GetScene()->Name() : std::string();
    r.Depth = depth;
    r.Label = std::move(label);
    r.Active = o.ActiveInHierarchy();
    r.Tag = o.Tag();
    r.Layer = tags.LayerToName(o.Layer());
    rows.push_back(std::move(r));
  };
  for (Scene* scene : world.Scenes()) {
    if (scene->GetKind() == Scene::Kind::Templates) continue;
    for (GameObject* o : objects) {
      // Only roots start a walk; children are reached through the stack, so rows follow the
      // hierarchy and not the order of the world's list.
      if (o->GetScene() != scene || o->GetTransform().Parent() != nullptr) continue;
      // Depth-first below each root, in sibling order.
      std::vector<std::pair<GameObject*, int>> stack{{o, 0}};
      while (!stack.empty()) {
        // The entry is copied out before the pop, and pushing children may move the stack's
        // storage, so a reference would not do.
        auto [at, depth] = stack.back();
        stack.pop_back();
        if (filter.empty()) {
          row(*at, depth, at->Name());
        } else if (ContainsIgnoringCase(at->Name(), filter)) {
          row(*at, 0, at->Path());
        }
        // Children are visited even when their parent fails the filter, so a match deep below an
        // unmatched object is still listed.
        const auto& children = at->GetTransform().Children();
        // Pushed in reverse because the last one in comes out first: children A and B go in as B,
        // A, and A's whole subtree is listed before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
          stack.emplace_back(&(*it)->GetGameObject(), depth + 1);
        }
      }
    }
  }
  return rows;
}

void DevTools::Select(GameObject* object) {
  _selected = object != nullptr ? Ref<GameObject>(*object) : Ref<GameObject>();
  _selectedPath = object != nullptr ? object->Path() : std::string();
  // The message belonged to an edit of the object selected before.
  _editError.clear();
  WriteState();
}

bool DevTools::SelectPath(std::string_view path) {
  GameObject* object = _engine.GetWorld().Find(path, true);
  // Templates are left out of the tree, so they cannot be selected by path either; a failed lookup
  // keeps the current selection.
  if (object == nullptr || object->GetScene() == &_engine.GetWorld().TemplateScene()) return false;
  Select(object);
  return true;
}

std::vector<DevTools::ComponentRows> DevTools::Inspect() const {
  std::vector<ComponentRows> out;
  GameObject* object = _selected.Get();
  if (object == nullptr) return out;
  for (const auto& component : object->Components()) {
    const ComponentType* type = component->Type();
    // A component without a registered type has no field list to show.
    if (type == nullptr) continue;
    ComponentRows rows;
    rows.Target = Ref<Component>(*component);
    rows.Type = type->Name;
    for (const FieldInfo* field : type->AllFields()) {
      FieldRow row;
      row.Field = field;
      const nlohmann::json value = FieldToJson(*field, *component);
      row.Json = value.dump();
      row.Editable = field->Access == FieldAccess::SceneData;
      if (field->Kind == FieldKind::ObjectRef || field->Kind == FieldKind::ComponentRef) {
        // Only reference fields offer links; a plain string field may look like a path without
        // being one.
        CollectPaths(value, row.References);
      }
      rows.Fields.push_back(std::move(row));
    }
    out.push_back(std::move(rows));
  }
  return out;
}

SceneLoadResult DevTools::EditField(Component& component, std::string_view field,
                                    std::string_view valueJson) {
  // Puts the place in front of the loader's message: a Mover on Level/Enemy gives "Level/Enemy:
  // Mover".
  const std::string where =
      component.GetGameObject().Path() + ": " +
      (component.Type() != nullptr ? component.Type()->Name : std::string("component"));
  SceneLoadResult result = _engine.Scenes().Loader().EditField(component, field, valueJson, where);
  _editError = result.Ok ? std::string() : result.Error;
  return result;
}

std::string DevTools::PathsAsReferences(std::string_view shown) {
  // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
  nlohmann::json value = nlohmann::json::parse(shown, nullptr, false);
  if (value.is_discarded()) return std::string(shown);
  // "Level/Enemy" becomes {"ref":"Level/Enemy"}. Null, numbers and objects pass through, so a
  // value already in the scene file's form is not wrapped twice.
  auto convert = [](nlohmann::json& v) {
    if (v.is_string()) v = nlohmann::json{{"ref", v.get<std::string>()}};
  };
  if (value.is_array()) {
    for (auto& element : value) convert(element);
  } else {
    convert(value);
  }
  return value.dump();
}

SceneLoadResult DevTools::EditTransform(std::string_view part, std::string_view valueJson) {
  GameObject* object = _selected.Get();
  if (object == nullptr) return {false, "no object is selected"};
  SceneLoadResult result = _engine.Scenes().Loader().EditTransform(
      object->GetTransform(), part, valueJson, object->Path() + ": Transform");
  _editError = result.Ok ? std::string() : result.Error;
  return result;
}

void DevTools::SetDrawPhysics(bool on) {
  _drawPhysics = on;
  WriteState();
}

std::vector<DebugLine> DevTools::PhysicsLines() const {
  PhysicsWorld* physics = PhysicsWorld::For(_engine.GetWorld());
  if (physics == nullptr) return {};
  // Works on a copy, so the bones picked for this call never reach the options the overlay edits.
  PhysicsDebugRequest request = _physicsOptions;
  request.Bones.clear();
  if (GameObject* selected = _selected.Get()) {
    // The bones of the figure looked at: every body at or below the selected object.
    for (Rigidbody* body : selected->GetComponentsInChildren<Rigidbody>(true)) {
      request.Bones.insert(&body->GetGameObject());
    }
  }
  return physics->DebugLines(request);
}

std::optional<CameraView> DevTools::View(int screenWidth, int screenHeight) const {
  Camera* camera = MainCamera(_engine.GetWorld());
  if (camera == nullptr) return std::nullopt;
  CameraView view = CameraView::Of(*camera, screenWidth, screenHeight);
  // Only the pose is replaced while flying; the rest of the view still comes from the main camera.
  if (_flyer.Active()) {
    view.Position = _flyer.Position();
    view.Rotation = _flyer.Rotation();
  }
  return view;
}

bool DevTools::SetFreeCamera(bool on) {
  if (!on) {
    _flyer.Reattach();
    WriteState();
    return true;
  }
  Camera* camera = MainCamera(_engine.GetWorld());
  if (camera == nullptr) return false;
  // Switching on while already flying takes the pose again, which brings the flyer back to the
  // game's camera.
  _flyer.Detach(camera->GetGameObject().GetTransform());
  WriteState();
  return true;
}

void DevTools::SetOverlayShown(bool shown) {
  _overlayShown = shown;
  WriteState();
}

// Assigns _selected directly instead of calling Select, which would write the state file for each
// row and clear the last edit error. Both selection fields are put back before the view is read.
std::size_t DevTools::Survey() {
  std::size_t fields = 0;
  const Ref<GameObject> selected = _selected;
  const std::string selectedPath = _selectedPath;
  GameObject* withBodies = nullptr;
  for (const TreeRow& row : SceneTree("")) {
    _selected = row.Object;
    for (const ComponentRows& rows : Inspect()) fields += rows.Fields.size();
    if (withBodies == nullptr && row.Object.Get() != nullptr &&
        row.Object->GetComponent<Rigidbody>() != nullptr) {
      withBodies = row.Object.Get();
    }
  }
  // The lines once, with the bones of a figure picked out as if it were looked at.
  _selected = withBodies != nullptr ? Ref<GameObject>(*withBodies) : Ref<GameObject>();
  // The debug lines count too: 40 fields and 12 lines return 52.
  fields += PhysicsLines().size();
  _selected = selected;
  _selectedPath = selectedPath;
  (void)View(_engine.ScreenWidth(), _engine.ScreenHeight());
  return fields;
}

void DevTools::SetSearch(std::string text) {
  if (text == _search) return;
  _search = std::move(text);
  WriteState();
}

void DevTools::SetTyping(bool typing) {
  if (typing == _typing) return;
  _typing = typing;
  WriteState();
}

void DevTools::WriteState() {
  if (_stateFile.empty()) return;
  nlohmann::json state;
  state["overlay"] = _overlayShown;
  state["paused"] = _paused;
  state["framesStepped"] = _stepped;
  state["timeScale"] = _timeScale;
  GameObject* selected = _selected.Get();
  // No selection is written as null, which a reader can tell from an empty path.
  state["selected"] = selected != nullptr ? nlohmann::json(selected->Path()) : nlohmann::json();
  state["physicsDrawing"] = _drawPhysics;
  state["freeCamera"] = _flyer.Active();
  state["scene"] = _engine.Scenes().ActiveSceneName();
  state["reloads"] = _reload.Reloads();
  state["reloadError"] = _reload.Error();
  state["search"] = _search;
  state["typing"] = _typing;
  const std::string text = state.dump();
  // Setters may call this freely, since an unchanged summary costs no file write.
  if (text == _lastState) return;
  _lastState = text;
  // The error code overloads report failure without throwing, so a directory or rename that fails
  // does not interrupt the game.
  std::error_code error;
  std::filesystem::create_directories(_stateFile.parent_path(), error);
  // Written aside and renamed, so a reader never sees half of it.
  const std::filesystem::path temporary = _stateFile.string() + ".new";
  {
    // The inner scope closes the stream, and so flushes it, before the rename puts the file in
    // place.
    std::ofstream out(temporary, std::ios::trunc);
    out << text << "\n";
  }
  std::filesystem::rename(temporary, _stateFile, error);
}

}  // namespace klonkeroo
