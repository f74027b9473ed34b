#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A resource path is a file's place under the content folder without its extension: "data/items". Upper and
// lower case are alike. Only files found in that folder and named in its digest list are ever opened,
// whatever the path says, and their bytes are held to the digest that the baker listed for them.

/// What a content file's bytes must be, so that a thread that decodes them can check them later.
class ResourceSeal {
 public:
  /// Throws ContentError, naming the file, when the bytes are not those that the baker made, or when the
  /// content has no usable digest list.
  void Check(std::string_view bytes) const;

  std::string file;  ///< Under the content folder, with extension: "models/props/vent.glb".

 private:
  friend struct ResourceLookup;

  std::string digest;   ///< The one listed; empty for a defined resource, which is not checked.
  std::string problem;  ///< What is wrong with the digest list, if anything.
};

/// Bytes read and not yet checked.
struct UncheckedResource {
  std::string bytes;
  ResourceSeal seal;
};

/// The file of a resource with the given extension (".png"), or with any when it is empty. Only for
/// knowing that it is there: its bytes are read with ReadResource.
std::optional<std::string> FindResource(std::string_view path, std::string_view extension = {});
/// The bytes of that file, or of a resource defined below. Throws ContentError as ResourceSeal::Check.
std::optional<std::string> ReadResource(std::string_view path, std::string_view extension = {});
/// The same, to be checked later by a thread that decodes them, so that no frame waits for the digest.
std::optional<UncheckedResource> ReadResourceUnchecked(std::string_view path,
                                                       std::string_view extension = {});
/// The resource paths in a folder and below it, sorted.
std::vector<std::string> ListResources(std::string_view folder, std::string_view extension = {});

/// Puts bytes in front of the content folder, for tests and tools. `file` has an extension.
void DefineResource(std::string_view file, std::string bytes);

}  // namespace engine
