// The undoable attribute operations of the editor.
#include "editor/AttributeActions.h"
#include "editor/CEqEdit.h"
#include "editor/RegisteredOperation.h"
#include "foundation/UtilAlerts.h"
#include "model/CEqPref.h"
#include "platform/core/PString.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/res/StringLists.h"
#include "platform/ui/Alerts.h"

#include <string>

namespace {

constexpr unsigned short kAlertStrings = 201;
constexpr unsigned short kMissingFontMessage = 43;  // a format naming the missing family

// The program's own font a style needs, or null when it needs none.
const char* FontOfStyle(EQSTYLE style) {
  switch (style) {
    case EQSTYLE_BLACKBOARD: return "QXa Fermat";
    case EQSTYLE_CALLIGRAPHIC: return "QXa Pascal";
    case EQSTYLE_FRAKTUR: return "QXa Fraktur";
    default: return nullptr;
  }
}

void WarnIfFontMissing(EQSTYLE style) {
  const char* family = FontOfStyle(style);
  if (!family || !CEqPref::sCheckMissingFonts) return;
  if (vorne::FontRegistry::Instance().FamilyFromName(family) != vorne::kNoFontFamily) return;
  // The message is a format with one "%s" for the family; it is filled in
  // here, never handed to printf, so a message text cannot misuse it.
  unsigned char item[256];
  vorne::GetIndString(item, kAlertStrings, kMissingFontMessage);
  std::string message = vorne::PStringToString(item);
  if (const auto at = message.find("%s"); at != std::string::npos) message.replace(at, 2, family);
  vorne::ParamText(message);
  vorne::ShowAlert(vorne::AlertKind::Caution, kNoteAlertId);
}

}  // namespace

unsigned char CEqEdit::EEq_Size(EQSIZE size) { return RunRegistered<CAction_Eq_Size>(size); }

unsigned char CEqEdit::EEq_Style(EQSTYLE style) {
  WarnIfFontMissing(style);
  return RunRegistered<CAction_Eq_Style>(style);
}

unsigned char CEqEdit::EFont_Face(short face, short set, bool plainFirst) {
  return RunRegistered<CAction_Font_Face>(face, set, plainFirst);
}

unsigned char CEqEdit::EFont_Name(HString& name) { return RunRegistered<CAction_Font_Name>(name); }

unsigned char CEqEdit::EFont_Size(float points, bool relative) {
  return RunRegistered<CAction_Font_Size>(points, relative);
}

unsigned char CEqEdit::EDefault_Style() { return RunRegistered<CAction_Default_Style>(); }

unsigned char CEqEdit::EEq_Color(unsigned int colour) { return RunRegistered<CAction_Color>(colour); }

unsigned char CEqEdit::EEq_BackColor(unsigned int colour, CEq* box) {
  return RunRegistered<CAction_BackColor>(colour, box);
}
