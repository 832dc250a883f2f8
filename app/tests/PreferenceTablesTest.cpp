// The preference window's fixed tables, the arrowhead steps, the spacing
// grid's geometry and the arrowhead preview.
#include "app/dialogs/ArrowHeadSteps.h"
#include "app/dialogs/ArrowPicture.h"
#include "app/dialogs/CEqPrefSpaceAddition.h"
#include "app/dialogs/PreferenceTables.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/gfx/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

namespace {

using namespace vorne;
using namespace vorne::dialogs;

// Walks the table once and uses the two sets to find duplicates, so fields and spacing entries
// pair off one to one. A new row needs a field, an entry and a page of its own range, and the
// counts and lists below have to follow it.
TEST(PreferenceTables, EveryFieldAndItsPopupNameOneSpacingEntryOnOnePage) {
  std::set<int> fields, entries;
  for (const SpacingField& f : SpacingFields()) {
    SCOPED_TRACE(f.field);
    // The second member of the result is false when the number was already in the set, so a
    // repeated field fails at its own row.
    EXPECT_TRUE(fields.insert(f.field).second);
    EXPECT_TRUE(entries.insert(f.spacing).second);
    EXPECT_EQ(Get_DefineSpace_Idx_from_Msg(f.field), f.spacing);
    // A field's unit pop-up has the field's number plus 1000: 1000 and 2000 lead to the same
    // entry.
    EXPECT_EQ(Get_DefineSpace_Idx_from_Msg(f.field + 1000), f.spacing);
    EXPECT_GE(f.page, 1);
    EXPECT_LE(f.page, 17);
    EXPECT_LT(f.spacing, kSpaceEntryCount);
  }
  EXPECT_EQ(fields.size(), 136u);
  // The switches have controls of their own; 1009 and 1136 are no fields.
  for (ui::MessageT none : {1009, 2009, 1136, 2128, 2136, 2209, 2179, 2220, 999, 3000})
    EXPECT_EQ(Get_DefineSpace_Idx_from_Msg(none), -1) << none;
  // Indexed by page - 1. The numbers do not rise with the pages: page 5 starts at 1170, page 7 at
  // 1160, and page 16 at 1140 ahead of page 17 at 1130.
  const ui::PaneIDT firsts[] = {1000, 1010, 1020, 1030, 1170, 1040, 1160, 1050, 1060,
                                1070, 1080, 1090, 1100, 1110, 1120, 1140, 1130};
  for (int page = 1; page <= 17; ++page) EXPECT_EQ(FirstFieldOfPage(page), firsts[page - 1]);
  // Page 18 has no spacing field, and 0 says so.
  EXPECT_EQ(FirstFieldOfPage(18), 0);
}

TEST(PreferenceTables, FieldLimits) {
  // With limited false, LimitsOf is expected to give nothing at all and the other columns are not
  // looked at.
  struct Case {
    ui::PaneIDT field;
    bool limited, negative;
    int minimum, maximum;
  };
  // Field 1058 has an entry although both its numbers are 0, which is different from 1003 and
  // 1136, which have none.
  const Case cases[] = {{1000, true, true, -50, 0},    {1015, true, true, -25, 0},  {1033, true, true, -100, 0},
                        {1119, true, true, -200, 0},   {1101, true, true, -50, 50}, {1102, true, true, -50, 100},
                        {1138, true, true, -100, 100}, {1007, true, false, 0, 100}, {1126, true, false, 0, 50},
                        {1055, true, false, 25, 200},  {1058, true, false, 0, 0},   {1003, false, false, 0, 0},
                        {1136, false, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const auto limits = LimitsOf(c.field);
    ASSERT_EQ(limits.has_value(), c.limited);
    // An empty optional must not be dereferenced, so such a case ends here.
    if (!limits) continue;
    EXPECT_EQ(limits->negativeAllowed, c.negative);
    EXPECT_EQ(limits->minimum, c.minimum);
    EXPECT_EQ(limits->maximum, c.maximum);
  }
}

// Goes a little past both ends of the menu, from -1 to 44, so numbers outside it are covered along
// with its titles.
TEST(PreferenceTables, SpaceKindsAndMenuItemsMapBothWaysWithTheirFallbacks) {
  // Items without a kind give kind 5; kinds without an item show item 1.
  for (std::int16_t item = -1; item <= 44; ++item) {
    const std::int8_t kind = GetSpaceKindFromMenuIndex(item);
    // These items give the fallback kind. They are kept out of the round trip because kind 5 leads
    // back to item 1 and not to the item it came from: 12 gives 5, and 5 gives 1.
    const bool titled = item < 3 || item > 42 || item == 12 || item == 20 || item == 27 || item == 34;
    if (titled)
      EXPECT_EQ(kind, 5) << item;
    else
      EXPECT_EQ(GetMenuIndexFromSpaceKind(kind), item) << item;
  }
  // The braces turn the kind into an int, so a failure prints a number and not a character.
  for (std::int8_t kind : {5, 27, 34, 35, 40, -1, 100}) EXPECT_EQ(GetMenuIndexFromSpaceKind(kind), 1) << int{kind};
  // Kind 0 is an ordinary kind, at item 21, and must not be taken for "no kind".
  EXPECT_EQ(GetSpaceKindFromMenuIndex(21), 0);
  EXPECT_EQ(GetMenuIndexFromSpaceKind(0), 21);
  EXPECT_EQ(GetSpaceKindFromMenuIndex(12), 5);
}

TEST(PreferenceTables, SizeRows) {
  const ui::PaneIDT fields[] = {4005, 4006, 4007, 4008, 4009, 4013, 4014, 4015, 4018, 4019, 4022};
  // The illustrations do not follow the rows: row 5 shows figure 8 and the last row figure 5.
  const int figures[] = {0, 1, 2, 3, 4, 8, 9, 10, 6, 7, 5};
  ASSERT_EQ(SizeRows().size(), 11u);
  for (int row = 0; row < 11; ++row) {
    EXPECT_EQ(SizeRows()[row].field, fields[row]);
    EXPECT_EQ(SizeRows()[row].illustration, figures[row]);
    EXPECT_EQ(SizeRowOf(fields[row]), row);
    // A row is found by its field as well as by its pop-up, so a message from either control leads
    // to the same place.
    EXPECT_EQ(SizeRowOf(SizeRows()[row].popup), row);
  }
  EXPECT_EQ(SizeRowOf(4020), -1);
}

// A head like the factory one: box 20 x 10, p0..p4 and their mirror.
ArrowHeads Heads(int height) {
  // Heads(10) has its middle at 5, so p[0] is (12, 6), p[4] is (12, 4) and the tip p[2] is (0, 5).
  // Each q has the y of the p at the same index and 20 - x for its x.
  ArrowHeads h{};
  h.left = {5, 8, 20, height, nullptr};
  h.right = h.left;
  const int mid = height / 2;
  const GLYPH_POINT p[] = {{12, mid + 1}, {20, height}, {0, mid}, {20, 0}, {12, mid - 1}};
  const GLYPH_POINT q[] = {{8, mid + 1}, {0, height}, {20, mid}, {0, 0}, {8, mid - 1}};
  std::copy(std::begin(p), std::end(p), h.p);
  std::copy(std::begin(q), std::end(q), h.q);
  return h;
}

// Each case prepares a head, presses one button and states whether the step is taken. A taken step
// is examined by the case's own check, a refused one by comparing the whole struct.
TEST(ArrowHeadSteps, EachButtonStepsOrRefuses) {
  struct Case {
    const char* name;
    ui::MessageT button;
    std::function<void(ArrowHeads&)> before;
    bool taken;
    std::function<void(const ArrowHeads&)> check;
  };
  const Case cases[] = {
      {"taller at 122 refused", 4550, [](ArrowHeads& h) { h = Heads(122); }, false, nullptr},
      {"taller at 120", 4550, [](ArrowHeads& h) { h = Heads(120); }, true,
       [](const ArrowHeads& h) {
         // One step is 2, so 120 gives 122 for both heads, while the case above shows that 122
         // itself can grow no further.
         EXPECT_EQ(h.left.m_Height, 122);
         EXPECT_EQ(h.right.m_Height, 122);
         EXPECT_EQ(h.p[1].y, 122);
         EXPECT_EQ(h.q[3].y, 2);
       }},
      {"lower at the neck refused", 4551, [](ArrowHeads& h) { h = Heads(2); }, false, nullptr},
      {"lower", 4551, [](ArrowHeads& h) { h = Heads(10); }, true,
       [](const ArrowHeads& h) { EXPECT_EQ(h.left.m_Height, 8); }},
      {"4552 without a shift", 4552,
       [](ArrowHeads& h) {
         h = Heads(10);
         h.q[0].x = 0;
         h.q[1].x = 3;
       },
       true,
       [](const ArrowHeads& h) {
         // The step moves p[1] from 20 to 19 and q[1] the other way, from 3 to 4. No x falls below
         // 0, so the rest of the right head stays in place.
         EXPECT_EQ(h.q[1].x, 4);
         EXPECT_EQ(h.q[0].x, 0);
         EXPECT_EQ(h.p[1].x, 19);
       }},
      {"4553 shifts the right head", 4553,
       [](ArrowHeads& h) {
         h = Heads(10);
         h.q[1].x = 0;
         h.q[0].x = 3;
       },
       true,
       [](const ArrowHeads& h) {
         // Here q[1] would go from 0 to -1. The right head is moved by 1 instead: q[1] is back at
         // 0, q[0] goes from 3 to 4, the tip from 20 to 21, and the width grows with them to 21.
         EXPECT_EQ(h.q[1].x, 0);
         EXPECT_EQ(h.q[0].x, 4);
         EXPECT_EQ(h.q[2].x, 21);
         EXPECT_EQ(h.right.m_Length, 21);
       }},
      {"4552 at the edge refused", 4552, [](ArrowHeads& h) { h = Heads(10), h.p[1].x = 0; }, false, nullptr},
      {"thinner at 1 refused", 4558, [](ArrowHeads& h) { h = Heads(10), h.left.m_Units = 1; }, false, nullptr},
      {"thicker at 50 refused", 4559, [](ArrowHeads& h) { h = Heads(10), h.left.m_Units = 50; }, false, nullptr},
      {"thicker", 4559, [](ArrowHeads& h) { h = Heads(10), h.right.m_Units = 3; }, true,
       [](const ArrowHeads& h) {
         EXPECT_EQ(h.left.m_Units, 9);
         // The right head started at 3 and still ends at 9: it takes the left head's new thickness
         // rather than a step from its own.
         EXPECT_EQ(h.right.m_Units, 9);
       }},
      {"spread", 4556, [](ArrowHeads& h) { h = Heads(10); }, true,
       [](const ArrowHeads& h) {
         // The two neck points move apart by one each, from 6 and 4 to 7 and 3. The next case
         // shows that 6 and 4 are already as close as they may come.
         EXPECT_EQ(h.p[0].y, 7);
         EXPECT_EQ(h.p[4].y, 3);
       }},
      {"narrow at the limit refused", 4557, [](ArrowHeads& h) { h = Heads(10), h.p[0].y = 6, h.p[4].y = 4; }, false,
       nullptr},
      {"another message", 4560, [](ArrowHeads& h) { h = Heads(10); }, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArrowHeads h{};
    c.before(h);
    const ArrowHeads was = h;
    EXPECT_EQ(StepArrowHeads(c.button, h), c.taken);
    // Refused cases pass nullptr, and calling an empty std::function would throw.
    if (c.check) c.check(h);
    if (!c.taken) {
      // A refusal must come before the first write, or a half-made step would show up here.
      EXPECT_EQ(std::memcmp(&was, &h, sizeof h), 0);
    }
  }
}

// The eighteen buttons lie in two rows of nine, 34 apart both ways, so button i + 9 is right under
// button i.
TEST(SpaceAdditionGrid, ButtonsKeepTheirPlacesAndAClickBetweenThemChoosesNothing) {
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(CEqPrefSpaceAddition::ButtonFrame(i).left, 10 + 34 * i);
    EXPECT_EQ(CEqPrefSpaceAddition::ButtonFrame(i + 9).left, 10 + 34 * i);
    EXPECT_EQ(CEqPrefSpaceAddition::ButtonFrame(i + 9).top - CEqPrefSpaceAddition::ButtonFrame(i).top, 34);
  }
  EXPECT_EQ(CEqPrefSpaceAddition::ButtonAt({5, 20}), 0);
  // Points are given as vertical, then horizontal. 40 down is the second row and 49 across is the
  // second column, whose left edge is 10 + 34 = 44: 9 + 1 = 10.
  EXPECT_EQ(CEqPrefSpaceAddition::ButtonAt({40, 44 + 5}), 10);
  EXPECT_EQ(CEqPrefSpaceAddition::ButtonAt({5, 43}), -1);   // between the first two
  EXPECT_EQ(CEqPrefSpaceAddition::ButtonAt({34, 20}), -1);  // between the rows
  EXPECT_EQ(CEqPrefSpaceAddition::PictureOf(4), 149);
  EXPECT_EQ(CEqPrefSpaceAddition::PictureOf(17), 147);
}

TEST(SpaceAdditionGrid, WithoutAWindowChoosingOnlyPressesTheButton) {
  ui::PaneDescription d;
  d.frame = {0, 0, 70, 320};
  CEqPrefSpaceAddition grid(d);
  // Called before anything was chosen and without a window around the grid, which it must put up
  // with.
  grid.SetFocusWithPrevIndex();
  grid.ClickSelf({{40, 44 + 5}});
  EXPECT_EQ(grid.ChosenIndex(), 10);
  grid.ClickSelf({{5, 43}});
  // The click landed in a gap, so the earlier choice stays.
  EXPECT_EQ(grid.ChosenIndex(), 10);
  int told = 0;
  grid.SetPageChooser([&](int page) { told = page; });
  // Button 10 is column 1 of the second row. One column to the right and one row down, past the
  // last row and round to the first, gives button 2.
  grid.MoveChoice(1, 1);
  EXPECT_EQ(grid.ChosenIndex(), 2);
  // The chooser is given a page, which is the button's index plus 1.
  EXPECT_EQ(told, 3);
}

TEST(ArrowPicture, ThePreviewDrawsOutlineShaftAxisBoxAndHandles) {
  const ArrowHeads h = Heads(10);
  // The canvas records the drawing calls, so the test counts shapes and colours and needs no
  // pixels.
  RecordingCanvas canvas(kArrowPictureWidth, kArrowPictureHeight);
  DrawArrowPicture(canvas, h.left, h.p);
  const auto& ops = canvas.Ops();
  int polygons = 0, lines = 0, frames = 0;
  for (const DrawOp& op : ops) {
    if (op.kind == DrawOp::kShape && op.shape == ShapeKind::kPoly && op.verb == ShapeVerb::kPaint) ++polygons;
    if (op.kind == DrawOp::kLine) ++lines;
    if (op.kind == DrawOp::kShape && op.shape == ShapeKind::kRect && op.verb == ShapeVerb::kFrame) ++frames;
  }
  // The outline is grey, the axis blue, the handles red.
  ASSERT_FALSE(ops.empty());
  // Colour parts have 16 bits; multiplying by 257 widens an 8-bit value, 255 becoming 65535. The
  // first call belongs to the outline and the last to a handle, so the handles lie on top.
  EXPECT_EQ(ops.front().fore.red, 96 * 257);
  EXPECT_EQ(ops.back().fore.red, 65535);
  EXPECT_EQ(ops.back().fore.green, 0);
  EXPECT_EQ(polygons, 1);
  EXPECT_EQ(lines, 2);   // the shaft and the axis
  EXPECT_EQ(frames, 4);  // the box and three handles
  const std::unique_ptr<PngImage> picture = MakeArrowPicture(h.left, h.p);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), kArrowPictureWidth);
  // Without points there is nothing to draw, and the result is null rather than an empty picture.
  EXPECT_EQ(MakeArrowPicture(h.left, nullptr), nullptr);
}

}  // namespace
