// The document's style-set commands, the import of TeX files and the opening
// of MathML files: one undo step per style-set command, one window per TeX
// file until the first that fails, the default sizes of an opened MathML
// equation and the note before the error of a slow MathML import.
#include "app/tests/DocumentTestSupport.h"

#include "MathMLConvert/Convert.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/UserDataFolder.h"
#include "app/document/CImportTeX.h"
#include "editor/CEqEdit.h"
#include "editor/CStyleSet.h"
#include "editor/CStyleSetManager.h"
#include "editor/StyleSetHost.h"
#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/Limits.h"
#include "platform/core/PString.h"
#include "platform/fs/UserFolders.h"
#include "platform/ui/Window.h"

#include <sys/stat.h>

using namespace doctest;
using vorne::CEqDocument;

namespace {

constexpr vorne::ui::CommandT kDefaultStyleSet = 10113;
constexpr vorne::ui::CommandT kFactoryStyleSet = 10114;
constexpr vorne::ui::CommandT kNamedStyleSet = 10115;
constexpr vorne::ui::CommandT kImportTex = 32150;
constexpr vorne::ui::CommandT kImportMathML = 32151;

std::string SettingBlock(CEqn& eqn) {
  HString out;
  qxf::QxfWriter(eqn).eq_save_setting(out, qxf::kColorSaveNone);
  return std::string(out.text(), out.length());
}

std::string ContentOf(const std::string& qxf) { return qxf.substr(qxf.find("\\CONTENT")); }

// The QXF text the converter makes of a MathML text, with the options of the
// editor's own import; empty when it fails.
std::string ConvertedMathML(const std::string& mathml) {
  st_import_param param;
  param.option = CPref::GetDefault().m_UseCompactQXF;
  param.platform = kPlatformMac;
  param.blockNumber = 1;
  std::string qxf;
  return ImportFromMathML(mathml, qxf, param) ? qxf : std::string();
}

std::string EquationTextOf(CEqn& eqn) {
  HString out;
  qxf::QxfWriter(eqn).eq_save_all(out);
  return std::string(out.text(), out.length());
}

// Sizes, spacing and the sum symbol unlike any preset, as one undoable step.
void ChangeTables(CEqEdit& ed, float fullSize = 21.0f) {
  HUnit sizes[kSizeCount];
  std::copy(std::begin(ed.m_EqDefineSizeTbl), std::end(ed.m_EqDefineSizeTbl), sizes);
  sizes[EQSIZE_FULL] = HUnit(kUnitPoint, fullSize);
  HUnit spacings[kSpaceEntryCount];
  std::copy(std::begin(ed.m_EqDefineSpaceTbl), std::end(ed.m_EqDefineSpaceTbl), spacings);
  spacings[10] = HUnit(kUnitPercent, 41.5f);
  ed.EDefine_StyleSet(sizes, spacings, nullptr, reinterpret_cast<char*>(&ed.m_EqRelationTbl[0][0]));
}

struct EquationHost : StyleSetHost {
  explicit EquationHost(CEqEdit* eqn) : front(eqn) {}
  CEqEdit* FrontEquation() override { return front; }
  CEqEdit* front;
};

class DocumentImportCommands : public DocumentTest {
 protected:
  // Runs `step` on a clock that moves `elapsed` ticks between any two
  // readings: an import that reads it when it begins and when it fails took
  // that long, however often the document read it before.
  void RunTaking(std::uint32_t elapsed, const std::function<void()>& step) {
    std::uint32_t now = 5000;
    alerts->Clear();
    const doc::ScopedDocumentClock clock({[&] { return now += elapsed; }, FixedTime});
    step();
  }
};

}  // namespace

TEST_F(DocumentImportCommands, StyleSetCommandsEachMakeOneUndoStepAndAnUnknownNameChangesNothing) {
  ASSERT_TRUE(vorne::MakeFolders(vorne::DocumentsFolder()));
  CEqDocument* source = Open(Example("01-linear.qxf"));
  ASSERT_TRUE(source->Opened());
  ChangeTables(*source->Equation(), 17.0f);
  CStyleSetManager saver;
  ASSERT_TRUE(CStyleSet(source->Equation(), &saver).saveStyleSetOfDocument("Wide Set"));
  const std::string named = SettingBlock(*source->Equation());

  CEqDocument* document = Open(Example("01-linear.qxf"));
  CEqEdit& eqn = *document->Equation();
  const std::string content = ContentOf(EquationTextOf(eqn));
  unsigned char wide[256], missing[256];
  vorne::PStringFromText("Wide Set", wide);
  vorne::PStringFromText("No Such Set", missing);

  // What the manager itself makes of an equation in the same state.
  auto managerGives = [&](const std::function<void(CStyleSetManager&)>& apply) {
    CEqDocument* other = Open(Example("01-linear.qxf"));
    ChangeTables(*other->Equation());
    EquationHost host(other->Equation());
    CStyleSetManager manager(&host);
    manager.loadStyleSetList();
    apply(manager);
    return SettingBlock(*other->Equation());
  };
  struct Case {
    const char* what;
    vorne::ui::CommandT command;
    void* param;
    std::string expected;  // the setting block afterwards
  };
  const Case cases[] = {
      {"named", kNamedStyleSet, wide, named},
      {"factory", kFactoryStyleSet, nullptr, managerGives([](CStyleSetManager& m) { m.setFactoryStyleSet(); })},
      {"default", kDefaultStyleSet, nullptr, managerGives([](CStyleSetManager& m) { m.setDefaultStyleSet(); })},
  };
  for (const Case& c : cases) {
    ChangeTables(eqn);
    const std::string before = SettingBlock(eqn);
    const int undo = eqn.m_ActionMgr.m_UndoCount;
    EXPECT_TRUE(document->ObeyCommand(c.command, c.param)) << c.what;
    EXPECT_EQ(eqn.m_ActionMgr.m_UndoCount, undo + 1) << c.what;
    EXPECT_TRUE(before != c.expected) << c.what << ": the set differs from the equation's tables";
    EXPECT_TRUE(SettingBlock(eqn) == c.expected) << c.what;
    EXPECT_EQ(ContentOf(EquationTextOf(eqn)), content) << c.what << ": the content stays";
    ASSERT_TRUE(eqn.m_ActionMgr.Undo()) << c.what;
    EXPECT_TRUE(SettingBlock(eqn) == before) << c.what << ": undone";
  }

  ChangeTables(eqn);
  const std::string before = SettingBlock(eqn);
  const int undo = eqn.m_ActionMgr.m_UndoCount;
  EXPECT_TRUE(document->ObeyCommand(kNamedStyleSet, missing));
  EXPECT_TRUE(document->ObeyCommand(kNamedStyleSet, nullptr));
  EXPECT_EQ(eqn.m_ActionMgr.m_UndoCount, undo);
  EXPECT_TRUE(SettingBlock(eqn) == before);
}

TEST_F(DocumentImportCommands, TexImportStopsAtTheFirstFileThatHoldsNoFormula) {
  const fs::path first = home / "a.tex", second = home / "b.tex", third = home / "c.tex";
  std::ofstream(first) << "$$x^2+\\frac{a}{b}$$";
  std::ofstream(second) << "no formula in here";
  std::ofstream(third) << "$y$";
  dialogs->ScriptGetFiles({first.string(), second.string(), third.string()});
  CEqDocument* front = vorne::MakeDocument(app.get());
  const std::size_t before = vorne::Documents().size();
  vorne::ui::CommandStatus status;
  front->FindCommandStatus(kImportTex, status);
  EXPECT_TRUE(status.enabled);
  EXPECT_TRUE(front->ObeyCommand(kImportTex, nullptr)) << "the command counts as handled";
  const std::vector<CEqDocument*> documents = vorne::Documents();
  ASSERT_EQ(documents.size(), before + 2) << "the third file is not read";
  const std::string imported = EquationTextOf(*documents[before]->Equation());
  EXPECT_NE(imported.find("\\C(x)"), std::string::npos) << imported;
  EXPECT_NE(imported.find("\\T(6"), std::string::npos) << "the fraction: " << imported;
  EXPECT_EQ(documents[before + 1]->Window()->GetDescriptor().rfind("Untitled", 0), 0u);
  EXPECT_EQ(EquationTextOf(*documents[before + 1]->Equation()), EquationTextOf(*front->Equation()))
      << "the failed file's window stays empty";
  EXPECT_EQ(dialogs->LastGetOptions().formatName, "TeX Files");

  // A cancelled chooser is no failure.
  dialogs->ScriptGetFiles({});
  EXPECT_EQ(vorne::CImportTeX(front).import(), 1);
}

TEST_F(DocumentImportCommands, TexFilesThatAreNoRegularFilesOrTooLargeAreNeverRead) {
  const fs::path fifo = home / "pipe.tex", large = home / "large.tex", empty = home / "empty.tex";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(large).close();
  fs::resize_file(large, vorne::limits::kMaxEquationTextBytes + 1);  // sparse: no disk is used
  std::ofstream(empty).close();
  std::string text = "untouched";
  // A FIFO without a writer would block an open for reading: it is refused first.
  for (const fs::path& path : {fifo, large, home / "missing.tex", fs::path("/dev/zero"), home}) {
    EXPECT_FALSE(vorne::CImportTeX::loadTeXFile(path.string(), text)) << path;
    EXPECT_EQ(text, "untouched") << path;
  }
  EXPECT_TRUE(vorne::CImportTeX::loadTeXFile(empty.string(), text));
  EXPECT_EQ(text, "");
  dialogs->ScriptGetFiles({fifo.string()});
  EXPECT_EQ(vorne::CImportTeX(vorne::MakeDocument(app.get())).import(), 0);
}

TEST_F(DocumentImportCommands, AnOpenedMathMLEquationTakesTheDefaultSizesOfItsPlaces) {
  const char* mathml =
      "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><msub><mi>x</mi><mrow><mfrac><mi>a</mi><mi>b</mi>"
      "</mfrac></mrow></msub><mo>+</mo><msqrt><mi>y</mi></msqrt></math>";
  const fs::path file = home / "sizes.xml";
  std::ofstream(file) << mathml;
  CEqDocument* document = Open(file.string());
  ASSERT_TRUE(document->Opened());

  const std::string qxf = ConvertedMathML(mathml);
  ASSERT_FALSE(qxf.empty());
  CEqn expected;
  const qxf::QxfLoaded loaded = qxf::eq_load(expected, qxf.c_str(), EQSIZE_FULL);
  ASSERT_NE(loaded.root, nullptr);
  expected.set_default(0, loaded.root);
  qxf::eq_load_style_copy(expected, loaded.staged);
  expected.SetContent(loaded.root, 1);
  EXPECT_EQ(ContentOf(EquationTextOf(*document->Equation())), ContentOf(EquationTextOf(expected)));
}

// A text of the MathML opens as the text it is, as the converter reads it:
// a command kept as the text it was written as, words, a text beside a
// letter that would begin a function name with it, bold text, a text in a
// script. Written again, each is the MathML the converter's equation writes.
TEST_F(DocumentImportCommands, AnOpenedMathMLTextStaysText) {
  const char* const bodies[] = {
      "<mtext>\\superr</mtext><mo>+</mo><mi>x</mi>",
      "<mtext>amphoteres Hydroxid</mtext>",
      "<mi>s</mi><mtext>in</mtext>",
      "<mtext style=\"font-weight:bold\">bold</mtext><mtext>&#xa0;a</mtext><mi>sin</mi><mi>x</mi>",
      "<msup><mi>x</mi><mtext>\\mathstrut</mtext></msup>",
  };
  const auto mathmlOf = [](const std::string& qxf) {
    std::string written, comment, qxfAnnotation, texAnnotation;
    return ExportToMathML(qxf, written, st_export_param{}, comment, qxfAnnotation, texAnnotation) ? written
                                                                                                  : "not written";
  };
  const fs::path file = home / "text.xml";
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    const std::string mathml = std::string("<math xmlns=\"http://www.w3.org/1998/Math/MathML\">") + body + "</math>";
    std::ofstream(file, std::ios::trunc) << mathml;
    CEqDocument* document = Open(file.string());
    ASSERT_TRUE(document->Opened());
    const std::string opened = mathmlOf(document->EquationText());
    vorne::DisposeDocument(document);
    CEqn converted;
    const qxf::QxfLoaded loaded = qxf::eq_load(converted, ConvertedMathML(mathml).c_str(), EQSIZE_FULL);
    ASSERT_NE(loaded.root, nullptr);
    qxf::eq_load_style_copy(converted, loaded.staged);
    converted.SetContent(loaded.root, 1);
    EXPECT_EQ(opened, mathmlOf(EquationTextOf(converted)));
    EXPECT_NE(opened.find("<mtext"), std::string::npos) << opened;
  }
}

TEST_F(DocumentImportCommands, AMathMLImportThatFailsSlowlySaysSoBeforeTheError) {
  const fs::path bad = home / "bad.xml";
  std::ofstream(bad) << "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mfrac><mi>a</mi></mfrac";
  // Both paths: opening the file, and the import command.
  const std::function<void()> paths[] = {
      [&] { EXPECT_FALSE(Open(bad.string())->Opened()); },
      [&] {
        dialogs->ScriptGetFiles({bad.string()});
        EXPECT_FALSE(vorne::MakeDocument(app.get())->ObeyCommand(kImportMathML, nullptr));
      },
  };
  for (const auto& run : paths) {
    for (std::uint32_t elapsed : {659u, 660u}) {
      RunTaking(elapsed, run);
      std::vector<std::int16_t> shown;
      for (const vorne::AlertRecord& alert : alerts->Shown()) shown.push_back(alert.alertId);
      ASSERT_GE(shown.size(), 1u) << elapsed;
      const bool slow = elapsed > 659;
      EXPECT_EQ(shown[0], slow ? texts::kMessageAlertId : texts::kSayAlertId) << elapsed;
      if (slow) {
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[1], texts::kSayAlertId) << "the error follows the note";
      }
    }
  }
}
