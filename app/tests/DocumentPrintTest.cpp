// Page Setup and Print of a document on the recording printer: one page
// whatever the range, the page format kept for the document, the picture's
// place and size on the page, and what the user is told when it fails.
#include "app/tests/DocumentTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/document/DocumentExport.h"
#include "app/document/DocumentPrinting.h"
#include "app/picture/EquationPicture.h"
#include "editor/CEqEdit.h"
#include "export/svg/SvgOutlines.h"
#include "foundation/TextIds.h"
#include "platform/print/RecordingPrint.h"
#include "platform/tests/MissingTool.h"
#include "platform/ui/Window.h"

using namespace doctest;
using vorne::CEqDocument;
using vorne::noErr;
using vorne::OSStatus;
namespace print = vorne::print;
namespace printing = vorne::printing;

namespace {

// No test hands `printer` to the document, yet the jobs of its print commands arrive there: having
// the member in the fixture is what makes it the back end in use. Tests set its fields first, run
// a command or the print loop, then read `jobs`.
class DocumentPrint : public DocumentTest {
 protected:
  // The check is an EXPECT because the ASSERT macros return without a value and so cannot be used
  // in a function that returns one.
  CEqDocument* Quadratic() {
    CEqDocument* document = Open(Example("02-quadratic-formula.qxf"));
    EXPECT_TRUE(document->Opened());
    return document;
  }
  print::RecordingPrintBackEnd printer;
};

TEST_F(DocumentPrint, EveryRangeAndAllPagesPrintOnePage) {
  CEqDocument* document = Quadratic();
  for (std::uint32_t last : {print::kAllPages, 5u, 1u}) {
    // Cleared on each pass so that jobs[0] is the job of this range and a stray second job would
    // show in the count.
    printer.jobs.clear();
    printer.lastPageChosen = last;
    EXPECT_TRUE(document->ObeyCommand(vorne::ui::kCmdPrint, nullptr));
    ASSERT_EQ(printer.jobs.size(), 1u) << last;
    const print::RecordedJob& job = printer.jobs[0];
    EXPECT_EQ(job.pages, 1) << last;
    EXPECT_EQ(job.steps,
              (std::vector<std::string>{"begin document", "begin page", "vector", "end page", "end document"}));
  }
  // `offered` holds what the last pass put in the dialog. The range offered is 1 to 1 even though
  // the recorder was told to answer with all pages or page 5.
  EXPECT_EQ(printer.offered->firstPage, 1u);
  EXPECT_EQ(printer.offered->lastPage, 1u) << "the dialog offers the one page";
  EXPECT_EQ(printer.offered->jobName, document->Window()->GetDescriptor());
  EXPECT_TRUE(alerts->Shown().empty()) << "no alert on success";
}

TEST_F(DocumentPrint, APrinterGetsTheEquationAsOutlinesAtItsSizeAtThePrintableTopLeft) {
  CEqDocument* document = Quadratic();
  printer.resolutionDpi = 600;
  // In printer dots, as left, top, right, bottom: 4800 by 6400 dots, or 8 by 10.67 inches at 600
  // dpi. Left and top differ so that swapping them would fail the checks below.
  printer.printable = {50, 60, 50 + 4800, 60 + 6400};
  document->ObeyCommand(vorne::ui::kCmdPrint, nullptr);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_TRUE(printer.jobs[0].images.empty()) << "no picture";
  ASSERT_EQ(printer.jobs[0].vectors.size(), 1u);
  const print::RecordedVector& drawing = printer.jobs[0].vectors[0];
  EXPECT_GT(drawing.shapes, 10u) << "every glyph and rule";
  EXPECT_EQ(drawing.target.left, 50);
  EXPECT_EQ(drawing.target.top, 60);
  // The drawing is the outline SVG's size, in the printer's dots.
  CPref outlinesOnly = CPref::GetDefault();
  // Set on a copy, so the shared preferences stay as they are for other tests. The export made
  // with it gives the size that the printed drawing is measured against.
  outlinesOnly.m_SvgEmbedFonts = false;
  outlinesOnly.m_UseMinimumBoundingBox = false;
  doc::ExportSettings settings;
  settings.options = &outlinesOnly;
  const doc::ExportResult exported = doc::ExportDocument(*document->Equation(), doc::kKindSvg, settings);
  ASSERT_TRUE(exported.bytes);
  const std::optional<print::VectorDrawing> outlines = svg::OutlinesOfSvg(*exported.bytes);
  ASSERT_TRUE(outlines);
  // Outline sizes are in points, 72 to the inch, so a width of 100 points would become 100 * 600 /
  // 72 = 833.3 dots. The tolerance of one dot allows for rounding to whole dots.
  EXPECT_NEAR(drawing.target.Width(), outlines->width * 600 / 72, 1);
  EXPECT_NEAR(drawing.target.Height(), outlines->height * 600 / 72, 1);
}

TEST_F(DocumentPrint, WithoutOutlinesThePictureIsDrawnAtThePrintersResolution) {
  CEqDocument* document = Quadratic();
  CEqEdit* equation = document->Equation();
  // The jobs are not cleared between passes: jobs[0] is the 600 dpi one and jobs[1] the 72 dpi
  // one, and the last check compares the two.
  for (int dpi : {600, 72}) {
    printer.resolutionDpi = dpi;
    printer.printable = {50, 60, 50 + 4800, 60 + 6400};
    printing::PrintRecord record;
    printing::SetPICTBounds(record, vorne::Rect{0, 0, 100, 200});
    // Outlines are preferred when they can be made, so this callback returns none to force the
    // loop on to makePicture.
    record.makeOutlines = [] { return std::optional<print::VectorDrawing>(); };
    record.makePicture = [equation](int pictureDpi) {
      picture::PictureOptions options;
      options.resolutionDpi = static_cast<std::uint16_t>(pictureDpi);
      options.useBitmapPict = false;
      std::string error;
      std::optional<picture::EquationPicture> made =
          picture::eq_make_pictureForCAndP(*equation, nullptr, options, error, picture::PictureParts::kPixelsOnly);
      // The pixels are moved out of the picture, which is not used again. When none could be made,
      // the empty result tells the print loop so.
      return made ? std::optional<raster::RasterImage>(std::move(made->pixels)) : std::nullopt;
    };
    std::unique_ptr<print::PrintSession> session = printer.CreateSession();
    print::PrintSettings settings;
    // Calling the loop directly skips the print dialog and the document's own callbacks, so only
    // the record built above decides what is drawn.
    EXPECT_EQ(printing::MyDoPrintLoop(*session, settings, record), noErr);
  }
  ASSERT_EQ(printer.jobs.size(), 2u);
  ASSERT_EQ(printer.jobs[0].images.size(), 1u);
  EXPECT_TRUE(printer.jobs[0].vectors.empty());
  const print::RecordedImage& image = printer.jobs[0].images[0];
  EXPECT_EQ(image.target.left, 50);
  EXPECT_EQ(image.target.top, 60);
  // The picture is drawn at the printer's resolution, dot for dot, not a
  // screen bitmap blown up.
  EXPECT_EQ(image.width, image.target.Width());
  EXPECT_EQ(image.height, image.target.Height());
  const print::RecordedImage& screen = printer.jobs[1].images.at(0);
  // The small picture's width is a whole number of dots, and scaling it up magnifies that
  // rounding, hence the 15 percent. A screen width of 100 dots would allow 833 dots give or take
  // 125.
  EXPECT_NEAR(image.width, screen.width * 600.0 / 72, screen.width * 600.0 / 72 * 0.15)
      << "the same equation, about 8.3 times the dots";
}

TEST_F(DocumentPrint, APdfFileGetsThePageAsTheExportDrawsItNotABitmap) {
  if (eps::GhostscriptProgram().empty()) VORNE_SKIP_FOR_MISSING_TOOL("Ghostscript is not installed");
  CEqDocument* document = Quadratic();
  // This switch alone changes the middle step of the job from "vector" to "pdf page"; the equation
  // and the command are those of the first test.
  printer.takesPdfPages = true;
  document->ObeyCommand(vorne::ui::kCmdPrint, nullptr);
  ASSERT_EQ(printer.jobs.size(), 1u);
  const print::RecordedJob& job = printer.jobs[0];
  EXPECT_EQ(job.steps,
            (std::vector<std::string>{"begin document", "begin page", "pdf page", "end page", "end document"}));
  EXPECT_TRUE(job.images.empty());
  ASSERT_EQ(job.pdfPages.size(), 1u);
  // rfind with position 0 can match only at the start, so this checks that the page data begins
  // with the PDF header.
  EXPECT_EQ(job.pdfPages[0].rfind("%PDF-", 0), 0u);
  EXPECT_NE(job.pdfPages[0].find("/FontFile"), std::string::npos) << "the program's fonts go in";
  EXPECT_TRUE(alerts->Shown().empty());
}

TEST(PrintBounds, TheDrawingLiesAtThePrintableTopLeftAtItsSizeOrShrunkToFit) {
  struct Case {
    const char* what;
    double width, height;
    double left, top, scale;
  };
  // Paper of 612 by 792 points whose printable area starts at (18, 24) and measures 576 by 744.
  // The scale is the smaller of the two fits but never above 1: 576 / 1152 = 0.5 for the wide
  // drawing, 744 / 1488 = 0.5 for the tall one.
  const print::PaperLayout paper{612, 792, 18, 24, 576, 744};
  const Case cases[] = {
      {"at its own size", 100, 30, 18, 24, 1},
      {"wider than the printable area", 1152, 30, 18, 24, 0.5},
      {"taller than it", 100, 1488, 18, 24, 0.5},
  };
  for (const Case& c : cases) {
    const eps::EpsPlacement placement = printing::PlaceOnPaper(c.width, c.height, paper);
    EXPECT_EQ(placement.paperWidth, 612) << c.what;
    EXPECT_EQ(placement.paperHeight, 792) << c.what;
    EXPECT_EQ(placement.left, c.left) << c.what;
    EXPECT_EQ(placement.top, c.top) << c.what;
    EXPECT_DOUBLE_EQ(placement.scale, c.scale) << c.what;
  }
}

TEST_F(DocumentPrint, PageSetupLastsForTheDocumentAndReachesThePrinter) {
  CEqDocument* document = Quadratic();
  printer.pageSetupChooses = print::Orientation::kLandscape;
  EXPECT_TRUE(document->ObeyCommand(vorne::ui::kCmdPageSetup, nullptr));
  ASSERT_TRUE(document->PageFormat());
  EXPECT_EQ(document->PageFormat()->orientation, print::Orientation::kLandscape);
  // Two jobs, because the first print must not use up or reset the page format.
  for (int job = 0; job < 2; ++job) document->ObeyCommand(vorne::ui::kCmdPrint, nullptr);
  ASSERT_EQ(printer.jobs.size(), 2u);
  for (const print::RecordedJob& job : printer.jobs) EXPECT_EQ(job.format.orientation, print::Orientation::kLandscape);
  // A cancelled Page Setup keeps the page.
  printer.pageSetupAnswer = print::kPrintCancelled;
  // The dialog would now choose portrait, so a cancelled choice that was taken over by mistake
  // would show in the check below.
  printer.pageSetupChooses = print::Orientation::kPortrait;
  document->ObeyCommand(vorne::ui::kCmdPageSetup, nullptr);
  EXPECT_EQ(document->PageFormat()->orientation, print::Orientation::kLandscape);
  EXPECT_TRUE(alerts->Shown().empty());
}

TEST_F(DocumentPrint, APageTheNewPrinterCannotTakeIsDroppedAndReported) {
  CEqDocument* document = Quadratic();
  printer.pageSetupChooses = print::Orientation::kLandscape;
  document->ObeyCommand(vorne::ui::kCmdPageSetup, nullptr);
  // A copy: changing its paper name leaves the document's own format alone.
  print::PageFormat format = *document->PageFormat();
  format.paperName = "A3";
  printer.paperNotSupported = "A3";
  // The page format kept from an earlier printer.
  printing::PrintRecord record;
  record.pageFormat = format;
  std::unique_ptr<print::PrintSession> session = printer.CreateSession();
  print::PageFormat out;
  EXPECT_EQ(printing::MySetupPageFormatForPrinting(*session, record, out), print::kPrintInvalidPageFormat);
  // The refused format is removed from the record as well as reported, so the same record does not
  // offer it to the printer again.
  EXPECT_FALSE(record.pageFormat);
}

TEST_F(DocumentPrint, CancelAndFailuresTellTheUserWhatTheyShould) {
  CEqDocument* document = Quadratic();
  struct Case {
    const char* what;
    OSStatus dialog;
    bool available;
    OSStatus ended;
    std::size_t alertsShown;
  };
  const Case cases[] = {
      {"cancelled dialog", print::kPrintCancelled, true, noErr, 0},
      {"no printing", noErr, false, noErr, 1},
      {"the output cannot be written", noErr, true, print::kPrintJobFailed, 1},
  };
  for (const Case& c : cases) {
    alerts->Clear();
    printer.jobs.clear();
    // All three answers are set on every pass, so nothing is left over from the case before.
    printer.printDialogAnswer = c.dialog;
    printer.available = c.available;
    printer.endDocumentResult = c.ended;
    document->ObeyCommand(vorne::ui::kCmdPrint, nullptr);
    ASSERT_EQ(alerts->Shown().size(), c.alertsShown) << c.what;
    if (c.alertsShown == 0) {
      EXPECT_TRUE(printer.jobs.empty()) << c.what;
      continue;
    }
    const vorne::AlertRecord& alert = alerts->Shown()[0];
    EXPECT_EQ(alert.kind, vorne::AlertKind::Stop) << c.what;
    // The status expected in the alert's text: when printing is unavailable the job never gets as
    // far as its end, so `ended` does not matter and kPrintUnavailable is the number to look for.
    const OSStatus status = c.available ? c.ended : print::kPrintUnavailable;
    EXPECT_NE(alert.params[0].find(std::to_string(status)), std::string::npos) << alert.params[0];
  }
}

TEST_F(DocumentPrint, NoPictureGivesItsAlertAndNoJob) {
  CEqDocument* document = vorne::MakeDocument(app.get());
  // Wider than any picture may be: no picture of it can be made.
  ASSERT_TRUE(document->SetContents("\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\M(1,2){\\B{\\C(" +
                                    std::string(8000, 'W') + ")}}}"));
  // What the load says of so long a text is its own alert; only the print's counts here.
  alerts->Clear();
  document->ObeyCommand(vorne::ui::kCmdPrint, nullptr);
  EXPECT_TRUE(printer.jobs.empty());
  // The picture is found to be impossible before the dialog opens, so the user is not asked for
  // settings of a job that cannot run. The alert is a Note, where the failures of the test above
  // give a Stop.
  EXPECT_EQ(printer.printDialogs, 0);
  ASSERT_EQ(alerts->Shown().size(), 1u);
  EXPECT_EQ(alerts->Shown()[0].kind, vorne::AlertKind::Note);
}

TEST_F(DocumentPrint, APageWhosePictureCannotBeMadeIsAbortedNotPrintedEmpty) {
  printing::PrintRecord record;
  printing::SetPICTBounds(record, vorne::Rect{0, 0, 100, 200});
  int tried = 0;
  // makeOutlines is left unset, so the loop depends on this callback, which fails at every
  // resolution while counting the calls.
  record.makePicture = [&tried](int) -> std::optional<raster::RasterImage> {
    ++tried;
    return std::nullopt;
  };
  std::unique_ptr<print::PrintSession> session = printer.CreateSession();
  print::PrintSettings settings;
  EXPECT_EQ(printing::MyDoPrintLoop(*session, settings, record), printing::kNoPrintPicture);
  ASSERT_EQ(printer.jobs.size(), 1u);
  // The page has already begun when the picture fails, so the job ends with "abort" and has
  // neither "end page" nor "end document". The recorder keeps an aborted job in its list.
  EXPECT_EQ(printer.jobs[0].steps, (std::vector<std::string>{"begin document", "begin page", "abort"}));
  EXPECT_GT(tried, 1) << "lower resolutions are tried";
}

TEST(PrintBounds, ThePictureIsPlacedScaledAndKeptOnThePage) {
  struct Case {
    const char* what;
    vorne::Rect frame;  // top, left, bottom, right in points
    int dpi;
    print::DeviceRect printable;
    print::DeviceRect target;
  };
  // Device rectangles run left, top, right, bottom, unlike the frames. Sides are scaled by dpi /
  // 72 and truncated: at 600 dpi, 11 points give 91.67, so 91. A 1000 by 100 frame at 300 dpi is
  // 4166 by 416 dots; shrunk to 2400 wide, its height is 416 * 2400 / 4166 = 239.65, so 239.
  const print::DeviceRect letter{0, 0, 2400, 3200};
  // clang-format off
  const Case cases[] = {
      {"a frame at (20, 30) is moved to (0, 0)", {30, 20, 130, 220}, 72, letter, {0, 0, 200, 100}},
      {"600 dpi: times 8.333, truncated", {0, 0, 7, 11}, 600, {0, 0, 9000, 9000}, {0, 0, 91, 58}},
      {"placed at the printable top left", {0, 0, 10, 10}, 300, {40, 50, 2440, 3250}, {40, 50, 81, 91}},
      {"wider than 16 bits once scaled: drawn whole", {0, 0, 100, 4000}, 600, {0, 0, 40000, 5000}, {0, 0, 33333, 833}},
      {"wider than the page: shrunk to fit, proportions kept", {0, 0, 100, 1000}, 300, letter, {0, 0, 2400, 239}},
      {"taller than the page: shrunk to fit", {0, 0, 2000, 100}, 300, letter, {0, 0, 159, 3200}},
  };
  // clang-format on
  for (const Case& c : cases) {
    printing::PrintRecord record;
    printing::SetPICTBounds(record, c.frame);
    // SetPICTBounds moves the frame to the origin, so the target's position comes from the
    // printable area alone.
    EXPECT_EQ(record.bounds.top, 0) << c.what;
    EXPECT_EQ(record.bounds.left, 0) << c.what;
    const print::DeviceRect target = printing::PrintTarget(record.bounds, printing::kPointsPerInch, c.dpi, c.printable);
    EXPECT_EQ(target, c.target) << c.what << ": " << target.left << "," << target.top << "," << target.right << ","
                                << target.bottom;
  }
}

TEST(PrintBounds, OutlinesArePlacedAtTheirSizeInDotsOrShrunkToFit) {
  struct Case {
    const char* what;
    double width, height;  // points
    int dpi;
    print::DeviceRect printable;
    print::DeviceRect target;
  };
  // Outlines are rounded where pictures are truncated: 95.428 points at 300 dpi are 397.6 dots, so
  // 398, and 10 points are 41.67, so 42. The 0.01 point width would round to 0 and is raised to 1.
  // A width of 1152 points is 4800 dots, halved to fit 2400, which takes the height from 300 to
  // 150.
  const print::DeviceRect letter{40, 50, 2440, 3250};
  // clang-format off
  const Case cases[] = {
      {"at its size, rounded to dots", 95.428, 23.865, 300, letter, {40, 50, 40 + 398, 50 + 99}},
      {"600 dpi", 72, 36, 600, letter, {40, 50, 40 + 600, 50 + 300}},
      {"a hairline keeps a dot", 0.01, 10, 300, letter, {40, 50, 41, 50 + 42}},
      {"wider than the page: shrunk, proportions kept", 1152, 72, 300, letter, {40, 50, 2440, 50 + 150}},
      {"taller than the page: shrunk", 72, 1536, 300, letter, {40, 50, 40 + 150, 3250}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const print::DeviceRect target = printing::OutlineTarget(c.width, c.height, c.dpi, c.printable);
    EXPECT_EQ(target, c.target) << c.what << ": " << target.left << "," << target.top << "," << target.right << ","
                                << target.bottom;
  }
}

TEST(PrintBounds, PicturesAreMadeAtThePrintersResolutionUpTo1200Dpi) {
  // Up to 1200 the printer's resolution is used unchanged; 2400 and 4800 both come down to 1200,
  // which limits the size of the picture to be made.
  for (auto [printer, picture] : {std::pair{300, 300}, {600, 600}, {1200, 1200}, {2400, 1200}, {4800, 1200}})
    EXPECT_EQ(printing::PictureDpi(printer), picture) << printer;
  EXPECT_EQ(printing::MyGetDocumentNumPagesInDoc({}), 1u);
}

}  // namespace
