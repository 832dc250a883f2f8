// The document's own commands: untitled names, the width guard before
// saving, the colour commands and the import of MathML files.
#include "app/tests/DocumentTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/document/DocumentFonts.h"
#include "editor/CEqEdit.h"
#include "platform/ui/Window.h"

using namespace doctest;
using vorne::CEqDocument;

namespace {

class DocumentCommands : public DocumentTest {};

constexpr vorne::ui::CommandT kFirstColour = 20000;

}  // namespace

TEST_F(DocumentCommands, UntitledDocumentsTakeTheFirstFreeNumber) {
  std::vector<std::string> titles;
  for (int i = 0; i < 3; ++i) titles.push_back(vorne::MakeDocument(app.get())->Window()->GetDescriptor());
  EXPECT_EQ(titles, (std::vector<std::string>{"Untitled", "Untitled 2", "Untitled 3"}));
  vorne::DisposeDocument(vorne::Documents()[1]);
  EXPECT_EQ(vorne::MakeDocument(app.get())->Window()->GetDescriptor(), "Untitled 2");
  ASSERT_EQ(app->WindowList().size(), 3u) << "every document window is in the Window menu's list";
}

TEST_F(DocumentCommands, AnEquationWiderThanItsMaximumWidthIsSavedOnlyWhenTheUserLetsIt) {
  const fs::path file = home / "wide.qxf";
  fs::copy_file(Example("02-quadratic-formula.qxf"), file);
  CEqDocument* document = Open(file.string());
  ASSERT_TRUE(document->Opened());
  CEqEdit& eqn = *document->Equation();
  HRect frame, bounds;
  eqn.eq_get_all_frame(frame, bounds);
  const float width = static_cast<float>(frame.right - frame.left);
  const float full = eqn.eq_get_size_full();
  auto setMaximum = [&](float pixels) {
    // A length in pixels of the full size: points at the equation's own rate.
    eqn.eq_spacing(SpacingEntry::kMaximumWidth) = HUnit(kUnitPoint, pixels);
    return eqn.eq_get_view_value(SpacingEntry::kMaximumWidth, full);
  };
  struct Case {
    float maximum;  // 0: no maximum
    short answer;   // the alert's answer
    bool warned;
    bool saved;
  };
  ASSERT_GT(width, 2);
  const float exact = width * (width / setMaximum(width));
  for (const Case& c : {Case{0, 2, false, true}, Case{exact, 2, false, true}, Case{exact / 2, 2, true, false},
                        Case{exact / 2, 1, true, true}}) {
    setMaximum(c.maximum);
    document->MarkEdited();
    alerts->Clear();
    alerts->ScriptAnswers({c.answer});
    fs::remove(file);
    document->ObeyCommand(vorne::ui::kCmdSave, nullptr);
    EXPECT_EQ(!alerts->Shown().empty() && alerts->Shown()[0].alertId == 128, c.warned) << c.maximum;
    EXPECT_EQ(fs::exists(file), c.saved) << c.maximum;
  }
}

TEST_F(DocumentCommands, ColourCommandsMarkTheCurrentColourAndIgnoreIndexesPastTheTable) {
  CEqDocument* document = Open(Example("01-linear.qxf"));
  CEqEdit& eqn = *document->Equation();
  ASSERT_NE(eqn.m_ColorTable, nullptr);
  const unsigned count = eqn.m_ColorTable->getUsedCount();
  ASSERT_GE(count, 1u);
  const int last = static_cast<int>(count) - 1;
  eqn.m_CurColor = -1;
  vorne::ui::CommandStatus status;
  document->FindCommandStatus(kFirstColour + last, status);
  EXPECT_TRUE(status.enabled);
  EXPECT_TRUE(status.usesMark);
  EXPECT_EQ(status.mark, 0);
  EXPECT_TRUE(document->ObeyCommand(kFirstColour + last, nullptr));
  EXPECT_EQ(eqn.m_CurColor, eqn.m_ColorTable->getUIDFromIndex(static_cast<unsigned>(last)));
  status = {};
  document->FindCommandStatus(kFirstColour + last, status);
  EXPECT_EQ(status.mark, 18) << "the check mark";
  status = {};
  document->FindCommandStatus(kFirstColour + static_cast<int>(count), status);
  EXPECT_FALSE(status.enabled);
  const std::int32_t before = eqn.m_CurColor;
  EXPECT_TRUE(document->ObeyCommand(kFirstColour + static_cast<int>(count), nullptr));
  EXPECT_EQ(eqn.m_CurColor, before);
}

TEST_F(DocumentCommands, MathMLImportStopsAtTheFirstFileThatIsNotMathML) {
  const fs::path good = home / "a.xml", bad = home / "b.xml", third = home / "c.xml";
  const char* mathml = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi><mo>+</mo><mn>1</mn></math>";
  std::ofstream(good) << mathml;
  std::ofstream(bad) << "this is not MathML";
  std::ofstream(third) << mathml;
  dialogs->ScriptGetFiles({good.string(), bad.string(), third.string()});
  CEqDocument* front = vorne::MakeDocument(app.get());
  const std::size_t before = vorne::Documents().size();
  EXPECT_FALSE(front->ObeyCommand(32151, nullptr));
  const std::vector<CEqDocument*> documents = vorne::Documents();
  ASSERT_EQ(documents.size(), before + 2);
  EXPECT_EQ(documents[before]->Window()->GetDescriptor(), "a.xml");
  EXPECT_TRUE(documents[before]->IsSpecified());
  EXPECT_FALSE(documents[before]->IsModified());
  EXPECT_EQ(documents[before + 1]->Window()->GetDescriptor().rfind("Untitled", 0), 0u);
  EXPECT_FALSE(alerts->Shown().empty());
  EXPECT_EQ(dialogs->LastGetOptions().formatName, "MathML Files");
}

TEST_F(DocumentCommands, ASaveEndsTheTypingUndoStep) {
  const fs::path file = home / "typed.qxf";
  fs::copy_file(Example("01-linear.qxf"), file);
  CEqDocument* document = Open(file.string());
  ASSERT_TRUE(document->Opened());
  CEqEdit& eqn = *document->Equation();
  const auto text = [&] { return document->EquationText(); };
  eqn.EChar('a');
  eqn.EChar('b');
  const std::string saved = text();
  document->ObeyCommand(vorne::ui::kCmdSave, nullptr);
  ASSERT_FALSE(document->IsModified());
  eqn.EChar('c');
  eqn.EChar('d');
  ASSERT_NE(text(), saved);
  // One Undo goes back to what was saved, not past it.
  eqn.m_ActionMgr.Undo();
  EXPECT_EQ(text(), saved);
}

TEST_F(DocumentCommands, NewWindowsCascadeAndTheSixteenthLandsWhereTheFirstDid) {
  const std::uint8_t rememberedPlace = CEqPref::sRemberWinLoc;
  CEqPref::sRemberWinLoc = 0;
  std::vector<vorne::Rect> frames;
  for (int i = 0; i < 16; ++i) frames.push_back(vorne::MakeDocument(app.get())->Window()->Frame());
  CEqPref::sRemberWinLoc = rememberedPlace;
  EXPECT_EQ(frames[0].left, 4);
  EXPECT_EQ(frames[0].top, 125);
  EXPECT_EQ(frames[1].left, 14);
  EXPECT_EQ(frames[1].top, 150);
  EXPECT_EQ(frames[15], frames[0]);
}

TEST_F(DocumentCommands, MissingFontsTakeTheirAlternativeOrAreListedOnce) {
  CEqDocument* document = Open(Example("01-linear.qxf"));
  CEqn& eqn = *document->Equation();
  auto set = [&](int slot, const std::string& name) {
    eqn.m_EqFontTbl[slot][0] = static_cast<unsigned char>(name.size());
    std::memcpy(eqn.m_EqFontTbl[slot] + 1, name.data(), name.size());
  };
  for (int slot = 0; slot < kFontSlotCount; ++slot) set(slot, "Here");
  set(4, "QXVariable");
  set(5, "Gone");
  set(9, "Gone");
  set(10, "Lost");
  const auto installed = [](const std::string& name) { return name == "Here" || name == "QXVariable2"; };
  const doc::FontCheck check = doc::CheckDocumentFonts(eqn, installed);
  EXPECT_FALSE(check.allInstalled);
  EXPECT_EQ(check.missing, "Gone, Lost");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(eqn.m_EqFontTbl[4] + 1), eqn.m_EqFontTbl[4][0]), "QXVariable2");
  set(5, "Here");
  set(9, "Here");
  set(10, "Here");
  EXPECT_TRUE(doc::CheckDocumentFonts(eqn, installed).allInstalled);
  for (int slot = 3; slot < kFontSlotCount; ++slot)
    set(slot, "A rather long missing font name " + std::to_string(slot));
  const doc::FontCheck cut = doc::CheckDocumentFonts(eqn, installed);
  EXPECT_EQ(cut.missing.size(), doc::kMaxMissingFontsChars + 2);
  EXPECT_EQ(cut.missing.substr(cut.missing.size() - 3), "...");
}

TEST_F(DocumentCommands, TheExamplesNameOnlyInstalledFonts) {
  for (const fs::directory_entry& entry : fs::directory_iterator(std::string(VORNE_SOURCE_DIR) + "/examples")) {
    if (entry.path().extension() != ".qxf") continue;
    CEqDocument* document = Open(entry.path().string());
    ASSERT_TRUE(document->Opened());
    const doc::FontCheck check = doc::CheckDocumentFonts(*document->Equation(), doc::FontInstalled);
    EXPECT_TRUE(check.allInstalled) << entry.path().filename() << ": " << check.missing;
    vorne::DisposeDocument(document);
  }
}
