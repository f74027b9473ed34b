#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A resource path is a file's place under the content folder without its extension: "data/items". Upper and
// lower case are alike. Only files found in that folder are ever opened, whatever the path says.

/// The file of a resource with the given extension (".png"), or with any when it is empty.
std::optional<std::string> FindResource(std::string_view path, std::string_view extension = {});
/// The bytes of that file, or of a resource defined below.
std::optional<std::string> ReadResource(std::string_view path, std::string_view extension = {});
/// The resource paths in a folder and below it, sorted.
std::vector<std::string> ListResources(std::string_view folder, std::string_view extension = {});

/// Puts bytes in front of the content folder, for tests and tools. `file` has an extension.
void DefineResource(std::string_view file, std::string bytes);

}  // namespace engine
