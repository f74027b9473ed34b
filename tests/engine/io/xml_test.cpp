/*
 * Checks that a Crate goes through XML and back. Describe ties each member to an attribute or
 * element, and inner makes the type recursive. The tests parse a table written by hand, write a
 * crate and read it again, and give ReadXml broken text whose error has to name the source and
 * line.
 */
#include "engine/io/xml.h"

#include "engine/math/curve.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Crate {
  static void Describe(Fields<Crate>& fields) {
    fields.Add("id", &Crate::id).Attribute().AtLeast("0");
    fields.Add("name", &Crate::name).Mark(kXmlName, "Name");
    fields.Add("open", &Crate::open);
    fields.Add("wrap", &Crate::wrap);
    fields.Add("weight", &Crate::weight).AtLeast("0");
    fields.Add("prices", &Crate::prices);
    // The items stand directly inside the crate, each as <item>, whereas prices has an element of
    // its own around its numbers.
    fields.Add("inner", &Crate::inner).Mark(kXmlInline, "item");
    fields.Add("cache", &Crate::cache).Mark(kXmlSkip);
  }
  bool operator==(const Crate&) const = default;

  int id = 7;
  std::string name = "crate";
  bool open = false;
  WrapMode wrap = WrapMode::Once;
  std::optional<float> weight;
  std::vector<int> prices;
  std::vector<Crate> inner;
  int cache = 0;
};

TEST(Xml, ReadsATableAndKeepsDefaults) {
  // The three bytes are the UTF-8 byte order mark, which has to be passed over before the
  // declaration.
  const auto rows = FromXml<std::vector<Crate>>(
      "\xEF\xBB\xBF"
      R"(<?xml version="1.0" encoding="utf-8"?>
    <ArrayOfCrate xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
      <!-- a comment -->
      <Crate id="1">
        <weight> 2.5 </weight><Name> 金&amp;<![CDATA[<币>]]></Name><open>1</open><wrap>Loop</wrap>
        <prices><int>3</int><int>4</int></prices><item id="2"/><unknown><id>9</id></unknown><item/><cache>1</cache>
      </Crate>
      <Barrel/>
      <Crate><Name/><weight xsi:nil="true"/></Crate>
    </ArrayOfCrate>)");
  // The name keeps its leading space and joins plain text with CDATA, while the number drops the
  // spaces around it. The unknown element is skipped with the id inside it, and cache stays 0
  // though the text says 1. In the last crate an empty Name gives "" and not the default, and a
  // nil weight stays unset.
  const Crate full{1, " 金&<币>", true, WrapMode::Loop, 2.5f, {3, 4}, {Crate{.id = 2}, Crate{}}};
  EXPECT_THAT(rows, ElementsAre(full, Crate{.name = ""}));
}

TEST(Xml, WritesWhatItReads) {
  // XML readers turn a raw "\r\n" into "\n", so both characters have to be written as numeric
  // references to survive. The lone space must not be taken for indentation either.
  const Crate crate{.name = "a<b\r\n", .open = true, .prices = {3}, .inner = {{.name = " ", .weight = 0.1f}}};
  const std::string line = ToXml(crate, {.indent = false});
  EXPECT_THAT(line, HasSubstr(R"( id="7"><Name>a&lt;b&#13;&#10;</Name><open>true</open><wrap>Once</wrap>)"
                              R"(<prices><int>3</int></prices><item id="7">)"));
  EXPECT_EQ(FromXml<Crate>(line), crate);
  EXPECT_EQ(FromXml<Crate>(ToXml(crate)), crate);
}

TEST(Xml, MalformedTextNamesItsPlaceAndChangesNothing) {
  // Each tag is properly closed, so depth is the only thing wrong. It has to end in an error
  // before the recursion exhausts the stack.
  std::string bottomless = "<Crate>";
  for (int i = 0; i < 50'000; ++i) bottomless += "<item>";
  for (int i = 0; i < 50'000; ++i) bottomless += "</item>";
  const std::pair<std::string, std::string> cases[] = {
      {"", ":1:"},
      {"404 not found", ":1:"},
      {"<Crate>\n<open>true</Crate>", ":2:"},
      {"<Crate><Name>cut", ":1:"},
      {"<Crate/>\n<Crate/>", ":2:"},
      {"<Barrel/>", ":1: expected <Crate>"},
      {"<Crate id='1'>\n\n<open>yes</open></Crate>", ":3: open"},
      {"<Crate id='99999999999'/>", ":1: id"},
      {"<Crate><wrap>Sideways</wrap></Crate>", ":1: wrap"},
      {"<Crate><weight/></Crate>", ":1: weight"},
      {"<Crate>\n<weight>-0.5</weight></Crate>", ":2: weight: -0.5 is below 0"},
      {"<Crate id='-3'/>", ":1: id: -3 is below 0"},
      {"<Crate><Name><b/></Name></Crate>", ":1:"},
      {bottomless + "</Crate>", ":1: nested too deeply"},
  };
  for (const auto& [text, place] : cases) {
    Crate crate{.id = 42};
    EXPECT_THAT([&] { ReadXml(TypeOf<Crate>(), &crate, text, {.source = "crates.xml"}); },
                ThrowsMessage<XmlError>(HasSubstr("crates.xml" + place)));
    EXPECT_EQ(crate, Crate{.id = 42});
  }
}

}  // namespace
}  // namespace engine
