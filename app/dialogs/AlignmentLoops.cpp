// The loops of the alignment and box-height dialogs.
#include "app/dialogs/AlignmentDialogs.h"
#include "app/dialogs/DefaultResources.h"
#include "app/dialogs/ElementDialogIds.h"
#include "app/dialogs/ElementDialogLoops.h"
#include "editor/CEqEdit.h"
#include "model/CEqPref.h"
#include "platform/core/FrameworkException.h"

namespace vorne::dialogs {

namespace {

// Stretchy shapes that draw a fence's delimiter as a bar.
constexpr std::int32_t kBarShapes[] = {EQVAR_vline, EQVAR_vertical_double_line, EQVAR_vertical_triple_line};
// The factory values the dialogs put back.
constexpr char kFactoryBoxHeightMode = 3;
// This and the next value match what CEqDlgFence::Get_Value falls back to when no button is on, so
// a change here needs one there.
constexpr std::int32_t kFactoryBarFenceAlignment = 0;
constexpr std::int32_t kFactoryFenceAlignment = 3;
constexpr std::int32_t kFactoryTemplateAlignment = 0;
constexpr char kFactoryScriptAlignment = 0;
// The script level of the caret's size.
constexpr short kLevelAtSubSubSize = 1;
// Levels also index the per-level script defaults in RunScriptAlignmentDialog, so they must stay
// within those arrays.
constexpr short kLevelAtSmallestSize = 2;

// Counts from 0 along the sibling links and gives null for a null node or when there are too few
// children.
CEq* ChildAt(CEq* node, int index) {
  CEq* c = node ? node->m_Child : nullptr;
  for (int i = 0; c && i < index; ++i) c = c->m_Next;
  return c;
}

std::int32_t AlignmentOf(CEq* templ) { return templ->GetTemplateInfo()->m_Param.m_Align; }

// The dialog the handler made, of the class the loop needs; null when the
// window could not be made.
template <typename Dialog>
Dialog* DialogOf(ui::StDialogHandler& handler, const ElementDialogSession& session) {
  auto* dialog = dynamic_cast<Dialog*>(handler.GetDialog());
  // The name is appended to the title already there, so a second call for the same dialog would
  // add it twice.
  if (dialog && !session.elementName.empty())
    dialog->SetDescriptor(dialog->GetDescriptor() + ": " + session.elementName);
  return dialog;
}

// The editing operations record a step on every call: the loops call them
// only for a change.
void SetFenceAlignment(CEqEdit& edit, CEq* fence, std::int32_t alignment) {
  // Compared with the fence's present alignment, not the one the dialog opened with, so OK
  // straight after Apply records nothing more. The editing call isn't given the fence, so it must
  // be the one the editor is working on.
  if (AlignmentOf(fence) != alignment) edit.EFence_Alignment(alignment);
}

void SetTemplateAlignment(CEqEdit& edit, CEq* templ, bool largeOperator, std::int32_t alignment) {
  if (AlignmentOf(templ) == alignment) return;
  if (largeOperator)
    edit.ELargeOP_Alignment(alignment);
  else
    edit.ERoot_Alignment(alignment);
}

void SetScriptBox(CEqEdit& edit, CEq* script, char alignment, short shift) {
  // The shift is kept in the template's m_TempFlag. A change in either value writes both in one
  // call.
  EQ_TEMPLATE_INFO* info = script->GetTemplateInfo();
  if (info->m_Param.m_Align != alignment || info->m_TempFlag != shift)
    edit.EScriptBox_Alignment(script, alignment, shift);
}

bool IsSubscriptBox(const CEq* script) {
  return script->m_SubType == EQTEMP_subscript || script->m_SubType == EQTEMP_lsubscript;
}

}  // namespace

bool HasBarDelimiter(CEq* fence) {
  // The shape tested is child 1, or child 2 for EQTEMP_mid; a missing child or one that isn't a
  // variable counts as no bar. The fence itself mustn't be null.
  CEq* bar = ChildAt(fence, fence->m_SubType == EQTEMP_mid ? 2 : 1);
  if (!bar || bar->m_Type != EQ_VARIABLE) return false;
  for (std::int32_t shape : kBarShapes)
    if (bar->m_SubType == shape) return true;
  return false;
}

short ScriptLevelOfSize(std::int32_t size) {
  return size == EQSIZE_SUBSUB2 ? kLevelAtSmallestSize : size == EQSIZE_SUBSUB ? kLevelAtSubSubSize : 0;
}

bool RunBoxHeightDialog(ElementDialogSession& session, char initialMode) {
  CEqEdit& edit = session.edit;
  if (!edit.m_CurBox) return false;
  ui::StDialogHandler handler(kBoxHeightDialog, nullptr);
  auto* dialog = DialogOf<CEqDlgBoxHeight>(handler, session);
  // This loop throws when it gets no dialog, where the other three return false.
  if (!dialog) ThrowFramework(kErrNilPointer);
  dialog->Set_Value(initialMode);
  for (;;) {
    switch (session.Next(handler, *dialog)) {
      case ui::kMessageOK: edit.EBoxHeight(dialog->Get_Value()); return true;
      // Cancel writes the opening mode whether or not Apply was used, and still returns true.
      case ui::kMessageCancel:
        // Setting the mode it has records no step.
        edit.EBoxHeight(initialMode);
        return true;
      case kMsgApply:
        edit.EBoxHeight(dialog->Get_Value());
        session.Redraw();
        break;
      // Changes only the preference; the line keeps its mode until OK or Apply.
      case kMsgSetDefault: CEqPref::sMinBoxHeight = static_cast<std::uint8_t>(dialog->Get_Value()); break;
      case kMsgFactoryDefault: dialog->Set_Value(kFactoryBoxHeightMode); break;
      case kMsgRevertDefault: dialog->Set_Value(static_cast<char>(CEqPref::sMinBoxHeight)); break;
      default: break;
    }
  }
}

bool RunFenceAlignmentDialog(ElementDialogSession& session, CEq* fence) {
  if (!fence) return false;
  CEqEdit& edit = session.edit;
  const std::int32_t initial = AlignmentOf(fence);
  // Decided once here and kept through the loop, since it picks which preference, resource and
  // factory value the default buttons use.
  const bool bar = HasBarDelimiter(fence);
  ui::StDialogHandler handler(kFenceAlignmentDialog, nullptr);
  auto* dialog = DialogOf<CEqDlgFence>(handler, session);
  if (!dialog) return false;
  dialog->Set_Value(initial, bar);
  bool applied = false;
  for (;;) {
    switch (session.Next(handler, *dialog)) {
      case ui::kMessageOK: SetFenceAlignment(edit, fence, dialog->Get_Value()); return true;
      case ui::kMessageCancel:
        // Only an applied change needs undoing. The result is false even then, because the fence
        // is back at its initial alignment.
        if (applied) {
          SetFenceAlignment(edit, fence, initial);
          session.Redraw();
        }
        return false;
      case kMsgApply:
        SetFenceAlignment(edit, fence, dialog->Get_Value());
        applied = true;
        session.Redraw();
        break;
      case kMsgSetDefault: {
        const auto value = static_cast<std::uint8_t>(dialog->Get_Value());
        (bar ? CEqPref::sFenceAlignDefaultVLine : CEqPref::sFenceAlignDefault) = value;
        WriteDefaultAtOnce(session.preferences, bar ? kBarFenceDefaultResource : kFenceDefaultResource, value);
        break;
      }
      // Only the dialog's buttons move; the fence changes at the next OK or Apply.
      case kMsgFactoryDefault: dialog->Set_Value(bar ? kFactoryBarFenceAlignment : kFactoryFenceAlignment, bar); break;
      case kMsgRevertDefault:
        dialog->Set_Value(bar ? CEqPref::sFenceAlignDefaultVLine : CEqPref::sFenceAlignDefault, bar);
        break;
      default: break;
    }
  }
}

bool RunTemplateAlignmentDialog(ElementDialogSession& session, CEq* templ, bool largeOperator) {
  if (!templ) return false;
  CEqEdit& edit = session.edit;
  const std::int32_t initial = AlignmentOf(templ);
  // Both windows use CEqDlgSqrt, whose third button is optional, so one loop serves both.
  // largeOperator must match the template, as it also picks the editing call and the default.
  ui::StDialogHandler handler(largeOperator ? kLargeOpAlignmentDialog : kRootAlignmentDialog, nullptr);
  auto* dialog = DialogOf<CEqDlgSqrt>(handler, session);
  if (!dialog) return false;
  dialog->Set_Value(initial);
  bool applied = false;
  for (;;) {
    switch (session.Next(handler, *dialog)) {
      case ui::kMessageOK: SetTemplateAlignment(edit, templ, largeOperator, dialog->Get_Value()); return true;
      case ui::kMessageCancel:
        if (applied) {
          SetTemplateAlignment(edit, templ, largeOperator, initial);
          session.Redraw();
        }
        return false;
      case kMsgApply:
        SetTemplateAlignment(edit, templ, largeOperator, dialog->Get_Value());
        applied = true;
        session.Redraw();
        break;
      case kMsgSetDefault: {
        // CEqDlgSqrt gives 0 to 2, so the narrowing to a byte loses nothing.
        const auto value = static_cast<std::uint8_t>(dialog->Get_Value());
        (largeOperator ? CEqPref::sLargeOpAlignDefault : CEqPref::sRootAlignDefault) = value;
        WriteDefaultAtOnce(session.preferences, largeOperator ? kLargeOpDefaultResource : kRootDefaultResource, value);
        break;
      }
      case kMsgFactoryDefault: dialog->Set_Value(kFactoryTemplateAlignment); break;
      default: break;
    }
  }
}

bool RunScriptAlignmentDialog(ElementDialogSession& session, CEq* script) {
  if (!script) return false;
  CEqEdit& edit = session.edit;
  // Taken from the caret's size, not the template's own; it is both what the pop-up shows and the
  // index of the defaults read and written below.
  const short level = ScriptLevelOfSize(edit.m_CurSize);
  const bool subscript = IsSubscriptBox(script);
  const auto initialAlignment = static_cast<char>(AlignmentOf(script));
  const short initialShift = script->GetTemplateInfo()->m_TempFlag;
  // The shift defaults are kept apart for subscripts and other scripts, while the alignment
  // default is shared between them.
  std::int16_t* shiftDefaults =
      subscript ? CEqPref::sScriptBoxBaseShiftDefaultValueSub : CEqPref::sScriptBoxBaseShiftDefaultValueSuper;
  ui::StDialogHandler handler(kScriptAlignmentDialog, nullptr);
  auto* dialog = DialogOf<CEqScriptBoxAlign>(handler, session);
  if (!dialog) return false;
  // A percent shift is a share of the script template's own size, as the layout reads it.
  dialog->SetReferenceSize(edit.eq_get_value(edit.eq_get_size_unit(script->m_Size), edit.eq_get_size_full()));
  dialog->Set_Value(level, initialAlignment, initialShift);
  for (;;) {
    switch (session.Next(handler, *dialog)) {
      case ui::kMessageOK: SetScriptBox(edit, script, dialog->Get_Value(), dialog->Get_ShiftValue()); return true;
      // SetScriptBox compares with the template as it stands, so this undoes an applied change and
      // does nothing if there was none. Unlike the fence loop it returns true.
      case ui::kMessageCancel: SetScriptBox(edit, script, initialAlignment, initialShift); return true;
      case kMsgApply:
        SetScriptBox(edit, script, dialog->Get_Value(), dialog->Get_ShiftValue());
        session.Redraw();
        break;
      case kMsgSetDefault:
        // At level 1 for a subscript this fills sScriptBoxAlignDefault[1] and
        // sScriptBoxBaseShiftDefaultValueSub[1]; other levels keep their defaults.
        CEqPref::sScriptBoxAlignDefault[level] = static_cast<std::uint8_t>(dialog->Get_Value());
        shiftDefaults[level] = dialog->Get_ShiftValue();
        break;
      case kMsgFactoryDefault:
        dialog->Set_Value(level, kFactoryScriptAlignment,
                          subscript ? kSubscriptShiftDefault : kSuperscriptShiftDefault);
        break;
      case kMsgRevertDefault:
        // Reads back the pair that kMsgSetDefault stores for this level and kind of script; the
        // template is untouched until OK or Apply.
        dialog->Set_Value(level, static_cast<char>(CEqPref::sScriptBoxAlignDefault[level]), shiftDefaults[level]);
        break;
      default: break;
    }
  }
}

}  // namespace vorne::dialogs
