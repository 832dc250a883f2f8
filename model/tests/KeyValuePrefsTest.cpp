// The options record: factory values, every key written and read back,
// numbers cut to their field, the display flags' gate, and a damaged file.
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "model/tests/PreferenceTestSupport.h"
#include "platform/fs/UserFolders.h"
#include "platform/prefs/PreferenceDomain.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace vorne::test {
namespace {

// Drives the one shared options record against a file in a temporary home. A test puts values in
// that file, through the record's own save or through a separate PreferenceDomain, then returns
// the record to factory values and reads the file back. That reset between save and read matters:
// without it a check could pass on what memory still held. The record and the static display flags
// outlive each test, so set-up and tear-down both restore them.
class KeyValuePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CEqPref::ResetModelDefaults();
    path_ = JoinPath(home_.Path(), "options.prefs");
    record().UseDomainFile(path_);
    record().FactorySettings();
  }
  // The record is static while home_ and path_ die with the fixture, so it is moved off this
  // test's file and reset before the next test sees it.
  void TearDown() override {
    record().UseDomainFile(JoinPath(home_.Path(), "unused.prefs"));
    record().FactorySettings();
    CEqPref::ResetModelDefaults();
  }
  static CPref& record() { return CPref::GetDefault(); }
  // The stored keys as another program would see them.
  PreferenceDomain Stored() {
    // A new domain is loaded on each call, so the result reflects the file and not what the record
    // holds in memory.
    PreferenceDomain domain(kOptionsDomainName, path_);
    domain.Load();
    return domain;
  }

  ScopedHome home_;
  ScopedHeadlessAlerts alerts_;
  std::string path_;
};

TEST_F(KeyValuePrefsTest, AnEmptyDomainGivesTheFactoryValues) {
  // Nothing has been saved yet, so false here means no stored options were read, and the record
  // must still be fully usable.
  EXPECT_FALSE(record().ReadPref_Current());
  EXPECT_EQ(record().m_ImageResolution, 144);
  EXPECT_EQ(record().m_ClipboardPDF, 1);
  EXPECT_EQ(record().m_ServePluginsOverLoopback, 0) << "no local program reaches the editor over TCP unless asked";
  EXPECT_EQ(record().m_Naming[kNamingSaveAs].m_UserFormat, "{DOCNAME} {Y}{M2}{D2}-{#3}");
  EXPECT_EQ(record().m_Naming[kNamingBatchConvert].m_UserFormat, "{DOCNAME}-Converted-{#3}");
  EXPECT_EQ(record().m_Naming[kNamingStyleSet].m_NextValue, 0);
  EXPECT_EQ(CEqPref::sShowCursor, 1);
}

// Each row pairs a setter with its check, and every value set must differ from the factory one, or
// the row would pass without being stored. 0x12345678 needs more than 16 bits, so a field or key
// cut to 16 would come back as 0x5678. The Show Bounds row also turns on the remember switch,
// since the flag is not read back without it.
TEST_F(KeyValuePrefsTest, EveryKindOfKeySurvivesASaveAndARead) {
  struct Change {
    const char* key;
    std::function<void()> set;
    std::function<bool()> check;
  };
  // clang-format off
    const std::vector<Change> changes = {
        {"Use Compact QXF format", [] { record().m_UseCompactQXF = 0; }, [] { return record().m_UseCompactQXF == 0; }},
        {"Image resolution info", [] { record().m_ImageResolution = 300; }, [] { return record().m_ImageResolution == 300; }},
        {"AMS Package for LaTeX export", [] { record().m_LaTeXAMSPackages = 0x12345678; },
         [] { return record().m_LaTeXAMSPackages == 0x12345678; }},
        {"Use MTEF data if found in MathML or TeX ", [] { record().m_UseMTEFData = 0; }, [] { return record().m_UseMTEFData == 0; }},
        {"Preferences.StyleSet.Location.Path", [] { record().m_Naming[kNamingStyleSet].m_LocationPath = "/srv/sets"; },
         [] { return record().m_Naming[kNamingStyleSet].m_LocationPath == "/srv/sets"; }},
        {"Preferences.SaveAs.NameFormat.NextValue", [] { record().m_Naming[kNamingSaveAs].m_NextValue = 77; },
         [] { return record().m_Naming[kNamingSaveAs].m_NextValue == 77; }},
        {"Speech TTS Custom Link", [] { record().m_SpeechCustomLink = "https://example.org/?text="; },
         [] { return record().m_SpeechCustomLink == "https://example.org/?text="; }},
        {"Preferences.ExtractWord.Image", [] { record().m_ExtractWordImages = 0; }, [] { return record().m_ExtractWordImages == 0; }},
        {"Serve plug-ins over loopback TCP", [] { record().m_ServePluginsOverLoopback = 1; },
         [] { return record().m_ServePluginsOverLoopback == 1; }},
        {"Show Bounds", [] { CEqPref::sRembemberShowOptions = 1; CEqPref::sShowBounds = 1; },
         [] { return CEqPref::sShowBounds == 1; }},
    };
  // clang-format on
  for (const Change& c : changes) c.set();
  ASSERT_TRUE(record().SavePref());
  // Ten rows were changed but 87 keys are expected, so unchanged options are written too. A new
  // key means a new count here.
  EXPECT_EQ(Stored().Values().size(), 87u) << "every key is written";
  record().FactorySettings();
  EXPECT_TRUE(record().ReadPref_Current());
  for (const Change& c : changes) EXPECT_TRUE(c.check()) << c.key;
}

TEST_F(KeyValuePrefsTest, StoredNumbersAreCutToTheirField) {
  PreferenceDomain domain(kOptionsDomainName, path_);
  // 70000 is 0x11170; its low 16 bits are 0x1170, so the field is expected to read 4464, not the
  // factory 144.
  domain.SetNumber("Image resolution info", 70000);
  domain.SetBool("Math mode in TeX", true);                          // of another kind
  // The blank at the end is part of the real key. This one is a different key, so the stored false
  // must not reach the field, which stays at 1.
  domain.SetBool("Use MTEF data if found in MathML or TeX", false);  // without the final blank
  ASSERT_TRUE(domain.Synchronize());
  record().ReadPref_Current();
  EXPECT_EQ(record().m_ImageResolution, static_cast<int16_t>(70000 & 0xFFFF));
  EXPECT_EQ(record().m_TeXMathMode, 0);
  EXPECT_EQ(record().m_UseMTEFData, 1);
}

TEST_F(KeyValuePrefsTest, DisplayFlagsAreReadOnlyWhenRemembered) {
  CEqPref::sShowBaseline = 1;
  CEqPref::sRembemberShowOptions = 0;
  ASSERT_TRUE(record().SavePref());
  // The file holds true at this point, so the 0 expected after the read can only come from the
  // switch, which was saved as 0.
  EXPECT_EQ(Stored().GetBool("Show Baselines"), true) << "written whatever the switch holds";
  record().FactorySettings();
  record().ReadPref_Current();
  EXPECT_EQ(CEqPref::sShowBaseline, 0);
}

TEST_F(KeyValuePrefsTest, ADamagedFileIsReportedAndTheFactoryValuesStay) {
  record().m_ImageResolution = 600;
  ASSERT_TRUE(record().SavePref());
  std::string bytes = ReadBytes(path_);
  // Half of a valid file is left, so the reader meets a good beginning with its end cut off.
  // Neither the saved 600 nor a partly read record may show afterwards.
  WriteBytes(path_, bytes.substr(0, bytes.size() / 2));
  record().FactorySettings();
  EXPECT_FALSE(record().ReadPref_Current());
  EXPECT_EQ(record().m_ImageResolution, 144);
  ASSERT_EQ(alerts_->Shown().size(), 1u);
  EXPECT_TRUE(RegularFileExists(path_ + ".damaged"));
}

TEST_F(KeyValuePrefsTest, APipeAtTheOptionFileIsLeftAloneAndTheUserIsToldTheOptionsAreNotKept) {
  // Opening a pipe for reading normally blocks until a writer appears, so the file's type has to
  // be found out before it is opened, or this test would hang.
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  record().m_ImageResolution = 600;
  EXPECT_FALSE(record().ReadPref_Current());
  ASSERT_EQ(alerts_->Shown().size(), 1u);
  const std::string note = alerts_->Shown()[0].params[0];
  EXPECT_NE(note.find("\"" + path_ + "\" is not a regular file (a pipe)"), std::string::npos) << note;
  EXPECT_NE(note.find("the options are not kept"), std::string::npos) << note;
  // Saving must fail as well: replacing the pipe with a regular file would destroy something the
  // options do not own. Nor is it moved aside as a damaged file would be.
  EXPECT_FALSE(record().SavePref());
  EXPECT_TRUE(std::filesystem::is_fifo(path_));
  EXPECT_FALSE(std::filesystem::exists(path_ + ".damaged"));
}

TEST_F(KeyValuePrefsTest, ValuesOutOfRangeTakeTheFactoryValueAndAreToldOnce) {
  // The limits themselves are accepted: -7200 is kept and -7201 falls back to 0. 65535 cut to a
  // signed 16-bit field becomes -1, so it ends at 144 just as the first row does.
  const struct {
    std::int64_t resolution;
    std::int64_t shift;
    std::int16_t resolutionRead;
    std::int16_t shiftRead;
    std::size_t alerts;
  } cases[] = {
      {-1, 0, 144, 0, 1},         // the resolution that made a one-symbol picture of 347 MB
      {0, -7201, 0, 0, 1},        // no resolution is a value; a shift beyond ten inches is not
      {65535, 30000, 144, 0, 1},  // both out of range: one alert names both
      {9600, -7200, 9600, -7200, 0},
  };
  for (const auto& c : cases) {
    {
      // Both keys are set on every pass, so no row depends on what the row before it stored.
      PreferenceDomain domain(kOptionsDomainName, path_);
      domain.SetNumber("Image resolution info", c.resolution);
      domain.SetNumber("Shift default baseline in PICT", c.shift);
      ASSERT_TRUE(domain.Synchronize());
    }
    // Alerts are counted per row, so those of the previous read must go first.
    alerts_->Clear();
    record().FactorySettings();
    record().ReadPref_Current();
    EXPECT_EQ(record().m_ImageResolution, c.resolutionRead) << c.resolution;
    EXPECT_EQ(record().m_PictBaselineShift, c.shiftRead) << c.shift;
    EXPECT_EQ(alerts_->Shown().size(), c.alerts) << c.resolution << " " << c.shift;
  }
}

// Stored choices no pop-up offers come back as the factory choice; the last
// offered choice is kept.
TEST_F(KeyValuePrefsTest, ChoicesNoPopUpOffersTakeTheFactoryChoice) {
  // The member pointer lets one loop serve all seven fields. The refused value may lie past the
  // last choice, below zero, or, for the clipboard kind, be 0.
  const struct {
    const char* key;
    std::int16_t CPref::*field;
    std::int64_t lastOffered;
    std::int64_t notOffered;
  } cases[] = {
      {"MathML Export format", &CPref::m_MathMLExportFormat, 2, 3},
      {"MathML Output Entity", &CPref::m_MathMLOutputEntity, 2, -1},
      {"Math mode in TeX", &CPref::m_TeXMathMode, 1, 2},
      {"New Line mark in TeX", &CPref::m_TeXNewLineMark, 2, 7},
      {"Kind of Text format in Clipboard v7.5", &CPref::m_ClipboardTextKind, 9, 0},
      {"AsciiMath Delimiter Type", &CPref::m_AsciiMathDelimiter, 3, 4},
      {"Speech TTS Service", &CPref::m_SpeechService, 2, 3},
  };
  record().FactorySettings();
  for (const auto& c : cases) {
    // Sampled before this field's own key is first stored, so it still holds the factory choice.
    const std::int16_t factoryChoice = record().*c.field;
    for (const std::int64_t stored : {c.lastOffered, c.notOffered}) {
      {
        // The domain is not loaded first. The zero alerts expected for an offered value rely on
        // the refused value of the previous row being gone from the file by then.
        PreferenceDomain domain(kOptionsDomainName, path_);
        domain.SetNumber(c.key, stored);
        ASSERT_TRUE(domain.Synchronize());
      }
      alerts_->Clear();
      record().FactorySettings();
      record().ReadPref_Current();
      const bool offered = stored == c.lastOffered;
      EXPECT_EQ(record().*c.field, offered ? stored : factoryChoice) << c.key << " " << stored;
      // This must stop the test on a mismatch, because the next check indexes the first alert.
      ASSERT_EQ(alerts_->Shown().size(), offered ? 0u : 1u) << c.key << " " << stored;
      if (!offered) {
        EXPECT_NE(alerts_->Shown()[0].params[0].find(c.key), std::string::npos) << c.key;
      }
    }
  }
}

}  // namespace
}  // namespace vorne::test
