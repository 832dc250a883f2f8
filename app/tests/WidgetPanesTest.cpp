// The editor's widgets as window descriptions make them: the unit field's
// methods, the picture views and their fallbacks, the multi-panel views'
// switches, the text button and the edit field's messages.
#include "app/widgets/CEditText.h"
#include "app/widgets/CTextButton.h"
#include "app/widgets/HUnitEditText.h"
#include "app/widgets/MultiPanelViews.h"
#include "app/widgets/PictureViews.h"
#include "app/widgets/ProgramPictures.h"
#include "app/widgets/WidgetMessages.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/gfx/RecordingCanvas.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Registrar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vorne::widgets {
namespace {

using namespace ui;

struct Heard {
  MessageT message;
  void* param;
  bool targetThen;  // whether the sender was the keyboard target when it spoke
};

class Recorder : public LListener {
 public:
  void ListenToMessage(MessageT message, void* param) override {
    const auto* field = static_cast<LEditText*>(nullptr);
    if (message == kMsgEditFieldClicked || message == kMsgEditFieldLeaveKey) field = static_cast<LEditText*>(param);
    heard.push_back({message, param, field && field->IsTarget()});
    if (message == kMsgPanelSwitched) panels.push_back(*static_cast<std::uint16_t*>(param));
  }
  std::vector<Heard> heard;
  std::vector<std::uint16_t> panels;
};

PaneDescription Pane(ClassIDT kind, PaneIDT id, Rect frame = {0, 0, 20, 100}) {
  PaneDescription d;
  d.classId = kind;
  d.id = id;
  d.frame = frame;
  d.valueMessage = id;
  return d;
}

class WidgetPanes : public ::testing::Test {
 protected:
  void SetUp() override {
    URegistrar::RegisterStandardClasses();
    RegisterWidgetClasses();
    ResetBeepCount();
  }
  void TearDown() override {
    UDesktop::DestroyAll();
    URegistrar::Reset();
    UReanimator::ResetWindowDescriptions();
    LCommander::SwitchTarget(nullptr);
  }
  // A dialog holding the panes, made as the program makes windows.
  LWindow* Dialog(std::vector<PaneDescription> panes) {
    WindowDescription d;
    d.id = 7000;
    d.kind = WindowKind::Modal;
    d.root.classId = kClassDialog;
    d.root.frame = {100, 100, 400, 500};
    d.root.children = std::move(panes);
    UReanimator::RegisterWindowDescription(d);
    return UReanimator::CreateWindow(7000, nullptr);
  }
};

TEST_F(WidgetPanes, EveryClassIsMadeFromItsIdentifier) {
  LWindow* dialog = Dialog({Pane(kClassUnitEditText, 1), Pane(kClassPictureRsrcView, 2), Pane(kClassPictureView, 3),
                            Pane(kClassMultiPanelView, 4), Pane(kClassFocusPanelView, 5), Pane(kClassTextButton, 6),
                            Pane(kClassEditText, 7)});
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dynamic_cast<HUnitEditText*>(dialog->FindPaneByID(1)), nullptr);
  EXPECT_NE(dynamic_cast<HPictureRsrcView*>(dialog->FindPaneByID(2)), nullptr);
  EXPECT_NE(dynamic_cast<HPictureView*>(dialog->FindPaneByID(3)), nullptr);
  EXPECT_NE(dynamic_cast<CMultiPanelView*>(dialog->FindPaneByID(4)), nullptr);
  EXPECT_NE(dynamic_cast<QXMultiPanelView*>(dialog->FindPaneByID(5)), nullptr);
  EXPECT_NE(dynamic_cast<CTextButton*>(dialog->FindPaneByID(6)), nullptr);
  // Every edit field of every window is the editor's.
  EXPECT_NE(dynamic_cast<CEditText*>(dialog->FindPaneByID(7)), nullptr);
}

// ---- Unit field ----

TEST_F(WidgetPanes, TheUnitFieldWritesReadsAndLimitsInItsPopUpsUnit) {
  PaneDescription unitPopUp = Pane(kClassPopupButton, 11);
  unitPopUp.value = kUnitPica;
  LWindow* dialog = Dialog({Pane(kClassUnitEditText, 10), unitPopUp});
  auto& field = dynamic_cast<HUnitEditText&>(*dialog->FindPaneByID(10));
  LPane& popUp = *dialog->FindPaneByID(11);

  field.SetTextFromValue(1.5f, 2);
  EXPECT_EQ(field.GetText(), "1.5") << "no pop-up: no unit";
  field.SetPopMenu(&popUp);
  field.SetTextFromValue(1.5f, 2);
  EXPECT_EQ(field.GetText(), "1p6");
  EXPECT_FLOAT_EQ(field.GetValueFromText(), 1.5f);
  field.SetTextFromValue(2.45f, 2);
  EXPECT_EQ(field.GetText(), "2.45");

  // A text that is no number leaves the caller's value; the plain form gives 0.
  field.SetText("abc");
  float kept = 7;
  field.GetValueFromText(kept);
  EXPECT_FLOAT_EQ(kept, 7);
  EXPECT_FLOAT_EQ(field.GetValueFromText(), 0);

  // Limits in points: percent of 12 points with a pop-up, truncated.
  field.SetMaxValueInPoints(96);
  EXPECT_EQ(field.GetMaxValue(), 800);
  field.SetMinValueInPoints(-1);
  EXPECT_EQ(field.GetMinValue(), -8);
  field.SetPopMenu(nullptr);
  field.SetMaxValueInPoints(96.9f);
  EXPECT_EQ(field.GetMaxValue(), 96);
}

TEST_F(WidgetPanes, TheUnitFieldRefusesABadEntryWithOneBeep) {
  PaneDescription d = Pane(kClassUnitEditText, 10);
  d.minValue = -20;
  d.maxValue = 20;
  auto& field = dynamic_cast<HUnitEditText&>(*Dialog({d})->FindPaneByID(10));
  field.mNegativeAllowed = true;
  EXPECT_TRUE(field.UserEnteredText("-15"));
  EXPECT_FALSE(field.UserEnteredText("-155"));
  EXPECT_FALSE(field.UserEnteredText("3p6"));
  EXPECT_EQ(field.GetText(), "-15");
  EXPECT_EQ(BeepCount(), 2);
}

TEST_F(WidgetPanes, AUnitFieldTellsItsDialogWhenItTakesTheFocus) {
  LWindow* dialog = Dialog({Pane(kClassUnitEditText, 10), Pane(kClassUnitEditText, 12)});
  auto& first = dynamic_cast<HUnitEditText&>(*dialog->FindPaneByID(10));
  auto& second = dynamic_cast<HUnitEditText&>(*dialog->FindPaneByID(12));
  Recorder recorder;
  first.AddListener(&recorder);
  second.AddListener(&recorder);
  first.BecomeTarget();
  second.BecomeTarget();
  ASSERT_EQ(recorder.heard.size(), 2u);
  EXPECT_EQ(recorder.heard[0].message, 10);
  EXPECT_EQ(recorder.heard[0].param, &first);
  EXPECT_EQ(recorder.heard[1].param, &second);
  EXPECT_TRUE(second.IsTarget());
}

// ---- Picture views ----

class PictureFolder {
 public:
  PictureFolder() : m_Path(std::filesystem::temp_directory_path() / ("vorne-pictures-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_Path);
    m_Saved = ProgramPictures::Folder();
    ProgramPictures::SetFolder(m_Path.string());
  }
  ~PictureFolder() {
    ProgramPictures::SetFolder(m_Saved);
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
  }
  // A small PNG filled with one colour.
  void Add(int number, RGBColor colour) {
    CairoCanvas picture(4, 4);
    picture.RGBForeColor(colour);
    picture.PaintRect({0, 0, 4, 4});
    ASSERT_TRUE(picture.WritePng(ProgramPictures::PathOf(number)));
  }
  void AddBytes(int number, const std::string& bytes) {
    std::ofstream(ProgramPictures::PathOf(number), std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path m_Path;
  std::string m_Saved;
};

constexpr RGBColor kRed{0xFFFF, 0, 0};
constexpr RGBColor kBlue{0, 0, 0xFFFF};

TEST_F(WidgetPanes, TheIndexedPictureFallsBackToTheOneBeforeItsBase) {
  PictureFolder folder;
  folder.Add(2049, kBlue);
  folder.Add(2055, kRed);
  folder.AddBytes(2056, "not a picture");
  folder.AddBytes(2057, "");
  // A PNG header that claims a picture far beyond the limits.
  folder.AddBytes(2058, std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x7f\xff\xff\xff\x7f\xff\xff\xff", 24));
  struct Case {
    int base;
    int index;
    std::optional<int> shown;
  };
  const Case cases[] = {{2050, 5, 2055},
                        {2050, -1, 2049},
                        {2050, 3, 2049} /* missing */,
                        {2050, 6, 2049} /* damaged */,
                        {2050, 7, 2049} /* empty */,
                        {2050, 8, 2049} /* huge */,
                        {2056, 0, 2055},
                        {3000, 0, std::nullopt},
                        {0, 5, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << " + " << c.index);
    PaneDescription d = Pane(kClassPictureView, 3, {0, 0, 10, 10});
    d.classData = {c.base};
    HPictureView view(d);
    view.SetViewIndex(static_cast<std::int16_t>(c.index));
    EXPECT_EQ(view.ShownPicture(), c.shown);
    CairoCanvas image(10, 10);
    view.DrawImage(image);
    const RGBColor expected = c.shown == 2055 ? kRed : c.shown == 2049 ? kBlue : RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    EXPECT_EQ(image.GetPixel(5, 5).red, expected.red);
    EXPECT_EQ(image.GetPixel(5, 5).blue, expected.blue);
  }
}

TEST_F(WidgetPanes, ThePictureViewOwnsAndReplacesItsPicture) {
  PictureFolder folder;
  folder.Add(1, kRed);
  folder.Add(2, kBlue);
  HPictureRsrcView view(Pane(kClassPictureRsrcView, 2, {0, 0, 8, 8}));
  CairoCanvas image(8, 8);
  view.DrawImage(image);
  EXPECT_EQ(image.GetPixel(4, 4).red, 0xFFFF) << "no picture: nothing drawn on white";
  EXPECT_EQ(image.GetPixel(4, 4).blue, 0xFFFF);
  view.SetPictureHandle(ProgramPictures::Read(1));
  const PngImage* first = view.Picture();
  ASSERT_NE(first, nullptr);
  // The same picture handed again stays (and is not freed twice).
  view.SetPictureHandle(std::unique_ptr<PngImage>(const_cast<PngImage*>(first)));
  EXPECT_EQ(view.Picture(), first);
  view.SetPictureHandle(ProgramPictures::Read(2));
  view.DrawImage(image);
  EXPECT_EQ(image.GetPixel(4, 4).blue, 0xFFFF);
  EXPECT_EQ(image.GetPixel(4, 4).red, 0);
  view.SetPictureHandle(nullptr);
  EXPECT_EQ(view.Picture(), nullptr);
}

// ---- Multi-panel views ----

PaneDescription Panels(ClassIDT kind, PaneIDT id, std::vector<bool> focusPanes) {
  PaneDescription view = Pane(kind, id, {0, 0, 200, 300});
  for (std::size_t i = 0; i < focusPanes.size(); ++i) {
    PaneDescription panel = Pane(kClassView, 100 + static_cast<PaneIDT>(i));
    if (focusPanes[i]) panel.children.push_back(Pane(kClassEditText, kPanelFocusPane));
    view.children.push_back(panel);
  }
  return view;
}

TEST_F(WidgetPanes, TheMultiPanelViewAnnouncesEverySwitch) {
  LWindow* dialog = Dialog({Panels(kClassMultiPanelView, 4, {false, false, false})});
  auto& view = dynamic_cast<CMultiPanelView&>(*dialog->FindPaneByID(4));
  EXPECT_EQ(view.GetPanel(1), nullptr) << "panels are made when needed";
  Recorder recorder;
  view.AddListener(&recorder);
  view.SwitchToPanel(2, false);
  view.SwitchToPanel(2, false);  // the current one: nothing changes, still announced
  view.SwitchToPanel(1, true);
  view.SwitchToPanel(9, false);  // out of range
  EXPECT_EQ(recorder.panels, (std::vector<std::uint16_t>{2, 2, 1, 9}));
  EXPECT_EQ(view.GetCurrentIndex(), 1);
  EXPECT_EQ(view.GetPanel(2), nullptr) << "deleted when left";
  EXPECT_TRUE(view.GetPanel(1)->IsVisible());
  view.CreateAllPanels();
  EXPECT_FALSE(view.GetPanel(2)->IsVisible());
  EXPECT_FALSE(view.GetPanel(3)->IsVisible());
}

TEST_F(WidgetPanes, TheFocusPanelViewMovesTheTargetWithThePanel) {
  struct Case {
    const char* what;
    std::uint16_t current;
    std::uint16_t next;
    bool deleteOld;
    std::uint16_t shown;       // the current panel afterwards
    bool targetInShown;        // the shown panel's pane 25000 is the target
    bool leftFocusPaneActive;  // the pane 25000 of the panel left (when kept)
  };
  // Panels 1 and 2 have a pane 25000, panel 3 has none.
  const Case cases[] = {
      {"to another", 1, 2, false, 2, true, false},  {"to the current one", 1, 1, true, 1, true, true},
      {"to none", 1, 0, false, 0, false, false},    {"to one without the pane", 1, 3, false, 3, false, false},
      {"out of range", 1, 4, false, 1, true, true}, {"deleting the one left", 1, 2, true, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LWindow* dialog = Dialog({Panels(kClassFocusPanelView, 5, {true, true, false})});
    auto& view = dynamic_cast<QXMultiPanelView&>(*dialog->FindPaneByID(5));
    view.SwitchToPanel(c.current, false);
    LPane* left = view.GetCurrentPanel()->FindPaneByID(kPanelFocusPane);
    LCommander* targetBefore = LCommander::GetTarget();
    view.SwitchToPanel(c.next, c.deleteOld);
    EXPECT_EQ(view.GetCurrentIndex(), c.shown);
    LPane* shownFocus = view.GetCurrentPanel() ? view.GetCurrentPanel()->FindPaneByID(kPanelFocusPane) : nullptr;
    if (c.targetInShown) {
      ASSERT_NE(shownFocus, nullptr);
      EXPECT_EQ(LCommander::GetTarget(), dynamic_cast<LCommander*>(shownFocus));
      EXPECT_TRUE(shownFocus->IsActive());
    } else {
      EXPECT_EQ(LCommander::GetTarget(), targetBefore) << "no pane 25000: the target stays";
    }
    if (!c.deleteOld && c.shown != c.current) {
      EXPECT_EQ(left->IsActive(), c.leftFocusPaneActive);
    }
    if (c.deleteOld && c.shown != c.current) {
      EXPECT_EQ(view.GetPanel(c.current), nullptr);
    }
    UDesktop::DestroyAll();
    LCommander::SwitchTarget(nullptr);
  }
}

TEST_F(WidgetPanes, ADeletedPanelIsMadeAgainWhenShown) {
  LWindow* dialog = Dialog({Panels(kClassFocusPanelView, 5, {true, true})});
  auto& view = dynamic_cast<QXMultiPanelView&>(*dialog->FindPaneByID(5));
  view.SwitchToPanel(1, false);
  auto* field = dynamic_cast<LEditText*>(view.GetPanel(1)->FindPaneByID(kPanelFocusPane));
  field->SetText("kept only while the panel lives");
  view.SwitchToPanel(0, true);
  EXPECT_EQ(view.GetPanel(1), nullptr);
  EXPECT_EQ(view.GetCurrentPanel(), nullptr);
  EXPECT_NE(LCommander::GetTarget(), field) << "the target left with the deleted panel";
  view.SwitchToPanel(1, false);
  ASSERT_NE(view.GetPanel(1), nullptr);
  auto* again = dynamic_cast<LEditText*>(view.GetPanel(1)->FindPaneByID(kPanelFocusPane));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetText(), "");
  EXPECT_TRUE(again->IsTarget());
}

// ---- Text button ----

TEST_F(WidgetPanes, TheTextButtonReportsEachMouseDownAtOnce) {
  PaneDescription d = Pane(kClassTextButton, 6);
  d.value = 1;
  CTextButton button(d);
  EXPECT_EQ(button.GetDescriptor(), "\r0") << "the placeholder until the dialog names it";
  Recorder recorder;
  button.AddListener(&recorder);
  button.ClickSelf({});
  button.ClickSelf({});
  ASSERT_EQ(recorder.heard.size(), 2u);
  EXPECT_EQ(recorder.heard[0].message, 6);
  EXPECT_EQ(recorder.heard[0].param, nullptr);
  EXPECT_EQ(button.GetValue(), 1) << "a click changes no value";
}

TEST_F(WidgetPanes, TheTextButtonsSelectedStyleIsExclusiveOr) {
  constexpr std::int16_t kBold = 1;
  struct Case {
    std::int16_t traitsFace;
    std::int32_t value;
    std::int16_t drawnFace;
  };
  const Case cases[] = {{0, 1, kBold}, {kBold, 1, 0}, {0, 0, 0}, {kBold, 0, kBold}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "face " << c.traitsFace << " value " << c.value);
    PaneDescription d = Pane(kClassTextButton, 6);
    d.value = c.value;
    d.classData = {0, kBold};
    CTextButton button(d);
    button.SetDescriptor("Sum");
    TextButtonStyle style;
    style.face = c.traitsFace;
    button.SetStyle(style);
    RecordingCanvas canvas;
    button.Draw(canvas);
    const DrawOp* text = nullptr;
    for (const DrawOp& op : canvas.Ops())
      if (op.kind == DrawOp::kText) text = &op;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Sum");
    EXPECT_EQ(text->font.face, c.drawnFace);
    EXPECT_EQ(canvas.text.face, 0) << "the port's text state is put back";
  }
}

// ---- Edit field ----

TEST_F(WidgetPanes, TheEditFieldTellsOfClicksAfterAndOfLeavingKeysBefore) {
  LWindow* dialog = Dialog({Pane(kClassEditText, 7)});
  auto& field = dynamic_cast<CEditText&>(*dialog->FindPaneByID(7));
  field.SetText("12");
  field.SetSelection(1, 2);
  Recorder recorder;
  field.AddListener(&recorder);
  field.ClickSelf({});
  ASSERT_EQ(recorder.heard.size(), 1u);
  EXPECT_EQ(recorder.heard[0].message, kMsgEditFieldClicked);
  EXPECT_EQ(recorder.heard[0].param, &field);
  EXPECT_TRUE(recorder.heard[0].targetThen) << "the click is handled first";
  EXPECT_EQ(field.SelectionEnd(), 0u) << "a field that was not the target starts at the start";
  field.ClickSelf({});
  EXPECT_EQ(recorder.heard.size(), 2u) << "also when the field is the target already";

  recorder.heard.clear();
  struct Key {
    char character;
    std::uint16_t keyCode;
    std::uint16_t modifiers;
    bool leaves;
  };
  const Key keys[] = {{'\r', kKeyCodeReturn, 0, true},           {'\t', kKeyCodeTab, 0, true},
                      {'\t', kKeyCodeTab, kShiftKey, true},      {3, 0x4C, 0, true},
                      {'a', KeyCodeForCharacter('a'), 0, false}, {'\r', kKeyCodeTab, 0, false}};
  for (const Key& key : keys) {
    recorder.heard.clear();
    field.HandleKeyPress({key.character, key.keyCode, key.modifiers});
    EXPECT_EQ(recorder.heard.size(), key.leaves ? 1u : 0u) << int(key.character) << " " << key.keyCode;
    if (key.leaves) {
      EXPECT_EQ(recorder.heard[0].message, kMsgEditFieldLeaveKey);
    }
  }
}

}  // namespace
}  // namespace vorne::widgets
