#pragma once
// Printing on Qt's print support: the desktop's printers (CUPS where the
// system has it) and, through the print dialog, PDF files.
#include "platform/print/Printing.h"

#include <optional>
#include <string>

namespace vorne::print {

// Answers a print dialog instead of showing it: the job goes into a PDF
// file with the page range given (kAllPages: all). For tests without a user.
struct AcceptedPrintDialog {
  std::string pdfFile;
  std::uint32_t firstPage = 1;
  std::uint32_t lastPage = kAllPages;
  // The page is drawn through the printer's painter as for a CUPS printer
  // (whose engine makes its PDF with the same drawing code), never given whole.
  bool throughPainter = false;
};

// Answers a Page Setup dialog instead of showing it (tests).
struct AcceptedPageSetup {
  Orientation orientation = Orientation::kPortrait;
};

class QtPrintBackEnd : public PrintBackEnd {
 public:
  QtPrintBackEnd();
  ~QtPrintBackEnd() override;
  QtPrintBackEnd(const QtPrintBackEnd&) = delete;
  QtPrintBackEnd& operator=(const QtPrintBackEnd&) = delete;

  std::unique_ptr<PrintSession> CreateSession() override;

  // Test hooks: the next dialogs are answered with these, or cancelled
  // when `cancelDialogs` is set.
  std::optional<AcceptedPrintDialog> acceptPrintDialog;
  std::optional<AcceptedPageSetup> acceptPageSetup;
  bool cancelDialogs = false;
};

}  // namespace vorne::print
