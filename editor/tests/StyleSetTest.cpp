// Style sets: saving the front settings, listing, applying (the equation's
// setting block becomes the set's), renaming, deleting, making default, the
// folder and its path file, and names and files that must be refused.
#include "editor/CStyleSet.h"
#include "editor/CStyleSetManager.h"
#include "editor/StyleSetHost.h"
#include "editor/StyleSetPathFile.h"
#include "editor/StyleSetTables.h"
#include "editor/tests/EditorTestSupport.h"
#include "model/CPref.h"
#include "model/tests/PreferenceTestSupport.h"
#include "platform/core/FrameworkException.h"
#include "platform/core/PString.h"
#include "platform/fs/FinderInfo.h"
#include "platform/fs/UserFolders.h"

#include <filesystem>

namespace vorne::test {
namespace {

// Gives the settings as one string, so a single comparison covers everything the writer puts into
// the block. The length is passed along so that a zero byte would not cut the copy short.
std::string SettingBlock(CEqn& eqn) {
  HString out;
  qxf::QxfWriter(eqn).eq_save_setting(out, qxf::kColorSaveNone);
  return std::string(out.text(), out.length());
}

// Stands in for the window side of the manager: a test chooses the front equation, or none with
// null, and the counters tell which updates the manager asked for. The equation is not owned; each
// test that sets it clears it again at its end.
struct FrontWindow : StyleSetHost {
  CEqEdit* front = nullptr;
  int redraws = 0;
  int colourUpdates = 0;
  CEqEdit* FrontEquation() override { return front; }
  void RedrawFrontEquation() override { ++redraws; }
  void UpdateColorList() override { ++colourUpdates; }
};

// Fills in the name only, as a Pascal string; the other fields stay zero.
StyleSetSpec Spec(const std::string& name) {
  StyleSetSpec spec{};
  PStringFromText(name, spec.m_Name);
  return spec;
}

// Loads the list anew on each call, so files added, renamed or deleted since the last one are
// seen. Sorting keeps the expectations independent of the order in which the manager lists them.
std::vector<std::string> Listed(CStyleSetManager& manager) {
  manager.loadStyleSetList();
  std::vector<std::string> names;
  for (int i = 0; i < manager.getCount(); ++i) {
    StyleSetSpec spec{};
    manager.getStyleSetInfoAt(i, &spec);
    names.push_back(PStringToString(spec.m_Name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

class StyleSetTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    MakeFolders(DocumentsFolder());
    // The default preferences are shared by all tests. A chosen location left over from another
    // test would move the style set folder away from the one expected here, so the group is reset
    // both before and after.
    CPref::GetDefault().m_Naming[kNamingStyleSet] = NamingGroup{};
    ASSERT_TRUE(getStyleSetFolder(folder_));
  }
  void TearDown() override {
    CPref::GetDefault().m_Naming[kNamingStyleSet] = NamingGroup{};
    EditorTest::TearDown();
  }
  // An equation whose definition tables differ from the defaults.
  CEqEdit& OpenChanged() {
    CEqEdit& ed = Open("\\B{\\C(x)\\S(378)\\C(y)}");
    // Whole tables are handed over, so the current ones are copied first and a single entry is
    // changed in each.
    HUnit sizes[kSizeCount];
    std::copy(std::begin(ed.m_EqDefineSizeTbl), std::end(ed.m_EqDefineSizeTbl), sizes);
    sizes[EQSIZE_FULL] = HUnit(kUnitPoint, 20.0f);
    HUnit spacings[kSpaceEntryCount];
    std::copy(std::begin(ed.m_EqDefineSpaceTbl), std::end(ed.m_EqDefineSpaceTbl), spacings);
    spacings[10] = HUnit(kUnitPercent, 42.5f);
    // Sizes come before spacings here, while SameStyleSetting takes spacings first; both are
    // tables of HUnit, so the order is easily mixed up. No style table is given, and the relation
    // table is the equation's own, passed as flat bytes.
    ed.EDefine_StyleSet(sizes, spacings, nullptr, reinterpret_cast<char*>(&ed.m_EqRelationTbl[0][0]));
    ed.m_SumSymbolIdx = 3;
    return ed;
  }

  // A member, so it is in place before SetUp makes the folders and lasts until after TearDown.
  ScopedHome home_;
  FrontWindow window_;
  std::string folder_;
};

TEST_F(StyleSetTest, SaveListApplyRenameDeleteAndDefault) {
  CEqEdit& source = OpenChanged();
  // Kept as text because opening the second equation below closes this one; source must not be
  // used after that.
  const std::string sourceBlock = SettingBlock(source);
  CStyleSetManager manager(&window_);
  ASSERT_TRUE(CStyleSet(&source, &manager).saveStyleSetOfDocument("Big Set"));
  EXPECT_EQ(ReadFileType(JoinPath(folder_, "Big Set")), kStyleSetFileType);
  EXPECT_EQ(Listed(manager), std::vector<std::string>{"Big Set"});

  CEqEdit& front = Open("\\B{\\C(x)\\S(378)\\C(y)}");
  window_.front = &front;
  const std::string frontBlock = SettingBlock(front);
  // If both blocks were equal already, applying the set would prove nothing.
  ASSERT_NE(frontBlock, sourceBlock);
  ASSERT_TRUE(manager.setStyleSetWithName("Big Set"));
  EXPECT_EQ(SettingBlock(front), sourceBlock);
  // Applying a set is one undo step with one redraw, however many tables it changes.
  EXPECT_EQ(front.m_ActionMgr.m_UndoCount, 1);
  EXPECT_EQ(window_.redraws, 1);
  EXPECT_EQ(window_.colourUpdates, 1);

  // The same set again: no undo step, no redraw, the colour list still read.
  ASSERT_TRUE(manager.setStyleSetWithName("Big Set"));
  EXPECT_EQ(front.m_ActionMgr.m_UndoCount, 1);
  EXPECT_EQ(window_.redraws, 1);
  EXPECT_EQ(window_.colourUpdates, 2);

  ASSERT_TRUE(front.m_ActionMgr.Undo());
  EXPECT_EQ(front.m_EqDefineSizeTbl[EQSIZE_FULL].m_Unit, CEqn::m_DefaultEqDefineSizeTbl[EQSIZE_FULL].m_Unit);

  // The call asks whether a set of this name exists, not whether the name is still free: "Big Set"
  // is there, yet "big set" gives false.
  EXPECT_FALSE(manager.isStyleSetNameAvailable("big set")) << "names are compared exactly";
  ASSERT_TRUE(manager.renameStyleSet(Spec("Big Set"), "Large"));
  EXPECT_EQ(Listed(manager), std::vector<std::string>{"Large"});
  EXPECT_FALSE(manager.setStyleSetWithName("Big Set"));

  std::string text;
  ASSERT_TRUE(manager.loadSelectedStyleSet(Spec("Large"), text));
  // The set was undone in front, so the 20 points and symbol 3 found in the defaults below come
  // from the text passed in, which OpenChanged shaped.
  ASSERT_TRUE(CStyleSet(&front, &manager).makeDefault(text));
  const float defaultSize = CEqn::m_DefaultEqDefineSizeTbl[EQSIZE_FULL].m_Value;
  EXPECT_EQ(defaultSize, 20.0f);
  EXPECT_EQ(CEqn::m_DefaultSumSymbolIdx, 3);

  ASSERT_TRUE(manager.deleteStyleSet(Spec("Large")));
  EXPECT_TRUE(Listed(manager).empty());
  window_.front = nullptr;
}

TEST_F(StyleSetTest, DefaultAndFactorySettingsAreAppliedLikeASet) {
  CEqEdit& front = OpenChanged();
  CStyleSetManager manager(&window_);
  // An equation is open, but the manager goes by what its host reports, and that is still null.
  EXPECT_THROW(manager.setFactoryStyleSet(), FrameworkException) << "no front equation";
  window_.front = &front;
  ASSERT_TRUE(manager.setFactoryStyleSet());
  EXPECT_TRUE(SameStyleSetting(front, CEqn::m_FactoryEqDefineSpaceTbl, CEqn::m_FactoryEqDefineSizeTbl,
                               CEqn::m_FactoryEqDefineStyleTbl,
                               reinterpret_cast<const char*>(&CEqn::m_FactoryEqRelationTbl[0][0])));
  // OpenChanged had set this to 3, so the factory settings reach it too, beside the four tables
  // compared above.
  EXPECT_EQ(front.m_SumSymbolIdx, 1);
  window_.front = nullptr;
}

TEST_F(StyleSetTest, NamesThatWouldLeaveTheFolderAreRefused) {
  CEqEdit& source = OpenChanged();
  CStyleSetManager manager(&window_);
  CStyleSet sets(&source, &manager);
  // Where "../x" would end up if it were joined to the folder unchecked.
  const std::string outside = JoinPath(std::filesystem::path(folder_).parent_path().string(), "x");
  // The last name needs its explicit length; without it the string would end at the zero byte and
  // become the acceptable name "x".
  for (const std::string& name : std::vector<std::string>{"../x", "a/b", "x\ny", "", ".", "..", std::string("x\0y", 3)})
    EXPECT_FALSE(sets.saveStyleSetOfDocument(name)) << name;
  EXPECT_FALSE(std::filesystem::exists(outside));

  ASSERT_TRUE(sets.saveStyleSetOfDocument("inside"));
  EXPECT_FALSE(manager.renameStyleSet(Spec("inside"), "../x"));
  // Puts a real file at the target, so the delete and the load below cannot fail merely because
  // nothing is there.
  WriteBytes(outside, "keep me");
  EXPECT_FALSE(manager.deleteStyleSet(Spec("../x")));
  EXPECT_EQ(ReadBytes(outside), "keep me");
  std::string text;
  EXPECT_FALSE(manager.loadSelectedStyleSet(Spec("../x"), text));

  // A link in the folder is replaced, never written through.
  std::filesystem::create_symlink(outside, JoinPath(folder_, "linked"));
  ASSERT_TRUE(sets.saveStyleSetOfDocument("linked"));
  EXPECT_EQ(ReadBytes(outside), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(JoinPath(folder_, "linked")));
}

// An item is listed for its file type ("typed"), its extension in either case, or its text
// ("untyped"). A name without the point, an equation's text and a directory are left out. Being
// listed does not mean a set can be applied: the content and size are judged then.
TEST_F(StyleSetTest, OnlyStyleSetFilesAreListedAndOnlyValidOnesApplied) {
  CEqEdit& source = OpenChanged();
  const std::string sourceBlock = SettingBlock(source);
  CStyleSetManager manager(&window_);
  ASSERT_TRUE(CStyleSet(&source, &manager).saveStyleSetOfDocument("typed"));
  std::string text;
  ASSERT_TRUE(manager.loadSelectedStyleSet(Spec("typed"), text));
  WriteBytes(JoinPath(folder_, "untyped"), text);
  WriteBytes(JoinPath(folder_, "lower.qxs"), "plain text, no setting block");
  WriteBytes(JoinPath(folder_, "noPointQXS"), "x");
  WriteBytes(JoinPath(folder_, "equation"), "\\INFORMATION{\\VERSION(7,2,3)}\\SETTING{}\\CONTENT{\\B{}}");
  // A valid set followed by spaces, so its size alone is the reason for refusing it: the limit
  // plus the length of the text.
  WriteBytes(JoinPath(folder_, "huge.QXS"), text + std::string(limits::kMaxStyleSetFileBytes, ' '));
  std::filesystem::create_directory(JoinPath(folder_, "folder.qxs"));
  EXPECT_EQ(Listed(manager), (std::vector<std::string>{"huge.QXS", "lower.qxs", "typed", "untyped"}));

  // Opening another equation closes the first one.
  CEqEdit& front = Open("\\B{\\C(a)}");
  window_.front = &front;
  const std::string before = SettingBlock(front);
  EXPECT_FALSE(manager.setStyleSetWithName("lower.qxs")) << "not an equation text";
  EXPECT_FALSE(manager.setStyleSetWithName("huge.QXS")) << "larger than a style set can be";
  EXPECT_EQ(SettingBlock(front), before);
  EXPECT_EQ(front.m_ActionMgr.m_UndoCount, 0);
  EXPECT_TRUE(manager.setStyleSetWithName("untyped"));
  EXPECT_EQ(SettingBlock(front), sourceBlock);
  window_.front = nullptr;
}

// Of 130 files, 128 are listed. Only the count is checked, since which two drop out depends on the
// order in which the folder is read.
TEST_F(StyleSetTest, OnlyTheFirstItemsOfTheFolderAreLookedAt) {
  for (int i = 0; i < 130; ++i) WriteBytes(JoinPath(folder_, "set" + std::to_string(i) + ".qxs"), "x");
  CStyleSetManager manager(&window_);
  EXPECT_EQ(Listed(manager).size(), 128u);
}

// The same preference gives the standard folder while the location is missing and the chosen one
// once it has been made, so existence is checked at each call.
TEST_F(StyleSetTest, TheChosenLocationIsUsedOnlyWhenItExists) {
  NamingGroup& group = CPref::GetDefault().m_Naming[kNamingStyleSet];
  group.m_UseLocation = 1;
  group.m_LocationPath = JoinPath(home_.Path(), "missing");
  std::string folder;
  ASSERT_TRUE(getStyleSetFolder(folder));
  EXPECT_EQ(folder, folder_);
  MakeFolders(group.m_LocationPath);
  ASSERT_TRUE(getStyleSetFolder(folder));
  EXPECT_EQ(folder, group.m_LocationPath);
}

TEST_F(StyleSetTest, ThePathFileNamesTheFolderWithoutALineEnd) {
  CStyleSetManager manager(&window_);
  SaveStyleSetFilePathForINDPlugins(&manager);
  const std::string written = ReadBytes(StyleSetPathFilePath());
  // The path is expected with symbolic links resolved, and equality also rules out a line end.
  EXPECT_EQ(written, std::filesystem::canonical(folder_).string());
  EXPECT_NE(written.find("Quorvitex User Data3/StyleSets"), std::string::npos);
  SaveStyleSetFilePathForINDPlugins(&manager);
  EXPECT_EQ(ReadBytes(StyleSetPathFilePath()), written) << "written again, not appended to";
  // Without a manager the path file is removed.
  SaveStyleSetFilePathForINDPlugins(nullptr);
  EXPECT_FALSE(std::filesystem::exists(StyleSetPathFilePath()));
}

TEST_F(StyleSetTest, SettingsCompareToAThousandthAndIgnoreTheOwnAlphabetFonts) {
  CEqEdit& ed = Open("\\B{\\C(a)}");
  HUnit spacing[kSpaceEntryCount];
  STYLE_TABLE styles[kStyleCount];
  std::copy(std::begin(ed.m_EqDefineSpaceTbl), std::end(ed.m_EqDefineSpaceTbl), spacing);
  std::copy(std::begin(ed.m_EqDefineStyleTbl), std::end(ed.m_EqDefineStyleTbl), styles);
  const char* gap = reinterpret_cast<const char*>(&ed.m_EqRelationTbl[0][0]);
  struct Case {
    float mine, theirs;
    bool same;
  };
  // Values are rounded to thousandths and then compared; their distance does not count. 1.0004 and
  // 1.0001 both round to 1.000, while 1.0004 and 1.0006 are closer together but round to 1.000 and
  // 1.001.
  for (const Case& c : {Case{1.0004f, 1.0001f, true}, Case{1.0004f, 1.0006f, false}}) {
    ed.m_EqDefineSpaceTbl[7].m_Value = c.mine;
    spacing[7].m_Value = c.theirs;
    EXPECT_EQ(SameStyleSetting(ed, spacing, ed.m_EqDefineSizeTbl, styles, gap), c.same) << c.mine << " " << c.theirs;
  }
  // Makes the spacings equal again, so that only the style rows can decide the comparisons below.
  spacing[7] = ed.m_EqDefineSpaceTbl[7];
  PStringFromText("Another Font", styles[34].m_FontName);
  styles[34].m_Face = 3;
  EXPECT_TRUE(SameStyleSetting(ed, spacing, ed.m_EqDefineSizeTbl, styles, gap));
  // Row 34 may differ in font and face without counting, but the same font name in row 2 makes the
  // settings differ.
  PStringFromText("Another Font", styles[2].m_FontName);
  EXPECT_FALSE(SameStyleSetting(ed, spacing, ed.m_EqDefineSizeTbl, styles, gap));
}

// Each row carries its own number in m_Face, so after a conversion the value tells which row moved
// there. Rows 30 and 31 move up to 10 and 21, and the old row 10 shifts to 11.
TEST(StyleTableOrder, ConvertingToTheStoredOrderAndBackGivesTheSameTable) {
  STYLE_TABLE table[kStyleCount] = {};
  for (int i = 0; i < kStyleCount; ++i) table[i].m_Face = static_cast<int16_t>(i);
  ConvertToNewStyleTableOrderAfterReading(table);
  EXPECT_EQ(table[10].m_Face, 30) << "stored row 30 is row 10 in memory";
  EXPECT_EQ(table[21].m_Face, 31);
  EXPECT_EQ(table[11].m_Face, 10);
  ConvertToOldStyleTableOrderForSaving(table);
  for (int i = 0; i < kStyleCount; ++i) EXPECT_EQ(table[i].m_Face, i);
  // Null must be accepted without touching memory.
  ConvertToOldStyleTableOrderForSaving(nullptr);
}

}  // namespace
}  // namespace vorne::test
