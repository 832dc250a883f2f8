#include "QX_Mac/PreferencesDialog.h"

#include "QX_Mac/DialogFields.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/PluginStrings.h"
#include "platform/pagehost/HostFiles.h"

#include <charconv>

namespace vorne::qxplugin {

namespace {

using namespace prefs_widget;

// The part of a path that leads from a bundle to its executable.
constexpr std::string_view kBundleExecutablePart = "/Contents/MacOS/";

std::int16_t Flag(ui::LWindow& dialog, ui::PaneIDT widget) { return IsOn(dialog, widget) ? 1 : 0; }

}  // namespace

std::optional<std::int16_t> ParseCounterField(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end || value < 1 || value >= kCounterWrap) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

std::string ShownApplicationPath(const std::string& stored) {
  const std::size_t at = stored.find(kBundleExecutablePart);
  return at == std::string::npos ? stored : stored.substr(0, at);
}

void QXPreferencesDialogController::InitializeDialogFields(ui::LWindow& dialog) {
  const Preferences& pref = m_Context.pref;
  SetText(dialog, kApplicationPath, ShownApplicationPath(pref.applicationPath));
  // A host that only links pictures shows the box off and disabled.
  const bool canEmbed = m_Context.host.CanEmbedLinks();
  SetFlag(dialog, kEmbedEquations, canEmbed ? pref.embedEquations : 0);
  setControlEnabled(dialog, kEmbedEquations, canEmbed);
  SetFlag(dialog, kClearUnlinked, pref.clearUnlinkedFiles);
  SetFlag(dialog, kSecondCleanUp, pref.secondCleanUp);
  setControlEnabled(dialog, kSecondCleanUp, pref.clearUnlinkedFiles);
  SetFlag(dialog, kPreview, pref.preview);
  SetFlag(dialog, kBesideDocument, pref.resultsBesideDocument);
  SetFlag(dialog, kInEpsFolder, !pref.resultsBesideDocument);
  SetText(dialog, kEpsFolder, pref.epsFolder);
  SetFlag(dialog, kTimestampNames, pref.timestampNames);
  SetFlag(dialog, kFormatNames, !pref.timestampNames);
  SetText(dialog, kNameFormat, pref.nameFormat);
  SetText(dialog, kCounter, std::to_string(pref.counter));
}

ui::PaneIDT QXPreferencesDialogController::ValidateDialogFields(ui::LWindow& dialog) {
  if (ParseCounterField(TextOf(dialog, kCounter))) return pagehost::kNoInvalidWidgets;
  showMessage(m_Context.host, kKeyCounterRange);
  return kCounter;
}

void QXPreferencesDialogController::ApplyDialogFields(ui::LWindow& dialog) {
  Preferences& pref = m_Context.pref;
  pref.applicationPath = TextOf(dialog, kApplicationPath);
  pref.embedEquations = Flag(dialog, kEmbedEquations);
  pref.clearUnlinkedFiles = Flag(dialog, kClearUnlinked);
  pref.secondCleanUp = Flag(dialog, kSecondCleanUp);
  pref.preview = Flag(dialog, kPreview);
  pref.resultsBesideDocument = Flag(dialog, kBesideDocument);
  pref.epsFolder = TextOf(dialog, kEpsFolder);
  pref.timestampNames = Flag(dialog, kTimestampNames);
  pref.nameFormat = TextOf(dialog, kNameFormat);
  if (const std::optional<std::int16_t> counter = ParseCounterField(TextOf(dialog, kCounter))) pref.counter = *counter;

  if (!pagehost::PathExists(pref.applicationPath)) showMessage(m_Context.host, kKeyFileNotExist);
  if (!pref.resultsBesideDocument && pref.epsFolder.empty()) {
    showMessage(m_Context.host, kKeyEpsLocationMissing);
    pref.resultsBesideDocument = 1;
  }
  if (!pref.timestampNames && pref.nameFormat.empty()) {
    showMessage(m_Context.host, kKeyNameFormatMissing);
    pref.timestampNames = 1;
  }
  Save_Pref(m_Context);
}

void QXPreferencesDialogObserver::AutoAttach(ui::LWindow& dialog) {
  AttachTo(dialog, kClearUnlinked);
  AttachTo(dialog, kChooseApplication);
  AttachTo(dialog, kChooseEpsFolder);
}

void QXPreferencesDialogObserver::AutoDetach(ui::LWindow& dialog) {
  DetachFrom(dialog, kClearUnlinked);
  DetachFrom(dialog, kChooseApplication);
  DetachFrom(dialog, kChooseEpsFolder);
}

// Each press of a chooser button reaches here once, so no guard against a
// doubled notification is needed.
void QXPreferencesDialogObserver::Update(ui::LWindow& dialog, ui::PaneIDT widget) {
  switch (widget) {
    case kClearUnlinked: setControlEnabled(dialog, kSecondCleanUp, Flag(dialog, kClearUnlinked)); break;
    case kChooseEpsFolder:
      if (const std::optional<std::string> folder = m_Context.host.ChooseFolder()) SetText(dialog, kEpsFolder, *folder);
      break;
    case kChooseApplication:
      if (const std::optional<std::string> application =
              m_Context.host.ChooseApplication(m_Context.host.Translate(kKeyChooseApplication)))
        SetText(dialog, kApplicationPath, *application);
      break;
    default: break;
  }
}

bool RunPreferencesDialog(PluginContext& context) {
  QXPreferencesDialogController controller(context);
  QXPreferencesDialogObserver observer(context);
  return context.host.RunDialog(kPreferencesDialogId, controller, &observer);
}

}  // namespace vorne::qxplugin
