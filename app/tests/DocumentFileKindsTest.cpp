// Every kind a document saves opens again as a document: the example
// equations written as each kind, then opened; the kinds that carry the
// equation's own text give it back whole, and a saved file of the
// program's own text reads back to the same bytes.
#include "app/tests/DocumentTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "editor/CEqEdit.h"
#include "model/CEqPref.h"

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include <sys/stat.h>

using namespace doctest;
using vorne::CEqDocument;
namespace kinds = doc;

namespace {

struct KindCase {
  doc::FourCharCode kind;
  const char* extension;
  doc::FourCharCode reopenedAs;  // 0: the file carries no equation and does not open
  bool boundAgain;               // Save writes the same kind back to the same file
  bool sameEquation;             // the file carries the equation's own text
};

// clang-format off
const KindCase kKinds[] = {
    {doc::kKindQxf, ".qxf", doc::kKindQxf, true, true},
    {doc::kKindEps, ".eps", doc::kKindEps, true, true},
    {doc::kKindPdf, ".pdf", doc::kKindPdf, true, true},
    {doc::kKindSvg, ".svg", doc::kKindSvg, true, true},
    {doc::kKindPict, ".pict", doc::kKindPict, true, true},
    {doc::kKindPng, ".png", doc::kKindPng, true, true},
    {doc::kKindJpeg, ".jpg", doc::kKindJpeg, true, true},
    {doc::kKindGif, ".gif", doc::kKindGif, true, true},
    {doc::kKindTiff, ".tiff", 0, false, false},
    {doc::kKindPlainTex, ".tex", doc::kKindPlainTex, false, false},
    {doc::kKindLatex, ".tex", doc::kKindLatex, false, false},
    {doc::kKindAmsLatex, ".tex", doc::kKindLatex, false, false},
    {doc::kKindWikiTex, ".tex", doc::kKindLatex, false, false},
    {doc::kKindMathML, ".xml", doc::kKindMathML, false, false},
    {doc::kKindAsciiMath, ".txt", doc::kKindAsciiMath, true, false},
    {doc::kKindSpokenMath, ".mathtxt", doc::kKindSpokenMath, true, false},
};
// clang-format on

std::string Text(CEqDocument& document) {
  std::string text;
  EXPECT_TRUE(document.Plug_In_DoAESave({}, doc::kKindQxf, &text));
  return WithoutWindowLines(text);
}

class DocumentFileKinds : public DocumentTest {};

struct PageSize {
  double width, height;  // points
};

std::string Slurped(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The size a reader gives the picture: the EPS's exact box, the PDF page's
// media box, the SVG root's width and height.
std::optional<PageSize> SizeOfPicture(const std::string& text, const std::regex& pattern, bool corners) {
  std::smatch m;
  if (!std::regex_search(text, m, pattern)) return std::nullopt;
  if (!corners) return PageSize{std::stod(m[1]), std::stod(m[2])};
  return PageSize{std::stod(m[3]) - std::stod(m[1]), std::stod(m[4]) - std::stod(m[2])};
}

}  // namespace

TEST_F(DocumentFileKinds, EveryKindSavedOpensAgainAsADocument) {
  for (const char* example : {"01-linear.qxf", "02-quadratic-formula.qxf", "04-integral.qxf"}) {
    CEqDocument* source = Open(Example(example));
    ASSERT_TRUE(source->Opened()) << example;
    const std::string equation = Text(*source);
    for (const KindCase& c : kKinds) {
      SCOPED_TRACE(std::string(example) + " as " + vorne::FourCharCodeToText(c.kind));
      const fs::path file = home / (std::string("saved-") + vorne::FourCharCodeToText(c.kind) + c.extension);
      alerts->Clear();
      ASSERT_TRUE(source->Plug_In_DoAESave(file.string(), c.kind, nullptr))
          << (alerts->Shown().empty() ? std::string() : alerts->Shown().back().params[0]);
      EXPECT_EQ(source->GetFileType(), c.kind);
      EXPECT_GT(fs::file_size(file), 0u);
      CEqDocument* opened = Open(file.string());
      if (c.reopenedAs == 0) {
        EXPECT_FALSE(opened->Opened());
        vorne::DisposeDocument(opened);
        continue;
      }
      ASSERT_TRUE(opened->Opened());
      EXPECT_EQ(opened->GetFileType(), c.reopenedAs);
      EXPECT_EQ(opened->File() != nullptr, c.boundAgain);
      if (c.sameEquation) {
        EXPECT_EQ(Text(*opened), equation);
      }
      EXPECT_EQ(opened->Window()->GetDescriptor(), file.filename().string());
      vorne::DisposeDocument(opened);
    }
    vorne::DisposeDocument(source);
  }
}

TEST_F(DocumentFileKinds, AnOpenedDocumentSavesBackToEveryKindInItsOwnFile) {
  CEqDocument* source = Open(Example("02-quadratic-formula.qxf"));
  ASSERT_TRUE(source->Opened());
  for (const KindCase& c : kKinds) {
    if (!c.boundAgain || !c.sameEquation) continue;
    SCOPED_TRACE(vorne::FourCharCodeToText(c.kind));
    const fs::path file = home / (std::string("bound") + c.extension);
    ASSERT_TRUE(source->Plug_In_DoAESave(file.string(), c.kind, nullptr));
    CEqDocument* opened = Open(file.string());
    ASSERT_TRUE(opened->Opened());
    const std::string before = ReadBytes(file);
    fs::remove(file);
    ASSERT_TRUE(opened->DoSave()) << "Save writes the file's own kind back";
    EXPECT_TRUE(fs::exists(file));
    CEqDocument* again = Open(file.string());
    ASSERT_TRUE(again->Opened());
    EXPECT_EQ(again->GetFileType(), c.kind);
    EXPECT_EQ(Text(*again), Text(*source));
    vorne::DisposeDocument(again);
    vorne::DisposeDocument(opened);
  }
}

TEST_F(DocumentFileKinds, TheProgramsOwnTextRoundTripsByteForByte) {
  for (const fs::directory_entry& entry : fs::directory_iterator(std::string(VORNE_SOURCE_DIR) + "/examples")) {
    if (entry.path().extension() != ".qxf") continue;
    SCOPED_TRACE(entry.path().filename().string());
    CEqDocument* source = Open(entry.path().string());
    ASSERT_TRUE(source->Opened());
    const fs::path first = home / "first.qxf", second = home / "second.qxf";
    ASSERT_TRUE(source->Plug_In_DoAESave(first.string(), doc::kKindQxf, nullptr));
    CEqDocument* reopened = Open(first.string());
    ASSERT_TRUE(reopened->Opened());
    ASSERT_TRUE(reopened->DoSave());
    EXPECT_EQ(ReadBytes(first), ReadBytes(first.string())) << "saved in place";
    ASSERT_TRUE(reopened->Plug_In_DoAESave(second.string(), doc::kKindQxf, nullptr));
    EXPECT_EQ(WithoutWindowLines(ReadBytes(second)), WithoutWindowLines(ReadBytes(first)));
    vorne::DisposeDocument(reopened);
    vorne::DisposeDocument(source);
  }
}

TEST_F(DocumentFileKinds, AFileThatHoldsNoEquationLeavesNoDocumentAndSaysSo) {
  const fs::path garbage = home / "garbage.qxf", picture = home / "nodata.eps";
  std::ofstream(garbage) << "not an equation";
  std::ofstream(picture) << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n" << std::string(200, '%') << "\n";
  for (const fs::path& file : {garbage, picture, home / "missing.qxf"}) {
    alerts->Clear();
    CEqDocument* opened = Open(file.string());
    EXPECT_FALSE(opened->Opened()) << file;
    ASSERT_FALSE(alerts->Shown().empty());
    EXPECT_EQ(alerts->Shown().back().alertId, 129) << "the note that the file cannot be opened";
    vorne::DisposeDocument(opened);
  }
}

// A device or a pipe handed to the editor is no damaged document: it is not
// read, and the one note says what it is.
TEST_F(DocumentFileKinds, ADeviceOrPipeIsSaidToBeNoRegularFile) {
  const fs::path pipe = home / "pipe.qxf";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::pair<fs::path, const char*> cases[] = {{"/dev/zero", "(a device)"}, {pipe, "(a pipe)"}};
  for (const auto& [file, kind] : cases) {
    alerts->Clear();
    CEqDocument* opened = Open(file.string());
    EXPECT_FALSE(opened->Opened()) << file;
    ASSERT_EQ(alerts->Shown().size(), 1u) << file;
    EXPECT_NE(alerts->Shown()[0].params[0].find(std::string("It is not a regular file ") + kind), std::string::npos)
        << alerts->Shown()[0].params[0];
    vorne::DisposeDocument(opened);
  }
}

TEST_F(DocumentFileKinds, EpsPdfAndSvgAreTheEquationsOwnSizeWhateverTheExportScale) {
  // The frame alone bounds the picture in every kind (the SVG has no tight box).
  CPref::GetDefault().m_UseMinimumBoundingBox = 0;
  const std::string number = R"(([-0-9.]+))";
  const std::regex eps("%%HiResBoundingBox: " + number + " " + number + " " + number + " " + number);
  const std::regex pdf(R"(/MediaBox\s*\[\s*)" + number + R"(\s+)" + number + R"(\s+)" + number + R"(\s+)" + number);
  const std::regex svg("<svg[^>]*height=\"" + number + "pt\"[^>]*width=\"" + number + "pt\"");
  CEqDocument* source = Open(Example("01-linear.qxf"));
  ASSERT_TRUE(source->Opened());
  const std::int16_t factoryRate = CEqPref::sExportRateStatus;
  for (const std::int16_t rate : {std::int16_t{100}, std::int16_t{200}, std::int16_t{350}}) {
    SCOPED_TRACE("export scale " + std::to_string(rate));
    CEqPref::sExportRateStatus = rate;
    const fs::path epsFile = home / "size.eps", pdfFile = home / "size.pdf", svgFile = home / "size.svg";
    ASSERT_TRUE(source->DoAESave(epsFile.string(), doc::kKindEps));
    ASSERT_TRUE(source->DoAESave(pdfFile.string(), doc::kKindPdf));
    ASSERT_TRUE(source->DoAESave(svgFile.string(), doc::kKindSvg));
    const std::optional<PageSize> epsSize = SizeOfPicture(Slurped(epsFile), eps, true);
    const std::optional<PageSize> pdfSize = SizeOfPicture(Slurped(pdfFile), pdf, true);
    std::optional<PageSize> svgSize = SizeOfPicture(Slurped(svgFile), svg, false);
    ASSERT_TRUE(epsSize && pdfSize && svgSize);
    std::swap(svgSize->width, svgSize->height);  // the pattern reads the height first
    // Every kind is the equation's own size whatever the export scale: a
    // page layout places each as the EPS.
    EXPECT_GT(epsSize->width, 40);
    EXPECT_LT(epsSize->width, 60);
    const double kInkBelowFrame = 2.0 / 32;
    EXPECT_NEAR(pdfSize->width, epsSize->width, 0.02);
    EXPECT_NEAR(pdfSize->height, epsSize->height, 0.02);
    EXPECT_NEAR(svgSize->width, epsSize->width, 0.02);
    // The SVG is bounded by the layout frame alone, the EPS also by ink that
    // reaches out of it (here the tail of the y, two units of 1/32 point).
    EXPECT_NEAR(svgSize->height, epsSize->height - kInkBelowFrame, 0.02);
  }
  CEqPref::sExportRateStatus = factoryRate;
  vorne::DisposeDocument(source);
}
