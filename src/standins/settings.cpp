/*
 * Keeps the settings in three lists of keys and values, which all lookups share. Load parses the
 * defaults first, since the player's file is checked against them, and leaves alone what Set has
 * stored. Find searches memory, then the file, then the defaults. The numeric lookups start from
 * the text that Find gives and turn to the defaults when it does not parse.
 */
#include "standins/settings.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/text.h"

namespace tamber::standins {

namespace {

using Layer = std::vector<std::pair<std::string, std::string>>;

struct Layers {
  Layer defaults, file, memory;
};

// Built on first use, so Set can store a value before Load has run.
Layers& TheLayers() {
  static Layers layers;
  return layers;
}

// A key that is already there keeps its place and takes the new value. So the last of two equal
// keys in a file wins, and Section keeps its order.
void Put(Layer& layer, std::string_view key, std::string_view value) {
  const auto found = std::ranges::find(layer, key, &Layer::value_type::first);
  if (found == layer.end()) {
    layer.emplace_back(key, value);
  } else {
    found->second = value;
  }
}

std::optional<std::string> FindIn(const Layer& layer, std::string_view key) {
  const auto found = std::ranges::find(layer, key, &Layer::value_type::first);
  return found == layer.end() ? std::nullopt : std::optional(found->second);
}

/// On the console as well as in the log: the player edits these files by hand.
void Complain(const std::string& file, int lineNumber, std::string_view problem) {
  const std::string text = fmt::format("{} line {}: {}", file, lineNumber, problem);
  engine::LogWarning(text);
  engine::Print(stderr, "tamber: {}\n", text);
}

/// How the stand-ins spoil an answer, under [failures].
constexpr std::string_view kFailures[] = {"none", "silent", "empty", "refuse", "malformed", "late", "twice"};

/// Why a value cannot stand where the defaults hold `standard`, or nothing when it can.
std::optional<std::string> Misfit(std::string_view key, std::string_view value,
                                  const std::optional<std::string>& standard) {
  // An empty date is allowed and leaves the calendar as it is.
  if (key == "device.date") {
    if (value.empty() || engine::DateTime::Parse(value)) return std::nullopt;
    return "it is no date such as 2026-12-24 20:00";
  }
  // late_seconds is a number among the words, so it goes on to the checks against the default.
  if (key.starts_with("failures.") && key != "failures.late_seconds") {
    if (std::ranges::find(kFailures, value) != std::end(kFailures)) return std::nullopt;
    return "a failure is one of none, silent, empty, refuse, malformed, late and twice";
  }
  if (!standard) return std::nullopt;
  // The default decides the type, whole numbers first: where it is 5 the value has to be whole,
  // and where it is 0.5 any finite number will do.
  if (engine::ParseInt(*standard)) {
    if (engine::ParseInt(value)) return std::nullopt;
    return fmt::format("it is no whole number, so the default {} holds", *standard);
  }
  // NAN stands in for a value that does not parse, so one test turns away both that and an
  // infinite number.
  if (engine::ParseFloat(*standard) && !std::isfinite(engine::ParseFloat(value).value_or(NAN))) {
    return fmt::format("it is no number, so the default {} holds", *standard);
  }
  return std::nullopt;
}

/// `defaults`, when given, is what the values must look like.
Layer Parse(std::string_view text, const std::string& file, const Layer* defaults = nullptr) {
  Layer layer;
  std::string section;
  int lineNumber = 0;
  for (const std::string& rawLine : engine::Split(engine::WithoutByteOrderMark(text), '\n')) {
    ++lineNumber;
    const std::string line = engine::Trim(rawLine);
    // A # starts a comment only at the beginning of a line; further on it belongs to the value.
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with('[') && line.ends_with(']')) {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    // The first equals sign divides the line, so a value may hold more of them: under [a], "b =
    // c=d" stores "c=d" as a.b.
    const size_t equals = line.find('=');
    if (equals == line.npos) {
      Complain(file, lineNumber, fmt::format("\"{}\" is not understood: a setting reads name = value", line));
      continue;
    }
    const std::string key = section + "." + engine::Trim(line.substr(0, equals));
    const std::string value = engine::Trim(line.substr(equals + 1));
    const auto misfit = defaults ? Misfit(key, value, FindIn(*defaults, key)) : std::nullopt;
    if (misfit) {
      Complain(file, lineNumber, fmt::format("\"{}\" is not understood: {}", line, *misfit));
    }
    // A misfit is stored all the same: Text gives it as written, and NumberOf passes over it when
    // it does not parse.
    Put(layer, key, value);
  }
  return layer;
}

template <class Number>
Number NumberOf(std::string_view key, std::optional<Number> (*parse)(std::string_view)) {
  if (const auto value = parse(Settings::Text(key))) return *value;
  // Goes straight to the defaults: with "x" in memory, 7 in the file and 5 as the default, the
  // result is 5. If the default is no number either, it is 0.
  return parse(FindIn(TheLayers().defaults, key).value_or("")).value_or(0);
}

}  // namespace

void Settings::Load() {
  const std::string defaultsPath = fmt::format("data/{}", kFileName);
  const std::string path = fmt::format("{}/{}", engine::Env().dataFolder, kFileName);
  const std::optional<std::string> defaults =
      engine::ReadResource(defaultsPath.substr(0, defaultsPath.rfind('.')), ".ini");
  if (!defaults) return engine::ReportFault("missing " + defaultsPath);

  std::string error;
  if (!engine::FileExists(path) && !engine::WriteFileSoon(path, *defaults, &error)) {
    engine::LogWarning(fmt::format("cannot write {}: {}", path, error));
  }
  TheLayers().defaults = Parse(*defaults, defaultsPath);
  // A file that cannot be read counts as empty, which leaves the defaults to answer.
  TheLayers().file = Parse(engine::ReadFile(path).value_or(""), path, &TheLayers().defaults);
}

void Settings::Set(std::string_view key, std::string_view value) { Put(TheLayers().memory, key, value); }

std::optional<std::string> Settings::Find(std::string_view key) {
  const Layers& layers = TheLayers();
  for (const Layer* layer : {&layers.memory, &layers.file, &layers.defaults}) {
    if (auto value = FindIn(*layer, key)) return value;
  }
  return std::nullopt;
}

std::string Settings::Text(std::string_view key) {
  const std::optional<std::string> value = Find(key);
  if (!value) engine::ReportFault(fmt::format("{} has no setting {}", kFileName, key));
  return value.value_or("");
}

int Settings::Int(std::string_view key) { return NumberOf(key, engine::ParseInt); }

float Settings::Float(std::string_view key) { return NumberOf(key, engine::ParseFloat); }

Layer Settings::Section(std::string_view section) {
  const std::string prefix = std::string(section) + ".";
  const Layers& layers = TheLayers();
  Layer found;
  // Lowest layer first, the reverse of Find, because each Put overwrites: defaults a=1, b=2 and a
  // file with b=3, c=4 give a=1, b=3, c=4.
  for (const Layer* layer : {&layers.defaults, &layers.file, &layers.memory}) {
    for (const auto& [key, value] : *layer) {
      if (key.starts_with(prefix)) Put(found, key.substr(prefix.size()), value);
    }
  }
  return found;
}

}  // namespace tamber::standins
