// The documents made for a page-layout plug-in's request: their title names
// the requester's document, and Save, Close and Quit answer the request
// instead of writing a file. A request is answered once.
#include "app/application/CEqFrameWnd.h"
#include "app/document/CEqDocument.h"
#include "app/document/DocumentList.h"
#include "app/document/SaveChanges.h"
#include "app/link/PluginLink.h"
#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "platform/core/PString.h"
#include "platform/link/LinkProtocol.h"
#include "platform/res/StringLists.h"
#include "platform/text/MacRoman.h"
#include "platform/ui/Alerts.h"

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

// The UTF-8 length of a bidirectional formatting character at `at` (marks,
// embeddings, overrides, isolates), or 0: in a title they would turn the
// text around it, so that a name could show as another.
std::size_t BidiControlLength(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  if (byte(at) == 0xD8 && byte(at + 1) == 0x9C) return 2;  // U+061C
  if (byte(at) != 0xE2) return 0;
  const unsigned second = byte(at + 1), third = byte(at + 2);
  if (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE)))
    return 3;                                                      // U+200E-F, U+202A-E
  if (second == 0x81 && third >= 0xA6 && third <= 0xA9) return 3;  // U+2066-9
  return 0;
}

// A title from another program's document name: control characters become
// blanks, bidirectional formatting characters are left out, and a cut never
// splits a UTF-8 character.
std::string TitleFromOutside(const std::string& docName) {
  std::string title = kPluginTitlePrefix;
  for (std::size_t at = 0; at < docName.size();) {
    if (const std::size_t skip = BidiControlLength(docName, at)) {
      at += skip;
      continue;
    }
    title.push_back(docName[at++]);
  }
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
  std::optional<std::string> made = ExportForRequest(doc::kKindEps);
  if (!made) return false;
  PreviewSettingsScope raised;
  std::optional<std::string> picture = ExportForRequest(doc::kKindPict);
  if (!picture) return false;
  eps = std::move(*made);
  preview = std::move(picture);
  return true;
}

void CEqDocument::AnswerPluginRequest(bool withResult) {
  pluginlink::PluginLink* link = pluginlink::InstalledPluginLink();
  const int index = mContentsIndex;
  // Forgotten first: whatever happens next, this document never answers again,
  // so it cannot end a later request that took the same entry.
  mContentsIndex = -1;
  if (!link || index < 0) return;
  if (!withResult) {
    link->sendContentsToClients(index, std::nullopt, std::nullopt);
    return;
  }
  std::string eps;
  std::optional<std::string> preview;
  if (MakePluginResult(eps, preview))
    link->sendContentsToClients(index, std::move(eps), std::move(preview));
  else
    link->sendErrorToClients(index, vorne::link::kAnswerInvalidData);
}

bool CEqDocument::KeptWithoutRequester() {
  pluginlink::PluginLink* link = pluginlink::InstalledPluginLink();
  if (!mMadeFromOutside || !link || mContentsIndex < 0 || link->RequesterListens(mContentsIndex)) return false;
  link->ForgetRequest(mContentsIndex);
  mContentsIndex = -1;
  mMadeFromOutside = false;
  // An unchanged equation is still the layout's own: nothing to keep or say.
  if (!IsModified()) return true;
  unsigned char item[256];
  GetIndString(item, texts::kLinkList, texts::kRequesterGone);
  std::string message = PStringToString(item);
  if (const std::size_t mark = message.find("%s"); mark != std::string::npos)
    message.replace(mark, 2, Utf8ToMacRoman(GetDescriptor()));
  ParamText(message);
  ShowAlert(AlertKind::Note, texts::kMessageAlertId);
  return true;
}

bool CEqDocument::PluginSave() {
  if (!Equation()) return true;
  // Its layout is gone: the save goes into a file the user chooses.
  if (KeptWithoutRequester()) return IsModified() ? DoSave() : AttemptClose();
  if (IsModified()) {
    std::string eps;
    std::optional<std::string> preview;
    if (!MakePluginResult(eps, preview)) {
      // The window stays with the user's work; the request waits for a save
      // that can be answered.
      NoteAlertToUser(texts::kMessageList, texts::kNoPictureMessage);
      return false;
    }
    pluginlink::PluginLink* link = pluginlink::InstalledPluginLink();
    const int index = mContentsIndex;
    mContentsIndex = -1;
    if (link && index >= 0) link->sendContentsToClients(index, std::move(eps), std::move(preview));
  }
  AnswerPluginRequest(false);
  MarkClean();
  return PluginAttemptClose();
}

bool CEqDocument::PluginAttemptClose() {
  if (KeptWithoutRequester()) return AttemptClose();
  if (IsModified()) {
    switch (AskSaveChanges(GetDescriptor(), mWindow)) {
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

bool CEqDocument::AttemptQuitSelf() {
  if (!mMadeFromOutside || KeptWithoutRequester()) return false;
  AnswerPluginRequest(true);
  return true;
}

}  // namespace vorne
