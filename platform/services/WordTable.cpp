/*
 * Loads one JSON file per language into a map of tables and looks texts up in them. Load checks
 * the name, the file, the JSON and every value in turn, and stores the table only after the last
 * check. Text goes through Find, first in the wanted language and then in the fallback, so the
 * fallback works only once its own table is loaded.
 */
#include "platform/services/WordTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace klonkeroo {

namespace {

// The language becomes part of a file name, so nothing that could climb out of words/ passes.
bool IsLanguageName(const std::string& language) {
  // "pt-BR" passes; "../en" fails at its first dot, and an empty name is refused as well.
  return !language.empty() && std::all_of(language.begin(), language.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

}  // namespace

std::string WordTable::Load(const std::filesystem::path& assetsDirectory,
                            const std::string& language) {
  if (!IsLanguageName(language)) return "not a language name: \"" + language + "\"";
  const auto path = assetsDirectory / "words" / (language + ".json");
  const std::string file = path.string();

  std::ifstream stream(path, std::ios::binary);
  if (!stream) return file + ": cannot be opened";
  const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (stream.bad()) return file + ": cannot be read";

  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return file + ": not valid JSON (" + e.what() + ")";
  }
  if (!document.is_object()) {
    return file + ": expected a JSON object of identifier to text, found " +
           std::string(document.type_name());
  }
  // Filled apart from _tables, so a bad value halfway through leaves the old table whole.
  std::map<std::string, std::string> table;
  for (const auto& [identifier, value] : document.items()) {
    if (!value.is_string()) {
      return file + ": the text of \"" + identifier + "\" is " + std::string(value.type_name()) +
             ", not a string";
    }
    table.emplace(identifier, value.get<std::string>());
  }
  // Replaces the old table, which ends the life of any pointer Find gave into it.
  _tables[language] = std::move(table);
  return {};
}

const std::string* WordTable::Find(const std::string& identifier,
                                   const std::string& language) const {
  const auto table = _tables.find(language);
  if (table == _tables.end()) return nullptr;
  const auto text = table->second.find(identifier);
  // An empty text still counts as found: Text then returns it and doesn't try the fallback.
  return text == table->second.end() ? nullptr : &text->second;
}

std::string WordTable::Text(const std::string& identifier, const std::string& language) const {
  if (const auto* text = Find(identifier, language)) return *text;
  if (const auto* text = Find(identifier, FallbackLanguage)) return *text;
  return identifier;
}

std::vector<std::string> WordTable::Identifiers(const std::string& language) const {
  std::vector<std::string> identifiers;
  const auto table = _tables.find(language);
  if (table == _tables.end()) return identifiers;
  for (const auto& entry : table->second) identifiers.push_back(entry.first);
  return identifiers;
}

}  // namespace klonkeroo
