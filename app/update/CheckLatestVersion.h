#pragma once
// The update check: asks the server for the newest version, tells the user
// in dialog 1010 and remembers when it last asked. The manual check always
// answers; the quiet one at start-up speaks only when there is something new.
#include "app/update/LatestVersion.h"
#include "platform/ui/PaneDescription.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vorne {

namespace ui {
class LCommander;
class LWindow;
}  // namespace ui

inline constexpr ui::ResIDT kUpdateDialogID = 1010;
// Panes of dialog 1010.
inline constexpr ui::PaneIDT kUpdateHomePageButton = 1000;  // opens the home page
inline constexpr ui::PaneIDT kUpdateDownloadButton = 1001;  // opens the download page; only for a newer version
inline constexpr ui::PaneIDT kUpdateAutoCheckBox = 1002;
inline constexpr ui::PaneIDT kUpdateMessagePane = 1003;
inline constexpr ui::PaneIDT kUpdateOwnVersionPane = 1004;

// The key of the last check's time in the options' preference domain.
inline constexpr const char kLastUpdateCheckKey[] = "Last Check for Update";
// How long a quiet check waits after the last check: 15 days.
inline constexpr std::uint32_t kUpdateCheckInterval = 15u * 24 * 60 * 60;
// Versions below this (times 100) are not newer than this program.
inline constexpr std::int32_t kOwnVersion = 961;

ui::WindowDescription UpdateDialogDescription();

// Seconds since 1 January 1904 kept to 32 bits, as the clock the check
// times are stored in; it wraps in February 2040.
std::uint32_t MacClockSeconds();

// True when a quiet check is due at `now`: no stored time, or more than 15
// days since it, as an unsigned 32-bit difference (so it holds across the wrap).
bool UpdateCheckIsDue(std::uint32_t now, std::optional<std::int64_t> stored);

// The dialog's message for a result; nullopt when a quiet check says nothing.
std::optional<std::string> UpdateMessage(int result, const VersionRecord& record, bool quiet);
// The text that names this program's own version.
std::string OwnVersionText();
// A number of hundredths with two decimals and a point, whatever the locale.
std::string FormatHundredths(std::int32_t hundredths);

// Runs the check: quiet at start-up, not quiet for the menu command. The
// request runs beside the program's event loop, which goes on taking the
// user's input; its answer is acted on at the first idle time after it
// came (at once when the network client answered at once): `now` is stored
// as the last check's time whatever the outcome, and the dialog says what
// there is to say. A check asked for while one is under way joins it; a
// manual one then makes its answer heard. `super` must outlive the check
// (the application does).
void CheckLatestVersion(bool quiet, ui::LCommander* super = nullptr);
void CheckLatestVersionAt(bool quiet, std::uint32_t now, ui::LCommander* super = nullptr);
// The start-up step: the quiet check when it is on and due.
void RunQuietUpdateCheckWhenDue(std::uint32_t now, ui::LCommander* super = nullptr);
// Whether a check waits for its answer, or for the idle time to act on it.
bool UpdateCheckUnderWay();
// The application ending: a check under way is dropped with its answer.
void ForgetUpdateCheckUnderWay();

// Tests only: what the user does in the shown dialog, instead of the
// dialog's own loop; each call returns the next message.
using UpdateDialogDriver = std::function<ui::MessageT(ui::LWindow& dialog)>;
class ScopedUpdateDialogDriver {
 public:
  explicit ScopedUpdateDialogDriver(UpdateDialogDriver driver);
  ~ScopedUpdateDialogDriver();
  ScopedUpdateDialogDriver(const ScopedUpdateDialogDriver&) = delete;
  ScopedUpdateDialogDriver& operator=(const ScopedUpdateDialogDriver&) = delete;

 private:
  UpdateDialogDriver m_Previous;
};

}  // namespace vorne
