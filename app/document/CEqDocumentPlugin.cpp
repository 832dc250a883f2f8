// The documents made for a page-layout plug-in's request: their title names
// the requester's document, and Save, Close and Quit answer the request
// instead of writing a file. A request is answered once.
#include "app/document/CEqDocument.h"
#include "app/document/DocumentList.h"
#include "app/document/SaveChanges.h"
#include "app/link/PluginLink.h"
#include "model/CEqPref.h"
#include "model/CPref.h"

#include <algorithm>

namespace vorne {

namespace {

// What the window of a plug-in document is called before the requester's name.
constexpr char kPluginTitlePrefix[] = "Equation in ";
// Longest window title: a name from outside must not fill the title bar.
constexpr std::size_t kMaxPluginTitleBytes = 256;
// The preview a layout shows is drawn at least at full size and at this
// resolution, whatever the copy settings say.
constexpr std::int16_t kMinPreviewRatePercent = 100;
constexpr std::int16_t kMinPreviewResolution = 144;

// A title from another program's document name: control characters become
// blanks, and a cut never splits a UTF-8 character.
std::string TitleFromOutside(const std::string& docName) {
  std::string title = std::string(kPluginTitlePrefix) + docName;
  for (char& c : title)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  if (title.size() > kMaxPluginTitleBytes) {
    std::size_t cut = kMaxPluginTitleBytes;
    while (cut > 0 && (static_cast<unsigned char>(title[cut]) & 0xC0) == 0x80) --cut;
    title.resize(cut);
  }
  return title;
}

// The preview's rate and resolution raised for the time of one preview.
class PreviewSettingsScope {
 public:
  PreviewSettingsScope() : m_CopyRate(CEqPref::sCopyRateStatus), m_Resolution(CPref::GetDefault().m_ImageResolution) {
    CEqPref::sCopyRateStatus = std::max(CEqPref::sExportRateStatus, kMinPreviewRatePercent);
    CPref::GetDefault().m_ImageResolution = std::max(m_Resolution, kMinPreviewResolution);
  }
  ~PreviewSettingsScope() {
    CEqPref::sCopyRateStatus = m_CopyRate;
    CPref::GetDefault().m_ImageResolution = m_Resolution;
  }
  PreviewSettingsScope(const PreviewSettingsScope&) = delete;
  PreviewSettingsScope& operator=(const PreviewSettingsScope&) = delete;

 private:
  std::int16_t m_CopyRate;
  std::int16_t m_Resolution;
};

}  // namespace

void CEqDocument::setWindowTitleFromOutside() {
  if (!mMadeFromOutside) return;
  const pluginlink::PluginLink* link = pluginlink::InstalledPluginLink();
  const std::string* docName = link ? link->getDocName(mContentsIndex) : nullptr;
  if (!docName || docName->empty()) return;
  SetTitle(TitleFromOutside(*docName));
}

bool CEqDocument::MakePluginResult(std::string& eps, std::optional<std::string>& preview) {
  if (!Plug_In_DoAESave({}, doc::kKindEps, &eps)) return false;
  PreviewSettingsScope raised;
  std::string picture;
  if (Plug_In_DoAESave({}, doc::kKindPict, &picture)) preview = std::move(picture);
  return true;
}

void CEqDocument::AnswerPluginRequest(bool withResult) {
  pluginlink::PluginLink* link = pluginlink::InstalledPluginLink();
  const int index = mContentsIndex;
  // Forgotten first: whatever happens next, this document never answers again,
  // so it cannot end a later request that took the same entry.
  mContentsIndex = -1;
  if (!link || index < 0) return;
  std::string eps;
  std::optional<std::string> preview;
  if (withResult && MakePluginResult(eps, preview))
    link->sendContentsToClients(index, std::move(eps), std::move(preview));
  else
    link->sendContentsToClients(index, std::nullopt, std::nullopt);
}

bool CEqDocument::PluginSave() {
  if (!Equation()) return true;
  AnswerPluginRequest(IsModified());
  MarkClean();
  return PluginAttemptClose();
}

bool CEqDocument::PluginAttemptClose() {
  if (IsModified()) {
    switch (AskSaveChanges(GetDescriptor())) {
      case SaveChangesAnswer::kCancel: return false;
      case SaveChangesAnswer::kSave: AnswerPluginRequest(true); break;
      case SaveChangesAnswer::kDontSave: AnswerPluginRequest(false); break;
    }
  } else {
    AnswerPluginRequest(false);
  }
  DisposeDocument(this);
  return true;
}

void CEqDocument::AttemptQuitSelf() {
  if (mMadeFromOutside) AnswerPluginRequest(true);
}

}  // namespace vorne
