/*
 * Routes SDL events between the developer panels and the game, and draws those panels with ImGui.
 * HandleEvent() decides who owns an event from the panel rectangles of the last drawn frame and
 * ImGui's capture flags, and gathers the pointer position and look movement. Draw() picks these
 * up: it opens an ImGui frame, flies the camera, draws physics lines and panels, notes the new
 * rectangles and renders. The panels read what they show from DevTools, and field and transform
 * edits go back to it as JSON text; half-typed text waits in Edits.
 */
#include "platform/devtools/DevOverlay.h"

#include <GL/glew.h>
#include <SDL.h>

#include <map>
#include <string>

#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"
#include "imgui.h"
#include "imgui_stdlib.h"
#include "platform/devtools/DevTools.h"
#include "platform/devtools/LineProjection.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/window/SdlWindow.h"

namespace klonkeroo {
namespace {

constexpr float kPanelWidth = 300.0f;
constexpr float kTreeWidth = 250.0f;
const ImVec4 kErrorColour{1.0f, 0.4f, 0.35f, 1.0f};

ImU32 ToImColour(const Color& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Six significant digits keep a dragged value short: the float nearest 0.1 prints as 0.1, not
// 0.100000001. The longest such text fits the 32 characters easily.
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(v));
  return text;
}

std::string VectorJson(const float* v, int n) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) out += (i ? ", " : "") + Number(v[i]);
  return out + "]";
}

bool IsMouseEvent(Uint32 type) {
  return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
         type == SDL_MOUSEWHEEL;
}

}  // namespace

// Text being typed into the inspector, per field, until Enter applies it.
struct DevOverlay::Edits {
  // Keyed by the component's place in the inspector and the field's name, such as 2.Speed, not by
  // object. The strings have to outlive a frame, since ImGui::InputText edits them in place.
  std::map<std::string, std::string> Text;
  std::string Typing;  // the field whose text has the keyboard
};

// Keeps a reference, so the tools must outlive the overlay. ImGui is started in Create() instead,
// because that can fail.
DevOverlay::DevOverlay(DevTools& tools) : _tools(tools) {}

std::unique_ptr<DevOverlay> DevOverlay::Create(SdlWindow& window, DevTools& tools,
                                               std::string* error) {
  std::unique_ptr<DevOverlay> overlay(new DevOverlay(tools));
  overlay->_edits = std::make_unique<Edits>();
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the panels open where the code puts them, every time
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.92f;
  if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.NativeWindow()),
                                    window.NativeContext()) ||
      !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    if (error) *error = "the developer overlay cannot start on this OpenGL context";
    ImGui::DestroyContext();
    // The destructor takes missing Edits to mean the ImGui context is gone, and skips its shutdown
    // calls, which need one.
    overlay->_edits.reset();
    return nullptr;
  }
  return overlay;
}

DevOverlay::~DevOverlay() {
  if (!_edits) return;
  // The backends go down before the context that holds their data, in the reverse order of
  // Create().
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// Tested in order: the tools' own keys; pointer tracking, which runs even while hidden so the
// position is known when the overlay opens; then whatever the panels or the flying camera claim.
// An event that falls through goes to the game.
bool DevOverlay::HandleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  // Auto-repeat is skipped, so holding F1 toggles once instead of flickering.
  if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
    const SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_F1) {
      _tools.SetOverlayShown(!_tools.OverlayShown());
      return true;
    }
    // The tools' function keys are theirs even while a field is being typed in.
    if (_tools.OverlayShown()) {
      if (key == SDLK_F2) return _tools.SetPaused(!_tools.Paused()), true;
      if (key == SDLK_F3) return _tools.StepOneFrame(), true;
      if (key == SDLK_F4) return _tools.SetDrawPhysics(!_tools.DrawPhysics()), true;
      if (key == SDLK_F5) return _tools.SetFreeCamera(!_tools.Flyer().Active()), true;
    }
  }
  // Where the events say the pointer is: polling the pointer at the next frame misses where
  // a press that came with its own move happened.
  if (e.type == SDL_MOUSEMOTION) {
    _pointer = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
    _pointerKnown = true;
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    _pointer = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    _pointerKnown = true;
  }
  if (!_tools.OverlayShown()) return false;
  // A screenshot is taken whatever has the keyboard.
  if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == SDLK_F12) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  // A press is the overlay's when it lands on a panel as they were last drawn (ImGui's own
  // verdict is a frame late for a press that comes with its move); its release goes with it.
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
    // Remembered so that press and release go to the same side: a drag begun on a panel and let go
    // outside stays the overlay's, and a press in the game released over a panel still reaches the
    // game, which would otherwise think the button held.
    _pressOwned = io.WantCaptureMouse || OverPanel(_pointer);
    return _pressOwned;
  }
  if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
    const bool owned = _pressOwned;
    _pressOwned = false;
    return owned;
  }
  if (_tools.Flyer().Active() && !io.WantCaptureMouse) {
    // The right button looks around while flying; the left one still plays the game.
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
        e.button.button == SDL_BUTTON_RIGHT) {
      return true;
    }
    if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_RMASK) != 0) {
      // A quarter of a degree per pixel, summed until Fly() takes it, so several moves between two
      // frames all count: 12 and 28 pixels make 10 degrees.
      _lookYaw += static_cast<float>(e.motion.xrel) * 0.25f;
      _lookPitch += static_cast<float>(e.motion.yrel) * 0.25f;
      return true;
    }
  }
  if (IsMouseEvent(e.type)) return io.WantCaptureMouse;
  if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT)
    return io.WantCaptureKeyboard;
  return false;
}

bool DevOverlay::OverPanel(Point p) const {
  for (const Rect& r : _panels) {
    if (p.x >= r.X && p.x < r.X + r.W && p.y >= r.Y && p.y < r.Y + r.H) return true;
  }
  return false;
}

void DevOverlay::NotePanel() {
  const ImVec2 pos = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  _panels.push_back({pos.x, pos.y, size.x, size.y});
}

void DevOverlay::Fly(double realDelta) {
  FlyInput input;
  input.YawDegrees = _lookYaw;
  input.PitchDegrees = _lookPitch;
  // Spent here, so the turn stops on the next frame if the mouse is still.
  _lookYaw = _lookPitch = 0.0f;
  // Letters typed into a field would otherwise move the camera too. Keys are read as held, each
  // pair as a difference: W alone gives 1, W and S together 0.
  if (!ImGui::GetIO().WantCaptureKeyboard) {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    input.Forward =
        static_cast<float>(keys[SDL_SCANCODE_W]) - static_cast<float>(keys[SDL_SCANCODE_S]);
    input.Right =
        static_cast<float>(keys[SDL_SCANCODE_D]) - static_cast<float>(keys[SDL_SCANCODE_A]);
    input.Up = static_cast<float>(keys[SDL_SCANCODE_E]) - static_cast<float>(keys[SDL_SCANCODE_Q]);
    input.Fast = keys[SDL_SCANCODE_LSHIFT] != 0;
  }
  _tools.Flyer().Fly(input, static_cast<float>(realDelta));
}

void DevOverlay::Draw(double realDelta) {
  // Hidden, the overlay still draws the physics if asked: the lines without the panels.
  const bool shown = _tools.OverlayShown();
  if (!shown && !_tools.DrawPhysics()) return;
  // The overlay draws to the window itself, whatever framebuffer the game left bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // Goes between the two calls: the SDL backend's new frame may set a position it polled, and
  // ImGui::NewFrame() works out hovering from what it finds here.
  if (_pointerKnown) ImGui::GetIO().MousePos = ImVec2(_pointer.x, _pointer.y);
  ImGui::NewFrame();
  if (_tools.Flyer().Active()) Fly(realDelta);
  if (_tools.DrawPhysics()) DrawPhysics();
  // Emptied only now, so events since the last draw were tested against the panels the player saw.
  // The panels below refill it; with the overlay hidden it stays empty.
  _panels.clear();
  if (shown) {
    DrawControls();
    DrawSceneTree();
    DrawInspector();
  }
  _tools.SetTyping(ImGui::GetIO().WantTextInput);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevOverlay::DrawPhysics() {
  const ImGuiIO& io = ImGui::GetIO();
  const auto view =
      _tools.View(static_cast<int>(io.DisplaySize.x), static_cast<int>(io.DisplaySize.y));
  if (!view) return;
  // The background list lies behind ImGui's windows, so the lines cross the game but not the
  // panels.
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  for (const ScreenLine& line : ProjectLines(*view, _tools.PhysicsLines())) {
    draw->AddLine({line.X0, line.Y0}, {line.X1, line.Y1}, ToImColour(line.Tint), 1.5f);
  }
}

void DevOverlay::DrawControls() {
  // ImGuiCond_Once sets the place only the first time in a run; after that the panel stays where
  // it is dragged.
  ImGui::SetNextWindowPos({6, 6}, ImGuiCond_Once);
  ImGui::SetNextWindowSize({kPanelWidth, 0}, ImGuiCond_Once);
  ImGui::Begin("Developer (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  if (ImGui::Button(_tools.Paused() ? "Resume (F2)" : "Pause (F2)"))
    _tools.SetPaused(!_tools.Paused());
  ImGui::SameLine();
  // The button works only during a pause; the state is read again here, so a click on the button
  // above counts at once.
  ImGui::BeginDisabled(!_tools.Paused());
  if (ImGui::Button("Step (F3)")) _tools.StepOneFrame();
  ImGui::EndDisabled();
  ImGui::SameLine();
  ImGui::Text("stepped %lld", static_cast<long long>(_tools.FramesStepped()));
  float scale = _tools.TimeScale();
  if (ImGui::SliderFloat("Time scale", &scale, DevTools::kMinTimeScale, DevTools::kMaxTimeScale,
                         "%.2f", ImGuiSliderFlags_Logarithmic)) {
    _tools.SetTimeScale(scale);
  }
  bool physics = _tools.DrawPhysics();
  if (ImGui::Checkbox("Physics (F4)", &physics)) _tools.SetDrawPhysics(physics);
  ImGui::SameLine();
  bool flying = _tools.Flyer().Active();
  if (ImGui::Checkbox("Free camera (F5)", &flying)) _tools.SetFreeCamera(flying);
  if (physics) {
    PhysicsDebugRequest& options = _tools.PhysicsOptions();
    ImGui::Checkbox("Colliders", &options.Colliders);
    ImGui::SameLine();
    ImGui::Checkbox("Joints", &options.Joints);
    ImGui::SameLine();
    ImGui::Checkbox("Contacts", &options.Contacts);
    auto legend = [](const Color& c, const char* name) {
      ImGui::TextColored(ImVec4(c.r, c.g, c.b, 1.0f), "%s", name);
      ImGui::SameLine();
    };
    legend(PhysicsDebugColors::Solid, "solid");
    legend(PhysicsDebugColors::Trigger, "trigger");
    legend(PhysicsDebugColors::Sleeping, "asleep");
    legend(PhysicsDebugColors::Joint, "joint");
    legend(PhysicsDebugColors::Contact, "contact");
    legend(PhysicsDebugColors::Bone, "bones");
    ImGui::NewLine();
  }
  if (flying) ImGui::TextDisabled("fly: W A S D, Q E, right drag to look, shift fast");
  const FrameCostHistory& costs = _tools.Costs();
  const std::vector<float> frame = costs.FrameMs();
  const std::vector<float> physicsMs = costs.PhysicsMs();
  const std::vector<float> logic = costs.LogicMs();
  ImGui::Text("frame %.2f ms median, %.2f worst",
              static_cast<double>(FrameCostHistory::Median(frame)),
              static_cast<double>(FrameCostHistory::Worst(frame)));
  // The top of the graph is the worst frame but at least 0.5 ms: a worst of 0.3 leaves the bars
  // low, one of 20 fills the height. Without the floor, tiny costs would look like spikes.
  ImGui::PlotHistogram("##cost", frame.data(), static_cast<int>(frame.size()), 0, nullptr, 0.0f,
                       std::max(0.5f, FrameCostHistory::Worst(frame)),
                       ImVec2(ImGui::GetContentRegionAvail().x, 40));
  ImGui::Text("physics %.2f / %.2f  logic %.2f / %.2f ms",
              static_cast<double>(FrameCostHistory::Median(physicsMs)),
              static_cast<double>(FrameCostHistory::Worst(physicsMs)),
              static_cast<double>(FrameCostHistory::Median(logic)),
              static_cast<double>(FrameCostHistory::Worst(logic)));
  const HotReload& reload = _tools.Reloader();
  if (!reload.Error().empty()) {
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(kErrorColour, "%s not reloaded: %s", reload.WatchedScene().c_str(),
                       reload.Error().c_str());
    ImGui::PopTextWrapPos();
  } else {
    ImGui::TextDisabled("%s, reloaded %d times", reload.WatchedScene().c_str(), reload.Reloads());
  }
  NotePanel();
  ImGui::End();
}

void DevOverlay::DrawSceneTree() {
  ImGui::SetNextWindowPos({6, 250}, ImGuiCond_Once);
  ImGui::SetNextWindowSize({kTreeWidth, 240}, ImGuiCond_Once);
  ImGui::Begin("Scene");
  ImGui::SetNextItemWidth(-1);
  std::string search = _tools.Search();
  if (ImGui::InputTextWithHint("##search", "search by name", &search)) _tools.SetSearch(search);
  ImGui::BeginChild("rows");
  GameObject* selected = _tools.Selected();
  std::string scene;
  int id = 0;
  for (const DevTools::TreeRow& row : _tools.SceneTree(_tools.Search())) {
    GameObject* object = row.Object.Get();
    // An object destroyed since its row was made leaves an empty reference, and the row is
    // skipped.
    if (object == nullptr) continue;
    // A heading comes when the scene name differs from the last one shown, so it counts on rows
    // arriving grouped by scene. Search results go without.
    if (row.Scene != scene && _tools.Search().empty()) {
      scene = row.Scene;
      ImGui::TextDisabled("%s", scene.c_str());
    }
    // ImGui tells widgets apart by label, and two objects may share a name; the row number keeps
    // their clicks separate.
    ImGui::PushID(id++);
    if (!row.Active)
      ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
    const std::string label = std::string(static_cast<std::size_t>(row.Depth) * 2, ' ') + row.Label;
    if (ImGui::Selectable(label.c_str(), object == selected)) _tools.Select(object);
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("tag %s, layer %s", row.Tag.c_str(), row.Layer.c_str());
    ImGui::SameLine(kTreeWidth - 80);
    ImGui::TextDisabled("%s", row.Tag == "Untagged" ? "" : row.Tag.c_str());
    if (!row.Active) ImGui::PopStyleColor();
    ImGui::PopID();
  }
  ImGui::EndChild();
  // Comes after EndChild(), or the rectangle noted would be the scrolling child's and leave out
  // the search box.
  NotePanel();
  ImGui::End();
}

void DevOverlay::DrawInspector() {
  GameObject* object = _tools.Selected();
  // Without a selection no rectangle is noted either, so presses in that area can reach the game.
  if (object == nullptr) return;
  // Along the bottom, so the middle of the screen, where the enemies stand, stays in view.
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({6, screen.y * 0.6f}, ImGuiCond_Once);
  // At 1280 by 720 the panel starts at y 432 and is 1268 by 282, which leaves 6 pixels at each
  // side and below.
  ImGui::SetNextWindowSize({screen.x - 12, screen.y * 0.4f - 6}, ImGuiCond_Once);
  ImGui::Begin("Inspector");
  ImGui::TextWrapped("%s", object->Path().c_str());
  bool active = object->ActiveSelf();
  if (ImGui::Checkbox("Active", &active)) object->SetActive(active);
  ImGui::SameLine();
  ImGui::TextDisabled("tag %s", object->Tag().c_str());
  if (!_tools.LastEditError().empty()) {
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(kErrorColour, "%s", _tools.LastEditError().c_str());
    ImGui::PopTextWrapPos();
  }
  Transform& transform = object->GetTransform();
  if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
    // The widget edits a copy and reports a change; all three numbers then go to the tools
    // together, even if only one was dragged.
    auto vector = [&](const char* label, const char* part, Vector3 v) {
      float values[3] = {v.x, v.y, v.z};
      if (ImGui::DragFloat3(label, values, 0.05f))
        _tools.EditTransform(part, VectorJson(values, 3));
    };
    vector("position", "position", transform.LocalPosition());
    vector("euler", "euler", transform.LocalEulerAngles());
    vector("scale", "scale", transform.LocalScale());
  }
  int id = 0;
  for (DevTools::ComponentRows& rows : _tools.Inspect()) {
    Component* component = rows.Target.Get();
    if (component == nullptr) continue;
    ImGui::PushID(id++);
    if (ImGui::CollapsingHeader(rows.Type.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      for (const DevTools::FieldRow& row : rows.Fields) {
        const FieldInfo& field = *row.Field;
        const char* name = field.Name.c_str();
        auto apply = [&](const std::string& json) {
          _tools.EditField(*component, field.Name, json);
        };
        if (!row.Editable) {
          ImGui::TextDisabled("%s = %s", name, row.Json.c_str());
          continue;
        }
        // An array has no single value, so false stands in; each branch below that reads the value
        // rules arrays out first.
        const FieldValue value = field.IsArray ? FieldValue(false) : field.Get(*component, 0);
        if (!field.IsArray && field.Kind == FieldKind::Bool) {
          bool b = std::get<bool>(value);
          if (ImGui::Checkbox(name, &b)) apply(b ? "true" : "false");
        } else if (!field.IsArray && field.Kind == FieldKind::Float) {
          float f = std::get<float>(value);
          if (ImGui::DragFloat(name, &f, 0.05f)) apply(Number(f));
        } else if (!field.IsArray && field.Kind == FieldKind::Int) {
          int i = std::get<std::int32_t>(value);
          if (ImGui::DragInt(name, &i)) apply(std::to_string(i));
        } else if (!field.IsArray && field.Kind == FieldKind::Vector3) {
          const Vector3 v = std::get<Vector3>(value);
          float values[3] = {v.x, v.y, v.z};
          if (ImGui::DragFloat3(name, values, 0.05f)) apply(VectorJson(values, 3));
        } else if (!field.IsArray && field.Kind == FieldKind::Color) {
          const Color c = std::get<Color>(value);
          float values[4] = {c.r, c.g, c.b, c.a};
          if (ImGui::ColorEdit4(name, values, ImGuiColorEditFlags_Float))
            apply(VectorJson(values, 4));
        } else if (!field.IsArray && field.Kind == FieldKind::Enum && field.Enum != nullptr) {
          const std::int32_t current = std::get<std::int32_t>(value);
          // A number the enum doesn't list has no name and shows as digits. A choice is applied by
          // its quoted name, and EndCombo() may be called only when BeginCombo() returned true.
          const std::string* currentName = field.Enum->NameOf(current);
          if (ImGui::BeginCombo(
                  name, currentName ? currentName->c_str() : std::to_string(current).c_str())) {
            for (const auto& [valueName, number] : field.Enum->Values) {
              if (ImGui::Selectable(valueName.c_str(), number == current))
                apply("\"" + valueName + "\"");
            }
            ImGui::EndCombo();
          }
        } else {
          // Strings, references and arrays: typed as a scene file writes them, applied on Enter.
          const std::string key = std::to_string(id) + "." + field.Name;
          std::string& text = _edits->Text[key];
          const bool typing = _edits->Typing == key;
          if (!typing) text = row.Json;  // the live value, unless it is being typed over
          ImGui::InputText(name, &text);
          // True for the single frame in which the field loses the keyboard after a change, so the
          // text is applied once and not at every letter. A field left unchanged ends in the last
          // branch, which lets the live value show again.
          if (ImGui::IsItemDeactivatedAfterEdit()) {
            const bool reference =
                field.Kind == FieldKind::ObjectRef || field.Kind == FieldKind::ComponentRef;
            apply(reference ? DevTools::PathsAsReferences(text) : text);
            _edits->Typing.clear();
          } else if (ImGui::IsItemActive()) {
            _edits->Typing = key;
          } else if (typing) {
            _edits->Typing.clear();
          }
          for (const std::string& path : row.References) {
            ImGui::Indent();
            if (ImGui::SmallButton(("-> " + path).c_str())) _tools.SelectPath(path);
            ImGui::Unindent();
          }
        }
      }
    }
    ImGui::PopID();
  }
  NotePanel();
  ImGui::End();
}

}  // namespace klonkeroo
