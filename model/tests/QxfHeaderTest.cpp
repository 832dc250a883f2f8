/*
 * Checks how the header blocks of an equation text, \INFORMATION and \SETTING, turn into staged
 * settings, colours and alerts, and how plain text becomes a \CONTENT block. A load parses into a
 * QxfStaging beside the equation. Colours go straight into the equation's table, while the other
 * settings reach it through eq_load_style_copy. The later tests compare reads that may take kept
 * results with reads done afresh, by saving the equation again and comparing the texts. Between
 * steps they read some other header, so that the kept one is replaced, and they put back the
 * screens, environment switches and default tables they change.
 */
#include "model/DefaultTablesEdits.h"
#include "model/qxf/QxfAlerts.h"
#include "model/qxf/QxfEditorText.h"
#include "model/qxf/QxfPlainText.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "model/tests/QxfSampleTrees.h"
#include "model/tests/QxfTestSupport.h"
#include "platform/ui/Screens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vorne::test {
namespace {

// Fixture for the header tests. Each load through Load or LoadHeader overwrites m_Staged, so a
// test that compares two loads has to copy the values it needs before the second one.
class QxfHeaderTest : public QxfTest {
 protected:
  // Reads a text whose blocks are given; the tree is dropped.
  qxf::QxfReport LoadText(const std::string& text) {
    qxf::QxfReport report;
    // The caller owns the tree a load returns, and the root is null when the load made none, hence
    // the check before it is disposed of.
    CEq* root = Load(m_Eqn, text.c_str(), &report);
    if (root) eq_dispose_all(root);
    return report;
  }
  // Appends a one-character content block, so a test can vary the two header blocks alone. Either
  // argument may be empty, which gives a text without that block.
  qxf::QxfReport LoadBlocks(const std::string& information, const std::string& setting) {
    return LoadText(information + setting + "\\CONTENT{\\B{\\C(x)}}");
  }
  // The version is given as it stands in the text, with commas: "7,2,3" is read as 7.23.
  static std::string Info(const std::string& version) {
    return "\\INFORMATION{\\CREATOR(Test)\\VERSION(" + version + ")}";
  }
  // Hands out a reference into the fixture, not a snapshot: its values change with the next load.
  const qxf::QxfStaging& Staged() { return m_Staged; }
  // Loads through the free functions and keeps what the load staged.
  CEq* Load(CEqn& eqn, const char* text, qxf::QxfReport* report = nullptr) {
    qxf::QxfLoaded loaded = qxf::eq_load(eqn, text, EQSIZE_FULL, report);
    m_Staged = loaded.staged;
    return loaded.root;
  }
  bool LoadHeader(CEqn& eqn, const char* text, qxf::QxfReport* report = nullptr) {
    // Stops after the header, so there is no tree to return or dispose of, just whether the header
    // was read.
    qxf::QxfLoadedHeader loaded = qxf::eq_load_header_only(eqn, text, report);
    m_Staged = loaded.staged;
    return loaded.read;
  }

  // Shared by the loads of one test, so colours taken from one text are still in its table at the
  // next. Tests that count colours make a CEqn of their own.
  CEqn m_Eqn;
  qxf::QxfStaging m_Staged;
};

TEST_F(QxfHeaderTest, InformationItemsAreKept) {
  // Text before the first block is passed over, and so are the unknown items \EXPLAIN and \NEWER.
  // The title keeps its backslashes before the parentheses. \DATE gives month, day and year,
  // stored with the year first: 12, 13, 2026 becomes 2026.12.13, and what follows the time is
  // dropped.
  LoadBlocks(
      "junk before\\INFORMATION{\\CREATOR(Quorvitex Vorne for Win)\\TITLE(a\\(b\\))\\VERSION(7, 2, 3)"
      "\\DATE(12, 13, 2026, 08:30:05 extra)\\WINLOC(40,60,440,860)\\EXPLAIN(x)\\NEWER(1){2}}",
      "\\SETTING{\\NOUCVAR(0)}");
  EXPECT_TRUE(Staged().__isWinFormat);
  EXPECT_EQ(Staged().__docName, "a\\(b\\)");
  EXPECT_EQ(qxf::VersionHundredths(Staged().__docVersion), 723);
  EXPECT_EQ(Staged().__savedDate, "2026.12.13  08:30:05");
  EXPECT_EQ(Staged().__winLocation, (vorne::Rect{40, 60, 440, 860}));

  // A date without a time keeps the two separating blanks and gets no leading zeros. A \WINLOC
  // with three numbers instead of four is not taken, and the place stays empty.
  LoadBlocks("\\INFORMATION{\\DATE(1,2,2003)\\WINLOC(1,2,3)}", "\\SETTING{\\NOUCVAR(0)}");
  EXPECT_EQ(Staged().__savedDate, "2003.1.2  ");
  EXPECT_EQ(Staged().__winLocation, vorne::Rect{});
}

// An information block read again gives what it gave, its window place
// moved onto the screens of the moment.
TEST_F(QxfHeaderTest, RepeatedInformationBlockFollowsTheScreens) {
  const std::string info = "\\INFORMATION{\\CREATOR(Test for Win)\\TITLE(t)\\WINLOC(500,900,700,1300)}";
  const std::string setting = "\\SETTING{\\NOUCVAR(0)}";
  // The place ends at 700 and 1300, which lies within 1080 by 1920 but beyond the 600 by 800 set
  // later. A place kept from the first read would therefore be wrong after the change of screens.
  vorne::SetScreenRects({vorne::Rect{0, 0, 1080, 1920}});
  LoadBlocks(info, setting);
  const vorne::Rect onWide = Staged().__winLocation;
  LoadBlocks(info, setting);
  EXPECT_EQ(Staged().__winLocation, onWide);
  EXPECT_EQ(Staged().__docName, "t");
  EXPECT_TRUE(Staged().__isWinFormat);
  vorne::SetScreenRects({vorne::Rect{0, 0, 600, 800}});
  LoadBlocks(info, setting);
  const vorne::Rect onSmall = Staged().__winLocation;
  EXPECT_NE(onSmall, onWide);
  // A different block in between has no \WINLOC, so neither the old place nor the old title may
  // show through. The first block is then read once more on the small screen.
  LoadBlocks("\\INFORMATION{\\TITLE(other)}", setting);
  EXPECT_EQ(Staged().__docName, "other");
  EXPECT_EQ(Staged().__winLocation, vorne::Rect{});
  LoadBlocks(info, setting);
  EXPECT_EQ(Staged().__winLocation, onSmall);
  // The screens were set through a free function and not on a fixture member, so the test puts
  // them back itself.
  vorne::ResetScreenRects();
}

TEST_F(QxfHeaderTest, OversizedNamesAreCut) {
  // 300 characters exceed both limits checked here: 255 for the names staged as strings and 63 for
  // the font and colour names.
  const std::string longName(300, 'N');
  LoadBlocks("\\INFORMATION{\\CREATOR(" + longName + ")\\TITLE(" + longName + ")\\VERSION(7,2,3)}",
             "\\SETTING{\\STYLE(1," + longName + ",0)\\qxf(5," + longName + ")\\FONT(1," + longName + ")\\CLR(300," +
                 longName + ",1,1,0,0,0,0,1.0,1)}");
  EXPECT_EQ(Staged().__creatorName.size(), 255u);
  EXPECT_EQ(Staged().__docName.size(), 255u);
  // Element 0 of such a name holds its length, so this checks that the length was cut along with
  // the text.
  EXPECT_EQ(Staged().__style_tbl[1].m_FontName[0], 63);
  EXPECT_EQ(Staged().__qxfont_tbl[5][0], 63);
  EXPECT_EQ(Staged().g_missing_doc_fonts.size(), 255u);
  COLOR_UNIT c{};
  // getByUID gives the index of the colour, or a negative number when the UID is not in the table.
  // The assertion keeps the next check from looking at an unfilled colour.
  ASSERT_GE(m_Eqn.m_ColorTable->getByUID(300, &c), 0);
  EXPECT_EQ(c.name[0], 63);
}

TEST_F(QxfHeaderTest, VersionAlertsAreReportedNotShown) {
  // The counts are the alerts expected for each version. 7.23 raises none, so one hundredth either
  // way is enough to be reported: 7.24 as newer and 7.22 as older.
  struct {
    const char* version;
    size_t newer;
    size_t older;
  } cases[] = {{"7,2,3", 0, 0}, {"7,2,4", 1, 0}, {"7,2,2", 0, 1}, {"6,0,0", 0, 1}};
  for (const auto& c : cases) {
    qxf::QxfReport report = LoadBlocks(Info(c.version), "\\SETTING{\\NOUCVAR(0)}");
    EXPECT_EQ(report.Count(qxf::QxfAlertKind::NewerFormatVersion), c.newer) << c.version;
    EXPECT_EQ(report.Count(qxf::QxfAlertKind::OlderFormatVersion), c.older) << c.version;
  }
  // With this flag set, even 6.00, which raised an alert just above, reports nothing. The
  // environment is shared by later loads, so the flag is cleared right after.
  qxf::CurrentEnvironment().fromClipsWindow = true;
  EXPECT_TRUE(LoadBlocks(Info("6,0,0"), "\\SETTING{\\NOUCVAR(0)}").Empty());
  qxf::CurrentEnvironment().fromClipsWindow = false;
  // Loading just collects alerts in the report. Nothing is displayed until ShowReportedAlerts is
  // called, as the next test does.
  EXPECT_TRUE(m_Alerts->Shown().empty());

  // Header-only loads raise none and leave the preferences as they were.
  qxf::QxfReport report;
  // The same version 6.00 gives an older-format alert in a full load, so an empty report here
  // comes from the header-only path.
  EXPECT_TRUE(LoadHeader(m_Eqn, (Info("6,0,0") + "\\SETTING{\\NOUCVAR(0)}").c_str(), &report));
  EXPECT_TRUE(report.Empty());
  EXPECT_TRUE(qxf::CurrentEnvironment().showOlderFormatAlert);
}

TEST_F(QxfHeaderTest, ReportedAlertsAreShownAfterTheLoad) {
  // Two things are reported here: version 7.24 is newer than 7.23, and the text has no \SETTING
  // block. The order of the alerts follows the order in which the load came upon them.
  qxf::QxfReport report = LoadText("\\INFORMATION{\\CREATOR(ab)\\TITLE(Doc)\\VERSION(7,2,4)}\\CONTENT{\\B{}}");
  EXPECT_TRUE(m_Alerts->Shown().empty());
  // The staged settings are passed along because the alert text needs values from the document,
  // such as its title in parameter 2.
  qxf::ShowReportedAlerts(report, Staged());
  ASSERT_EQ(m_Alerts->Shown().size(), 2u);
  EXPECT_EQ(m_Alerts->Shown()[0].alertId, 1006);  // the newer format, read first
  EXPECT_EQ(m_Alerts->Shown()[0].params[2], "Doc");
  EXPECT_EQ(m_Alerts->Shown()[1].alertId, 129);  // then the missing setting block
}

TEST_F(QxfHeaderTest, MissingSettingBlockIsReportedAndDefaultsKept) {
  // A missing setting block counts as malformed text but does not stop the load: the second read
  // of the same text still gives a tree.
  qxf::QxfReport report = LoadText(Info("7,2,3") + "\\CONTENT{\\B{\\C(x)}}");
  EXPECT_EQ(report.Count(qxf::QxfAlertKind::MalformedText), 1u);
  CEq* root = Load(m_Eqn, (Info("7,2,3") + "\\CONTENT{\\B{\\C(x)}}").c_str());
  ASSERT_NE(root, nullptr);
  eq_dispose_all(root);
  EXPECT_EQ(Load(m_Eqn, "\\CONTENT{}"), nullptr);  // nine bytes
}

TEST_F(QxfHeaderTest, TextWithoutInformationDoesNotInheritVersionOrArrows) {
  // The first number of \al is the count of pieces. After the 38 come two extents and then a pair
  // for each piece, so five pieces need 2 + 5 * 2 = 12 numbers.
  LoadBlocks(Info("7,2,3"), "\\SETTING{\\al(5,38,1,2,3,4,5,6,7,8,9,10,11,12)}");
  EXPECT_TRUE(Staged().leftArrowLoaded);
  // The second text has no information block. The version must fall to 0 and the arrow flag to
  // false, which fails if any staging is carried over from the load before.
  LoadBlocks("", "\\SETTING{\\st(10,Times,0)}");
  EXPECT_EQ(Staged().__docVersion, 0.0f);
  EXPECT_FALSE(Staged().leftArrowLoaded);
  // Without a version the rows stay in their stored order.
  EXPECT_EQ(PName(Staged().__style_tbl[10].m_FontName), "Times");

  // Copying staged settings without a loaded arrow must leave the equation's own arrow alone, so
  // its length is taken before the copy and compared after.
  CEqn eqn;
  GLYPH before = eqn.m_LeftArrowGlyph;
  qxf::eq_load_style_copy(eqn, m_Staged);
  EXPECT_EQ(eqn.m_LeftArrowGlyph.m_Length, before.m_Length);
}

// One version rule: the setting items are read under the given version, and check looks at the
// staged result. The text in what names the rule when the check fails.
struct OldFormatCase {
  const char* version;
  const char* setting;
  std::function<bool(const qxf::QxfStaging&)> check;
  const char* what;
};

// Many pairs of cases stand on either side of a version limit, so moving a limit breaks one of the
// two. In the gap switch case, row 11 is given 3 as its second value and row 0 is given 5 as its
// first; below 3.35, row 11 ends with that 5 in place of its 3 and with both bits of 6 set in its
// element 10.
TEST_F(QxfHeaderTest, OldFormatRulesByVersion) {
  // clang-format off
    const OldFormatCase cases[] = {
        { "2,6,0", "\\GAP(0,7,7,7,7,7,7,7,7,7,7,7)", [](auto& s) { return s.__gap_tbl[0][0] != 7; },
          "gap skipped at 2.6" },
        { "2,7,0", "\\GAP(0,7,7,7,7,7,7,7,7,7,7,7)", [](auto& s) { return s.__gap_tbl[0][0] == 7; },
          "gap read at 2.7" },
        { "2,7,0", "\\GAP(11,0,3,0,0,0,0,0,0,0,0,0)\\GAP(0,5,0,0,0,0,0,0,0,0,0,0)",
          [](auto& s) { return s.__gap_tbl[11][1] == 5 && (s.__gap_tbl[11][10] & 6) == 6; }, "gap switches below 3.35" },
        { "3,0,0", "\\STYLE(0,Times,0)", [](auto& s) { return PName(s.__style_tbl[10].m_FontName) == "Times"; },
          "rows 30-32 copied below 3.9 (stored 30 is live 10)" },
        { "4,0,0", "\\STYLE(0,Times,0)", [](auto& s) { return PName(s.__style_tbl[10].m_FontName) != "Times"; },
          "no copy at 4.0" },
        { "7,2,3", "\\STYLE(10,Times,0)", [](auto& s) { return PName(s.__style_tbl[11].m_FontName) == "Times"; },
          "stored row 10 lands in live row 11" },
        { "6,1,0", "\\SPACING(7,2,9)", [](auto& s) { return s.__space_tbl[141].m_Value == 9; },
          "entry 7 also sets 141 below 6.2" },
        { "6,2,1", "\\SPACING(7,2,9)", [](auto& s) { return s.__space_tbl[141].m_Value != 9; }, "not from 6.2.1" },
        { "5,1,0", "\\SPACING(129,2,9)", [](auto& s) { return s.__space_tbl[129].m_Unit == 1 && s.__space_tbl[129].m_Value == 0; },
          "entry 129 reset up to 5.1" },
        { "7,2,0", "\\SPACING(143,2,9)", [](auto& s) { return s.__space_tbl[143].m_Value == 0; }, "143 zeroed below 7.21" },
        { "7,2,3", "\\SPACING(143,2,9)", [](auto& s) { return s.__space_tbl[143].m_Value == 9; }, "143 kept" },
        { "2,5,5", "\\al(5,38,1,2,3,4,5,6,7,8,9,10,11,12)", [](auto& s) { return !s.leftArrowLoaded; },
          "arrows skipped at 2.55" },
        { "7,2,3", "\\al(2,38,1,2,3,4,5,6)", [](auto& s) { return s.leftArrowLoaded && s.__DefaultLeftArrowGlyph.m_Count == 2; },
          "arrow of two pieces reads back" },
        { "7,2,3", "\\STYLE(40,Times,0)\\SIZE(11,2,9)\\STYLE(-1,Times,0)\\GAP(-3,1,1,1,1,1,1,1,1,1,1,1)",
          [](auto&) { return true; }, "indexes out of range are ignored" },
        { "7,2,3", "\\STYLE(2,Times,)", [](auto& s) {
              return PName(s.__style_tbl[2].m_FontName) == "Times" && s.__style_tbl[2].m_SizeChange.m_Unit == 0 &&
                     s.__style_tbl[2].m_BaseShift.m_Value == 0;
          }, "three fields zero both lengths" },
    };
  // clang-format on
  for (const auto& c : cases) {
    // The cases run in order over the same fixture equation, but each is checked against the
    // staging of its own load. The case with indexes out of range has a check that is true for any
    // staging, so it passes by coming through the load.
    LoadBlocks(Info(c.version), std::string("\\SETTING{") + c.setting + "}");
    EXPECT_TRUE(c.check(Staged())) << c.what;
  }
}

// Stored style rows are numbered differently from live ones: at 7.23 stored row 30 lands in live
// row 10, and stored row 10 in live row 11. Rows the text leaves out must still hold the default
// of their live row, not a default moved along with the renumbering.
TEST_F(QxfHeaderTest, StyleRowsATextDoesNotCarryKeepTheirLiveDefaults) {
  struct Case {
    const char* information;
    const char* setting;
    int changedLiveRow;  // -1: none
  } cases[] = {
      {"\\INFORMATION{\\CREATOR(x)\\VERSION(7, 2, 3)}", "\\BKCLR(0)", -1},
      {"\\INFORMATION{\\CREATOR(x)\\VERSION(3, 0, 0)}", "\\BKCLR(0)", -1},
      {"", "\\BKCLR(0)", -1},
      {"\\INFORMATION{\\VERSION(7,2,3)}", "\\STYLE(30,Times,0)", 10},
  };
  for (const Case& c : cases) {
    LoadBlocks(c.information, std::string("\\SETTING{") + c.setting + "}");
    for (int row = 0; row < kStyleCount; ++row) {
      // The row the text sets differs from the defaults on purpose, so its font is checked here
      // and the comparison with the defaults is skipped.
      if (row == c.changedLiveRow) {
        EXPECT_EQ(PName(Staged().__style_tbl[row].m_FontName), "Times") << c.information << c.setting;
        continue;
      }
      // The default table is indexed by live row, the same numbering as the staged table after a
      // load, so the two can be compared row by row.
      const STYLE_TABLE& expected = CEqn::m_DefaultEqDefineStyleTbl[row];
      EXPECT_EQ(PName(Staged().__style_tbl[row].m_FontName), PName(expected.m_FontName))
          << c.information << c.setting << " row " << row;
      EXPECT_EQ(Staged().__style_tbl[row].m_Face, expected.m_Face) << c.information << c.setting << " row " << row;
    }
  }
}

TEST_F(QxfHeaderTest, ColourItemsAndTransfers) {
  CEqn eqn;
  COLOR_UNIT red{};
  // UID 5 is taken beforehand by red, so that the green colour the text stores under 5 cannot keep
  // its number.
  red.uid = 5;
  SetPName(red.name, "Red");
  red.model = kColorModelRGB;
  red.kind = 1;
  red.value[0] = 65535;
  red.tint = 100;
  red.entryMode = 1;
  eqn.m_ColorTable->appendWithFixedUID(red);
  // Counted after red was added, so the later difference covers just what the text brings in.
  unsigned before = eqn.m_ColorTable->getUsedCount();
  // Blue has nine fields and green ten, the last being the entry mode. The content names UID 5
  // once as a character's colour and once as a background, to show that both are translated.
  std::string text = Info("7,2,3") +
                     "\\SETTING{\\CLR(7,Blue,1,1,0,0,65535,0,100.0)"
                     "\\CLR(5,Green,2,2,65535,0,65535,0,100.0,1)\\COLOR(9,Late,0.5,128,0,1)}"
                     "\\CONTENT{\\B{\\C[,,,,,,,,5,](x)\\V[,,,,,,,,,,5](3)}}";
  CEq* root = Load(eqn, text.c_str());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(eqn.m_ColorTable->getUsedCount(), before + 2);  // blue, and green under a new number
  COLOR_UNIT blue{};
  ASSERT_GE(eqn.m_ColorTable->getByUID(7, &blue), 0);
  EXPECT_EQ(blue.entryMode, 1);  // nine fields: the last value is 1
  EXPECT_EQ(blue.blue, 65535);
  // Texts' UID 5 now means the green colour: its UID was taken by a different one.
  int green = eqn.m_ColorTable->getTransferedColorIndex(5);
  EXPECT_GE(green, 128);
  EXPECT_EQ(root->m_Child->m_Color, green);
  EXPECT_EQ(root->m_Child->m_Next->m_BackColor, green);
  EXPECT_LT(eqn.m_ColorTable->getByUID(9, &blue), 0);  // the older form after "\CLR" is skipped
  eq_dispose_all(root);

  // A header-only read must leave the colour table as it is, so the count is the same before and
  // after even though the block defines blue.
  CEqn other;
  unsigned count = other.m_ColorTable->getUsedCount();
  ASSERT_TRUE(LoadHeader(other, (Info("7,2,3") + "\\SETTING{\\CLR(7,Blue,1,1,0,0,65535,0,100.0)}").c_str()));
  EXPECT_EQ(other.m_ColorTable->getUsedCount(), count);

  // Without a \CLR before it, the older \COLOR form is read. Its 0.5 counts as a share of the full
  // range and becomes 32768, while 128 is taken as the value itself.
  CEqn old;
  CEq* oldRoot = Load(old, (Info("7,2,3") + "\\SETTING{\\COLOR(9,Late,0.5,128,0,1)}\\CONTENT{\\B{}}").c_str());
  COLOR_UNIT late{};
  ASSERT_GE(old.m_ColorTable->getByUID(9, &late), 0);
  EXPECT_EQ(late.red, 32768);
  EXPECT_EQ(late.green, 128);
  eq_dispose_all(oldRoot);

  // An identical colour under a taken UID adds nothing and maps to it.
  CEqn same;
  // The \CLR item below spells out the same fields as red, so there is nothing to add and the
  // count stays put.
  same.m_ColorTable->appendWithFixedUID(red);
  unsigned sameCount = same.m_ColorTable->getUsedCount();
  CEq* sameRoot =
      Load(same, (Info("7,2,3") + "\\SETTING{\\CLR(5,Red,1,1,65535,0,0,0,100.0,1)}\\CONTENT{\\B{}}").c_str());
  EXPECT_EQ(same.m_ColorTable->getUsedCount(), sameCount);
  eq_dispose_all(sameRoot);
}

TEST_F(QxfHeaderTest, FlagsFontsAndBackground) {
  // These items pin down unusual values. \BKCLR(1) gives 0, while 5 and 6 are kept in other
  // checks, and \SHOWBASE(5) becomes 1. A repeated \FONT number keeps its first name, and an empty
  // name adds nothing to the list of fonts.
  LoadBlocks(Info("7,2,3"),
             "\\SETTING{\\BKCLR(1)\\SUM(3)\\INT(70000)\\SHOWBASE(5)\\VECACC(0)\\NOUCVAR(1)"
             "\\FONT(2,Alpha)\\FONT(2,Beta)\\FONT(3,)}");
  EXPECT_EQ(Staged().__backcolor, 0);
  EXPECT_EQ(Staged().__sumidx, 3);
  // 70000 does not fit in 16 bits. The stored value is 70000 - 65536 = 4464, and the cast states
  // the same wrap.
  EXPECT_EQ(Staged().__intidx, static_cast<int16_t>(70000));
  EXPECT_EQ(Staged().__exportShowBaseline, 1);
  EXPECT_EQ(Staged().__noUCVarForWord, 1);
  EXPECT_EQ(Staged().g_missing_doc_fonts, "Alpha");

  // The first character refers to font number 3, which is defined twice, and the second to number
  // 4, which is not defined. The second must end with no font name instead of borrowing another
  // one.
  CEq* root = Load(m_Eqn, (Info("7,2,3") + "\\SETTING{\\BKCLR(5)\\FONT(3,Alpha)\\FONT(3,Beta)}"
                                           "\\CONTENT{\\B{\\C[,,,,,3,,,,](x)\\C[,,,,,4,,,,](y)}}")
                              .c_str());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Staged().__backcolor, 5);
  EXPECT_EQ(std::string(root->m_Child->m_CharInfo.m_FontName.text()), "Alpha");  // the first name wins
  EXPECT_EQ(root->m_Child->m_Style, 0);
  EXPECT_EQ(root->m_Child->m_Next->m_CharInfo.m_FontName.text(), nullptr);
  eq_dispose_all(root);
}

TEST_F(QxfHeaderTest, StyleCopyByVersion) {
  const std::string setting =
      "\\SETTING{\\qxf(3,Other)\\GAP(0,7,7,7,7,7,7,7,7,7,7,7)\\SPACING(33,2,9)"
      "\\al(5,38,1,2,3,4,5,6,7,8,9,10,11,12)\\BKCLR(6)\\SHOWBASE(1)}";
  // Each flag says whether that group of settings reaches the equation at the version. Fonts and
  // arrows are absent at 2.00 and present at 2.60, gaps come in between 2.60 and 2.80, and spacing
  // entry 33 is copied to entry 48 up to 2.80 but no longer at 2.90.
  struct {
    const char* version;
    bool fonts;
    bool gaps;
    bool arrows;
    bool space48;
  } cases[] = {{"2,0,0", false, false, false, true},
               {"2,6,0", true, false, true, true},
               {"2,8,0", true, true, true, true},
               {"2,9,0", true, true, true, false}};
  for (const auto& c : cases) {
    CEqn eqn;
    CEq* root = Load(eqn, (Info(c.version) + setting + "\\CONTENT{\\B{}}").c_str());
    // The staged settings do not depend on the tree, so it can go before they are copied.
    eq_dispose_all(root);
    qxf::eq_load_style_copy(eqn, m_Staged);
    EXPECT_EQ(PName(eqn.m_EqFontTbl[3]) == "Other", c.fonts) << c.version;
    EXPECT_EQ(eqn.m_EqRelationTbl[0][0] == 7, c.gaps) << c.version;
    // The up arrow is made from the left one by swapping each pair. Extents 1 and 2 give the left
    // arrow length 1 and the up arrow length 2, and the first piece 3, 4 becomes x 4 and y 3.
    EXPECT_EQ(eqn.m_LeftArrowGlyph.m_Length == 1, c.arrows) << c.version;
    if (c.arrows) {
      EXPECT_EQ(eqn.m_UpArrowGlyph.m_Length, 2);  // extents exchanged
      EXPECT_EQ(eqn.m_UpArrowGlyphTbl[0].x, 4);
      EXPECT_EQ(eqn.m_UpArrowGlyphTbl[0].y, 3);
    }
    EXPECT_EQ(eqn.m_EqDefineSpaceTbl[48].m_Value == 9, c.space48) << c.version;
    EXPECT_EQ(eqn.m_BackColor, 6);
    EXPECT_EQ(eqn.m_ShowBase, 1);
  }
}

// A plain text, the script setting it is converted under, and the exact content text expected,
// including its carriage returns.
struct PlainCase {
  std::string text;
  bool twoByte;
  std::string expected;
};

// Blanks split the runs and become \SP(5), and parentheses get a backslash. "\r\n" is one line
// break but "\n\r" is two, which leaves an empty line between. Byte 0x8E is the Mac Roman e with
// acute accent, Unicode 233. In the two-byte case the literal is split before "a" because that
// letter would otherwise be read as another hex digit.
TEST_F(QxfHeaderTest, PlainTextToContent) {
  // clang-format off
    const PlainCase cases[] = {
        { "x+1", false, "\\CONTENT\r{\r\\B{\\C(x+1)}\r}\r" },
        { "a b", false, "\\CONTENT\r{\r\\B{\\C(a)\\SP(5)\\C(b)}\r}\r" },
        { " a", false, "\\CONTENT\r{\r\\B{\\C()\\SP(5)\\C(a)}\r}\r" },
        { "a\r\nb", false, "\\CONTENT\r{\r\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}\r}\r" },
        { "a\n\rb", false, "\\CONTENT\r{\r\\M(0,0){\\B{\\C(a)}\\B{\\C()}\\B{\\C(b)}}\r}\r" },
        { "f(x)", false, "\\CONTENT\r{\r\\B{\\C(f\\(x\\))}\r}\r" },
        { "\x82\xA0" "a", true, "\\CONTENT\r{\r\\B{\\W(\x82\xA0)\\C(a)}\r}\r" },
        { "\x8E)", false, "\\CONTENT\r{\r\\B{\\u(233)\\C(\\))}\r}\r" },
        { "", false, "" },
    };
  // clang-format on
  for (const auto& c : cases) {
    // The script setting is a global, so every case sets it explicitly and it is cleared after the
    // loop for the code that follows.
    qxf::gTwoByteScript = c.twoByte;
    HString out;
    qxf::ConvertTextToContent(c.text.data(), c.text.size(), out);
    EXPECT_EQ(Text(out), c.expected) << c.text;
  }
  qxf::gTwoByteScript = false;

  // A complete text made this way loads, empty runs passed over.
  CEqn eqn;
  HString text;
  qxf::QxfWriter writer(eqn);
  // The writer supplies the information and setting blocks in the order a load expects.
  // ConvertTextToContent then appends to the same text, giving a complete document.
  writer.eq_save_information(text);
  writer.eq_save_setting(text, qxf::kColorSaveAll);
  // 7 is the byte count of the literal: a, two line end characters, b, a blank, 0x8E and the
  // closing parenthesis.
  qxf::ConvertTextToContent("a\n\rb \x8E)", 7, text);
  CEq* root = Load(eqn, text.text());
  ASSERT_NE(root, nullptr) << Text(text).substr(Text(text).find("\\CONTENT"));
  ASSERT_EQ(root->m_Type, EQ_MULTIBOX);
  // The middle line was written as an empty \C() run. It yields no node, so its box has no child.
  EXPECT_EQ(root->m_Child->m_Next->m_Child, nullptr);
  CEq* last = root->m_Child->m_Next->m_Next->m_Child;
  std::vector<int> codes;
  for (CEq* n = last; n; n = n->m_Next) codes.push_back(n->m_Type == EQ_CHAR ? n->m_Code : -n->m_Type);
  EXPECT_EQ(codes, (std::vector<int>{'b', -EQ_SPACE, 0x8E, ')'}));
  eq_dispose_all(root);
}

// What one load gives: the equation saved again with the staged settings,
// the alerts it raised and the staged values only the load itself sets.
struct HeaderReadOutcome {
  // Stays empty when the load made no tree. Two failed loads then compare by their alerts, missing
  // fonts and colour flag.
  std::string saved;
  std::vector<qxf::QxfAlertKind> alerts;
  std::string missingFonts;
  bool newColour = false;
  bool operator==(const HeaderReadOutcome&) const = default;
};

// The outcome of a load that left `staged` and `report`, with `root` (null
// when the load made none) as the equation's content.
HeaderReadOutcome OutcomeOf(CEqn& eqn, CEq* root, const qxf::QxfStaging& staged, const qxf::QxfReport& report) {
  HeaderReadOutcome outcome;
  // The staged settings go in before the equation is saved, so that a difference in them shows up
  // in the saved text.
  qxf::eq_load_style_copy(eqn, staged);
  if (root) {
    // The tree is handed to the equation here. Callers of OutcomeOf do not dispose of the root
    // afterwards.
    eqn.SetContent(root, 0);
    HString out;
    qxf::QxfWriter(eqn).eq_save_all(out);
    outcome.saved = Text(out);
  }
  for (const auto& alert : report.Alerts()) outcome.alerts.push_back(alert.kind);
  outcome.missingFonts = staged.g_missing_doc_fonts;
  outcome.newColour = staged.__isNewColorLoaded;
  return outcome;
}

// Two colours in a setting block: one under a number an equation may hold
// already, and one of another model.
const std::string kTwoColourBlock =
    "\\SETTING{\\STYLE(0,Times, 1,2,0,2,0)\\SIZE(0,3,14)\\CLR(7,Blue,1,1,0,0,65535,0,100.0)"
    "\\CLR(5,Green,2,2,65535,0,65535,0,100.0,1)\\SUM(1)}";

TEST_F(QxfHeaderTest, RepeatedSettingBlockGivesWhatAFreshReadGives) {
  // Only the built-in font service's answers are kept with a block.
  eq_set_font_service(nullptr);
  // Each read uses a new equation, so its colour table starts the same every time and a difference
  // can come just from how the block was read.
  auto read = [this](const std::string& text) {
    CEqn eqn;
    qxf::QxfReport report;
    CEq* root = Load(eqn, text.c_str(), &report);
    EXPECT_NE(root, nullptr);
    return OutcomeOf(eqn, root, m_Staged, report);
  };
  // Colours of each model, one under a number the equation may hold
  // already, and a row too short to be taken.
  const std::string content = "\\CONTENT{\\B{\\C[,,,,,,,,7,](x)\\C[,,,,,,,,5,](y)\\C[,,,,,,,,9,](z)}}";
  const std::string block =
      "\\SETTING{\\STYLE(0,Times, 1,2,0,2,0)\\SIZE(0,3,14)\\SPACING(0,1,-1.75)\\GAP(0,1,2,3,4,5,6,7,8,9,10,11,12)"
      "\\CLR(7,Blue,1,1,0,0,65535,0,100.0)\\FONT(3,NoSuchFamilyAnywhere)\\CLR(5,Green,2,2,65535,0,65535,0,100.0,1)"
      "\\CLR(9,Grey,3,1,30000,0,0,0,50.0)\\CLR(8,Short,1)\\SUM(1)}";
  const std::string same = Info("7,2,3") + block + content;
  std::string changedBlock = block;
  // Replaces eight characters by eight, turning size 14 into 15. The block keeps its length, so
  // only its contents tell it apart from the first.
  changedBlock.replace(changedBlock.find("(0,3,14)"), 8, "(0,3,15)");
  const std::string changed = Info("7,2,3") + changedBlock + content;
  // The block is letter for letter the same but stands under version 3.00, whose rules give other
  // settings. Reusing a block by its text alone would fail here.
  const std::string olderVersion = Info("3,0,0") + block + content;
  const std::string alerting =
      Info("7,2,3") + "\\SETTING{\\SIZE(0,3,12)\\CLR(7,Red,1,1,65535,0,0,0,100.0)\\STYLE(1}" + content;
  // clang-format off
  const std::vector<std::pair<const char*, std::string>> steps = {
      {"first read", same},
      {"identical block", same},
      {"changed block after an identical one", changed},
      {"the first block again", same},
      {"same block, older version", olderVersion},
      {"block that raises an alert", alerting},
      {"the alerting block again", alerting},
      {"the first block after the alerting one", same},
  };
  // clang-format on
  // Between two different blocks the kept one is replaced: a read right
  // after another block's is a fresh one.
  const std::string other = Info("7,2,3") + "\\SETTING{\\SUM(9)}\\CONTENT{\\B{}}";
  // Expected outcomes, each read straight after the other block so that no kept result of the same
  // block can be used.
  std::vector<HeaderReadOutcome> fresh;
  for (const auto& step : steps) {
    read(other);
    fresh.push_back(read(step.second));
  }
  // These assertions make sure the steps really differ: step 5 raises an alert, and steps 2 and 4
  // save differently from step 1. Without that, the comparison below could pass while proving
  // nothing.
  ASSERT_FALSE(fresh[5].alerts.empty());
  ASSERT_NE(fresh[1].saved, fresh[2].saved);
  ASSERT_NE(fresh[1].saved, fresh[4].saved);
  // The steps now run one after another with nothing in between. The second read of a block
  // directly follows the first, which is where kept settings come into use.
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_TRUE(read(steps[i].second) == fresh[i]) << steps[i].first;

  // A header-only read of the same block neither takes nor leaves colours.
  read(same);
  CEqn eqn;
  unsigned colours = eqn.m_ColorTable->getUsedCount();
  ASSERT_TRUE(LoadHeader(eqn, same.c_str()));
  EXPECT_EQ(eqn.m_ColorTable->getUsedCount(), colours);
  EXPECT_EQ(m_Staged.__size_tbl[0].m_Value, 14.0f);
}

TEST_F(QxfHeaderTest, RepeatedSettingBlockAsksAnInstalledFontServiceAgain) {
  // A service put in by a caller may answer otherwise for the same name at
  // any time: a program font with a face reads as its full name only once
  // the service calls it OpenType.
  const std::string text = Info("7,2,3") + "\\SETTING{\\STYLE(0,QXSample,1,2,0,2,0)}\\CONTENT{\\B{\\C(x)}}";
  // Both calls read exactly the same text, so a change in the answer can come only from the font
  // service. This test leaves the fixture's service in place, unlike the tests that set it to
  // null.
  auto styleFont = [&] {
    LoadText(text);
    return PName(m_Staged.__style_tbl[0].m_FontName);
  };
  EXPECT_EQ(styleFont(), "QXSample");
  // From here on the service calls the font OpenType. If the first answer were reused, the name
  // would stay "QXSample" and lack the "Bold" of its face.
  fonts.openType.insert("QXSample");
  EXPECT_EQ(styleFont(), "QXSample Bold");
}

TEST_F(QxfHeaderTest, RepeatedHeaderGivesWhatAFreshReadGives) {
  // Only the built-in font service's answers are kept with a header.
  eq_set_font_service(nullptr);
  // A header read as a building caller reads it, then content that uses its
  // colours and fonts, saved again with the staged settings.
  auto read = [this](const std::string& header, bool repeated) {
    CEqn eqn;
    qxf::QxfReader reader(eqn);
    const bool started = repeated ? reader.eq_load_repeated_header(header) : reader.eq_load_header(header.c_str());
    EXPECT_TRUE(started);
    // The content is built from an item text instead of being loaded from a \CONTENT block. It
    // names UIDs 7 and 5, so the colour numbers carried over by the header show in the saved
    // equation.
    CEq* root = reader.eq_accept_content_root(
        reader.eq_load_first_item("\\B{\\C[,,,,,,,,7,](x)\\C[,,,,,,,,5,](y)\\C(z)}", EQSIZE_FULL));
    reader.EndBuild();
    EXPECT_NE(root, nullptr);
    m_Staged = reader.Staging();
    return OutcomeOf(eqn, root, m_Staged, reader.Report());
  };
  const std::string& block = kTwoColourBlock;
  const std::string same = Info("7,2,3") + block;
  std::string changedBlock = block;
  // Changes one colour value from 0 to 9 within the same twelve characters, so the changed header
  // is as long as the first.
  changedBlock.replace(changedBlock.find("Blue,1,1,0,0"), 12, "Blue,1,1,9,0");
  const std::string changed = Info("7,2,3") + changedBlock;
  const std::string olderVersion = Info("3,0,0") + block;
  const std::string withFont =
      Info("7,2,3") + "\\SETTING{\\FONT(3,NoSuchFamilyAnywhere)\\CLR(7,Red,1,1,65535,0,0,0,100.0)}";
  const std::string alerting = Info("7,2,3") + "\\SETTING{\\SIZE(0,3,12)\\CLR(7,Red,1,1,65535,0,0,0,100.0)\\STYLE(1}";
  // The colour item stands outside any setting block here, which covers a header that has no block
  // to keep.
  const std::string noBlock = Info("7,2,3") + "\\CLR(7,Red,1,1,65535,0,0,0,100.0)";
  // clang-format off
  const std::vector<std::pair<const char*, std::string>> steps = {
      {"first read", same},
      {"changed colour", changed},
      {"the first header again", same},
      {"older version", olderVersion},
      {"document font", withFont},
      {"block that raises an alert", alerting},
      {"no setting block", noBlock},
  };
  // clang-format on
  const std::string other = Info("7,2,3") + "\\SETTING{\\SUM(9)}";
  // The plain read gives the expected outcome. Reading another header then displaces the kept one,
  // so the first comparison covers a header read anew and the second covers the same header read
  // twice in a row.
  for (const auto& step : steps) {
    const HeaderReadOutcome fresh = read(step.second, false);
    read(other, true);
    EXPECT_TRUE(read(step.second, true) == fresh) << step.first << ", first read";
    EXPECT_TRUE(read(step.second, true) == fresh) << step.first << ", read again";
  }
  // Shows that the alert, the changed colour and the missing font do appear in the outcomes, so
  // that equal outcomes mean something.
  ASSERT_FALSE(read(alerting, false).alerts.empty());
  ASSERT_NE(read(same, false).saved, read(changed, false).saved);
  ASSERT_NE(read(withFont, false).missingFonts, "");

  // What the header is read against: the alert switches and the defaults.
  qxf::QxfEnvironment& env = qxf::CurrentEnvironment();
  // The same header is read with the alert switched off and then on. Alerts belong to the
  // environment of the read, so an outcome from the earlier switch position must not come back.
  env.showOlderFormatAlert = false;
  const HeaderReadOutcome silent = read(olderVersion, false);
  EXPECT_TRUE(read(olderVersion, true) == silent);
  env.showOlderFormatAlert = true;
  const HeaderReadOutcome alerted = read(olderVersion, false);
  ASSERT_NE(alerted.alerts, silent.alerts);
  EXPECT_TRUE(read(olderVersion, true) == alerted);
  // Leaves the header kept under the old defaults just before they change. Size 1 is not set by
  // the block, so the equation takes it from the default table.
  read(same, true);
  const HUnit defaultSize = CEqn::m_DefaultEqDefineSizeTbl[1];
  CEqn::m_DefaultEqDefineSizeTbl[1] = HUnit(defaultSize.m_Unit, defaultSize.m_Value + 1);
  // The table is written directly, so the edit has to be announced separately. The same holds for
  // putting the old value back further down.
  eq_note_default_tables_edited();
  const HeaderReadOutcome otherDefaults = read(same, false);
  EXPECT_TRUE(read(same, true) == otherDefaults);
  CEqn::m_DefaultEqDefineSizeTbl[1] = defaultSize;
  eq_note_default_tables_edited();
  EXPECT_TRUE(read(same, true) == read(same, false));
  // Confirms that the altered default size reaches the saved text. Otherwise the equality checks
  // above would hold without testing the defaults.
  EXPECT_NE(otherDefaults.saved, read(same, false).saved);

  // A window place is moved onto the screens of the read.
  const std::string placed = "\\INFORMATION{\\CREATOR(Test)\\VERSION(7,2,3)\\WINLOC(500,600,900,1400)}" + block;
  // Read as a repeated header first, so that a place worked out for the first screens could be at
  // hand when the screens change.
  read(placed, true);
  const vorne::Rect onFirstScreens = m_Staged.__winLocation;
  // The place ends at 900 and 1400, past the new limits of 700 and 1000, so it has to move. The
  // plain read gives the expected position for the repeated one.
  vorne::SetScreenRects({vorne::Rect{0, 0, 700, 1000}});
  read(placed, false);
  const vorne::Rect onSmallScreen = m_Staged.__winLocation;
  read(placed, true);
  EXPECT_TRUE(m_Staged.__winLocation == onSmallScreen);
  vorne::ResetScreenRects();
  EXPECT_FALSE(onFirstScreens == onSmallScreen);
}

TEST_F(QxfHeaderTest, RepeatedHeaderColoursFollowTheTableTheyArePutInto) {
  eq_set_font_service(nullptr);
  const std::string header = Info("7,2,3") +
                             "\\SETTING{\\CLR(0,Black,1,1,0,0,0,0,100.0)\\CLR(7,Blue,1,1,0,0,65535,0,100.0)"
                             "\\CLR(9,Grey,3,1,30000,0,0,0,50.0)}";
  // A colour already under one of the header's numbers: the header's colour
  // is added under another and its number carried over.
  COLOR_UNIT taken = gFactoryDefineColorTbl[2];
  taken.uid = 7;
  // The colour table a new equation (holding `first` too, when given) has
  // after the header: each colour, and where each of the header's numbers went.
  auto tableAfter = [&](bool repeated, const COLOR_UNIT* first) {
    CEqn eqn;
    if (first) eqn.m_ColorTable->appendWithFixedUID(*first);
    qxf::QxfReader reader(eqn);
    EXPECT_TRUE(repeated ? reader.eq_load_repeated_header(header) : reader.eq_load_header(header.c_str()));
    CColorTable& table = *eqn.m_ColorTable;
    std::vector<std::string> rows;
    for (unsigned i = 0; i < table.getUsedCount(); ++i) {
      COLOR_UNIT colour{};
      table.getByIndex(i, &colour);
      rows.push_back(std::to_string(colour.uid) + " " + PName(colour.name) + " " + std::to_string(colour.blue));
    }
    for (const unsigned uid : {0u, 7u, 9u})
      rows.push_back(std::to_string(uid) + " -> " + std::to_string(table.getTransferedColorIndex(uid)));
    rows.push_back("next " + std::to_string(table.m_NextUID));
    return rows;
  };
  // Read again and again, into tables that start alike and into one that does not.
  const std::vector<const COLOR_UNIT*> firsts = {nullptr, nullptr, &taken, &taken, nullptr};
  for (const COLOR_UNIT* first : firsts) {
    const std::vector<std::string> fresh = tableAfter(false, first);
    EXPECT_EQ(tableAfter(true, first), fresh);
    EXPECT_EQ(tableAfter(true, first), fresh);
  }
  // The two starts must give different lists, or the test would not notice a mix-up between them.
  EXPECT_NE(tableAfter(true, &taken), tableAfter(true, nullptr));
}

TEST_F(QxfHeaderTest, WholeTextGivesWhatAFreshReadGives) {
  eq_set_font_service(nullptr);
  // A whole text loaded, or its header and content read afresh one after
  // the other; then saved again with the staged settings.
  auto read = [this](const std::string& text, bool whole) {
    CEqn eqn;
    qxf::QxfReader reader(eqn);
    CEq* root = nullptr;
    if (whole) {
      root = reader.eq_load(text.c_str(), EQSIZE_FULL);
    } else if (reader.eq_load_header(text.c_str())) {
      root = reader.eq_load_content(EQSIZE_FULL);
      reader.EndBuild();
    }
    m_Staged = reader.Staging();
    return OutcomeOf(eqn, root, m_Staged, reader.Report());
  };
  const std::string& block = kTwoColourBlock;
  const std::string header = Info("7,2,3") + block;
  const std::string usual = header + "\\CONTENT{\\B{\\C[,,,,,,,,7,](x)}}";
  std::string changedBlock = block;
  changedBlock.replace(changedBlock.find("Blue,1,1,0,0"), 12, "Blue,1,1,9,0");
  // clang-format off
  const std::vector<std::pair<const char*, std::string>> steps = {
      {"the usual text", usual},
      {"other content", header + "\\CONTENT{\\B{\\C(y)\\C[,,,,,,,,5,](z)\\C[,,,,,,,,9,](w)}}"},
      {"blanks before the content", header + " \r\n\\CONTENT{\\B{\\C[,,,,,,,,7,](x)}}"},
      {"no content", header},
      {"a second setting block", header + "\\SETTING{\\SUM(3)}\\CONTENT{\\B{\\C(x)}}"},
      {"a changed colour", Info("7,2,3") + changedBlock + "\\CONTENT{\\B{\\C[,,,,,,,,7,](x)}}"},
      {"an older version", Info("3,0,0") + block + "\\CONTENT{\\B{\\C[,,,,,,,,7,](x)}}"},
      {"no information block", block + "\\CONTENT{\\B{\\C(x)}}"},
      {"an information block after the settings", block + Info("3,0,0") + "\\CONTENT{\\B{\\C(x)}}"},
      {"an unended setting block", Info("7,2,3") + "\\SETTING{\\SUM(3)\\CONTENT{\\B{\\C(x)}}"},
      {"an alert in the setting block", Info("7,2,3") + "\\SETTING{\\STYLE(1}\\CONTENT{\\B{\\C(x)}}"},
  };
  // clang-format on
  for (const auto& step : steps) {
    const HeaderReadOutcome fresh = read(step.second, false);
    // Puts the usual text's header in place first. Most steps begin with the same text or resemble
    // it, so a wrong match with the kept header would show in the next comparison.
    read(usual, true);
    EXPECT_TRUE(read(step.second, true) == fresh) << step.first << ", after the usual text";
    EXPECT_TRUE(read(step.second, true) == fresh) << step.first << ", read again";
  }
  // Other content (step 1) and a changed colour (step 5) must each save differently from the usual
  // text, which proves the comparison can tell them apart.
  ASSERT_NE(read(steps[0].second, false).saved, read(steps[1].second, false).saved);
  ASSERT_NE(read(steps[0].second, false).saved, read(steps[5].second, false).saved);
}

TEST_F(QxfHeaderTest, ReaderKeepsTheRepeatedHeaderItWasGiven) {
  eq_set_font_service(nullptr);
  const std::string first = Info("7,2,3") + "\\SETTING{\\SIZE(0,3,14)\\SUM(1)}";
  const std::string second = Info("7,2,3") + "\\SETTING{\\SIZE(0,3,20)\\SUM(3)}";
  CEqn eqn;
  {
    // Lives just for this block. It reads the header once, so that the next reader meets a header
    // already kept although the first reader is gone.
    qxf::QxfReader warm(eqn);
    ASSERT_TRUE(warm.eq_load_repeated_header(first));
  }
  // The second read of the same header takes the kept settings; a read of
  // another header on the same thread then replaces what is kept, but not
  // what the first reader holds.
  qxf::QxfReader holder(eqn);
  ASSERT_TRUE(holder.eq_load_repeated_header(first));
  // Taken as a copy, so that it keeps the values from before the other header is read and can be
  // compared with what the reader reports afterwards.
  const qxf::QxfStaging held = holder.Staging();
  CEqn other;
  qxf::QxfReader replacing(other);
  ASSERT_TRUE(replacing.eq_load_repeated_header(second));
  EXPECT_EQ(holder.Staging().__sumidx, held.__sumidx);
  EXPECT_EQ(holder.Staging().__size_tbl[0].m_Value, 14.0f);
  // The second reader has its own size 20 while the first still reports 14, so replacing the kept
  // header does not reach into a reader that is using it.
  EXPECT_EQ(replacing.Staging().__size_tbl[0].m_Value, 20.0f);
  EXPECT_NE(replacing.Staging().__sumidx, holder.Staging().__sumidx);
  // A header read afresh by the same reader reads into the reader's own settings.
  ASSERT_TRUE(holder.eq_load_header(second.c_str()));
  // The size went from the 14 of the repeated header to the 20 of the plain read, so the reader no
  // longer reports the settings it took over.
  EXPECT_EQ(holder.Staging().__size_tbl[0].m_Value, 20.0f);
}

// Number gives 0 while no SteadyDefaults object is alive. Inside one it gives a number that stands
// for the present state of the default tables, so equal numbers mean unchanged defaults.
TEST_F(QxfHeaderTest, SteadyDefaultsAreNumberedAnewWhenTheyChange) {
  EXPECT_EQ(qxf::SteadyDefaults::Number(), 0u);
  std::uint64_t first = 0;
  {
    qxf::SteadyDefaults steady;
    first = qxf::SteadyDefaults::Number();
    EXPECT_NE(first, 0u);
    // A nested object shares the number of the outer one, and once both are gone the number is 0
    // again.
    qxf::SteadyDefaults inner;
    EXPECT_EQ(qxf::SteadyDefaults::Number(), first);
  }
  EXPECT_EQ(qxf::SteadyDefaults::Number(), 0u);
  {
    // No edit was noted since the first scope, so a new scope gets the same number back.
    qxf::SteadyDefaults steady;
    EXPECT_EQ(qxf::SteadyDefaults::Number(), first);
  }
  const HUnit defaultSize = CEqn::m_DefaultEqDefineSizeTbl[1];
  CEqn::m_DefaultEqDefineSizeTbl[1] = HUnit(defaultSize.m_Unit, defaultSize.m_Value + 1);
  // The note is what ends the old number. Both the change and the return to the old value are
  // announced, since both write the table directly.
  eq_note_default_tables_edited();
  std::uint64_t changed = 0;
  {
    qxf::SteadyDefaults steady;
    changed = qxf::SteadyDefaults::Number();
  }
  CEqn::m_DefaultEqDefineSizeTbl[1] = defaultSize;
  eq_note_default_tables_edited();
  EXPECT_NE(changed, first);
  // Back to the first defaults: a number not given before, never an old one.
  qxf::SteadyDefaults steady;
  EXPECT_NE(qxf::SteadyDefaults::Number(), first);
  EXPECT_NE(qxf::SteadyDefaults::Number(), changed);
}

TEST_F(QxfHeaderTest, BuiltOpensFollowChangedDefaults) {
  // Equations opened from a header and built content, as an import opens
  // them, with the defaults changed between the opens: each has the tables
  // the whole text opens with against the same defaults.
  eq_set_font_service(nullptr);
  const std::string header = Info("7,2,3") + "\\SETTING{\\SIZE(0,3,14)\\CLR(7,Red,1,1,65535,0,0,0,100.0)}";
  const std::string styleSet = "\\SETTING{\\SIZE(2,1,40)}";
  // Opens an equation from the header and a content builder, as opposed to a whole text.
  // EditorOpenedEquation hands the equation back through eqn, and the empty string expected here
  // is its result for a successful open.
  const auto built = [&] {
    std::unique_ptr<CEqn> eqn;
    const qxf::ContentBuilder content = [](qxf::QxfReader& reader, EQSIZE size) {
      return reader.eq_load_first_item("\\B{\\C(x)}", size);
    };
    EXPECT_EQ(qxf::EditorOpenedEquation(header, content, eqn, styleSet), "");
    return eqn;
  };
  const auto whole = [&] {
    std::unique_ptr<CEqn> eqn;
    EXPECT_EQ(qxf::EditorOpenedEquation(header + "\\CONTENT{\\B{\\C(x)}}", eqn, styleSet), "");
    return eqn;
  };
  // The tables are array members, so sizeof covers each one whole and the comparison is byte for
  // byte over fonts, styles, sizes and spacings.
  const auto sameTables = [](const CEqn& a, const CEqn& b) {
    return std::memcmp(a.m_EqFontTbl, b.m_EqFontTbl, sizeof a.m_EqFontTbl) == 0 &&
           std::memcmp(a.m_EqDefineStyleTbl, b.m_EqDefineStyleTbl, sizeof a.m_EqDefineStyleTbl) == 0 &&
           std::memcmp(a.m_EqDefineSizeTbl, b.m_EqDefineSizeTbl, sizeof a.m_EqDefineSizeTbl) == 0 &&
           std::memcmp(a.m_EqDefineSpaceTbl, b.m_EqDefineSpaceTbl, sizeof a.m_EqDefineSpaceTbl) == 0;
  };
  const std::unique_ptr<CEqn> before = built();
  ASSERT_TRUE(before && sameTables(*before, *whole()));
  // The second open directly follows the first, so it may use what that one left behind and must
  // still give the same tables.
  ASSERT_TRUE(sameTables(*built(), *before));
  // A size neither text sets, a style row and a font slot.
  const HUnit size = CEqn::m_DefaultEqDefineSizeTbl[3];
  const STYLE_TABLE style = CEqn::m_DefaultEqDefineStyleTbl[5];
  EqFontName font;
  std::memcpy(font, CEqn::m_DefaultEqFontTbl[1], sizeof font);
  CEqn::m_DefaultEqDefineSizeTbl[3] = HUnit(size.m_Unit, size.m_Value + 5);
  // Flipping the lowest bit is sure to give another value whatever the default is. The font name
  // is changed in element 1 because element 0 is its length.
  CEqn::m_DefaultEqDefineStyleTbl[5].m_Face = static_cast<int16_t>(style.m_Face ^ 1);
  CEqn::m_DefaultEqFontTbl[1][1] = static_cast<unsigned char>(font[1] ^ 1);
  eq_note_default_tables_edited();
  const std::unique_ptr<CEqn> changed = built();
  ASSERT_TRUE(changed);
  // Shows first that the new defaults reached the equation, then that the built open agrees with
  // the whole text, and then that a repeated open does too.
  EXPECT_FALSE(sameTables(*changed, *before));
  EXPECT_TRUE(sameTables(*changed, *whole()));
  EXPECT_TRUE(sameTables(*built(), *changed));
  CEqn::m_DefaultEqDefineSizeTbl[3] = size;
  CEqn::m_DefaultEqDefineStyleTbl[5] = style;
  std::memcpy(CEqn::m_DefaultEqFontTbl[1], font, sizeof font);
  eq_note_default_tables_edited();
  // After the old defaults are back, the tables must match those of the first open again, not
  // those of the last one.
  EXPECT_TRUE(sameTables(*built(), *before));
}

// The writers of the defaults note their edits: an equation opened right
// after one has the tables it wrote, though the thread opened equations
// over the earlier ones just before.
TEST_F(QxfHeaderTest, OpensFollowEachWriterOfTheDefaults) {
  // The built-in font service's answers are kept, and the header read with them.
  eq_set_font_service(nullptr);
  const std::string header = Info("7,2,3") + "\\SETTING{\\SIZE(0,3,14)}";
  const std::string styleSet = "\\SETTING{\\SIZE(2,1,40)}";
  // Header and style set stay the same for every open, so a difference between two equations comes
  // from the default tables.
  const auto opened = [&] {
    std::unique_ptr<CEqn> eqn;
    const qxf::ContentBuilder content = [](qxf::QxfReader& reader, EQSIZE size) {
      return reader.eq_load_first_item("\\B{\\C(x)}", size);
    };
    EXPECT_EQ(qxf::EditorOpenedEquation(header, content, eqn, styleSet), "");
    return eqn;
  };
  // A size and a spacing the header and the style set leave to the defaults.
  const auto followsDefaults = [](const CEqn& eqn) {
    return std::memcmp(&eqn.m_EqDefineSizeTbl[3], &CEqn::m_DefaultEqDefineSizeTbl[3], sizeof(HUnit)) == 0 &&
           std::memcmp(&eqn.m_EqDefineSpaceTbl[0], &CEqn::m_DefaultEqDefineSpaceTbl[0], sizeof(HUnit)) == 0;
  };
  struct Writer {
    const char* name;
    // The entries are lambdas without captures, which convert to plain function pointers.
    void (*write)();
  } writers[] = {
      {"reset", [] { CEqn::eq_reset_process_tables(); }},
      {"factory", [] { CEqn::eq_set_factory_defaults(); }},
  };
  for (const Writer& writer : writers) {
    const std::unique_ptr<CEqn> before = opened();
    ASSERT_TRUE(before) << writer.name;
    // The test does not call eq_note_default_tables_edited itself: the writer has to do that, or
    // the next open could still use the earlier tables.
    writer.write();
    const std::unique_ptr<CEqn> after = opened();
    ASSERT_TRUE(after) << writer.name;
    // The earlier equation must no longer match, which shows that the writer changed at least one
    // of the two values. Since the second writer runs over the result of the first, the two have
    // to leave different defaults.
    EXPECT_FALSE(followsDefaults(*before)) << writer.name;
    EXPECT_TRUE(followsDefaults(*after)) << writer.name;
  }
}

}  // namespace
}  // namespace vorne::test
