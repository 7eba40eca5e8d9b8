#pragma once
// The game's texts by identifier, one table per language, read from assets/words/<language>.json
// (a JSON object of identifier to text).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace klonkeroo {

class WordTable {
 public:
  static constexpr const char* FallbackLanguage = "en";

  // Reads words/<language>.json under the assets directory, replacing that language's table.
  // Returns an empty string on success, otherwise what is wrong and with which file; the table
  // of that language is then left as it was.
  std::string Load(const std::filesystem::path& assetsDirectory, const std::string& language);

  // The text in the language, else in English, else the identifier itself, so a missing text
  // shows up on screen as its identifier instead of as nothing.
  std::string Text(const std::string& identifier, const std::string& language) const;

  // Sorted; empty for a language that was never loaded.
  std::vector<std::string> Identifiers(const std::string& language) const;

 private:
  const std::string* Find(const std::string& identifier, const std::string& language) const;

  std::map<std::string, std::map<std::string, std::string>, std::less<>> _tables;
};

}  // namespace klonkeroo
