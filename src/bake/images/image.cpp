#include "bake/images/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "bake/files.h"
#include "bake/program.h"

namespace tamber::bake {

Image Image::FromPng(std::string_view png) {
  int width = 0, height = 0, channels = 0;
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                            &width, &height, &channels, sizeof(Pixel)),
      stbi_image_free);
  if (!decoded) throw std::runtime_error("not a readable picture");
  Image image(width, height);
  std::memcpy(image.pixels.data(), decoded.get(), image.pixels.size() * sizeof(Pixel));
  return image;
}

Image Image::FromSvg(const Path& file) {
  const ScratchFolder scratch;
  RunProgram({"rsvg-convert", "--output", scratch / "drawn.png", file});
  return FromPng(ReadBytes(scratch / "drawn.png"));
}

std::string Image::ToPng() const {
  std::string png;
  const auto append = [](void* target, void* data, int size) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, sizeof(Pixel), pixels.data(), 0)) {
    throw std::runtime_error("the picture cannot be encoded");
  }
  return png;
}

void Image::BleedColours() {
  // A flood outwards from everything visible, so each clear pixel takes the nearest colour.
  std::vector<uint8_t> reached(pixels.size());
  std::vector<int> queue;
  for (int i = 0; i < std::ssize(pixels); ++i) {
    reached[i] = pixels[i][3] > 0;
    if (reached[i]) queue.push_back(i);
  }
  for (size_t next = 0; next < queue.size(); ++next) {
    const int from = queue[next];
    const int x = from % width;
    for (const int to : {x > 0 ? from - 1 : -1, x + 1 < width ? from + 1 : -1, from - width, from + width}) {
      if (to < 0 || to >= std::ssize(pixels) || reached[to]) continue;
      reached[to] = true;
      pixels[to] = pixels[from];
      pixels[to][3] = 0;
      queue.push_back(to);
    }
  }
}

}  // namespace tamber::bake
