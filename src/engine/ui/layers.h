#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// One thing on a canvas, with what its object and the object's ancestors handed down.
struct CanvasLayer {
  const SceneObject* object;
  /// Null for the root of a model.
  Widget* widget;
  Inherited state;
};

/// Everything live on all canvases, from the back to the front.
std::vector<CanvasLayer> CollectLayers();

/// Gives the interface its turns in the frame and in the drawing. Only the first call does anything.
void StartInterface();

}  // namespace engine
