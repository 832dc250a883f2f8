// Geometry of typed rows with the program's fonts and the factory tables.
//
// How the numbers follow from the font metrics: the full size is 14 Q
// (9.92 pt), so at view rate 100 glyphs are measured at 9 px (the port takes
// whole points) and the nominal ascent is 85 % of 9.92 = 8.43 px; at 300 the
// size is 29.76 px, measured at 29 px, with the nominal ascent 25.3 px.
// A character's frame is its ink width (glyph box xMax - xMin) wide and
// ascent + font descent high, the ascent being the larger of the truncated
// nominal ascent and the glyph's ink top; its bounds are the ink box inside
// that frame. A row puts every baseline on the largest one and advances each
// child by its glyph advance plus the relation space: x followed by + is
// ordinary-binary (code 0, no space), + followed by 1 is binary-ordinary
// (code 8, a quarter em).
#include "model/tests/LayoutTestSupport.h"

#include <cmath>
#include <vector>

using namespace vorne::test;

namespace {

struct Geometry {
  HRect frame;
  HRect bounds;
  int baseline;
};

void ExpectGeometry(const CEq* n, const Geometry& g, const std::string& what) {
  EXPECT_EQ(n->m_Frame, g.frame) << what << " " << Describe(n);
  EXPECT_EQ(n->m_Bounds, g.bounds) << what << " " << Describe(n);
  EXPECT_EQ(n->m_Baseline, g.baseline) << what << " " << Describe(n);
}

// The measuring rule of a character, restated from its own glyph metrics.
void ExpectCharFollowsItsGlyph(CEqn& e, const CEq* c) {
  const HRect& box = c->m_CharInfo.m_GlyphBox;
  const double nominal = 0.85 * e.eq_get_view_size(e.eq_get_size_full());
  const int ascent = nominal > box.bottom ? static_cast<int>(nominal) : box.bottom;
  EXPECT_EQ(c->m_Frame.right - c->m_Frame.left, std::abs(box.right - box.left));
  EXPECT_EQ(c->m_Frame.bottom - c->m_Frame.top, ascent + c->m_CharInfo.m_Descent);
  EXPECT_EQ(c->m_Bounds.bottom - c->m_Bounds.top, std::abs(box.bottom - box.top));
}

class LayoutGeometry : public LayoutTest {};

TEST_F(LayoutGeometry, TypedRowsAtViewRates100And300) {
  struct Case {
    short rate;
    const char* text;
    Geometry row;
    std::vector<Geometry> children;
  } cases[] = {
      {100,
       "x+1",
       {{0, 0, 20, 10}, {0, 0, 20, 9}, 8},
       {{{0, 0, 6, 10}, {0, 3, 6, 9}, 8}, {{8, 0, 14, 10}, {0, 3, 6, 9}, 8}, {{16, 0, 20, 10}, {0, 1, 4, 8}, 8}}},
      {300,
       "x+1",
       {{0, 0, 64, 31}, {0, 0, 64, 29}, 25},
       {{{0, 0, 16, 31}, {0, 11, 16, 26}, 25},
        {{24, 0, 41, 31}, {0, 10, 17, 26}, 25},
        {{51, 0, 64, 31}, {0, 4, 13, 25}, 25}}},
      // A leading minus is a sign (class 2): no space before the letter. At 300
      // the row starts at the minus's left side bearing (1 px).
      {100,
       "-a",
       {{0, 0, 9, 11}, {0, 0, 9, 9}, 8},
       {{{0, 0, 3, 11}, {0, 5, 3, 6}, 8}, {{3, 0, 9, 10}, {0, 3, 6, 9}, 8}}},
      {300,
       "-a",
       {{0, 0, 28, 33}, {1, 0, 28, 29}, 25},
       {{{1, 0, 9, 33}, {0, 16, 8, 18}, 25}, {{12, 0, 28, 31}, {0, 11, 16, 26}, 25}}},
  };
  for (const auto& c : cases) {
    CEqn& e = NewEquation(c.rate);
    CEq* row = Lay(Row(c.text));
    const std::string what = std::string(c.text) + " @" + std::to_string(c.rate);
    ExpectGeometry(row, c.row, what);
    int i = 0;
    for (CEq* ch = row->m_Child; ch != nullptr; ch = ch->m_Next, ++i) {
      ASSERT_LT(i, static_cast<int>(c.children.size()));
      ExpectGeometry(ch, c.children[i], what + " child " + std::to_string(i));
      ExpectCharFollowsItsGlyph(e, ch);
    }
  }
}

// x with a subscript-superscript template: the scripts are placed on x's
// baseline (rise 43.25 %, drop 7.5 % of the size), pulled towards x's centre,
// then moved up so that the superscript starts at the template's top.
TEST_F(LayoutGeometry, LetterWithSubscriptAndSuperscript) {
  struct Case {
    short rate;
    Geometry row, base, templ, sub, sup;
  } cases[] = {
      {100,
       {{0, 0, 7, 10}, {0, 0, 7, 9}, 8},
       {{0, 0, 6, 10}, {0, 3, 6, 9}, 8},
       {{6, 0, 7, 9}, {0, 0, 1, 9}, 8},
       {{0, 5, 1, 9}, {1, 0, 1, 3}, 4},
       {{0, 0, 1, 4}, {1, 0, 1, 3}, 4}},
      {300,
       {{0, 0, 22, 32}, {0, 0, 22, 30}, 26},
       {{0, 1, 16, 32}, {0, 11, 16, 26}, 25},
       {{17, 0, 22, 29}, {0, 0, 5, 29}, 26},
       {{0, 15, 5, 29}, {1, 0, 5, 13}, 13},
       {{0, 0, 5, 14}, {1, 0, 5, 13}, 13}},
  };
  for (const auto& c : cases) {
    NewEquation(c.rate);
    CEq* row = Row("x");
    CEq* t = eq_make_subscript_superscript();
    eq_set_append(row->m_Child, t);
    Lay(row);
    const std::string what = "@" + std::to_string(c.rate);
    ExpectGeometry(row, c.row, what + " row");
    ExpectGeometry(row->m_Child, c.base, what + " base");
    ExpectGeometry(t, c.templ, what + " template");
    ExpectGeometry(t->m_Child, c.sub, what + " subscript");
    ExpectGeometry(t->m_Child->m_Next, c.sup, what + " superscript");
  }
}

// An accented letter: the hat is centred on the ink of a, its bottom 10 % of
// the size above the ink top (higher than 40 % above the baseline). In an
// italic face it moves right by half of a 0.15 em slant (2 px at 300).
TEST_F(LayoutGeometry, AccentedLetterUprightAndItalic) {
  constexpr ACCENT kHat = 12;
  struct Case {
    short rate;
    bool italic;
    Geometry letter, accent;
  } cases[] = {
      {100, false, {{0, 0, 6, 9}, {0, 0, 6, 9}, 8}, {{2, 0, 5, 3}, {0, 0, 3, 3}, 0}},
      {100, true, {{0, 0, 6, 9}, {0, 0, 6, 9}, 8}, {{2, 0, 5, 3}, {0, 0, 3, 3}, 0}},
      {300, false, {{2, 0, 18, 26}, {0, 2, 16, 26}, 25}, {{3, 2, 13, 8}, {0, 0, 10, 6}, 0}},
      {300, true, {{2, 0, 18, 26}, {0, 2, 16, 26}, 25}, {{5, 2, 15, 8}, {0, 0, 10, 6}, 0}},
  };
  for (const auto& c : cases) {
    NewEquation(c.rate);
    CEq* row = Row("a");
    CEq* a = row->m_Child;
    if (c.italic) {
      a->m_Flags |= EQF_FACE;
      a->m_CharInfo.m_Face = 2;
    }
    eq_set_upper_accent(a, eq_create_node(EQACCENT_UPPER, kHat));
    Lay(row);
    const std::string what = "@" + std::to_string(c.rate) + (c.italic ? " italic" : " upright");
    ExpectGeometry(a, c.letter, what + " letter");
    ExpectGeometry(a->GetAccentInfo()->m_UpperAccent, c.accent, what + " hat");
  }
}

// An empty slot is 3/8 em wide and one em high, its baseline at the nominal
// ascent: 9.92 px gives (0,0,3,9) with baseline 8; 29.76 px gives (0,0,11,29)
// with baseline round(25.3) = 25.
TEST_F(LayoutGeometry, EmptyBox) {
  struct Case {
    short rate;
    Geometry box;
  } cases[] = {
      {100, {{0, 0, 3, 9}, {1, 0, 3, 8}, 8}},
      {300, {{0, 0, 11, 29}, {1, 0, 11, 28}, 25}},
  };
  for (const auto& c : cases) {
    NewEquation(c.rate);
    CEq* box = Lay(eq_create_node(EQBOX_NORMAL));
    ExpectGeometry(box, c.box, "@" + std::to_string(c.rate));
    EXPECT_EQ(box->m_Flags & (EQF_ADDED | EQF_CALCED | EQF_RECALC), EQF_CALCED);
    EXPECT_EQ(box->m_Fixed, 1);
  }
}

// A phantom takes its room from its content and shows none of it: a
// vertical phantom has the content's height and depth and no width, a
// horizontal one the content's width and no height. Between two letters,
// the vertical phantom leaves them as close as they are without it.
TEST_F(LayoutGeometry, PhantomsTakeTheirContentsRoom) {
  for (const EQTYPE kind : {EQ_VPHANTOM, EQ_HPHANTOM}) {
    NewEquation(300);
    CEq* row = Row("ab");
    CEq* content = Row("gQ");
    CEq* phantom = eq_create_node_normal();
    phantom->m_Type = kind;
    phantom->m_Content = content;
    content->m_Parent = phantom;
    eq_set_append(row->m_Child, phantom);
    Lay(row);
    const std::string what = kind == EQ_VPHANTOM ? "vertical" : "horizontal";
    const int contentWidth = content->m_Frame.right - content->m_Frame.left;
    const int contentHeight = content->m_Frame.bottom - content->m_Frame.top;
    ASSERT_GT(contentWidth, 0) << what;
    ASSERT_GT(contentHeight, 0) << what;
    if (kind == EQ_VPHANTOM) {
      EXPECT_EQ(phantom->m_Frame.right - phantom->m_Frame.left, 0) << what;
      EXPECT_EQ(phantom->m_Frame.bottom - phantom->m_Frame.top, contentHeight) << what;
      EXPECT_EQ(phantom->m_Baseline, content->m_Baseline) << what;
      // The row reaches as deep as the descender of g.
      EXPECT_GE(row->m_Bounds.bottom - row->m_Baseline, content->m_Bounds.bottom - content->m_Baseline) << what;
      CEq* plain = Row("ab");
      CEqn twin;
      twin.m_ViewRate = twin.m_CalcViewRate = 300;
      twin.SetContent(plain, 1);
      EXPECT_EQ(row->m_Frame.right - row->m_Frame.left, plain->m_Frame.right - plain->m_Frame.left) << what;
    } else {
      EXPECT_EQ(phantom->m_Frame.right - phantom->m_Frame.left, contentWidth) << what;
      EXPECT_EQ(phantom->m_Frame.bottom - phantom->m_Frame.top, 0) << what;
      EXPECT_GE(row->m_Frame.right - row->m_Frame.left, contentWidth) << what;
    }
  }
}

}  // namespace
