// A downloaded model package, as the pet and role model loaders take it. The bytes are read as a whole
// package and, so that mutation reaches the files inside, as the body of one with a sound digest. Each of its
// YAML files is read as a template and the model shown, as a loader does.

#include <cstdlib>
#include <filesystem>

#include "engine/core/environment.h"
#include "engine/io/binary.h"
#include "engine/io/digest.h"
#include "engine/io/packages.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "fuzz.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

bool StartEngine() {
  std::string folder = fs::temp_directory_path() / "tamber-fuzz-XXXXXX";
  Require(mkdtemp(folder.data()), "there is a temporary folder");
  Env().dataFolder = folder;
  std::atexit([] { fs::remove_all(Env().dataFolder); });
  Env().contentFolder = CONTENT_FOLDER;
  return true;
}

std::string WithSoundDigest(std::string_view body) {
  BinaryWriter whole;
  whole.Bytes("PACK");
  whole.Text(ShortDigest(body));
  return whole.bytes + std::string(body);
}

void Show(const Package& package) {
  for (const auto& [name, bytes] : package.files) {
    if (!name.ends_with(".yaml")) continue;
    const Ref<SceneObject> model = package.LoadTemplate(std::string_view(name).substr(0, name.size() - 5));
    if (!model) continue;
    const Ref<SceneObject> shown = Instantiate(model);
    StepFrame();
    if (shown) shown->Destroy();
  }
}

}  // namespace

void Fuzz(std::string_view input) {
  static const bool started = StartEngine();
  Require(started, "the engine runs");
  if (const auto package = Package::Unpack(input)) Show(*package);
  if (const auto package = Package::Unpack(WithSoundDigest(input))) Show(*package);
  StepFrame();
  Require(TakeFaults() == 0, "a downloaded package causes no fault");
}
