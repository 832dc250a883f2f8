// Drags on the Qt back end (offscreen, through the test driver): a pane's
// drag reaches a drop area of this program with all its flavours, another
// program (a plain text widget) as text, and drops from other programs
// reach a drop area without the program's own flavours.
#include "platform/clip/ScrapMimeTypes.h"
#include "platform/ui/Drag.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/qt/QtDrag.h"
#include "platform/ui/qt/QtPanes.h"
#include "platform/ui/qt/QtTestDriver.h"
#include "platform/ui/qt/QtUiBackEnd.h"
#include "platform/ui/qt/QtWindow.h"
#include "platform/ui/qt/tests/TestApplicationArguments.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vorne;
using namespace vorne::ui;

namespace {

using vorne::ui::test::gArgc;
using vorne::ui::test::gArgv;

// Drives drags between two panes of one window, to a foreign widget and from outside, and checks
// how each drag ends and which flavours arrive. SourcePane builds a DragItem when the pointer has
// moved far enough and records the DragEnd that StartDrag returns. TargetPane decides in
// ItemIsAcceptable and copies what it sees in ReceiveDragItem into fields the tests read
// afterwards. A test names the destination with DropDragsOn before it calls DragInPane, and
// TearDown withdraws it. DragMimeData is also checked alone, without a drag.
constexpr DragFlavor kText = FourCharCodeFromText("utf8");
constexpr DragFlavor kPdf = FourCharCodeFromText("PDF ");
constexpr DragFlavor kMathML = FourCharCodeFromText("QXLP");

FlavorBytes Bytes(const std::string& text) { return FlavorBytes(text.begin(), text.end()); }
// A missing flavour becomes "(none)", so a test can tell it from one that is present but empty.
std::string Text(const std::optional<FlavorBytes>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
}

PaneDescription Square(PaneIDT id, std::int16_t left) {
  PaneDescription d;
  d.id = id;
  // The order is top, left, bottom, right: left 10 gives an 80 by 80 square from 10 to 90 across.
  // The cast is needed because the sum is an int, which braces do not narrow to 16 bits.
  d.frame = {10, left, 90, static_cast<std::int16_t>(left + 80)};
  return d;
}

// Starts a drag of its item once the pointer has moved 3 pixels with the
// button down, as the program's panes do.
class SourcePane : public LPane {
 public:
  SourcePane() : LPane(Square(1, 10)) {}
  bool DrawsOwnImage() const override { return true; }
  void ClickSelf(const PaneClick& click) override { m_Down = click.where; }
  void DragSelf(const PaneClick& drag) override {
    // Either axis is enough. From (20, 20) a move to (20, 22) is 2 pixels and returns; a move to
    // (23, 20) is 3 and goes on.
    if (!m_Down || (std::abs(drag.where.h - m_Down->h) < 3 && std::abs(drag.where.v - m_Down->v) < 3)) return;
    // Cleared before the drag starts, so later moves of the same press cannot start a second one;
    // that takes a new click.
    m_Down.reset();
    DragItem item;
    // The token stands for this item inside the program; the target turns it back with
    // ResolveDragToken while the drag lasts.
    item.AddFlavor(kFlavorEquationDrag, item.Token());
    item.AddFlavor(kText, Bytes("x^{2}"));
    // The maker runs only when a receiver asks for the PDF, and pdfMade counts the runs. It
    // captures this, so the pane must outlive the drag.
    item.AddPromisedFlavor(kPdf, [this] {
      ++pdfMade;
      return std::optional<FlavorBytes>(Bytes("%PDF-1.4"));
    });
    // StartDrag returns how the drag ended, so by the time it is recorded the target has already
    // been served.
    ends.push_back(StartDrag(*this, item));
  }
  std::vector<DragEnd> ends;
  int pdfMade = 0;

 private:
  std::optional<Point> m_Down;
};

class TargetPane : public LPane, public LDropArea {
 public:
  TargetPane() : LPane(Square(2, 110)) {}
  bool DrawsOwnImage() const override { return true; }
  // Text or a button is enough; a PDF or an unknown type alone is turned down, and ReceiveDragItem
  // is then not expected to run.
  bool ItemIsAcceptable(const DropData& data) override {
    return data.HasFlavor(kText) || data.HasFlavor(kFlavorButton);
  }
  bool ReceiveDragItem(const DropData& data, const DropPlace& place) override {
    // Thrown before any field changes, so a failed drop leaves the count of drops as it was.
    if (throwOnDrop) throw std::runtime_error("broken drop");
    fromThisProgram = data.FromThisProgram();
    marker = data.HasFlavor(kFlavorEquationDrag) ? data.FlavorData(kFlavorEquationDrag) : std::nullopt;
    // Resolved here and not in the test body, because the token no longer resolves once the drag
    // is over.
    tokenLive = marker && ResolveDragToken(*marker) != nullptr;
    text = Text(data.FlavorData(kText));
    // Asking for the data is what makes the promised PDF.
    pdf = Text(data.FlavorData(kPdf));
    button = data.HasFlavor(kFlavorButton);
    place_ = place;
    ++drops;
    return true;
  }
  bool throwOnDrop = false;
  int drops = 0;
  bool fromThisProgram = false;
  std::optional<FlavorBytes> marker;
  bool tokenLive = false;
  bool button = false;
  std::string text, pdf;
  DropPlace place_;
};

class QtDragTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { backEnd = new QtUiBackEnd(gArgc, gArgv); }
  static void TearDownTestSuite() {
    delete backEnd;
    backEnd = nullptr;
  }
  // The standard classes and the window's description must be registered before CreateWindow can
  // build window 610 from them.
  void SetUp() override {
    URegistrar::RegisterStandardClasses();
    WindowDescription d;
    d.id = 610;
    d.root.classId = kClassWindow;
    d.root.text = "Drags";
    d.root.frame = {60, 60, 160, 300};
    UReanimator::RegisterWindowDescription(d);
    window = UReanimator::CreateWindow(610, nullptr);
    ASSERT_NE(window, nullptr);
    window->Show();
    // The window takes ownership of both panes. The plain pointers are for the tests and are dead
    // after DestroyAll.
    source = static_cast<SourcePane*>(window->AddSubPane(std::make_unique<SourcePane>()));
    target = static_cast<TargetPane*>(window->AddSubPane(std::make_unique<TargetPane>()));
    drive::ProcessEvents();
  }
  // The drop destination is withdrawn first, while the window's widgets still exist, and the
  // registrations go last so the next SetUp starts from nothing.
  void TearDown() override {
    drive::StopDroppingDrags();
    UDesktop::DestroyAll();
    URegistrar::Reset();
    UReanimator::ResetWindowDescriptions();
    drive::ProcessEvents();
  }
  static QtUiBackEnd* backEnd;
  LWindow* window = nullptr;
  SourcePane* source = nullptr;
  TargetPane* target = nullptr;
};
QtUiBackEnd* QtDragTest::backEnd = nullptr;

}  // namespace

TEST_F(QtDragTest, APanesDragReachesADropAreaOfThisProgramWithAllItsFlavours) {
  // Qt's Alt modifier has to arrive as kOptionKey, and the point (20, 30) as h 20 and v 30 in the
  // target pane's own coordinates.
  drive::DropDragsOn(PaneWidget(*target), QPoint(20, 30), Qt::AltModifier);
  drive::DragInPane(*source, {20, 20}, {20, 22});
  EXPECT_TRUE(source->ends.empty()) << "two pixels is still a click";
  drive::DragInPane(*source, {20, 20}, {23, 20});
  // Exactly one entry: the two-pixel move added none and the longer one did not start two drags.
  ASSERT_EQ(source->ends, std::vector<DragEnd>{DragEnd::kDroppedHere});
  EXPECT_EQ(target->drops, 1);
  EXPECT_TRUE(target->fromThisProgram);
  EXPECT_TRUE(target->tokenLive);
  EXPECT_EQ(target->text, "x^{2}");
  EXPECT_EQ(target->pdf, "%PDF-1.4");
  EXPECT_EQ(target->place_.where.h, 20);
  EXPECT_EQ(target->place_.where.v, 30);
  EXPECT_EQ(target->place_.modifiers, kOptionKey);
  EXPECT_TRUE(target->place_.insideSenderWindow);
  EXPECT_FALSE(ResolveDragToken(*target->marker)) << "the token dies with the drag";
}

TEST_F(QtDragTest, AnotherProgramGetsTheTextAndCostlyFlavoursAreNotMade) {
  QPlainTextEdit editor;
  editor.resize(200, 100);
  editor.show();
  // The viewport is the child widget of a text editor that receives its drops.
  drive::DropDragsOn(editor.viewport(), QPoint(10, 10));
  drive::DragInPane(*source, {20, 20}, {40, 40});
  ASSERT_EQ(source->ends, std::vector<DragEnd>{DragEnd::kDroppedElsewhere});
  EXPECT_EQ(editor.toPlainText(), "x^{2}");
  // The editor takes only text, so the promise of a PDF must remain unmade.
  EXPECT_EQ(source->pdfMade, 0);
}

TEST_F(QtDragTest, DropsFromOtherProgramsOfferTheirDataButNeverTheProgramsOwnFlavours) {
  struct Case {
    const char* name;
    const char* mime;
    std::string data;
    DragEnd end;
    std::string text;
  };
  // clang-format off
  const Case cases[] = {
      {"plain text",           "text/plain",               "a+b",      DragEnd::kDroppedHere, "a+b"},
      {"UTF-8 text",           "text/plain;charset=utf-8", "\xCE\xB1", DragEnd::kDroppedHere, "\xCE\xB1"},
      {"a button from outside", "application/x-vorne-qxbt", std::string(16, '\0'), DragEnd::kRefused, ""},
      {"an unknown type",      "application/x-unknown",    "zzz",      DragEnd::kRefused, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One target serves all the rows, so the count starts again for each.
    target->drops = 0;
    QMimeData data;
    data.setData(c.mime, QByteArray::fromStdString(c.data));
    // The button row is refused although ItemIsAcceptable takes kFlavorButton: data from outside
    // must not show up as one of the program's own flavours.
    EXPECT_EQ(drive::DropFromOutside(PaneWidget(*target), QPoint(5, 5), data), c.end);
    EXPECT_EQ(target->drops, c.end == DragEnd::kDroppedHere ? 1 : 0);
    // After a refusal the target's other fields still hold an earlier row's values, so they are
    // not compared.
    if (c.end != DragEnd::kDroppedHere) continue;
    EXPECT_FALSE(target->fromThisProgram);
    EXPECT_FALSE(target->place_.insideSenderWindow);
    EXPECT_EQ(target->text, c.text);
  }
}

TEST_F(QtDragTest, TheDesktopSeesEachFlavourUnderItsMimeType) {
  DragItem item;
  item.AddFlavor(kMathML, Bytes("<math/>"));
  item.AddFlavor(kFlavorFileList, Bytes("file:///tmp/a.qxf\r\n"));
  item.AddFlavor(kText, Bytes("x"));
  DragMimeData data(item);
  // Three flavours give four formats in the order they were added, since the text is offered both
  // with its charset and as bare text/plain.
  EXPECT_EQ(data.formats(),
            (QStringList{"application/mathml+xml", "text/uri-list", "text/plain;charset=utf-8", "text/plain"}));
  EXPECT_EQ(data.data("application/mathml+xml"), "<math/>");
  EXPECT_EQ(data.text(), "x");
  // Asserted rather than expected, because the next line indexes the list.
  ASSERT_EQ(data.urls().size(), 1);
  EXPECT_EQ(data.urls()[0].toLocalFile(), "/tmp/a.qxf");
  // Own recognises the program's object among QMimeData in general; a plain one must give null.
  EXPECT_TRUE(DragMimeData::Own(&data));
  QMimeData theirs;
  EXPECT_FALSE(DragMimeData::Own(&theirs));
}

TEST_F(QtDragTest, AFailingDropHandlerEndsTheDropWithoutReachingQt) {
  target->throwOnDrop = true;
  QMimeData data;
  data.setText("x");
  // Qt does not support exceptions passing through its event handling, so the back end has to
  // catch this one and report the drop as refused.
  EXPECT_EQ(drive::DropFromOutside(PaneWidget(*target), QPoint(5, 5), data), DragEnd::kRefused);
  EXPECT_EQ(target->drops, 0);
}
