// The command table of the document window: every command that acts on the
// window's equation becomes an undoable operation of the editor, a change of
// a display flag or preference, or a request for a dialog. After an edit the
// equation is laid out, scrolled to the caret and drawn again.
#include "app/application/CEqApp.h"
#include "app/toolwindows/CMathClipWindow.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/EquationSpeech.h"
#include "app/application/WindowCommandNumbers.h"
#include "app/application/WindowCommandParts.h"
#include "foundation/UtilEvents.h"
#include "app/view/ViewRatePresets.h"
#include "editor/ClipboardCopy.h"
#include "editor/KeyCommands.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "platform/ui/Application.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Events.h"
#include "platform/ui/KeyCodes.h"

#include <optional>

namespace vorne {

namespace {

using Ending = CommandEnding;
using Result = CommandResult;

// View-rate steps.
constexpr short kZoomStep = 100;
constexpr short kZoomLittleStep = 10;
constexpr short kZoomOneStep = 1;
// The hot-key prefix commands give the editor a Command key of these letters.
constexpr char kPrefixLetters[] = {'T', 'K', 'G'};

void ClearDrawn(CEqEdit& edit) {
  if (edit.m_Root) CEqn::eq_set_all_flag(edit.m_Root, EQF_DRAWN, 0);
}

Result EditCommand(CEqFrameWnd& window, ui::CommandT command, CEqEdit& edit) {
  switch (command) {
    case kCmdCut: edit.ECut(); return Ending::Refresh;
    case kCmdCopy: edit.ECopy(); return Ending::Show;
    case kCmdPaste:
    case kCmdPasteAsText: edit.ed_key_commands().EPaste(false); return Ending::Refresh;
    case kCmdClear:
      if (!edit.m_BlockOn) return Ending::Show;
      edit.EBlockDelete();
      return Ending::Refresh;
    case kCmdSelectAll:
      edit.ESelect_All();
      ClearDrawn(edit);
      return Ending::Refresh;
    case kCmdConvertTeX:
      if (!SelectTypedTeX(edit)) return Ending::Show;
      edit.ed_key_commands().EPaste(true);
      return Ending::Refresh;
    case kCmdAddMathClip:
      if (toolwindows::AddClipFromSelection(edit, &window) && theApp)
        if (auto* clips =
                dynamic_cast<toolwindows::CMathClipWindow*>(theApp->Floating().Get(FloatingWindow::MathClips));
            clips && clips->IsVisible())
          clips->UpdateRSAdd();
      return Ending::Show;
    case kCmdPaletteShortcutKeys:
      CEqPref::sTolviShortcutKeyON = CEqPref::sTolviShortcutKeyON ? 0 : 1;
      return Ending::Show;
    case kCmdHotKeyPrefixT:
    case kCmdHotKeyPrefixK:
    case kCmdHotKeyPrefixG: {
      const char letter = kPrefixLetters[command - kCmdHotKeyPrefixT];
      const ui::EventRecord event = ui::MakeKeyEvent(0, static_cast<std::uint8_t>(letter), ui::kCmdKey);
      edit.do_default_hotkey(&event);
      return Ending::Show;
    }
    case kCmdUndoEdit:
    case kCmdRedoEdit:
      if (command == kCmdUndoEdit)
        edit.m_ActionMgr.Undo();
      else
        edit.m_ActionMgr.Redo();
      // The history puts back nodes whose drawn marks say nothing of the
      // picture: reusing them would ink a glyph twice over itself.
      ClearDrawn(edit);
      return Ending::Refresh;
    case kCmdCopyAsTeX:
    case kCmdCopyAsTeXDisplay: edit.ECopyAsTeX(command == kCmdCopyAsTeXDisplay); return Ending::Show;
    case kCmdCopyAsMathML: edit.ECopyAsMathML(); return Ending::Show;
    case kCmdCopyAsLaTeXInline: edit.ECopyAsLaTeX(0); return Ending::Show;
    case kCmdCopyAsLaTeXDisplay: edit.ECopyAsLaTeX(1); return Ending::Show;
    case kCmdCopyAsLaTeXEquation: edit.ECopyAsLaTeX(2); return Ending::Show;
    case kCmdCopyAsLaTeXUnnumbered: edit.ECopyAsLaTeX(4); return Ending::Show;
    case kCmdCopyAsLaTeXBracketed: edit.ECopyAsLaTeX(8); return Ending::Show;
    case kCmdCopyAsAsciiMath: edit.ECopyAsAsciiMath(); return Ending::Show;
    case kCmdCopyAsSpokenText: edit.ECopyAsSpeechText(); return Ending::Show;
    case kCmdCopyAsQuery: edit.ECopyAsWolframAlpha(); return Ending::Show;
    case kCmdCopyAsPDF: ed_copy_with_only(edit, CopyPictureOnly::Pdf); return Ending::Show;
    case kCmdCopyAsJPEG: ed_copy_with_only(edit, CopyPictureOnly::Jpeg); return Ending::Show;
    case kCmdSpeak: SpeakEquation(edit, CPref::GetDefault()); return Ending::Show;
    case kCmdKnowledgeQuery: AskKnowledgeEngine(edit, CPref::GetDefault()); return Ending::Show;
    default: return std::nullopt;
  }
}

Result ViewCommand(CEqFrameWnd& window, ui::CommandT command, CEqEdit& edit) {
  short rate = edit.m_ViewRate;
  if (const ViewRatePreset* preset = ViewRatePresetOfCommand(command)) {
    rate = preset->rate;
  } else {
    // clang-format off
    switch (command) {
      case kCmdZoomOut: rate = static_cast<short>(rate - kZoomStep); break;
      case kCmdZoomIn: rate = static_cast<short>(rate + kZoomStep); break;
      case kCmdZoomInLittle: rate = static_cast<short>(rate + kZoomLittleStep); break;
      case kCmdZoomInOne: rate = static_cast<short>(rate + kZoomOneStep); break;
      case kCmdZoomOutLittle: rate = static_cast<short>(rate - kZoomLittleStep); break;
      case kCmdZoomOutOne: rate = static_cast<short>(rate - kZoomOneStep); break;
      default: return std::nullopt;
    }
    // clang-format on
  }
  edit.EView(rate);
  if (EquationViewPane* view = window.View()) {
    // The whole picture changes: it is drawn again, not copied.
    ClearDrawn(edit);
    view->Drawer()->m_DirectDraw = true;
  }
  window.ShowViewRate(edit.m_ViewRate);
  return Ending::Refresh;
}

// The display flags: the equation's switch and the preference that keeps it.
struct DisplayFlag {
  ui::CommandT command;
  std::uint8_t CEqn::*flag;
  std::uint8_t* preference;
};

// clang-format off
const DisplayFlag kDisplayFlags[] = {
    {kCmdShowControl, &CEqn::m_ShowControl, &CEqPref::sShowControl},
    {kCmdShowEmptyBox, &CEqn::m_ShowEmptyBox, &CEqPref::sShowEmptyBox},
    {kCmdShowMasterBaseline, &CEqn::m_ShowMasterBaseline, &CEqPref::sShowMasterBaseline},
    {kCmdShowBaseline, &CEqn::m_ShowBaseline, &CEqPref::sShowBaseline},
    {kCmdShowBounds, &CEqn::m_ShowBounds, &CEqPref::sShowBounds},
    {kCmdShowMasterCenterLine, &CEqn::m_ShowMasterCenterLine, &CEqPref::sShowMasterCenterLine},
    {kCmdShowCenterLine, &CEqn::m_ShowCenterLine, &CEqPref::sShowCenterLine},
    {kCmdShowBoldLargeSymbol, &CEqn::m_ShowBoldLargeSymbol, &CEqPref::sShowBoldLargeSymbol},
    {kCmdShowMaxWidthLine, &CEqn::m_ShowMaxWidthLine, &CEqPref::sShowMaxWidthLine},
    {kCmdShowNudgedParts, &CEqn::m_ShowNudgedParts, &CEqPref::sShowNudgedParts},
    {kCmdShowNestLevel, &CEqn::m_ShowNestLevel, &CEqPref::sShowNestLevel},
    {kCmdGreyDrawing, &CEqn::m_Gray, nullptr},
};
// clang-format on

Result DisplayCommand(CEqFrameWnd& window, ui::CommandT command, CEqEdit& edit) {
  EquationViewPane* view = window.View();
  for (const DisplayFlag& d : kDisplayFlags) {
    if (d.command != command) continue;
    std::uint8_t* flag = &(edit.*d.flag);
    // Shift and Command with the bounds command switch the frames instead.
    if (command == kCmdShowBounds && is_pressed(ui::kKeyCodeShift) && is_pressed(ui::kKeyCodeCommand))
      flag = &edit.m_ShowFrames;
    *flag = *flag ? 0 : 1;
    if (d.preference) *d.preference = edit.*d.flag;
    ClearDrawn(edit);
    return Ending::Refresh;
  }
  switch (command) {
    case kCmdShowExportBaseline:
      edit.m_ShowBase = edit.m_ShowBase ? 0 : 1;
      if (view) {
        view->SetDirty(true);
        view->Drawer()->m_DirectDraw = true;
      }
      ClearDrawn(edit);
      if (edit.m_Root) edit.eq_calc(edit.m_Root);
      return Ending::Refresh;
    case kCmdLayOutAgain:
      if (!edit.m_Root) return Ending::Refresh;
      CEqn::eq_change_all_flags(edit.m_Root, EQF_RECALC, EQF_CALCED | EQF_DRAWN);
      if (view) view->Drawer()->m_DirectDraw = true;
      edit.eq_register_all_nudge(edit.m_Root);
      edit.eq_calc(edit.m_Root);
      return Ending::Refresh;
    case kCmdShowCharInfo:
      CEqPref::sShowCurrentCharInfo = CEqPref::sShowCurrentCharInfo ? 0 : 1;
      return Ending::Refresh;
    case kCmdShowCaret: CEqPref::sShowCursor = CEqPref::sShowCursor ? 0 : 1; return Ending::Refresh;
    case kCmdRememberShowOptions:
      CEqPref::sRembemberShowOptions = CEqPref::sRembemberShowOptions ? 0 : 1;
      // Turning it off keeps the switches as they are now.
      if (!CEqPref::sRembemberShowOptions) CPref::GetDefault().SavePref();
      return Ending::Refresh;
    default: return std::nullopt;
  }
}

}  // namespace

bool CEqFrameWnd::ObeyCommand(ui::CommandT command, void* param) {
  EquationViewPane* view = View();
  CEqEdit* edit = view ? view->Edit() : nullptr;
  if (!edit || command == ui::kCmdClose) return LWindow::ObeyCommand(command, param);
  if (command == kCmdCloseAll) {
    // Each close takes the window out of the list: a copy is walked from its
    // end. A Cancel (or a failed save) keeps only the window it was about:
    // every other window is still asked about in its turn, and this one last.
    if (theApp) {
      const std::vector<CEqFrameWnd*> windows = theApp->WindowList();
      for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (*it != this && ui::UDesktop::Contains(*it)) (*it)->ObeyCommand(ui::kCmdClose, nullptr);
    }
    return ObeyCommand(ui::kCmdClose, nullptr);
  }
  edit->ed_hide_caret();
  Result ending = EditCommand(*this, command, *edit);
  if (!ending) ending = ViewCommand(*this, command, *edit);
  if (!ending) ending = DisplayCommand(*this, command, *edit);
  if (!ending) ending = AttributeCommand(*this, command, *edit, param);
  if (!ending) ending = ElementCommand(*this, command, *edit);
  if (!ending) ending = FontCommand(command, *edit);
  bool handled = true;
  if (!ending) {
    if (command == ui::kCmdSave) edit->ed_show_caret();
    handled = LWindow::ObeyCommand(command, param);
    // The window may be gone (a close passed up the chain).
    if (!ui::UDesktop::Contains(this)) return handled;
  } else if (*ending == Ending::Refresh) {
    RefreshEquation();
  }
  edit->ed_show_caret();
  // Every command ends by showing the caret's character, as a key does.
  if (CEqPref::sShowCurrentCharInfo) updateCurrentCharacterInfo();
  view->Refresh();
  ui::LApplication::SetUpdateCommandStatus(true);
  return handled;
}

}  // namespace vorne
