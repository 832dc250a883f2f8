// The two preference dialogs, played through the simulated host's dialog
// sessions on the toolkit's headless model.
#include "QX_Mac/ConversionPrefDialog.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/PreferencesDialog.h"
#include "PluginTestSupport.h"
#include "platform/pagehost/sim/SimDialogSession.h"
#include "platform/ui/Registrar.h"

namespace vorne::qxplugin::test {
namespace {

using pagehost::sim::SimDialogSession;

// Most tests here queue a script with host.ScriptDialog, then call RunPreferencesDialog or
// RunConversionPrefDialog, which plays the script against a headless dialog and returns whether it
// was accepted. The script clicks, types and reads panes as a user would, and ends the session
// with OK or Cancel. The checks after the call look at the shared context, at what the host
// recorded (dialogs, choosers, alerts) and at the preference files. Scripts and chooser answers
// must therefore be queued before the dialog runs.
class DialogsTest : public PluginTest {
 protected:
  // The dialogs are built from registered pane classes and window descriptions, so both
  // registrations must be in place before a test runs a dialog.
  void SetUp() override {
    ui::URegistrar::RegisterStandardClasses();
    RegisterPluginDialogs();
  }
  // Windows, descriptions and class registrations are not members of the fixture and would outlive
  // it. Clearing them here lets the next SetUp register again from nothing.
  void TearDown() override {
    ui::UDesktop::DestroyAll();
    ui::UReanimator::ResetWindowDescriptions();
    ui::URegistrar::Reset();
  }
  // Gives the path only. The file need not exist, which the cancel test relies on.
  std::string PrefFile() {
    std::string path;
    GetPreferencesSysFile(path);
    return path;
  }
  std::string ConversionFile() {
    std::string path;
    GetEqConversionPrefSysFile(path);
    return path;
  }
};

namespace pw = prefs_widget;
namespace cw = conversion_widget;

TEST_F(DialogsTest, TheSecondCleanUpBoxFollowsTheFirst) {
  // Starts with the first box unticked, so the first click ticks it and enables the second box,
  // and the next click undoes both.
  context.pref.clearUnlinkedFiles = 0;
  host.ScriptDialog([](SimDialogSession& s) {
    EXPECT_FALSE(s.IsEnabled(pw::kSecondCleanUp));
    EXPECT_TRUE(s.Click(pw::kClearUnlinked));
    EXPECT_TRUE(s.IsEnabled(pw::kSecondCleanUp));
    EXPECT_TRUE(s.Click(pw::kClearUnlinked));
    EXPECT_FALSE(s.IsEnabled(pw::kSecondCleanUp));
    EXPECT_FALSE(s.Click(pw::kSecondCleanUp));  // a disabled box takes no click
    s.PressCancel();
  });
  // Cancel makes the run return false, yet the host still records the dialog as made. That tells a
  // cancelled dialog from one that could not be opened.
  EXPECT_FALSE(RunPreferencesDialog(context));
  ASSERT_EQ(host.Dialogs().size(), 1u);
  EXPECT_EQ(host.Dialogs()[0].descriptionId, kPreferencesDialogId);
  EXPECT_TRUE(host.Dialogs()[0].made);
}

TEST_F(DialogsTest, TheEmbedBoxIsOffAndDisabledOnAHostThatOnlyLinks) {
  for (const bool canEmbed : {true, false}) {
    SCOPED_TRACE(canEmbed ? "a host that embeds" : "a host that only links");
    host.SetEmbeddingAvailable(canEmbed);
    // Set again in each round because the first round's OK stores 0. Round one shows 1 and the
    // click clears it; round two shows 0 although the preference is 1, and the click is refused.
    context.pref.embedEquations = 1;
    host.ScriptDialog([&](SimDialogSession& s) {
      EXPECT_EQ(s.IsEnabled(pw::kEmbedEquations), canEmbed);
      EXPECT_EQ(s.Value(pw::kEmbedEquations), canEmbed ? 1 : 0);
      EXPECT_EQ(s.Click(pw::kEmbedEquations), canEmbed);
      EXPECT_TRUE(s.PressOK());
    });
    EXPECT_TRUE(RunPreferencesDialog(context));
    EXPECT_EQ(context.pref.embedEquations, 0);  // unticked by the user, or never on
  }
}

TEST_F(DialogsTest, AppliedFieldsAreStoredAndTheirChecksCorrectThem) {
  context.pref.applicationPath = "/Applications/Quorvitex.app/Contents/MacOS/Quorvitex";
  host.ScriptDialog([&](SimDialogSession& s) {
    // The stored path points inside the application bundle, but the field shows the bundle itself,
    // and that shorter path is what OK stores.
    EXPECT_EQ(s.Text(pw::kApplicationPath), "/Applications/Quorvitex.app");
    EXPECT_EQ(s.Text(pw::kCounter), "1");
    EXPECT_TRUE(s.Click(pw::kInEpsFolder));  // an EPS folder, but the field stays empty
    // The two result locations exclude each other: choosing the EPS folder clears the box for the
    // document's own folder.
    EXPECT_EQ(s.Value(pw::kBesideDocument), 0);
    EXPECT_TRUE(s.Click(pw::kFormatNames));
    EXPECT_TRUE(s.Type(pw::kNameFormat, ""));  // and no name format
    EXPECT_TRUE(s.Click(pw::kPreview));        // preview off
    EXPECT_TRUE(s.Click(pw::kPreview));        // and on again
    EXPECT_TRUE(s.Type(pw::kCounter, "12a"));
    EXPECT_FALSE(s.PressOK());  // refused: the dialog stays open
    EXPECT_TRUE(s.IsOpen());
    EXPECT_TRUE(s.Type(pw::kCounter, "29999"));
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_TRUE(RunPreferencesDialog(context));
  EXPECT_EQ(host.Dialogs()[0].refusedAt, std::vector<ui::PaneIDT>{pw::kCounter});
  // The counter alert comes from the refused OK, which stopped there. The other three come from
  // the second OK, and they warn and correct without keeping the dialog open.
  EXPECT_EQ(AlertTexts(), (std::vector<std::string>{Text(kKeyCounterRange), Text(kKeyFileNotExist),
                                                    Text(kKeyEpsLocationMissing), Text(kKeyNameFormatMissing)}));
  const Preferences& p = context.pref;
  EXPECT_EQ(p.applicationPath, "/Applications/Quorvitex.app");
  // An empty EPS folder field falls back to the document's folder, and an empty name format falls
  // back to timestamp names, although the script had chosen the other option in both cases.
  EXPECT_EQ(p.resultsBesideDocument, 1);
  EXPECT_EQ(p.timestampNames, 1);
  EXPECT_EQ(p.counter, 29999);
  EXPECT_EQ(p.preview, 1);
  // Wiping the preferences in memory first means the values checked next can come only from the
  // saved file.
  context.pref = Preferences{};
  Load_Pref(context);
  EXPECT_EQ(context.pref.counter, 29999);
  EXPECT_EQ(context.pref.applicationPath, "/Applications/Quorvitex.app");
}

TEST_F(DialogsTest, CounterTextsOutsideOneTo29999AreRefused) {
  // Signs, spaces, exponents and hexadecimal are refused as well as values out of range. The last
  // text would not fit in 32 bits, so it must be refused rather than wrap into the range.
  for (const char* text : {"", "0", "30000", "-3", "+4", " 5", "5 ", "1e3", "0x10", "99999999999"})
    EXPECT_EQ(ParseCounterField(text), std::nullopt) << text;
  EXPECT_EQ(ParseCounterField("1"), 1);
  // Leading zeros are allowed and the text is read as decimal.
  EXPECT_EQ(ParseCounterField("007"), 7);
}

TEST_F(DialogsTest, TheChoosersFillTheirFields) {
  const std::string editor = home.Path() + "/vorne";
  WriteBytes(editor, "");
  // Chooser answers are used up in the order queued: the application, then the folder, then the
  // cancelled second folder choice.
  host.ScriptChooser(editor);
  host.ScriptChooser(home.Path() + "/Results");
  host.ScriptChooser(std::nullopt);  // cancelled: the field keeps its text
  host.ScriptDialog([&](SimDialogSession& s) {
    EXPECT_TRUE(s.Click(pw::kChooseApplication));
    EXPECT_TRUE(s.Click(pw::kChooseEpsFolder));
    EXPECT_TRUE(s.Click(pw::kChooseEpsFolder));
    EXPECT_TRUE(s.Click(pw::kInEpsFolder));
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_TRUE(RunPreferencesDialog(context));
  EXPECT_EQ(host.ChoosersShown(), 3);
  // Three choosers were shown but one message was recorded, so the folder chooser passes none.
  EXPECT_EQ(host.ChooserMessages(), std::vector<std::string>{Text(kKeyChooseApplication)});
  EXPECT_EQ(context.pref.applicationPath, editor);
  EXPECT_EQ(context.pref.epsFolder, home.Path() + "/Results");
  EXPECT_EQ(context.pref.resultsBesideDocument, 0);
  EXPECT_TRUE(host.Alerts().empty());
}

TEST_F(DialogsTest, CancelLeavesThePreferencesAndTheFile) {
  host.ScriptDialog([](SimDialogSession& s) {
    s.Click(pw::kEmbedEquations);
    s.Type(pw::kNameFormat, "x");
    s.PressCancel();
  });
  EXPECT_FALSE(RunPreferencesDialog(context));
  // Neither the click nor the typed text reaches the context, because fields are applied on OK and
  // not while the user edits.
  EXPECT_EQ(context.pref, Preferences{});
  EXPECT_FALSE(std::filesystem::exists(PrefFile()));
}

// ---- Conversion preferences

TEST_F(DialogsTest, TheMasterSwitchAndTheTargetBoxEnableTheirWidgets) {
  SetEqPrefDefaultValues(context);
  host.ScriptDialog([](SimDialogSession& s) {
    EXPECT_FALSE(s.IsEnabled(cw::kTargetList));
    s.Click(cw::kPairs[kPairFourth].inUse);  // the pairs' own boxes do not matter
    // The defaults have the master switch on, so this first click turns it off and disables the
    // widgets of all the pairs, whatever their own boxes say.
    EXPECT_TRUE(s.Click(cw::kTextToEquation));
    for (const cw::PairWidgets& pair : cw::kPairs)
      for (ui::PaneIDT widget : {pair.start, pair.end, pair.inUse}) EXPECT_FALSE(s.IsEnabled(widget)) << widget;
    EXPECT_TRUE(s.Click(cw::kTextToEquation));
    for (const cw::PairWidgets& pair : cw::kPairs)
      for (ui::PaneIDT widget : {pair.start, pair.end, pair.inUse}) EXPECT_TRUE(s.IsEnabled(widget)) << widget;
    // The target list takes a choice only while its box is ticked, so the script ticks it,
    // chooses, and unticks it again.
    EXPECT_TRUE(s.Click(cw::kEquationToText));
    EXPECT_TRUE(s.Choose(cw::kTargetList, kTargetSpokenMath));
    EXPECT_TRUE(s.Click(cw::kEquationToText));
    EXPECT_FALSE(s.IsEnabled(cw::kTargetList));
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_TRUE(RunConversionPrefDialog(context));
  EXPECT_EQ(context.eqPref.equationToText, 0);
  EXPECT_EQ(context.eqPref.conversionTarget, kTargetSpokenMath);  // stored though the list was off
  EXPECT_EQ(context.eqPref.pairs[kPairFourth].inUse, 1);
  context.eqPref = EqConversionPref{};
  ReadEqconversionPref(context);
  EXPECT_EQ(context.eqPref.conversionTarget, kTargetSpokenMath);
}

TEST_F(DialogsTest, EnabledPairsWithoutDelimitersAreEachTurnedOff) {
  SetEqPrefDefaultValues(context);
  context.eqPref.textToEquation = 0;  // checked whether or not the master switch is on
  host.ScriptDialog([](SimDialogSession& s) {
    // The master switch is ticked just long enough to edit the pairs, whose widgets are disabled
    // without it, and is off again when OK is pressed.
    s.Click(cw::kTextToEquation);
    s.Type(cw::kPairs[kPairLaTeX].end, "");
    s.Click(cw::kPairs[kPairUser].inUse);
    s.Click(cw::kTextToEquation);
    EXPECT_FALSE(s.PressOK());
    // One press of OK goes through all the pairs: LaTeX lost its end delimiter and the user pair
    // has none, so both are turned off, while the complete plain TeX pair stays on.
    EXPECT_EQ(s.Value(cw::kPairs[kPairLaTeX].inUse), 0);
    EXPECT_EQ(s.Value(cw::kPairs[kPairUser].inUse), 0);
    EXPECT_EQ(s.Value(cw::kPairs[kPairPlainTeX].inUse), 1);
    s.PressCancel();
  });
  EXPECT_FALSE(RunConversionPrefDialog(context));
  // Two alerts but one refusal, recorded at the start field of the last faulty pair.
  EXPECT_EQ(host.Dialogs()[0].refusedAt, std::vector<ui::PaneIDT>{cw::kPairs[kPairUser].start});
  ASSERT_EQ(host.Alerts().size(), 2u);
  for (const auto& alert : host.Alerts()) {
    EXPECT_EQ(alert.kind, pagehost::sim::RecordedAlert::Kind::kWarning);
    EXPECT_EQ(alert.text, Text(kKeyPairWithoutDelimiters));
  }
}

TEST_F(DialogsTest, DefaultsThenCancelKeepTheDefaultsInMemoryOnly) {
  SetEqPrefDefaultValues(context);
  const EqConversionPref defaults = context.eqPref;
  EqConversionPref own = defaults;
  own.pairs[kPairPlainTeX] = {"<<", ">>", 0};
  own.textToEquation = 0;
  own.conversionTarget = kTargetMathML;
  // The user's own values go into memory and into the file, so the two can be told apart after the
  // Defaults button is pressed.
  context.eqPref = own;
  ASSERT_TRUE(SaveEqconversionPref(context));
  const std::string file = ReadBytes(ConversionFile());
  host.ScriptDialog([&](SimDialogSession& s) {
    EXPECT_EQ(s.Text(cw::kPairs[kPairPlainTeX].start), "<<");
    EXPECT_FALSE(s.IsEnabled(cw::kPairs[kPairPlainTeX].start));
    EXPECT_TRUE(s.Click(cw::kDefaults));
    EXPECT_EQ(s.Text(cw::kPairs[kPairPlainTeX].start), Text(kKeyPlainTeXDelimiter));
    EXPECT_EQ(s.Text(cw::kPairs[kPairPlainTeX].end), Text(kKeyPlainTeXDelimiter));
    EXPECT_TRUE(s.IsEnabled(cw::kPairs[kPairPlainTeX].start));  // the master switch came back on
    EXPECT_EQ(s.Value(cw::kTargetList), 1);
    s.PressCancel();
  });
  EXPECT_FALSE(RunConversionPrefDialog(context));
  // The Defaults button writes to the context at once, so Cancel does not bring the user's values
  // back in memory. The file keeps them, since only OK saves.
  EXPECT_EQ(context.eqPref, defaults);
  EXPECT_EQ(ReadBytes(ConversionFile()), file);
}

TEST_F(DialogsTest, AMissingDescriptionOpensNothing) {
  // Takes away what SetUp registered. No script is queued because no dialog gets as far as being
  // played.
  ui::UReanimator::ResetWindowDescriptions();
  EXPECT_FALSE(RunConversionPrefDialog(context));
  ASSERT_EQ(host.Dialogs().size(), 1u);
  EXPECT_FALSE(host.Dialogs()[0].made);
}

}  // namespace
}  // namespace vorne::qxplugin::test
