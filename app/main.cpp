// klonkeroo [play | sim | prefs] ...   (no verb means play)

#include <iostream>
#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "core/GameTypes.h"
#include "platform/sim/HeadlessRunner.h"
#include "platform/sim/SimOptions.h"

namespace {

constexpr const char* kUsage =
    "usage: klonkeroo [play] [--data-dir DIR] [--scene NAME] [--window WxH] [--fullscreen]\n"
    "                       [--autoplay [--levels N]] [--draw-rate FPS] [--dev] [--state-file "
    "PATH]\n"
    "       klonkeroo sim [--data-dir DIR] [--scene NAME] [--seconds S | --frames N] [--dt SEC]\n"
    "                     [--screen WxH] [--script FILE] [--report FILE|-] [--seed N]\n"
    "                     [--ads success|fail|none] [--log]\n"
    "                     [--render [--screenshot FILE --at T]...] [--autoplay [--levels N]]\n"
    "                     [--frame-costs FILE] [--dev]\n"
    "       klonkeroo prefs [--data-dir DIR] list | get KEY | set KEY VALUE | delete KEY | reset\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Runs before the verb is known, so every command starts with the types registered.
  klonkeroo::RegisterGameTypes();
  // Help is asked for the same way of every command, and is no error.
  for (const std::string& arg : args) {
    // Comparing addresses tells whether this is the first argument: `klonkeroo help` prints the
    // usage, while `klonkeroo prefs get help` still asks for a key called help. The dashed forms
    // count anywhere on the line, even where an option expects its value.
    if (arg == "--help" || arg == "-h" || (&arg == &args.front() && arg == "help")) {
      std::cout << kUsage;
      return 0;
    }
  }
  std::string verb = "play";
  // rfind from position 0 matches only at the start, so this asks whether the first argument
  // begins with two dashes. `klonkeroo --dev` keeps its arguments whole and plays; `klonkeroo sim
  // --dev` takes sim as the verb and passes on only --dev.
  if (!args.empty() && args[0].rfind("--", 0) != 0) {
    verb = args[0];
    args.erase(args.begin());
  }
  if (verb == "play") return klonkeroo::RunPlayCommand(args);
  if (verb == "sim") return klonkeroo::RunSimCommand(args, {std::cout, std::cerr, {}});
  if (verb == "prefs") return klonkeroo::RunPrefsCommand(args, std::cout, std::cerr);
  std::cerr << "klonkeroo: unknown command '" << verb << "'\n" << kUsage;
  return 2;
}
