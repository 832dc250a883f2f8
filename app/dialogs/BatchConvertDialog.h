#pragma once
// The batch conversion window: the files and folders to convert, the read
// and save formats, the naming, the style set and the log, then the run
// with a progress window that shows the files done and the current one and
// whose Stop (or Escape) ends the run after the files under way.
#include "app/batch/BatchConvert.h"
#include "app/dialogs/BatchWindowChoices.h"
#include "app/dialogs/ElementDialogSession.h"
#include "platform/core/FourCharCode.h"
#include "platform/ui/Commander.h"

#include <cstdint>
#include <string>
#include <vector>

class CStyleSetManager;

namespace vorne::dialogs {

inline constexpr ui::ResIDT kBatchConvertDialogID = 2125;
inline constexpr ui::ResIDT kBatchProgressDialogID = 2126;
inline constexpr ui::ClassIDT kClassBatchConvertDialog = FourCharCodeFromText("BCDL");

namespace bcpane {
constexpr ui::PaneIDT kReadFormat = 200;
constexpr ui::PaneIDT kSaveFormat = 201;
constexpr ui::PaneIDT kOptions = 202;
constexpr ui::PaneIDT kDefaultNaming = 203;
constexpr ui::PaneIDT kUserNaming = 204;
constexpr ui::PaneIDT kRenameConflict = 205;
constexpr ui::PaneIDT kCounter = 207;
constexpr ui::PaneIDT kNamePattern = 208;
constexpr ui::PaneIDT kUseStyleSet = 210;
constexpr ui::PaneIDT kStyleSet = 211;
constexpr ui::PaneIDT kWriteLog = 212;
constexpr ui::PaneIDT kWordPictures = 214;
constexpr ui::PaneIDT kResetStyles = 215;
constexpr ui::PaneIDT kItems = FourCharCodeFromText("bcit");
constexpr ui::PaneIDT kAddFiles = FourCharCodeFromText("bcaf");
constexpr ui::PaneIDT kAddFolder = FourCharCodeFromText("bcad");
constexpr ui::PaneIDT kRemove = FourCharCodeFromText("bcrm");
// The progress window: files done of the total, the current file, and Stop
// as its Cancel button, so Escape stops too.
constexpr ui::PaneIDT kProgressCount = FourCharCodeFromText("bpct");
constexpr ui::PaneIDT kProgressFile = FourCharCodeFromText("bpfl");
}  // namespace bcpane

inline constexpr std::int32_t kFactoryStyleItem = 1;

struct BatchWindowSession {
  ui::LCommander* super = nullptr;
  CStyleSetManager* styleSets = nullptr;  // rebuilt after the options change; may be null
  BatchWindowChoices* choices = nullptr;  // may be null
  // Null: the user's (DoDialog); the progress window then asks nothing of it.
  DialogMessages* messages = nullptr;
  unsigned jobs = 0;  // threads of the run; 0: every core
};

struct BatchWindowOutcome {
  bool ran = false;
  batch::BatchConvert::RunCounts counts;
  std::string logPath;                      // empty: no log written
  batch::BatchConvert::ConvertParam param;  // as the run was given it (log closed)
};

// Reads the window's controls into a run's settings (not the log); the
// counter and pattern from the fields when user-defined naming is on.
batch::BatchConvert::ConvertParam ParamFromControls(ui::LWindow& window);

// Runs the window until Convert has run or Cancel. 'nilP' when the window
// cannot be made.
BatchWindowOutcome RunBatchConvertWindow(const BatchWindowSession& session);

void RegisterBatchConvertDialog();

}  // namespace vorne::dialogs
