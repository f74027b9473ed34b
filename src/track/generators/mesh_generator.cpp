/*
 * Holds the texture arithmetic that the generators share: pixel rectangles become UV windows, and
 * a walk advances an offset that callers feed into such a window.
 */
#include "track/generators/mesh_generator.h"

#include "track/track_material.h"

namespace tamber {

TextureWindow TextureWindow::Of(const engine::Rect& rect, const TrackMaterial& material) {
  const float width = material.TextureWidth, height = material.TextureHeight;
  // Pixel rows count downwards but V upwards, hence the 1 minus. A rectangle at x 0, 256 wide, in
  // a 1024 texture spans U from 0 to 255/1024.
  return {rect.x / width, (rect.x + rect.width - 1) / width, 1 - rect.y / height,
          1 - (rect.y + rect.height - 1) / height};
}

TextureWalk::TextureWalk(TextureRun& run, float textureLength, int rowSpacing)
    : run(run), step(1.f / std::max(1, engine::CeilToInt(textureLength / rowSpacing))) {}

float TextureWalk::Mirrored(size_t row) {
  // Row 0 takes no step, so a chunk begins at the offset where the last one ended. With a step of
  // 0.5 the rows then read 0, 0.5, 1, 0.5, 0.
  const float offset = Wrapping(row);
  if (row > 0 && (offset >= kNearEnd || offset <= kNearStart)) {
    run.lastUVoffset = offset >= kNearEnd ? 1 : 0;
    run.lastUVsign *= -1;
  }
  return engine::Clamp01(run.lastUVoffset);
}

float TextureWalk::Wrapping(size_t row) {
  if (row > 0) run.lastUVoffset += step * run.lastUVsign;
  return run.lastUVoffset;
}

MeshBuilder::Row<5> ArchRow(const std::array<Vector3, 5>& positions, Color32 color,
                            const TextureWindow& window, float wallShare, float offset) {
  // A wall share of 0.2 puts the five vertices at shares 1, 0.8, 0.5, 0.2 and 0 of the window's
  // width.
  const float left = window.U(wallShare), right = window.U(1 - wallShare);
  const float across[] = {window.u1, right, left + (right - left) * 0.5f, left, window.u0};
  MeshBuilder::Row<5> row;
  for (size_t i = 0; i < row.size(); ++i) row[i] = {positions[i], color, {across[i], window.V(offset)}};
  return row;
}

}  // namespace tamber
