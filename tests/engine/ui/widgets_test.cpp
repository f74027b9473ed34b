/*
 * Drives the user interface offscreen: forms are spawned from text, pointer, key and text input is
 * fed in, frames are stepped, and the outcome is read from rectangles, recorded numbers, text
 * layouts or captured pixels. Interface gives its tests a canvas with a Form as root, where a
 * click named in the text ends up as a number in Form::picks. The later tests set letters on glyph
 * pages that outlive a single test, so several choose sizes or letters that others leave alone.
 * LimitNewGlyphs, switched on, imposes a frame's limit on new letters, and has to be switched off
 * again.
 */
#include <chrono>

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "engine/render/display.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "engine/ui/containers.h"
#include "engine/ui/glyphs.h"
#include "engine/ui/immediate.h"
#include "support/input_steps.h"

namespace engine {
namespace {

using testing::ElementsAre;

struct Form : Component {
  struct Slot {
    static void Describe(Fields<Slot>& fields) { fields.Add("count", &Slot::count); }
    Ref<Label> count;
  };

  static void Describe(Fields<Form>& fields) {
    // Most forms here hold neither.
    fields.Add("ok", &Form::ok).Optional();
    fields.Add("okText", &Form::okText).Optional();
    fields.Add("slots", &Form::slots);
    // Makes Pick callable by name from the text, where click: [Pick, 3] calls it with 3.
    fields.Message("Pick", &Form::Pick);
  }
  void Pick(int number) { picks.push_back(number); }

  Ref<Button> ok;
  Ref<Label> okText;
  std::vector<Slot> slots;
  std::vector<int> picks;
};
ENGINE_COMPONENT(Form)

struct Interface : testing::Test {
  void Show(const std::string& children) {
    // The text is appended under the children key, so it has to be list items of one indent. The
    // root stretches over the canvas, so places in the text count from the canvas centre unless an
    // anchor says otherwise.
    root = Spawn("Canvas: {}\nstretch: all\nForm: {}\nchildren:\n" + children);
  }
  template <class T>
  Ref<T> Part(std::string_view name) const {
    // The name must exist, since the object found is used unchecked. Inactive objects are found
    // too, as Inner below shows.
    return root->FindDescendant(name)->Find<T>();
  }
  Rect AreaOf(std::string_view name) const { return Part<UiRect>(name)->CanvasArea(); }
  const std::vector<int>& Picks() const { return root->Find<Form>()->picks; }

  Ref<SceneObject> root;
};

TEST_F(Interface, RectanglesFollowTheirAnchorsWhenAParentIsResized) {
  Show(R"(
  - name: Bar
    anchor: TopLeft
    pivot: TopLeft
    at: [10, -20]
    size: [200, 100]
    children:
      - name: Inner
        stretch: [10, 20, 30, 40]
        active: false
        children: [{name: Corner, anchor: BottomRight, size: 10}])");
  // The canvas is 720 by 1280 with its origin in the middle and y upwards, so its top left is
  // (-360, 640). Moved by (10, -20) and hung from its own top left, Bar covers y 520 to 620.
  EXPECT_EQ(AreaOf("Bar"), (Rect{-350, 520, 200, 100}));
  // The insets are left, top, right and bottom: 200 - 10 - 30 = 160 wide, 100 - 20 - 40 = 40 high,
  // starting at y 520 + 40.
  EXPECT_EQ(AreaOf("Inner"), (Rect{-340, 560, 160, 40}));
  Part<UiRect>("Bar")->SetSize({300, 200});
  EXPECT_EQ(AreaOf("Inner"), (Rect{-340, 460, 260, 140}));
  EXPECT_EQ(AreaOf("Corner").Center(), (Vector2{-80, 460}));

  const auto copy = Instantiate(root->FindChild("Bar"), root);
  EXPECT_EQ(copy->Find<UiRect>()->CanvasArea(), AreaOf("Bar"));
}

TEST_F(Interface, AScaledCanvasKeepsItsReferenceSizeInView) {
  Spawn("Canvas: {referenceSize: [360, 480]}");
  // The screen of 720 by 1280 is 2 times the reference width and 2.67 times its height. The
  // smaller scale is used, so the canvas gains height, 1280 / 2 = 640, rather than losing width.
  EXPECT_EQ(CanvasSize(), (Vector2{360, 640}));
  EXPECT_EQ(CanvasToScreen({180, 0}), (Vector2{720, 640}));
}

TEST_F(Interface, TheTvKeyOnlyAppliesOnATv) {
  // The tv key stands before at and scale, which would override it if the order of keys counted.
  const std::string child = "  - {name: A, size: 10, tv: {at: [50, 0], scale: 2}, at: [1, 0], scale: 3}";
  Show(child);
  EXPECT_EQ(AreaOf("A"), (Rect{-14, -15, 30, 30}));
  Env().tv = true;
  Show(child);
  EXPECT_EQ(AreaOf("A"), (Rect{40, -10, 20, 20}));
}

TEST_F(Interface, FieldsBindToDescendantsOfTheirNames) {
  Show(R"(
  - {name: ok, Button: {}, children: [{name: okText, children: [{text: 好}]}]}
  - {name: slots, children: [{children: [{name: count, text: $i}], repeat: {count: 2}}]})");
  const Form& form = *root->Find<Form>();
  EXPECT_EQ(form.ok, Part<Button>("ok"));
  // okText itself has no Label; the one on its child is taken.
  EXPECT_EQ(form.okText->text, "好");
  ASSERT_EQ(form.slots.size(), 2u);
  EXPECT_EQ(form.slots[1].count->text, "1");
}

TEST_F(Interface, ATapReachesTheTopmostControlThatIsNotCutOffOrCovered) {
  Show(R"(
  - {size: [600, 100], click: [Pick, 1], children: [{size: 600, paint: "#ff0000"}]}
  - {size: 100, at: [100, 0], click: [Pick, 2], rotation: [0, 0, 45], DrawOrder: {}}
  - {size: 100, at: [100, 0], click: [Pick, 3]}
  - {size: 50, at: [-100, 0], PointerArea: {}}
  - {size: 50, at: [-200, 0], ClipMask: {}, children: [{size: 100, click: [Pick, 4]}]}
  - {size: 50, at: [250, 0], click: [Pick, 5], Button: {interactable: false}})");
  // In turn: 1; then 2, which DrawOrder lifts over 3; then 3, as the turned square of 2 reaches
  // 70.7 along the axes and 45 + 45 = 90 is past its edge; none, under the PointerArea; 4; then 1,
  // because the mask ends at x -225 and cuts 4 off; and none, as the disabled button takes the tap
  // and keeps it from 1.
  for (const Vector2 point : {Vector2{0, 0}, {100, 0}, {145, 45}, {-100, 0}, {-200, 0}, {-240, 0}, {250, 0}})
    TapAt(point);
  Drag({0, 0}, {0, 300});
  EXPECT_THAT(Picks(), ElementsAre(1, 2, 3, 4, 1));
  EXPECT_TRUE(IsOverButton(CanvasToScreen({0, 0})));
  EXPECT_FALSE(IsOverButton(CanvasToScreen({-100, 0})));
}

TEST_F(Interface, ATapIsAPressAndAReleaseOnOneControlWithNoSwipeBetween) {
  Show("  - {name: Buy, size: 400, click: [Pick, 1]}");
  const struct {
    Vector2 from, to;
    bool taps;
  } cases[] = {{{0, 0}, {10, 0}, true},
               {{-150, -150}, {150, 150}, false},
               {{0, -100}, {0, 100}, false},
               {{0, 300}, {0, 0}, false},
               {{0, 0}, {0, 300}, false}};
  for (const auto& c : cases) {
    Drag(c.from, c.to);
    EXPECT_EQ(Picks().size(), size_t(c.taps)) << &c - cases;
    root->Find<Form>()->picks.clear();
  }
  // Out and back again is a swipe too.
  input::FeedPointerButton(true, CanvasToScreen({0, 0}));
  StepFrames(1);
  input::FeedPointerMove(CanvasToScreen({0, 150}));
  StepFrames(1);
  // The release is back where the press was, so the farthest point has to be judged, not the
  // distance between the two.
  input::FeedPointerButton(false, CanvasToScreen({0, 0}));
  StepFrames(1);
  EXPECT_THAT(Picks(), ElementsAre());
}

TEST_F(Interface, APressMadeBeforeAControlCameOnShowReachesNothingOnIt) {
  // The first tap opens an offer in the same place; the second comes in the same stall of the window.
  Show(
      "  - {name: Open, size: 200, click: [Pick, 1]}\n  - {name: Offer, size: 200, click: [Pick, 2], active: "
      "false}");
  Part<Button>("Open")->clicked.Add([&] { root->FindChild("Offer")->SetActive(true); });
  // Both taps are queued before a frame is stepped, so the second press was made while Offer was
  // still hidden.
  for (int tap = 0; tap < 2; ++tap) {
    input::FeedPointerButton(true, CanvasToScreen({0, 0}));
    input::FeedPointerButton(false, CanvasToScreen({0, 0}));
  }
  StepFrames(4);
  EXPECT_THAT(Picks(), ElementsAre(1));
  // A finger that was down as the offer came, and lifts on it.
  root->FindChild("Offer")->SetActive(false);
  input::FeedPointerButton(true, CanvasToScreen({300, 0}));
  StepFrames(1);
  root->FindChild("Offer")->SetActive(true);
  input::FeedPointerMove(CanvasToScreen({0, 0}));
  StepFrames(1);
  input::FeedPointerButton(false, CanvasToScreen({0, 0}));
  StepFrames(1);
  EXPECT_THAT(Picks(), ElementsAre(1));
  TapAt({0, 0});
  EXPECT_THAT(Picks(), ElementsAre(1, 2));
}

TEST_F(Interface, AHandlerMayDestroyItsButtonAndAnUnknownMessageIsAFault) {
  Show("  - {name: A, size: 100, Button: {}}\n  - {name: B, at: [200, 0], size: 100, click: Nonsense}");
  Part<Button>("A")->clicked.Add([&] { root->FindChild("A")->DestroyNow(); });
  TapAt({0, 0});
  TapAt({200, 0});
  EXPECT_EQ(TakeFaults(), 1);
}

TEST_F(Interface, DraggingAListScrollsItInsteadOfClickingItsRows) {
  Show(R"(
  - name: List
    size: [200, 300]
    ScrollList: {}
    children:
      - name: content
        anchor: Top
        pivot: Top
        column: 0
        children: [{name: "Row${i}", size: [200, 100], click: [Pick, $i], repeat: {count: 10}}])");
  const auto list = Part<ScrollList>("List");
  Drag({0, -100}, {0, 100});
  EXPECT_NEAR(list->Offset(), 200, 0.5);
  // The drag has scrolled the list by 200. Its top is at y 150, so y 100 is 50 below it, and 200 +
  // 50 = 250 falls in Row2. The next tap, at y -200, is under the bottom edge at -150, where
  // cut-off rows take no tap.
  TapAt({0, 100});
  TapAt({0, -200});
  EXPECT_THAT(Picks(), ElementsAre(2));

  list->Reveal(*Part<UiRect>("Row9"));
  EXPECT_EQ(list->Offset(), 700);
  root->FindDescendant("Row0")->SetActive(false);
  StepFrames(2);
  // Nine rows are left, so the offset is pulled back to 900 - 300.
  EXPECT_EQ(list->Offset(), 600);
}

TEST_F(Interface, AGridFillsRowByRowAndARowMeasuresItsText) {
  Show(R"(
  - {name: Grid, grid: [2, 10], children: [{name: "Cell${i}", size: 40, repeat: {count: 3}}]}
  - {name: Row, row: 5, children: [{size: 20}, {text: 金币, fontSize: 30}]})");
  // Two columns of 40 with a gap of 10 make 90 by 90 around the centre, so the cell centres are at
  // 25 and -25.
  EXPECT_EQ(AreaOf("Cell1").Center(), (Vector2{25, 25}));
  EXPECT_EQ(AreaOf("Cell2").Center(), (Vector2{-25, -25}));
  EXPECT_EQ(AreaOf("Row").Size(), (Vector2{85, 30}));
}

TEST_F(Interface, TogglesSlidersAndTextBoxesTakeInput) {
  Show(R"(
  - {name: A, size: 50, at: [0, 200], Toggle: {exclusive: true, isOn: true}, children: [{name: whenOn}]}
  - {name: B, size: 50, at: [100, 200], Toggle: {exclusive: true}, click: [Pick, 7]}
  - {name: S, size: [200, 20], Slider: {draggable: true, maxValue: 10}, children: [{name: bar, stretch: all, paint: "#ffffff"}]}
  - {name: T, size: 50, at: [0, -200], TextBox: {maxLength: 3}, children: [{name: typed, text: ""}]})");
  TapAt({100, 200});
  // B is on already, and tapping an exclusive toggle again sends no second message.
  TapAt({100, 200});
  EXPECT_THAT(Picks(), ElementsAre(7));
  EXPECT_FALSE(root->FindDescendant("A/whenOn")->IsActiveSelf());

  // Starts on the slider and keeps hold of it after leaving it upwards. An x of 50 is 150 from the
  // left end of 200, so 0.75 of 10.
  Drag({-90, 0}, {50, 300});
  EXPECT_FLOAT_EQ(Part<Slider>("S")->Value(), 7.5f);
  EXPECT_FLOAT_EQ(Part<Picture>("bar")->fill, 0.75f);

  TapAt({0, -200});
  // The limit of 3 counts characters, not bytes: 跑 is dropped, then Backspace takes 狸.
  input::FeedText("小狐狸跑");
  StepFrames(1);
  PressKey(Key::Backspace);
  TapAt({300, 300});
  input::FeedText("x");
  StepFrames(1);
  EXPECT_EQ(Part<Label>("typed")->text, "小狐");
}

TEST(TextLayout, WrapsWithoutStartingALineWithPunctuationOrCuttingWords) {
  const TextStyle style{.fontSize = 20, .align = Align::TopLeft, .shrink = false};
  const TextLayout chinese = LayOutText("一二三，四", style, {60, 0});
  // Three characters fit in 60, which would put the comma first on the second line, so 三 goes down
  // with it and starts that line.
  ASSERT_EQ(chinese.lineCount, 2);
  EXPECT_EQ(chinese.letters[2].position.x, 0);
  const TextLayout latin = LayOutText("ab cdefg", style, {70, 0});
  EXPECT_EQ(latin.letters[2].position.x, 0);
  EXPECT_EQ(LayOutText("a\n\nb", style, {}).lineCount, 3);
}

TEST(TextLayout, ShrinksToFitAndReportsWhatItCannotShow) {
  const TextStyle style{.fontSize = 40, .wrap = false};
  // Four characters at 40 need 160; at 100 / 4 = 25 they fit. A width of 60 would need 15, which
  // is below what shrinking allows, so that text overflows.
  EXPECT_EQ(LayOutText("一二三四", style, {100, 40}).fontSize, 25);
  EXPECT_FALSE(LayOutText("一二三四", style, {100, 40}).overflows);
  EXPECT_TRUE(LayOutText("一二三四", style, {60, 40}).overflows);
  EXPECT_EQ(LayOutText("好🦊", style, {}).missing, "🦊");
}

TEST(TextLayout, ReadsColourTagsAndShowsMalformedOnes) {
  const TextLayout layout = LayOutText("a<color=#ff0000>b</color>c", {}, {});
  ASSERT_EQ(layout.letters.size(), 3u);
  EXPECT_EQ(layout.letters[1].color, Color::kRed);
  EXPECT_EQ(layout.letters[2].color, std::nullopt);
  // zz is no hex number, so the opening tag stays as 15 letters and the closing one as 8.
  EXPECT_EQ(LayOutText("<color=#ff00zz></color>", {}, {}).letters.size(), 23u);
}

TEST_F(Interface, AWindowsFrameSetsOnlySoManyNewLettersAndTheFramesAfterItTheRest) {
  Display display({.width = 720, .height = 1280, .offscreen = true});
  Show(R"(
  - {size: [700, 1200], children: [{name: Words, stretch: all, text: 口, fontSize: 37}]})");
  StepFrames(1);
  const int oneLetter = display.DrawFrame().triangles;
  // Some fifty letters that no other test sets at this size.
  Part<Label>("Words")->text =
      "甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥金木水火土日月星风云雷电山川河海江湖草花树林鸟鱼虫兽春夏秋"
      "冬东南西北";
  StepFrames(1);
  std::vector<int> triangles;
  for (int frame = 0; frame < 6; ++frame) triangles.push_back(display.DrawFrame().triangles - oneLetter);
  EXPECT_LT(triangles.front(), triangles.back()) << "the first frame leaves some letters for later";
  EXPECT_EQ(triangles.back(), triangles[triangles.size() - 2]) << "then all of them are there";
  // 56 letters less the one in the count before, at two triangles each, make 110; the bound leaves
  // some slack.
  EXPECT_GE(triangles.back(), 2 * 50);
}

TEST_F(Interface, LettersDrawnBeforeStillShowOnADisplayOpenedAnew) {
  Show(R"(
  - {stretch: all, paint: "#000000"}
  - {size: [600, 300], children: [{text: 田, fontSize: 200, color: "#ffffff"}]})");
  StepFrames(1);
  const auto inkIn = [](const std::shared_ptr<Texture>& picture) {
    return std::ranges::count_if(picture->Pixels(), [](Color32 c) { return c.r > 200; });
  };
  long first = 0;
  {
    Display display({.width = 720, .height = 1280, .offscreen = true});
    first = inkIn(display.Capture());
  }
  // Keeps two blank pictures from passing as equal.
  ASSERT_GT(first, 1000);
  Display again({.width = 720, .height = 1280, .offscreen = true});
  EXPECT_EQ(inkIn(again.Capture()), first);
}

TEST_F(Interface, DrawsLayersModelsFillsAndChineseTextInOrder) {
  Display display({.width = 720, .height = 1280, .offscreen = true});
  Show(R"(
  - {stretch: all, paint: "#0000ff"}
  - {scale: 200, position: [0, 300, -2000], MeshRenderer: {mesh: cube, material: {color: "#00ff00", lit: false}}}
  - {size: 100, at: [0, 300], paint: "#ff0000", Picture: {fill: 0.25, fillMode: Clockwise}}
  - {size: 100, at: [0, -300], GroupAlpha: {alpha: 0.5}, ClipMask: {}, children: [{size: 200, paint: "#ff0000"}]}
  - {size: [300, 200], paint: "#0000ff", Button: {}, children: [{text: 口, fontSize: 100, Label: {outline: 4, outlineColor: "#000000"}}]})");
  StepFrames(1);
  ImmediateButton({0, 0, 100, 40}, "");
  const auto picture = display.Capture();
  // Turns canvas places into pixels of the 720 by 1280 capture, whose rows count from the bottom.
  const auto at = [&](float x, float y) { return picture->Pixel(360 + int(x), 640 + int(y)); };
  const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  // A quarter filled clockwise from the top is the top right one; to its left the green cube
  // shows.
  EXPECT_EQ(at(25, 325), red);
  EXPECT_EQ(at(-25, 325), green);
  EXPECT_NEAR(at(0, -300).r, 128, 2);
  EXPECT_EQ(at(70, -300), blue);
  // The immediate button sits here: its rectangle counts from the top left corner.
  EXPECT_NE(at(-350, 630), blue);

  // Across the character's left stroke to its hollow middle.
  std::vector<int> greys;
  for (float x = -60; x <= 0; ++x) {
    const Color32 c = at(x, 0);
    // -1 is the blue ground, 0 the black outline, 255 the white letter; 1 marks a blended edge
    // pixel, which is skipped.
    const int kind = c == blue ? -1 : c.r == c.b && c.r % 255 == 0 ? c.r : 1;
    if (kind != 1 && (greys.empty() || greys.back() != kind)) greys.push_back(kind);
  }
  EXPECT_THAT(greys, ElementsAre(-1, 0, 255, 0, -1));
}

struct PlacedGlyph {
  // Keeps the page alive for as long as this exists, which matters where a test waits for a page
  // to go.
  std::shared_ptr<Texture> page;
  Rect region;
};

// Lays the text out unwrapped and collects what EmitGlyphs draws. A letter still waiting to be set
// is not emitted, so under LimitNewGlyphs the result may be shorter than the text.
std::vector<PlacedGlyph> GlyphsOf(std::string_view text, int fontSize) {
  std::vector<PlacedGlyph> placed;
  const TextLayout layout = LayOutText(text, {.fontSize = fontSize, .wrap = false}, {4000, 400});
  EmitGlyphs(layout, {}, {},
             [&](const std::shared_ptr<Texture>& page, const Rect&, const Rect& region, const Color&) {
               placed.push_back({page, region});
             });
  return placed;
}

/// The alpha of a glyph's pixels, row by row.
std::vector<uint8_t> InkOf(const PlacedGlyph& glyph) {
  const float width = float(glyph.page->Width()), height = float(glyph.page->Height());
  std::vector<uint8_t> ink;
  // Rounded, as a fraction times the size may land just under a whole pixel, and truncating would
  // lose a row.
  for (int y = RoundToInt(glyph.region.y * height); y < RoundToInt(glyph.region.Max().y * height); ++y) {
    for (int x = RoundToInt(glyph.region.x * width); x < RoundToInt(glyph.region.Max().x * width); ++x)
      ink.push_back(glyph.page->Pixel(x, y).a);
  }
  return ink;
}

TEST(Glyphs, APageGrowsAsLettersComeAndKeepsTheOnesAlreadyDrawn) {
  const std::vector<PlacedGlyph> first = GlyphsOf("A", 60);
  ASSERT_EQ(first.size(), 1u);
  const std::vector<uint8_t> ink = InkOf(first[0]);
  ASSERT_TRUE(std::ranges::any_of(ink, [](uint8_t alpha) { return alpha > 200; }));
  const int firstHeight = first[0].page->Height();
  EXPECT_LT(firstHeight, 512) << "a page that holds one letter stays small";

  constexpr std::string_view kMany = "BCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // The first call makes the page grow, maybe midway through the text; the second finds the
  // letters set and gives their final places.
  GlyphsOf(kMany, 120);
  const std::vector<PlacedGlyph> many = GlyphsOf(kMany, 120);
  ASSERT_EQ(many.size(), kMany.size());
  const std::shared_ptr<Texture> grown = many.back().page;
  EXPECT_GT(grown->Height(), firstHeight);
  EXPECT_EQ(grown->Width(), first[0].page->Width());

  const std::vector<PlacedGlyph> again = GlyphsOf("A", 60);
  EXPECT_EQ(again[0].page, grown);
  EXPECT_EQ(InkOf(again[0]), ink);
  for (const PlacedGlyph& glyph : many) {
    EXPECT_EQ(glyph.page, grown) << "the page grew instead of starting another";
    EXPECT_LE(glyph.region.Max().y, 1.f);
    EXPECT_TRUE(std::ranges::any_of(InkOf({grown, glyph.region}), [](uint8_t alpha) { return alpha > 200; }));
  }
}

TEST(Glyphs, LettersThatWaitForAFullPageInAWindowsFrameFollowInLaterOnes) {
  ASSERT_EQ(GlyphsOf("A", 60).size(), 1u);
  // Too many and too large for one frame or for a first page.
  constexpr std::string_view kMany = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<PlacedGlyph> placed;
  // Real time bounds the loop, so letters that never come fail the test instead of hanging it.
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       placed.size() < kMany.size();) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "some letters never showed";
    LimitNewGlyphs(true);
    EXPECT_EQ(GlyphsOf("A", 60).size(), 1u) << "a letter already set shows meanwhile";
    placed = GlyphsOf(kMany, 120);
    LimitNewGlyphs(false);
  }
  for (const PlacedGlyph& glyph : placed)
    EXPECT_TRUE(std::ranges::any_of(InkOf(glyph), [](uint8_t alpha) { return alpha > 200; }));
}

/// Sets distinct letters, from `next` on, until one lands on a page that did not hold the letters before it
/// (or on the page that the first one grows into), and gives that page.
std::shared_ptr<Texture> FillPage(int fontSize, char32_t& next) {
  // next goes on from call to call, so a letter is not used twice; at(0) throws if the letter was
  // not set.
  const std::shared_ptr<Texture> start = GlyphsOf(EncodeUtf8(std::u32string(1, next++)), fontSize).at(0).page;
  for (int letter = 0; letter < 1000; ++letter) {
    const std::shared_ptr<Texture> page =
        GlyphsOf(EncodeUtf8(std::u32string(1, next++)), fontSize).at(0).page;
    if (page != start) return page;
  }
  ADD_FAILURE() << "a thousand letters fitted on one page";
  return start;
}

bool PagesHeld(const Ref<SceneObject>& sign) {
  std::vector<const Texture*> pages;
  for (const auto& material : sign->Find<MeshRenderer>()->SharedMaterials())
    pages.push_back(material->texture.get());
  return !pages.empty() && KeepGlyphPages(pages);
}

TEST(Glyphs, APageThatFillsHandsOnTheLettersStillDrawnWithNoneShowingBlankAndThenGoes) {
  char32_t next = U'\u4e00';
  FillPage(120, next);  // past the page that the first one grows into
  // More than a window's frame may set.
  constexpr std::string_view kShown = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Weak, so that the test itself does not keep the page alive.
  std::weak_ptr<Texture> full;
  std::vector<std::vector<uint8_t>> inks;
  for (const PlacedGlyph& glyph : GlyphsOf(kShown, 61)) {
    full = glyph.page;
    inks.push_back(InkOf(glyph));
  }
  const std::shared_ptr<Texture> later = FillPage(120, next);
  ASSERT_NE(later, full.lock());

  for (int pass = 0; pass < 5; ++pass) {
    LimitNewGlyphs(true);
    const std::vector<PlacedGlyph> shown = GlyphsOf(kShown, 61);
    LimitNewGlyphs(false);
    ASSERT_EQ(shown.size(), kShown.size()) << "some letters showed blank in pass " << pass;
    // The letters may move to the later page over several passes, and their pixels have to be the
    // same from either page.
    for (size_t letter = 0; letter < shown.size(); ++letter) EXPECT_EQ(InkOf(shown[letter]), inks[letter]);
  }
  for (const PlacedGlyph& glyph : GlyphsOf(kShown, 61)) EXPECT_EQ(glyph.page, later);

  StepSeconds(kIdleGlyphSeconds);
  LimitNewGlyphs(false);
  EXPECT_TRUE(full.expired()) << "the full page stayed once no text drew from it";
  EXPECT_EQ(HeldGlyphs().pages, int(kGlyphPagesKept));
  EXPECT_EQ(GlyphsOf("a", 61).at(0).page, later);
}

TEST(WorldLabel, IsSetAgainWhenItsPageLeavesWhetherShownOrHidden) {
  const auto sign = Spawn("WorldLabel: {text: 终点, fontSize: 97}");
  StepFrames(1);
  const std::weak_ptr<Texture> first = sign->Find<MeshRenderer>()->SharedMaterials().at(0)->texture;
  char32_t next = U'\u5000';
  // Two, as the first page may only grow into a full one.
  for (int page = 0; page < 2; ++page) FillPage(126, next);
  StepFrames(1);
  EXPECT_TRUE(PagesHeld(sign));
  StepSeconds(kIdleGlyphSeconds);
  LimitNewGlyphs(false);
  EXPECT_TRUE(first.expired()) << "the sign still draws from a page that left";
  EXPECT_TRUE(PagesHeld(sign));

  // A hidden sign does not keep its pages, so once they have gone it has to be set again when
  // shown.
  sign->SetActive(false);
  FillPage(126, next);
  StepSeconds(kIdleGlyphSeconds);
  LimitNewGlyphs(false);
  EXPECT_FALSE(PagesHeld(sign));
  sign->SetActive(true);
  StepFrames(1);
  EXPECT_TRUE(PagesHeld(sign));
  EXPECT_EQ(sign->Find<MeshRenderer>()->mesh->TriangleCount(), 4);
}

TEST(WorldLabel, BuildsAQuadForEachLetterAndFollowsItsText) {
  const auto sign = Spawn("WorldLabel: {text: 终点}");
  StepFrames(1);
  EXPECT_EQ(sign->Find<MeshRenderer>()->mesh->TriangleCount(), 4);
  sign->Find<WorldLabel>()->text = "1 0 0";
  StepFrames(1);
  // Spaces get no quad: three digits at two triangles each.
  EXPECT_EQ(sign->Find<MeshRenderer>()->mesh->TriangleCount(), 6);
}

}  // namespace
}  // namespace engine
