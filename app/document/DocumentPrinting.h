#pragma once
// Printing a document's equation on one page: the job's record, its page
// format, the print loop that draws the equation as outlines (or, when they
// cannot be made, as a picture at the printer's resolution), and the report
// of a failed job.
#include "export/pdf/EpsToPdf.h"
#include "export/raster/RasterImage.h"
#include "platform/core/GraphicsTypes.h"
#include "platform/print/Printing.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace vorne::printing {

// No picture of the equation could be made at any resolution.
inline constexpr OSStatus kNoPrintPicture = -30880;
// Pictures for a printer are made at no more than this many dots per inch:
// beyond it the bitmap grows without the page looking any sharper.
inline constexpr int kMaxPictureDpi = 1200;
// Picture frames are in points, 72 to the inch.
inline constexpr int kPointsPerInch = 72;

// The picture of the equation at a resolution, or nothing.
using PictureAtDpi = std::function<std::optional<raster::RasterImage>(int dpi)>;
// A one-page PDF of the paper with the equation drawn on it as the PDF
// export draws it, or nothing.
using PdfPageOnPaper = std::function<std::optional<std::string>(const print::PaperLayout& paper)>;
// The equation at 100 % as outlines, or nothing.
using OutlinesAtFullSize = std::function<std::optional<print::VectorDrawing>()>;

// One print job's record.
struct PrintRecord {
  std::int32_t kind = 0;  // 0: the record holds a picture
  std::optional<print::PageFormat> pageFormat;
  std::optional<print::PrintSettings> printSettings;
  Rect bounds{};                    // the picture's frame at 100 %, moved to (0, 0)
  PictureAtDpi makePicture;         // the same picture drawn at the printer's resolution
  PdfPageOnPaper makePdfPage;       // the page for a job into a PDF file
  OutlinesAtFullSize makeOutlines;  // the drawing for a printer
};

// The bounds of a picture whose frame is `frame`, its top left at (0, 0).
OSStatus SetPICTBounds(PrintRecord& record, const Rect& frame);
// A document prints on one page.
std::uint32_t MyGetDocumentNumPagesInDoc(const PrintRecord& record);
void SetPrintSettingsOnPrivateData(PrintRecord& record, std::optional<print::PrintSettings> settings);
// The record's page format, checked against the session's printer (and
// dropped when it does not fit), or a new one with the printer's defaults.
OSStatus MySetupPageFormatForPrinting(print::PrintSession& session, PrintRecord& record, print::PageFormat& format);
// Prints the record's picture on one page with the session's resolution
// and the settings' page range (cut to the one page); the first error.
OSStatus MyDoPrintLoop(print::PrintSession& session, print::PrintSettings& settings, PrintRecord& record);

// Where a picture of `bounds` at `boundsDpi` lands on the page of a
// printer of `printerDpi`, in dots: each edge scaled by printerDpi /
// boundsDpi and truncated, shrunk to fit the printable area, keeping its
// proportions, when larger, and placed at the printable area's top left.
print::DeviceRect PrintTarget(const Rect& bounds, int boundsDpi, int printerDpi, const print::DeviceRect& printable);
// Where a drawing of `width` by `height` points lands on that page: its
// size at the printer's resolution, rounded to dots, placed as PrintTarget
// places a picture.
print::DeviceRect OutlineTarget(double width, double height, int printerDpi, const print::DeviceRect& printable);
// Where the equation's drawing of `width` by `height` points goes on the
// paper: at the printable area's top left, at its own size, or smaller,
// keeping its proportions, when the printable area is smaller.
eps::EpsPlacement PlaceOnPaper(double width, double height, const print::PaperLayout& paper);
// The resolution the picture is made at for a printer of `printerDpi`.
int PictureDpi(int printerDpi);
// Draws the record's picture on the session's page: into a PDF file as the
// PDF export draws it, else (and when that page cannot be made) as outlines,
// else as a picture made at the printer's resolution (or lower when it would
// pass the picture limits).
OSStatus DrawPICTData(print::PrintSession& session, PrintRecord& record, int printerDpi);

// Tells the user of a failed job with its status; nothing for success or
// a cancelled dialog.
void DoErrorAlert(OSStatus status);

}  // namespace vorne::printing
