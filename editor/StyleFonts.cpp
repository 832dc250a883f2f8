#include "editor/StyleFonts.h"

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

}  // namespace

const char* ed_font_of_style(EQSTYLE style) {
  switch (style) {
    case EQSTYLE_BLACKBOARD: return "QXa Fermat";
    case EQSTYLE_CALLIGRAPHIC: return "QXa Pascal";
    case EQSTYLE_FRAKTUR: return "QXa Fraktur";
    default: return nullptr;
  }
}

void ed_warn_if_style_font_missing(EQSTYLE style) {
  const char* family = ed_font_of_style(style);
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
