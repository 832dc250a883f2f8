#include "platform/print/qt/QtPrinting.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace vorne::print {

namespace {

QPageLayout::Orientation QtOrientation(Orientation orientation) {
  return orientation == Orientation::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

class QtPrintSession : public PrintSession {
 public:
  explicit QtPrintSession(QtPrintBackEnd& backEnd)
      : m_BackEnd(backEnd), m_Printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}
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
    probe.setPrinterName(m_Printer->printerName());
    if (!probe.setPageSize(size)) return kPrintInvalidPageFormat;
    return probe.pageLayout().pageSize().isEquivalentTo(size) ? noErr : kPrintInvalidPageFormat;
  }

  OSStatus RunPageSetupDialog(PageFormat& format) override {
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
      settings.firstPage = static_cast<std::uint32_t>(std::max(1, m_Printer->fromPage()));
      settings.lastPage = static_cast<std::uint32_t>(std::max(1, m_Printer->toPage()));
    }
    settings.outputFile = m_Printer->outputFileName().toStdString();
    return noErr;
  }

  int ResolutionDpi() override { return m_Printer->resolution(); }

  DeviceRect PrintableArea() override {
    const QRect area = m_Printer->pageLayout().paintRectPixels(m_Printer->resolution());
    return {0, 0, area.width(), area.height()};
  }

  OSStatus BeginDocument() override {
    // A file that cannot be written is found out before anything is drawn.
    if (!m_Printer->outputFileName().isEmpty() && !QFileInfo(QFileInfo(m_Printer->outputFileName()).path()).isDir())
      return kPrintJobFailed;
    m_Painter = std::make_unique<QPainter>();
    if (!m_Painter->begin(m_Printer.get())) {
      m_Painter.reset();
      return kPrintJobFailed;
    }
    m_PagesBegun = 0;
    return noErr;
  }

  OSStatus BeginPage() override {
    if (!m_Painter) return kPrintJobFailed;
    // The painter's start is the first page; each later one is a new page.
    if (m_PagesBegun++ > 0 && !m_Printer->newPage()) return kPrintJobFailed;
    return noErr;
  }

  OSStatus DrawImage(const RgbImage& image, const DeviceRect& target) override {
    if (!m_Painter || !image.rgb || image.width <= 0 || image.height <= 0) return kPrintJobFailed;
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

  OSStatus EndPage() override { return m_Painter ? noErr : kPrintJobFailed; }

  OSStatus EndDocument() override {
    if (!m_Painter) return kPrintJobFailed;
    const bool ended = m_Painter->end();
    m_Painter.reset();
    return ended ? noErr : kPrintJobFailed;
  }

  void AbortDocument() override {
    if (!m_Painter) return;
    m_Printer->abort();
    m_Painter->end();
    m_Painter.reset();
  }

  OSStatus Error() override { return m_Printer->printerState() == QPrinter::Error ? kPrintJobFailed : noErr; }

 private:
  static QPageSize PageSizeNamed(const std::string& name) {
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
      const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
      if (size.key().toStdString() == name) return size;
    }
    return QPageSize();
  }

  void Apply(const PageFormat& format) {
    if (!format.paperName.empty()) {
      const QPageSize size = PageSizeNamed(format.paperName);
      if (size.isValid()) m_Printer->setPageSize(size);
    }
    m_Printer->setPageOrientation(QtOrientation(format.orientation));
    if (format.resolutionDpi > 0) m_Printer->setResolution(format.resolutionDpi);
  }

  void Read(PageFormat& format) const {
    const QPageLayout layout = m_Printer->pageLayout();
    format.orientation =
        layout.orientation() == QPageLayout::Landscape ? Orientation::kLandscape : Orientation::kPortrait;
    format.paperName = layout.pageSize().key().toStdString();
  }

  QtPrintBackEnd& m_BackEnd;
  std::unique_ptr<QPrinter> m_Printer;
  std::unique_ptr<QPainter> m_Painter;
  int m_PagesBegun = 0;
};

}  // namespace

QtPrintBackEnd::QtPrintBackEnd() { SetPrintBackEnd(this); }
QtPrintBackEnd::~QtPrintBackEnd() {
  if (CurrentPrintBackEnd() == this) SetPrintBackEnd(nullptr);
}

std::unique_ptr<PrintSession> QtPrintBackEnd::CreateSession() { return std::make_unique<QtPrintSession>(*this); }

}  // namespace vorne::print
