// The preference file: first start, every value written and read back,
// the stored resources' fallbacks and limits, the colour file, and files
// that are cut or damaged.
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/CPref.h"
#include "foundation/ResourceFlippers.h"
#include "model/tests/ModelTestSupport.h"
#include "model/tests/PreferenceTestSupport.h"
#include "platform/core/PString.h"
#include "platform/fs/UserFolders.h"
#include "platform/res/Flippers.h"
#include "platform/res/ResourceFork.h"
#include "platform/res/ResourceManager.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vorne::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

const unsigned char* PrefName() {
  static unsigned char name[256];
  PStringFromText(kPreferenceFileName, name);
  return name;
}

std::string PrefPath() { return JoinPath(ProgramConfigFolder(), kPreferenceFileName); }

bool SameUnit(const HUnit& a, const HUnit& b) { return a.m_Unit == b.m_Unit && a.m_Value == b.m_Value; }

bool SameStyles(const STYLE_TABLE* a, const STYLE_TABLE* b) {
  for (int i = 0; i < kStyleCount; ++i)
    if (std::memcmp(a[i].m_FontName, b[i].m_FontName, a[i].m_FontName[0] + 1u) != 0 || a[i].m_Face != b[i].m_Face ||
        !SameUnit(a[i].m_SizeChange, b[i].m_SizeChange) || !SameUnit(a[i].m_BaseShift, b[i].m_BaseShift))
      return false;
  return true;
}

bool SameUnits(const HUnit* a, const HUnit* b, int n) {
  for (int i = 0; i < n; ++i)
    if (!SameUnit(a[i], b[i])) return false;
  return true;
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

class PreferenceFileTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    ResourceFlippersInstaller::Ensure();
    CEqn::eq_set_factory_defaults();
    fonts.families = {"QXa Century", "QXVariable2"};
  }
  void TearDown() override {
    CEqn::m_UserDefinedColorTable.m_Colors.Destroy();
    ModelTest::TearDown();
  }

  // A preference file holding exactly these resources (bytes in the
  // machine's order; the flippers make them big-endian).
  struct Resource {
    const char* type;
    ResID id;
    Bytes bytes;
  };
  void MakeFile(const std::vector<Resource>& resources) {
    MakeFolders(ProgramConfigFolder());
    std::filesystem::remove(PrefPath());
    ASSERT_EQ(CreateResFile(PrefPath()), noErr);
    std::int16_t ref = OpenResFile(PrefPath());
    ASSERT_NE(ref, kNoResFile);
    // A resource its type's flipper refuses (a damaged one) is stored
    // with the flipper taken away.
    std::vector<FourCharCode> unflipped;
    for (const Resource& r : resources) {
      const FourCharCode type = FourCharCodeFromText(r.type);
      Bytes copy = r.bytes;
      if (FindFlipper(kResourceManagerDomain, type) &&
          FlipData(kResourceManagerDomain, type, r.id, copy.data(), copy.size(), true) != noErr) {
        RemoveFlipper(kResourceManagerDomain, type);
        unflipped.push_back(type);
      }
      Handle h = PtrToHand(r.bytes.data(), static_cast<long>(r.bytes.size()));
      AddResource(h, type, r.id, nullptr);
      WriteResource(h);
    }
    CloseResFile(ref);
    for (FourCharCode type : unflipped) InstallFlipper(kResourceManagerDomain, type, ProgramResourceFlipper);
  }
  // The stored resource's bytes (machine order), empty when absent.
  Bytes Stored(const char* type, ResID id) {
    std::int16_t ref = OpenResFile(PrefPath(), fsRdPerm);
    Bytes bytes;
    if (Handle h = Get1Resource(FourCharCodeFromText(type), id)) {
      bytes.assign(*h, *h + GetHandleSize(h));
      ReleaseResource(h);
    }
    CloseResFile(ref);
    return bytes;
  }
  void StartAndQuit() { CEqPref pref(PrefName(), kProgramCreator); }

  ScopedHome home_;
  ScopedHeadlessAlerts alerts_;
};

Bytes Versioned(std::size_t size) {
  Bytes b(size, 0);
  std::int32_t v = 71;
  std::memcpy(b.data(), &v, 4);
  return b;
}

TEST_F(PreferenceFileTest, FirstStartCreatesTheFileWithFactoryValues) {
  CEqn::eq_reset_process_tables();
  {
    CEqPref pref(PrefName(), kProgramCreator);
    EXPECT_NE(pref.GetRefNum(), -1);
    EXPECT_TRUE(SameStyles(CEqn::m_DefaultEqDefineStyleTbl, CEqn::m_FactoryEqDefineStyleTbl));
    EXPECT_TRUE(SameUnits(CEqn::m_DefaultEqDefineSizeTbl, CEqn::m_FactoryEqDefineSizeTbl, kSizeCount));
    EXPECT_EQ(CEqn::m_DefaultLeftArrowGlyph.m_Points, CEqn::m_DefaultLeftArrowGlyphTbl);
    EXPECT_EQ(CEqn::m_DefaultRightArrowGlyph.m_Points, CEqn::m_DefaultRightArrowGlyphTbl);
    EXPECT_EQ(CEqn::m_DefaultSumSymbolIdx, 1);
    EXPECT_EQ(CEqn::m_DefaultIntSymbolIdx, 1);
    EXPECT_EQ(CEqn::m_DefaultUseGlyphVectorAccent, 1);
    EXPECT_EQ(CEqn::m_Default_noUCVariableForWord, 0);
    EXPECT_EQ(CEqn::m_UserDefinedColorTable.getUsedCount(), static_cast<unsigned>(kFactoryColorCount));
    EXPECT_EQ(CEqPref::sNumberOfUndoRedo, 999);
    EXPECT_EQ(CEqPref::sPrefWinTab, 1);
  }
  EXPECT_TRUE(RegularFileExists(PrefPath()));
  EXPECT_TRUE(alerts_->Shown().empty());
  // The factory value of the vector-accent switch leaves no resource.
  EXPECT_TRUE(Stored("veca", 5335).empty());
  EXPECT_FALSE(Stored("styl", 5335).empty());
}

TEST_F(PreferenceFileTest, EveryValueSurvivesQuitAndStart) {
  struct Change {
    const char* what;
    std::function<void()> set;
    std::function<bool()> check;
  };
  // clang-format off
    const std::vector<Change> changes = {
        {"style row", [] { SetPName(CEqn::m_DefaultEqDefineStyleTbl[5].m_FontName, "QXa Century");
                           CEqn::m_DefaultEqDefineStyleTbl[5].m_Face = 3;
                           CEqn::m_DefaultEqDefineStyleTbl[5].m_BaseShift = HUnit(kUnitPercent, -12.5f); },
         [] { const STYLE_TABLE& r = CEqn::m_DefaultEqDefineStyleTbl[5];
              return PName(r.m_FontName) == "QXa Century" && r.m_Face == 3 && SameUnit(r.m_BaseShift, HUnit(kUnitPercent, -12.5f)); }},
        {"size entry", [] { CEqn::m_DefaultEqDefineSizeTbl[2] = HUnit(kUnitPoint, 9.25f); },
         [] { return SameUnit(CEqn::m_DefaultEqDefineSizeTbl[2], HUnit(kUnitPoint, 9.25f)); }},
        {"spacing entry", [] { CEqn::m_DefaultEqDefineSpaceTbl[145] = HUnit(kUnitPercent, 33.5f); },
         [] { return SameUnit(CEqn::m_DefaultEqDefineSpaceTbl[145], HUnit(kUnitPercent, 33.5f)); }},
        {"gap", [] { CEqn::m_DefaultEqRelationTbl[11][10] = -3; }, [] { return CEqn::m_DefaultEqRelationTbl[11][10] == -3; }},
        {"left arrow", [] { CEqn::m_DefaultLeftArrowGlyphTbl[4] = GLYPH_POINT{-70000, 123}; CEqn::m_DefaultLeftArrowGlyph.m_Length = 4242; },
         [] { return CEqn::m_DefaultLeftArrowGlyphTbl[4].x == -70000 && CEqn::m_DefaultLeftArrowGlyphTbl[4].y == 123 &&
                     CEqn::m_DefaultLeftArrowGlyph.m_Length == 4242 &&
                     CEqn::m_DefaultLeftArrowGlyph.m_Points == CEqn::m_DefaultLeftArrowGlyphTbl; }},
        {"symbol indices", [] { CEqn::m_DefaultSumSymbolIdx = 4; CEqn::m_DefaultIntSymbolIdx = 7; },
         [] { return CEqn::m_DefaultSumSymbolIdx == 4 && CEqn::m_DefaultIntSymbolIdx == 7; }},
        {"switches", [] { CEqn::m_DefaultUseGlyphVectorAccent = 0; CEqn::m_Default_noUCVariableForWord = 1; },
         [] { return CEqn::m_DefaultUseGlyphVectorAccent == 0 && CEqn::m_Default_noUCVariableForWord == 1; }},
        {"font table", [] { SetPName(CEqn::m_DefaultEqFontTbl[47], "QXa Century"); },
         [] { return PName(CEqn::m_DefaultEqFontTbl[47]) == "QXa Century"; }},
        {"window place", [] { CEqPref::sNudgeWindowLocation = WINDOW_PLACE{{10, 20, 300, 400}, {-5, 1, 2, 3}}; },
         [] { return SameRect(CEqPref::sNudgeWindowLocation.m_Location, {10, 20, 300, 400}) &&
                     SameRect(CEqPref::sNudgeWindowLocation.m_Bounds, {-5, 1, 2, 3}); }},
        {"floating windows", [] { CEqPref::sFloatWinState[0] = 0; CEqPref::sFloatWinState[6] = 0; },
         [] { return CEqPref::sFloatWinState[0] == 0 && CEqPref::sFloatWinState[6] == 0 && CEqPref::sFloatWinState[3] == 1; }},
        {"script shifts", [] { CEqPref::sScriptBoxBaseShiftDefaultValueSub[1] = -40; CEqPref::sScriptBoxBaseShiftDefaultValueSuper[2] = 99; },
         [] { return CEqPref::sScriptBoxBaseShiftDefaultValueSub[1] == -40 && CEqPref::sScriptBoxBaseShiftDefaultValueSuper[2] == 99; }},
        {"script alignment", [] { CEqPref::sScriptBoxAlignDefault[0] = 4; }, [] { return CEqPref::sScriptBoxAlignDefault[0] == 4; }},
        {"remembered size", [] { CEqPref::sRemberWinSize = 1; }, [] { return CEqPref::sRemberWinSize == 1; }},
        {"copy rate", [] { CEqPref::sCopyRateStatus = 150; }, [] { return CEqPref::sCopyRateStatus == 150; }},
        {"auto style", [] { CEqPref::sAutoApplyStyle = 0x1234; }, [] { return CEqPref::sAutoApplyStyle == 0x1234; }},
        {"space kinds", [] { CEqPref::sKindOfSpace_Ctrl = -2; }, [] { return CEqPref::sKindOfSpace_Ctrl == -2; }},
        {"view rate", [] { CEqPref::sViewRateStatus = 10; }, [] { return CEqPref::sViewRateStatus == 10; }},
        {"size info unit", [] { CEqPref::sPreferredSizeInfoUnit = 5; }, [] { return CEqPref::sPreferredSizeInfoUnit == 5; }},
        {"update check off", [] { CEqPref::sCheckUpdate = 0; }, [] { return CEqPref::sCheckUpdate == 0; }},
        {"save when suspended", [] { CEqPref::sAutoSaveWhenSuspended = 1; }, [] { return CEqPref::sAutoSaveWhenSuspended == 1; }},
        {"anti-alias off", [] { CEqPref::sTurnOffAntiAlias = 1; }, [] { return CEqPref::sTurnOffAntiAlias == 1; }},
    };
  // clang-format on
  StartAndQuit();
  {
    CEqPref pref(PrefName(), kProgramCreator);
    for (const Change& c : changes) c.set();
  }
  CEqPref::ResetModelDefaults();
  CEqn::eq_reset_process_tables();
  CEqPref pref(PrefName(), kProgramCreator);
  for (const Change& c : changes) EXPECT_TRUE(c.check()) << c.what;
}

TEST_F(PreferenceFileTest, StoredValuesOutsideTheirRangeOrSizeGiveTheirFallbacks) {
  auto one = [](std::uint8_t b) { return Bytes{b}; };
  auto shifts = [](std::int16_t a, std::int16_t b, std::int16_t c) {
    Bytes bytes(6);
    std::memcpy(bytes.data(), &a, 2);
    std::memcpy(bytes.data() + 2, &b, 2);
    std::memcpy(bytes.data() + 4, &c, 2);
    return bytes;
  };
  Bytes spacingZero = Versioned(4 + 146 * 6);
  spacingZero[4 + 121 * 6] = kUnitPoint;
  MakeFile({
      {"vrst", 5335, one(11)},
      {"sziu", 5335, one(7)},
      {"fnce", 5335, one(7)},
      {"fncV", 5335, one(6)},
      {"sbal", 5335, Bytes{6, 0xFF, 5}},
      {"Sbsv", 5335, shifts(150, -150, 100)},
      {"Sbsv", 5336, shifts(-101, 0, 20)},
      {"flst", 5335, Bytes(7, 0)},
      {"CpRt", 5335, Bytes(3, 1)},
      {"ExRt", 5335, Bytes{0x2C, 0x01}},
      {"spac", 5335, spacingZero},
      {"prLC", 5335, Bytes(7, 1)},
      {"chUp", 5335, one(1)},
  });
  CEqPref pref(PrefName(), kProgramCreator);
  EXPECT_EQ(CEqPref::sViewRateStatus, 4);
  EXPECT_EQ(CEqPref::sPreferredSizeInfoUnit, 3);
  EXPECT_EQ(CEqPref::sFenceAlignDefault, 3);
  EXPECT_EQ(CEqPref::sFenceAlignDefaultVLine, 0);
  EXPECT_EQ(CEqPref::sScriptBoxAlignDefault[0], 0);
  EXPECT_EQ(CEqPref::sScriptBoxAlignDefault[1], 0xFF) << "a negative alignment byte is kept";
  EXPECT_EQ(CEqPref::sScriptBoxAlignDefault[2], 5);
  EXPECT_EQ(CEqPref::sScriptBoxBaseShiftDefaultValueSuper[0], 100);
  EXPECT_EQ(CEqPref::sScriptBoxBaseShiftDefaultValueSuper[1], -100);
  EXPECT_EQ(CEqPref::sScriptBoxBaseShiftDefaultValueSub[0], -100);
  const std::uint8_t floatStates[7] = {0, 0, 0, 0, 0, 1, 0};
  EXPECT_EQ(std::memcmp(CEqPref::sFloatWinState, floatStates, 7), 0);
  EXPECT_EQ(CEqPref::sCopyRateStatus, 200);
  EXPECT_EQ(CEqPref::sExportRateStatus, 300);
  const float entry121 = CEqn::m_DefaultEqDefineSpaceTbl[121].m_Value;
  const float entry0 = CEqn::m_DefaultEqDefineSpaceTbl[0].m_Value;
  EXPECT_EQ(entry121, 2.0f) << "entry 121 stored as 0 reads as 2";
  EXPECT_EQ(entry0, 0.0f) << "the stored spacing table is used";
  EXPECT_TRUE(SameRect(CEqPref::sPrefWinLocation, Rect{}));
  EXPECT_EQ(CEqPref::sCheckUpdate, 0) << "the update check is off when its resource is present";
}

TEST_F(PreferenceFileTest, SizeWindowUnitKeepsTheCodesItsPopUpOffers) {
  // Points, Q, millimetres, inches and picas (2 to 6) come back as stored;
  // percent, none and codes past picas read as Q.
  const struct {
    std::uint8_t stored, read;
  } cases[] = {{0, 3}, {1, 3}, {2, 2}, {4, 4}, {5, 5}, {6, 6}, {7, 3}, {255, 3}};
  for (const auto& c : cases) {
    MakeFile({{"sziu", 5335, Bytes{c.stored}}});
    CEqPref::ResetModelDefaults();
    CEqPref pref(PrefName(), kProgramCreator);
    EXPECT_EQ(CEqPref::sPreferredSizeInfoUnit, c.read) << "stored " << int(c.stored);
  }
}

TEST_F(PreferenceFileTest, SettingsTablesOfAnotherVersionOrSizeGiveTheFactoryTables) {
  Bytes style = Versioned(4 + 39 * 80);
  std::int32_t old = 70;
  std::memcpy(style.data(), &old, 4);
  MakeFile({
      {"styl", 5335, style},
      {"spac", 5335, Versioned(874)},
      {"size", 5335, Versioned(40)},
      {"fnt ", 5336, Versioned(100)},
      {"symx", 5335, Versioned(5)},
  });
  CEqn::eq_reset_process_tables();
  CEqPref pref(PrefName(), kProgramCreator);
  EXPECT_TRUE(SameStyles(CEqn::m_DefaultEqDefineStyleTbl, CEqn::m_FactoryEqDefineStyleTbl));
  EXPECT_TRUE(SameUnits(CEqn::m_DefaultEqDefineSpaceTbl, CEqn::m_FactoryEqDefineSpaceTbl, 121));
  EXPECT_TRUE(SameUnits(CEqn::m_DefaultEqDefineSizeTbl, CEqn::m_FactoryEqDefineSizeTbl, kSizeCount));
  EXPECT_EQ(CEqn::m_DefaultSumSymbolIdx, 1);
}

TEST_F(PreferenceFileTest, DamagedResourcesDoNotSurviveTheNextWrite) {
  MakeFile({{"spac", 5335, Versioned(874)}, {"size", 5335, Bytes(3, 9)}});
  StartAndQuit();
  EXPECT_EQ(Stored("spac", 5335).size(), 880u);
  EXPECT_EQ(Stored("size", 5335).size(), 70u);
}

TEST_F(PreferenceFileTest, StyleRowsNameTheInstalledFontOfAPair) {
  fonts.families = {"QXVariable2"};
  {
    CEqPref pref(PrefName(), kProgramCreator);
    SetPName(CEqn::m_DefaultEqDefineStyleTbl[1].m_FontName, "QXVariable");
    SetPName(CEqn::m_DefaultEqDefineStyleTbl[2].m_FontName, "QXVariable Bold");
  }
  CEqPref pref(PrefName(), kProgramCreator);
  EXPECT_EQ(PName(CEqn::m_DefaultEqDefineStyleTbl[1].m_FontName), "QXVariable2");
  EXPECT_EQ(PName(CEqn::m_DefaultEqDefineStyleTbl[2].m_FontName), "QXVariable Bold") << "neither of the pair installed";
}

TEST_F(PreferenceFileTest, HiddenMathClipInformationIsStoredAsTheTallerWindow) {
  StartAndQuit();
  {
    CEqPref pref(PrefName(), kProgramCreator);
    CEqPref::sMathClipWinLocation = WINDOW_PLACE{{0, 0, 100, 100}, {10, 10, 110, 210}};
    CEqPref::sMathClipWinShowMoreInfo = 0;
  }
  Bytes stored = Stored("mcpl", 5335);
  ASSERT_EQ(stored.size(), 16u);
  std::int16_t bottom;
  std::memcpy(&bottom, stored.data() + 12, 2);
  EXPECT_EQ(bottom, 110 + 54);
}

TEST_F(PreferenceFileTest, TearOffWindowsAreStoredBigEndianAndAnEmptyListRemovesThem) {
  struct Lists : TearOffWindowLists {
    std::vector<Window> templates;
    std::vector<Window> TemplateTearOffs() override { return templates; }
    std::vector<Window> SymbolTearOffs() override { return {}; }
  } lists;
  lists.templates = {{{1, 2, 3, 0x0104}, 6, 9}};
  CEqPref::sTearOffWindows = &lists;
  StartAndQuit();
  Bytes stored = Stored("tspl", 5335);
  ASSERT_EQ(stored.size(), 216u);
  EXPECT_EQ(stored[6], 0x01);
  EXPECT_EQ(stored[7], 0x04);
  std::int16_t group;
  std::memcpy(&group, stored.data() + 8, 2);
  EXPECT_EQ(group, 7);
  lists.templates.clear();
  StartAndQuit();
  CEqPref::sTearOffWindows = nullptr;
  EXPECT_TRUE(Stored("tspl", 5335).empty());
  CEqPref pref(PrefName(), kProgramCreator);
  EXPECT_EQ(CEqPref::sTemTOWinList[0].m_GroupPlusOne, 0);
}

TEST_F(PreferenceFileTest, ColourFileRecordsAndTheOlderName) {
  const std::string folder = JoinPath(JoinPath(UserDataFolder(), "Color"), "");
  MakeFolders(DocumentsFolder());
  struct Case {
    const char* name;
    std::size_t bytes;
    unsigned colours;
  };
  for (const Case& c : {Case{"UserDefaultColorJ3", 91, kFactoryColorCount}, Case{"UserDefaultColorJ3", 200, 2},
                        Case{"UserDefaultColorJ2", 92, 1}}) {
    std::filesystem::remove_all(folder);
    std::string bytes(c.bytes, '\0');
    for (std::size_t at = 0; at + 92 <= c.bytes; at += 92) {
      bytes[at + 3] = static_cast<char>(200 + at / 92);  // big-endian UID
      bytes[at + 4] = 1;
      bytes[at + 5] = 'c';
    }
    WriteBytes(folder + c.name, bytes);
    CEqPref pref(PrefName(), kProgramCreator);
    EXPECT_EQ(CEqn::m_UserDefinedColorTable.getUsedCount(), c.colours) << c.name << " " << c.bytes;
  }
  EXPECT_TRUE(RegularFileExists(folder + "UserDefaultColorJ3")) << "quit writes the current name";
  EXPECT_EQ(ReadBytes(folder + "UserDefaultColorJ3").size(), 92u);
}

TEST_F(PreferenceFileTest, AFileCutAtAnyByteIsReportedAndReplacedByFactoryValues) {
  {
    CEqPref pref(PrefName(), kProgramCreator);
    CEqn::m_DefaultSumSymbolIdx = 5;
  }
  const std::string whole = ReadBytes(PrefPath());
  ASSERT_GT(whole.size(), 7000u);
  // Every cut is refused by the file layer; a sample of them also goes
  // through a whole start and quit.
  for (std::size_t n = 0; n < whole.size(); ++n)
    ASSERT_FALSE(ParseResourceFork(reinterpret_cast<const std::uint8_t*>(whole.data()), n)) << "cut at " << n;
  std::vector<std::size_t> cuts;
  for (std::size_t n = 0; n < whole.size(); n += (n < 40 || n + 120 > whole.size()) ? 1 : 331) cuts.push_back(n);
  for (std::size_t n : cuts) {
    // Each cut's copy is looked at alone: the one kept before is cleared.
    std::remove((PrefPath() + ".damaged").c_str());
    WriteBytes(PrefPath(), whole.substr(0, n));
    alerts_->Clear();
    CEqn::m_DefaultSumSymbolIdx = 9;
    {
      CEqPref pref(PrefName(), kProgramCreator);
      ASSERT_EQ(CEqn::m_DefaultSumSymbolIdx, 1) << "cut at " << n;
    }
    if (n > 0) {
      ASSERT_EQ(alerts_->Shown().size(), 1u) << "cut at " << n;
      ASSERT_EQ(ReadBytes(PrefPath() + ".damaged"), whole.substr(0, n)) << "the damaged file is kept";
    }
  }
  // The file written after the last refusal is whole again.
  CEqPref pref(PrefName(), kProgramCreator);
  EXPECT_TRUE(alerts_->Shown().empty() || alerts_->Shown().size() == 1u);
}

// A pipe where a file of the program's should be is never opened in a way
// that waits, nor moved or written: the preference file's is left as it is
// and the user is told that the preferences are not kept (the note names it
// whole, however long its path); the colour file's is left alone and the
// factory colours are used.
TEST_F(PreferenceFileTest, APipeAtThePreferenceOrColourFileIsLeftAloneAndNotWaitedOn) {
  const std::string longHome = home_.Path() + "/" + std::string(150, 'h');
  MakeFolders(longHome);
  ::setenv("QX_HOME", longHome.c_str(), 1);
  MakeFolders(ProgramConfigFolder());
  MakeFolders(DocumentsFolder());
  const std::string colourFolder = JoinPath(UserDataFolder(), "Color");
  MakeFolders(colourFolder);
  const std::string colours = JoinPath(colourFolder, "UserDefaultColorJ3");
  ASSERT_EQ(::mkfifo(PrefPath().c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(colours.c_str(), 0600), 0);
  {
    CEqPref pref(PrefName(), kProgramCreator);
    EXPECT_EQ(pref.GetRefNum(), -1);
    CEqn::m_DefaultIntSymbolIdx = 3;  // a change that cannot be kept
  }
  ASSERT_EQ(alerts_->Shown().size(), 1u);
  const std::string note = alerts_->Shown()[0].params[0];
  EXPECT_GT(note.size(), 255u);
  EXPECT_NE(note.find("\"" + PrefPath() + "\" is not a regular file (a pipe)"), std::string::npos) << note;
  EXPECT_NE(note.find("the preferences are not kept"), std::string::npos) << note;
  EXPECT_TRUE(std::filesystem::is_fifo(PrefPath())) << "the pipe stays where it is";
  EXPECT_FALSE(std::filesystem::exists(PrefPath() + ".damaged"));
  EXPECT_TRUE(std::filesystem::is_fifo(colours)) << "the colour file's pipe is left as it is";
  EXPECT_EQ(CEqn::m_UserDefinedColorTable.getUsedCount(), static_cast<unsigned>(kFactoryColorCount));
  ::setenv("QX_HOME", home_.Path().c_str(), 1);
}

TEST_F(PreferenceFileTest, WithoutAFileEveryValueIsTheFactoryOneAndNothingIsWritten) {
  // A file where the configuration folder should be: no folder can be made.
  WriteBytes(ProgramConfigFolder(), "in the way");
  CEqn::eq_reset_process_tables();
  CPref::GetDefault();       // the options are read first, as at start
  CEqPref::sShowBounds = 1;  // kept with the options, not in this file
  CEqPref::sCopyRateStatus = 5;
  {
    CEqPref pref(PrefName(), kProgramCreator);
    EXPECT_EQ(pref.GetRefNum(), -1);
    EXPECT_TRUE(SameStyles(CEqn::m_DefaultEqDefineStyleTbl, CEqn::m_FactoryEqDefineStyleTbl));
    EXPECT_EQ(CEqn::m_DefaultSumSymbolIdx, 1);
    EXPECT_EQ(CEqPref::sCopyRateStatus, 200);
    EXPECT_EQ(CEqPref::sShowBounds, 1);
  }
  ASSERT_EQ(alerts_->Shown().size(), 1u) << "creating the file failed";
  EXPECT_EQ(ReadBytes(ProgramConfigFolder()), "in the way");
}

TEST_F(PreferenceFileTest, AReadOnlyFileIsReadButNothingIsWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes read-only files";
  {
    CEqPref pref(PrefName(), kProgramCreator);
    CEqn::m_DefaultIntSymbolIdx = 3;
  }
  std::filesystem::permissions(PrefPath(), std::filesystem::perms::owner_read);
  const std::string before = ReadBytes(PrefPath());
  {
    CEqPref pref(PrefName(), kProgramCreator);
    EXPECT_EQ(CEqn::m_DefaultIntSymbolIdx, 3);
    CEqn::m_DefaultIntSymbolIdx = 4;
  }
  ASSERT_EQ(alerts_->Shown().size(), 1u);
  EXPECT_EQ(ReadBytes(PrefPath()), before);
}

}  // namespace
}  // namespace vorne::test
