// The colour window and the colour dialog as their descriptions make them:
// the lists follow the front document, clicks and keys choose rows, the
// colour menu follows the document's table, and the dialog turns what is
// typed into the stored colour.
#include "app/application/MenuBarResource.h"
#include "app/toolwindows/CColorNameDlg.h"
#include "app/toolwindows/CColorWindow.h"
#include "app/toolwindows/ColorModelPictures.h"
#include "app/tests/ColorTestSupport.h"
#include "app/widgets/WidgetMessages.h"
#include "editor/tests/EditorTestSupport.h"
#include "foundation/TextIds.h"
#include "model/CEqPref.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/UiBackEnd.h"

#include <cstring>

namespace vorne::toolwindows {
namespace {

using namespace ui;

// The fixture gives each test the same start: an empty desktop, the window classes registered and
// the application's colour table holding the factory colours. Tests call the window's and lists'
// methods directly, so no event loop runs.
class ColorWindowTest : public test::EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    // The assertion is fatal: without the program's texts the test body is skipped, though
    // TearDown still runs.
    ASSERT_TRUE(LoadProgramTexts(kBuildProgramTextsFile));
    URegistrar::RegisterStandardClasses();
    widgets::RegisterWidgetClasses();
    RegisterColorWindow();
    saved_.setFactoryDefineColor();
    CopyTable(CEqn::m_UserDefinedColorTable, saved_);
    // The application's table is a static member of CEqn, so a colour appended by one test would
    // still be there for the next. Emptying it before the factory colours are set makes row
    // numbers and counts start out equal in every test.
    CEqn::m_UserDefinedColorTable.m_Colors.Delete(0, CEqn::m_UserDefinedColorTable.getUsedCount());
    CEqn::m_UserDefinedColorTable.setFactoryDefineColor();
  }
  void TearDown() override {
    // The windows go first, while the classes and descriptions they were built from are still
    // registered; the base fixture is taken down last because it was set up first.
    UDesktop::DestroyAll();
    URegistrar::Reset();
    UReanimator::ResetWindowDescriptions();
    // A click makes a list the target of the keyboard, and that target is global, so it is cleared
    // between tests.
    LCommander::SwitchTarget(nullptr);
    UnloadProgramTexts();
    EditorTest::TearDown();
  }
  // The target table is emptied before the copying starts, so the two tables must be different
  // ones: a table copied onto itself would end up empty. A row that getByIndex cannot deliver is
  // left out, and the rows after it move up.
  static void CopyTable(CColorTable& to, CColorTable& from) {
    to.m_Colors.Delete(0, to.getUsedCount());
    COLOR_UNIT c;
    for (unsigned i = 0; i < from.getUsedCount(); ++i)
      if (from.getByIndex(i, &c) == kColorOK) to.m_Colors.Append(&c, 1);
  }
  CColorWindow& MakeWindow() {
    // The window is made from its description, not with a constructor, so the cast also checks
    // that the description names the right class.
    auto* window = dynamic_cast<CColorWindow*>(UReanimator::CreateWindow(kColorWindowID, nullptr));
    EXPECT_NE(window, nullptr);
    return *window;
  }
  CColorTable saved_;
};

// The list and the buttons are checked in three states: before a document, with one in front, and
// after it closes. The application's list needs no document and starts with its first row
// selected.
TEST_F(ColorWindowTest, TheDocumentListFollowsTheFrontWindow) {
  CColorWindow& window = MakeWindow();
  CColorListBox& app = window.List(ColorList::Application);
  CColorListBox& doc = window.List(ColorList::Document);
  // The table counts in unsigned and the list in short; the cast keeps the comparison between like
  // types.
  EXPECT_EQ(app.Rows(), static_cast<short>(CEqn::m_UserDefinedColorTable.getUsedCount()));
  EXPECT_EQ(app.SelectedRow(), 0);
  EXPECT_EQ(doc.Rows(), 0);
  EXPECT_FALSE(window.FindPaneByID(kApplyButton)->IsEnabled());
  EXPECT_FALSE(window.FindPaneByID(kCopyToDocumentButton)->IsEnabled());

  CEqEdit& ed = Open("\\B{\\C(ab)}");
  // The window learns of the front document through this call, which the test makes itself after
  // opening one.
  window.documentWindowChanged(&ed);
  EXPECT_EQ(doc.Rows(), static_cast<short>(ed.m_ColorTable->getUsedCount()));
  EXPECT_TRUE(window.FindPaneByID(kApplyButton)->IsEnabled());
  EXPECT_EQ(window.FindPaneByID(kBoxBackgroundButton)->GetDescriptor(), "Set Box Background");

  window.documentWindowClosed(&ed);
  EXPECT_EQ(doc.Rows(), 0) << "empties when the last document closes";
  EXPECT_FALSE(window.FindPaneByID(kApplyButton)->IsEnabled());
}

TEST_F(ColorWindowTest, ClicksAndArrowKeysChooseRows) {
  CColorWindow& window = MakeWindow();
  CEqEdit& ed = Open("\\B{\\C(ab)}");
  window.documentWindowChanged(&ed);
  CColorListBox& app = window.List(ColorList::Application);
  const short rowHeight = app.CellSize().v;
  // A Point is given as vertical, then horizontal. With rows 16 high this one lies 35 down, and 35
  // / 16 is 2, the third row counted from 0. The extra 3 keeps the point clear of the border
  // between rows.
  app.ClickSelf({Point{static_cast<std::int16_t>(rowHeight * 2 + 3), 10}, 0, 1, 0});
  EXPECT_EQ(app.SelectedRow(), 2);
  // The selection is kept twice, in the list and in the window's actions. The buttons work from
  // the latter, so a click or key has to reach both.
  EXPECT_EQ(window.Actions().SelectedRow(ColorList::Application), 2);
  EXPECT_EQ(LCommander::GetTarget(), &app);
  // Below the last row the former selection stays.
  app.ClickSelf({Point{static_cast<std::int16_t>(rowHeight * 40), 10}, 0, 1, 0});
  // The click was 40 row heights down, which is below the last row only while the factory table
  // has no more than 40 colours.
  EXPECT_EQ(app.SelectedRow(), 2);

  KeyPress down;
  down.character = 31;
  down.keyCode = kKeyCodeDownArrow;
  app.HandleKeyPress(down);
  EXPECT_EQ(app.SelectedRow(), 3);
  EXPECT_EQ(window.Actions().SelectedRow(ColorList::Application), 3) << "the window follows the keys";

  CColorListBox& doc = window.List(ColorList::Document);
  // This is row 1 of the document's list. The click also makes that list the active one, and the
  // frame must leave the other list, since just one is framed at a time.
  doc.ClickSelf({Point{static_cast<std::int16_t>(rowHeight + 3), 10}, 0, 1, 0});
  EXPECT_EQ(window.Actions().Active(), ColorList::Document);
  EXPECT_EQ(window.FindPaneByID(kDocumentFramePane)->GetValue(), 1) << "the active list is framed";
  EXPECT_EQ(window.FindPaneByID(kApplicationFramePane)->GetValue(), 0);
}

TEST_F(ColorWindowTest, TheColourMenuListsTheDocumentsColours) {
  // The menu bar is loaded before the window hears of the document, because that is when the
  // colours are put into the menu.
  LoadMenuBar(TheMenuBar());
  CColorWindow& window = MakeWindow();
  CEqEdit& ed = Open("\\B{\\C(ab)}");
  window.documentWindowChanged(&ed);
  LMenu* menu = TheMenuBar().FetchMenu(kColourMenuID);
  ASSERT_NE(menu, nullptr);
  int colours = 0, checked = 0;
  for (const MenuItem& item : menu->Items()) {
    // Commands below the first colour command belong to the fixed items, which share the menu with
    // the colours.
    if (item.command < kFirstColorMenuCommand) continue;
    // Colour commands run on without gaps in menu order: the third colour must have the first
    // command plus 2. A missing or repeated item breaks the sequence here.
    EXPECT_EQ(item.command, kFirstColorMenuCommand + colours);
    ++colours;
    if (item.mark) ++checked;
  }
  EXPECT_EQ(colours, static_cast<int>(ed.m_ColorTable->getUsedCount()));
  EXPECT_EQ(checked, 1) << "the typing colour";
  EXPECT_EQ(menu->Item(1)->command, 10422) << "the fixed items stay";
}

TEST_F(ColorWindowTest, DroppedColours) {
  // A drag within the program carries a list and a row number, not the colour itself.
  const auto own = [](ColorList from, int row) {
    widgets::DragItem item;
    item.fromThisProgram = true;
    item.flavors[widgets::kFlavorColor] = ColorDragBytes(from, row);
    return item;
  };
  const auto outside = [](std::string bytes) {
    widgets::DragItem item;
    item.flavors[kFlavorOtherProgramColor] = std::move(bytes);
    return item;
  };
  // A colour from another program is eight bytes: four 16-bit parts in the machine's own byte
  // order, here full red with the last part full as well.
  std::string red(8, '\0');
  const std::uint16_t rgba[4] = {65535, 0, 0, 65535};
  std::memcpy(red.data(), rgba, sizeof rgba);
  widgets::DragItem text;
  text.flavors[FourCharCodeFromText("TEXT")] = "red";
  // These are the same bytes as a good row drag, with only the origin flag changed. A row number
  // means something only to the program whose lists it points into, so the drop must be refused.
  widgets::DragItem ownFromOutside = own(ColorList::Application, 1);
  ownFromOutside.fromThisProgram = false;
  // Each case is read without a window, as ReadColorDrop needs just the item and the list it is
  // dropped on. "abc" is refused because its three bytes cannot hold the eight of a colour.
  const struct {
    const char* name;
    widgets::DragItem item;
    ColorList target;
    bool taken;
  } cases[] = {
      {"application row onto the document", own(ColorList::Application, 3), ColorList::Document, true},
      {"document row onto the application", own(ColorList::Document, 0), ColorList::Application, true},
      {"row onto its own list", own(ColorList::Document, 0), ColorList::Document, false},
      {"other program's colour", outside(red), ColorList::Application, true},
      {"other program's short colour", outside("abc"), ColorList::Document, false},
      {"a colour drag claimed by another program", ownFromOutside, ColorList::Document, false},
      {"text", text, ColorList::Document, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadColorDrop(c.item, c.target).has_value(), c.taken) << c.name;
  const std::optional<ColorDrop> drop = ReadColorDrop(outside(red), ColorList::Document);
  ASSERT_TRUE(drop && drop->outside);
  EXPECT_EQ(drop->outside->red, 65535);

  // A drop from the other list copies as the arrow button does; one from
  // another program opens the New dialog with that colour.
  CColorWindow& window = MakeWindow();
  CEqEdit& ed = Open("\\B{\\C(ab)}");
  window.documentWindowChanged(&ed);
  COLOR_UNIT asked{};
  // The runner stands in for the dialog: it notes the colour it is offered, gives it a name and
  // returns true, as OK would.
  window.SetDialogRunner([&](COLOR_UNIT& c) {
    asked = c;
    SetColorName(c, "Dropped");
    return true;
  });
  const unsigned appCount = CEqn::m_UserDefinedColorTable.getUsedCount();
  EXPECT_TRUE(window.List(ColorList::Application).Drop(outside(red)));
  EXPECT_EQ(asked.red, 65535);
  // The colour arrives both as RGB and as the parts of its model; for full red the first part is
  // 65535 too.
  EXPECT_EQ(asked.value[0], 65535);
  EXPECT_EQ(CEqn::m_UserDefinedColorTable.getUsedCount(), appCount + 1);
  const unsigned docCount = ed.m_ColorTable->getUsedCount();
  // The count taken before the first drop is also the index of the row that drop added. With 10
  // colours before, the new one is row 10, so this drags the colour just named on to the document.
  EXPECT_TRUE(window.List(ColorList::Document).Drop(own(ColorList::Application, static_cast<int>(appCount))));
  EXPECT_EQ(ed.m_ColorTable->getUsedCount(), docCount + 1);
  EXPECT_FALSE(window.List(ColorList::Document).Drop(text));
}

// Drags end on one pane, dropped there as the desktop would.
class DropOnPane : public UiBackEnd {
 public:
  DropOnPane() { SetUiBackEnd(this); }
  ~DropOnPane() override { SetUiBackEnd(nullptr); }
  // The drop happens inside this call, so when DragSelf returns the colour is already copied.
  // Without a target the drag counts as refused.
  DragEnd TrackDrag(LPane&, const DragItem& item) override {
    ++drags;
    image = item.Image();
    if (!target) return DragEnd::kRefused;
    return DropOnto(*target, DropData::OfItem(item), {}) ? DragEnd::kDroppedHere : DragEnd::kRefused;
  }
  LPane* target = nullptr;
  int drags = 0;
  DragImage image;
};

// A colour last in the application's list, so that list scrolls.
void AppendTealToTheApplicationColours() {
  COLOR_UNIT teal = test::Colour(kColorModelRGB, 0, 32768, 32768);
  // The RGB fields are set to match the model's parts, so that both describe the same colour.
  teal.green = teal.blue = 32768;
  SetColorName(teal, "Teal");
  CEqn::m_UserDefinedColorTable.append(teal);
}

TEST_F(ColorWindowTest, ARowDraggedToTheOtherListIsCopiedAndOntoItsOwnListNothingHappens) {
  CColorWindow& window = MakeWindow();
  CEqEdit& ed = Open("\\B{\\C(ab)}");
  window.documentWindowChanged(&ed);
  AppendTealToTheApplicationColours();
  CColorListBox& app = window.List(ColorList::Application);
  CColorListBox& doc = window.List(ColorList::Document);
  app.refreshColorList();
  const int row = app.Rows() - 1;
  app.SelectRow(row);
  // The last row may lie below the visible part, so it is scrolled into view before its place is
  // worked out.
  app.autoScroll();
  // The row's place counts from the first visible row, and 8 puts the point in the middle of its
  // 16 pixels. If row 12 is dragged while row 4 is at the top, that is (12 - 4) * 16 + 8 = 136.
  const Point onRow{static_cast<std::int16_t>((row - app.VisibleCells().top) * 16 + 8), 20};
  // The count is taken once for all cases, which works because only the last case adds a colour. A
  // case placed after it would have to allow for that one.
  const unsigned docCount = ed.m_ColorTable->getUsedCount();
  // A case gives the sideways move in pixels, the number of drags it should start and the colours
  // the document should gain. The end is compared only when a drag started.
  struct Case {
    const char* name;
    LPane* target;
    int moved;
    int drags;
    DragEnd end;
    unsigned added;
  };
  // clang-format off
  const Case cases[] = {
      {"two pixels are a click",  &doc, 2, 0, DragEnd::kRefused,     0},
      {"onto its own list",       &app, 3, 1, DragEnd::kRefused,     0},
      {"onto the document list",  &doc, 3, 1, DragEnd::kDroppedHere, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new back end for each case starts the drag count at 0 again.
    DropOnPane backEnd;
    backEnd.target = c.target;
    app.ClickSelf({onRow, 0, 1, 0});
    // The drag starts at a distance of 3 pixels from the press; 2 still count as an unsteady
    // click.
    app.DragSelf({Point{onRow.v, static_cast<std::int16_t>(onRow.h + c.moved)}, 0, 1, 0});
    // Further moves of the same press start no second drag.
    if (c.drags) app.DragSelf({Point{onRow.v, static_cast<std::int16_t>(onRow.h + 10)}, 0, 1, 0});
    // The release ends the press, so that the next case can start a drag of its own.
    app.PointerReleased(onRow, 0, 0);
    EXPECT_EQ(backEnd.drags, c.drags);
    if (c.drags) {
      EXPECT_EQ(app.LastDragEnd(), c.end);
      EXPECT_EQ(backEnd.image.height, 16) << "the row follows the pointer";
    }
    EXPECT_EQ(ed.m_ColorTable->getUsedCount(), docCount + c.added);
  }
}

// The copy a drag makes is the row under the pointer when it was pressed,
// with the list scrolled and the press the first one in the list (the
// window then refills both lists before the drag starts).
TEST_F(ColorWindowTest, ARowDraggedToTheOtherListIsCopiedAsItIsShownUnderThePointer) {
  CColorWindow& window = MakeWindow();
  CEqEdit& ed = Open("\\B{\\C(ab)}");
  window.documentWindowChanged(&ed);
  AppendTealToTheApplicationColours();
  CColorListBox& app = window.List(ColorList::Application);
  CColorListBox& doc = window.List(ColorList::Document);
  window.updateColorListBox();
  const short rowHeight = app.CellSize().v;
  ASSERT_GT(app.Rows(), app.VisibleCells().bottom) << "the list must scroll for this test";
  struct Case {
    const char* name;
    int row;
    const char* colourName;  // null: the application table's row says
  };
  const Case cases[] = {
      {"the first row shown", 1, nullptr},
      {"the last row", app.Rows() - 1, "Teal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The colour is read from the table before the drag, so the copy is compared with what the
    // table held and not with what the list made of it.
    COLOR_UNIT expected;
    ASSERT_EQ(CEqn::m_UserDefinedColorTable.getByIndex(static_cast<unsigned>(c.row), &expected), kColorOK);
    // The user comes from elsewhere and the list shows its rows from the second on.
    LCommander::SwitchTarget(nullptr);
    window.Actions().SelectRow(ColorList::Application, 0);
    window.updateColorListBox();
    // Scrolling comes after the refill, so that the list is still scrolled when the press arrives;
    // the assertion below makes sure of it.
    app.ScrollCells(0, 1);
    ASSERT_EQ(app.VisibleCells().top, 1);
    // Row 1 is at the top now, so it is pressed at (1 - 1) * 16 + 8 = 8. Code that forgot the
    // scrolling would find row 0 at that height and copy the wrong colour.
    const Point onRow{static_cast<std::int16_t>((c.row - 1) * rowHeight + rowHeight / 2), 20};
    // The document gains a colour in each case, so the count is taken anew; it is also the index
    // at which the copy will stand.
    const unsigned before = ed.m_ColorTable->getUsedCount();
    DropOnPane backEnd;
    backEnd.target = &doc;
    app.ClickSelf({onRow, 0, 1, 0});
    app.DragSelf({Point{onRow.v, static_cast<std::int16_t>(onRow.h + 6)}, 0, 1, 0});
    app.PointerReleased(onRow, 0, 0);
    ASSERT_EQ(app.LastDragEnd(), DragEnd::kDroppedHere);
    ASSERT_EQ(ed.m_ColorTable->getUsedCount(), before + 1);
    COLOR_UNIT copied;
    ASSERT_EQ(ed.m_ColorTable->getByIndex(before, &copied), kColorOK);
    // For the last row the name is compared with fixed text, so the check does not rest on the
    // same row number twice.
    EXPECT_EQ(ColorNameText(copied), c.colourName ? c.colourName : ColorNameText(expected));
    EXPECT_EQ(copied.model, expected.model);
    EXPECT_EQ(copied.red, expected.red);
    EXPECT_EQ(copied.green, expected.green);
    EXPECT_EQ(copied.blue, expected.blue);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(copied.value[i], expected.value[i]) << i;
  }
}

TEST_F(ColorWindowTest, MovingTheWindowStoresItsPlaceAtOnce) {
  // The stored place is static and the fixture does not reset it, so the test puts it back itself.
  const WINDOW_PLACE saved = CEqPref::sColorWindowLocation;
  CColorWindow& window = MakeWindow();
  window.SetFrame({300, 500, 590, 830});
  // The window stays open, so the place can only have been stored by the move and not on closing.
  window.MovedByUser();
  EXPECT_EQ(CEqPref::sColorWindowLocation.m_Location, (Rect{300, 500, 590, 830}));
  CEqPref::sColorWindowLocation = saved;
}

// Dialog tests need the same texts, classes and descriptions as the window. They drive a session
// on the dialog directly, without running it modally.
class ColorDialogTest : public ColorWindowTest {
 public:
  LWindow& MakeDialog() {
    LWindow* dialog = UReanimator::CreateWindow(kColorNameDialogID, nullptr);
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  // Setting a field's text does not tell the session about it; the call to Heard plays the message
  // the field would send after typing.
  static void Type(LWindow& dialog, ColorNameDialogSession& session, ui::PaneIDT field, const std::string& text) {
    dialog.FindPaneByID(field)->SetDescriptor(text);
    session.Heard(field);
  }
};

using test::Colour;

TEST_F(ColorDialogTest, ModelChangesShowTheConvertedValues) {
  LWindow& dialog = MakeDialog();
  COLOR_UNIT red = Colour(kColorModelRGB, 65535);
  red.red = 65535;
  ColorNameDialogSession session(dialog, red);
  // A hidden field reads as empty text, so one comparison covers both the values and which fields
  // are shown.
  auto fields = [&] {
    ColorFieldTexts t;
    for (int i = 0; i < kColorFieldCount; ++i)
      t[i] = dialog.FindPaneByID(kFirstValueField + i)->IsVisible()
                 ? dialog.FindPaneByID(kFirstValueField + i)->GetDescriptor()
                 : "";
    return t;
  };
  // Parts are stored from 0 to 65535 and shown from 0 to 255 in RGB, where the fourth field is
  // hidden. In CMYK the same red is no cyan, full magenta and yellow and no black, in percent.
  EXPECT_EQ(fields(), (ColorFieldTexts{"255", "0", "0", ""}));
  dialog.FindPaneByID(kModelPopup)->SetValue(kColorModelCMYK);
  session.Heard(kModelPopup);
  EXPECT_EQ(fields(), (ColorFieldTexts{"0", "100", "100", "0"}));
  EXPECT_TRUE(dialog.FindPaneByID(kFirstUnitLabel)->IsVisible());
  dialog.FindPaneByID(kModelPopup)->SetValue(kColorModelRGB);
  session.Heard(kModelPopup);
  // Going to CMYK and back must not shift the values.
  EXPECT_EQ(fields(), (ColorFieldTexts{"255", "0", "0", ""}));

  dialog.FindPaneByID(kModelPopup)->SetValue(kColorModelGray);
  session.Heard(kModelPopup);
  EXPECT_FALSE(dialog.FindPaneByID(kKindGroup)->IsEnabled());
  EXPECT_FALSE(dialog.FindPaneByID(kFirstValueField + 1)->IsEnabled());
  EXPECT_FALSE(dialog.FindPaneByID(kWebPopup)->IsVisible());
}

TEST_F(ColorDialogTest, TypedValuesOutOfRangeAreShownAtTheirLimit) {
  LWindow& dialog = MakeDialog();
  ColorNameDialogSession session(dialog, Colour(kColorModelRGB, 0));
  // The limit is written back into the field as well as stored: 256 becomes 255, kept as 65535,
  // and -4 becomes 0.
  Type(dialog, session, kFirstValueField, "256");
  Type(dialog, session, kFirstValueField + 1, "-4");
  EXPECT_EQ(dialog.FindPaneByID(kFirstValueField)->GetDescriptor(), "255");
  EXPECT_EQ(dialog.FindPaneByID(kFirstValueField + 1)->GetDescriptor(), "0");
  EXPECT_EQ(session.Working().value[0], 65535);
  EXPECT_EQ(session.Working().red, 65535);
  EXPECT_EQ(session.Working().value[1], 0);

  dialog.FindPaneByID(kModelPopup)->SetValue(kColorModelGray);
  session.Heard(kModelPopup);
  Type(dialog, session, kFirstValueField, "150");
  EXPECT_EQ(dialog.FindPaneByID(kFirstValueField)->GetDescriptor(), "100");
  // In the gray model the field runs against the stored value: 150 is cut to 100, and 100 is
  // stored as 0.
  EXPECT_EQ(session.Working().value[0], 0);
  Type(dialog, session, kFirstValueField, "50");
  // The second field is disabled in this model, yet it is filled in from what is typed in the
  // first.
  EXPECT_EQ(dialog.FindPaneByID(kFirstValueField + 1)->GetDescriptor(), "50");
}

TEST_F(ColorDialogTest, WebMatchingAndAutomaticNames) {
  LWindow& dialog = MakeDialog();
  ColorNameDialogSession session(dialog, Colour(kColorModelHexRGB, 0));
  Type(dialog, session, kFirstValueField + 1, "FF");
  Type(dialog, session, kFirstValueField + 2, "FF");
  const int shown = dialog.FindPaneByID(kWebPopup)->GetValue();
  // Web colours start at this item, so item minus first item is the row in the table. The
  // assertion stops the test before a smaller item could give a negative index.
  ASSERT_GE(shown, kFirstWebColorItem);
  EXPECT_STREQ(WebColorTable[shown - kFirstWebColorItem].name, "Aqua");
  ASSERT_GE(session.CheckedWebItem(), kFirstWebColorItem);
  // Aqua and Cyan are two names for 00FFFF: the popup shows one while the session's checked item
  // is the other.
  EXPECT_STREQ(WebColorTable[session.CheckedWebItem() - kFirstWebColorItem].name, "Cyan");

  dialog.FindPaneByID(kAutomaticNameBox)->SetValue(1);
  session.Heard(kAutomaticNameBox);
  EXPECT_FALSE(dialog.FindPaneByID(kNameField)->IsVisible());
  // The automatic name is put together from the model, the hex value and the web name of the same
  // colour.
  EXPECT_EQ(dialog.FindPaneByID(kAutomaticNameText)->GetDescriptor(), "Web #00FFFF Aqua");
  COLOR_UNIT out{};
  ASSERT_TRUE(session.Confirm(out));
  EXPECT_EQ(ColorNameText(out), "Web #00FFFF Aqua");
  EXPECT_EQ(out.value[1], 65535);
}

// OK repairs a name where it can: each parenthesis becomes a space, and forty letters are cut to
// 32, with one alert each. An empty name cannot be repaired, so the dialog is not confirmed.
TEST_F(ColorDialogTest, NamesAreCheckedOnOK) {
  const std::string forty(40, 'n');
  const struct {
    std::string typed;
    bool confirmed;
    std::size_t alerts;
    std::string stored;
  } cases[] = {
      {"a(b)", true, 1, "a b "},
      {forty, true, 1, std::string(32, 'n')},
      {"", false, 1, ""},
      {"Plain", true, 0, "Plain"},
  };
  for (const auto& c : cases) {
    LWindow& dialog = MakeDialog();
    ColorNameDialogSession session(dialog, Colour(kColorModelRGB, 0));
    dialog.FindPaneByID(kNameField)->SetDescriptor(c.typed);
    // Alerts pile up over the cases, so each case counts only those added since this point.
    const std::size_t before = alerts_->Shown().size();
    COLOR_UNIT out{};
    EXPECT_EQ(session.Confirm(out), c.confirmed) << c.typed;
    EXPECT_EQ(alerts_->Shown().size(), before + c.alerts) << c.typed;
    if (c.confirmed) {
      EXPECT_EQ(ColorNameText(out), c.stored);
    }
    dialog.DoClose();
  }
}

TEST_F(ColorDialogTest, ThePickerSetsTheColourInTheColoursModel) {
  const ColorPickerBackEnd previous = SetColorPicker([](const RGBColor&, const std::string&) {
    return std::optional<RGBColor>(RGBColor{0, 0, 0});
  });
  LWindow& dialog = MakeDialog();
  ColorNameDialogSession session(dialog, Colour(kColorModelCMYK, 0, 0, 0, 0));
  session.Heard(kPickerButton);
  EXPECT_EQ(session.Working().model, kColorModelCMYK);
  // The colour starts as white, with no ink at all. Black from the picker must come back as full
  // black ink, 65535 or 100 percent, while the model stays CMYK although the picker answers in
  // RGB.
  EXPECT_EQ(session.Working().value[3], 65535);
  EXPECT_EQ(dialog.FindPaneByID(kFirstValueField + 3)->GetDescriptor(), "100");
  SetColorPicker(previous);
}

TEST_F(ColorDialogTest, WithoutAShownDialogTheRunIsCancelled) {
  COLOR_UNIT c = Colour(kColorModelRGB, 1);
  // With no dialog to show, the run must return instead of waiting, and false is what the caller
  // gets for Cancel.
  EXPECT_FALSE(RunColorNameDialog(c, nullptr));
}

// Choosing and drawing the pictures needs neither windows nor texts, so this test runs without the
// fixture.
TEST(ColorModelPictures, EachModelAndTheSpotMarkHaveTheirOwnPicture) {
  EXPECT_EQ(ModelPictureID(kColorModelRGB), kRGBModelPictureID);
  EXPECT_EQ(ModelPictureID(kColorModelHexRGB), kRGBModelPictureID);
  EXPECT_EQ(ModelPictureID(kColorModelCMYK), kCMYKModelPictureID);
  EXPECT_EQ(ModelPictureID(kColorModelGray), kGrayModelPictureID);
  // Values that are no model with a picture give 0.
  EXPECT_EQ(ModelPictureID(0), 0);
  EXPECT_EQ(ModelPictureID(5), 0);
  const RGBColor red{65535, 0, 0}, blue{0, 0, 65535}, cyan{0, 65535, 65535}, yellow{65535, 65535, 0};
  // A probe is one pixel and the colour expected there; a few of them tell the pictures apart
  // without comparing whole images.
  struct Probe {
    int x, y;
    RGBColor colour;
  };
  struct Case {
    short id;
    std::vector<Probe> probes;
  };
  // Each picture fills the square from (0, 0) to (10, 10).
  // clang-format off
  const Case cases[] = {
      {kRGBModelPictureID,  {{0, 5, kBlackColor}, {2, 5, red}, {8, 5, blue}}},
      {kCMYKModelPictureID, {{2, 2, cyan}, {2, 7, yellow}, {7, 7, kBlackColor}}},
      {kGrayModelPictureID, {{1, 5, kWhiteColor}, {8, 5, kBlackColor}}},
      {kSpotColorPictureID, {{5, 5, kWhiteColor}, {5, 0, kBlackColor}}},
      {20024,               {{5, 5, kWhiteColor}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CairoCanvas canvas(12, 12);
    ASSERT_TRUE(canvas.Valid());
    DrawColorPicture(canvas, c.id, Rect{0, 0, 10, 10});
    for (const Probe& p : c.probes) {
      // Curves are smoothed: their edge pixels come near their colour.
      constexpr int kNear = 0x2000;
      // The allowance of 0x2000 is 8192, an eighth of the full range. A full part may thus read as
      // low as 57343, while a half tone of 32768 fails against both black and white.
      const RGBColor got = canvas.GetPixel(p.x, p.y);
      EXPECT_NEAR(got.red, p.colour.red, kNear) << p.x << "," << p.y;
      EXPECT_NEAR(got.green, p.colour.green, kNear) << p.x << "," << p.y;
      EXPECT_NEAR(got.blue, p.colour.blue, kNear) << p.x << "," << p.y;
    }
  }
}

}  // namespace
}  // namespace vorne::toolwindows
