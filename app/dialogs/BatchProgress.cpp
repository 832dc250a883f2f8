/*
 * Runs a batch conversion on a separate thread while the calling thread keeps a modal progress
 * window current. The run reports through RunProgress, which stores the numbers under a lock,
 * raises a version count and wakes the modal loop; the loop then shows a copy of them. A stop
 * travels the other way, as a flag the run can poll. The worker is joined before the observer is
 * taken away and before an exception from the run is thrown again on the calling thread.
 */
#include "app/dialogs/BatchProgress.h"

#include "app/dialogs/BatchConvertDialog.h"
#include "app/dialogs/DialogLayout.h"
#include "model/qxf/QxfEnvironment.h"
#include "platform/ui/DialogHandler.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/UiBackEnd.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace vorne::dialogs {

namespace {

using namespace layout;
using batch::BatchConvert;

constexpr short kWidth = 460;
constexpr short kHeight = 130;

// What the run's threads report, read by the window on the main thread.
class RunProgress : public batch::RunObserver {
 public:
  void Started(const std::string& source, std::size_t total) override {
    {
      const std::lock_guard<std::mutex> guard(m_Lock);
      m_Current = source;
      m_Total = total;
    }
    // Called once the lock is released, so the thread it wakes can read without waiting for this
    // one.
    Changed();
  }
  void Finished(std::size_t done, std::size_t total) override {
    {
      const std::lock_guard<std::mutex> guard(m_Lock);
      m_Done = done;
      m_Total = total;
    }
    Changed();
  }
  bool StopRequested() const override { return m_Stop.load(); }

  void RequestStop() { m_Stop = true; }
  void RunEnded() {
    m_Ended = true;
    Changed();
  }
  bool Ended() const { return m_Ended.load(); }
  unsigned Version() const { return m_Version.load(); }
  void Read(std::size_t& done, std::size_t& total, std::string& current) const {
    const std::lock_guard<std::mutex> guard(m_Lock);
    done = m_Done;
    total = m_Total;
    current = m_Current;
  }

 private:
  // The count rises before the wake, so the loop's condition already finds the difference when it
  // is tested again.
  void Changed() {
    ++m_Version;
    ui::CurrentUiBackEnd().WakeModalLoop();
  }
  mutable std::mutex m_Lock;
  std::string m_Current;
  std::size_t m_Done = 0, m_Total = 0;
  std::atomic<bool> m_Stop{false}, m_Ended{false};
  std::atomic<unsigned> m_Version{0};
};

// Hears the Stop button.
class StopListener : public ui::LListener {
 public:
  // Only notes the click; the loop in RunWithProgress tests it and passes it on to the run.
  void ListenToMessage(ui::MessageT message, void*) override {
    if (message == ui::kMessageCancel) heard = true;
  }
  bool heard = false;
};

void ShowProgress(ui::LWindow& window, const RunProgress& progress) {
  std::size_t done = 0, total = 0;
  std::string current;
  progress.Read(done, total, current);
  if (ui::LPane* count = window.FindPaneByID(bcpane::kProgressCount))
    count->SetDescriptor(ProgressCountText(done, total));
  if (ui::LPane* file = window.FindPaneByID(bcpane::kProgressFile))
    file->SetDescriptor(progress.StopRequested() ? "Stopping after the files under way…" : current);
}

ui::WindowDescription ProgressWindow() {
  std::vector<ui::PaneDescription> panes;
  ui::PaneDescription count = Caption(kMargin, kMargin, kWidth - 2 * kMargin, "Starting…");
  count.id = bcpane::kProgressCount;
  panes.push_back(count);
  ui::PaneDescription file = Caption(kMargin + kRowHeight, kMargin, kWidth - 2 * kMargin, "");
  file.id = bcpane::kProgressFile;
  panes.push_back(file);
  panes.push_back(ui::ControlPane(
      ui::kClassPushButton, ui::kMessageCancel,
      ui::FrameOf(kWidth - kFootButtonWidth - kMargin, kHeight - 26 - kMargin, kFootButtonWidth, 26), "Stop"));
  return ModalDialog(kBatchProgressDialogID, kClassBatchConvertDialog, "Converting", kWidth, kHeight, std::move(panes));
}

}  // namespace

std::string ProgressCountText(std::size_t done, std::size_t total) {
  // Only a total of one takes the singular: 0 and 1 give "0 of 1 file done", 3 and 12 give "3 of
  // 12 files done".
  return std::to_string(done) + " of " + std::to_string(total) + (total == 1 ? " file done" : " files done");
}

BatchConvert::RunCounts RunWithProgress(BatchConvert& run, BatchConvert::ConvertParam& param, unsigned jobs,
                                        ui::LCommander* super, DialogMessages* messages) {
  RunProgress progress;
  param.observer = &progress;
  ui::StDialogHandler handler(kBatchProgressDialogID, super);
  ui::LWindow* window = handler.GetDialog();
  StopListener stop;
  if (window) {
    if (ui::LPane* button = window->FindPaneByID(ui::kMessageCancel)) button->AddListener(&stop);
    ShowProgress(*window, progress);
    // The scripted answer is taken before the worker starts, so a Cancel is already set when the
    // run first asks.
    if (messages && messages->Next(handler, *window) == ui::kMessageCancel) progress.RequestStop();
  }
  BatchConvert::RunCounts counts;
  std::exception_ptr failure;
  // The run goes on a thread of its own but writes as this one would: with the
  // settings the program shares with the writer before each event.
  std::thread worker(qxf::WithEnvironment(qxf::CurrentEnvironment(), [&] {
    try {
      counts = run.DoConvert(param, jobs);
    } catch (...) {
      // An exception that left the thread's function would end the program, so it is kept here and
      // thrown again after the join.
      failure = std::current_exception();
    }
    progress.RunEnded();
  }));
  unsigned shown = progress.Version();
  while (window && !progress.Ended()) {
    // The last condition turns false once the stop is passed on, so a click already heard does not
    // keep ending the loop while the run finishes.
    const bool looped = ui::CurrentUiBackEnd().RunModalLoop(
        [&] { return progress.Ended() || progress.Version() != shown || (stop.heard && !progress.StopRequested()); });
    if (!looped) break;  // no desktop: nothing to show while the run goes
    shown = progress.Version();
    if (stop.heard && !progress.StopRequested()) {
      progress.RequestStop();
      if (ui::LPane* button = window->FindPaneByID(ui::kMessageCancel)) button->Disable();
    }
    ShowProgress(*window, progress);
  }
  // Until the join, counts and failure belong to the worker and progress must stay alive for it.
  worker.join();
  // progress is local to this call, so the caller's param must not keep a pointer to it.
  param.observer = nullptr;
  if (failure) std::rethrow_exception(failure);
  return counts;
}

void RegisterBatchProgressWindow() { ui::UReanimator::RegisterWindowDescription(ProgressWindow()); }

}  // namespace vorne::dialogs
