// The import's tree made into the editor's nodes directly. The text the tree
// writes is the contract: every node is built as the editor's reader builds
// it from that text, in the same order and with the same header in force.
// Boxes, stacked lines, plain character runs, known symbols, fractions,
// scripts (multiscripts too), fences, roots, under/over shapes, long arrows,
// large operators, integrals, accent templates and matrices are built from
// their values; any other item is written alone and read by the reader, so
// both roads always give one equation.
#include "MathMLConvert/convert/ImportedEquation.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "MathMLConvert/qxf/QxfAttributeGroup.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlAlign.h"
#include "MathMLConvert/tree/CMlBox.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "MathMLConvert/tree/CMlTopEquation.h"
#include "model/EqTree.h"
#include "model/qxf/QxfEditorText.h"
#include "model/qxf/QxfFormat.h"
#include "model/qxf/QxfReader.h"

namespace {

// Bytes a character run carries as they are in the text: printable ASCII.
// Others (line ends the reader passes over, high bytes it may pair with the
// escape that follows) take the written road.
constexpr unsigned char kFirstPlainByte = 0x20;
constexpr unsigned char kLastPlainByte = 0x7E;

bool IsPlainText(const std::string& text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < kFirstPlainByte || b > kLastPlainByte) return false;
  }
  return true;
}

// Whether `node` is of class T itself, whose nodes all carry the type
// number given: the number is compared first, since comparing classes of
// different kinds compares their names.
template <class T>
bool IsExactly(const CMlBase& node, int type) {
  return node.GetType() == type && typeid(node) == typeid(T);
}

// Only the box itself writes the container rule; its kin (slots, phantoms)
// write their own commands.
bool IsPlainBox(const CMlBase& node) { return IsExactly<CMlBox>(node, kMlTypeBox); }

// Template rows a member box can stand in ("\B"), and rows that take a leaf
// item of the given command, as the reader takes a member's text.
bool TakesMemberBox(qxf::MemberKind kind) {
  return kind == qxf::MemberKind::Slot || kind == qxf::MemberKind::OperatorSlot || kind == qxf::MemberKind::SymbolSlot;
}

bool TakesLeafItem(qxf::MemberKind kind, std::string_view command) {
  if (command == "\\V")
    return kind == qxf::MemberKind::Shape || kind == qxf::MemberKind::IntegralSign ||
           kind == qxf::MemberKind::LargeOperator;
  if (command == "\\L") return kind == qxf::MemberKind::LargeOperator;
  if (command == "\\I") return kind == qxf::MemberKind::IntegralSign;
  if (command == "\\A") return kind == qxf::MemberKind::Accent;
  return false;
}

// Frees a node under construction unless it is released.
class Held {
 public:
  explicit Held(CEq* node) : m_Node(node) {}
  ~Held() {
    if (m_Node) eq_dispose_all(m_Node);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  CEq* Release() {
    CEq* node = m_Node;
    m_Node = nullptr;
    return node;
  }

 private:
  CEq* m_Node;
};

class TreeNodes {
 public:
  TreeNodes(qxf::QxfReader& reader, const st_import_param& param, ImportedEquation& counts)
      : m_Reader(reader), m_Param(param), m_Counts(counts) {}

  // The item the content block holds, as "\CONTENT{...}" is read.
  CEq* Root(CMlTopEquation& top, EQSIZE size) {
    const CMlChildList& children = top.Children();
    const bool alreadyOneBox = (!children.empty() && children.front()->GetType() == kMlTypeMultiLine) ||
                               (children.size() == 1 && children.front()->GetType() == kMlTypeBox);
    if (!alreadyOneBox) return Box(children, size);
    return FirstItem(*children.front(), size);
  }

 private:
  // The first item of the text `node` writes.
  CEq* FirstItem(CMlBase& node, EQSIZE size) {
    if (IsPlainBox(node)) {
      const auto& box = static_cast<CMlBox&>(node);
      if (WritesOnlyItsChild(box)) return FirstItem(*box.Children().front(), size);
      return Box(box.Children(), size);
    }
    if (IsExactly<CMlMultiLine>(node, kMlTypeMultiLine) && LinesWriteBoxes(static_cast<const CMlMultiLine&>(node)))
      return MultiLine(static_cast<const CMlMultiLine&>(node), size);
    ++m_Counts.writtenItems;
    return m_Reader.eq_load_first_item(node.GenerateQxf(m_Param), size);
  }

  // A box written once around its only child, when that child is a box.
  static bool WritesOnlyItsChild(const CMlTemplate& box) {
    return box.Children().size() == 1 && box.Children().front()->GetType() == kMlTypeBox;
  }

  // The plain box whose "\B{...}" the text of `node` is (a box around its
  // only box child writes the child's text); null when it is another item's.
  static const CMlBox* WrittenBox(const CMlBase& node) {
    const CMlBase* at = &node;
    while (IsPlainBox(*at)) {
      const auto& box = static_cast<const CMlBox&>(*at);
      if (!WritesOnlyItsChild(box)) return &box;
      at = box.Children().front();
    }
    return nullptr;
  }

  // "\B{...}" of the children's texts.
  CEq* Box(const CMlChildList& children, EQSIZE size, EQBOX kind = EQBOX_NORMAL) {
    qxf::DepthGuard depth(m_Reader);
    if (depth.TooDeep()) return nullptr;
    CEq* node = m_Reader.NewBox(size, kind);
    if (!node) return nullptr;
    Held held(node);
    ++m_Counts.builtItems;
    CEq* last = nullptr;
    for (CMlBase* child : children) AddItems(node, last, *child);
    // The reader indexes a box's children as it finishes the box. Here that
    // is left to the equation taking the tree as its content, which makes
    // the same index (or, for an equation only written out as text, none,
    // as it makes none of a box then): every box built here is reached from
    // the root through the child lists, and nothing reads a box's index
    // before.
    return held.Release();
  }

  // The items of the text `node` writes, added to `box`; whether that text
  // is not empty.
  bool AddItems(CEq* box, CEq*& last, CMlBase& node) {
    const auto size = static_cast<EQSIZE>(box->m_Size);
    if (IsPlainBox(node)) {
      const auto& inner = static_cast<CMlBox&>(node);
      if (WritesOnlyItsChild(inner)) return AddItems(box, last, *inner.Children().front());
      m_Reader.AddToBox(box, last, Box(inner.Children(), size));
      return true;
    }
    if (IsExactly<CMlCharacter>(node, kMlTypeCharacter)) {
      const auto& run = static_cast<CMlCharacter&>(node);
      if (!run.m_bTwoByte && IsPlainText(run.m_strText)) {
        const qxf::EQATTRIB group = Group(node, qxf::kMaskRun);
        // The run's text is its only field; an empty text writes none.
        const std::span<const std::string> fields(&run.m_strText, run.m_strText.empty() ? 0 : 1);
        ++m_Counts.builtItems;
        m_Reader.AddToBox(box, last, m_Reader.BuildCharRun(group, fields, size));
        return true;
      }
    }
    if (IsExactly<CMlSymbol>(node, kMlTypeSymbol)) {
      const auto& symbol = static_cast<CMlSymbol&>(node);
      if (symbol.m_iSymbolId <= CMlSymbol::m_iMaxSymbolId) {
        const qxf::EQATTRIB group = Group(node, qxf::kMaskSymbolRun);
        ++m_Counts.builtItems;
        const std::int32_t identifier = symbol.m_iSymbolId;
        m_Reader.AddToBox(box, last, m_Reader.BuildSymbolRun(group, std::span(&identifier, 1), size));
        return true;
      }
    }
    return AddOtherItems(box, last, node);
  }

  // AddItems of any node but a box, a plain character run or a known
  // symbol. Apart, and never inline: the runs and symbols, most of the
  // nodes, are then added without the room its parts and text take.
  [[gnu::noinline]] bool AddOtherItems(CEq* box, CEq*& last, CMlBase& node) {
    const auto size = static_cast<EQSIZE>(box->m_Size);
    if (IsExactly<CMlMultiScript>(node, kMlTypeMultiScript)) {
      bool written = false;
      if (AddMultiScript(box, last, static_cast<const CMlMultiScript&>(node), written)) return written;
    }
    if (IsExactly<CMlMultiLine>(node, kMlTypeMultiLine) && LinesWriteBoxes(static_cast<const CMlMultiLine&>(node))) {
      m_Reader.AddToBox(box, last, MultiLine(static_cast<const CMlMultiLine&>(node), size));
      return true;
    }
    if (IsExactly<CMlMatrix>(node, kMlTypeOther) && CellsWriteBoxes(static_cast<const CMlMatrix&>(node))) {
      m_Reader.AddToBox(box, last, Matrix(static_cast<const CMlMatrix&>(node), size));
      return true;
    }
    QxfTemplateParts parts;
    if (BuiltTemplateParts(node, parts)) {
      m_Reader.AddToBox(box, last, Template(node, parts, size));
      return true;
    }
    const std::string text = node.GenerateQxf(m_Param);
    if (text.empty()) return false;
    ++m_Counts.writtenItems;
    m_Reader.AddItemText(box, last, text);
    return true;
  }

  // The parts of the template `node` writes, when it is one built here: its
  // member boxes write plain boxes.
  bool BuiltTemplateParts(const CMlBase& node, QxfTemplateParts& parts) const {
    if (IsExactly<CMlFraction>(node, kMlTypeFraction))
      parts = FractionTemplateParts(static_cast<const CMlFraction&>(node), m_Param);
    else if (IsExactly<CMlScript>(node, kMlTypeScript))
      parts = ScriptTemplateParts(static_cast<const CMlScript&>(node));
    else if (IsExactly<CMlAccent>(node, kMlTypeAccent)) {
      if (!AccentTemplateParts(static_cast<const CMlAccent&>(node), m_Param, parts)) return false;
    } else if (IsExactly<CMlLongArrow>(node, kMlTypeOther))
      parts = LongArrowTemplateParts(static_cast<const CMlLongArrow&>(node), m_Param);
    else if (IsExactly<CMlIntegral>(node, kMlTypeOther))
      parts = IntegralTemplateParts(static_cast<const CMlIntegral&>(node), m_Param);
    else if (IsExactly<CMlSum>(node, kMlTypeOther))
      parts = SumTemplateParts(static_cast<const CMlSum&>(node), m_Param);
    else if (IsExactly<CMlUnderOver>(node, kMlTypeUnderOver))
      parts = UnderOverTemplateParts(static_cast<const CMlUnderOver&>(node), m_Param);
    else if (IsExactly<CMlRoot>(node, kMlTypeOther))
      parts = RootTemplateParts(static_cast<const CMlRoot&>(node), m_Param);
    else if (IsExactly<CMlFence>(node, kMlTypeFence)) {
      if (!FenceTemplateParts(static_cast<const CMlFence&>(node), m_Param, parts)) return false;
    } else
      return false;
    for (const QxfTemplateMember& member : parts.members)
      if (member.box && !WrittenBox(*member.box)) return false;
    return true;
  }

  // The columns' templates and the base's items of a multiscript, added to
  // `box`; false (nothing added) when one of its boxes writes another item's
  // text. `written`: whether its text is not empty.
  bool AddMultiScript(CEq* box, CEq*& last, const CMlMultiScript& node, bool& written) {
    std::vector<QxfTemplateParts> left, right;
    MultiScriptColumnParts(node, left, right);
    const CMlBox* base = WrittenBox(*node.m_pBaseBox);
    if (!base) return false;
    for (const auto* columns : {&left, &right})
      for (const QxfTemplateParts& column : *columns)
        for (const QxfTemplateMember& member : column.members)
          if (!WrittenBox(*member.box)) return false;
    const auto size = static_cast<EQSIZE>(box->m_Size);
    written = !left.empty() || !right.empty();
    for (const QxfTemplateParts& column : left) m_Reader.AddToBox(box, last, Template(node, column, size));
    for (CMlBase* child : base->Children()) written |= AddItems(box, last, *child);
    for (const QxfTemplateParts& column : right) m_Reader.AddToBox(box, last, Template(node, column, size));
    return true;
  }

  // "\T[group](kind){members}" of the parts, each member read at the place
  // its row gives it; a member its row does not take drops the template, as
  // reading its text does.
  CEq* Template(const CMlBase& node, const QxfTemplateParts& parts, EQSIZE size) {
    const qxf::EQATTRIB group = ReaderGroup(QxfTemplateAttributeGroup(node, m_Param), qxf::kReadMaskTemplate);
    ++m_Counts.builtItems;
    const auto member = [&](int index, const qxf::QxfReader::MemberPlace& place) -> CEq* {
      if (index >= static_cast<int>(parts.members.size())) return nullptr;
      const QxfTemplateMember& part = parts.members[static_cast<std::size_t>(index)];
      if (part.box)
        return TakesMemberBox(place.kind) ? Box(WrittenBox(*part.box)->Children(), place.size, place.box) : nullptr;
      const std::string_view command = part.command;
      if (!TakesLeafItem(place.kind, command)) return nullptr;
      const bool largeOp = command == "\\L", integral = command == "\\I", accent = command == "\\A";
      const unsigned mask = largeOp    ? qxf::kMaskLargeOp
                            : integral ? qxf::kMaskIntegral
                            : accent   ? qxf::kMaskAccent
                                       : qxf::kMaskVariable;
      const qxf::EQATTRIB leaf = ReaderGroup(part.group, mask);
      const qxf::QxfFields fields = qxf::QxfLexer::SplitFields(part.fields);
      if (largeOp) return m_Reader.BuildLargeOp(leaf, fields, place.size);
      if (integral) return m_Reader.BuildIntegral(leaf, fields, place.size);
      if (accent) return m_Reader.BuildAccent(leaf, fields, place.size);
      return m_Reader.BuildVariable(leaf, fields, place.size);
    };
    const qxf::QxfFields fields = qxf::QxfLexer::SplitFields(std::to_string(parts.kind) + parts.moreFields);
    return m_Reader.BuildTemplate(group, fields, size, member);
  }

  // Whether the lines are there, each writes a plain box and none holds an
  // alignment mark: the reader keeps a mark ("&") only where more of its
  // body's text follows it, which an item read alone never has.
  static bool LinesWriteBoxes(const CMlMultiLine& lines) {
    if (lines.m_lineBoxes.empty()) return false;
    for (const CMlBase* line : lines.m_lineBoxes)
      if (!line || !WrittenBox(*line) || HoldsAlignMark(*line)) return false;
    return true;
  }

  static bool HoldsAlignMark(const CMlBase& node) {
    if (IsExactly<CMlAlign>(node, kMlTypeOther)) return true;
    if (const CMlTemplate* container = node.AsTemplate())
      for (const CMlBase* child : container->Children())
        if (HoldsAlignMark(*child)) return true;
    return false;
  }

  // "\M(horizontal,vertical){lines}" of the lines, each line's box read at
  // the multibox's size.
  CEq* MultiLine(const CMlMultiLine& lines, EQSIZE size) {
    ++m_Counts.builtItems;
    const qxf::QxfFields fields = qxf::QxfLexer::SplitFields(std::to_string(lines.m_iHorizontalAlignment) + "," +
                                                             std::to_string(lines.m_iVerticalAlignment));
    return m_Reader.BuildMultibox(fields, size, lines.m_lineBoxes.size(), [&](std::size_t i, EQSIZE lineSize) {
      return Box(WrittenBox(*lines.m_lineBoxes[i])->Children(), lineSize);
    });
  }

  // Whether every cell of the matrix writes a plain box (a flush-right cell
  // that ends at a mark writes more: its text is read).
  static bool CellsWriteBoxes(const CMlMatrix& matrix) {
    if (matrix.RightCellsEndAtMarks()) return false;
    for (int column = 0; column < matrix.m_iColumns; ++column)
      for (int row = 0; row < matrix.m_iRows; ++row) {
        const CMlBox* cell = matrix.GetElementBox(row, column);
        if (!cell || !WrittenBox(*cell)) return false;
      }
    return true;
  }

  // "\T[group](47,...){rules, columns}" of the matrix, each cell's box read
  // where its column puts it.
  CEq* Matrix(const CMlMatrix& matrix, EQSIZE size) {
    const QxfMatrixParts parts = MatrixParts(matrix, m_Param);
    const qxf::EQATTRIB group = ReaderGroup(QxfTemplateAttributeGroup(matrix, m_Param), qxf::kReadMaskTemplate);
    ++m_Counts.builtItems;
    const auto cell = [&](int column, int row, EQSIZE cellSize) -> CEq* {
      return Box(WrittenBox(*matrix.GetElementBox(row, column))->Children(), cellSize);
    };
    return m_Reader.BuildMatrix(group, qxf::QxfLexer::SplitFields(parts.fields), size, parts.rules, parts.columns,
                                matrix.m_iRows, cell);
  }

  // A leaf's attribute group as the reader takes it from its text (the
  // group names fonts and colours by the header's numbers).
  qxf::EQATTRIB Group(const CMlBase& node, unsigned mask) {
    if (!QxfNodeAttributeGroupWritten(node, m_Param, kMlAttrModeLeaf)) return {};
    return ReaderGroup(QxfNodeAttributeGroup(node, m_Param, kMlAttrModeLeaf, true), mask);
  }

  // The reader's record of a group; a group not written leaves every value
  // as the item has it.
  qxf::EQATTRIB ReaderGroup(const QxfAttributeGroup& written, unsigned mask) {
    qxf::EQATTRIB group;
    if (written.written) m_Reader.ReadAttributeItems(written.items, group, mask);
    return group;
  }

  qxf::QxfReader& m_Reader;
  const st_import_param& m_Param;
  ImportedEquation& m_Counts;
};

}  // namespace

void OpenImportedTree(CMlTopEquation& top, const st_import_param& param, const std::string& header,
                      ImportedEquation& out) {
  out.eqn.reset();
  out.builtItems = out.writtenItems = 0;
  out.refusal = qxf::EditorOpenedEquation(
      header, [&](qxf::QxfReader& reader, EQSIZE size) { return TreeNodes(reader, param, out).Root(top, size); },
      out.eqn, out.styleSet, out.layout);
}
