/*
 * Stands in for a printer by writing down what a job asks of it and drawing nothing. Apart from
 * the accepted page format, a session keeps nothing itself: it answers from the public fields of
 * RecordingPrintBackEnd and writes into its jobs, so that object must outlive its sessions.
 * BeginDocument appends the job that later steps add to, and so must come before them.
 */
#include "platform/print/RecordingPrint.h"

namespace vorne::print {

namespace {

class RecordingSession : public PrintSession {
 public:
  explicit RecordingSession(RecordingPrintBackEnd& printer) : m_Printer(printer) {}

  PageFormat DefaultPageFormat() override { return {}; }
  OSStatus ValidatePageFormat(const PageFormat& format) override {
    // An empty name means the printer's own paper and is accepted; without that test it would
    // equal an unset paperNotSupported and be refused.
    return !format.paperName.empty() && format.paperName == m_Printer.paperNotSupported ? kPrintInvalidPageFormat
                                                                                        : noErr;
  }
  OSStatus RunPageSetupDialog(PageFormat& format) override {
    ++m_Printer.pageSetupDialogs;
    if (m_Printer.pageSetupAnswer != noErr) return m_Printer.pageSetupAnswer;
    if (m_Printer.pageSetupChooses) format.orientation = *m_Printer.pageSetupChooses;
    return noErr;
  }
  OSStatus RunPrintDialog(const PageFormat& format, PrintSettings& settings) override {
    ++m_Printer.printDialogs;
    // Kept before the answer is given, so a test sees what was offered even when the dialog is
    // cancelled.
    m_Printer.offered = settings;
    if (m_Printer.printDialogAnswer != noErr) return m_Printer.printDialogAnswer;
    settings.firstPage = m_Printer.firstPageChosen;
    if (m_Printer.lastPageChosen) settings.lastPage = *m_Printer.lastPageChosen;
    m_Format = format;
    return noErr;
  }
  int ResolutionDpi() override { return m_Printer.resolutionDpi; }
  DeviceRect PrintableArea() override { return m_Printer.printable; }
  PaperLayout Paper() override { return m_Printer.paper; }
  bool TakesPdfPages() override { return m_Printer.takesPdfPages; }

  OSStatus BeginDocument() override {
    RecordedJob job;
    job.format = m_Format;
    // These are the settings as the dialog opened with them, not the range it answered; defaults
    // when no dialog was run.
    job.settings = m_Printer.offered.value_or(PrintSettings{});
    job.steps.push_back("begin document");
    m_Printer.jobs.push_back(std::move(job));
    return noErr;
  }
  OSStatus BeginPage() override { return Step("begin page"); }
  OSStatus DrawImage(const RgbImage& image, const DeviceRect& target) override {
    Step("draw");
    m_Printer.jobs.back().images.push_back({image.width, image.height, target});
    return noErr;
  }
  OSStatus DrawVector(const VectorDrawing& drawing, const DeviceRect& target) override {
    Step("vector");
    m_Printer.jobs.back().vectors.push_back({drawing.shapes.size(), target});
    return noErr;
  }
  OSStatus DrawPdfPage(const std::string& pdf) override {
    if (!m_Printer.takesPdfPages) return kPrintJobFailed;
    Step("pdf page");
    m_Printer.jobs.back().pdfPages.push_back(pdf);
    return noErr;
  }
  OSStatus EndPage() override {
    // Counted at the end, so a page begun but never ended does not add to pages.
    ++m_Printer.jobs.back().pages;
    return Step("end page");
  }
  OSStatus EndDocument() override {
    Step("end document");
    return m_Printer.endDocumentResult;
  }
  void AbortDocument() override { Step("abort"); }
  OSStatus Error() override { return noErr; }

 private:
  // Writes to the newest job, so jobs must not be empty.
  OSStatus Step(const char* step) {
    m_Printer.jobs.back().steps.push_back(step);
    return noErr;
  }

  RecordingPrintBackEnd& m_Printer;
  PageFormat m_Format;
};

}  // namespace

RecordingPrintBackEnd::RecordingPrintBackEnd() { SetPrintBackEnd(this); }
RecordingPrintBackEnd::~RecordingPrintBackEnd() {
  // A back end installed later stays in place.
  if (CurrentPrintBackEnd() == this) SetPrintBackEnd(nullptr);
}

std::unique_ptr<PrintSession> RecordingPrintBackEnd::CreateSession() {
  if (!available) return nullptr;
  return std::make_unique<RecordingSession>(*this);
}

}  // namespace vorne::print
