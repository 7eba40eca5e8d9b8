#pragma once
// Engine-internal: the text of scene, prefab and project files as JSON. A file is refused
// before the parser when it is too large or nested too deep, and each message names the file
// and the place (line and column) in well-formed UTF-8.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace klonkeroo::scene_file {

using json = nlohmann::json;

// Thrown and caught inside the loader only: the first problem found ends the description.
struct FileError {
  std::string Message;
};

// `text` with every byte that is not part of well-formed UTF-8 written as \xNN.
std::string ValidUtf8(const std::string& text);

// Ends the description with "<where>: <what>".
[[noreturn]] void Fail(const std::string& where, const std::string& what);

// The JSON of a file; refused with `label` (the file's name below the assets) in the message.
json ParseFile(const std::filesystem::path& path, const std::string& label);

// The JSON of a value typed in by hand, for a live edit.
json ParseText(std::string_view text, const std::string& where);

}  // namespace klonkeroo::scene_file
