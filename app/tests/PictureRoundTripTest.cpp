// Every example equation exported as each picture kind, the file's kind
// detected, the equation read back and compared with the text the picture
// was made from; the files are checked by outside readers where present.
#include "app/files/CFileInspector.h"
#include "app/files/EquationFromFile.h"
#include "app/picture/PictureExport.h"
#include "export/codec/SixBitText.h"
#include "export/pdf/EpsToPdf.h"
#include "export/tests/eps/EpsTestSupport.h"
#include "foundation/HMemory.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/FileReplace.h"
#include "platform/tests/MissingTool.h"

#include <unistd.h>

namespace picture::test {
namespace {

namespace fs = std::filesystem;
using eps::test::EpsTest;
using eps::test::ExampleFiles;
using eps::test::RunProgram;
using eps::test::Slurp;

// One row of the export test. carriesData works on both sides: it decides whether equation data
// goes into ExportPicture, and whether reading the file back must return the text or fail with "no
// equation data". The TIFF row is the one with false.
struct KindCase {
  const char* extension;
  vorne::FourCharCode kind;
  bool carriesData;
};

// clang-format off
const KindCase kKinds[] = {
    {".png", vorne::FourCharCodeFromText("PNGf"), true},  {".jpg", vorne::FourCharCodeFromText("JPEG"), true},
    {".tif", vorne::FourCharCodeFromText("TIFF"), false}, {".gif", vorne::FourCharCodeFromText("GIFf"), true},
    {".pict", vorne::FourCharCodeFromText("PICT"), true},
};
// clang-format on

std::string FindProgram(const char* name) {
  // The first directory holding an executable of that name wins, and PATH is not consulted. An
  // empty result means the tool is absent, which callers test with empty() before running it.
  for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"}) {
    const std::string path = std::string(dir) + "/" + name;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// Gives each test a scratch directory for pictures and tool logs. The process id in its name keeps
// test processes running at the same time from overwriting each other's files.
class PictureRoundTrip : public EpsTest {
 protected:
  void SetUp() override {
    EpsTest::SetUp();
    dir_ = fs::temp_directory_path() / ("vorne-pictures-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code overload reports a failed removal here instead of throwing, so the base
    // class's TearDown still runs.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    EpsTest::TearDown();
  }
  fs::path dir_;
};

std::string OwnText(CEqn& eqn) {
  HString text;
  qxf::eq_save_all(eqn, text);
  return std::string(text.text(), static_cast<std::size_t>(text.length()));
}

// The result is binary, so its length comes from the handle's size and not from a terminating
// zero. The bytes are copied out while web still holds the handle.
std::string WebData(const std::string& own, BlockCompression compression = BlockCompression::kStandard) {
  HString text(own.c_str());
  HStHandle web(MakeQXFWebData(text, compression));
  return std::string(*web.Get(), static_cast<std::size_t>(get_handle_size(web.Get())));
}

TEST_F(PictureRoundTrip, EveryExampleComesBackFromEveryKind) {
  const std::string pngcheck = FindProgram("pngcheck"), tiffinfo = FindProgram("tiffinfo");
  const std::string python = FindProgram("python3");
  const PictureOptions options;
  for (const fs::path& file : ExampleFiles()) {
    auto eqn = Load(Slurp(file));
    ASSERT_TRUE(eqn) << file;
    // Saved before the drawing call gets the equation, so the files are compared with the equation
    // as it was loaded.
    const std::string own = OwnText(*eqn);
    std::string error;
    std::optional<EquationPicture> picture = eq_make_pictureForCAndP(*eqn, &own, options, error);
    ASSERT_TRUE(picture) << file << ": " << error;
    for (const KindCase& kind : kKinds) {
      // One drawn picture serves all the kinds. The made-up name "picture.png" only supplies an
      // extension, and the result is dereferenced unchecked, so each extension in kKinds must be
      // one PictureKindOfName knows.
      std::optional<std::string> bytes = ExportPicture(*PictureKindOfName(std::string("picture") + kind.extension),
                                                       *picture, kind.carriesData ? WebData(own) : "", options);
      ASSERT_TRUE(bytes) << file << kind.extension;
      const fs::path out = dir_ / (file.stem().string() + kind.extension);
      // An empty string means the write succeeded; otherwise the returned text shows up in the
      // failure.
      ASSERT_EQ(vorne::ReplaceFileContents(out.string(), *bytes), "");
      // Reset for each file, so a kind detected for the previous one cannot pass for this one's.
      vorne::FourCharCode detected = 0;
      files::EquationRead read = files::ReadEquationFromFile(out.string(), &detected);
      // Compared as text so that a failure prints the four letters and not two integers.
      EXPECT_EQ(vorne::FourCharCodeToText(detected), vorne::FourCharCodeToText(kind.kind)) << out;
      if (kind.carriesData) {
        ASSERT_TRUE(read.text) << out << ": " << read.error;
        EXPECT_EQ(*read.text, own) << out;
      } else {
        EXPECT_FALSE(read.text) << out;
        EXPECT_NE(read.error.find("no equation data"), std::string::npos) << read.error;
      }
    }
    // The outside readers open files the loop above wrote, so they must run after it. A missing
    // tool drops only its own check; the read-back above has already been tested.
    if (!pngcheck.empty()) {
      EXPECT_EQ(RunProgram({pngcheck, "-q", (dir_ / (file.stem().string() + ".png")).string()}, dir_ / "pngcheck.log"),
                0)
          << file << Slurp(dir_ / "pngcheck.log");
    }
    if (!tiffinfo.empty()) {
      EXPECT_EQ(RunProgram({tiffinfo, "-D", (dir_ / (file.stem().string() + ".tif")).string()}, dir_ / "tiffinfo.log"),
                0)
          << file << Slurp(dir_ / "tiffinfo.log");
    }
    if (!python.empty()) {
      // Pillow decodes the whole GIF (every LZW code) and the JPEG; a decoding fault raises.
      const std::string script = "import sys\nfrom PIL import Image\nfor f in sys.argv[1:]:\n  Image.open(f).load()\n";
      const int rc = RunProgram({python, "-c", script, (dir_ / (file.stem().string() + ".gif")).string(),
                                 (dir_ / (file.stem().string() + ".jpg")).string()},
                                dir_ / "pillow.log");
      // Python exits with 1 both for a missing Pillow and for a picture that fails to decode, so
      // the log has to tell them apart. Exit 1 with "No module named" skips the check; exit 1 with
      // a decoding error still fails, as does any other nonzero code.
      if (rc != 1 || Slurp(dir_ / "pillow.log").find("No module named") == std::string::npos) {
        EXPECT_EQ(rc, 0) << file << Slurp(dir_ / "pillow.log");
      }
    }
  }
}

// The picture file made from a text saves the equation before drawing it and
// leaves it as drawn: its bytes must equal those of an equation drawn, put
// back and saved afterwards, at the screen's rate and at another.
TEST_F(PictureRoundTrip, PictureFilesEqualThoseOfARestoredEquation) {
  PictureOptions transparentAt300;
  transparentAt300.resolutionDpi = 300;
  transparentAt300.whiteBackground = false;
  for (const PictureOptions& options : {PictureOptions{}, transparentAt300}) {
    for (const fs::path& file : ExampleFiles()) {
      const std::string text = Slurp(file);
      for (const char* extension : {".png", ".gif", ".jpg", ".tif"}) {
        const PictureKind kind = *PictureKindOfName(std::string("picture") + extension);
        // Loaded afresh for each extension, because drawing works on the equation itself and one
        // kind's run must not affect the next.
        auto eqn = Load(text);
        ASSERT_TRUE(eqn) << file;
        std::string error;
        // No saved text is passed here, unlike in the test above: the equation is saved only after
        // this call, by OwnText below. That order is what the comparison is about.
        std::optional<EquationPicture> drawn = eq_make_pictureForCAndP(*eqn, nullptr, options, error, PartsOf(kind));
        ASSERT_TRUE(drawn) << file << ": " << error;
        // The web data must be packed with the kind's own compression, since whole files are
        // compared byte for byte and WebData would otherwise use kStandard. TIFF gets an empty
        // string because it carries no equation.
        const std::string webData =
            kind == PictureKind::kTiff ? std::string() : WebData(OwnText(*eqn), WebDataCompressionOf(kind));
        const std::optional<std::string> restored = ExportPicture(kind, *drawn, webData, options);
        // Starts from the file's text, not from eqn, so the two results share no equation object.
        const std::optional<std::string> made = EquationPictureFileBytes(text, kind, options, error);
        ASSERT_TRUE(restored && made) << file << extension << ": " << error;
        // EXPECT_TRUE on the comparison keeps the binary contents of both files out of the failure
        // message.
        EXPECT_TRUE(*made == *restored) << file << extension << " at " << options.resolutionDpi << " dpi";
      }
    }
  }
}

TEST_F(PictureRoundTrip, EveryExampleComesBackFromItsPdf) {
  const std::string gs = FindProgram("gs");
  // Ghostscript's absence skips this whole test, read-back included, where the picture test above
  // leaves out only the tool's check.
  if (gs.empty()) VORNE_SKIP_FOR_MISSING_TOOL("Ghostscript is not installed");
  for (const fs::path& file : ExampleFiles()) {
    auto eqn = Load(Slurp(file));
    ASSERT_TRUE(eqn) << file;
    const std::string own = OwnText(*eqn);
    eps::EpsSettings settings = eps::test::FixedSettings();
    // Set before the settings are used, because both Export and EPSToPDF take them and must agree
    // that the EPS is meant for a PDF.
    settings.forPdf = true;
    std::optional<std::string> pdf = eps::EPSToPDF(eqn.get(), Export(*eqn, settings), settings);
    ASSERT_TRUE(pdf) << file;
    const fs::path out = dir_ / (file.stem().string() + ".pdf");
    ASSERT_EQ(vorne::ReplaceFileContents(out.string(), *pdf), "");
    vorne::FourCharCode detected = 0;
    files::EquationRead read = files::ReadEquationFromFile(out.string(), &detected);
    // The code has four characters, so the trailing space belongs to it.
    EXPECT_EQ(vorne::FourCharCodeToText(detected), "PDF ");
    ASSERT_TRUE(read.text) << out << ": " << read.error;
    EXPECT_EQ(*read.text, own) << out;
    // The nullpage device runs through the pages and discards the output, so the exit code alone
    // tells whether Ghostscript could interpret the file.
    EXPECT_EQ(
        RunProgram({gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", out.string()}, dir_ / "gs.log"),
        0)
        << file << Slurp(dir_ / "gs.log");
  }
}

}  // namespace
}  // namespace picture::test
