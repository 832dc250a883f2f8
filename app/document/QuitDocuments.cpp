#include "app/document/QuitDocuments.h"

#include "app/application/CEqFrameWnd.h"
#include "app/document/CEqDocument.h"
#include "app/document/DocumentList.h"
#include "app/document/SaveChanges.h"

namespace vorne {

bool AttemptQuitDocuments() {
  for (CEqDocument* document : Documents()) {
    if (document->isMadeFromOutside() && document->AttemptQuitSelf()) continue;
    if (!document->IsModified()) continue;
    // The question shows over the window it is about.
    if (document->Window()) document->Window()->Select();
    switch (AskSaveChanges(document->GetDescriptor(), document->Window())) {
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
