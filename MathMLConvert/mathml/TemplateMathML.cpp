// The row writer: every box of every construct is written through it.
// Character runs that a reader sees as one token are joined first: a number
// that the QXF reader cut at its decimal point ("3", ".", "14"), and text
// runs of the same formatting, so "if" and its blank stay one mtext, with the
// quotes, dashes and accented letters of the text among them.
#include "MathMLConvert/mathml/MathMLLength.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/mathml/NudgeShift.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlTemplate.h"
#include "MathMLConvert/tree/CMlUnicode.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

namespace {

// A node's type number tells a character run (only CMlCharacter sets it,
// and nothing derives from it), without a cast that searches the classes.
CMlCharacter* AsCharacterRun(CMlBase* node) {
  return node != nullptr && node->GetType() == kMlTypeCharacter ? static_cast<CMlCharacter*>(node) : nullptr;
}

CMlCharacter* PlainRun(CMlBase* node) {
  CMlCharacter* run = AsCharacterRun(node);
  if (run == nullptr || run->m_bTwoByte || run->m_iStrutKind != 0) return nullptr;
  if (run->GetAttribute().m_iStyle != -1 && (run->GetAttribute().m_iStyle & kStyleProtected)) return nullptr;
  return run;
}

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool SameColourAndSize(const CMlBase& a, const CMlBase& b) {
  const CMlAttribute& x = a.GetAttribute();
  const CMlAttribute& y = b.GetAttribute();
  // An unset size is the surroundings' size, which a set one may repeat.
  const bool sizes =
      x.m_dSize == -1 || y.m_dSize == -1 || (x.m_dSize == y.m_dSize && x.m_strSizeUnit == y.m_strSizeUnit);
  // A nudged character is moved apart from its neighbours.
  const bool nudges = x.m_iNudgeX == y.m_iNudgeX && x.m_iNudgeY == y.m_iNudgeY;
  return x.m_uiColor == y.m_uiColor && sizes && nudges;
}

bool SameLook(const CMlCharacter& a, const CMlCharacter& b) {
  return SameColourAndSize(a, b) && a.GetAttribute().m_iFace == b.GetAttribute().m_iFace;
}

// Text is one token where a reader draws it alike: whether it is drawn bold
// or italic, stated or taken from around it, is what counts.
bool SameTextLook(const CMlBase& a, const CMlBase& b) {
  constexpr int kDrawnBits = kMlFaceBold | kMlFaceItalic;
  return SameColourAndSize(a, b) &&
         (vorne::mathml::DrawnFace(a) & kDrawnBits) == (vorne::mathml::DrawnFace(b) & kDrawnBits);
}

// A character of text without a symbol code (a quote, a dash, an accented
// letter), which belongs to the text's one token.
// Asked of every child of every row: the class is final, so its exact type
// tells it, without a cast that searches the classes.
const CMlUnicode* TextUnicode(const CMlBase* node) {
  // A Unicode character has no type number of its own: any node with one is
  // told apart without comparing the classes' names.
  if (node == nullptr || node->GetType() != kMlTypeOther || typeid(*node) != typeid(CMlUnicode)) return nullptr;
  const auto* unicode = static_cast<const CMlUnicode*>(node);
  if (unicode->m_iStrutKind != 0) return nullptr;
  const CMlAttribute& attribute = unicode->GetAttribute();
  return attribute.m_bExist && attribute.m_iStyle == EQSTYLE_TEXT ? unicode : nullptr;
}

// The node of a text run that writes it: its first run of text characters,
// or null when the run holds none (it is then written node by node).
CMlCharacter* TextRunWriter(const CMlChildList& children, std::size_t first, std::size_t limit) {
  const CMlBase& look = *children[first];
  for (std::size_t i = first; i < limit; ++i) {
    CMlCharacter* run = PlainRun(children[i]);
    if (run != nullptr && run->IsTextStyle() && SameTextLook(look, *run)) return run;
    if (TextUnicode(children[i]) == nullptr || !SameTextLook(look, *children[i])) return nullptr;
  }
  return nullptr;
}

// How many children from `first` on (before `limit`) are written as one run;
// `text` is then their text: the first run's own where it stands alone (as
// most runs do, taken without a copy), else `joined`, where it is put together.
std::size_t JoinedRun(const CMlChildList& children, std::size_t first, std::size_t limit, std::string& joined,
                      const std::string*& text) {
  CMlCharacter* run = PlainRun(children[first]);
  const CMlUnicode* unicode = run == nullptr ? TextUnicode(children[first]) : nullptr;
  if (run != nullptr) {
    text = &run->m_strText;
  } else {
    joined = unicode->Utf8();
    text = &joined;
  }
  const auto append = [&](const std::string& more) {
    if (text != &joined) {
      joined = *text;
      text = &joined;
    }
    joined += more;
  };
  std::size_t end = first + 1;
  if (unicode != nullptr || run->IsTextStyle()) {
    while (end < limit) {
      if (const CMlUnicode* next = TextUnicode(children[end]);
          next != nullptr && SameTextLook(*children[first], *next)) {
        append(next->Utf8());
      } else if (CMlCharacter* more = PlainRun(children[end]);
                 more != nullptr && more->IsTextStyle() && SameTextLook(*children[first], *more)) {
        append(more->m_strText);
      } else {
        break;
      }
      ++end;
    }
    return end - first;
  }
  if (!AllDigits(*text)) return 1;
  // Digit runs and decimal points between digits, whatever node holds them,
  // as long as they look alike: the token takes the first run's face.
  while (end < limit) {
    CMlCharacter* next = PlainRun(children[end]);
    if (next == nullptr || next->IsTextStyle() || !SameLook(*run, *next)) break;
    if (AllDigits(next->m_strText)) {
      append(next->m_strText);
      ++end;
      continue;
    }
    CMlCharacter* digits = end + 1 < limit ? PlainRun(children[end + 1]) : nullptr;
    if (next->m_strText != "." || digits == nullptr || digits->IsTextStyle() || !AllDigits(digits->m_strText) ||
        !SameLook(*run, *digits))
      break;
    append(next->m_strText);
    append(digits->m_strText);
    end += 2;
  }
  return end - first;
}

// WrittenSizeOf for a child with a size of its own.
[[gnu::noinline]] const CMlAttribute* WrittenOwnSizeOf(const CMlBase& child) {
  const CMlAttribute& attribute = child.GetAttribute();
  if (child.SizeBelongsToDrawnParts()) return nullptr;
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  child.CheckMathMLAttributeChange(colourChanged, sizeChanged, faceChanged);
  return sizeChanged && attribute.m_dSize > 0 && attribute.m_strSizeUnit != "%" ? &attribute : nullptr;
}

// The size a child writes of its own for all it holds, where it differs
// from the size around it; null for none.
inline const CMlAttribute* WrittenSizeOf(const CMlBase& child) {
  const CMlAttribute& attribute = child.GetAttribute();
  // A node without a size of its own (most of them) writes none: told
  // where it is asked, without a call or the walk up its ancestors.
  if (!attribute.m_bExist || attribute.m_dSize == -1) return nullptr;
  return WrittenOwnSizeOf(child);
}

// Where the run of children from `first` on that write one same size ends;
// `size` is the size the first writes.
std::size_t SameSizeRunEnd(const CMlChildList& children, std::size_t first, std::size_t limit,
                           const CMlAttribute* size) {
  if (size == nullptr) return first + 1;
  std::size_t end = first + 1;
  while (end < limit) {
    const CMlAttribute* next = WrittenSizeOf(*children[end]);
    if (next == nullptr || next->m_dSize != size->m_dSize || next->m_strSizeUnit != size->m_strSizeUnit) break;
    ++end;
  }
  return end;
}

// The first node with a size of its own along a row, looking into what its
// constructs draw at their own size but never into a part they draw
// smaller; null when there is none.
const CMlBase* FirstSizedInRow(const CMlTemplate& row) {
  for (const CMlBase* child : row.Children()) {
    if (vorne::mathml::ShrinksPart(row, *child)) continue;
    const CMlAttribute& attribute = child->GetAttribute();
    if (attribute.m_bExist && attribute.m_dSize != -1 && !child->SizeBelongsToDrawnParts()) return child;
    if (const CMlTemplate* inner = child->AsTemplate()) {
      if (const CMlBase* sized = FirstSizedInRow(*inner)) return sized;
    }
  }
  return nullptr;
}

// Whether any node in the box, at any depth, writes a size of its own.
bool HoldsWrittenSize(const CMlTemplate& box) {
  for (const CMlBase* child : box.Children()) {
    if (WrittenSizeOf(*child) != nullptr) return true;
    if (const CMlTemplate* inner = child->AsTemplate(); inner != nullptr && HoldsWrittenSize(*inner)) return true;
  }
  return false;
}

// The size in points of the equation the node is in: the size its top
// states, else the size of an equation that states none.
double EquationPoints(const CMlBase& node) {
  const CMlBase* top = &node;
  while (top->GetParent() != nullptr) top = top->GetParent();
  const CMlAttribute& attribute = top->GetAttribute();
  const double points = attribute.m_bExist && attribute.m_dSize > 0
                            ? vorne::mathml::SizePoints(attribute.m_dSize, attribute.m_strSizeUnit)
                            : -1;
  return points > 0 ? points : vorne::mathml::UnstatedSizePoints();
}

// The size a box that its construct draws smaller states for all it holds,
// or null when it needs none. A reader shrinks such a box by a reckoning of
// its own (a script level's factor of its own font), which no percentage
// inside can follow; stated on the box's element, the sizes inside are
// relative to it and the whole part scales with the text. The size stated
// is that of the box's own row. A box whose one element states its own
// size (a lone token, a style for a run of one size) needs none, nor does
// one that writes no size of its own: what it holds is left to the reader's
// script sizes. A row in the size around it, or in a share of the
// equation's size (a script size the reader would reckon), is stated as a
// length in `made` where a size inside is written relative to it.
const CMlAttribute* ShrunkPartSize(const CMlTemplate& box, bool oneStyleForAll, std::optional<CMlAttribute>& made) {
  const CMlBase* construct = box.GetParent();
  if (oneStyleForAll || box.GetType() != kMlTypeBox || construct == nullptr ||
      !vorne::mathml::ShrinksPart(*construct, box))
    return nullptr;
  // A box that holds one box is written as that one.
  const CMlTemplate* row = &box;
  while (row->Children().size() == 1 && row->Children()[0]->GetType() == kMlTypeBox)
    row = row->Children()[0]->AsTemplate();
  const CMlChildList& children = row->Children();
  const CMlAttribute* first = children.empty() ? nullptr : WrittenSizeOf(*children[0]);
  if (first != nullptr && SameSizeRunEnd(children, 0, children.size(), first) == children.size()) return nullptr;
  const CMlBase* rowNode = FirstSizedInRow(box);
  if (rowNode == nullptr) return nullptr;
  if (const CMlAttribute* written = WrittenSizeOf(*rowNode)) return written;
  if (!HoldsWrittenSize(box)) return nullptr;
  const CMlAttribute& own = rowNode->GetAttribute();
  constexpr double kPercent = 100.0;
  const double points = own.m_strSizeUnit == "%" ? own.m_dSize / kPercent * EquationPoints(box)
                                                 : vorne::mathml::SizePoints(own.m_dSize, own.m_strSizeUnit);
  if (!(points > 0)) return nullptr;
  made.emplace();
  made->m_bExist = true;
  made->m_dSize = points;
  made->m_strSizeUnit = "pt";
  return &*made;
}

// Clears a box's stated size once what it holds is written: only its
// descendants are written relative to it, and a tree written again starts
// from the sizes the nodes hold.
class StatedPartScope {
 public:
  explicit StatedPartScope(CMlTemplate& box) : m_box(box) {}
  StatedPartScope(const StatedPartScope&) = delete;
  StatedPartScope& operator=(const StatedPartScope&) = delete;
  ~StatedPartScope() { m_box.m_pMathMLPartSize = nullptr; }

 private:
  CMlTemplate& m_box;
};

}  // namespace

bool CMlTemplate::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                                 const st_export_param& param) {
  if (m_children.empty()) {
    CMlXMLElement target = MakePresentationSementics(content, document, parent);
    vorne::mathml::AppendElement(document, target, "mspace");
    return true;
  }
  CMlXMLElement target = parent;
  // One run may write several tokens ("xy" is two identifiers), which an
  // argument position must hold in one row as well.
  const CMlCharacter* single = m_children.size() == 1 ? AsCharacterRun(m_children[0]) : nullptr;
  const bool rowNeeded = argument && (m_children.size() >= 2 || (single != nullptr && !single->WritesOneMathMLToken()));
  // An argument whose children all share one size of their own is that one
  // style: a reader sizes an argument's element from the construct around
  // it, so the style states its size relative to that construct, where
  // inside a row it would be relative to a shrinking the reader reckons.
  const CMlAttribute* wholeSize = content || !rowNeeded ? nullptr : WrittenSizeOf(*m_children[0]);
  const bool styleIsArgument =
      wholeSize != nullptr && SameSizeRunEnd(m_children, 0, m_children.size(), wholeSize) == m_children.size();
  std::optional<CMlAttribute> madePartSize;  // outlives the scope that points at it
  const StatedPartScope statedPart(*this);
  if (content) {
    // Content markup shrinks nothing: the sizes in a limit or a script are
    // relative to the size around its construct.
    if (GetType() == kMlTypeBox && GetParent() != nullptr && vorne::mathml::ShrinksPart(*GetParent(), *this))
      m_pMathMLPartSize = MathMLSizeContext();
  }
  const CMlAttribute* partSize = content ? nullptr : ShrunkPartSize(*this, styleIsArgument, madePartSize);
  // The style is the part's element and holds the nodes as its row: a box
  // among them is no argument of its own.
  const bool statesPart = partSize != nullptr;
  if (statesPart) {
    target = vorne::mathml::AppendElement(document, parent, "mstyle");
    target.SetNamedAttribute("mathsize", vorne::mathml::SizeRelativeTo(*partSize, MathMLSizeContext()));
    m_pMathMLPartSize = partSize;
  } else if (rowNeeded && !styleIsArgument) {
    target = vorne::mathml::AppendElement(document, parent, content ? "apply" : "mrow");
  }
  // A box among the style's nodes is no argument of its own.
  return GenerateChildrenMathML(document, target, content, argument && !statesPart, param, {0, m_children.size()},
                                styleIsArgument);
}

bool CMlTemplate::GenerateChildrenMathML(CMlXMLDocument& document, CMlXMLElement& target, bool content, bool argument,
                                         const st_export_param& param, ChildRange range, bool styleIsArgument) {
  const std::size_t end = std::min(range.end, m_children.size());
  for (std::size_t first = range.begin; first < end;) {
    // Siblings of one size of their own (a group in a bigger or smaller
    // size) share one mstyle that states it, so that what they hold (a
    // root's sign) takes that size as well.
    const CMlAttribute* firstSize = content ? nullptr : WrittenSizeOf(*m_children[first]);
    const std::size_t groupEnd = content ? first + 1 : SameSizeRunEnd(m_children, first, end, firstSize);
    // So do the several tokens of one run ("bc" is two identifiers).
    const CMlCharacter* sized = firstSize != nullptr ? AsCharacterRun(m_children[first]) : nullptr;
    const bool grouped = groupEnd - first >= 2 || (sized != nullptr && !sized->WritesOneMathMLToken());
    CMlXMLElement into = target;
    if (grouped) {
      into = vorne::mathml::AppendElement(document, target, "mstyle");
      into.SetNamedAttribute("mathsize", m_children[first]->GetMathMLFontSize(styleIsArgument));
      for (std::size_t i = first; i < groupEnd; ++i) m_children[i]->m_bMathMLSizeStated = true;
    }
    // Outside a group a run of characters may join any siblings after it.
    const std::size_t limit = grouped ? groupEnd : end;
    std::size_t next = first;
    do {
      CMlCharacter* run = PlainRun(m_children[next]);
      // Text that starts with a character without a symbol code is one
      // token all the same, written by its first run of characters.
      if (run == nullptr && TextUnicode(m_children[next]) != nullptr) run = TextRunWriter(m_children, next, limit);
      // A nudged node is moved where the window draws it.
      CMlXMLElement at = content ? into : vorne::mathml::OpenNudge(*m_children[next], document, into);
      if (run != nullptr) {
        std::string joined;
        const std::string* text = nullptr;
        const std::size_t count = JoinedRun(m_children, next, limit, joined, text);
        if (!run->GenerateMathMLRun(*text, m_children[next + count - 1], document, at, content, param)) return false;
        next += count;
      } else {
        if (!m_children[next]->GenerateMathML(document, at, content, argument, param)) return false;
        ++next;
      }
    } while (grouped && next < groupEnd);
    first = next;
  }
  return true;
}
