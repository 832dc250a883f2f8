#include "MathMLConvert/qxfreader/QxfSettingLists.h"

#include <string>
#include <utility>

namespace {

struct KeptLists {
  std::string settings;
  bool shortKeywords = false;
  int platform = 0;
  std::shared_ptr<CMlPreference> lists;
};

// Each thread's own: conversions on other threads never see it.
KeptLists& Kept() {
  thread_local KeptLists kept;
  return kept;
}

}  // namespace

std::shared_ptr<CMlPreference> KeptSettingLists(std::string_view settings, bool shortKeywords, int platform) {
  const KeptLists& kept = Kept();
  if (!kept.lists || kept.shortKeywords != shortKeywords || kept.platform != platform || kept.settings != settings)
    return nullptr;
  return kept.lists;
}

void KeepSettingLists(std::string_view settings, bool shortKeywords, int platform,
                      std::shared_ptr<CMlPreference> lists) {
  KeptLists& kept = Kept();
  kept.settings.assign(settings);
  kept.shortKeywords = shortKeywords;
  kept.platform = platform;
  kept.lists = std::move(lists);
}
