// A picture as it comes from a server or from the data folder: PNG or JPEG bytes, or anything else.

#include "engine/io/document.h"
#include "engine/render/texture.h"
#include "fuzz.h"

void Fuzz(std::string_view input) {
  std::shared_ptr<engine::Texture> picture;
  try {
    picture = engine::Texture::FromImage(input);
  } catch (const engine::ContentError&) {
    return;
  }
  Require(picture->Width() >= 1 && picture->Height() >= 1, "a picture has pixels");
  Require(picture->Pixels().size() == size_t(picture->Width()) * picture->Height(), "every pixel is there");

  // A downloaded picture is stored re-encoded, and read back from there.
  const auto stored = engine::Texture::FromImage(picture->EncodePng());
  Require(stored->Size() == picture->Size() && stored->Pixels() == picture->Pixels(),
          "a stored picture reads back unchanged");
}
