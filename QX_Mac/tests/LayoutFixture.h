// One simulated-host layout the tests of equation items share: a free
// equation frame, an inline equation in a story, a text frame, a frame with
// two children (one an equation EPS), an oversized equation EPS and a
// picture without equation data. The equation EPS files are written by the
// editor's own EPS writer from the example equations, into the temporary
// result folder (the new document's result folder).
#pragma once

#include "PluginTestSupport.h"
#include "QX_Mac/EpsHeader.h"
#include "QX_Mac/ResultFolders.h"
#include "export/eps/EpsFile.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"

namespace vorne::qxplugin::test {

// Larger than the 307200 bytes an equation is recognised up to.
inline constexpr std::size_t kOversizedEpsBytes = 307200 + 4096;

class LayoutTest : public PluginTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GetQuorvitexDataDirectoryPathName(folder));
    eq1 = WriteEquationEps("01-linear.qxf", "free.eps");
    eq2 = WriteEquationEps("02-quadratic-formula.qxf", "inline.eps");
    eq3 = WriteEquationEps("03-sum-with-limits.qxf", "child.eps");
    ASSERT_FALSE(HasFailure());
    big = folder + "/big.eps";
    std::string padded = ReadBytes(eq1);
    padded += std::string(kOversizedEpsBytes - padded.size(), '\n');
    WriteBytes(big, padded);
    picture = folder + "/picture.eps";
    WriteBytes(picture, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 30\n%%EndComments\nshowpage\n");

    doc = host.NewDocument();
    freeEq = host.PlaceFileInFrame(doc, eq1, {100, 100, 160, 130});
    textFrame = host.AddTextFrame(doc, {0, 200, 300, 400}, U"Hello world\rSecond line\r");
    story = host.StoryOfFrame(textFrame);
    inlineEq = host.ImportFile(doc, eq2);
    ASSERT_TRUE(host.AnchorItem({doc, story, kInlineAt, kInlineAt}, inlineEq));
    twoChildren = host.PlaceFileInFrame(doc, eq3, {10, 10, 50, 50});
    host.AddGraphic(twoChildren, picture);
    oversized = host.PlaceFileInFrame(doc, big, {60, 10, 90, 50});
    pictureFrame = host.PlaceFileInFrame(doc, picture, {400, 10, 440, 40});
    ASSERT_TRUE(freeEq.IsValid() && inlineEq.IsValid() && twoChildren.IsValid() && oversized.IsValid() &&
                pictureFrame.IsValid());
  }

  // Writes the example's EPS with the editor's writer.
  std::string WriteEquationEps(const std::string& example, const std::string& name) {
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
    CEqn::eq_set_factory_defaults();
    const std::string path = folder + "/" + name;
    const std::string error =
        eps::WriteEquationEpsFile(std::string(VORNE_SOURCE_DIR) + "/examples/" + example, path, eps::EpsSettings{});
    EXPECT_EQ(error, "") << example;
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
    return path;
  }

  pagehost::sim::SimDocumentState Snapshot() const { return *host.StateOf(doc); }
  pagehost::ItemRef GraphicOf(const pagehost::ItemRef& frame) const {
    return {frame.document, host.Children(frame).at(0)};
  }

  static constexpr std::int32_t kInlineAt = 6;  // "Hello |world"
  std::string folder, eq1, eq2, eq3, big, picture;
  pagehost::DocumentId doc = pagehost::kNoDocument;
  pagehost::StoryId story = pagehost::kNoStory;
  pagehost::ItemRef freeEq, textFrame, inlineEq, twoChildren, oversized, pictureFrame;
};

}  // namespace vorne::qxplugin::test
