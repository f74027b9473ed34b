#pragma once

#include <string>
#include <vector>

namespace tamber::bake {

/// Runs a program from PATH, with no shell in between, and returns all that it printed on either stream.
/// Throws engine::ContentError, quoting that text, unless it exits with 0.
std::string RunProgram(std::vector<std::string> command);

}  // namespace tamber::bake
