// The colour table: UIDs, fixed UIDs, searches, transfers and web colour names.
#include "model/CColorTable.h"
#include "model/tests/ModelTestSupport.h"

namespace vorne::test {
namespace {

// Exercises CColorTable by filling small tables with made-up RGB colours and reading back UIDs,
// result codes and transfer pairs, then looks up web colour names by value. Colour builds an
// entry, and Uids flattens a table into its UIDs in index order, so one comparison shows both the
// numbering and the place of the entries. Tests that need a table build their own, so nothing
// carries over between them. Return values mix status codes, UIDs and table indexes in plain
// integers, so what a number means depends on the method called.
COLOR_UNIT Colour(int32_t uid, const std::string& name) {
  COLOR_UNIT colour{};
  colour.uid = uid;
  SetPName(colour.name, name);
  colour.model = kColorModelRGB;
  colour.kind = 1;
  colour.tint = 1.0f;
  colour.entryMode = 1;
  return colour;
}

std::vector<int32_t> Uids(CColorTable& table) {
  std::vector<int32_t> uids;
  for (unsigned i = 0; i < table.getUsedCount(); ++i) uids.push_back(table.getUIDFromIndex(i));
  return uids;
}

TEST(ColorTableTest, AppendNumbersFromTheNextFreeUid) {
  CColorTable table;
  // The UID of 0 passed in is ignored: append hands out the lowest free number from 128 up.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table.append(Colour(0, "c")), kColorOK);
  EXPECT_EQ(Uids(table), (std::vector<int32_t>{128, 129, 130}));

  CColorTable gap;
  EXPECT_EQ(gap.appendWithFixedUID(Colour(129, "fixed")), kColorOK);
  gap.append(Colour(0, "a"));
  gap.append(Colour(0, "b"));
  // 129 is taken by the fixed entry, so the appended colours get 128 and then 130. Append puts
  // them at the end, so the table is not sorted by UID.
  EXPECT_EQ(Uids(gap), (std::vector<int32_t>{129, 128, 130}));
}

TEST(ColorTableTest, FixedUidsAndTheirPlaces) {
  // A fixed UID goes in at its ascending place, so 1 lands between 0 and 5 while 7 goes last. A
  // UID already present is refused and the table stays as it was.
  struct Case {
    std::vector<int32_t> before;
    int32_t added;
    int result;
    std::vector<int32_t> after;
  } cases[] = {
      {{0, 5}, 1, kColorOK, {0, 1, 5}},
      {{0}, 1, kColorOK, {0, 1}},
      {{0, 5}, 7, kColorOK, {0, 5, 7}},
      {{0, 5}, 5, kColorUIDInUse, {0, 5}},
  };
  for (const Case& c : cases) {
    CColorTable table;
    for (int32_t uid : c.before) table.appendWithFixedUID(Colour(uid, "x"));
    EXPECT_EQ(table.appendWithFixedUID(Colour(c.added, "y")), c.result);
    EXPECT_EQ(Uids(table), c.after);
  }
}

TEST(ColorTableTest, LookupsAndTheirErrorCodes) {
  CColorTable table;
  table.setFactoryDefineColor();
  ASSERT_EQ(table.getUsedCount(), 9u);
  COLOR_UNIT out{};
  // Nine entries make 8 the last valid index, so 9 is the first one out of range.
  EXPECT_EQ(table.getByIndex(9, &out), kColorBadIndex);
  EXPECT_EQ(table.getByIndex(0, nullptr), kColorNoOutput);
  EXPECT_EQ(table.getByIndex(8, &out), kColorOK);
  EXPECT_EQ(PName(out.name), "Gray=50");
  EXPECT_EQ(table.getByUID(5, &out), 5);
  EXPECT_EQ(out.model, kColorModelCMYK);
  EXPECT_EQ(table.getByUID(77, &out), kColorNotFound);
  EXPECT_EQ(table.getByUID(5, nullptr), kColorNoOutput);
  // A missed UID gives a different code here than in getByUID above, so callers cannot share one
  // check for both.
  EXPECT_EQ(table.getIndexFromUID(77), kColorNoOutput);
  EXPECT_EQ(table.getUIDFromIndex(99), kColorBadIndex);
  EXPECT_EQ(table.remove(9), kColorBadIndex);

  // The failed lookups above must leave out untouched, since it still has to hold the colour with
  // UID 5. Update finds its row by that UID, which is why red reads back through getByUID.
  COLOR_UNIT changed = out;
  changed.red = 1234;
  EXPECT_EQ(table.update(changed), kColorOK);
  EXPECT_EQ(table.getByUID(5, &out), 5);
  EXPECT_EQ(out.red, 1234);
  EXPECT_EQ(table.update(Colour(300, "none")), kColorBadIndex);
  EXPECT_EQ(table.remove(0), kColorOK);
  // Remove takes an index, and the rows behind it move up: UID 1 now sits at index 0.
  EXPECT_EQ(table.getUIDFromIndex(0), 1);
}

TEST(ColorTableTest, SameColourComparesNamesWithoutCase) {
  CColorTable table;
  table.setFactoryDefineColor();
  COLOR_UNIT grey{};
  table.getByIndex(8, &grey);
  struct Case {
    std::string name;
    float tint;
    int32_t uid;
  } cases[] = {{"GRAY=50", 1.0f, 8}, {"Gray=51", 1.0f, -1}, {"Gray=50", 0.5f, 8}};
  for (const Case& c : cases) {
    COLOR_UNIT copy = grey;
    SetPName(copy.name, c.name);
    copy.tint = c.tint;
    // A UID that no entry has shows that the match ignores it; the number returned is the stored
    // entry's own UID, 8. A different tint does not prevent a match either.
    copy.uid = 999;
    EXPECT_EQ(table.hasSameColor(copy), c.uid) << c.name;
  }
  COLOR_UNIT other = grey;
  // With the name unchanged, one differing component is enough to fail hasSameColor, while
  // hasSameName below matches on the name alone.
  other.value[0] = 1;
  EXPECT_EQ(table.hasSameColor(other), kColorNone);
  EXPECT_EQ(table.hasSameName(Colour(0, "gray=50")), 8);
  // Two-byte names are compared byte for byte: "テ" (83 65) is not "ア"-like 83 45.
  COLOR_UNIT text{};
  table.getByIndex(0, &text);
  COLOR_UNIT folded = text;
  // Byte 0 holds the name's length, so index 6 is the sixth character byte. 0x65 and 0x45 are "e"
  // and "E" in ASCII, so folding case byte by byte would wrongly call the two names equal.
  folded.name[6] = 0x45;
  EXPECT_EQ(table.hasSameName(text), 0);
  EXPECT_EQ(table.hasSameName(folded), kColorNone);
}

TEST(ColorTableTest, TransferPairs) {
  CColorTable table;
  // 128 pairs fill the list, from 1000 to 128 up to 1127 to 255; the next pair is refused and not
  // recorded.
  for (unsigned i = 0; i < 128; ++i) ASSERT_TRUE(table.transferColor(i + 1000, i + 128));
  EXPECT_FALSE(table.transferColor(5000, 1));
  EXPECT_EQ(table.getTransferedColorIndex(1000), 128);
  EXPECT_EQ(table.getTransferedColorIndex(1127), 255);
  EXPECT_EQ(table.getTransferedColorIndex(5000), -1);
  table.resetTransferedIndexCount();
  EXPECT_EQ(table.getTransferedColorIndex(1000), -1);
  EXPECT_TRUE(table.transferColor(3, 200));
  EXPECT_TRUE(table.transferColor(3, 201));
  // A source may be entered twice, but the first pair wins, so the list must be reset before a new
  // load reuses old numbers.
  EXPECT_EQ(table.getTransferedColorIndex(3), 200);
}

TEST(ColorTableTest, LoadingADocumentsColoursRenumbersClashes) {
  // The reader's way: fixed UIDs first, an equal colour reused, else a new UID recorded.
  CColorTable table;
  table.setDefaultDocumentColor();
  table.appendWithFixedUID(Colour(128, "mine"));
  table.resetTransferedIndexCount();
  const COLOR_UNIT stored[] = {Colour(128, "theirs"), Colour(129, "other"), Colour(0, "x")};
  for (COLOR_UNIT colour : stored) {
    // A colour that keeps its UID records no pair, so a later lookup of it gives -1, meaning that
    // no renumbering is needed.
    if (table.appendWithFixedUID(colour) == kColorOK) continue;
    int uid = table.hasSameColor(colour);
    if (uid < 0) {
      table.append(colour);
      // Append returns a status and not the new UID, so the number is found by searching for the
      // colour just added.
      uid = table.hasSameColor(colour);
    }
    table.transferColor(static_cast<unsigned>(colour.uid), static_cast<unsigned>(uid));
  }
  // The colour renumbered first takes 129, so the stored 129 clashes in turn.
  EXPECT_EQ(table.getTransferedColorIndex(128), 129);
  EXPECT_EQ(table.getTransferedColorIndex(129), 130);
  // UID 0 is held by the default document colour, so the third stored colour clashes too and gets
  // the next free number, 131.
  EXPECT_EQ(table.getTransferedColorIndex(0), 131);
  EXPECT_EQ(Uids(table), (std::vector<int32_t>{0, 128, 129, 130, 131}));
}

TEST(ColorTableTest, WebColourNamesByValue) {
  const int aqua = GetWebColorFirstIndexFromValue(0x00FFFF);
  ASSERT_GE(aqua, 0);
  EXPECT_STREQ(WebColorTable[aqua].name, "Aqua");
  // The search includes its start index, so it must begin one past the last hit or it would find
  // Aqua again.
  const int cyan = GetWebColorNextIndexFromValue(aqua + 1, 0x00FFFF);
  ASSERT_GE(cyan, 0);
  EXPECT_STREQ(WebColorTable[cyan].name, "Cyan");
  EXPECT_EQ(GetWebColorNextIndexFromValue(cyan + 1, 0x00FFFF), -1);
  EXPECT_EQ(GetWebColorFirstIndexFromValue(0x123456), -1);
  // Row numbers run from 1 to 147 and indexes from 0 to 146, so 147 is just past the end and must
  // give -1.
  EXPECT_EQ(GetWebColorNextIndexFromValue(147, 0xFFFFFF), -1);
  EXPECT_EQ(WebColorTable[0].number, 1);
  EXPECT_EQ(WebColorTable[kWebColorCount - 1].number, 147);
  EXPECT_STREQ(WebColorTable[kWebColorCount - 1].name, "YellowGreen");
}

}  // namespace
}  // namespace vorne::test
