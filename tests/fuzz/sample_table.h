/*
 * Gives fuzz targets one row type that mixes attributes, elements, optional values, lists and
 * nested rows, so that a single table drives the XML mapper through many shapes.
 */
#pragma once

#include "engine/core/fields.h"
#include "engine/io/xml.h"
#include "engine/math/curve.h"

/// A row with a field of every shape that the XML mapper knows.
struct Row {
  static void Describe(engine::Fields<Row>& fields) {
    fields.Add("id", &Row::id).Attribute();
    fields.Add("tag", &Row::tag).Attribute();
    fields.Add("name", &Row::name);
    fields.Add("on", &Row::on);
    fields.Add("wrap", &Row::wrap);
    fields.Add("rate", &Row::rate);
    fields.Add("prices", &Row::prices);
    fields.Add("pair", &Row::pair);
    fields.Add("next", &Row::next);
    fields.Add("parts", &Row::parts).Mark(engine::kXmlInline, "item");
  }

  int id = 0;
  std::optional<std::string> tag;
  std::string name;
  bool on = false;
  engine::WrapMode wrap{};
  std::optional<float> rate;
  std::vector<int64_t> prices;
  std::array<uint8_t, 2> pair{};
  // A row cannot hold itself by value, hence the pointer, and null ends the chain.
  std::shared_ptr<Row> next;
  std::vector<Row> parts;
};

using SampleTable = std::vector<Row>;
