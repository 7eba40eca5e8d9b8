#pragma once
// What opening the on-disk store produced. Exactly one of Store and Error is set; Notice may
// accompany a Store and is meant for the player.

#include <memory>
#include <string>

namespace klonkeroo {

class SqlitePrefsStore;

struct PrefsOpenResult {
  std::unique_ptr<SqlitePrefsStore> Store;
  // Why there is no store (the directory or file cannot be created, opened or written).
  std::string Error;
  // Set when an unreadable file was moved aside and a fresh store started (names both paths),
  // or when values that are not 32-bit whole numbers were left out (names their keys).
  std::string Notice;
};

}  // namespace klonkeroo
