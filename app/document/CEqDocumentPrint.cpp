// Page Setup and Print of a document: the equation at 100 % on one page,
// drawn as the PDF export draws it into a PDF file and as the outlines of
// the SVG export for a printer.
#include "app/application/CEqFrameWnd.h"
#include "app/document/CEqDocument.h"
#include "app/document/DocumentExport.h"
#include "app/document/DocumentPrinting.h"
#include "app/picture/EquationPicture.h"
#include "editor/CEqEdit.h"
#include "export/svg/SvgOutlines.h"
#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"

namespace vorne {

namespace {

// The equation's pixels at `dpi`, display aids off, as its 100 % picture
// would be at that resolution.
std::optional<raster::RasterImage> EquationPixels(CEqEdit& equation, int dpi) {
  picture::PictureOptions options;
  options.resolutionDpi = static_cast<std::uint16_t>(dpi);
  // The resolution alone sets the scale; the bitmap copy factor is the clipboard's.
  options.useBitmapPict = false;
  std::string error;
  std::optional<picture::EquationPicture> made =
      picture::eq_make_pictureForCAndP(equation, nullptr, options, error, picture::PictureParts::kPixelsOnly);
  if (!made) return std::nullopt;
  return std::move(made->pixels);
}

// The paper with the equation's EPS placed on it, converted as Save As PDF
// converts it: vector drawing with the program's fonts embedded.
std::optional<std::string> EquationPdfPage(CEqEdit& equation, const print::PaperLayout& paper) {
  const doc::ExportResult drawing = doc::ExportDocument(equation, doc::kKindEps, doc::ExportSettings{});
  if (!drawing.bytes) return std::nullopt;
  const std::optional<eps::EpsBox> box = eps::EpsBoundingBox(*drawing.bytes);
  if (!box) return std::nullopt;
  return eps::EPSOnPdfPage(*drawing.bytes,
                           printing::PlaceOnPaper(box->right - box->left, box->top - box->bottom, paper));
}

// The equation as the SVG export draws it (glyph outlines and shapes), read
// back as outlines a printer keeps.
std::optional<print::VectorDrawing> EquationOutlines(CEqEdit& equation) {
  // Outlines only, in the frame the page was placed by: the SVG file's own
  // choices (text in embedded fonts, the ink box) would leave nothing to read
  // back or move the drawing on the paper.
  CPref outlinesOnly = CPref::GetDefault();
  outlinesOnly.m_SvgEmbedFonts = false;
  outlinesOnly.m_UseMinimumBoundingBox = false;
  doc::ExportSettings settings;
  settings.options = &outlinesOnly;
  const doc::ExportResult drawing = doc::ExportDocument(equation, doc::kKindSvg, settings);
  if (!drawing.bytes) return std::nullopt;
  return svg::OutlinesOfSvg(*drawing.bytes);
}

std::unique_ptr<print::PrintSession> CreatePrintSession() {
  print::PrintBackEnd* backEnd = print::CurrentPrintBackEnd();
  return backEnd ? backEnd->CreateSession() : nullptr;
}

}  // namespace

void CEqDocument::DoPrint() {
  CEqEdit* equation = Equation();
  if (!equation || !equation->m_Root) return;
  printing::PrintRecord record;
  // The picture at 100 % gives the page its size in points.
  picture::PictureOptions atFullSize;
  atFullSize.useBitmapPict = false;
  std::string error;
  const std::optional<picture::EquationPicture> frame =
      picture::eq_make_pictureForCAndP(*equation, nullptr, atFullSize, error, picture::PictureParts::kPixelsOnly);
  if (!frame || printing::SetPICTBounds(record, frame->frame) != noErr) {
    NoteAlertToUser(texts::kMessageList, texts::kNoPrintPicture);
    return;
  }
  record.makePicture = [equation](int dpi) { return EquationPixels(*equation, dpi); };
  record.makePdfPage = [equation](const print::PaperLayout& paper) { return EquationPdfPage(*equation, paper); };
  record.makeOutlines = [equation] { return EquationOutlines(*equation); };

  std::unique_ptr<print::PrintSession> session = CreatePrintSession();
  if (!session) {
    printing::DoErrorAlert(print::kPrintUnavailable);
    return;
  }
  record.pageFormat = mPageFormat;
  print::PageFormat format;
  OSStatus status = printing::MySetupPageFormatForPrinting(*session, record, format);
  if (status == noErr) {
    print::PrintSettings settings;
    settings.jobName = mWindow ? mWindow->GetDescriptor() : GetDescriptor();
    settings.firstPage = 1;
    settings.lastPage = printing::MyGetDocumentNumPagesInDoc(record);
    printing::SetPrintSettingsOnPrivateData(record, settings);
    status = session->RunPrintDialog(format, *record.printSettings);
    if (status == noErr) status = printing::MyDoPrintLoop(*session, *record.printSettings, record);
    printing::SetPrintSettingsOnPrivateData(record, std::nullopt);
  }
  // The page format lasts for the document; one the printer refused is gone.
  mPageFormat = record.pageFormat;
  if (status == printing::kNoPrintPicture)
    NoteAlertToUser(texts::kMessageList, texts::kNoPrintPicture);
  else
    printing::DoErrorAlert(status);
}

void CEqDocument::DoPageSetup() {
  std::unique_ptr<print::PrintSession> session = CreatePrintSession();
  if (!session) {
    printing::DoErrorAlert(print::kPrintUnavailable);
    return;
  }
  printing::PrintRecord record;
  record.pageFormat = mPageFormat;
  print::PageFormat format;
  OSStatus status = printing::MySetupPageFormatForPrinting(*session, record, format);
  if (status == noErr) status = session->RunPageSetupDialog(format);
  if (status == noErr) mPageFormat = format;
  printing::DoErrorAlert(status);
}

}  // namespace vorne
