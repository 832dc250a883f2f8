/*
 * Fills a table of alert templates by id in the constructor and looks them up afterwards. Texts
 * are written in UTF-8 here and stored in Mac Roman, with ^0 and ^1 left in place as markers.
 */
#include "app/application/ProvisionalAlertTemplates.h"

#include "app/document/SaveChanges.h"
#include "platform/text/MacRoman.h"

namespace vorne {

namespace {

// The alert ids, as the code that shows them numbers them.
constexpr std::int16_t kTooWideAlertId = 128;
constexpr std::int16_t kPlainNoteAlertId = 129;
constexpr std::int16_t kRecoveredAlertId = 131;

AlertButton Button(const char* utf8, bool isDefault, bool isCancel) {
  return AlertButton{Utf8ToMacRoman(utf8), isDefault, isCancel};
}

AlertTemplate Template(const char* utf8, std::vector<AlertButton> buttons) {
  return AlertTemplate{Utf8ToMacRoman(utf8), std::move(buttons)};
}

}  // namespace

ProvisionalAlertTemplates::ProvisionalAlertTemplates() {
  // Items: 1 Save, 2 Cancel, 3 Don't Save (SaveChangesAnswer).
  m_Templates[kSaveChangesAlertId] =
      Template("Do you want to save the changes to “^0”?\n\nYour changes are lost if you don’t save them.",
               {Button("Save", true, false), Button("Cancel", false, true), Button("Don’t Save", false, false)});
  m_Templates[kTooWideAlertId] = Template("^0", {Button("Continue", true, false), Button("Cancel", false, true)});
  // The single button is both default and cancel, so either way of closing the alert gives the
  // same item.
  m_Templates[kPlainNoteAlertId] = Template("^0", {Button("OK", true, true)});
  m_Templates[kRecoveredAlertId] = Template(
      "The equation “^0” (last saved ^1) was recovered after the program ended unexpectedly. "
      "Save it to keep it.",
      {Button("OK", true, true)});
}

std::optional<AlertTemplate> ProvisionalAlertTemplates::Find(std::int16_t alertId) const {
  // An id without a template gives an empty result; find is used because operator[] would add an
  // entry and cannot run in a const method.
  const auto it = m_Templates.find(alertId);
  if (it == m_Templates.end()) return std::nullopt;
  return it->second;
}

}  // namespace vorne
