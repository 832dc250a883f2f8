// The two preference files: what each kind of file gives, round trips, and
// a failed write that must leave the old file.
#include "QX_Mac/Preferences.h"
#include "PluginTestSupport.h"
#include "platform/core/FileReplace.h"
#include "platform/pagehost/HostStream.h"

#include <cerrno>
#include <functional>

namespace vorne::qxplugin::test {
namespace {

using pagehost::HostStreamWriter;

// Every field away from its default, so that a case shows which were taken.
Preferences Changed() {
  Preferences p;
  p.embedEquations = 0;
  p.clearUnlinkedFiles = 0;
  p.secondCleanUp = 1;
  p.resultsBesideDocument = 0;
  p.timestampNames = 0;
  // Has to be a value that loading leaves alone: 0 and 30000 both come back as 1.
  p.counter = 77;
  p.applicationPath = "/opt/quorvitex/bin/vorne";
  // The braces are plain text to the file. A load returns them as they were written, with nothing
  // put in their place.
  p.epsFolder = "{DOCUMENTS}/Equations";
  p.nameFormat = "Eq-{#3}";
  p.preview = 0;
  return p;
}

// The plug-in file's fields in file order, each a writer of one value.
std::vector<std::function<void(HostStreamWriter&)>> PlugInFields(const Preferences& p, std::int32_t version) {
  // The version is field 1, the six numbers are fields 2 to 7, the strings 8 to 10 and preview 11.
  // The closures capture by copy, so they stay valid after the arguments are gone.
  return {
      [=](HostStreamWriter& w) { w.WriteInt32(version); },
      [=](HostStreamWriter& w) { w.WriteInt16(p.embedEquations); },
      [=](HostStreamWriter& w) { w.WriteInt16(p.clearUnlinkedFiles); },
      [=](HostStreamWriter& w) { w.WriteInt16(p.secondCleanUp); },
      [=](HostStreamWriter& w) { w.WriteInt16(p.resultsBesideDocument); },
      [=](HostStreamWriter& w) { w.WriteInt16(p.timestampNames); },
      [=](HostStreamWriter& w) { w.WriteInt16(p.counter); },
      [=](HostStreamWriter& w) { w.WriteString(p.applicationPath); },
      [=](HostStreamWriter& w) { w.WriteString(p.epsFolder); },
      [=](HostStreamWriter& w) { w.WriteString(p.nameFormat); },
      [=](HostStreamWriter& w) { w.WriteInt16(p.preview); },
  };
}

// Gives a file that ends exactly on a field boundary. A count above eleven writes the complete
// record.
std::string FirstFields(const Preferences& p, std::size_t count, std::int32_t version = kPreferencesVersion) {
  HostStreamWriter w;
  const auto fields = PlugInFields(p, version);
  for (std::size_t i = 0; i < count && i < fields.size(); ++i) fields[i](w);
  return w.Bytes();
}

// The record with fields 2..`taken` from `from` and the rest at their defaults.
Preferences TakenUpTo(const Preferences& from, std::size_t taken) {
  Preferences p;
  // Both arrays follow the file order and share one index, so a field added to one must be added
  // to the other at the same place.
  std::int16_t* flags[] = {&p.embedEquations,        &p.clearUnlinkedFiles, &p.secondCleanUp,
                           &p.resultsBesideDocument, &p.timestampNames,     &p.counter};
  const std::int16_t values[] = {from.embedEquations,        from.clearUnlinkedFiles, from.secondCleanUp,
                                 from.resultsBesideDocument, from.timestampNames,     from.counter};
  // Field 1 is the version, hence the offset of 2. With 4 taken, the loop copies embedEquations,
  // clearUnlinkedFiles and secondCleanUp; with 1 taken it copies nothing and the record stays at
  // its defaults.
  for (std::size_t field = 2; field <= taken && field <= 7; ++field) *flags[field - 2] = values[field - 2];
  if (taken >= 8) p.applicationPath = from.applicationPath;
  if (taken >= 9) p.epsFolder = from.epsFolder;
  if (taken >= 10) p.nameFormat = from.nameFormat;
  if (taken >= 11) p.preview = from.preview;
  return p;
}

class PreferencesTest : public PluginTest {
 protected:
  std::string PlugInPath() {
    std::string path;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(GetPreferencesSysFile(path));
    return path;
  }
  std::string ConversionPath() {
    std::string path;
    EXPECT_TRUE(GetEqConversionPrefSysFile(path));
    return path;
  }
  // Puts the bytes in the place of the plug-in's file and returns the record that a load makes of
  // them.
  Preferences LoadFrom(const std::string& bytes) {
    WriteBytes(PlugInPath(), bytes);
    context.pref = Changed();  // Load_Pref must start from the defaults
    Load_Pref(context);
    return context.pref;
  }
};

TEST_F(PreferencesTest, FilesLiveInTheProgramsConfigurationFolder) {
  EXPECT_EQ(PlugInPath(), home.Path() + "/.config/Quorvitex/Quorvitex Plug-in.pref");
  EXPECT_EQ(ConversionPath(), home.Path() + "/.config/Quorvitex/Quorvitex Conversion.pref");
}

TEST_F(PreferencesTest, EachKindOfPlugInFileGivesItsRecord) {
  // Values outside a field's range cost only that field: flag 7 and counter 0 both read back as 1,
  // and the rest of the record is kept.
  Preferences outOfRange = Changed();
  outOfRange.embedEquations = 7;
  outOfRange.counter = 0;
  Preferences outOfRangeRead = Changed();
  outOfRangeRead.embedEquations = 1;
  outOfRangeRead.counter = 1;
  // A counter of 30000 starts again at 1 when it is read.
  Preferences wrapped = Changed();
  wrapped.counter = 30000;
  Preferences wrappedRead = Changed();
  wrappedRead.counter = 1;
  // One byte over the limit for strings. The whole record then falls back to the defaults, even
  // the fields that come before the string, whereas 4096 bytes are read in full.
  Preferences overlong = Changed();
  overlong.epsFolder.assign(4097, 'x');
  Preferences longest = Changed();
  longest.epsFolder.assign(4096, 'x');

  struct Case {
    const char* what;
    std::string bytes;
    Preferences expected;
  };
  // A file of version 1 or 3 gives the defaults although all eleven fields are there, so the
  // version is judged before any other field is used.
  std::vector<Case> cases = {
      {"no file content", "", Preferences{}},
      {"the default record", WritePreferencesBytes(Preferences{}), Preferences{}},
      {"every field changed", WritePreferencesBytes(Changed()), Changed()},
      {"version 1", FirstFields(Changed(), 11, 1), Preferences{}},
      {"version 3", FirstFields(Changed(), 11, 3), Preferences{}},
      {"flag 7 and counter 0", WritePreferencesBytes(outOfRange), outOfRangeRead},
      {"counter 30000", WritePreferencesBytes(wrapped), wrappedRead},
      {"a string of 4097 bytes", WritePreferencesBytes(overlong), Preferences{}},
      {"a string of 4096 bytes", WritePreferencesBytes(longest), longest},
  };
  // A short file keeps the fields it holds in full, and the others get their defaults. The cuts
  // run from the version alone to everything but preview; eleven fields would be the complete
  // file.
  for (std::size_t cut = 1; cut <= 10; ++cut)
    cases.push_back({"cut after a field", FirstFields(Changed(), cut), TakenUpTo(Changed(), cut)});
  // A string cut inside its bytes is not taken either.
  cases.push_back({"cut inside a string", FirstFields(Changed(), 8).substr(0, 18), TakenUpTo(Changed(), 7)});

  for (const Case& c : cases) {
    // The cut cases share one name, so the size in bytes tells which of them failed.
    SCOPED_TRACE(std::string(c.what) + " (" + std::to_string(c.bytes.size()) + " bytes)");
    EXPECT_EQ(LoadFrom(c.bytes), c.expected);
  }
}

TEST_F(PreferencesTest, MissingOrForeignFilesGiveTheDefaults) {
  // There is no file at all yet. Starting from the changed record shows that the load itself sets
  // the defaults and does not merely leave the record alone.
  context.pref = Changed();
  Load_Pref(context);
  EXPECT_EQ(context.pref, Preferences{});
  std::filesystem::create_directories(PlugInPath());  // a folder in the file's place
  context.pref = Changed();
  Load_Pref(context);
  EXPECT_EQ(context.pref, Preferences{});
}

TEST_F(PreferencesTest, WhatIsSavedIsLoadedAgain) {
  context.pref = Changed();
  ASSERT_TRUE(Save_Pref(context));
  // Emptied between saving and loading, so that the values can only come back from the file.
  context.pref = Preferences{};
  Load_Pref(context);
  EXPECT_EQ(context.pref, Changed());
  EXPECT_TRUE(host.Alerts().empty());
}

TEST_F(PreferencesTest, AFailedWriteLeavesTheOldFileAndSaysSoOnce) {
  context.pref = Changed();
  ASSERT_TRUE(Save_Pref(context));
  const std::string before = ReadBytes(PlugInPath());
  // The record to be written has to differ from the saved one; otherwise the file would look
  // untouched even if it had been overwritten.
  context.pref = Preferences{};
  SimulateWriteFailure(5, ENOSPC);
  const bool saved = Save_Pref(context);
  // Switched off before the first check, because a failing ASSERT leaves the test early and the
  // failure would stay on.
  ClearSimulatedWriteFailure();
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadBytes(PlugInPath()), before);
  // Must hold before the alert is indexed below, hence ASSERT.
  ASSERT_EQ(host.Alerts().size(), 1u);
  // A match at position 0 means that the alert begins with the translated text; more may follow
  // it.
  EXPECT_EQ(host.Alerts()[0].text.rfind(Text(kKeyPrefNotSaved), 0), 0u);
  // The old file is not only the same in its bytes but still loads as the earlier record.
  Load_Pref(context);
  EXPECT_EQ(context.pref, Changed());
}

// ---- The conversion preference file

EqConversionPref ChangedConversion() {
  EqConversionPref p;
  p.textToEquation = 0;
  // One row for each delimiter pair, so a larger kDelimiterPairCount needs more rows. The first
  // row has two bytes on either side, and the cut in the conversion file test counts on that.
  const char* texts[][2] = {{"[[", "]]"}, {"\\(", "\\)"}, {"<m>", "</m>"}, {"<<", ">>"}, {"@@", "@@"}};
  // The flags alternate 0, 1, 0, 1, 0 along the pairs.
  for (int i = 0; i < kDelimiterPairCount; ++i)
    p.pairs[i] = {texts[i][0], texts[i][1], static_cast<std::int16_t>(i % 2)};
  p.conversionTarget = kTargetQuery;
  p.equationToText = 1;
  return p;
}

TEST_F(PreferencesTest, ConversionDefaultsAreTheTranslatedDelimiters) {
  ReadEqconversionPref(context);  // no file yet
  const EqConversionPref& p = context.eqPref;
  EXPECT_EQ(p.textToEquation, 1);
  EXPECT_EQ(p.pairs[kPairPlainTeX], (DelimiterPair{Text(kKeyPlainTeXDelimiter), Text(kKeyPlainTeXDelimiter), 1}));
  EXPECT_EQ(p.pairs[kPairLaTeX], (DelimiterPair{Text(kKeyLaTeXDelimiter), Text(kKeyLaTeXDelimiter), 1}));
  EXPECT_EQ(p.pairs[kPairMathML], (DelimiterPair{Text(kKeyMathMLStart), Text(kKeyMathMLEnd), 1}));
  EXPECT_EQ(p.pairs[kPairFourth], (DelimiterPair{Text(kKeyFourthStart), Text(kKeyFourthEnd), 0}));
  // The user's pair has no translated default and starts as an empty record.
  EXPECT_EQ(p.pairs[kPairUser], DelimiterPair{});
  EXPECT_EQ(p.conversionTarget, kTargetPlainTeX);
  EXPECT_EQ(p.equationToText, 0);
  // If the host handed back raw keys, the comparisons above could still agree, so one key is shown
  // to differ from its text.
  EXPECT_NE(Text(kKeyPlainTeXDelimiter), kKeyPlainTeXDelimiter);  // the key is translated
}

TEST_F(PreferencesTest, EachKindOfConversionFileGivesItsRecord) {
  // The expected defaults come from the context, since a plain EqConversionPref lacks the
  // translated delimiters.
  SetEqPrefDefaultValues(context);
  const EqConversionPref defaults = context.eqPref;
  EqConversionPref badTarget = ChangedConversion();
  // Target 6 falls back to kTargetPlainTeX and flag 3 reads as 1, which is the value
  // ChangedConversion already has. The other fields are kept.
  badTarget.conversionTarget = 6;
  badTarget.equationToText = 3;
  EqConversionPref badTargetRead = ChangedConversion();
  badTargetRead.conversionTarget = kTargetPlainTeX;
  EqConversionPref overlong = ChangedConversion();
  // As in the plug-in's file, an overlong string drops the whole record and not just its own pair.
  overlong.pairs[kPairUser].end.assign(5000, '$');
  const std::string whole = WriteEqConversionBytes(ChangedConversion());
  // Cut after the first pair (flag + 2 strings + flag): the rest keep their defaults.
  const std::size_t firstPairBytes = 2 + (4 + 2) + (4 + 2) + 2;
  // The cut leaves 2 + 6 + 6 + 2 = 16 bytes: textToEquation and one complete pair. This file has
  // no version in front, so the first two bytes are already a value.
  EqConversionPref cutRead = defaults;
  cutRead.textToEquation = 0;
  cutRead.pairs[kPairPlainTeX] = ChangedConversion().pairs[kPairPlainTeX];

  struct Case {
    const char* what;
    std::string bytes;
    EqConversionPref expected;
  };
  const Case cases[] = {
      {"every field changed", whole, ChangedConversion()},
      {"target 6, flag 3", WriteEqConversionBytes(badTarget), badTargetRead},
      {"a string of 5000 bytes", WriteEqConversionBytes(overlong), defaults},
      {"cut after the first pair", whole.substr(0, firstPairBytes), cutRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(ConversionPath(), c.bytes);
    // Cleared to a record without delimiters, so defaults that show up afterwards were set by the
    // read.
    context.eqPref = EqConversionPref{};
    ReadEqconversionPref(context);
    EXPECT_EQ(context.eqPref, c.expected);
  }
}

TEST_F(PreferencesTest, DeletingTheConversionFileBringsBackTheDefaults) {
  context.eqPref = ChangedConversion();
  ASSERT_TRUE(SaveEqconversionPref(context));
  context.eqPref = EqConversionPref{};
  ReadEqconversionPref(context);
  EXPECT_EQ(context.eqPref, ChangedConversion());
  std::filesystem::remove(ConversionPath());
  // The context still holds the changed record here, so a read that did nothing on a missing file
  // would be noticed.
  ReadEqconversionPref(context);
  EXPECT_EQ(context.eqPref.pairs[kPairPlainTeX].start, Text(kKeyPlainTeXDelimiter));
}

}  // namespace
}  // namespace vorne::qxplugin::test
