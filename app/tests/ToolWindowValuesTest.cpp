// The tool windows' values as tables: the size window's texts, the main
// toolbar's line-spacing steps and labels, its pop-ups' commands and typed
// sizes, its style-set list and marks, and the nudge window's offset fields.
#include "app/toolwindows/LineSpacingSteps.h"
#include "app/toolwindows/NudgeOffsetText.h"
#include "app/toolwindows/SizeInfoTexts.h"
#include "app/toolwindows/ToolbarPopups.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace vorne::toolwindows {
namespace {

// Plain functions behind the tool windows are checked against tables of inputs and expected
// results, with no window opened. Measurements and spacings become texts, arrow steps become new
// spacing values, pop-up items become commands or sizes, and typed offsets become whole numbers.
// The functions get all they need as arguments, so the cases do not depend on each other; the one
// piece of shared state is the process locale, which the typed-size test changes and puts back.
TEST(SizeWindowTexts, MeasurementsInEachUnit) {
  const struct {
    float points;
    std::uint8_t unit;
    const char* text;
  } cases[] = {
      {144, kUnitPoint, "144 pt"},
      {144, kUnitInch, "2 in"},
      {144, kUnitMillimetre, "50.8 mm"},
      {144, kUnitPica, "12p0"},
      {27.4f, kUnitPica, "2p3"},
      {-15, kUnitPica, "-1p-3"},  // a negative baseline: both parts negative
      {21, kUnitPica, "1p9"},
      {7.087f, kUnitQ, "10 \xE7\xB4\x9A"},
      {12.5f, kUnitPercent, "12.5 pt"},  // a code the pop-up does not offer shows points named "pt"
      {12.5f, 0, "12.5 pt"},
  };
  // Picas are written from whole points: 27.4 rounds to 27, which is 2 times 12 and 3 over, so
  // "2p3". A negative value carries its sign into both parts, so -15 gives -1 and -3.
  for (const auto& c : cases)
    EXPECT_EQ(MeasurementText(c.points, c.unit), c.text) << c.points << " in unit " << int(c.unit);
}

// Here the value is already in its own unit and percent is a real unit, unlike in the measurements
// above. Picas go through whole points first: 1.75 picas are 21 points, so 12 and 9 make "1p9".
// Other values are rounded to two decimals, as 0.125 inch shows.
TEST(SizeWindowTexts, SpacingsInTheirOwnUnits) {
  const struct {
    HUnit value;
    const char* text;
  } cases[] = {
      {HUnit(kUnitPica, 1.75f), "1p9"},  // 21 points, never "2p-3"
      {HUnit(kUnitPica, 1.3f), "1p4"},   // 15.6 points round to 16
      {HUnit(kUnitPica, 0), "0p0"},      {HUnit(kUnitPoint, 3), "3 pt"},
      {HUnit(kUnitPercent, 25), "25 %"}, {HUnit(kUnitInch, 0.125f), "0.13 in"},
  };
  for (const auto& c : cases) EXPECT_EQ(SpacingText(c.value), c.text) << c.value.m_Value;
}

// The rate is a percentage, so 288 units at 200 are 288 * 100 / 200 = 144 points. A rate of zero
// or below is treated as 100.
TEST(SizeWindowTexts, LayoutUnitsFollowTheViewRateAndAZeroRateCountsAsFull) {
  EXPECT_FLOAT_EQ(LayoutToPoints(288, 200), 144);
  EXPECT_FLOAT_EQ(LayoutToPoints(288, 100), 288);
  EXPECT_FLOAT_EQ(LayoutToPoints(288, 0), 288) << "no division by zero";
  EXPECT_FLOAT_EQ(LayoutToPoints(288, -50), 288);
}

TEST(LineSpacingSteps, ThePartsCases) {
  const struct {
    const char* name;
    HUnit value;
    SpacingTarget target;
    // A missing `lineBefore` means the first line and a missing `lineAfter` the last one. At such
    // an outer edge the space cannot go below 0 and the step beeps; between two lines it may go
    // negative, down to -30 points.
    bool increase, fine, lineBefore, lineAfter;
    // Given in the unit of the value itself. A step of one point on a pica space is therefore
    // 1/12, and a tenth of a point is 1/120.
    float result;
    bool beep;
  } cases[] = {
      {"0.05 inch decreased stops at 0", HUnit(kUnitInch, 0.05f), SpacingTarget::LineSpacing, false, false, true, true,
       0, false},
      {"4.95 picas increased stops at 5", HUnit(kUnitPica, 4.95f), SpacingTarget::LineSpacing, true, false, true, true,
       5, false},
      {"first line's space above below 0 beeps", HUnit(kUnitPoint, 0), SpacingTarget::SpaceAbove, false, false, false,
       true, 0, true},
      {"second line's space above goes below 0", HUnit(kUnitPoint, 0), SpacingTarget::SpaceAbove, false, false, true,
       true, -1, false},
      {"space above stops at -30 points", HUnit(kUnitPoint, -29.5f), SpacingTarget::SpaceAbove, false, false, true,
       true, -30, false},
      {"last line's space below below 0 beeps", HUnit(kUnitPoint, 0.5f), SpacingTarget::SpaceBelow, false, false, true,
       false, 0, true},
      {"a fine decrease of a pica space still steps a point", HUnit(kUnitPica, 1), SpacingTarget::SpaceAbove, false,
       true, true, true, 1 - 1.0f / 12, false},
      {"a fine increase of a pica space steps a tenth of a point", HUnit(kUnitPica, 1), SpacingTarget::SpaceAbove, true,
       true, true, true, 1 + 1.0f / 120, false},
      {"percent steps by 10", HUnit(kUnitPercent, 100), SpacingTarget::LineSpacing, true, false, true, true, 110,
       false},
      {"percent fine steps by 1", HUnit(kUnitPercent, 100), SpacingTarget::LineSpacing, false, true, true, true, 99,
       false},
      {"line spacing stops at 120 points", HUnit(kUnitPoint, 119.5f), SpacingTarget::LineSpacing, true, false, true,
       true, 120, false},
      {"an unknown unit's space stops at 0 without a beep", HUnit(9, 0.5f), SpacingTarget::SpaceAbove, false, false,
       false, true, 0, false},
      {"millimetre space stops at 25", HUnit(kUnitMillimetre, 24.5f), SpacingTarget::SpaceBelow, true, false, true,
       true, 25, false},
  };
  for (const auto& c : cases) {
    SpacingStepInput in;
    in.value = c.value;
    in.target = c.target;
    in.increase = c.increase;
    in.fine = c.fine;
    in.lineBefore = c.lineBefore;
    in.lineAfter = c.lineAfter;
    const SpacingStepResult r = StepSpacing(in);
    // Compared with a tolerance because fractions such as 1/12 have no exact float value.
    EXPECT_NEAR(r.value, c.result, 1e-5) << c.name;
    EXPECT_EQ(r.beep, c.beep) << c.name;
  }
}

// Option wins over Shift when both are held, and Control alone leaves the target at line spacing.
TEST(LineSpacingSteps, KeysChooseTheValue) {
  EXPECT_EQ(TargetOfKeys({}), SpacingTarget::LineSpacing);
  EXPECT_EQ(TargetOfKeys({.shift = true}), SpacingTarget::SpaceAbove);
  EXPECT_EQ(TargetOfKeys({.option = true}), SpacingTarget::SpaceBelow);
  EXPECT_EQ(TargetOfKeys({.shift = true, .option = true}), SpacingTarget::SpaceBelow);
  EXPECT_EQ(TargetOfKeys({.control = true}), SpacingTarget::LineSpacing);
}

// Each of the two spaces adds one sign, in the order of the arguments: "-" below 0, "+" above 0
// and "=" for exactly 0. So -2 and 3 give "-+". When both are 0 the signs are left out altogether.
TEST(LineSpacingSteps, LabelSigns) {
  const HUnit spacing(kUnitPercent, 150);
  EXPECT_EQ(LineSpacingLabel(spacing, 0, 0), "150 %") << "no signs while both spaces are 0";
  EXPECT_EQ(LineSpacingLabel(spacing, -2, 3), "150 % -+");
  EXPECT_EQ(LineSpacingLabel(spacing, 1, 0), "150 % +=");
  EXPECT_EQ(LineSpacingLabel(HUnit(kUnitPoint, 12.25f), 0, -1), "12.25 pt =-");
}

// Items count from 1, and command 0 means that there is nothing to do: item 0, an item past the
// end, the gaps at 11 and 9, and an unknown kind. The numbers do not simply run on, as item 12
// gives 10522 but item 13 gives 10520.
TEST(ToolbarPopups, ItemCommands) {
  const struct {
    int item, kind;
    ui::CommandT command;
  } cases[] = {{1, 1, 10510},  {8, 1, 10517}, {9, 1, 10518}, {10, 1, 10519}, {11, 1, 0},    {12, 1, 10522},
               {13, 1, 10520}, {14, 1, 0},    {0, 1, 0},     {1, 2, 10400},  {8, 2, 10407}, {9, 2, 0},
               {10, 2, 401},   {11, 2, 402},  {12, 2, 403},  {13, 2, 10411}, {5, 3, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(ConvertIndex2Command(c.item, c.kind), c.command) << "item " << c.item << " kind " << c.kind;
}

TEST(ToolbarPopups, TypedSizesAreReadWithoutTheLocale) {
  // A locale with a decimal comma must not change what is read.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string that the pointer
  // refers to.
  const std::string saved = old ? old : "C";
  // Where this locale is not installed the call changes nothing, and the cases run under the
  // locale already set.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const struct {
    const char* text;
    int unit;
    std::optional<float> size;
  } cases[] = {{"12.5", kUnitPoint, 12.5f},      {"12.5 pt", kUnitPoint, 12.5f},     {"a12", kUnitPoint, std::nullopt},
               {"-3", kUnitPoint, std::nullopt}, {"(12)", kUnitPoint, std::nullopt}, {"", kUnitPoint, std::nullopt},
               {"0", kUnitPoint, std::nullopt},  {"127.99", kUnitPoint, 127.99f},    {"500", kUnitPoint, std::nullopt},
               {"1p6", kUnitPica, 18.0f},        {"1 in", kUnitInch, 72.0f}};
  for (const auto& c : cases) {
    // The unit applies to a bare number and the result is in points: "1p6" is 12 + 6 = 18 and "1
    // in" is 72. Zero, negative and too large sizes give no value, as does text that does not
    // start with a number.
    const std::optional<float> got = TypedSizeOf(c.text, c.unit);
    ASSERT_EQ(got.has_value(), c.size.has_value()) << '"' << c.text << '"';
    if (got) {
      EXPECT_NEAR(*got, *c.size, 1e-3) << '"' << c.text << '"';
    }
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ToolbarPopups, StyleSetListStopsAt128AndAtTheFirstItCannotName) {
  // Makes a naming function that fails at the index `broken`; with -1 it never fails, since
  // indexes start at 0.
  const auto names = [](int broken) {
    return [broken](int i, std::string& name) {
      if (i == broken) return false;
      name = "set " + std::to_string(i);
      return true;
    };
  };
  const std::vector<std::string> many = StyleSetPopupNames(200, names(-1));
  // 200 sets are offered but the list is cut at 128, so the last name is that of index 127.
  ASSERT_EQ(many.size(), 128u);
  EXPECT_EQ(many.back(), "set 127");
  const std::vector<std::string> stopped = StyleSetPopupNames(200, names(7));
  // The failure at index 7 ends the list there instead of skipping one entry, which leaves sets 0
  // to 6.
  ASSERT_EQ(stopped.size(), 7u);
  EXPECT_EQ(stopped.back(), "set 6");
  EXPECT_TRUE(StyleSetPopupNames(0, names(-1)).empty());
}

// The choice is 1 for own settings, 2 for the defaults and 3 for the factory's. When both match,
// both marks are set but the defaults win the choice; `own` is set only when neither matches.
TEST(ToolbarPopups, MarksOfTheFixedStyleSetItems) {
  const struct {
    bool factory, defaults;
    bool own, def, fac;
    int choice;
  } cases[] = {{true, true, false, true, true, 2},
               {true, false, false, false, true, 3},
               {false, true, false, true, false, 2},
               {false, false, true, false, false, 1}};
  for (const auto& c : cases) {
    const StyleSetMarks m = MarksOfStyleSettings(c.factory, c.defaults);
    EXPECT_EQ(m.own, c.own);
    EXPECT_EQ(m.defaults, c.def);
    EXPECT_EQ(m.factory, c.fac);
    EXPECT_EQ(m.choice, c.choice);
  }
  const StyleSetMarks both = MarksOfStyleSettings(true, true);
  // The arguments are the matching set's item or 0, the item now selected, and the marks. A result
  // of 0 means that the selection can stay as it is.
  EXPECT_EQ(StyleSetSelection(0, 1, both), 2) << "both match: item 2 is selected";
  EXPECT_EQ(StyleSetSelection(0, 2, both), 0) << "already selected";
  EXPECT_EQ(StyleSetSelection(7, 2, both), 7) << "a matching set wins";
  EXPECT_EQ(StyleSetSelection(7, 7, both), 0);
}

TEST(NudgeOffsetFields, WholeTextsOnly) {
  const struct {
    const char* text;
    std::optional<long> offset;
  } cases[] = {{"12", 12},
               {" -7 ", -7},
               {"+3", 3},
               {"2.5", 3},
               {"-2.5", -3},
               {"", std::nullopt},
               {"abc", std::nullopt},
               {"12abc", std::nullopt},
               {"1,5", std::nullopt},
               {"-", std::nullopt},
               {"99999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(OffsetOfText(c.text), c.offset) << '"' << c.text << '"';
  EXPECT_EQ(TextOfOffset(-12), "-12");
}

}  // namespace
}  // namespace vorne::toolwindows
