#include "app/document/QuitDocuments.h"

#include "app/document/CEqDocument.h"
#include "app/document/DocumentList.h"
#include "app/document/SaveChanges.h"

namespace vorne {

bool AttemptQuitDocuments() {
  for (CEqDocument* document : Documents()) {
    if (document->isMadeFromOutside()) {
      document->AttemptQuitSelf();
      continue;
    }
    if (!document->IsModified()) continue;
    switch (AskSaveChanges(document->GetDescriptor())) {
      case SaveChangesAnswer::kCancel: return false;
      case SaveChangesAnswer::kSave:
        if (!document->DoSave()) return false;
        break;
      case SaveChangesAnswer::kDontSave: break;
    }
  }
  return true;
}

}  // namespace vorne
