// Shared set-up of the equation text tests: a fixed environment (clock,
// front window, options), trees that hold every kind of node, golden files
// and a comparer of trees by everything the text carries.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>

#include "model/EqBuild.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfFormat.h"
#include "model/tests/ModelTestSupport.h"
#include "platform/ui/Alerts.h"

namespace vorne::test {

// Everything the texts take from the surroundings is pinned here, so golden files and expected
// strings do not depend on the machine or the day.
inline qxf::QxfEnvironment FixedEnvironment() {
  qxf::QxfEnvironment env;
  // Year, month, day, then the time. The writer turns this into \DATE(12, 13, 2026, 08:30:05),
  // with the month first and the hour and second padded to two digits.
  env.clock = [] { return qxf::QxfDateTime{2026, 12, 13, 8, 30, 5}; };
  env.hasFrontWindow = true;
  // Holds parentheses, a comma and braces on purpose: each must be escaped inside \TITLE.
  env.frontWindowTitle = "Doc (1), {x}";
  // The numbers appear in \WINLOC in this same order.
  env.frontWindowBounds = vorne::Rect{40, 60, 440, 860};
  env.styleSetName = "Std";
  return env;
}

// Googletest builds a new fixture for each test, so every test starts from a fresh
// FixedEnvironment and may change CurrentEnvironment() without putting it back. The members are
// destroyed after TearDown, so the base tear-down still runs with both in place.
class QxfTest : public ModelTest {
 protected:
  QxfTest() : m_Env(FixedEnvironment()) {}
  void SetUp() override {
    // The base set-up and the factory defaults come first, so that neither can replace the values
    // set after them.
    ModelTest::SetUp();
    CEqn::eq_set_factory_defaults();
    gUseQXFannoCompact = 0;
    // Plain boxes and unstyled letters keep the expected texts short.
    CEqPref::sMinBoxHeight = 0;
    CEqPref::sAutoApplyStyle = 0;
  }
  void TearDown() override {
    // The flag is a global that outlives the fixture; a test that turns compact text on would
    // otherwise leave it on for tests outside this fixture.
    gUseQXFannoCompact = 0;
    ModelTest::TearDown();
  }
  qxf::ScopedEnvironment m_Env;
  vorne::ScopedHeadlessAlerts m_Alerts;
};

inline std::string GoldenPath(const std::string& name) {
  return std::string(VORNE_SOURCE_DIR) + "/model/tests/qxf/" + name;
}

// Binary mode matters because the texts end their lines with a bare carriage return, which must
// arrive unchanged. A file that cannot be opened gives an empty string, not an error.
inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compares with the golden file; VORNE_UPDATE_GOLDEN=1 rewrites it instead.
inline void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string path = GoldenPath(name);
  // Only the presence of the variable is looked at, not its value. In this mode nothing is
  // compared, so such a run proves nothing about the text.
  if (std::getenv("VORNE_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  const std::string expected = ReadFileBytes(path);
  // An empty file counts as missing. ASSERT leaves only this helper; the calling test goes on
  // after it.
  ASSERT_FALSE(expected.empty()) << "missing golden file " << path;
  EXPECT_EQ(actual, expected) << "differs from " << path;
}

// Null text becomes an empty string, since std::string may not be built from a null pointer. The
// length is passed on, so the copy does not stop at a zero byte.
inline std::string Text(const HString& s) { return s.text() ? std::string(s.text(), s.length()) : std::string(); }

// Compares two trees by what the equation text carries; `path` names the
// place of a difference.
class TreeComparer {
 public:
  ::testing::AssertionResult Same(const CEq* a, const CEq* b) {
    // Cleared first so one comparer can serve several calls; an empty m_Error at the end means the
    // trees match.
    m_Error.clear();
    Compare(a, b, "root");
    if (m_Error.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << m_Error;
  }

 private:
  // Keeps the first difference only. The walk goes on after it, and what it finds later, often a
  // result of the first, is dropped.
  void Fail(const std::string& path, const std::string& what) {
    if (m_Error.empty()) m_Error = path + ": " + what;
  }

  // The unary plus promotes character types to int, so a differing code of 65 is reported as 65
  // and not as the letter A. Other types need == and stream output.
  template <typename T>
  void Field(const std::string& path, const char* name, T x, T y) {
    if (!(x == y)) {
      std::ostringstream s;
      if constexpr (std::is_arithmetic_v<T>)
        s << name << " " << +x << " != " << +y;
      else
        s << name << " " << x << " != " << y;
      Fail(path, s.str());
    }
  }

  void Compare(const CEq* a, const CEq* b, const std::string& path) {
    // Two null nodes are equal; one null node is a difference, and there is nothing below it to
    // walk.
    if (!a || !b) {
      if (a != b) Fail(path, a ? "missing in second" : "missing in first");
      return;
    }
    Field(path, "type", a->m_Type, b->m_Type);
    Field(path, "subtype", a->m_SubType, b->m_SubType);
    Field(path, "flags", a->m_Flags & kCarried, b->m_Flags & kCarried);
    Field(path, "nudge.x", a->m_Nudge.x, b->m_Nudge.x);
    Field(path, "nudge.y", a->m_Nudge.y, b->m_Nudge.y);
    Field(path, "size", a->m_Size, b->m_Size);
    Field(path, "style", a->m_Style, b->m_Style);
    Field(path, "class", a->m_Class, b->m_Class);
    Field(path, "color", a->m_Color, b->m_Color);
    Field(path, "backcolor", a->m_BackColor, b->m_BackColor);
    // Font, face and point size are compared only when the first tree's flag marks them as set;
    // without the flag their contents do not matter.
    if (a->m_Flags & EQF_FONT)
      Field(path, "font", std::string(a->m_CharInfo.m_FontName.text() ? a->m_CharInfo.m_FontName.text() : ""),
            std::string(b->m_CharInfo.m_FontName.text() ? b->m_CharInfo.m_FontName.text() : ""));
    if (a->m_Flags & EQF_FACE) Field(path, "face", a->m_CharInfo.m_Face, b->m_CharInfo.m_Face);
    if (a->m_Flags & EQF_FONTSIZE) Field(path, "pointsize", a->m_CharInfo.m_PointSize, b->m_CharInfo.m_PointSize);
    // The first tree's type picks the fields. If the types differ, that has already been recorded
    // above, so whatever this switch reports cannot replace it.
    switch (a->m_Type) {
      case EQ_BOX:
        Field(path, "ls1.unit", a->m_Data.m_Box.m_LineSpace1.m_Unit, b->m_Data.m_Box.m_LineSpace1.m_Unit);
        Field(path, "ls1.value", a->m_Data.m_Box.m_LineSpace1.m_Value, b->m_Data.m_Box.m_LineSpace1.m_Value);
        Field(path, "ls2.unit", a->m_Data.m_Box.m_LineSpace2.m_Unit, b->m_Data.m_Box.m_LineSpace2.m_Unit);
        Field(path, "ls2.value", a->m_Data.m_Box.m_LineSpace2.m_Value, b->m_Data.m_Box.m_LineSpace2.m_Value);
        break;
      case EQ_MULTIBOX:
        Field(path, "alignH", int(a->m_Data.m_Multibox.m_AlignH), int(b->m_Data.m_Multibox.m_AlignH));
        Field(path, "alignV", int(a->m_Data.m_Multibox.m_AlignV), int(b->m_Data.m_Multibox.m_AlignV));
        break;
      case EQ_TEMPLATE: CompareTemplate(a, b, path); break;
      case EQ_CHAR:
        Field(path, "code", a->m_Code, b->m_Code);
        CompareAccents(a, b, path);
        break;
      case EQ_ACCENT: Field(path, "accent", a->m_Data.m_AccentKind, b->m_Data.m_AccentKind); break;
      case EQ_VARIABLE:
        Field(path, "code", a->m_Code, b->m_Code);
        if (a->m_SubType == EQVAR_box)
          Field(path, "boxstyle", a->m_Data.m_Variable.m_BoxStyle, b->m_Data.m_Variable.m_BoxStyle);
        break;
      case EQ_LARGEOP:
      case EQ_INTEGRAL: Field(path, "count", a->m_Data.m_SignCount, b->m_Data.m_SignCount); break;
      case EQ_WIDE_SYMBOL:
      case EQ_SPACE:
      case EQ_MATHSTRUCT_H: Field(path, "code", a->m_Code, b->m_Code); break;
      case EQ_VPHANTOM:
      case EQ_HPHANTOM: Compare(a->m_Content, b->m_Content, path + "/content"); break;
      default: break;
    }
    const CEq* x = a->m_Child;
    const CEq* y = b->m_Child;
    // Runs until both chains end. When one ends early, Compare records the missing node and the
    // loop stops before stepping through a null pointer.
    for (int i = 0; x || y; ++i) {
      Compare(x, y, path + "/" + std::to_string(i));
      if (!x || !y) break;
      x = x->m_Next;
      y = y->m_Next;
    }
  }

  void CompareTemplate(const CEq* a, const CEq* b, const std::string& path) {
    if (a->m_SubType != EQTEMP_matrix) {
      Field(path, "align", a->m_Data.m_Template.m_Param.m_Align, b->m_Data.m_Template.m_Param.m_Align);
      Field(path, "tempflag", a->m_Data.m_Template.m_TempFlag, b->m_Data.m_Template.m_TempFlag);
      return;
    }
    // The info is fetched through a non-const pointer but only read here.
    const EQ_MATRIX_INFO& m = *const_cast<CEq*>(a)->GetMatrixInfo();
    const EQ_MATRIX_INFO& n = *const_cast<CEq*>(b)->GetMatrixInfo();
    Field(path, "rows", m.m_Rows, n.m_Rows);
    Field(path, "cols", m.m_Cols, n.m_Cols);
    Field(path, "matrix.alignV", int(m.m_AlignV), int(n.m_AlignV));
    Field(path, "matrix.alignH", int(m.m_AlignH), int(n.m_AlignH));
    // Only the lowest bit of each option is compared; other bits may differ unnoticed.
    Field(path, "option0", m.m_Options[0] & 1, n.m_Options[0] & 1);
    Field(path, "option1", m.m_Options[1] & 1, n.m_Options[1] & 1);
    // Covers every slot of the arrays, even those past the matrix's own rows and columns. A rule
    // the writer leaves out for its position therefore shows up as a difference after a round
    // trip.
    for (int i = 0; i < kMatrixLineCount; ++i) {
      for (int t = 0; t < 2; ++t) {
        const EQ_MATRIX_LINE& p = t ? m.m_VLines[i] : m.m_HLines[i];
        const EQ_MATRIX_LINE& q = t ? n.m_VLines[i] : n.m_HLines[i];
        std::string at = path + (t ? "/vline" : "/hline") + std::to_string(i);
        // The span of a slot without a rule in either tree means nothing and is not compared.
        if (!p.m_Line && !q.m_Line) continue;
        Field(at, "from", p.m_From, q.m_From);
        Field(at, "to", p.m_To, q.m_To);
        Compare(p.m_Line, q.m_Line, at);
      }
    }
  }

  // Accents are linked through m_NextAccent, apart from the child chain, so Compare would not
  // reach them by itself. Order counts, as it decides the nesting.
  void CompareAccents(const CEq* a, const CEq* b, const std::string& path) {
    const CEq* x = a->GetAccentInfo()->m_AllAccents;
    const CEq* y = b->GetAccentInfo()->m_AllAccents;
    for (int i = 0; x || y; ++i) {
      Compare(x, y, path + "/accent" + std::to_string(i));
      if (!x || !y) break;
      x = x->m_NextAccent;
      y = y->m_NextAccent;
    }
  }

  // The literal covers bits 1 to 7, 12, 20 and 21; the box-value and background bits are added by
  // name. Differences in other flags are ignored, so a flag that the text starts to carry needs
  // its bit here to be checked.
  static constexpr uint32_t kCarried = 0x3010FE | qxf::kFlagBoxValueBits | qxf::kFlagBackColor;
  std::string m_Error;
};

}  // namespace vorne::test
