// Print and Page Setup on Qt's print support, into a PDF file through the
// accepted-dialog hook: one page whatever the range, the equation's ink at
// the printable area's top left as the renderer draws it at the same
// resolution, its text kept as text in the program's embedded fonts, a
// landscape page after Page Setup, and what the user is told when the job is
// cancelled or cannot be written; and the page a printer gets, drawn as
// outlines through the printer's painter.
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/document/CEqDocument.h"
#include "platform/print/qt/QtPrinting.h"
#include "platform/tests/MissingTool.h"
#include "platform/ui/Alerts.h"

#include <cairo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

extern char** environ;

using namespace vorne;
namespace fs = std::filesystem;

namespace {

// The page is printed at this resolution (the page format's) and read back at it.
constexpr int kPrintDpi = 300;
// The paper's layout is given in points.
constexpr int kPointsPerInch = 72;
// The renderer's rate nearest 300 dpi: 300 / 72, in percent.
constexpr const char* kMatchingRate = "417";
// Ink edges may lie this many dots apart: the two drawings round at rates
// 0.1 % apart, and the bitmap is resampled into the page.
constexpr int kEdgeTolerance = 4;
// The printer's outlines may hold this much more or less ink than the PDF
// file's text: Ghostscript widens filled outlines a little and draws text
// in hinted fonts, about a fifth lighter; half the glyphs missing is more.
constexpr double kInkTolerance = 0.3;

// Runs a program with an argument vector (no shell). The program's own
// leaks at exit (the font library's caches) are not what is checked here.
int RunTool(const std::vector<std::string>& args) {
  std::vector<std::string> environment = {"ASAN_OPTIONS=detect_leaks=0"};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) environment.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The pages of a PDF drawn by Ghostscript into grey PNG files.
std::vector<fs::path> Pages(const fs::path& pdf, const fs::path& folder) {
  fs::create_directories(folder);
  // Smoothed as a viewer shows a page, so that ink compares with the renderer's.
  RunTool({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-dGraphicsAlphaBits=4",
           "-dTextAlphaBits=4", "-r" + std::to_string(kPrintDpi), "-sOutputFile=" + (folder / "page-%d.png").string(),
           pdf.string()});
  std::vector<fs::path> pages;
  for (int i = 1; fs::exists(folder / ("page-" + std::to_string(i) + ".png")); ++i)
    pages.push_back(folder / ("page-" + std::to_string(i) + ".png"));
  return pages;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct InkBox {
  int width = 0, height = 0;                       // of the image
  int left = 0, top = 0, right = -1, bottom = -1;  // of the clear ink
  int dark = 0;                                    // dots of clear ink
};

InkBox InkOf(const fs::path& png) {
  InkBox box;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return box;
  }
  box.width = cairo_image_surface_get_width(surface);
  box.height = cairo_image_surface_get_height(surface);
  box.left = box.width;
  box.top = box.height;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x) {
      const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      // A transparent pixel (the renderer's PNG) is seen over white.
      const unsigned clear = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 ? 255 - (p >> 24) : 0;
      const unsigned darkest = std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) + clear;
      if (darkest >= 128) continue;
      ++box.dark;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  cairo_surface_destroy(surface);
  return box;
}

struct PrintRun {
  std::vector<AlertRecord> alerts;
  std::optional<print::PageFormat> format;
};

// Opens the example in the program and runs `commands` on its document with the printer given.
PrintRun RunPrint(const std::string& name, print::QtPrintBackEnd& printer, const std::vector<ui::CommandT>& commands) {
  desktoptest::TestHome home("print-" + name);
  const fs::path example = fs::path(VORNE_SOURCE_DIR) / "examples" / "02-quadratic-formula.qxf";
  PrintRun run;
  desktoptest::RunProgram(
      {ui::kAEOpenDocuments, {example.string()}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        CEqDocument* document = DocumentOf(theApp->WindowList()[0]);
        ASSERT_NE(document, nullptr);
        for (ui::CommandT command : commands) document->ObeyCommand(command, nullptr);
        run.alerts = alerts->Shown();
        run.format = document->PageFormat();
      });
  return run;
}

class DesktopPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access("/usr/bin/gs", X_OK) != 0) VORNE_SKIP_FOR_MISSING_TOOL("Ghostscript is not installed");
    folder = fs::temp_directory_path() / ("vorne-print-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  fs::path folder;
};

TEST_F(DesktopPrint, AllPagesAndARangeBothGiveOnePageWithTheEquationAtTheTopLeft) {
  for (std::uint32_t last : {print::kAllPages, 5u}) {
    const fs::path pdf = folder / ("all-" + std::to_string(last) + ".pdf");
    print::QtPrintBackEnd printer;
    printer.acceptPrintDialog = print::AcceptedPrintDialog{pdf.string(), 1, last};
    const PrintRun run = RunPrint("pages", printer, {ui::kCmdPrint});
    EXPECT_TRUE(run.alerts.empty()) << "no alert on success";
    const std::vector<fs::path> pages = Pages(pdf, folder / ("pages-" + std::to_string(last)));
    ASSERT_EQ(pages.size(), 1u) << last;
    const InkBox page = InkOf(pages[0]);
    EXPECT_LT(page.width, page.height) << "portrait";

    // The renderer's picture of the same equation at the same resolution.
    const fs::path rendered = folder / "rendered.png";
    ASSERT_EQ(RunTool({std::string(VORNE_BINARY_DIR) + "/tools/qxrender/qxrender",
                       (fs::path(VORNE_SOURCE_DIR) / "examples" / "02-quadratic-formula.qxf").string(),
                       rendered.string(), "--rate", kMatchingRate}),
              0);
    const InkBox picture = InkOf(rendered);
    ASSERT_GE(picture.right, 0);
    ASSERT_GE(page.right, 0);
    EXPECT_NEAR(page.right - page.left, picture.right - picture.left, kEdgeTolerance);
    EXPECT_NEAR(page.bottom - page.top, picture.bottom - picture.top, kEdgeTolerance);
    // The picture lies in the page's top left corner: its ink as far in as
    // the picture's own, plus the page's margin of at most an inch.
    EXPECT_GE(page.left, picture.left);
    EXPECT_LE(page.left, picture.left + kPrintDpi + kEdgeTolerance);
    EXPECT_LE(page.top, picture.top + kPrintDpi + kEdgeTolerance);
  }
}

TEST_F(DesktopPrint, APdfFileHoldsTheEquationAsTextInEmbeddedFontsAtThePrintableTopLeft) {
  const fs::path pdf = folder / "vector.pdf";
  print::QtPrintBackEnd printer;
  printer.acceptPrintDialog = print::AcceptedPrintDialog{pdf.string()};
  const PrintRun run = RunPrint("vector", printer, {ui::kCmdPrint});
  EXPECT_TRUE(run.alerts.empty());
  const std::string bytes = FileText(pdf);
  ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
  // Fonts embedded, and no bitmap of the equation.
  EXPECT_NE(bytes.find("/FontFile"), std::string::npos);
  EXPECT_EQ(bytes.find("/Image"), std::string::npos);
  // The letters of x = (-b +- sqrt(b^2 - 4ac)) / 2a come back out as text.
  const fs::path text = folder / "vector.txt";
  RunTool({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite", "-sOutputFile=" + text.string(),
           pdf.string()});
  const std::string letters = FileText(text);
  for (char letter : {'x', 'a', 'b', 'c', '4', '2'})
    EXPECT_NE(letters.find(letter), std::string::npos) << letter << " in: " << letters;

  // The drawing starts at the printable area's top left: its ink no nearer
  // the paper's edge, and within the picture's own margin of it.
  const print::PaperLayout paper = printer.CreateSession()->Paper();
  const std::vector<fs::path> pages = Pages(pdf, folder / "vector");
  ASSERT_EQ(pages.size(), 1u);
  const InkBox page = InkOf(pages[0]);
  const fs::path rendered = folder / "vector-rendered.png";
  ASSERT_EQ(RunTool({std::string(VORNE_BINARY_DIR) + "/tools/qxrender/qxrender",
                     (fs::path(VORNE_SOURCE_DIR) / "examples" / "02-quadratic-formula.qxf").string(), rendered.string(),
                     "--rate", kMatchingRate}),
            0);
  const InkBox picture = InkOf(rendered);
  ASSERT_GE(page.right, 0);
  ASSERT_GE(picture.right, 0);
  const int printableLeft = static_cast<int>(paper.printableLeft * kPrintDpi / kPointsPerInch);
  const int printableTop = static_cast<int>(paper.printableTop * kPrintDpi / kPointsPerInch);
  EXPECT_GE(page.left, printableLeft);
  EXPECT_LE(page.left, printableLeft + picture.left + kEdgeTolerance);
  EXPECT_GE(page.top, printableTop);
  EXPECT_LE(page.top, printableTop + picture.top + kEdgeTolerance);
  EXPECT_NEAR(page.right - page.left, picture.right - picture.left, kEdgeTolerance);
  EXPECT_NEAR(page.bottom - page.top, picture.bottom - picture.top, kEdgeTolerance);
}

TEST_F(DesktopPrint, APrinterGetsTheEquationAsOutlinesWhereThePdfFileHasItNotAPicture) {
  // Drawn through the printer's painter, as a CUPS printer's page is; and
  // into a PDF file, as Save As PDF draws it.
  std::map<bool, InkBox> pages;
  for (bool throughPainter : {true, false}) {
    const std::string name = throughPainter ? "printer" : "file";
    const fs::path pdf = folder / (name + ".pdf");
    print::QtPrintBackEnd printer;
    printer.acceptPrintDialog = print::AcceptedPrintDialog{pdf.string()};
    printer.acceptPrintDialog->throughPainter = throughPainter;
    const PrintRun run = RunPrint(name, printer, {ui::kCmdPrint});
    EXPECT_TRUE(run.alerts.empty()) << name;
    const std::string bytes = FileText(pdf);
    ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u) << name;
    EXPECT_EQ(bytes.find("/Subtype /Image"), std::string::npos) << name << ": no picture of the equation";
    if (throughPainter) {
      EXPECT_EQ(bytes.find("/FontFile"), std::string::npos) << "outlines, not the PDF file's page";
    }
    const std::vector<fs::path> rendered = Pages(pdf, folder / name);
    ASSERT_EQ(rendered.size(), 1u) << name;
    pages[throughPainter] = InkOf(rendered[0]);
    ASSERT_GE(pages[throughPainter].right, 0) << name;
  }
  // Both at the printable area's top left at the equation's size.
  const InkBox& printed = pages[true];
  const InkBox& file = pages[false];
  EXPECT_NEAR(printed.left, file.left, kEdgeTolerance);
  EXPECT_NEAR(printed.top, file.top, kEdgeTolerance);
  EXPECT_NEAR(printed.right, file.right, kEdgeTolerance);
  EXPECT_NEAR(printed.bottom, file.bottom, kEdgeTolerance);
  // The same ink: every glyph and rule is there (Ghostscript draws text in
  // hinted fonts a little lighter than the same outlines filled).
  EXPECT_NEAR(printed.dark, file.dark, file.dark * kInkTolerance) << printed.dark << " dots against " << file.dark;
}

TEST_F(DesktopPrint, PageSetupLandscapeLastsForTheDocumentsJobs) {
  const fs::path pdf = folder / "landscape.pdf";
  print::QtPrintBackEnd printer;
  printer.acceptPageSetup = print::AcceptedPageSetup{print::Orientation::kLandscape};
  printer.acceptPrintDialog = print::AcceptedPrintDialog{pdf.string()};
  const PrintRun run = RunPrint("landscape", printer, {ui::kCmdPageSetup, ui::kCmdPrint, ui::kCmdPrint});
  EXPECT_TRUE(run.alerts.empty());
  ASSERT_TRUE(run.format);
  EXPECT_EQ(run.format->orientation, print::Orientation::kLandscape);
  const std::vector<fs::path> pages = Pages(pdf, folder / "landscape");
  ASSERT_EQ(pages.size(), 1u);
  const InkBox page = InkOf(pages[0]);
  EXPECT_GT(page.width, page.height) << "landscape";
}

TEST_F(DesktopPrint, CancelTellsNothingAndAMissingFolderTellsTheStatus) {
  {
    print::QtPrintBackEnd printer;
    printer.cancelDialogs = true;
    printer.acceptPrintDialog = print::AcceptedPrintDialog{(folder / "cancelled.pdf").string()};
    const PrintRun run = RunPrint("cancel", printer, {ui::kCmdPrint});
    EXPECT_TRUE(run.alerts.empty());
    EXPECT_FALSE(fs::exists(folder / "cancelled.pdf"));
  }
  {
    print::QtPrintBackEnd printer;
    printer.acceptPrintDialog = print::AcceptedPrintDialog{(folder / "missing" / "out.pdf").string()};
    const PrintRun run = RunPrint("missing", printer, {ui::kCmdPrint});
    ASSERT_EQ(run.alerts.size(), 1u);
    EXPECT_EQ(run.alerts[0].kind, AlertKind::Stop);
    EXPECT_NE(run.alerts[0].params[0].find(std::to_string(print::kPrintJobFailed)), std::string::npos)
        << run.alerts[0].params[0];
    EXPECT_FALSE(fs::exists(folder / "missing"));
  }
}

}  // namespace
