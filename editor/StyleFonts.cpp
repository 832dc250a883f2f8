#include "editor/StyleFonts.h"

#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"
#include "model/CEqPref.h"
#include "model/EqServices.h"
#include "platform/core/PString.h"
#include "platform/res/StringLists.h"
#include "platform/ui/Alerts.h"

#include <string>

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
  unsigned char name[256];
  vorne::PStringFromText(family, name);
  if (eq_font_service().family_exists(name)) return;
  // The message is a format with one "%s" for the family; it is filled in
  // here, never handed to printf, so a message text cannot misuse it.
  unsigned char item[256];
  vorne::GetIndString(item, texts::kMessageList, texts::kMissingFontMessage);
  std::string message = vorne::PStringToString(item);
  if (const auto at = message.find("%s"); at != std::string::npos)
    message.replace(at, 2, family);
  else if (message.empty())
    message = family;  // without its text the alert still names the family
  vorne::ParamText(message);
  vorne::ShowAlert(vorne::AlertKind::Caution, texts::kMessageAlertId);
}
