#pragma once
// A batch run on its worker threads while a window shows the files done of
// the total and the file under way; its Stop button (or Escape) ends the
// run after the files already begun.
#include "app/batch/BatchConvert.h"
#include "app/dialogs/ElementDialogSession.h"
#include "platform/ui/Commander.h"

namespace vorne::dialogs {

// The window's two lines for a moment of the run.
std::string ProgressCountText(std::size_t done, std::size_t total);

// Runs `run` with `param`; its observer is the progress window's. Without a
// desktop the run happens at once; a scripted `messages` is asked once,
// before the run, what the user does to the progress window (Cancel: Stop).
batch::BatchConvert::RunCounts RunWithProgress(batch::BatchConvert& run, batch::BatchConvert::ConvertParam& param,
                                               unsigned jobs, ui::LCommander* super, DialogMessages* messages);

void RegisterBatchProgressWindow();

}  // namespace vorne::dialogs
