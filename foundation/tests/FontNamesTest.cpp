/*
 * Checks how a full font name is split into family and face, and how family and face are turned
 * back into the full name of an installed font. Names travel as a length byte, the characters and
 * a closing NUL in 256-byte buffers, which ToPascal fills and Pascal reads back. Expansion looks
 * names up in the application's font list, which is state shared between tests: a test that sets a
 * list has to clear it again before that list is destroyed. The last tests cover the format check,
 * the list built from the installed fonts and the list that is filled on first use.
 */
#include "foundation/OpenTypeFontNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Takes the length from the first byte alone, so a missing NUL goes unnoticed here and has to be
// checked separately.
std::string Pascal(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// Writes text.size() + 2 bytes, so a 256-byte buffer takes at most 254 characters.
void ToPascal(const std::string& text, unsigned char* out) {
  out[0] = static_cast<unsigned char>(text.size());
  std::memcpy(out + 1, text.data(), text.size());
  out[1 + text.size()] = 0;
}

// Style found in the name is added to the face passed in: "Font Bold  " with 0x02 gives 0x02 +
// 0x01 = 0x03. "Regular" is cut off but leaves the 0x04 as it was. A false result in this table
// still means a filled dst, holding the whole name, and an outFace equal to the face passed in.
TEST(FontNames, SimplifySplitsStyleWords) {
  struct Case {
    const char* full;
    short face;
    bool styled;
    const char* family;
    short outFace;
  };
  // clang-format off
  const Case cases[] = {
      {"Hiragino Bold Italic", 0, true, "Hiragino", 0x03},
      {"Minion Pro Italic", 0, true, "Minion Pro", 0x02},
      {"Minion Pro Regular", 0x04, true, "Minion Pro", 0x04},
      {"TS Greek Roman", 0x04, true, "TS Greek", 0x04},
      {"Greek Roman", 0x04, false, "Greek Roman", 0x04},
      {"QXa Century", 0x01, false, "QXa Century", 0x01},
      {"HelveticaBd", 0, true, "Helvetica", 0x01},        // "Bd" inside a word counts
      {"Font Regular Bold", 0, true, "Font", 0x01},        // cut at the first style word
      {"Font Bold  ", 0x02, true, "Font", 0x03},          // only one space is dropped
      {"Ital", 0, true, "", 0x02},
      {"bold italic", 0, false, "bold italic", 0},         // the search is case-sensitive
  };
  // clang-format on
  for (const Case& c : cases) {
    unsigned char src[256], dst[256];
    ToPascal(c.full, src);
    // No row expects -1, so an outFace that was left unset fails the comparison.
    short outFace = -1;
    EXPECT_EQ(Simplify_OTF_FullName_Into_FamilyAndFace(src, c.face, dst, outFace), c.styled) << c.full;
    EXPECT_EQ(Pascal(dst), c.family) << c.full;
    EXPECT_EQ(dst[1 + dst[0]], 0) << c.full;
    EXPECT_EQ(outFace, c.outFace) << c.full;
  }
}

TEST(FontNames, SimplifyRefusesShortOrMissingNames) {
  unsigned char src[256], dst[256] = {7, 'u', 'n', 't', 'o', 'u', 'c', 'h'};
  short outFace = 5;
  // Two characters are too few. The refusal comes without writing anything, so dst and outFace
  // must keep the values given above.
  ToPascal("Bd", src);
  EXPECT_FALSE(Simplify_OTF_FullName_Into_FamilyAndFace(src, 0, dst, outFace));
  EXPECT_EQ(Pascal(dst), "untouch");
  EXPECT_EQ(outFace, 5);
  EXPECT_FALSE(Simplify_OTF_FullName_Into_FamilyAndFace(nullptr, 0, dst, outFace));
  EXPECT_FALSE(Simplify_OTF_FullName_Into_FamilyAndFace(src, 0, nullptr, outFace));
}

TEST(FontNames, SimplifyOfALongestNameStaysInItsBuffers) {
  unsigned char src[256], dst[256];
  // 251 letters and the four characters of " Ita" make 255, the most a length byte can count. src
  // is filled by hand because ToPascal would put its NUL at index 256, one past the buffer.
  std::string name(251, 'x');
  name += " Ita";
  src[0] = 255;
  std::memcpy(src + 1, name.data(), 255);
  short outFace = 0;
  EXPECT_TRUE(Simplify_OTF_FullName_Into_FamilyAndFace(src, 0, dst, outFace));
  EXPECT_EQ(Pascal(dst), std::string(251, 'x'));
  // Without style words the copy is cut so that the NUL still fits.
  std::string plain(255, 'y');
  std::memcpy(src + 1, plain.data(), 255);
  EXPECT_FALSE(Simplify_OTF_FullName_Into_FamilyAndFace(src, 0, dst, outFace));
  // The length byte, 254 characters and the NUL fill the 256 bytes exactly.
  EXPECT_EQ(dst[0], 254);
}

// Gives the expansion tests a small known list in place of the installed fonts. The names are
// appended out of order, so the list is sorted before it is made current.
class FontNamesExpand : public ::testing::Test {
 protected:
  void SetUp() override {
    list_.Create(kOpenTypeFontListInitial);
    for (const char* name : {"QXa Century", "QXa Century Bold", "QXa Century Bold Italic", "QXa Century Italic",
                             "QXa Phantom", "QXa Phantom Roman", "QXa CenturyB Italic", "QXa Greek"}) {
      // Zeroing the entry leaves no stray bytes behind the name.
      OpenTypeFontEntry entry{};
      ToPascal(name, entry.name);
      list_.Append(&entry, 1);
    }
    list_.Sort();
    SetApplicationOpenTypeFontList(&list_);
  }
  // The application holds a pointer to list_, so it is cleared before the fixture destroys the
  // list.
  void TearDown() override { SetApplicationOpenTypeFontList(nullptr); }
  OpenTypeFontList list_;
};

// name and face are both input and output. On success the style has moved into the full name, so
// face becomes 0 and name is reduced to the family: "QXa Century Bold" comes back as "QXa
// Century". On failure these rows expect both unchanged.
TEST_F(FontNamesExpand, FindsTheInstalledFullName) {
  struct Case {
    const char* name;
    short face;
    bool found;
    const char* full;
    const char* nameAfter;
    short faceAfter;
  };
  // clang-format off
  const Case cases[] = {
      {"QXa Century", 0x01, true, "QXa Century Bold", "QXa Century", 0},
      {"QXa Century", 0x02, true, "QXa Century Italic", "QXa Century", 0},
      {"QXa Century", 0x03, true, "QXa Century Bold Italic", "QXa Century", 0},
      {"QXa Century", 0x00, true, "QXa Century", "QXa Century", 0},
      {"QXa Century Bold", 0x00, true, "QXa Century Bold", "QXa Century", 0},   // the name is simplified first
      {"QXa Greek", 0x01, false, "", "QXa Greek", 0x01},                        // no bold entry
      {"Nothing Here", 0x01, false, "", "Nothing Here", 0x01},
      // The first plain entry is not installed under any suffix: no later entry is tried.
      {"QXa Phantom", 0x00, false, "QXa Phantom", "QXa Phantom", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    unsigned char name[256], out[256] = {0};
    ToPascal(c.name, name);
    short face = c.face;
    EXPECT_EQ(Expand_OTF_FamilyAndStyle_Into_Fullname(name, face, out), c.found) << c.name << " " << c.face;
    // A row with found false but a full name expects out to be written even though the call fails,
    // so out alone does not tell whether a font was found.
    if (c.found || c.full[0]) {
      EXPECT_EQ(Pascal(out), c.full) << c.name;
    }
    EXPECT_EQ(Pascal(name), c.nameAfter) << c.name;
    EXPECT_EQ(face, c.faceAfter) << c.name;
  }
}

TEST_F(FontNamesExpand, RefusesShortNames) {
  unsigned char name[256], out[256];
  ToPascal("QX", name);
  short face = 1;
  EXPECT_FALSE(Expand_OTF_FamilyAndStyle_Into_Fullname(name, face, out));
  EXPECT_FALSE(Expand_OTF_FamilyAndStyle_Into_Fullname(nullptr, face, out));
}

TEST(FontNames, OpenTypeTestAndTheInstalledList) {
  unsigned char name[256];
  ToPascal("QXa Century", name);
  unsigned long format = 0;
  EXPECT_TRUE(isOpenTypeFont(name, 0, &format));
  EXPECT_EQ(format, 0x4F54544Ful);  // 'OTTO'
  ToPascal("No Such Font", name);
  EXPECT_FALSE(isOpenTypeFont(name, 0, &format));
  // The third argument may be null when the format itself is not wanted.
  EXPECT_FALSE(isOpenTypeFont(HString(""), 0, nullptr));
  EXPECT_TRUE(isOpenTypeFont(HString("QXa Arrow S"), 0, nullptr));

  OpenTypeFontList list;
  BuildOpenTypeFontList(list);
  EXPECT_EQ(list.Step(), kOpenTypeFontListStep);
  ASSERT_GT(list.Count(), 60u);
  OpenTypeFontEntry previous{}, entry{};
  bool sawBold = false;
  for (std::uint32_t i = 0; i < list.Count(); ++i) {
    ASSERT_TRUE(list.Get(i, &entry));
    EXPECT_LE(entry.name[0], kOpenTypeFontNameMax);
    // A name of the maximum length is not required to end in a NUL.
    if (entry.name[0] < kOpenTypeFontNameMax) {
      EXPECT_EQ(entry.name[1 + entry.name[0]], 0);
    }
    // strncmp compares bytes as unsigned, so its order is demanded only between two names whose
    // bytes are all below 0x80.
    auto ascii = [](const OpenTypeFontEntry& e) {
      for (int k = 1; k <= e.name[0]; ++k)
        if (e.name[k] & 0x80) return false;
      return true;
    };
    if (i > 0 && ascii(previous) && ascii(entry)) {
      EXPECT_LE(
          std::strncmp(reinterpret_cast<char*>(previous.name), reinterpret_cast<char*>(entry.name), sizeof entry.name),
          0);
    }
    sawBold |= Pascal(entry.name) == "QXa Century Bold";
    previous = entry;
  }
  EXPECT_TRUE(sawBold);
}

// The application's list waits until a name is expanded with it, then holds
// what BuildOpenTypeFontList gives, filled once.
TEST(FontNames, ApplicationListIsFilledOnFirstUse) {
  OpenTypeFontList built;
  BuildOpenTypeFontList(built);
  OpenTypeFontList waiting;
  waiting.Create(1);
  SetApplicationOpenTypeFontListFilledOnFirstUse(&waiting);
  EXPECT_EQ(waiting.Count(), 0u);
  unsigned char name[256], out[256];
  ToPascal("QXa Century", name);
  short face = 1;  // bold
  EXPECT_TRUE(Expand_OTF_FamilyAndStyle_Into_Fullname(name, face, out));
  EXPECT_EQ(Pascal(out), "QXa Century Bold");
  // The application uses the very list it was given, not a copy, which is why the entries can be
  // read through waiting.
  EXPECT_EQ(&ApplicationOpenTypeFontList(), &waiting);
  ASSERT_EQ(waiting.Count(), built.Count());
  OpenTypeFontEntry a{}, b{};
  for (std::uint32_t i = 0; i < built.Count(); ++i) {
    ASSERT_TRUE(waiting.Get(i, &a) && built.Get(i, &b));
    EXPECT_EQ(Pascal(a.name), Pascal(b.name)) << i;
  }
  // Made current as it is, a list is used without refilling.
  OpenTypeFontList own;
  own.Create(1);
  SetApplicationOpenTypeFontList(&own);
  EXPECT_EQ(ApplicationOpenTypeFontList().Count(), 0u);
  // own and waiting are local to this test, so the application must let go of them before they are
  // destroyed.
  SetApplicationOpenTypeFontList(nullptr);
}

}  // namespace
