/*
 * Runs at most one update check at a time: a single PendingUpdateCheck holds the slot for the
 * reply, the quiet flag and the start time until the reply is acted on. Start sends the request,
 * the reply lands in the slot, and Start itself or a later SpendTime passes it to
 * ActOnUpdateAnswer. That stores the check time, chooses a message and, when there is one, runs
 * the modal dialog. CEqPref::sCheckUpdate fills the dialog's check box, is written back when the
 * dialog ends, and decides whether the start-up check runs.
 */
#include "app/update/CheckLatestVersion.h"

#include "foundation/TextIds.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/net/HttpsGet.h"
#include "platform/prefs/PreferenceDomain.h"
#include "platform/res/StringLists.h"
#include "platform/ui/DialogHandler.h"
#include "platform/ui/Periodical.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/Window.h"
#include "platform/url/UrlOpener.h"

#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>

namespace vorne {
namespace {

// Seconds from 1 January 1904 to 1 January 1970.
constexpr std::int64_t kSecondsFrom1904To1970 = 2082844800;

constexpr const char kOwnProductName[] = "Quorvitex Vorne for InDesign";
constexpr const char kOwnVersionName[] = "v9.6J";
constexpr int kOwnBuild = 41;
constexpr int kOwnReleaseYear = 2019, kOwnReleaseMonth = 12, kOwnReleaseDay = 27;
// An address this short or shorter is no address.
constexpr std::size_t kUpdateShortestWebLink = 5;
// Items of the web-address list the dialog's buttons open.
constexpr std::int16_t kHomePageLink = texts::kFirstWebLink;
constexpr std::int16_t kDownloadLink = texts::kDownloadWebLink;

// Dialog layout: two text blocks above a check box and a row of buttons.
constexpr short kDialogWidth = 460;
constexpr short kDialogHeight = 250;
constexpr short kUpdateMargin = 20;
constexpr short kMessageHeight = 70;
constexpr short kOwnVersionHeight = 60;
constexpr short kUpdateRowHeight = 22;
constexpr short kUpdateButtonHeight = 24;
constexpr short kUpdateButtonWidth = 96;
constexpr short kUpdateButtonGap = 10;

// An empty driver means the dialog runs its own loop; NextUpdateMessage tests for that on each
// turn.
UpdateDialogDriver& Driver() {
  static UpdateDialogDriver driver;
  return driver;
}

std::string UpdateListText(std::int16_t item) { return IndStringForScreen(texts::kUpdateCheckList, item); }

// The pane's id doubles as its message, so RunUpdateDialog can compare an answer with a pane id.
// The check box sends nothing, because its state is read from the pane instead.
ui::PaneDescription UpdatePane(ui::ClassIDT kind, ui::PaneIDT id, Rect frame, std::string text) {
  ui::PaneDescription pane;
  pane.classId = kind;
  pane.id = id;
  pane.frame = frame;
  pane.text = std::move(text);
  pane.valueMessage = kind == ui::kClassCheckBox ? ui::kMessageNothing : static_cast<ui::MessageT>(id);
  return pane;
}

// Counts from the left edge: index 1 gives left 20 + 106 = 126 and right 222, in a row from 206 to
// 230. Rect takes top, left, bottom, right.
Rect ButtonAt(short index) {
  const short top = kDialogHeight - kUpdateMargin - kUpdateButtonHeight;
  const short left = static_cast<short>(kUpdateMargin + index * (kUpdateButtonWidth + kUpdateButtonGap));
  return {top, left, static_cast<short>(top + kUpdateButtonHeight), static_cast<short>(left + kUpdateButtonWidth)};
}

// Counts from the right edge: index 0 spans 344 to 440 and index 1 spans 238 to 334, which leaves
// 16 pixels to the second left-hand button.
Rect RightButtonAt(short indexFromRight) {
  const short top = kDialogHeight - kUpdateMargin - kUpdateButtonHeight;
  const short right =
      static_cast<short>(kDialogWidth - kUpdateMargin - indexFromRight * (kUpdateButtonWidth + kUpdateButtonGap));
  return {top, static_cast<short>(right - kUpdateButtonWidth), static_cast<short>(top + kUpdateButtonHeight), right};
}

void OpenUpdateLink(std::int16_t item) {
  const std::string url = IndStringForScreen(texts::kWebLinkList, item);
  // Only our own https addresses are opened.
  if (url.size() > kUpdateShortestWebLink && url.rfind("https://", 0) == 0) OpenUrl(url);
}

std::string DateText(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
  return text;
}

ui::MessageT NextUpdateMessage(ui::StDialogHandler& handler, ui::LWindow& dialog) {
  if (Driver()) return Driver()(dialog);
  return handler.DoDialog();
}

// Times past the signed range turn negative: 3,700,000,000 is stored as -594,967,296, and
// UpdateCheckIsDue turns that back into the same 32 bits.
void StoreCheckTime(std::uint32_t now) {
  PreferenceDomain& domain = CPref::GetDefault().Domain();
  // Kept as the signed 32-bit number the clock's bits make.
  domain.SetNumber(kLastUpdateCheckKey, static_cast<std::int32_t>(now));
  // This runs before any dialog opens, so the stored time does not wait for the user.
  domain.Synchronize();
}

// Fills the panes while the window is hidden, then loops until OK, Cancel or the window's
// disappearance. The check box's setting is kept whichever of these ends the loop.
void RunUpdateDialog(const std::string& message, bool updateAvailable, ui::LCommander* super) {
  // The description is registered on first need; later dialogs find it there.
  if (!ui::UReanimator::FindWindowDescription(kUpdateDialogID))
    ui::UReanimator::RegisterWindowDescription(UpdateDialogDescription());
  ui::StDialogHandler handler(kUpdateDialogID, super);
  ui::LWindow* dialog = handler.GetDialog();
  if (!dialog) ThrowFramework(kErrNilPointer);
  ui::LPane* download = dialog->FindPaneByID(kUpdateDownloadButton);
  ui::LPane* autoCheck = dialog->FindPaneByID(kUpdateAutoCheckBox);
  ui::LPane* messagePane = dialog->FindPaneByID(kUpdateMessagePane);
  ui::LPane* ownVersion = dialog->FindPaneByID(kUpdateOwnVersionPane);
  // Tested together here because the lines below use all four panes without a further test.
  if (!download || !autoCheck || !messagePane || !ownVersion) ThrowFramework(kErrNilPointer);
  messagePane->SetDescriptor(message);
  ownVersion->SetDescriptor(OwnVersionText());
  autoCheck->SetValue(CEqPref::sCheckUpdate ? 1 : 0);
  if (!updateAvailable) download->Hide();
  dialog->Show();
  // The box's value as last seen: a dialog closed from outside (the window
  // manager, the end of the session) is gone with its panes when the loop ends.
  std::int32_t autoCheckValue = autoCheck->GetValue();
  for (;;) {
    const ui::MessageT answer = NextUpdateMessage(handler, *dialog);
    // Must come before the GetValue below, which reads through a pane pointer that dies with the
    // window.
    if (!ui::UDesktop::Contains(dialog)) break;
    autoCheckValue = autoCheck->GetValue();
    if (answer == ui::kMessageOK || answer == ui::kMessageCancel) break;
    // The two link buttons do not end the loop, so the user can open both pages and still change
    // the check box.
    if (answer == static_cast<ui::MessageT>(kUpdateDownloadButton)) OpenUpdateLink(kDownloadLink);
    if (answer == static_cast<ui::MessageT>(kUpdateHomePageButton)) OpenUpdateLink(kHomePageLink);
  }
  CEqPref::sCheckUpdate = autoCheckValue != 0 ? 1 : 0;
}

// What the answer of one check brings: the stored time, then the dialog.
void ActOnUpdateAnswer(const net::HttpsReply& reply, bool quiet, std::uint32_t now, ui::LCommander* super) {
  // The record is filled only from a successful reply; UpdateMessage returns before reading it for
  // the other two results.
  VersionRecord record;
  const int result = CLatestVersion::ReadReply(reply, kUpdateOs, kUpdateProduct, record);
  StoreCheckTime(now);
  const std::optional<std::string> message = UpdateMessage(result, record, quiet);
  if (!message) return;
  // With version 960 on the server a manual check still opens the dialog, but without the Download
  // button; a quiet one has already returned above.
  RunUpdateDialog(*message, result == kUpdateEntryFound && record.version >= kOwnVersion, super);
}

// The check under way. The network client hands its answer over from
// whatever loop runs when it comes (a dialog's, a drag's); it is acted on at
// the next idle time, in the program's own loop, as the check once ran.
class PendingUpdateCheck : public ui::LPeriodical {
 public:
  // While m_Answer is set no second request goes out. A manual call joining in turns the quiet
  // flag off and brings its own commander; a quiet one changes nothing, so it cannot silence a
  // manual check. The time stored later stays that of the first call.
  void Start(bool quiet, std::uint32_t now, ui::LCommander* super) {
    if (m_Answer) {
      if (!quiet) {
        m_Quiet = false;
        m_Super = super;
      }
      return;
    }
    m_Quiet = quiet;
    m_Now = now;
    m_Super = super;
    // The slot must exist before the request starts, since the client may answer inside
    // StartHttpsGet. A set pointer also marks the check as under way.
    m_Answer = std::make_shared<std::optional<net::HttpsReply>>();
    // Only a check still waiting takes the answer: one forgotten meanwhile drops it.
    std::weak_ptr<std::optional<net::HttpsReply>> slot = m_Answer;
    net::StartHttpsGet(CLatestVersion::Address(), {}, [slot](net::HttpsReply reply) {
      if (auto answer = slot.lock()) *answer = std::move(reply);
    });
    // An answer that came within the call is acted on here; otherwise SpendTime looks for it at
    // idle times.
    if (m_Answer && m_Answer->has_value())
      Act();
    else
      StartIdling();
  }

  bool UnderWay() const { return m_Answer != nullptr; }

  // Letting go of the slot makes the callback's lock fail, so a reply that comes later is dropped.
  void Forget() {
    StopIdling();
    m_Answer.reset();
  }

  void SpendTime() override {
    if (m_Answer && m_Answer->has_value()) Act();
  }

 private:
  // Needs a filled slot, which both callers test for. Idling stops first, so that the dialog's
  // loop does not lead back into SpendTime for this answer.
  void Act() {
    StopIdling();
    // Taken first: the dialog's own loop may see a new check asked for.
    const std::shared_ptr<std::optional<net::HttpsReply>> answer = std::move(m_Answer);
    // Flag, time and commander go by value and the reply is held by the local pointer, so a Start
    // during the dialog can overwrite the members without changing this run.
    ActOnUpdateAnswer(**answer, m_Quiet, m_Now, m_Super);
  }

  std::shared_ptr<std::optional<net::HttpsReply>> m_Answer;
  bool m_Quiet = true;
  std::uint32_t m_Now = 0;
  ui::LCommander* m_Super = nullptr;
};

PendingUpdateCheck& TheUpdateCheck() {
  static PendingUpdateCheck check;
  return check;
}

}  // namespace

// Stacks the message at 20 to 90, the own version at 90 to 150 and the check box at 150 to 172,
// above the button row at 206. The root starts invisible so that the texts can be set before it is
// shown.
ui::WindowDescription UpdateDialogDescription() {
  ui::WindowDescription d;
  d.id = kUpdateDialogID;
  d.kind = ui::WindowKind::Modal;
  d.root.classId = ui::kClassDialog;
  d.root.text = "Check for Updates";
  d.root.frame = {0, 0, kDialogHeight, kDialogWidth};
  d.root.visible = false;
  auto& panes = d.root.children;
  short top = kUpdateMargin;
  panes.push_back(
      UpdatePane(ui::kClassCaption, kUpdateMessagePane,
                 {top, kUpdateMargin, static_cast<short>(top + kMessageHeight), kDialogWidth - kUpdateMargin}, ""));
  top += kMessageHeight;
  panes.push_back(
      UpdatePane(ui::kClassCaption, kUpdateOwnVersionPane,
                 {top, kUpdateMargin, static_cast<short>(top + kOwnVersionHeight), kDialogWidth - kUpdateMargin}, ""));
  top += kOwnVersionHeight;
  panes.push_back(
      UpdatePane(ui::kClassCheckBox, kUpdateAutoCheckBox,
                 {top, kUpdateMargin, static_cast<short>(top + kUpdateRowHeight), kDialogWidth - kUpdateMargin},
                 "Check for updates every 15 days"));
  panes.push_back(UpdatePane(ui::kClassPushButton, kUpdateHomePageButton, ButtonAt(0), "Home Page"));
  panes.push_back(UpdatePane(ui::kClassPushButton, kUpdateDownloadButton, ButtonAt(1), "Download"));
  ui::PaneDescription cancel = UpdatePane(ui::kClassPushButton, ui::kMessageCancel, RightButtonAt(1), "Cancel");
  cancel.valueMessage = ui::kMessageCancel;
  panes.push_back(cancel);
  ui::PaneDescription ok = UpdatePane(ui::kClassPushButton, ui::kMessageOK, RightButtonAt(0), "OK");
  ok.valueMessage = ui::kMessageOK;
  panes.push_back(ok);
  return d;
}

// The sum is made in 64 bits and then cut to 32, which gives the wrap. A Unix time of 0 gives
// 2,082,844,800.
std::uint32_t MacClockSeconds() {
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::time(nullptr)) + kSecondsFrom1904To1970);
}

// A number outside the signed 32-bit range cannot have come from StoreCheckTime and counts as no
// stored time.
bool UpdateCheckIsDue(std::uint32_t now, std::optional<std::int64_t> stored) {
  if (!stored || *stored < std::numeric_limits<std::int32_t>::min() ||
      *stored > std::numeric_limits<std::int32_t>::max())
    return true;
  // Exactly 1,296,000 seconds is not yet due. Across the wrap, now = 1,000,000 and stored =
  // -500,000 differ by 1,500,000, which is due. A stored time slightly ahead of the clock gives a
  // huge difference and is due as well.
  return now - static_cast<std::uint32_t>(static_cast<std::int32_t>(*stored)) > kUpdateCheckInterval;
}

// The sign is printed apart because -5 / 100 is 0 and would lose it: -5 gives "-0.05" and 961
// gives "9.61". Widening first lets the smallest 32-bit number be negated.
std::string FormatHundredths(std::int32_t hundredths) {
  const std::int64_t value = hundredths;
  const std::int64_t magnitude = value < 0 ? -value : value;
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", value < 0 ? "-" : "", static_cast<long long>(magnitude / 100),
                static_cast<long long>(magnitude % 100));
  return text;
}

// The order matters: the record's numbers mean something only once the first two results are ruled
// out. Quiet suppresses the first three messages but not the last, which for 962 released on 5
// January 2020 contains "v9.62" and "2020/01/05".
std::optional<std::string> UpdateMessage(int result, const VersionRecord& record, bool quiet) {
  if (result == kUpdateNoAnswer) return quiet ? std::nullopt : std::optional(UpdateListText(texts::kUpdateNoAnswer));
  if (result == kUpdateNoEntry) return quiet ? std::nullopt : std::optional(UpdateListText(texts::kUpdateNoEntry));
  if (record.version < kOwnVersion) return quiet ? std::nullopt : std::optional(UpdateListText(texts::kUpdateNotNewer));
  return UpdateListText(texts::kUpdateNewerStart) + " v" + FormatHundredths(record.version) + ", " +
         UpdateListText(texts::kUpdateNewerDate) + DateText(record.year, record.month, record.day) + "\n " +
         UpdateListText(texts::kUpdateNewerEnd);
}

// The name, build and date shown come from the constants above, while UpdateMessage compares with
// kOwnVersion; changing one does not change the other.
std::string OwnVersionText() {
  char line[128];
  std::snprintf(line, sizeof line, "%s  %s  build %d", kOwnProductName, kOwnVersionName, kOwnBuild);
  return UpdateListText(texts::kUpdateOwnVersionLabel) + "\n" + line + "\n" +
         UpdateListText(texts::kUpdateOwnDateLabel) + DateText(kOwnReleaseYear, kOwnReleaseMonth, kOwnReleaseDay) + ".";
}

void CheckLatestVersion(bool quiet, ui::LCommander* super) { CheckLatestVersionAt(quiet, MacClockSeconds(), super); }

void CheckLatestVersionAt(bool quiet, std::uint32_t now, ui::LCommander* super) {
  TheUpdateCheck().Start(quiet, now, super);
}

bool UpdateCheckUnderWay() { return TheUpdateCheck().UnderWay(); }

void ForgetUpdateCheckUnderWay() { TheUpdateCheck().Forget(); }

void RunQuietUpdateCheckWhenDue(std::uint32_t now, ui::LCommander* super) {
  // Returning here stores no time, so a check that is due stays due for a later start.
  if (!CEqPref::sCheckUpdate || !net::HttpsClientInstalled()) return;
  if (UpdateCheckIsDue(now, CPref::GetDefault().Domain().GetNumber(kLastUpdateCheckKey)))
    CheckLatestVersionAt(true, now, super);
}

// The former driver is moved out before the new one goes in, so scopes can nest as long as they
// end in reverse order.
ScopedUpdateDialogDriver::ScopedUpdateDialogDriver(UpdateDialogDriver driver) : m_Previous(std::move(Driver())) {
  Driver() = std::move(driver);
}

ScopedUpdateDialogDriver::~ScopedUpdateDialogDriver() { Driver() = std::move(m_Previous); }

}  // namespace vorne
