#include "platform/scenes/SceneFileText.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace klonkeroo::scene_file {
namespace {

// What a file may ask of the parser. The shipped levels stay far below each (a few hundred KB,
// nesting 25 deep); a file beyond one is refused before the work it would cost (a deep file
// overflowed the stack).
constexpr std::uintmax_t kMaxFileBytes = 8u * 1024 * 1024;
constexpr int kMaxNesting = 200;

// The deepest nesting of arrays and objects in JSON `text`, stopping once past `limit`; cheap
// enough to run before the parser, whose result for a very deep file is the problem.
int Nesting(const std::string& text, int limit, std::size_t& deepestAt) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) {
        deepest = depth;
        deepestAt = i;
        if (deepest > limit) return deepest;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// "line L, column C" of a byte offset, for a person to find it.
std::string Place(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Offset of the first `token` that is not inside a JSON string, or npos.
std::size_t FindOutsideStrings(const std::string& text, const std::string& token) {
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (inString) {
      if (text[i] == '\\') {
        ++i;
      } else if (text[i] == '"') {
        inString = false;
      }
    } else if (text[i] == '"') {
      inString = true;
    } else if (text.compare(i, token.size(), token) == 0) {
      return i;
    }
  }
  return std::string::npos;
}

}  // namespace

// Messages quote file content, and they go on to a JSON report and a terminal, which both want
// UTF-8.
std::string ValidUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    if (lead < 0x80)
      length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF)
      length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
      length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
      length = 4;
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k) whole = (byte(i + k) & 0xC0) == 0x80;
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
    if (whole && length == 3) {
      const unsigned char second = byte(i + 1);
      whole = !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0);
    }
    if (whole && length == 4) {
      const unsigned char second = byte(i + 1);
      whole = !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second >= 0x90);
    }
    if (!whole) {
      static const char* digits = "0123456789ABCDEF";
      out += "\\x";
      out += digits[lead >> 4];
      out += digits[lead & 0xF];
      ++i;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
  return out;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw FileError{ValidUtf8(where + ": " + what)};
}

json ParseFile(const std::filesystem::path& path, const std::string& label) {
  std::error_code noSize;
  const std::uintmax_t bytes = std::filesystem::file_size(path, noSize);
  if (!noSize && bytes > kMaxFileBytes) {
    Fail(label, "is " + std::to_string(bytes) + " bytes long, more than the " +
                    std::to_string(kMaxFileBytes) + " a scene or prefab file may have");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(label, "cannot be read (missing file?)");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  std::size_t deepestAt = 0;
  if (Nesting(text, kMaxNesting, deepestAt) > kMaxNesting) {
    Fail(label, Place(text, deepestAt) + ": arrays and objects nested more than " +
                    std::to_string(kMaxNesting) + " deep");
  }
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    if (auto pos = what.find("syntax error"); pos != std::string::npos) what = what.substr(pos);
    Fail(label, Place(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON (" + what + ")");
  } catch (const json::out_of_range& e) {
    // The parser refuses a number too large for a double (1e999) with its text but no place.
    const std::string what = e.what();
    const std::size_t open = what.find('\''), close = what.rfind('\'');
    const std::string number = open < close ? what.substr(open + 1, close - open - 1) : "";
    const std::size_t at = number.empty() ? std::string::npos : FindOutsideStrings(text, number);
    Fail(label, (at != std::string::npos ? Place(text, at) + ": " : std::string()) + "the number " +
                    number + " is not finite");
  }
}

json ParseText(std::string_view text, const std::string& where) {
  try {
    return json::parse(text);
  } catch (const json::exception&) {
    Fail(where, "not valid JSON: " + std::string(text));
  }
}

}  // namespace klonkeroo::scene_file
