/*
 * Checks that a road piece read from arbitrary bytes is written in a form that reads back and is
 * written identically.
 */
#include "fuzz.h"
#include "leveldata/data_serializer.h"
#include "track/segment.h"

namespace {

using namespace tamber;

/// Empty for bytes that hold no road piece.
std::string Rewritten(std::string_view bytes) {
  const RecordPointer piece = DataSerializer::Deserialize(bytes, SegmentFactory::Instance());
  return piece ? DataSerializer::Serialize(*piece, SegmentFactory::Instance()) : std::string();
}

}  // namespace

void Fuzz(std::string_view input) {
  std::string written;
  try {
    written = Rewritten(input);
  } catch (const LevelDataError&) {
    return;
  }
  // Outside the try, so a LevelDataError from our own output is not excused as bad input.
  Require(written.empty() || Rewritten(written) == written, "what is written reads back");
}
