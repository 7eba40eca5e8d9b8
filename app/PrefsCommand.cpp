/*
 * Checks the whole command line before it touches the disk, then prepares the data directory,
 * takes its lock, opens the store and carries out one verb. Each stage returns as soon as it
 * fails, with 2 while the words are being checked and 1 from the directory on. Values go to `out`,
 * problems and notices to `err`, so the output of list or get can be piped.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <ostream>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/InstanceLock.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace klonkeroo {
namespace {

constexpr const char* kUsage =
    "usage: klonkeroo prefs [--data-dir DIR] list | get KEY | set KEY VALUE | delete KEY | reset";

// from_chars stops at the first character that doesn't fit, so "12abc" parses as 12 and only the
// check against `end` turns it down. 2147483648 fails through `ec`; a leading minus is accepted, a
// plus or a space is not.
bool ParseInt32(const std::string& text, std::int32_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string dataDir;
  std::vector<std::string> words;
  // The option may stand before, between or after the words, and the last one given wins.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data-dir") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        err << "klonkeroo prefs: --data-dir needs a directory\n";
        return 2;
      }
      dataDir = args[++i];
    } else {
      words.push_back(args[i]);
    }
  }
  if (words.empty()) {
    err << kUsage << "\n";
    return 2;
  }
  const std::string& verb = words[0];
  // Counts the verb itself, so `get KEY` is 2; 0 marks an unknown verb.
  const std::size_t wanted = verb == "list" || verb == "reset"   ? 1
                             : verb == "get" || verb == "delete" ? 2
                             : verb == "set"                     ? 3
                                                                 : 0;
  if (wanted == 0 || words.size() != wanted) {
    err << (wanted == 0 ? "klonkeroo prefs: unknown command '" + verb + "'\n" : std::string())
        << kUsage << "\n";
    return 2;
  }
  if (wanted >= 2 && words[1].empty()) {
    err << "klonkeroo prefs: a key cannot be empty\n";
    return 2;
  }
  std::int32_t value = 0;
  if (verb == "set" && !ParseInt32(words[2], value)) {
    err << "klonkeroo prefs: '" << words[2] << "' is not a 32-bit whole number\n";
    return 2;
  }

  DataDirectory dir = DataDirectory::Prepare(dataDir);
  if (!dir.Error.empty()) {
    err << "klonkeroo prefs: " << dir.Error << "\n";
    return 1;
  }
  // Stays a local of the whole function: locals are destroyed in reverse order, so the store below
  // goes before the lock.
  InstanceLock lock(dir.Path);  // the game caches saved progress; don't change it under its feet
  if (!lock.Held()) {
    err << "klonkeroo prefs: " << lock.Error() << "\n";
    return 1;
  }
  PrefsOpenResult opened = SqlitePrefsStore::Open(dir.Path);
  if (!opened.Store) {
    err << "klonkeroo prefs: " << opened.Error << "\n";
    return 1;
  }
  if (!opened.Notice.empty()) err << "klonkeroo prefs: " << opened.Notice << "\n";
  SqlitePrefsStore& store = *opened.Store;

  // The game fills a store with its starting values only on its first launch, which it tells by
  // a missing Level: a key set before that launch leaves the store without them for good.
  if (verb == "set" && !store.HasKey("Level")) {
    // The set still goes ahead after this warning.
    err << "klonkeroo prefs: warning: the game has never been launched with " << dir.Path.string()
        << ", so its starting values (sound, vibration, skins) will never be filled in; start the "
           "game once "
           "first (klonkeroo sim --data-dir DIR --frames 1)\n";
  }
  bool ok = true;
  if (verb == "list") {
    for (const auto& [key, v] : store.All()) out << key << "=" << v << "\n";
  } else if (verb == "get") {
    out << store.GetInt(words[1]) << "\n";
  } else if (verb == "set") {
    ok = store.SetInt(words[1], value);
  } else if (verb == "delete") {
    ok = store.DeleteKey(words[1]);
  } else {
    // Only reset is left here, as unknown verbs were turned away above.
    ok = store.DeleteAll();
  }
  if (!ok) {
    err << "klonkeroo prefs: " << store.LastError() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace klonkeroo
