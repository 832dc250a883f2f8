/*
 * Passes the text through ParamText first, since ShowAlert receives only an id.
 */
#include "foundation/NoteText.h"

#include "foundation/TextIds.h"
#include "platform/ui/Alerts.h"

short NoteTextToUser(const std::string& text) {
  vorne::ParamText(text);
  return vorne::ShowAlert(vorne::AlertKind::Note, texts::kSayNotifyId);
}
