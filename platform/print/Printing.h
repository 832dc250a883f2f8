#pragma once
// Printing: a session with one printer's page format and settings, its Page
// Setup and print dialogs, and a job that draws outlines or images on pages. The desktop
// back end is Qt's print support (CUPS printers and print-to-PDF); tests
// use the recording back end. Nothing here knows about equations.
#include "platform/core/Memory.h"
#include "platform/print/VectorDrawing.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vorne::print {

// The user cancelled a dialog: not an error to report.
inline constexpr OSStatus kPrintCancelled = 128;
// No printing is available (no back end, or the printer cannot be reached).
inline constexpr OSStatus kPrintUnavailable = -30870;
// The page format does not suit the chosen printer.
inline constexpr OSStatus kPrintInvalidPageFormat = -30871;
// The job could not begin, a page could not be drawn or the output not written.
inline constexpr OSStatus kPrintJobFailed = -30872;
// Every page: the print dialog's "all" stands for the largest last page.
inline constexpr std::uint32_t kAllPages = 0xFFFFFFFF;

enum class Orientation : std::uint8_t { kPortrait, kLandscape };

// What Page Setup chooses; a document keeps it between its print jobs.
struct PageFormat {
  Orientation orientation = Orientation::kPortrait;
  std::string paperName;    // the printer system's name ("A4", "Letter"); empty: the printer's own
  int resolutionDpi = 300;  // dots per inch the page is drawn at
  bool operator==(const PageFormat&) const = default;
};

// What the print dialog chooses for one job.
struct PrintSettings {
  std::string jobName;
  std::uint32_t firstPage = 1;
  std::uint32_t lastPage = 1;  // kAllPages for every page
  std::string outputFile;      // set when the job is printed into a PDF file
};

// A rectangle in device dots; the origin is the printable area's top left.
struct DeviceRect {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
  std::int64_t Width() const { return right - left; }
  std::int64_t Height() const { return bottom - top; }
  bool operator==(const DeviceRect&) const = default;
};

// The paper and its printable area in points (72 to the inch), the paper's
// top left at (0, 0) and y growing downward.
struct PaperLayout {
  double width = 0, height = 0;
  double printableLeft = 0, printableTop = 0, printableWidth = 0, printableHeight = 0;
  bool operator==(const PaperLayout&) const = default;
};

// 8-bit red, green and blue per pixel, rows from the top.
struct RgbImage {
  int width = 0;
  int height = 0;
  const std::uint8_t* rgb = nullptr;
  std::size_t rowBytes = 0;
};

class PrintSession {
 public:
  virtual ~PrintSession() = default;

  virtual PageFormat DefaultPageFormat() = 0;
  // noErr when the session's printer can print on that page.
  virtual OSStatus ValidatePageFormat(const PageFormat& format) = 0;
  // The Page Setup dialog: noErr with `format` changed, or kPrintCancelled.
  virtual OSStatus RunPageSetupDialog(PageFormat& format) = 0;
  // The print dialog for `format`: noErr with `settings` as chosen, or kPrintCancelled.
  virtual OSStatus RunPrintDialog(const PageFormat& format, PrintSettings& settings) = 0;

  // After the print dialog: the resolution and the printable area of the page, in dots.
  virtual int ResolutionDpi() = 0;
  virtual DeviceRect PrintableArea() = 0;
  virtual PaperLayout Paper() = 0;
  // True when the job goes into a PDF file: a page may then be given whole
  // as a one-page PDF of the paper's size, which keeps its drawing, its text
  // and its fonts as they are.
  virtual bool TakesPdfPages() = 0;

  virtual OSStatus BeginDocument() = 0;
  virtual OSStatus BeginPage() = 0;
  // Draws the image scaled into `target`, clipped to it.
  virtual OSStatus DrawImage(const RgbImage& image, const DeviceRect& target) = 0;
  // Draws the drawing's rectangle scaled into `target`, clipped to it, as
  // outlines the printer keeps (never made into one image).
  virtual OSStatus DrawVector(const VectorDrawing& drawing, const DeviceRect& target) = 0;
  // Makes the current page the one page of `pdf` (only where TakesPdfPages;
  // a job given its page so holds that one page and nothing drawn besides).
  virtual OSStatus DrawPdfPage(const std::string& pdf) = 0;
  virtual OSStatus EndPage() = 0;
  // Ends the job: the pages go to the printer or the file.
  virtual OSStatus EndDocument() = 0;
  // Ends the job with nothing printed.
  virtual void AbortDocument() = 0;
  // The session's lasting error (noErr while it can go on).
  virtual OSStatus Error() = 0;
};

class PrintBackEnd {
 public:
  virtual ~PrintBackEnd() = default;
  // A session on the current printer; null when printing is unavailable.
  virtual std::unique_ptr<PrintSession> CreateSession() = 0;
};

// The back end printing goes to; without one installed, printing is unavailable.
PrintBackEnd* CurrentPrintBackEnd();
void SetPrintBackEnd(PrintBackEnd* backEnd);

}  // namespace vorne::print
