/*
 * Checks that a table read from arbitrary XML is written as text that survives another round.
 */
#include "fuzz.h"
#include "sample_table.h"

void Fuzz(std::string_view input) {
  SampleTable table;
  try {
    table = engine::FromXml<SampleTable>(input);
  } catch (const engine::XmlError&) {
    return;
  }
  // Texts are compared because Row defines no equality.
  const std::string written = engine::ToXml(table);
  Require(engine::ToXml(engine::FromXml<SampleTable>(written)) == written, "what is written reads back");
}
