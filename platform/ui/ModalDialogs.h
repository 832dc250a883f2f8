#pragma once
// Modal dialogs the program asks of the user, as data: which dialog (its
// window description), the controls it starts with, and the controls and
// message it ends with. The request goes to an exchangeable back end, as
// alerts do: the headless one records every request and answers from a
// script; the one that shows real windows comes with the dialogs themselves.
#include "platform/ui/UiTypes.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace vorne::ui {

// One control of a dialog: its value (a radio button or check box is 1 when
// on), whether it takes clicks, and the radio group it belongs to (0: none;
// turning a button of a group on turns the others of that group off).
struct DialogControl {
  PaneIDT pane = kPaneIDNone;
  std::int32_t value = 0;
  bool enabled = true;
  std::int16_t radioGroup = 0;
};

struct DialogRequest {
  ResIDT descriptionId = 0;
  std::vector<DialogControl> controls;
};

// What the dialog ended with. kMessageNothing: the dialog could not be made.
struct DialogAnswer {
  MessageT message = kMessageCancel;
  std::vector<DialogControl> controls;

  bool IsOK() const { return message == kMessageOK; }
  const DialogControl* Find(PaneIDT pane) const;
  std::int32_t Value(PaneIDT pane) const;  // 0 for a control the dialog lacks
};

// What the user does in one dialog, for the headless back end: the controls
// set (in order) and the message that ends the dialog.
struct ScriptedDialog {
  struct Setting {
    PaneIDT pane;
    std::int32_t value;
  };
  std::vector<Setting> settings;
  MessageT message = kMessageCancel;
};

class DialogBackEnd {
 public:
  virtual ~DialogBackEnd() = default;
  virtual DialogAnswer Run(const DialogRequest& request) = 0;
};

// Records requests and plays the next scripted dialog on each; Cancel when
// the script is used up. A setting of a control the request lacks, or of a
// disabled one, is ignored, as a click on it would be.
class HeadlessDialogBackEnd : public DialogBackEnd {
 public:
  DialogAnswer Run(const DialogRequest& request) override;
  void Script(std::vector<ScriptedDialog> dialogs);
  const std::vector<DialogRequest>& Shown() const { return m_Shown; }
  void Clear() {
    m_Shown.clear();
    m_Script.clear();
  }

 private:
  std::vector<DialogRequest> m_Shown;
  std::deque<ScriptedDialog> m_Script;
};

// Shows the registered window description of a request as a modal dialog
// (StDialogHandler on the toolkit's back end): the controls are set from the
// request (an edit field shows the value as its text), the dialog runs until
// OK or Cancel, and the answer is read back from the controls; Cancel
// answers the request's values untouched. A request without a registered
// description, or whose description lacks one of its controls, is not shown:
// the answer is kMessageNothing and `reportMissing` tells the user.
class WindowDialogBackEnd : public DialogBackEnd {
 public:
  using MissingReport = std::function<void(ResIDT descriptionId)>;
  explicit WindowDialogBackEnd(MissingReport reportMissing = {}) : m_ReportMissing(std::move(reportMissing)) {}
  DialogAnswer Run(const DialogRequest& request) override;

 private:
  MissingReport m_ReportMissing;
};

// Installs a back end for the lifetime of the object.
class ScopedDialogBackEnd {
 public:
  explicit ScopedDialogBackEnd(DialogBackEnd& backEnd);
  ~ScopedDialogBackEnd();
  ScopedDialogBackEnd(const ScopedDialogBackEnd&) = delete;
  ScopedDialogBackEnd& operator=(const ScopedDialogBackEnd&) = delete;

 private:
  DialogBackEnd* m_Previous;
};

// The back end dialogs go to; a process-wide headless one unless replaced.
DialogBackEnd& CurrentDialogBackEnd();
void SetDialogBackEnd(DialogBackEnd* backEnd);  // null restores the default

// Installs a fresh headless back end for the lifetime of the object and puts
// the previous one back afterwards.
class ScopedHeadlessDialogs {
 public:
  ScopedHeadlessDialogs();
  ~ScopedHeadlessDialogs();
  ScopedHeadlessDialogs(const ScopedHeadlessDialogs&) = delete;
  ScopedHeadlessDialogs& operator=(const ScopedHeadlessDialogs&) = delete;
  HeadlessDialogBackEnd& operator*() { return m_BackEnd; }
  HeadlessDialogBackEnd* operator->() { return &m_BackEnd; }

 private:
  HeadlessDialogBackEnd m_BackEnd;
  DialogBackEnd* m_Previous;
};

// Shows the dialog modally and returns how it ended.
DialogAnswer RunModalDialog(const DialogRequest& request);

}  // namespace vorne::ui
