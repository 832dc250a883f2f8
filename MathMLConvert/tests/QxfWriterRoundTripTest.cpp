// The conversion core's QXF writer and the QXF reader agree on the forms that
// depend on the editor version: a tree read from a text, written for the
// version that wrote the text and read again, is the same tree.
#include <gtest/gtest.h>

#include <memory>

#include "MathMLConvert/core/CMlInformation.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"
#include "MathMLConvert/tests/TreeTestHelpers.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlTopEquation.h"

namespace {

struct Editor {
  const char* creator;  // the creator line of a text that editor wrote
  int platform;
  int version;
};

// The versions around every change of form, and the newest editors.
// clang-format off
const Editor kEditors[] = {
    {"Quorvitex Vorne Mac v9.6J", 1, 960}, {"Quorvitex Vorne Mac v5.54", 1, 554},
    {"Quorvitex Vorne Mac v5.53", 1, 553}, {"Quorvitex Vorne Mac v5.1", 1, 510},
    {"Quorvitex Vorne Mac v5.09", 1, 509}, {"Quorvitex Vorne Win v7.5", 0, 750},
};
// clang-format on

st_import_param TargetOf(const Editor& editor) {
  st_import_param param;
  param.platform = static_cast<std::int16_t>(editor.platform);
  param.version = static_cast<std::int16_t>(editor.version);
  return param;
}

// Both sides carry the same setting rows, the three sizes the reader needs and
// no styles, so that the trees differ only where the content does. (The
// core's own setting block leaves the sizes to the editor.)
const char* kSizesOnly = "\\SIZE(0,2,12)\\SIZE(1,1,50)\\SIZE(2,1,35)";

std::string EditorText(const std::string& content, const char* creator) {
  return QxfText(content, creator, kSizesOnly);
}

// The conversion core's information and content blocks for the target.
std::string WriteWhole(CMlTopEquation& root, const st_import_param& target) {
  CMlInformation information;
  information.SetVersionNumber(target.platform, target.version);
  return information.GenerateQxf(target) + "\\SETTING\n{\n" + kSizesOnly + "\n}\n" + root.GenerateQxf(target);
}

// Reads the editor's content as that editor wrote it, writes the tree for
// the same editor and reads the written text again.
void ExpectRoundTrip(const std::string& content) {
  for (const Editor& editor : kEditors) {
    std::string a, b, c;
    CMlQxfLtx first(st_export_param_ltx{}, a, b, c);
    ASSERT_TRUE(first.ReadQxf(EditorText(content, editor.creator))) << editor.creator;
    const std::string written = WriteWhole(*first.GetTopEquation(), TargetOf(editor));
    const QxfReadOutcome again = ReadWith<CMlQxfLtx>(written);
    ASSERT_TRUE(again.ok) << editor.creator << " " << again.function << "\n" << written;
    EXPECT_EQ(ContentDump(again), ContentDump(QxfReadOutcome{true, DumpTree(first.GetTopEquation())}))
        << editor.creator << "\n"
        << written;
  }
}

}  // namespace

// A column box carries its codes vertical first in the newer Mac editor's
// text, horizontal first in older and Windows texts; each column here has
// codes of its own, so a swap shows in the cells. (None is flush left, read
// either way: a table mixing flush-left and flush-right columns is written
// laid out flush left, its own alignment changed.)
TEST(QxfWriterRoundTrip, MatrixColumnCodesKeepTheirMeaning) {
  ExpectRoundTrip(
      "\\B{\\T(47,2,3,1,2){\\HL(23,0,0,2)\\VL(22,1,0,1)\\R(1,2){\\B{\\C(a)}\\B{\\C(d)}}"
      "\\R(2,1){\\B{\\C(b)}\\B{\\C(e)}}\\R(1,1){\\B{\\C(c)}\\B{\\C(f)}}}}");

  // The newest editor's own matrix: the codes stand vertical first, as in the
  // template's parameters, and are written back so.
  std::string a, b, c;
  CMlQxfLtx reader(st_export_param_ltx{}, a, b, c);
  ASSERT_TRUE(reader.ReadQxf(QxfText("\\B{\\T(47,2,1,1,2){\\R(1,2){\\B{\\C(a)}\\B{\\C(b)}}}}")));
  auto* box = static_cast<CMlTemplate*>(reader.GetTopEquation()->GetChild(0));
  auto* matrix = dynamic_cast<CMlMatrix*>(box->GetChild(0));
  ASSERT_NE(matrix, nullptr);
  EXPECT_EQ(matrix->GetProperty(0, 0)->firstCellValue, 2);   // horizontal
  EXPECT_EQ(matrix->GetProperty(0, 0)->secondCellValue, 1);  // vertical
  EXPECT_NE(matrix->GenerateQxf(st_import_param{}).find("\\R(1,2){"), std::string::npos);
}

// Which box of a build relation comes first depends on the editor version:
// the lower box from Mac 5.10 on, the upper box before and on Windows.
TEST(QxfWriterRoundTrip, BuildRelationBoxesKeepTheirPlaces) {
  ExpectRoundTrip("\\B{\\C(x)\\T(52){\\B{\\C(=)}\\B{\\C(def)}}\\C(y)}");
  ExpectRoundTrip("\\B{\\T(52){\\B{\\T(52){\\B{\\C(a)}\\B{\\C(b)}}}\\B{\\C(c)}}}");
}

// An accent template reads as the accent a plain accent command gives (the
// exports do not tell them apart), so its template number does not come back;
// what the writer makes of an imported accent, template or not, reads back
// as the editor's own form of it, with the whole body.
TEST(QxfWriterRoundTrip, AccentsReadBackAsTheEditorsOwnForm) {
  struct Case {
    int templateNumber;
    const char* editorContent;
  };
  for (const Case& k : {Case{49, "\\T(49){\\B{\\C(a)\\S(61)\\C(b)}\\A(2,8)}"},
                        Case{48, "\\T(48){\\B{\\C(a)\\S(61)\\C(b)}\\A(0,8)}"}, Case{-1, "\\A(2,8){\\C(a)}"}}) {
    CMlTopEquation root;
    const int placement = k.templateNumber == 48 ? 0 : 2;
    auto* accent = new CMlAccent(placement, 8, k.templateNumber);
    root.AddChild(accent);
    AddText(accent->m_pContentBox, "a");
    if (k.templateNumber != -1) {
      accent->m_pContentBox->AddChild(new CMlSymbol(61, 0));
      AddText(accent->m_pContentBox, "b");
    }
    const std::string written = WriteWhole(root, st_import_param{});
    const QxfReadOutcome fromWriter = ReadWith<CMlQxfLtx>(written);
    const QxfReadOutcome fromEditor =
        ReadWith<CMlQxfLtx>(EditorText("\\B{" + std::string(k.editorContent) + "}", kMacCreator));
    ASSERT_TRUE(fromWriter.ok) << written;
    ASSERT_TRUE(fromEditor.ok) << k.editorContent;
    EXPECT_EQ(ContentDump(fromWriter), ContentDump(fromEditor)) << written;
    EXPECT_NE(fromWriter.dump.find("Accent t=-1 placement=" + std::to_string(placement) + " code=8"), std::string::npos)
        << fromWriter.dump;
  }
}
