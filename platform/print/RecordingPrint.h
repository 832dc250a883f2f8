#pragma once
// A printer for tests: the dialogs answer as the test sets them, and every
// step of a job is written down with the images' targets.
#include "platform/print/Printing.h"

#include <optional>
#include <string>
#include <vector>

namespace vorne::print {

struct RecordedImage {
  int width = 0;
  int height = 0;
  DeviceRect target;
};

struct RecordedVector {
  std::size_t shapes = 0;
  DeviceRect target;
};

struct RecordedJob {
  PageFormat format;
  PrintSettings settings;
  std::vector<std::string>
      steps;  // "begin document", "begin page", "draw", "vector", "pdf page", "end page", "end document", "abort"
  std::vector<RecordedImage> images;
  std::vector<RecordedVector> vectors;
  std::vector<std::string> pdfPages;  // the pages given whole as PDF
  int pages = 0;
};

class RecordingPrintBackEnd : public PrintBackEnd {
 public:
  RecordingPrintBackEnd();
  ~RecordingPrintBackEnd() override;
  RecordingPrintBackEnd(const RecordingPrintBackEnd&) = delete;
  RecordingPrintBackEnd& operator=(const RecordingPrintBackEnd&) = delete;

  std::unique_ptr<PrintSession> CreateSession() override;

  // How the printer and its dialogs behave.
  bool available = true;
  int resolutionDpi = 300;
  DeviceRect printable{0, 0, 2400, 3200};  // 8 by 10.67 inches at 300 dpi
  // Letter paper with the printable area above a quarter inch in.
  PaperLayout paper{612, 792, 18, 18, 576, 768};
  bool takesPdfPages = false;  // a printer that writes PDF files
  OSStatus pageSetupAnswer = noErr;
  std::optional<Orientation> pageSetupChooses;  // what the user picks in Page Setup
  OSStatus printDialogAnswer = noErr;
  std::uint32_t firstPageChosen = 1;
  std::optional<std::uint32_t> lastPageChosen;  // unset: the range the program offered
  std::string paperNotSupported;                // a paper name the printer refuses
  OSStatus endDocumentResult = noErr;

  // What happened.
  std::vector<RecordedJob> jobs;  // one per job begun
  int printDialogs = 0;
  int pageSetupDialogs = 0;
  std::optional<PrintSettings> offered;  // the settings the last print dialog opened with
};

}  // namespace vorne::print
