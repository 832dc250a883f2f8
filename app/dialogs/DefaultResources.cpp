#include "app/dialogs/DefaultResources.h"

#include "foundation/UtilAlerts.h"
#include "model/CEqPref.h"
#include "model/prefs/PreferenceResources.h"
#include "platform/res/ResourceManager.h"

namespace vorne::dialogs {

bool WriteDefaultAtOnce(CPreference* file, const DefaultResource& resource, std::uint8_t value) {
  if (!file || file->GetRefNum() == kNoResFile) return true;
  const std::int16_t refNum = file->GetRefNum();
  bool written = false;
  {
    ScopedCurrentResFile keep(refNum);
    const std::optional<prefres::Bytes> stored = prefres::ReadResource(resource.type, prefres::kPrefID);
    if (stored && stored->size() == 1 && stored->front() == value) return true;
    const char* name = stored ? resource.nameWhenReplaced : resource.nameWhenAdded;
    written = prefres::ReplaceResource(resource.type, prefres::kPrefID, name, prefres::Bytes{value});
    if (written) {
      UpdateResFile(refNum);
      written = ResError() == noErr;
    }
  }
  if (!written)
    say_notify("The default could not be written to the preference file; it holds until the program quits.");
  return written;
}

}  // namespace vorne::dialogs
