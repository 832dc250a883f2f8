// Copy and paste through the desktop's clipboard: the editor's copy puts the
// equation text where other programs find it under its MIME type, a copy as
// MathML gives them plain text, and equation text another program copies
// pastes into an equation.
// The editor's headers come before Qt's, whose "slots" keyword is a macro.
#include "editor/tests/EditorTestSupport.h"
#include "DesktopTestSupport.h"
#include "platform/clip/Scrap.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vorne::test {
namespace {

class DesktopClipboard : public EditorTest {
 protected:
  void SetUp() override {
    desktoptest::BackEnd();
    EditorTest::SetUp();
  }
  static std::string Desktop(const char* mime) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QByteArray bytes = data ? data->data(QString::fromLatin1(mime)) : QByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  static std::string ScrapText(const char* flavor) {
    ScrapRef scrap = nullptr;
    GetCurrentScrap(&scrap);
    long size = 0;
    if (GetScrapFlavorSize(scrap, FourCharCodeFromText(flavor), &size) != noErr) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    GetScrapFlavorData(scrap, FourCharCodeFromText(flavor), &size, bytes.data());
    return bytes;
  }
};

TEST_F(DesktopClipboard, ACopiedEquationPastesBackThroughTheDesktop) {
  Open("\\B{\\C(x)\\T(17){\\B{\\C(2)}}\\S(378)\\C(1)}");
  CEqEdit& source = Editor();
  source.ed_select_all();
  ASSERT_TRUE(source.ed_copy());
  const std::string copied = Desktop("application/x-vorne-qxfm");
  ASSERT_EQ(copied.rfind("\\INFORMATION", 0), 0u);
  ASSERT_NE(copied.find("\\CONTENT"), std::string::npos);

  // Another program hands the same text back; the editor reads and pastes it.
  auto* theirs = new QMimeData;
  theirs->setData(QStringLiteral("application/x-vorne-qxfm"), QByteArray::fromStdString(copied));
  QGuiApplication::clipboard()->setMimeData(theirs);
  const std::string read = ScrapText("QXFM");
  ASSERT_EQ(read, copied);
  Open("\\B{\\C(a)}");
  PlaceCaret({}, 1);
  ed_block_t record;
  ASSERT_TRUE(Editor().ed_paste(read.c_str(), &record));
  Editor().ed_layout_after_edit();
  EXPECT_EQ(ContentText(Editor()), "\\B{\\C(ax)\\T(17){\\B{\\C(2)}}\\S(378)\\C(1)}");
}

TEST_F(DesktopClipboard, CopyAsMathMLGivesOtherProgramsText) {
  Open("\\B{\\C(x)}");
  Editor().ed_select_all();
  ASSERT_TRUE(Editor().ed_copyAsMathML());
  const std::string text = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_NE(text.find(">x</mi>"), std::string::npos) << text;
  EXPECT_EQ(Desktop("text/plain;charset=utf-8"), text);
  EXPECT_NE(Desktop("application/x-vorne-qxfm").find("\\C(x)"), std::string::npos);
}

}  // namespace
}  // namespace vorne::test
