/*
 * Decodes arbitrary bytes and reads the text as a table; only coded input may throw.
 */
#include "engine/io/binary.h"
#include "foundation/l_tool.h"
#include "fuzz.h"
#include "sample_table.h"

void Fuzz(std::string_view input) {
  using tamber::LTool;
  std::string text;
  try {
    text = LTool::TextOf(input);
  } catch (const engine::BinaryError&) {
    Require(LTool::IsCoded(input), "only the coded form can be cut short");
    return;
  }
  // The 42 tells this row from a default one, whose id is 0.
  SampleTable table{Row{.id = 42}};
  if (!LTool::OpenSerializedInfoByContent(text, table)) {
    Require(table.size() == 1 && table[0].id == 42, "a failed read leaves the table alone");
  }
}
