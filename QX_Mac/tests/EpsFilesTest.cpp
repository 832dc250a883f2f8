// Whole equation EPS files: the baseline-display flag changed in place, and
// the built-in empty equation.
#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/EpsHeader.h"
#include "PluginTestSupport.h"
#include "export/eps/EpsFile.h"
#include "export/readback/EpsDataBlock.h"
#include "platform/fs/FinderInfo.h"
#include "platform/fs/UserFolders.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"

#include <sys/stat.h>

namespace vorne::qxplugin::test {
namespace {

// Lines end in bare carriage returns, and the flag is a single digit, so switching it between 0
// and 1 keeps the file length and every later byte offset.
const std::string kEps =
    "%!PS-Adobe-2.0 EPSF-1.2\r%%BoundingBox: 0 0 30 10\r%%EndComments\r/QXDEF save def\r/SHOWBSLINE 0 def\rend\r";

class EpsFilesTest : public PluginTest {
 protected:
  // Writes the bytes to one fixed path under the test's home folder, places that file in a new
  // document, and points `frame` and `graphic` at the result. A second call overwrites the file
  // and both references, so earlier placements must not be used afterwards.
  std::string Placed(const std::string& bytes) {
    const std::string path = home.Path() + "/eq.eps";
    WriteBytes(path, bytes);
    const pagehost::DocumentId doc = host.NewDocument();
    frame = host.PlaceFileInFrame(doc, path, {0, 0, 30, 10});
    graphic = {doc, host.Children(frame).at(0)};
    return path;
  }
  pagehost::ItemRef frame;
  pagehost::ItemRef graphic;
};

TEST_F(EpsFilesTest, TheFlagIsToggledAndNothingElseChanges) {
  const std::string path = Placed(kEps);
  // Setting Finder info can fail, for instance where the file system does not support it, so type
  // and creator are compared further down only if this write succeeded.
  const bool attributes = WriteFinderInfo(path, FourCharCodeFromText("EPSF"), FourCharCodeFromText("BVQX")) == 0;
  EXPECT_EQ(SetBaselineFlag(context, frame, path, 1), 1);
  std::string expected = kEps;
  // The offset counts from the slash: "/SHOWBSLINE " takes bytes 0 to 11, so the digit is byte 12.
  expected[kEps.find("/SHOWBSLINE 0") + kShowBaselineDigitOffset] = '1';
  EXPECT_EQ(ReadBytes(path), expected);
  // The frame was passed in, yet the link update is counted on the graphic inside it.
  EXPECT_EQ(host.LinkUpdates(graphic), 1);
  if (attributes) {
    const std::optional<FinderInfo> info = ReadFinderInfo(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type, FourCharCodeFromText("EPSF"));
    EXPECT_EQ(info->creator, FourCharCodeFromText("BVQX"));
  }
  // This time the graphic itself is passed, which must work like the frame; setting 0 again has to
  // give back the original bytes exactly.
  EXPECT_EQ(SetBaselineFlag(context, graphic, path, 0), 1);
  EXPECT_EQ(ReadBytes(path), kEps);
}

TEST_F(EpsFilesTest, ALineNotOfTheFlagsFormLeavesTheFileUntouched) {
  const std::string cases[] = {
      "%!PS\r/SHOWBSLINE\rend\r",        // no digit at all: byte 12 would be the next line's
      "%!PS\r/SHOWBSLINE 1\r",           // the digit is the last byte: still a flag line
      "%!PS\r/SHOWBSLINEX 1 def\r",      // another name
      "%!PS\r%%BoundingBox: 0 0 1 1\r",  // no flag line
  };
  // Paired with `cases` by index. In the third case the X pushes the digit to byte 13, so byte 12
  // is a space.
  const std::int16_t results[] = {0, 1, 0, 0};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i]);
    const std::string path = Placed(cases[i]);
    const std::int16_t result = SetBaselineFlag(context, frame, path, 0);
    EXPECT_EQ(result, results[i]);
    if (result == 0) {
      EXPECT_EQ(ReadBytes(path), cases[i]);
    }
  }
  EXPECT_EQ(SetBaselineFlag(context, frame, home.Path() + "/missing.eps", 1), 0);
}

TEST_F(EpsFilesTest, APipeOrAFolderIsNotReadAsAnEquation) {
  const std::string fifo = home.Path() + "/pipe.eps";
  // Nothing opens this pipe for writing, so an ordinary blocking open for reading would hang the
  // test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  pagehost::PageRect box;
  float baseline = 0;
  bool flag = false;
  EXPECT_EQ(GetBaselineInfo(fifo, box, baseline, flag), 0);  // returns at once
  EXPECT_EQ(ReadEPS(home.Path(), 1 << 20), std::nullopt);
  // A file over the limit gives no result at all, not its first 1000 bytes.
  WriteBytes(home.Path() + "/big.eps", std::string(2000, '%'));
  EXPECT_EQ(ReadEPS(home.Path() + "/big.eps", 1000), std::nullopt);
  EXPECT_FALSE(IsEquationEpsFile(fifo));

  // An equation is recognised up to 307200 bytes, and no further.
  const std::string header = "%!PS\n%%QXFDataBegin\n%% AB\n%%QXFDataEnd\n%%EndComments\n";
  // Spaces pad the same valid header to the exact size, so the two files differ by one byte of
  // padding and only the length can decide the outcome.
  WriteBytes(home.Path() + "/eq.eps", header + std::string(307200 - header.size(), ' '));
  EXPECT_TRUE(IsEquationEpsFile(home.Path() + "/eq.eps"));
  WriteBytes(home.Path() + "/eq.eps", header + std::string(307201 - header.size(), ' '));
  EXPECT_FALSE(IsEquationEpsFile(home.Path() + "/eq.eps"));
}

TEST_F(EpsFilesTest, TheEmptyEquationIsAnEquationEpsOfItsOwn) {
  const std::string& text = emptyQXEPSdata();
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // check.
  EXPECT_EQ(text.rfind("%!PS-Adobe-2.0 EPSF-1.2\n%%BoundingBox: 0.000 0.000 24.000 12.000\n"
                       "%%Creator: Quorvitex Tamsiven Edition\n%%Title: Equation Output\n"
                       "%%CreationDate: 2003.1.2\n%%DocumentFonts: \n%%Baseline: 12.000\n"
                       "%%Dimensions: H=0.167in, W=0.062in\n%%QXFDataBegin\n%% ",
                       0),
            0u);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  // The translate and the -1 scale turn the y axis over: y = 0 lands at 12, the top of the box,
  // and y = 12 at 0.
  EXPECT_NE(text.find("%%EndComments\n/QXDEF save def 40 dict begin\n1 -1 0.000 12.000 translate scale\n"
                      "/BUZ0fs 0 def /BUZ0cf 0 def\n"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 18), "end QXDEF restore\n");
  // The leading slash looks for the name as a literal, as in a definition; a mere call of the
  // procedure would not match.
  for (const char* procedure : {"BUZ0ellipse", "BUZ0sh", "BUZ0bsh", "BUZ0traptext", "BUZ0cat", "BUZ0ff", "BUZ0SF",
                                "BUZ0sf", "BUZ0vsf", "BUZ0line"})
    EXPECT_NE(text.find(std::string("/") + procedure), std::string::npos) << procedure;

  pagehost::PageRect box;
  float baseline = 0;
  bool flag = true;
  // The explicit view selects the overload that parses text; a std::string, as in the pipe test,
  // is taken as a path.
  GetBaselineInfo(std::string_view(text), box, baseline, flag);
  EXPECT_EQ(box, (pagehost::PageRect{0, 0, 24, 12}));
  EXPECT_EQ(baseline, 12.0f);
  std::string data;
  ASSERT_EQ(getQXDataFromQXEPS(text, data), QXDataStatus::kComplete);
  const std::optional<std::string> qxf = eps::EquationTextFromEpsOrPdf(text);
  ASSERT_TRUE(qxf);
  // The equation model is shared static state, so it is reset before loading and again at the end.
  // The load uses EXPECT, which does not leave the test, so the final reset runs even when loading
  // fails.
  CEqPref::ResetModelDefaults();
  CEqn::eq_reset_process_tables();
  CEqn::eq_set_factory_defaults();
  std::string error;
  EXPECT_TRUE(eps::LoadEquationText(*qxf, error)) << error;
  CEqPref::ResetModelDefaults();
  CEqn::eq_reset_process_tables();
}

TEST_F(EpsFilesTest, TheEmptyEquationFileIsWrittenIntoTheTemporaryFolderAndRewrittenWhenAltered) {
  std::string path;
  ASSERT_TRUE(EnsureEmptyEquationFile(path));
  EXPECT_EQ(path, home.Path() + "/.cache/Quorvitex/EQ-temp.eqdb/EmptyEquation.eps");
  EXPECT_EQ(ReadBytes(path), emptyQXEPSdata());
  // Other bytes under that name are never reused as the new equation.
  for (const std::string& other : {std::string("kept"), emptyQXEPSdata() + "%", emptyQXEPSdata().substr(1)}) {
    WriteBytes(path, other);
    ASSERT_TRUE(EnsureEmptyEquationFile(path));
    EXPECT_EQ(ReadBytes(path), emptyQXEPSdata());
  }
}

}  // namespace
}  // namespace vorne::qxplugin::test
