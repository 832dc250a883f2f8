/*
 * Carries a print job out through QPrinter and QPainter. A dialog call sets up m_Printer,
 * BeginDocument opens the job, and the pages then take one of two ways: drawn through m_Painter in
 * device dots, or, for a PDF file, held whole in m_PdfPage and written by EndDocument. For such a
 * file the painter starts only at the first drawing, since starting it rules out the whole page.
 * m_Open, m_Painter and m_PdfPage together decide which calls are accepted; the print dialog has
 * to come before BeginDocument because it settles the output.
 */
#include "platform/print/qt/QtPrinting.h"

#include "platform/core/FileReplace.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace vorne::print {

namespace {

// The drawing's mitres reach at most 4 stroke widths; a printer's page is
// PDF, whose limit Qt writes as given and which counts the same way.
constexpr qreal kMitreLimit = 4;

QPageLayout::Orientation QtOrientation(Orientation orientation) {
  return orientation == Orientation::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPainterPath QtPathOf(const VectorOutline& outline) {
  QPainterPath path;
  // A new QPainterPath fills odd-even, so the winding rule has to be set explicitly.
  path.setFillRule(outline.evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
  for (const PathCommand& command : outline.commands) {
    const double* x = command.x;
    const double* y = command.y;
    switch (command.kind) {
      case PathCommand::kMove: path.moveTo(x[0], y[0]); break;
      case PathCommand::kLine: path.lineTo(x[0], y[0]); break;
      case PathCommand::kQuad: path.quadTo(x[0], y[0], x[1], y[1]); break;
      case PathCommand::kCubic: path.cubicTo(x[0], y[0], x[1], y[1], x[2], y[2]); break;
      case PathCommand::kClose: path.closeSubpath(); break;
    }
  }
  return path;
}

QColor QtColourOf(const VectorColour& colour) { return QColor(colour.red, colour.green, colour.blue); }

// One shape onto the painter, in the drawing's coordinates.
void DrawVectorShape(QPainter& painter, const VectorShape& shape) {
  painter.save();
  if (!shape.clip.empty()) {
    // One area keeps its curves; several are joined into their union.
    QPainterPath area = QtPathOf(shape.clip.front());
    for (std::size_t i = 1; i < shape.clip.size(); ++i) area = area.united(QtPathOf(shape.clip[i]));
    // Intersecting narrows the clip DrawVector set to the target; replacing it would let a shape
    // draw outside.
    painter.setClipPath(area, Qt::IntersectClip);
  }
  const QPainterPath path = QtPathOf(shape.outline);
  if (shape.fill) painter.fillPath(path, QtColourOf(*shape.fill));
  if (shape.stroke) {
    QPen pen(QtColourOf(*shape.stroke), shape.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(kMitreLimit);
    painter.strokePath(path, pen);
  }
  painter.restore();
}

class QtPrintSession : public PrintSession {
 public:
  explicit QtPrintSession(QtPrintBackEnd& backEnd)
      : m_BackEnd(backEnd), m_Printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}
  // A session dropped in the middle of a job cancels it; after a finished job there is nothing
  // left to abort.
  ~QtPrintSession() override { AbortDocument(); }

  PageFormat DefaultPageFormat() override {
    PageFormat format;
    format.paperName = m_Printer->pageLayout().pageSize().key().toStdString();
    return format;
  }

  OSStatus ValidatePageFormat(const PageFormat& format) override {
    if (format.paperName.empty()) return noErr;
    const QPageSize size = PageSizeNamed(format.paperName);
    if (!size.isValid()) return kPrintInvalidPageFormat;
    // A printer that cannot take the paper puts another one in its place.
    QPrinter probe(QPrinter::HighResolution);
    // The paper is tried on a second printer object of the same name, so the session's own page
    // stays as it was.
    probe.setPrinterName(m_Printer->printerName());
    if (!probe.setPageSize(size)) return kPrintInvalidPageFormat;
    return probe.pageLayout().pageSize().isEquivalentTo(size) ? noErr : kPrintInvalidPageFormat;
  }

  OSStatus RunPageSetupDialog(PageFormat& format) override {
    // Applied first so the dialog opens on the document's page. The caller's format changes only
    // through Read, after the dialog was accepted.
    Apply(format);
    if (m_BackEnd.cancelDialogs) return kPrintCancelled;
    if (m_BackEnd.acceptPageSetup) {
      m_Printer->setPageOrientation(QtOrientation(m_BackEnd.acceptPageSetup->orientation));
    } else {
      QPageSetupDialog dialog(m_Printer.get());
      if (dialog.exec() != QDialog::Accepted) return kPrintCancelled;
    }
    Read(format);
    return noErr;
  }

  OSStatus RunPrintDialog(const PageFormat& format, PrintSettings& settings) override {
    Apply(format);
    m_Printer->setDocName(QString::fromStdString(settings.jobName));
    m_Printer->setFromTo(static_cast<int>(settings.firstPage), static_cast<int>(settings.lastPage));
    if (m_BackEnd.cancelDialogs) return kPrintCancelled;
    if (m_BackEnd.acceptPrintDialog) {
      const AcceptedPrintDialog& answer = *m_BackEnd.acceptPrintDialog;
      // When set, this turns TakesPdfPages off, which makes the PDF file go through the painter
      // like a printer's page.
      m_ThroughPainter = answer.throughPainter;
      m_Printer->setOutputFormat(QPrinter::PdfFormat);
      m_Printer->setOutputFileName(QString::fromStdString(answer.pdfFile));
      // A new output format starts from its own page and resolution.
      Apply(format);
      if (answer.lastPage == kAllPages) {
        m_Printer->setPrintRange(QPrinter::AllPages);
      } else {
        m_Printer->setPrintRange(QPrinter::PageRange);
        m_Printer->setFromTo(static_cast<int>(answer.firstPage), static_cast<int>(answer.lastPage));
      }
    } else {
      QPrintDialog dialog(m_Printer.get());
      dialog.setMinMax(static_cast<int>(settings.firstPage), static_cast<int>(settings.lastPage));
      if (dialog.exec() != QDialog::Accepted) return kPrintCancelled;
    }
    if (m_Printer->printRange() == QPrinter::AllPages) {
      settings.firstPage = 1;
      settings.lastPage = kAllPages;
    } else {
      // Qt reports 0 for an unset bound; pages count from 1, so 0 to 0 becomes 1 to 1.
      settings.firstPage = static_cast<std::uint32_t>(std::max(1, m_Printer->fromPage()));
      settings.lastPage = static_cast<std::uint32_t>(std::max(1, m_Printer->toPage()));
    }
    settings.outputFile = m_Printer->outputFileName().toStdString();
    return noErr;
  }

  int ResolutionDpi() override { return m_Printer->resolution(); }

  DeviceRect PrintableArea() override {
    // Only the size is taken, since the painter's origin already lies at the printable corner. 576
    // by 768 points at 300 dpi are 576 / 72 * 300 = 2400 by 3200 dots.
    const QRect area = m_Printer->pageLayout().paintRectPixels(m_Printer->resolution());
    return {0, 0, area.width(), area.height()};
  }

  PaperLayout Paper() override {
    const QPageLayout layout = m_Printer->pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    return {paper.width(), paper.height(), printable.left(), printable.top(), printable.width(), printable.height()};
  }

  bool TakesPdfPages() override {
    return m_Printer->outputFormat() == QPrinter::PdfFormat && !m_Printer->outputFileName().isEmpty() &&
           !m_ThroughPainter;
  }

  OSStatus BeginDocument() override {
    // A file that cannot be written is found out before anything is drawn.
    if (!m_Printer->outputFileName().isEmpty() && !QFileInfo(QFileInfo(m_Printer->outputFileName()).path()).isDir())
      return kPrintJobFailed;
    m_PagesBegun = 0;
    m_PdfPage.clear();
    // A PDF file's painter waits: the page may come whole as a PDF instead.
    m_Open = true;
    // A printer's painter starts at once, so one that cannot be opened fails here and not at the
    // first drawing.
    return TakesPdfPages() ? noErr : BeginPainter();
  }

  OSStatus BeginPage() override {
    if (!m_Open) return kPrintJobFailed;
    // The painter's start is the first page; each later one is a new page.
    if (m_PagesBegun++ > 0 && m_Painter && !m_Printer->newPage()) return kPrintJobFailed;
    return noErr;
  }

  OSStatus DrawImage(const RgbImage& image, const DeviceRect& target) override {
    // Drawing is refused once a whole PDF page is held, since the job would then write only that
    // page.
    if (!m_Open || !m_PdfPage.empty() || !image.rgb || image.width <= 0 || image.height <= 0) return kPrintJobFailed;
    if (!m_Painter && BeginPainter() != noErr) return kPrintJobFailed;
    // QImage wraps the caller's pixels without copying them, so they must stay valid until they
    // are drawn; rowBytes lets rows carry padding.
    const QImage pixels(image.rgb, image.width, image.height, static_cast<qsizetype>(image.rowBytes),
                        QImage::Format_RGB888);
    const QRect rect(static_cast<int>(target.left), static_cast<int>(target.top), static_cast<int>(target.Width()),
                     static_cast<int>(target.Height()));
    m_Painter->save();
    m_Painter->setClipRect(rect);
    m_Painter->drawImage(rect, pixels);
    m_Painter->restore();
    return noErr;
  }

  OSStatus DrawVector(const VectorDrawing& drawing, const DeviceRect& target) override {
    // Written as !(x > 0) so that NaN is refused as well; both sizes are divisors below.
    if (!m_Open || !m_PdfPage.empty() || !(drawing.width > 0) || !(drawing.height > 0) || target.Width() <= 0 ||
        target.Height() <= 0)
      return kPrintJobFailed;
    if (!m_Painter && BeginPainter() != noErr) return kPrintJobFailed;
    const QRectF rect(static_cast<qreal>(target.left), static_cast<qreal>(target.top),
                      static_cast<qreal>(target.Width()), static_cast<qreal>(target.Height()));
    m_Painter->save();
    m_Painter->setRenderHint(QPainter::Antialiasing);
    m_Painter->setClipRect(rect);
    // The move comes before the scaling, so the offset stays in dots. A 612 by 792 drawing into a
    // target at (100, 0), 2550 by 3300 dots, is scaled by 2550 / 612 = 4.1667, and the point (72,
    // 72) lands at (400, 300).
    m_Painter->translate(rect.topLeft());
    m_Painter->scale(rect.width() / drawing.width, rect.height() / drawing.height);
    for (const VectorShape& shape : drawing.shapes) DrawVectorShape(*m_Painter, shape);
    m_Painter->restore();
    return noErr;
  }

  OSStatus DrawPdfPage(const std::string& pdf) override {
    // A whole page is taken only as the first page of a job with nothing drawn yet. An empty one
    // is refused because an empty m_PdfPage means that none is held.
    if (!m_Open || m_Painter || !m_PdfPage.empty() || m_PagesBegun != 1 || pdf.empty() || !TakesPdfPages())
      return kPrintJobFailed;
    m_PdfPage = pdf;
    return noErr;
  }

  OSStatus EndPage() override { return m_Open ? noErr : kPrintJobFailed; }

  OSStatus EndDocument() override {
    if (!m_Open) return kPrintJobFailed;
    // Closed before the output is finished, so after a failure too the job accepts no further
    // drawing.
    m_Open = false;
    if (!m_PdfPage.empty()) {
      const std::string written = ReplaceFileContents(m_Printer->outputFileName().toStdString(), m_PdfPage);
      m_PdfPage.clear();
      return written.empty() ? noErr : kPrintJobFailed;
    }
    // Nothing drawn into a waiting PDF file: it gets its empty pages all the same.
    if (!m_Painter && BeginPainter() != noErr) return kPrintJobFailed;
    const bool ended = m_Painter->end();
    m_Painter.reset();
    return ended ? noErr : kPrintJobFailed;
  }

  void AbortDocument() override {
    m_Open = false;
    m_PdfPage.clear();
    if (!m_Painter) return;
    // Aborted before the painter ends, because ending first would finish the job and send it.
    m_Printer->abort();
    m_Painter->end();
    m_Painter.reset();
  }

  OSStatus Error() override { return m_Printer->printerState() == QPrinter::Error ? kPrintJobFailed : noErr; }

 private:
  static QPageSize PageSizeNamed(const std::string& name) {
    // Compares Qt's own keys, the same strings DefaultPageFormat and Read store, so a saved name
    // finds its size again. An unknown name gives an invalid QPageSize, which callers test with
    // isValid.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
      const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
      if (size.key().toStdString() == name) return size;
    }
    return QPageSize();
  }

  // Starts drawing into the printer; the pages begun before it are empty ones.
  OSStatus BeginPainter() {
    m_Painter = std::make_unique<QPainter>();
    if (!m_Painter->begin(m_Printer.get())) {
      // Dropped on failure, so a set m_Painter means that painting has begun.
      m_Painter.reset();
      return kPrintJobFailed;
    }
    // Makes up for pages begun while no painter existed: with m_PagesBegun at 3, newPage runs
    // twice and drawing goes on page 3. At 0 or 1 nothing is added.
    for (int page = 1; page < m_PagesBegun; ++page)
      if (!m_Printer->newPage()) return kPrintJobFailed;
    return noErr;
  }

  // Paper that is empty or unknown and a resolution of 0 or less leave the printer's own setting
  // in place.
  void Apply(const PageFormat& format) {
    if (!format.paperName.empty()) {
      const QPageSize size = PageSizeNamed(format.paperName);
      if (size.isValid()) m_Printer->setPageSize(size);
    }
    m_Printer->setPageOrientation(QtOrientation(format.orientation));
    if (format.resolutionDpi > 0) m_Printer->setResolution(format.resolutionDpi);
  }

  // Leaves resolutionDpi as the caller had it.
  void Read(PageFormat& format) const {
    const QPageLayout layout = m_Printer->pageLayout();
    format.orientation =
        layout.orientation() == QPageLayout::Landscape ? Orientation::kLandscape : Orientation::kPortrait;
    format.paperName = layout.pageSize().key().toStdString();
  }

  QtPrintBackEnd& m_BackEnd;
  std::unique_ptr<QPrinter> m_Printer;
  // Declared after m_Printer, so it is destroyed first; a painter must not outlive the device it
  // paints on.
  std::unique_ptr<QPainter> m_Painter;
  bool m_Open = false;            // between BeginDocument and the job's end
  bool m_ThroughPainter = false;  // a PDF file drawn as a printer's page is
  int m_PagesBegun = 0;
  std::string m_PdfPage;  // the page given whole, written at the end
};

}  // namespace

QtPrintBackEnd::QtPrintBackEnd() { SetPrintBackEnd(this); }
QtPrintBackEnd::~QtPrintBackEnd() {
  if (CurrentPrintBackEnd() == this) SetPrintBackEnd(nullptr);
}

std::unique_ptr<PrintSession> QtPrintBackEnd::CreateSession() { return std::make_unique<QtPrintSession>(*this); }

}  // namespace vorne::print
