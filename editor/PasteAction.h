#pragma once
// Paste: what the clipboard holds becomes equation text, which is loaded and
// merged at the caret in place of the selection; one undo step.
#include "editor/MergedTextAction.h"

#include <cstdint>
#include <string>

// Set by the Paste-as-text command around its paste: the clipboard's text
// goes into a box as it stands.
extern unsigned char g_Paste_as_Text;
// Set by the drop handlers around their paste: they report a failure themselves.
extern unsigned char g_PastedFromDragAndDrop;

class CAction_Paste : public MergedTextAction {
 public:
  explicit CAction_Paste(CEqEdit* editor) : MergedTextAction(editor, kActionPaste) {}
  unsigned char Do() override { return Do(false); }
  // With asTeX and a selection shown, the selected characters are read as
  // TeX instead of the clipboard (Shift-Return and the Convert TeX command).
  unsigned char Do(bool asTeX);

  // Replaces `text` by equation text that holds it as characters in boxes:
  // 0, or -109 without text.
  std::int16_t ConvertTextClipToQXFM(std::string* text);
};
