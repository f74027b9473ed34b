#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// The live renderers. Once a frame it tells the objects that have entered or left the cameras' view.
class RendererList {
 public:
  static const std::vector<Renderer*>& Live();
  static void Add(Renderer& renderer);
  static void Remove(Renderer& renderer);

 private:
  static void UpdateVisibility();
};

}  // namespace engine
