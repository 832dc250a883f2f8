// Incremental layout must give exactly what a full layout gives.
#include "model/ChildIndex.h"
#include "model/layout/RowRuns.h"
#include "model/tests/LayoutTestSupport.h"
#include "model/tests/LongRow.h"

#include <random>
#include <string>
#include <vector>

using namespace vorne::test;

namespace {

struct Snapshot {
  std::vector<HRect> frames, bounds;
  std::vector<int> baselines;
};

void Collect(const CEq* n, Snapshot& s) {
  s.frames.push_back(n->m_Frame);
  s.bounds.push_back(n->m_Bounds);
  s.baselines.push_back(n->m_Baseline);
  for (const CEq* c = n->m_Child; c != nullptr; c = c->m_Next) Collect(c, s);
}

Snapshot Take(const CEq* root) {
  Snapshot s;
  Collect(root, s);
  return s;
}

// The runs a long row keeps hold its children, run by run, with the extent
// each run's children reach, aligned as the row is.
void ExpectRunsInStep(CEq* box, const std::string& what) {
  const CEqChildIndex* index = box->FindChildIndex();
  if (index == nullptr || !index->m_Runs) return;
  const RowRunSummary& runs = *index->m_Runs;
  EXPECT_EQ(runs.baseline, box->m_Baseline) << what;
  const CEq* child = box->m_Child;
  std::uint32_t children = 0;
  for (std::size_t r = 0; r < runs.runs.size(); ++r) {
    EXPECT_EQ(runs.runs[r].first, child) << what << " run " << r;
    vorne::layout::RowExtent extent;
    for (std::uint32_t i = 0; i < runs.runs[r].count && child != nullptr; ++i, child = child->m_Next) extent.Add(child);
    const vorne::layout::RowExtent& kept = runs.runs[r].extent;
    EXPECT_EQ(kept.ink, extent.ink) << what << " run " << r;
    EXPECT_EQ(kept.maxBaseline, extent.maxBaseline) << what << " run " << r;
    EXPECT_EQ(kept.maxBottom, extent.maxBottom) << what << " run " << r;
    EXPECT_GT(runs.runs[r].count, 0u) << what << " run " << r;
    children += runs.runs[r].count;
  }
  EXPECT_EQ(child, nullptr) << what;
  EXPECT_EQ(children, runs.children) << what;
}

class LayoutIncremental : public LayoutTest {
 protected:
  // Lays the whole tree out again from scratch and returns its geometry.
  Snapshot FullRelayout(CEq* root) {
    CEqn::eq_set_all_flag(root, EQF_NEW, 1);
    CEqn::eq_set_all_flag(root, EQF_CALCED | EQF_DRAWN, 0);
    eqn_->eq_calc_all(root);
    return Take(root);
  }
  void ExpectSame(CEq* root, const std::string& what) {
    const Snapshot inc = Take(root);
    const Snapshot full = FullRelayout(root);
    ASSERT_EQ(inc.frames.size(), full.frames.size()) << what;
    for (size_t i = 0; i < inc.frames.size(); ++i) {
      EXPECT_EQ(inc.frames[i], full.frames[i]) << what << " node " << i;
      EXPECT_EQ(inc.bounds[i], full.bounds[i]) << what << " node " << i;
      EXPECT_EQ(inc.baselines[i], full.baselines[i]) << what << " node " << i;
    }
  }
  // The incremental layout of a tree against the full layout of its twin,
  // given the same edits, which keeps the incremental tree's kept runs.
  void ExpectTwins(CEq* incremental, CEqn& twin, const std::string& what) {
    CEqn::eq_set_all_flag(twin.m_Root, EQF_NEW, 1);
    CEqn::eq_set_all_flag(twin.m_Root, EQF_CALCED | EQF_DRAWN, 0);
    twin.eq_calc_all(twin.m_Root);
    const Snapshot inc = Take(incremental);
    const Snapshot full = Take(twin.m_Root);
    ASSERT_EQ(inc.frames.size(), full.frames.size()) << what;
    for (size_t i = 0; i < inc.frames.size(); ++i) {
      EXPECT_EQ(inc.frames[i], full.frames[i]) << what << " node " << i;
      EXPECT_EQ(inc.bounds[i], full.bounds[i]) << what << " node " << i;
      EXPECT_EQ(inc.baselines[i], full.baselines[i]) << what << " node " << i;
    }
    ExpectRunsInStep(incremental, what);
  }
};

TEST_F(LayoutIncremental, AppendingAndRemovingCharactersMatchesFullLayout) {
  const std::string text = "x+1=(2a)-y,7";
  for (short rate : {100, 300}) {
    NewEquation(rate);
    CEq* root = Lay(Row("x"));
    for (size_t i = 1; i < text.size(); ++i) {
      CEq* last = root->m_Child;
      while (last->m_Next != nullptr) last = last->m_Next;
      CEq* ch = Char(text[i]);
      ch->m_Style = eq_first_char_style(EQCHAR_SINGLE, static_cast<unsigned char>(text[i]));
      eq_set_append(last, ch);
      eqn_->eq_reset_array(root);
      eqn_->set_recalc_flag(ch);
      eqn_->eq_calc(root);
      ExpectSame(root, "append " + text.substr(0, i + 1) + " @" + std::to_string(rate));
    }
    while (root->m_Child != nullptr && root->m_Child->m_Next != nullptr) {
      CEq* last = root->m_Child;
      while (last->m_Next != nullptr) last = last->m_Next;
      CEq* prev = last->m_Prev;
      eq_delete(last);
      eqn_->eq_reset_array(root);
      eqn_->set_recalc_flag(prev);
      eqn_->eq_calc(root);
      ExpectSame(root, "remove @" + std::to_string(rate));
    }
  }
}

// A long row changed at two places before one layout, the later place
// marked first so that the layout starts at the earlier: the children
// between the two and behind them stand where a full layout puts them, also
// when the later change makes the row taller, and when the row's index no
// longer lists the node linked in there.
TEST_F(LayoutIncremental, ALongRowChangedAtTwoPlacesBeforeOneLayout) {
  struct Case {
    const char* name;
    bool indexInStep;
    bool taller;
  };
  constexpr int kChildren = 200;
  constexpr int kEarly = 2 * long_row::kGroupNodes;  // a letter
  constexpr int kLate = 150;
  for (const Case& c : {Case{"index in step", true, false}, Case{"index not in step", false, false},
                        Case{"taller node", true, true}, Case{"taller node, index not in step", false, true}}) {
    NewEquation(100);
    CEq* root = Lay(long_row::Build(kChildren));
    CEq* added = c.taller ? long_row::Fraction() : long_row::Letter('m');
    eq_set_insert_next(long_row::ChildAt(root, kLate), added);
    eqn_->eq_reset_all_array(added);
    if (c.indexInStep) eqn_->eq_reset_array(root);
    eqn_->set_recalc_flag(added);
    CEq* early = long_row::ChildAt(root, kEarly);
    ASSERT_EQ(early->m_Type, EQ_CHAR);
    early->m_Code = 'W';
    CEqn::eq_set_all_flag(early, EQF_CALCED | EQF_DRAWN, 0);
    eqn_->set_recalc_flag(early);
    eqn_->eq_calc(root);
    ExpectSame(root, c.name);
  }
}

// A long row keeps its children's extent run by run. Keystrokes at its
// start, in its middle, at its end and at the edges of runs, one after the
// other on the same row, give what a full layout of a twin row given the
// same keystrokes gives, and the runs stay those of the children.
class LongRowRuns : public LayoutIncremental {
 protected:
  static constexpr int kChildren = 600;

  enum Edit { kTypeLetter, kTypeTaller, kRemove, kTypeUnindexed };

  // A fraction with a fraction in its numerator: taller than the row, so
  // the row's baseline moves.
  static CEq* Taller() {
    CEq* outer = long_row::Fraction();
    eq_dispose_all(outer->m_Child->m_Child);
    outer->m_Child->m_Child = nullptr;
    eq_set_leaf(outer->m_Child, long_row::Fraction());
    return outer;
  }

  // A long row laid out in a new equation at 100 %, and the same row in
  // `twin`, laid out in full there, for edits applied to both.
  CEq* LayRowWithTwin(CEqn& twin) {
    NewEquation(100);
    CEq* row = Lay(long_row::Build(kChildren));
    twin.m_ViewRate = twin.m_CalcViewRate = 100;
    twin.SetContent(long_row::Build(kChildren), 1);
    return row;
  }

  // The edit at child `slot` of the row, marked as the editor marks it.
  static void Apply(CEqn& eqn, CEq* row, int slot, Edit edit) {
    if (edit == kRemove) {
      CEq* removed = long_row::ChildAt(row, slot);
      CEq* before = removed->m_Prev;
      CEq* after = removed->m_Next;
      if (before != nullptr)
        before->m_Next = after;
      else
        row->m_Child = after;
      if (after != nullptr) after->m_Prev = before;
      removed->m_Prev = removed->m_Next = nullptr;
      removed->m_Parent = nullptr;
      child_index::Cut(row, removed, before, slot);
      eq_dispose_all(removed);
      if (after != nullptr) eqn.set_recalc_flag(after);
      if (before != nullptr) eqn.set_recalc_flag(before);
      return;
    }
    CEq* node = edit == kTypeTaller ? Taller() : long_row::Letter('q');
    if (slot == 0)
      eq_set_insert_prev(row->m_Child, node);
    else
      eq_set_insert_next(long_row::ChildAt(row, slot - 1), node);
    eqn.eq_reset_all_array(node);
    // A node the row's index does not list yet: the index is read no more.
    if (edit != kTypeUnindexed) child_index::Linked(row, node, slot);
    eqn.set_recalc_flag(node);
  }
};

TEST_F(LongRowRuns, KeystrokesAcrossRunsGiveTheFullLayout) {
  struct Step {
    int slot;
    Edit edit;
    bool layOut = true;  // false: the next edit comes before the layout
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  constexpr int kRun = static_cast<int>(vorne::layout::kRowRunChildren);
  const std::vector<Case> cases = {
      {"at the start", {{0, kTypeLetter}, {0, kRemove}, {0, kRemove}, {1, kTypeLetter}}},
      {"in the middle", {{300, kTypeLetter}, {301, kTypeLetter}, {301, kRemove}, {300, kRemove}}},
      {"at the end", {{kChildren, kTypeLetter}, {kChildren, kRemove}, {kChildren - 1, kRemove}}},
      {"at the edges of runs",
       {{kRun - 1, kTypeLetter}, {kRun, kRemove}, {2 * kRun, kTypeLetter}, {2 * kRun - 1, kRemove}, {kRun, kRemove}}},
      {"far apart, one after the other",
       {{10, kTypeLetter}, {550, kTypeLetter}, {200, kRemove}, {5, kRemove}, {590, kRemove}, {330, kTypeLetter}}},
      {"a taller node and its removal", {{300, kTypeTaller}, {100, kTypeLetter}, {301, kRemove}, {450, kTypeLetter}}},
      {"a taller node at the end", {{kChildren, kTypeTaller}, {kChildren, kRemove}, {kChildren - 3, kRemove}}},
      {"a node the index does not list", {{300, kTypeUnindexed}, {200, kTypeLetter}, {400, kTypeLetter}}},
      // The layout reads on from the first change only a stretch past the
      // last change it sees: a second change far behind it is found as the
      // row is placed.
      {"two changes far apart, laid out together", {{500, kTypeLetter, false}, {10, kTypeLetter}}},
      {"a taller node far behind a removal", {{450, kTypeTaller, false}, {100, kRemove}}},
      {"a change far behind, at the end", {{kChildren, kTypeLetter, false}, {3, kTypeLetter}}},
      {"a node the index does not list, far behind", {{400, kTypeUnindexed, false}, {200, kTypeLetter}}},
  };
  for (const Case& c : cases) {
    CEqn twin;
    CEq* row = LayRowWithTwin(twin);
    ExpectTwins(row, twin, std::string(c.name) + " before");
    int step = 0;
    for (const Step& s : c.steps) {
      Apply(*eqn_, row, s.slot, s.edit);
      Apply(twin, twin.m_Root, s.slot, s.edit);
      if (!s.layOut) continue;
      eqn_->eq_calc(row);
      ExpectTwins(row, twin, std::string(c.name) + " step " + std::to_string(step++));
      if (HasFailure()) return;
    }
  }
}

// Behind a keystroke the children move by as much as the first of them,
// which holds only while no position the last placement left was cut at the
// 32-bit range. Children that stand out there from some slot on, behind the
// runs the keystroke reached or within them, are placed by their advances
// from that slot on, and the row is still the full layout's.
TEST_F(LongRowRuns, PositionsOutOfRangeBehindAKeystrokeAreNotMoved) {
  struct Case {
    const char* name;
    int typedAt;
    int outFrom;  // the first child standing out of range
  };
  constexpr int kRun = static_cast<int>(vorne::layout::kRowRunChildren);
  const Case cases[] = {
      {"far behind the runs reached", 100, 450},
      {"within the runs reached", 100, 103},
      {"at the first run not reached", 100, 3 * kRun},
      {"only the last child", 10, kChildren - 1},
  };
  // Far enough out that every position from there on is past the range.
  constexpr std::int32_t kOut = 1 << 29;
  for (const Case& c : cases) {
    CEqn twin;
    CEq* row = LayRowWithTwin(twin);
    for (CEq* ch = long_row::ChildAt(row, c.outFrom); ch != nullptr; ch = ch->m_Next) {
      ch->m_Frame.left += kOut;
      ch->m_Frame.right += kOut;
    }
    Apply(*eqn_, row, c.typedAt, kTypeLetter);
    Apply(twin, twin.m_Root, c.typedAt, kTypeLetter);
    eqn_->eq_calc(row);
    ExpectTwins(row, twin, c.name);
  }
}

TEST_F(LayoutIncremental, ChangedViewRateForcesAFullPass) {
  NewEquation(100);
  CEq* root = Lay(Row("ab"));
  const int narrow = root->m_Frame.right;
  eqn_->m_ViewRate = 300;  // not drawn since: the calc rate is still 100
  eqn_->eq_calc(root);
  EXPECT_GT(root->m_Frame.right, 2 * narrow);
}

TEST_F(LayoutIncremental, FlagsAfterMarking) {
  NewEquation(100);
  CEq* root = Lay(Row("ab"));
  CEqn::eq_set_all_flag(root, EQF_CALCED | EQF_DRAWN, 0);
  for (CEq* c = root->m_Child; c != nullptr; c = c->m_Next) EXPECT_NE(c->m_Flags & EQF_RECALC, 0u);
  EXPECT_NE(root->m_Flags & EQF_RECALC, 0u);
}

}  // namespace

namespace {

// Scripts on a template base, and templates in the row: typing after them
// still gives the full layout's geometry.
TEST_F(LayoutIncremental, TypingAfterScriptsOnTemplateBases) {
  for (int mode : {0, 2}) {
    NewEquation(300);
    CEq* root = Row("a");
    CEq* fence = eq_make_left_right(EQVAR_lparen, EQVAR_rparen);
    eq_set_append(root->m_Child, fence);
    eq_set_leaf(fence->m_Child, Char('y'));
    CEq* sub = eq_make_subscript();
    sub->GetTemplateInfo()->m_Param.m_Align = mode;
    eq_set_append(fence, sub);
    eqn_->eq_reset_all_array(root);
    Lay(root);
    CEq* last = sub;
    for (char c : std::string("+b")) {
      CEq* ch = Char(c);
      eq_set_append(last, ch);
      eqn_->eq_reset_array(root);
      eqn_->set_recalc_flag(ch);
      eqn_->eq_calc(root);
      ExpectSame(root, std::string("after scripts, mode ") + std::to_string(mode));
      last = ch;
    }
  }
}

}  // namespace

namespace {

// Editing inside a script whose base keeps its place in the row: the base's
// position in the row must not leak into the script's placement.
TEST_F(LayoutIncremental, EditingInsideAScriptOnAPlacedBase) {
  for (int mode : {0, 1, 2}) {
    NewEquation(300);
    CEq* root = Row("a");
    CEq* fence = eq_make_left_right(EQVAR_lparen, EQVAR_rparen);
    eq_set_append(root->m_Child, fence);
    CEq* frac = eq_make_vertical_fraction(EQVAR_hline);  // a tall content puts the fence low in the row
    eq_set_leaf(fence->m_Child, frac);
    eq_set_leaf(frac->m_Child, Char('y'));
    eq_set_leaf(frac->m_Child->m_Next, Char('z'));
    CEq* sub = eq_make_subscript();
    sub->GetTemplateInfo()->m_Param.m_Align = mode;
    eq_set_append(fence, sub);
    CEq* tall = eq_make_vertical_fraction(EQVAR_hline);  // something taller than the fence later in the row
    eq_set_append(sub, tall);
    CEq* inner = eq_make_vertical_fraction(EQVAR_hline);
    eq_set_leaf(tall->m_Child->m_Next, inner);  // a numerator two levels high
    CEq* inner2 = eq_make_vertical_fraction(EQVAR_hline);
    eq_set_leaf(inner->m_Child->m_Next, inner2);
    eqn_->eq_reset_all_array(root);
    Lay(root);
    ASSERT_GT(fence->m_Frame.top, 0);
    CEq* ch = Char('k');
    eq_set_leaf(sub->m_Child, ch);
    eqn_->eq_reset_all_array(root);
    eqn_->set_recalc_flag(ch);
    eqn_->eq_calc(root);
    ExpectSame(root, "inside the script, mode " + std::to_string(mode));
  }
}

}  // namespace

namespace {

// Random typing and deleting in a long row holding every kind of neighbour
// the advance rules read (letters, digits, signs, symbols, a character with a
// right accent, scripts, fractions, fences, roots, spaces, struts and a
// widthless strut), in the row itself and inside its templates: after each
// keystroke the incremental layout gives the full layout, node by node,
// including the extent each row keeps on its children.
class RandomRowEdits : public LayoutIncremental {
 protected:
  // Symbol rows of the plus and minus signs, a horizontal strut kind and the prime accent.
  static constexpr unsigned short kPlusSymbol = 502;
  static constexpr unsigned short kMinusSymbol = 373;
  static constexpr MATH_STRUCT kStrutHorizontal = 3;
  static constexpr ACCENT kPrime = ACCENT_prime;

  // A node to type: any kind, or (inside templates, whose own placement is
  // not what these steps check) characters only.
  static CEq* NewNode(std::mt19937& random, bool anyKind = true) {
    static constexpr char kText[] = "ab1,2+-=(x)y";
    // clang-format off
    switch (anyKind ? random() % 12 : 11) {
      case 0: return eq_make_subscript();
      case 1: return eq_make_superscript();
      case 2: return eq_make_vertical_fraction(EQVAR_hline);
      case 3: return eq_make_left_right(EQVAR_lparen, EQVAR_rparen);
      case 4: return eq_make_sqrt();
      case 5: return eq_make_space(2);
      case 6: return eq_make_mathstruct_horizontal(kStrutHorizontal);
      case 7: return eq_make_mathstruct();
      case 8: {
        CEq* symbol = eq_create_node(EQCHAR_SYMBOL, random() % 2 == 0 ? kPlusSymbol : kMinusSymbol);
        symbol->m_Style = eq_first_char_style(EQCHAR_SYMBOL, static_cast<unsigned short>(symbol->m_Code));
        return symbol;
      }
      case 9: {
        CEq* accented = StyledChar('f');
        eq_set_right_accent(accented, eq_create_node(EQACCENT_RIGHT, kPrime));
        return accented;
      }
      default: return StyledChar(kText[random() % (sizeof kText - 1)]);
    }
    // clang-format on
  }
  static CEq* StyledChar(char c) {
    CEq* ch = Char(c);
    ch->m_Style = eq_first_char_style(EQCHAR_SINGLE, static_cast<unsigned char>(c));
    return ch;
  }
  // Every box of the tree but the slots of scripts (whose placement without
  // a base is not what these steps check).
  static void Boxes(CEq* node, std::vector<CEq*>& out) {
    for (; node != nullptr; node = node->m_Next) {
      if (CEqn::is_script_template(node)) continue;
      if (node->m_Type == EQ_BOX) out.push_back(node);
      Boxes(node->m_Child, out);
    }
  }
  static int Count(CEq* box) {
    int n = 0;
    for (CEq* c = box->m_Child; c != nullptr; c = c->m_Next) ++n;
    return n;
  }
  static CEq* At(CEq* box, int index) {
    CEq* c = box->m_Child;
    while (index-- > 0) c = c->m_Next;
    return c;
  }
  // One keystroke: a node typed at a random place of a random box (the long
  // row half of the time), or the node there removed, marked as the editor
  // marks them.
  void Keystroke(CEq* root, std::mt19937& random) { Keystroke(*eqn_, root, random); }
  static void Keystroke(CEqn& eqn, CEq* root, std::mt19937& random) {
    std::vector<CEq*> boxes;
    Boxes(root, boxes);
    CEq* box = random() % 2 == 0 ? root : boxes[random() % boxes.size()];
    const int count = Count(box);
    if (count > 0 && random() % 3 == 0) {
      CEq* removed = At(box, static_cast<int>(random() % count));
      CEq* before = removed->m_Prev;
      CEq* after = removed->m_Next;
      if (before != nullptr)
        before->m_Next = after;
      else
        box->m_Child = after;
      if (after != nullptr) after->m_Prev = before;
      removed->m_Prev = removed->m_Next = nullptr;
      removed->m_Parent = nullptr;
      eq_dispose_all(removed);
      eqn.eq_reset_array(box);
      if (after != nullptr) eqn.set_recalc_flag(after);
      if (before != nullptr) eqn.set_recalc_flag(before);
      if (before == nullptr && after == nullptr) eqn.set_recalc_flag(box);
      return;
    }
    CEq* node = NewNode(random, box == root);
    const int place = static_cast<int>(random() % (count + 1));
    if (place == 0 && count == 0)
      eq_set_leaf(box, node);
    else if (place == 0)
      eq_set_insert_prev(box->m_Child, node);
    else
      eq_set_insert_next(At(box, place - 1), node);
    eqn.eq_reset_all_array(node);
    eqn.eq_reset_array(box);
    eqn.set_recalc_flag(node);
    if (node->m_Type == EQ_TEMPLATE) {
      // As the editor does: some placements read the template's previous
      // frame, so a new template is laid out twice.
      eqn.eq_calc(root);
      eqn.set_recalc_flag(node);
    }
  }
};

TEST_F(RandomRowEdits, EveryKeystrokeGivesTheFullLayout) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 random(seed);
    NewEquation(seed % 2 == 0 ? 100 : 300);
    CEq* root = eq_create_node(EQBOX_NORMAL);
    CEq* last = nullptr;
    for (int i = 0; i < 60; ++i) {
      CEq* node = NewNode(random);
      if (last != nullptr)
        eq_set_insert_next(last, node);
      else
        eq_set_leaf(root, node);
      last = node;
    }
    eqn_->eq_reset_all_array(root);
    Lay(root);
    // Some placements read the previous frame (scripts without a base): a
    // second full pass gives what every later full layout gives.
    FullRelayout(root);
    for (int step = 0; step < 150; ++step) {
      Keystroke(root, random);
      eqn_->eq_calc(root);
      ExpectSame(root, "seed " + std::to_string(seed) + " step " + std::to_string(step));
      if (HasFailure()) return;
    }
  }
}

// The same on a row long enough to keep its extent run by run: the
// incremental layout of every keystroke gives what a full layout of a twin
// row given the same keystrokes gives, and each kept run holds its children.
TEST_F(RandomRowEdits, EveryKeystrokeOnALongRowGivesTheFullLayout) {
  constexpr int kLongRow = 400;
  for (unsigned seed : {5u, 6u}) {
    const short rate = seed % 2 == 0 ? 100 : 300;
    std::mt19937 random(seed);
    std::mt19937 twinRandom(seed);
    NewEquation(rate);
    CEqn twin;
    twin.m_ViewRate = twin.m_CalcViewRate = rate;
    auto build = [&](std::mt19937& r) {
      CEq* root = eq_create_node(EQBOX_NORMAL);
      CEq* last = nullptr;
      for (int i = 0; i < kLongRow; ++i) {
        CEq* node = NewNode(r);
        if (last != nullptr)
          eq_set_insert_next(last, node);
        else
          eq_set_leaf(root, node);
        last = node;
      }
      return root;
    };
    CEq* root = Lay(build(random));
    twin.SetContent(build(twinRandom), 1);
    // Some placements read the previous frame (scripts without a base): a
    // second full pass gives what every later full layout gives.
    FullRelayout(root);
    for (int step = 0; step < 150; ++step) {
      Keystroke(*eqn_, root, random);
      Keystroke(twin, twin.m_Root, twinRandom);
      eqn_->eq_calc(root);
      ExpectTwins(root, twin, "seed " + std::to_string(seed) + " step " + std::to_string(step));
      if (HasFailure()) return;
    }
  }
}

}  // namespace
