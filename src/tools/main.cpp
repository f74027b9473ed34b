/*
 * Turns a command line into one call of a function from commands. The CommandLine constructor
 * registers the subcommands with CLI11 and binds their arguments to the fields of a single
 * ToolOptions. During parsing a callback merely records the chosen function; Parse calls it once
 * leftover words have been ruled out. Because the command runs inside Parse, main sets up the
 * environment and the log listener beforehand. Exceptions and lost output end in a failing exit
 * code.
 */
#include <fmt/core.h>
#include <fmt/format.h>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <cmath>
#include <limits>

#include "engine/core/console.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "tools/commands.h"
#include "tools/tool_files.h"

namespace {

using namespace tamber;

// The upper bound keeps a number within int. Zero is a valid count or index, whereas a cap starts
// at 1.
const CLI::Range kCount(0, std::numeric_limits<int>::max());
const CLI::Range kCap(1, std::numeric_limits<int>::max());

/// A range lets "nan" through, which no comparison fails.
const CLI::Validator kFinite(
    [](const std::string& text) {
      // An empty string accepts the value, and any other text is the complaint. "2.5" passes,
      // "inf" converts but fails isfinite, and "abc" does not convert.
      double value = 0;
      return CLI::detail::lexical_cast(text, value) && std::isfinite(value)
                 ? std::string()
                 : text + " is not a finite number";
    },
    "FINITE");

// Declares the subcommands and runs the chosen one. CLI11 keeps references to the fields of
// options, and the callbacks capture this, so the object has to stay in place until Parse is done.
class CommandLine {
 public:
  CommandLine() {
    // Its own list of unexpected words gives them backwards.
    app.allow_extras();
    // Extras have to be allowed before the Add functions run, since a CLI11 subcommand copies that
    // setting from its parent when it is created. Just one subcommand is accepted in a run, which
    // is why all of them can share options.
    app.require_subcommand(1);
    AddPieceCommands();
    AddTemplateCommands();
    AddTableCommands();
  }

  /// Runs the subcommand too.
  int Parse(int argc, char** argv) {
    try {
      // A request for help arrives as an exception too. Success derives from ParseError, so its
      // handler has to come first, or help would be reported as an error.
      app.parse(argc, argv);
    } catch (const CLI::Success& help) {
      return app.exit(help);
    } catch (const CLI::ParseError& error) {
      engine::Print(stderr, "tamber-tools: {}\n", error.what());
      return error.get_exit_code();
    }
    // The argument true includes the words that the subcommand left over. The check stands before
    // the call, so a stray word stops the run before the command has done anything.
    const std::vector<std::string> extras = app.remaining(true);
    if (!extras.empty()) {
      engine::Print(stderr, "tamber-tools: {} not expected: {}\n",
                    extras.size() > 1 ? "these arguments were" : "this argument was", fmt::join(extras, " "));
      return static_cast<int>(CLI::ExitCodes::ExtrasError);
    }
    if (chosen) chosen(options);
    // The commands return nothing, so the count of faults decides between success and failure.
    return engine::FaultCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  }

 private:
  // The callback fires inside app.parse and only stores run. With an input text the command gets a
  // required positional argument, and the text serves as its help; without one it takes no such
  // argument. The returned command is owned by app and lets the caller add further options.
  CLI::App& Add(const char* name, const char* summary, void (*run)(const ToolOptions&),
                const char* input = nullptr) {
    CLI::App& command = *app.add_subcommand(name, summary)->callback([this, run] { chosen = run; });
    if (input) command.add_option("input", options.input, input)->required();
    return command;
  }

  void NeedOutput(CLI::App& command, const char* what) {
    command.add_option("-o,--output", options.output, what)->required();
  }

  void AddPieceCommands() {
    constexpr const char* kPiece = "A file of level data, or a shipped piece such as Road_4_1";
    Add("tree", "List the authoring tree of a ground piece", commands::PrintTree, kPiece);

    CLI::App& move =
        Add("move", "Move an object of that tree and save the piece", commands::MoveInPiece, kPiece);
    move.add_option("object", options.path,
                    "Its path, such as Chunks/0-Chunks/0-TrackChunk/Waypoints/1-TrackWaypoint")
        ->required();
    // Takes three numbers, each checked by itself, as in --to 1 0 2.5.
    move.add_option("--to", options.position, "x y z")->expected(3)->required()->check(kFinite);
    NeedOutput(move, "The file of level data to write");

    CLI::App& add = Add("add", "Add an empty record to a list of that tree and save the piece",
                        commands::AddToPiece, kPiece);
    add.add_option("list", options.path, "Its path, such as Chunks/0-Chunks/0-TrackChunk/Waypoints")
        ->required();
    NeedOutput(add, "The file of level data to write");

    CLI::App& remove =
        Add("delete", "Delete an object of that tree and save the piece", commands::DeleteFromPiece, kPiece);
    remove.add_option("object", options.path, "Its path; the rest of its list is numbered anew")->required();
    NeedOutput(remove, "The file of level data to write");

    // Only the piece and the output are required. A mark or chunk option that is left out keeps
    // the value ToolOptions starts with.
    CLI::App& preview = Add("preview", "Draw the tracks of a ground piece", commands::Preview, kPiece);
    preview.add_option("--ruler", options.ruler, "A magenta mark every so many units")
        ->check(kFinite)
        ->check(CLI::Range(1.0, 1e6));
    preview.add_option("--interval", options.interval, "A green mark every so many seconds")
        ->check(kFinite)
        ->check(CLI::Range(0.05, 1e3));
    preview.add_option("--speed", options.speed, "The speed for those marks")
        ->check(kFinite)
        ->check(CLI::Range(1.0, 1e4));
    preview
        .add_option("--chunk", options.chunk,
                    "Only this chunk of the first track, from 0, with its waypoints")
        ->check(kCount);
    NeedOutput(preview, "The PNG to write");

    Add("bake-road", "Build a ground piece for light baking and collect the result", commands::BakeRoad,
        kPiece)
        .add_option("--scheme", options.scheme, "The decoration scheme, from 0")
        ->check(kCount);
  }

  // The three editing commands share two fields. For replace, find and replacement hold an object
  // name and a template; for rename, the old and the new name; for waves, the clips of the two
  // kinds of wave. A change to either field therefore touches all three.
  void AddTemplateCommands() {
    constexpr const char* kTemplate = "A template, such as scene1/Road_1_1";
    NeedOutput(Add("aids", "Draw a template with its drawing aids", commands::DrawAids, kTemplate),
               "The PNG to write");

    CLI::App& replace = Add("replace", "Swap a model throughout a piece and list the result",
                            commands::ReplaceModels, kTemplate);
    replace.add_option("name", options.find, "The objects to replace")->required();
    replace.add_option("model", options.replacement, "The template to put in their place")->required();

    CLI::App& rename =
        Add("rename", "Rename objects throughout a piece and list the result", commands::Rename, kTemplate);
    rename.add_option("name", options.find, "The objects to rename")->required();
    rename.add_option("new-name", options.replacement, "What to call them")->required();

    CLI::App& waves = Add("waves", "Give the waves of a piece that have no clips their first clip",
                          commands::AddWaveClips, kTemplate);
    waves.add_option("--a", options.find, "The clips of those named \"hailang a\", such as clips/biped")
        ->required();
    waves.add_option("--b", options.replacement, "The clips of those named \"hailang b\"")->required();
  }

  void AddTableCommands() {
    CLI::App& preload =
        Add("preload", "Calculate the spawn pool's preloading tables", commands::CalculatePreloading);
    preload.add_flag("--steps", options.steps,
                     "Also one table for each theme, which devices with little memory use");
    preload.add_option("--max", options.maxCount, "A cap on the counts of those")->check(kCap);
    NeedOutput(preload, "The folder; the game ships content/resources/PreloadingData");

    CLI::App& sheet =
        Add("spreadsheet", "Turn Excel/NAME.xls into Resources/Config/NAME.txt, a line of JSON for each row",
            commands::ConvertSpreadsheet, "NAME");
    // The delimiter splits a single word: --keys id,name,reward gives three keys, for the first
    // three columns in that order.
    sheet.add_option("--keys", options.attributes, "The JSON key of each column")->delimiter(',')->required();
    // Fills the same field as -o does elsewhere, but names the project folder that is read from as
    // well as written to.
    sheet.add_option("--project", options.output, "The folder that holds both")->required();

    NeedOutput(
        Add("sample-tables", "Write a sample of each configuration table", commands::WriteSampleTables),
        "The folder");
    NeedOutput(Add("text-keys", "Write Res.cs, a constant for each key of the per-channel texts",
                   commands::WriteTextKeys),
               "The folder");
    // Bypasses NeedOutput because the output is optional here.
    Add("audio", "List the sounds that no cue uses", commands::CheckAudio)
        .add_option("-o,--output", options.output, "Also write the cue table under this folder");
  }

  CLI::App app{"The editor-side operations of Tamber Run.", "tamber-tools"};
  ToolOptions options;
  // Null until the callback of a subcommand has fired.
  void (*chosen)(const ToolOptions&) = nullptr;
};

}  // namespace

// The handler belongs to the whole function, so it also covers building CommandLine and running
// the command. Constants built before main, such as kFinite, lie outside it.
int main(int argc, char** argv) try {
  engine::GuardStandardStreams();
  engine::Env().platform = engine::Platform::Editor;
  engine::Env().contentFolder = engine::ContentFolderOfProgram();
  // Passes errors on to Warn and ignores the other levels.
  engine::AddLogListener([](engine::LogLevel level, std::string_view text, std::string_view) {
    if (level == engine::LogLevel::Error) toolfiles::Warn(text);
  });
  const int result = CommandLine().Parse(argc, argv);
  // Asked after the command has finished, so lost output gives EXIT_FAILURE even where Parse
  // returned success.
  if (!engine::StandardOutputKept()) throw std::runtime_error("the output could not be written");
  return result;
} catch (const std::exception& error) {
  engine::Print(stderr, "tamber-tools: {}\n", error.what());
  return EXIT_FAILURE;
}
