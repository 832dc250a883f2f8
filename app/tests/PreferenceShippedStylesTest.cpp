// The font sets and arrow styles the program ships, chosen in the preference
// window's pop-ups: each reaches the equation as its data says, is shown
// again when the window opens on it, and damaged data is refused whole.
#include "app/dialogs/ArrowPicture.h"
#include "app/dialogs/PreferenceFontSets.h"
#include "app/dialogs/ShippedArrowStyles.h"
#include "app/tests/PreferenceWindowSupport.h"
#include "platform/core/ByteOrder.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/res/ResourceFork.h"
#include "platform/res/StringLists.h"
#include "platform/res/TextTable.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vorne::test {
namespace {

using namespace dialogs;
using namespace dialogs::prefpane;

// Turns a length-prefixed name into a std::string: byte 0 holds the length and the text starts at
// byte 1. Bytes left in the fixed-size slot after the name therefore never enter a comparison.
std::string Name(const unsigned char* pname) { return std::string(reinterpret_cast<const char*>(pname + 1), pname[0]); }

// Adds the program's texts to the preference window fixture. The loaded texts are shared by the
// whole process, so they are loaded after the base is set up and unloaded before it is torn down;
// a test may put other texts in their place with LoadTable.
class ShippedStylesTest : public PreferenceWindowTest {
 public:
  void SetUp() override {
    PreferenceWindowTest::SetUp();
    std::string error;
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without the
    // texts.
    ASSERT_TRUE(LoadProgramTexts(kBuildProgramTextsFile, &error)) << error;
  }
  void TearDown() override {
    // Also drops whatever LoadTable put in place, so a damaged table does not reach the next test.
    UnloadProgramTexts();
    PreferenceWindowTest::TearDown();
  }
  // Loads a texts file made from `table` in place of the program's.
  void LoadTable(const std::string& table) {
    // The table goes the long way round, parsed, serialized, written to a file and loaded, because
    // LoadProgramTexts takes a path. The damaged data is thus read by the same loader as the
    // shipped data.
    std::string error;
    auto contents = ParseTextTable(table, &error);
    ASSERT_TRUE(contents) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(SerializeResourceFork(*contents, bytes, &error)) << error;
    // The process id in the name keeps test processes that run at the same time from writing over
    // each other's file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vorne-shipped-" + std::to_string(::getpid()) + ".rsrc");
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // load on the next line depends on that.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ASSERT_TRUE(LoadProgramTexts(path.string(), &error)) << error;
    std::filesystem::remove(path);
  }
};

TEST_F(ShippedStylesTest, EachFontSetFillsTheFontTableAsItsListSaysAndIsShownAgain) {
  struct Case {
    int set;
    const char* slot9;
    const char* slot10;
  };
  // The four sets are the four pairings of two names for slot 9 with two names for slot 10. The
  // names are spelled out here because the loop over the slots reads its expectation from the same
  // lists as the window and could not notice two lists exchanged.
  const Case cases[] = {
      {1, "QXVariable2", "QXEtc"},
      {2, "QXVariable2", "QXa Etc"},
      {3, "QXa Variable2", "QXEtc"},
      {4, "QXa Variable2", "QXa Etc"},
  };
  for (const Case& c : cases) {
    RunOn(kCmdDefineStyles,
          {Do([&](ui::LWindow& w) { w.FindPaneByID(kFontSet)->SetValue(c.set); }), Say(ui::kMessageOK)});
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
      EqFontName listed = {};
      // String lists count from 1 and slots from 0: slot 9 of set 3 is string 10 of list 1203.
      GetIndString(listed, static_cast<std::int16_t>(1200 + c.set), static_cast<std::int16_t>(slot + 1));
      // The listed name gets the same slot-dependent correction before it is compared, so the
      // expectation is the corrected name and not the raw text of the list.
      CEqn::FIX_VARF_FONT_NAME(listed, slot);
      EXPECT_EQ(Name(Edit().m_EqFontTbl[slot]), Name(listed)) << "set " << c.set << " slot " << slot;
    }
    EXPECT_EQ(Name(Edit().m_EqFontTbl[9]), c.slot9) << c.set;
    EXPECT_EQ(Name(Edit().m_EqFontTbl[10]), c.slot10) << c.set;
    // A second window has to work out the set from the equation's fonts. It is left by Cancel, so
    // only the first window of each case writes to the equation.
    RunOn(kCmdDefineStyles, {Do([&](ui::LWindow& w) { EXPECT_EQ(w.FindPaneByID(kFontSet)->GetValue(), c.set); }),
                             Say(ui::kMessageCancel)});
  }
  // A font of no set: the equation's own fonts.
  const std::string own = "Own Font";
  // The length byte, 8 for this name, is written apart from the characters, which go in from byte
  // 1.
  Edit().m_EqFontTbl[0][0] = static_cast<unsigned char>(own.size());
  std::memcpy(Edit().m_EqFontTbl[0] + 1, own.data(), own.size());
  RunOn(kCmdDefineStyles, {Do([](ui::LWindow& w) { EXPECT_EQ(w.FindPaneByID(kFontSet)->GetValue(), kOwnFontSet); }),
                           Say(ui::kMessageOK)});
  // The window was left by OK while it showed kOwnFontSet, so that choice must write no set over
  // the fonts.
  EXPECT_EQ(Name(Edit().m_EqFontTbl[0]), own);
}

TEST_F(ShippedStylesTest, EachArrowStyleShowsItsHeadsAndGivesThemToTheEquation) {
  struct Case {
    int style;
    const char* height;
    const char* tip;
    const char* barb;
    const char* spread;
  };
  // The figures are the texts expected in the window, in the order of the panes from
  // kArrowHeightText on. They are kept as strings because the panes are compared by their
  // descriptors.
  const Case cases[] = {
      {3, "80", "120", "80", "8"},
      {4, "110", "100", "70", "8"},
      {5, "50", "130", "100", "6"},
      {6, "70", "90", "90", "8"},
  };
  for (const Case& c : cases) {
    RunOnSpacing({Do([&](ui::LWindow& w) {
                    w.FindPaneByID(kArrowStyle)->SetValue(c.style);
                    EXPECT_EQ(w.FindPaneByID(kArrowHeightText)->GetDescriptor(), c.height) << c.style;
                    EXPECT_EQ(w.FindPaneByID(kArrowHeightText + 1)->GetDescriptor(), c.tip) << c.style;
                    EXPECT_EQ(w.FindPaneByID(kArrowHeightText + 2)->GetDescriptor(), c.barb) << c.style;
                    EXPECT_EQ(w.FindPaneByID(kArrowHeightText + 3)->GetDescriptor(), c.spread) << c.style;
                    // The thickness is shown as a fraction of one: 38 units read "1/38". The four
                    // styles share it, so it has no column in the table.
                    EXPECT_EQ(w.FindPaneByID(kArrowHeightText + 4)->GetDescriptor(), "1/38") << c.style;
                    // A shipped style is fixed, so the first step button is disabled while one is
                    // chosen.
                    EXPECT_FALSE(w.FindPaneByID(kFirstArrowButton)->IsEnabled());
                  }),
                  Say(ui::kMessageOK)});
    ArrowHeads heads{};
    ASSERT_TRUE(ShippedArrowStyle(c.style, heads));
    const CEqn& e = Edit();
    EXPECT_EQ(std::to_string(e.m_LeftArrowGlyph.m_Height), c.height);
    EXPECT_EQ(e.m_LeftArrowGlyph.m_Length, heads.left.m_Length);
    EXPECT_EQ(e.m_RightArrowGlyph.m_Length, heads.right.m_Length);
    for (int i = 0; i < kArrowPointCount; ++i) {
      EXPECT_EQ(e.m_LeftArrowGlyphTbl[i].x, heads.p[i].x);
      EXPECT_EQ(e.m_LeftArrowGlyphTbl[i].y, heads.p[i].y);
      // The right head is the left one mirrored across its box.
      const GLYPH_POINT mirrored = heads.p[kArrowPointCount - 1 - i];
      // Mirroring reverses the order of the points as well as x. With a left head 120 wide whose
      // last point is (80, 36), point 0 of the right head is (120 - 80, 36) = (40, 36).
      EXPECT_EQ(e.m_RightArrowGlyphTbl[i].x, heads.left.m_Length - mirrored.x) << c.style << " " << i;
      EXPECT_EQ(e.m_RightArrowGlyphTbl[i].y, mirrored.y) << c.style << " " << i;
    }
    EXPECT_NE(MakeArrowPicture(heads.left, heads.p), nullptr);
  }
  // Style 3 is the factory pair; no style follows the last shipped one.
  ArrowHeads standard{};
  ASSERT_TRUE(ShippedArrowStyle(3, standard));
  EXPECT_EQ(std::memcmp(standard.p, CEqn::m_FactoryLeftArrowGlyphTbl, sizeof standard.p), 0);
  EXPECT_EQ(std::memcmp(standard.q, CEqn::m_FactoryRightArrowGlyphTbl, sizeof standard.q), 0);
  // A number past the last style gives false, which callers must check before they use the heads.
  EXPECT_FALSE(ShippedArrowStyle(7, standard));
}

// One stored head of the given numbers (count, units, width, height, 0, then
// five x y pairs).
std::vector<std::uint8_t> Head(std::initializer_list<std::int32_t> numbers) {
  // The first two numbers take two bytes each and the others four, all big-endian. The fifteen
  // numbers of a whole head make 2 * 2 + 13 * 4 = 56 bytes.
  std::vector<std::uint8_t> bytes;
  int i = 0;
  for (std::int32_t n : numbers) {
    const bool narrow = i++ < 2;
    // The buffer grows first and the number is then written into its new tail. A negative number
    // goes in as its two's complement, so -1 becomes four FF bytes.
    bytes.resize(bytes.size() + (narrow ? 2 : 4));
    if (narrow)
      WriteBE16(bytes.data() + bytes.size() - 2, static_cast<std::uint16_t>(n));
    else
      WriteBE32(bytes.data() + bytes.size() - 4, static_cast<std::uint32_t>(n));
  }
  return bytes;
}

TEST_F(ShippedStylesTest, DamagedHeadsAndSetsAreRefusedWhole) {
  const std::vector<std::uint8_t> good = Head({5, 38, 120, 80, 0, 80, 44, 120, 80, 0, 40, 120, 0, 80, 36});
  GLYPH glyph{};
  GLYPH_POINT points[kArrowPointCount] = {};
  ASSERT_TRUE(DecodeArrowHead(good, glyph, points));
  EXPECT_EQ(glyph.m_Units, 38);
  EXPECT_EQ(points[2].y, 40);
  std::vector<std::uint8_t> shorter = good;
  // One byte short, 55 instead of 56, with the numbers themselves still good.
  shorter.pop_back();
  // After the shortened one, each entry differs from the good head in a single number, so a
  // refusal can be traced to one check.
  const std::vector<std::uint8_t> bad[] = {
      shorter,
      Head({4, 38, 120, 80, 0, 80, 44, 120, 80, 0, 40, 120, 0, 80, 36}),  // four points
      Head({5, 0, 120, 80, 0, 80, 44, 120, 80, 0, 40, 120, 0, 80, 36}),   // no thickness
      Head({5, 51, 120, 80, 0, 80, 44, 120, 80, 0, 40, 120, 0, 80, 36}),  // thinner than 1/50
      Head({5, 38, 0, 80, 0, 80, 44, 120, 80, 0, 40, 120, 0, 80, 36}),    // no width
      Head({5, 38, 120, 80, 0, 80, 44, 141, 80, 0, 40, 120, 0, 80, 36}),  // beyond the picture
      Head({5, 38, 120, 80, 0, 80, 44, 120, 80, 0, -1, 120, 0, 80, 36}),  // above it
  };
  for (const auto& bytes : bad) {
    // The outputs start with recognisable values, which shows that a refused head leaves them as
    // they were.
    GLYPH kept{7, 7, 7, 7, nullptr};
    GLYPH_POINT keptPoints[kArrowPointCount] = {{1, 2}};
    EXPECT_FALSE(DecodeArrowHead(bytes, kept, keptPoints));
    EXPECT_EQ(kept.m_Count, 7);
    EXPECT_EQ(keptPoints[0].x, 1);
  }

  // A texts file whose style 4 lacks its right head, whose set 1 misses a
  // name and whose set 2 has one too long for its slot.
  std::string table = "resource\tarrL\t302\thh ll l ll ll ll ll ll\t5 38 100 110 0 70 59 100 110 0 55 100 0 70 51\n";
  // Set 1 gets no string 7, and string 5 of set 2 is 63 letters long. The other names are
  // acceptable, so one bad name has to be enough to refuse a set.
  for (int slot = 1; slot <= kFontSlotCount; ++slot) {
    if (slot != 7) table += "list\t1201\t" + std::to_string(slot) + "\tQXa Century\n";
    table += "list\t1202\t" + std::to_string(slot) + "\t" + std::string(slot == 5 ? 63 : 5, 'Q') + "\n";
  }
  LoadTable(table);
  ArrowHeads heads{};
  // A mark that must survive: the left head of style 4 is present, but it may not be handed out
  // when the right one is missing.
  heads.left.m_Height = 99;
  EXPECT_FALSE(ShippedArrowStyle(4, heads));
  EXPECT_EQ(heads.left.m_Height, 99);
  EqFontName fonts[kFontSlotCount] = {};
  EXPECT_FALSE(ReadFontSet(1, fonts));
  EXPECT_FALSE(ReadFontSet(2, fonts));
  // Both lists have a usable first name, yet slot 0 is still empty, so neither refused set was
  // copied in part.
  EXPECT_EQ(fonts[0][0], 0);
  // The factory set and style, missing from this file, are built in.
  EXPECT_TRUE(ReadFontSet(4, fonts));
  EXPECT_EQ(Name(fonts[9]), "QXa Variable2");
  EXPECT_TRUE(ShippedArrowStyle(3, heads));
  EXPECT_EQ(heads.left.m_Height, CEqn::m_FactoryLeftArrowGlyph.m_Height);

  // Choosing the damaged style changes neither head of the equation.
  const GLYPH before = Edit().m_LeftArrowGlyph;
  RunOnSpacing({Do([](ui::LWindow& w) { w.FindPaneByID(kArrowStyle)->SetValue(4); }), Say(ui::kMessageOK)});
  EXPECT_EQ(Edit().m_LeftArrowGlyph.m_Height, before.m_Height);
  EXPECT_EQ(Edit().m_LeftArrowGlyph.m_Length, before.m_Length);
}

}  // namespace
}  // namespace vorne::test
