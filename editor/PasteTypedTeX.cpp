// Typed TeX: the characters selected before the caret are read as TeX text
// (symbols by their TeX names) and converted, so that typing \frac{a}{b}
// and converting it gives the fraction.
#include "MathMLConvert/Convert.h"
#include "foundation/TextIds.h"
#include "editor/CEqEdit.h"
#include "editor/CopyAsParameters.h"
#include "editor/PastePayload.h"
#include "editor/SelectionWalk.h"
#include "foundation/UtilAlerts.h"
#include "platform/ui/Beep.h"

#include <algorithm>

namespace {

// What one node adds to the TeX text.
void AppendNode(std::string& tex, const CEq* node) {
  if (node->m_Type == EQ_SPACE) {
    tex += ' ';
    return;
  }
  if (node->m_Type != EQ_CHAR) return;
  if (node->m_SubType == EQCHAR_SYMBOL) {
    // clang-format off
    switch (node->m_Code) {
      // These three return at once, so they are written as plain characters and not by their name
      // in the symbol table.
      case kRowPlus: tex += '+'; return;
      case kRowMinus: tex += '-'; return;
      case kRowEqual: tex += '='; return;
      default: break;
    }
    // clang-format on
    if (node->m_Code >= 0 && node->m_Code < kSymbolCount && CEqn::m_EqSymbolTbl[node->m_Code].m_Name)
      tex += CEqn::m_EqSymbolTbl[node->m_Code].m_Name;
    // A symbol outside the table, or one with no name there, adds nothing to the text.
    return;
  }
  tex += static_cast<char>(node->m_Code & 0xFF);
}

// The stretch to read. Its boxes are siblings walked through m_Next from startBox to endBox, and
// both are null when there is no selection box.
struct TypedRange {
  CEq* startBox = nullptr;
  CEq* first = nullptr;  // first node to read
  CEq* endBox = nullptr;
  CEq* last = nullptr;  // last node to read; null: to the end of the end box
};

// The selection's ends in document order.
TypedRange OrderedRange(const CEqEdit& ed) {
  TypedRange range;
  if (ed.m_BlockBox1 == ed.m_BlockBox2) {
    range.startBox = range.endBox = ed.m_BlockBox1;
    if (ed.m_BlockNode1 && ed.m_BlockNode2) {
      // The start that comes back is the node before the selection, so reading begins at its
      // m_Next, or at the box's first child when it is null.
      const BoxRange ordered = ed_ordered_range(ed);
      range.first = ordered.start ? ordered.start->m_Next : ed.m_BlockBox1->m_Child;
      range.last = ordered.last;
    } else {
      range.first = ed.m_BlockBox1 ? ed.m_BlockBox1->m_Child : nullptr;
    }
    return range;
  }
  // The selection may have been made backwards. With box indexes 3 and 1 the ends are exchanged:
  // reading starts in m_BlockBox2 after m_BlockNode2 and ends in m_BlockBox1 at m_BlockNode1.
  const bool forward = ed.m_BlockBox1Index <= ed.m_BlockBox2Index;
  CEq* fromBox = forward ? ed.m_BlockBox1 : ed.m_BlockBox2;
  CEq* fromNode = forward ? ed.m_BlockNode1 : ed.m_BlockNode2;
  range.startBox = fromBox;
  range.first = fromNode ? fromNode->m_Next : fromBox->m_Child;
  range.endBox = forward ? ed.m_BlockBox2 : ed.m_BlockBox1;
  range.last = forward ? ed.m_BlockNode2 : ed.m_BlockNode1;
  return range;
}

}  // namespace

PasteOutcome ConvertSelectedTeX(CEqEdit& ed) {
  const TypedRange range = OrderedRange(ed);
  if (!range.startBox) return PasteOutcome::Refused();
  // Spaces and templates ahead of the first character are skipped. Only the start box is searched;
  // if no character follows there, the command beeps and gives up.
  const CEq* firstCharacter = range.first;
  while (firstCharacter && firstCharacter->m_Type != EQ_CHAR) firstCharacter = firstCharacter->m_Next;
  if (!firstCharacter) {
    vorne::SysBeep(1);
    return PasteOutcome::Refused();
  }
  std::string tex;
  // The LaTeX import gets its text between dollars, so an opening one is added unless the typed
  // text begins with its own.
  if (!(firstCharacter->m_SubType == EQCHAR_SINGLE && firstCharacter->m_Code == '$')) tex = "$";
  CEq* box = range.startBox;
  const CEq* node = firstCharacter;
  for (bool done = false; !done;) {
    for (; node; node = node->m_Next) {
      AppendNode(tex, node);
      // Compared after the node is appended, so the last node is part of the text.
      if (node == range.last) {
        done = true;
        break;
      }
    }
    // With a null last node the test above never matches, and the walk ends here, at the end box
    // or where the siblings run out.
    if (done || box == range.endBox || !box->m_Next) break;
    box = box->m_Next;
    node = box->m_Child;
  }
  // Closes a lone dollar: a+b has become $a+b and ends as $a+b$, while a typed $x$ already has two
  // and stays as it is.
  if (std::count(tex.begin(), tex.end(), '$') == 1) tex += '$';

  std::string qxf, plainTeX;
  bool isPlainTeX = false;
  const st_import_param param = PasteImportParameters(ed_import_export_options(), false);
  if (!ImportFromLatex(tex, qxf, param, isPlainTeX, plainTeX)) {
    ShowPasteConversionAlert(PasteAlert::kTypedTeX);
    return PasteOutcome::Refused();
  }
  // Otherwise the import handed the formula back in plainTeX, and it gets a second reading below.
  if (!isPlainTeX) return PasteOutcome::Load(qxf, false);
  std::optional<std::string> built = HandedBackEquationText(ed, plainTeX, param);
  if (!built) {
    // Refused promises that the failure has been reported, so the alert must come before it.
    NoteAlertToUser(texts::kImportMessageList, texts::kTexReaderFailed);
    return PasteOutcome::Refused();
  }
  return PasteOutcome::Load(*built, false);
}
