// The style dialog (window 1700): the front equation's style table, each
// style with its font and face, for reading. Nothing is read back from it.
#include "app/dialogs/DialogPanes.h"
#include "app/dialogs/ElementDialogIds.h"
#include "app/dialogs/ElementDialogLoops.h"
#include "editor/CEqEdit.h"
#include "platform/core/FrameworkException.h"
#include "model/EqNames.h"
#include "platform/text/MacRoman.h"

#include <string>
#include <vector>

namespace vorne::dialogs {

namespace {

// The table keeps one block of the ordinary styles per text size, then the alphabets.
constexpr int kBlockCount = 3;
constexpr const char* kBlockNames[kBlockCount] = {"", " (subscript)", " (sub-subscript)"};

std::string StyleName(int row) {
  if (row < kOrdinaryStyleCount * kBlockCount)
    return eq_style_name(row % kOrdinaryStyleCount, false) + kBlockNames[row / kOrdinaryStyleCount];
  return eq_style_name(row, false);
}

std::string FaceName(std::int16_t face) {
  switch (face) {
    case kRowFacePlain: return "Plain";
    case kRowFaceBold: return "Bold";
    case kRowFaceItalic: return "Italic";
    case kRowFaceBoldItalic: return "Bold Italic";
    default: return "Face " + std::to_string(face);
  }
}

std::string FontName(const EqFontName& name) {
  const std::size_t length = std::min<std::size_t>(name[0], kFontNameSlotBytes - 1);
  return MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(name + 1), length));
}

}  // namespace

std::vector<std::string> StyleTableLines(const CEqn& equation) {
  std::vector<std::string> lines;
  for (int row = 0; row < kStyleCount; ++row) {
    const STYLE_TABLE& style = equation.m_EqDefineStyleTbl[row];
    lines.push_back(StyleName(row) + ": " + FontName(style.m_FontName) + ", " + FaceName(style.m_Face));
  }
  return lines;
}

void RunStyleTableDialog(ElementDialogSession& session) {
  ui::StDialogHandler handler(kStyleTableDialog, nullptr);
  ui::LWindow* dialog = handler.GetDialog();
  if (!dialog) ThrowFramework(kErrNilPointer);
  ui::LPane& list = RequirePane(*dialog, kStyleList, ui::kClassListBox);
  list.SetItems(StyleTableLines(session.edit));
  list.SetMaxValue(kStyleCount);
  list.SetValue(1);
  for (;;) {
    const ui::MessageT message = session.Next(handler, *dialog);
    if (message == ui::kMessageOK || message == ui::kMessageCancel) return;
  }
}

}  // namespace vorne::dialogs
