/*
 * Turns the state of the game at the end of a run into one JSON text. BuildReport reads the clock,
 * the recorded events, the preferences and the world's objects in turn, and small helpers turn
 * each event and object into a JSON value to append. The ordered JSON type keeps keys as they were
 * inserted, so the order of the statements is the order of the text.
 */
#include "platform/sim/Report.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scenes/FieldJson.h"

namespace klonkeroo {
namespace {

using json = nlohmann::ordered_json;

json Vec(const Vector3& v) {
  return json::array({v.x, v.y, v.z});
}

json EventJson(const RecordedEvent& e) {
  json out = {{"frame", e.Frame}, {"t", e.Time}, {"type", e.Type}};
  for (const EventField& f : e.Fields) {
    // The value is a variant, and the visitor writes whichever type it holds, so a number stays a
    // number. A field called "frame", "t" or "type" replaces the entry set above.
    std::visit([&](const auto& v) { out[f.Name] = v; }, f.Value);
  }
  return out;
}

// A JSON object holds one value per key, so repeats of a type are numbered: three components of
// type A become "A", "A#2" and "A#3".
json ComponentsJson(const GameObject& object) {
  json components = json::object();
  std::map<std::string, int> seen;
  for (const auto& c : object.Components()) {
    const std::string base = c->TypeName();
    const int n = ++seen[base];
    const std::string key = n == 1 ? base : base + "#" + std::to_string(n);
    json fields = json::object();
    fields["enabled"] = c->Enabled();
    if (const ComponentType* type = c->Type()) {
      for (const FieldInfo* field : type->AllFields()) {
        // Dumping and parsing again converts whatever JSON type FieldToJson returns into the
        // ordered one used here.
        fields[field->Name] = json::parse(FieldToJson(*field, *c).dump());
      }
    }
    components[key] = std::move(fields);
  }
  return components;
}

json ObjectJson(const GameObject& o) {
  const Transform& t = o.GetTransform();
  const Tags& tags = o.GetWorld().ProjectTags();
  return json{{"path", o.Path()},
              {"name", o.Name()},
              {"tag", o.Tag()},
              {"layer", tags.LayerToName(o.Layer())},
              {"active", o.ActiveSelf()},
              {"activeInHierarchy", o.ActiveInHierarchy()},
              {"position", Vec(t.Position())},
              {"euler", Vec(t.EulerAngles())},
              {"scale", Vec(t.LocalScale())},
              {"components", ComponentsJson(o)}};
}

}  // namespace

std::string BuildReport(Engine& engine, const PrefsStore& prefs) {
  const TimeState& time = engine.GetTime();
  json report;
  report["scene"] = engine.Scenes().ActiveSceneName();
  report["frames"] = time.FrameCount;
  report["time"] = time.UnscaledTime;
  report["gameTime"] = time.GameTime;
  json events = json::array();
  for (const RecordedEvent& e : engine.Events().Events()) events.push_back(EventJson(e));
  report["events"] = std::move(events);
  json saved = json::object();
  for (const auto& [key, value] : prefs.All()) saved[key] = value;
  report["prefs"] = std::move(saved);
  json objects = json::array();
  for (const GameObject* o : engine.GetWorld().Objects()) objects.push_back(ObjectJson(*o));
  report["objects"] = std::move(objects);
  // Texts in events may quote broken files; a stray byte must not cost the whole report.
  return report.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace klonkeroo
