// The drawing list's keys compare items as the nodes themselves compare, and
// the list builds the very chains, in the very order, that a plain vector
// searched by halves builds: the comparison is not an order (frames compare
// by containment), so any other search could file an item elsewhere.
#include "export/tests/eps/EpsTestSupport.h"

#include "export/eps/DrawingKey.h"
#include "export/eps/EpsDrawingList.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <random>

namespace eps::test {
namespace {

template <typename T>
short ReferenceFieldOrder(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Edges count as inside, so equal frames lie within each other. Both edges of a are held against
// both sides of b because a made frame can be so narrow that its left passes its right.
bool ReferenceWithin(const HRect& a, const HRect& b) {
  return a.left >= b.left && a.left <= b.right && a.right >= b.left && a.right <= b.right && a.top >= b.top &&
         a.top <= b.bottom && a.bottom >= b.top && a.bottom <= b.bottom;
}

// The drawing order stated on the nodes, asking the equation afresh each time.
short ReferenceDrawingOrder(CEqn& eqn, const EPSF& a, const EPSF& b) {
  CEq* A = a.node;
  CEq* B = b.node;
  // A missing node answers -1 on whichever side it stands, so swapping the arguments does not flip
  // the sign.
  if (!A || !B) return -1;
  if (short c = ReferenceFieldOrder(A->m_Type, B->m_Type)) return c;
  if (short c = ReferenceFieldOrder(A->m_Nudge.x, B->m_Nudge.x)) return c;
  if (short c = ReferenceFieldOrder(A->m_Nudge.y, B->m_Nudge.y)) return c;
  if (short c = ReferenceFieldOrder(A->m_SubType, B->m_SubType)) return c;
  if (short c = ReferenceFieldOrder(DrawingSizeClass(A), DrawingSizeClass(B))) return c;
  // The unsigned casts decide where negative values go: a looked-up face of -1 ranks as 65535,
  // after 0, 1 and 2, and a colour of -1 likewise comes last.
  if (short c = ReferenceFieldOrder(static_cast<std::uint8_t>(A->m_Style), static_cast<std::uint8_t>(B->m_Style)))
    return c;
  if (short c = ReferenceFieldOrder(static_cast<std::uint16_t>(eqn.eq_get_font_face(A)),
                                    static_cast<std::uint16_t>(eqn.eq_get_font_face(B))))
    return c;
  // Names are asked for only once all the earlier fields tie. The lookup clears EQF_FULLNAME on a
  // node, so calling it sooner could change the flags of nodes that would otherwise not be asked.
  const HString nameA = eqn.eq_get_font_name(A);
  const HString nameB = eqn.eq_get_font_name(B);
  const long lengthA = nameA.text() ? nameA.length() : 0;
  const long lengthB = nameB.text() ? nameB.length() : 0;
  const long common = lengthA < lengthB ? lengthA : lengthB;
  const int bytes = common > 0 ? std::memcmp(nameA.text(), nameB.text(), static_cast<size_t>(common)) : 0;
  if (bytes != 0) return bytes < 0 ? -1 : 1;
  // After equal common bytes the shorter name comes first: "Times" before "Times New", and an
  // empty name before both.
  if (short c = ReferenceFieldOrder(lengthA, lengthB)) return c;
  if (short c = ReferenceFieldOrder(A->m_CharInfo.m_PointSize, B->m_CharInfo.m_PointSize)) return c;
  if (short c = ReferenceFieldOrder(A->m_CharInfo.m_Face, B->m_CharInfo.m_Face)) return c;
  if (short c = ReferenceFieldOrder(static_cast<std::uint32_t>(A->m_Color), static_cast<std::uint32_t>(B->m_Color)))
    return c;
  if (A->m_Type == EQ_BOX || A->m_Type == EQ_TEMPLATE || A->m_Type == EQ_VARIABLE) {
    // The enclosing frame comes first: {1,1,999,999} against {0,0,1000,1000} gives 1. Equal frames
    // give 1 in both directions, so the item being filed goes after the one already there and does
    // not join its chain.
    if (ReferenceWithin(a.frame, b.frame)) return 1;
    if (ReferenceWithin(b.frame, a.frame)) return -1;
    if (short c = ReferenceFieldOrder(a.frame.left, b.frame.left)) return c;
    if (short c = ReferenceFieldOrder(a.frame.top, b.frame.top)) return c;
    // The arguments are swapped here, so the larger back colour comes first.
    if (short c = ReferenceFieldOrder(static_cast<std::uint32_t>(b.backColor), static_cast<std::uint32_t>(a.backColor)))
      return c;
  }
  return 0;
}

// An item is compared only with the first item of a chain, and joins the first chain that answers
// 0. With five chains the search asks chain 2, then 1 or 4. As the comparison is no true order,
// this sequence of questions itself decides where an item lands.
std::vector<EpsChain> ReferenceChains(CEqn& eqn, const std::vector<EPSF>& items) {
  std::vector<EpsChain> chains;
  for (const EPSF& item : items) {
    size_t low = 0, high = chains.size();
    bool joined = false;
    while (low < high && !joined) {
      const size_t middle = (low + high) / 2;
      const short c = ReferenceDrawingOrder(eqn, item, chains[middle].front());
      if (c == 0) {
        chains[middle].push_back(item);
        joined = true;
      } else if (c < 0) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    // Here low equals high, the one place the search has left open.
    if (!joined) chains.insert(chains.begin() + static_cast<std::ptrdiff_t>(low), EpsChain{item});
  }
  return chains;
}

void ExpectSameChains(const std::vector<EpsChain>& chains, const std::vector<EpsChain>& expected, std::uint32_t seed) {
  // The size assertions guard the indexing below. They leave only this helper, so the calling test
  // carries on after a failure.
  ASSERT_EQ(chains.size(), expected.size()) << seed;
  for (size_t i = 0; i < chains.size(); ++i) {
    ASSERT_EQ(chains[i].size(), expected[i].size()) << seed << " " << i;
    for (size_t k = 0; k < chains[i].size(); ++k) {
      EXPECT_EQ(chains[i][k].node, expected[i][k].node) << seed << " " << i << " " << k;
      EXPECT_EQ(chains[i][k].frame, expected[i][k].frame) << seed << " " << i << " " << k;
    }
  }
}

// Items drawn from a few values per field, so that many share a key, with
// frames nested in others, equal to others and beside them.
class DrawingItems {
 public:
  explicit DrawingItems(std::uint32_t seed) : m_Random(seed) {}

  std::vector<EPSF> Make(size_t count) {
    std::vector<HRect> frames{HRect{0, 0, 1000, 1000}};
    std::vector<EPSF> items;
    for (size_t i = 0; i < count; ++i) {
      CEq& node = m_Nodes.emplace_back();
      const std::int32_t types[] = {EQ_BOX, EQ_TEMPLATE, EQ_VARIABLE, EQ_CHAR, EQ_INTEGRAL};
      node.m_Type = Pick(types);
      node.m_Nudge.x = Below(3) == 0 ? 1 : 0;
      node.m_Nudge.y = Below(5) == 0 ? -1 : 0;
      node.m_SubType = static_cast<std::int32_t>(Below(2));
      const std::int32_t sizes[] = {EQSIZE_FULL, EQSIZE_SYMBOL, EQSIZE_SUBSYMBOL};
      node.m_Size = Pick(sizes);
      node.m_Style = static_cast<std::int32_t>(1 + Below(2));
      if (node.m_Type == EQ_CHAR && Below(2) == 0) {
        // Own names, one the start of another, the empty one among them.
        const char* names[] = {"Times", "Times New", "Arial", ""};
        node.m_Flags |= EQF_FONT;
        node.m_CharInfo.m_FontName = Pick(names);
      }
      if (Below(3) == 0) {
        const std::int16_t faces[] = {0, 1, 2, -1};
        node.m_Flags |= EQF_FACE;
        node.m_CharInfo.m_Face = Pick(faces);
      }
      // A full-name flag left from before, which asking for the name clears.
      if (Below(4) == 0) node.m_Flags |= EQF_FULLNAME;
      // Zero is listed twice so that about half the nodes share it and the later fields get to
      // decide.
      const float pointSizes[] = {0.0f, 0.0f, 12.0f, 9.5f};
      node.m_CharInfo.m_PointSize = Pick(pointSizes);
      const std::int32_t colours[] = {0, 0, 0x00FF0000, -1};
      node.m_Color = Pick(colours);
      // Braces evaluate from left to right, so the frame is drawn from the generator before the
      // back colour, and a seed gives the same items each time.
      items.push_back(EPSF{NextFrame(frames), &node, Pick(colours)});
    }
    // Taken after the last node is made and before these items are compared, so RestoreFlags can
    // bring back this state.
    m_FlagsMade.clear();
    for (const CEq& node : m_Nodes) m_FlagsMade.push_back(node.m_Flags);
    return items;
  }

  std::vector<std::uint32_t> Flags() const {
    std::vector<std::uint32_t> flags;
    for (const CEq& node : m_Nodes) flags.push_back(node.m_Flags);
    return flags;
  }

  // The nodes' flags as made, for another list to start from the same.
  void RestoreFlags() {
    for (size_t i = 0; i < m_Nodes.size(); ++i) m_Nodes[i].m_Flags = m_FlagsMade[i];
  }

 private:
  std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>(m_Random() % bound); }

  template <typename T, size_t N>
  T Pick(const T (&values)[N]) {
    return values[Below(N)];
  }

  // A frame inside a frame made before, one equal to it, or one beside it.
  HRect NextFrame(std::vector<HRect>& frames) {
    const HRect base = frames[Below(static_cast<std::uint32_t>(frames.size()))];
    HRect frame = base;
    // From {0,0,1000,1000} the cases give the same frame, {1,1,999,999}, {2,0,500,1000} and
    // {1001,0,1020,1003}. New frames join the pool, so nesting can go several levels deep.
    switch (Below(4)) {
      case 0: break;
      case 1: frame = HRect{base.left + 1, base.top + 1, base.right - 1, base.bottom - 1}; break;
      case 2: frame = HRect{base.left + 2, base.top, (base.left + base.right) / 2, base.bottom}; break;
      default: frame = HRect{base.right + 1, base.top, base.right + 20, base.bottom + 3}; break;
    }
    frames.push_back(frame);
    return frame;
  }

  std::mt19937 m_Random;
  // A deque leaves earlier nodes in place as it grows at the end; a vector could move them and
  // leave the items' pointers dangling.
  std::deque<CEq> m_Nodes;  // items point into it
  std::vector<std::uint32_t> m_FlagsMade;
};

TEST_F(EpsTest, DrawingKeysCompareAsTheirNodesDo) {
  auto eqn = Load(EquationText("\\C(x)"));
  DrawingItems maker(7);
  const std::vector<EPSF> items = maker.Make(300);
  DrawingFontNames names;
  std::vector<DrawingKey> keys;
  for (const EPSF& item : items) keys.push_back(DrawingKeyOf(*eqn, item, names));
  int equal = 0;
  // Both directions are checked, and each item with itself, since swapping does not simply flip
  // the sign.
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = 0; j < items.size(); ++j) {
      const short expected = ReferenceDrawingOrder(*eqn, items[i], items[j]);
      ASSERT_EQ(CompareDrawingKeys(keys[i], keys[j]), expected) << i << " " << j;
      // Counts ties between different items, so the test fails if the made items never bring about
      // an equal result.
      equal += expected == 0 && i != j;
    }
  }
  EXPECT_GT(equal, 0);
  DrawingKey missing = DrawingKeyOf(*eqn, EPSF{HRect{}, nullptr, 0}, names);
  EXPECT_EQ(CompareDrawingKeys(missing, keys[0]), -1);
  EXPECT_EQ(CompareDrawingKeys(keys[0], missing), -1);
}

TEST_F(EpsTest, DrawingListBuildsTheChainsAVectorSearchedByHalvesBuilds) {
  auto eqn = Load(EquationText("\\C(x)"));
  struct Case {
    std::uint32_t seed;
    size_t count;
  };
  // Enough items for the list's chains to fill many of its blocks.
  const Case cases[] = {{1, 40}, {2, 700}, {3, 3000}};
  size_t joined = 0;
  for (const Case& c : cases) {
    DrawingItems maker(c.seed);
    const std::vector<EPSF> items = maker.Make(c.count);
    EpsDrawingList list(*eqn);
    for (const EPSF& item : items) list.Add(item);
    // The order of steps matters: the flags left by the list are saved, the made flags are put
    // back, and only then does the reference search run. Both searches so start from the same
    // nodes, and the flags they leave can be compared.
    const std::vector<std::uint32_t> flagsAfter = maker.Flags();
    maker.RestoreFlags();
    ExpectSameChains(list.Chains(), ReferenceChains(*eqn, items), c.seed);
    // Items beyond the number of chains were filed in an existing one.
    joined += items.size() - list.Chains().size();
    // The names asked for leave the same nodes with the same flags.
    EXPECT_EQ(flagsAfter, maker.Flags()) << c.seed;
  }
  EXPECT_GT(joined, 0u);
}

TEST_F(EpsTest, DrawingListTakesItemsAfterItsChainsWereRead) {
  auto eqn = Load(EquationText("\\C(x)"));
  DrawingItems maker(11);
  const std::vector<EPSF> items = maker.Make(400);
  EpsDrawingList list(*eqn);
  for (size_t i = 0; i < items.size(); ++i) {
    list.Add(items[i]);
    // Reads after items 0, 97, 194, 291 and 388. The result is dropped, because only the effect on
    // later additions matters.
    if (i % 97 == 0) list.Chains();
  }
  maker.RestoreFlags();
  ExpectSameChains(list.Chains(), ReferenceChains(*eqn, items), 11);
}

}  // namespace
}  // namespace eps::test
