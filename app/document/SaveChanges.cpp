#include "foundation/TextIds.h"
#include "app/document/SaveChanges.h"

#include "platform/text/MacRoman.h"
#include "platform/ui/Alerts.h"

namespace vorne {

SaveChangesAnswer AskSaveChanges(const std::string& documentName, const ui::LWindow* window) {
  ParamText(Utf8ToMacRoman(documentName));
  switch (ShowAlertOver(AlertKind::Caution, texts::kSaveChangesAlertId, window)) {
    case 2: return SaveChangesAnswer::kCancel;
    case 3: return SaveChangesAnswer::kDontSave;
    default: return SaveChangesAnswer::kSave;
  }
}

ChangedFileAnswer AskSaveOverChangedFile(const std::string& documentName) {
  ParamText(Utf8ToMacRoman(documentName));
  switch (ShowAlert(AlertKind::Caution, texts::kChangedOnDiskAlertId)) {
    case 1: return ChangedFileAnswer::kSaveAnyway;
    case 2: return ChangedFileAnswer::kSaveAs;
    default: return ChangedFileAnswer::kCancel;
  }
}

}  // namespace vorne
