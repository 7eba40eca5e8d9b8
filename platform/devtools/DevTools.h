#pragma once
// The developer tools of `klonkeroo play --dev`, apart from how they are drawn: frame control
// (pause, one frame at a time, a time scale of its own), the scene tree and the selected
// object, edits of registered fields through the scene loader, physics drawing, the free
// camera and level hot reload. The overlay (DevOverlay) is one view of this; tests drive it
// directly. Nothing here runs unless the developer asked for the tools.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devtools/FrameCostHistory.h"
#include "platform/devtools/FreeCamera.h"
#include "platform/devtools/HotReload.h"
#include "platform/devtools/LineProjection.h"
#include "platform/objects/Object.h"
#include "platform/physics/PhysicsDebugLines.h"
#include "platform/render/CameraMath.h"
#include "platform/scenes/SceneLoader.h"

namespace klonkeroo {

class Component;
class Engine;
class GameObject;
struct FieldInfo;

class DevTools {
 public:
  static constexpr double kStepSeconds = 1.0 / 60.0;
  static constexpr float kMinTimeScale = 0.05f;
  static constexpr float kMaxTimeScale = 4.0f;

  // `stateFile` (may be empty) receives a one-object JSON summary of the tools' state at every
  // change, for scripts and the end-to-end tests that wait on it.
  DevTools(Engine& engine, std::filesystem::path stateFile);

  Engine& GetEngine() { return _engine; }

  // ---- frames
  bool Paused() const { return _paused; }
  void SetPaused(bool paused);
  // While paused: the next RunFrame runs one frame of kStepSeconds.
  void StepOneFrame();
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale);
  // Runs the engine's frame as the tools allow; false when paused (nothing ran).
  bool RunFrame(double realDelta);
  // After the frame: its cost for the graph, then (outside the frame) the hot reload check.
  void AfterFrame(double realDelta);
  const FrameCostHistory& Costs() const { return _costs; }
  std::int64_t FramesStepped() const { return _stepped; }

  // ---- scene tree and selection
  struct TreeRow {
    Ref<GameObject> Object;
    std::string Scene;
    int Depth = 0;
    std::string Label;  // the name, or the whole path while searching
    bool Active = false;
    std::string Tag;
    std::string Layer;
  };
  // Every object of the open scenes (prefab templates aside), depth-first per scene; with a
  // filter, only objects whose name contains it (ignoring case), each labelled by its path.
  std::vector<TreeRow> SceneTree(std::string_view filter) const;
  GameObject* Selected() const { return _selected.Get(); }
  void Select(GameObject* object);
  // Selects the object at a hierarchy path; false when there is none.
  bool SelectPath(std::string_view path);

  // ---- inspector
  struct FieldRow {
    const FieldInfo* Field = nullptr;
    std::string Json;                     // as the headless report writes it
    bool Editable = false;                // scene data; state and properties are shown only
    std::vector<std::string> References;  // paths of referenced objects, for links
  };
  struct ComponentRows {
    Ref<Component> Target;
    std::string Type;
    std::vector<FieldRow> Fields;
  };
  std::vector<ComponentRows> Inspect() const;
  // An edit of a field of one of the selected object's components, as a scene file would
  // write the value; refused with the loader's message. The message (or nothing) is kept.
  SceneLoadResult EditField(Component& component, std::string_view field,
                            std::string_view valueJson);
  SceneLoadResult EditTransform(std::string_view part, std::string_view valueJson);
  const std::string& LastEditError() const { return _editError; }
  // The inspector shows references as paths ("Level/Enemy", or a list of them); a scene file
  // writes {"ref": ...}. Turns the one into the other; text that is not JSON stays as it is,
  // for the loader to refuse.
  static std::string PathsAsReferences(std::string_view shown);

  // ---- physics drawing
  bool DrawPhysics() const { return _drawPhysics; }
  void SetDrawPhysics(bool on);
  PhysicsDebugRequest& PhysicsOptions() { return _physicsOptions; }
  // The lines to draw: the world's, with the selected object's bones picked out.
  std::vector<DebugLine> PhysicsLines() const;
  // What the game is seen through (the free camera when flying), for a screen of this size.
  std::optional<CameraView> View(int screenWidth, int screenHeight) const;

  // ---- free camera
  FreeCamera& Flyer() { return _flyer; }
  // Detaches from the game's camera (false without one) or reattaches.
  bool SetFreeCamera(bool on);

  // ---- hot reload
  HotReload& Reloader() { return _reload; }
  // Seconds of real time between looks at the level's files.
  static constexpr double kReloadInterval = 0.25;

  // ---- overlay visibility (F1)
  bool OverlayShown() const { return _overlayShown; }
  void SetOverlayShown(bool shown);

  // What the scene tree is searched for, and whether the overlay has the keyboard (typing).
  const std::string& Search() const { return _search; }
  void SetSearch(std::string text);
  bool Typing() const { return _typing; }
  void SetTyping(bool typing);

  void WriteState();

  // Reads everything the overlay can show, for every object at once: the tree, each object's
  // inspector, the physics lines and the view. Headless runs with --dev call it every frame to
  // show that looking changes nothing. Returns how many fields it read.
  std::size_t Survey();

 private:
  Engine& _engine;
  std::filesystem::path _stateFile;
  bool _paused = false;
  bool _stepRequested = false;
  float _timeScale = 1.0f;
  std::int64_t _stepped = 0;
  FrameCostHistory _costs;
  Ref<GameObject> _selected;
  std::string _selectedPath;
  std::string _editError;
  bool _drawPhysics = false;
  PhysicsDebugRequest _physicsOptions;
  FreeCamera _flyer;
  HotReload _reload;
  double _sinceReloadCheck = 0.0;
  bool _overlayShown = true;
  std::string _search;
  bool _typing = false;
  std::string _lastState;
};

}  // namespace klonkeroo
