// The equation node: one node of an equation tree, with its kind, attributes,
// layout results, links and the kind-specific parameter area.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "foundation/HArray.h"
#include "foundation/HCharInfo.h"
#include "foundation/HRect.h"
#include "foundation/HUnit.h"
#include "model/EqTypes.h"
#include "model/RadicalSignLayout.h"

class CEq;
struct RowRunSummary;

// Index of the direct children of a node: their addresses side by side in
// one block, grown a step at a time. It refers to the children, it never
// owns them. Every node with children has one, so it is kept small: a
// pointer and three counts, the block beside it.
class CEqArray {
 public:
  CEqArray() = default;
  ~CEqArray();
  CEqArray(const CEqArray&) = delete;
  CEqArray& operator=(const CEqArray&) = delete;

  uint32_t Count() const { return m_Count; }
  uint32_t Capacity() const { return m_Capacity; }
  uint32_t Step() const { return m_Step; }
  // The growth step (a step of 0 is refused: growth divides by it).
  void SetStep(uint32_t step) {
    if (step > 0) m_Step = step;
  }
  // The slots side by side (null before the first); valid until the index next changes.
  CEq* const* Slots() const { return m_Slots; }

  // Each returns 1 on success and 0 for a bad position; growing past the
  // stored-element limit or out of memory throws kMemoryRefused.
  int Append(CEq** src, uint32_t n);
  int Insert(uint32_t index, CEq** src, uint32_t n);
  int Delete(uint32_t index, uint32_t n);
  int Get(long index, CEq** out) const;
  // Room for `count` slots at least.
  void Reserve(uint64_t count);
  // An empty index made `count` slots long, as `count` appends would make
  // it, its slots left for the caller to write in order: an index filled
  // whole from a child list takes no copy per child.
  CEq** Filled(uint32_t count);
  // Forgets every slot and the block.
  int Destroy();
  // Orders nodes by the left edge of their frames.
  int Compare(CEq** a, CEq** b);

 private:
  CEq** m_Slots = nullptr;
  uint32_t m_Count = 0;
  uint32_t m_Capacity = 0;
  uint32_t m_Step = kArrayDefaultStep;
};

// Box (kind 1).
struct EQ_BOX_INFO {
  CEq* m_FirstChanged;  // first child the next incremental row layout starts from
  HUnit m_LineSpace1;
  HUnit m_LineSpace2;
};

// Multibox and row box (kinds 2 and 3).
struct EQ_MULTIBOX_INFO {
  EQALIGN_H m_AlignH;
  EQALIGN_V m_AlignV;
};

// One horizontal or vertical rule of a matrix.
struct EQ_MATRIX_LINE {
  int16_t m_From;
  int16_t m_To;
  CEq* m_Line;  // stretchy shape (kind 7) drawing the rule, owned by the matrix, or null
};
constexpr int kMatrixLineCount = 32;
constexpr uint8_t kMatrixEqualColumnWidths = 0x01;  // bit of m_Options[0]

struct EQ_MATRIX_INFO {
  int16_t m_Rows;  // cells in each column
  int16_t m_Cols;  // row-box children
  EQALIGN_V m_AlignV;
  EQALIGN_H m_AlignH;
  uint8_t m_Options[2];
  EQ_MATRIX_LINE m_HLines[kMatrixLineCount];
  EQ_MATRIX_LINE m_VLines[kMatrixLineCount];
};

// Parameters of a template other than a matrix: the baseline or alignment
// rule. No placement keeps anything else on the template.
struct EQ_TEMPLATE_PARAM {
  int32_t m_Align;
};

// Template (kind 4). A matrix keeps its grid and rules in a record of its
// own (CEq::GetMatrixInfo): they are a kilobyte, and every other node would
// carry them for nothing.
struct EQ_TEMPLATE_INFO {
  int16_t m_TempFlag;  // kind-dependent adjustment (fence height steps, script shift, bracket length)
  EQ_TEMPLATE_PARAM m_Param;
};

// Character (kind 5): the function name the letter belongs to.
struct EQ_CHAR_INFO {
  int32_t m_FunctionIdx;  // -1 when the letter is part of no function name
};

// A character's accents: heads of the five lists by place and the chain of
// all of them in attachment order. Few characters carry accents, so this is
// a record of the character's own, made with its first accent and dropped
// with its last (CEq::GetAccentInfo, CEq::GetAccentLinks).
struct EQ_ACCENT_INFO {
  CEq* m_LeftAccent = nullptr;
  CEq* m_RightAccent = nullptr;
  CEq* m_UpperAccent = nullptr;
  CEq* m_LowerAccent = nullptr;
  CEq* m_ThroughAccent = nullptr;
  CEq* m_AllAccents = nullptr;

  bool is_empty() const {
    return !m_LeftAccent && !m_RightAccent && !m_UpperAccent && !m_LowerAccent && !m_ThroughAccent && !m_AllAccents;
  }
};

// Stretchy shape (kind 7). The frame shape of a framed box (shape 38) keeps
// its frame style in the same four bytes instead.
struct EQ_VARIABLE_INFO {
  union {
    struct {
      int16_t m_SingleGlyph;  // 1 when drawn as one size-variant glyph
      int16_t m_VariantIdx;   // which variant
    };
    BOX_STYLE m_BoxStyle;
  };
};

// The kind-specific area of a node; only the member of the node's kind is meaningful.
union EQ_DATA {
  EQ_BOX_INFO m_Box;
  EQ_MULTIBOX_INFO m_Multibox;
  EQ_TEMPLATE_INFO m_Template;
  EQ_CHAR_INFO m_Char;
  int32_t m_AccentKind;  // accent (kind 6): its ACCENT kind
  EQ_VARIABLE_INFO m_Variable;
  int32_t m_SignCount;  // large operator (8) and integral (10): signs side by side

  // Every factory fills the part its kind uses; zeroing the rest keeps a
  // node that is read before it is filled deterministic. Inline, as the
  // node that holds it.
  EQ_DATA() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
};

// The child indexes grow a few entries at a time: most nodes have few
// children. The index of all children grows by one less.
constexpr uint32_t kChildIndexStep = 5;
constexpr uint32_t kChildIndexStepOfNewNode = 4;
// A new index takes this many slots at first: the smallest block the heap
// hands out holds three addresses, and most nodes with children have one to three.
constexpr uint32_t kChildIndexFirstSlots = 3;

// The index of a node's children, every child in link order. Only a node
// that is given children has one, so that the leaves, most of a tree, carry
// none. (The tab and alignment-mark children are found among them by kind.)
struct CEqChildIndex {
  CEqChildIndex();
  ~CEqChildIndex();
  // How many of the children are of the kind (EQ_TAB, EQ_ALIGN).
  uint32_t CountOfKind(int32_t type) const;
  CEqArray m_Array;
  // A row's children as its last placement left them, run by run, so that
  // the next placement reads only the runs an edit reached; null until the
  // row is placed.
  std::unique_ptr<RowRunSummary> m_Runs;
};

// What few nodes carry, kept apart so that the others pay one pointer for
// all of it: a matrix's grid, a character's accent lists and the child index
// (there while its block is). Dropped when the last of them goes.
struct CEqRareParts {
  std::unique_ptr<EQ_MATRIX_INFO> m_MatrixInfo;
  std::unique_ptr<EQ_ACCENT_INFO> m_AccentInfo;
  CEqChildIndex m_ChildIndex;
};

class CEq {
 public:
  // Inline: a conversion makes and ends a node for every character.
  CEq() = default;
  ~CEq() = default;
  CEq(const CEq&) = delete;
  CEq& operator=(const CEq&) = delete;

  // Centre line y of the node within its parent.
  int32_t eq_get_center() const;

  // The accent lists of a character, to read: empty lists when it has none.
  const EQ_ACCENT_INFO* GetAccentInfo() const;
  // The accent lists to change, made on first use; a caller that may have
  // emptied them calls DropEmptyAccentInfo.
  EQ_ACCENT_INFO& GetAccentLinks();
  bool HasAccentRecord() const { return m_Rare && m_Rare->m_AccentInfo; }
  // Forgets the record once every list is empty.
  void DropEmptyAccentInfo();
  // Forgets the lists outright; the accents themselves are not freed.
  void ForgetAccents();
  // The grid of a matrix, made on first use (a matrix is given one when it
  // is made); no other node has one.
  EQ_MATRIX_INFO* GetMatrixInfo();
  bool HasMatrixInfo() const { return m_Rare && m_Rare->m_MatrixInfo; }
  EQ_BOX_INFO* GetBoxInfo() { return &m_Data.m_Box; }
  EQ_MULTIBOX_INFO* GetMultiboxInfo() { return &m_Data.m_Multibox; }
  EQ_TEMPLATE_INFO* GetTemplateInfo() { return &m_Data.m_Template; }
  EQ_VARIABLE_INFO* GetVariableInfo() { return &m_Data.m_Variable; }

  // The indexes of the children, made on first use.
  CEqChildIndex& GetChildIndex();
  // The index's array emptied (no block, the default step), to be filled
  // anew: the same as GetChildIndex's array after Destroy, without a first
  // block made only to be freed.
  CEqArray& EmptiedChildIndex();
  // The indexes when the node has them, else null; makes none.
  CEqChildIndex* FindChildIndex() const {
    return m_Rare && m_Rare->m_ChildIndex.m_Array.Slots() ? &m_Rare->m_ChildIndex : nullptr;
  }
  // Forgets the indexes (a node without children needs none).
  // Inline for the test: most nodes have no rare parts at all.
  void DropChildIndex() {
    if (m_Rare) DropHeldChildIndex();
  }
  // Whether the node carries any of the rare parts (a child index, accent
  // lists, a matrix grid).
  bool HasRareParts() const { return m_Rare != nullptr; }
  // Child i by the index, or null; how many children the index lists.
  CEq* GetIndexedChild(long i) const;
  uint32_t GetIndexedChildCount() const {
    const CEqChildIndex* index = FindChildIndex();
    return index ? index->m_Array.Count() : 0;
  }

  // Nearest sibling that takes horizontal room (struts, vertical phantoms
  // and alignment marks take none), or null.
  CEq* GetPrevWithWidth() const;
  CEq* GetNextWithWidth() const;

  // Kinds that occupy no width in a row.
  static bool is_widthless_kind(int32_t type);

  // The kind, the links and what tells a bare leaf come first, within a
  // node's first 64 bytes: the walks over a whole tree (indexing, settling,
  // reading it out, freeing it) read these at every node and often nothing
  // else, so that each node costs them one or two cache lines, not four.
  int32_t m_Type = 0;
  int32_t m_SubType = 0;
  uint32_t m_Flags = EQF_NEW;
  int32_t m_Size = 0;
  CEq* m_Parent = nullptr;
  CEq* m_Child = nullptr;
  CEq* m_Next = nullptr;
  CEq* m_Prev = nullptr;

 private:
  std::unique_ptr<CEqRareParts> m_Rare;

 public:
  HPoint m_Nudge;
  int32_t m_Style = 0;
  int32_t m_Code = 0;
  int32_t m_Color = 0;
  int32_t m_BackColor = 0;
  int32_t m_Fixed = 0;
  // Layout results for the drawers: the rule thickness of a stretchy shape
  // or a double-bar accent (view units), and the proportions of a radical.
  int32_t m_RuleThickness = 0;
  RadicalSignLayout m_Radical;
  uint16_t m_Class = 0;
  // Content of a phantom (kinds 12, 13), owned by the phantom.
  CEq* m_Content = nullptr;
  EQ_DATA m_Data;
  HRect m_Frame;
  HRect m_Frame2;
  HRect m_Bounds;
  HPoint m_Nudge2;
  int32_t m_Baseline = 0;
  float m_Spare = 0.0f;
  HCharInfo m_CharInfo;
  CEq* m_NextAccent = nullptr;

 private:
  CEqRareParts& RareParts();
  // Forgets the record once it holds nothing.
  void DropEmptyRareParts();
  void DropHeldChildIndex();
};
