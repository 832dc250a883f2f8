// The user toolbar's file: written and read back, an empty bar, crafted
// files whose lists disagree or hold cells that cannot be buttons, damaged
// resources, and a write that fails part way.
#include "editor/UserItemFile.h"
#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/FileReplace.h"
#include "platform/res/ResourceFork.h"
#include "platform/ui/KeyCodes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using vorne::FourCharCodeFromText;

// Cells of 20 items in every group; cell 8 of template group 2 cannot be a button.
bool Allowed(int group, int item) {
  // Handed to the reader as the test of whether a cell may become a button. Valid groups run from
  // 0 to 35 and items from 0 to 19.
  return group >= 0 && group < 36 && item >= 0 && item < 20 && !(group == 2 && item == 8);
}

UserItemEntry Item(short group, short item, std::uint16_t modifiers = 0, char key = 0) {
  UserItemEntry e;
  e.group = group;
  e.item = item;
  // Without modifiers the key keeps its default value, even if a character was passed.
  if (modifiers) e.key = HOTKEY{modifiers, static_cast<std::uint8_t>(vorne::ui::KeyCodeForCharacter(key)), key};
  return e;
}

// The most significant byte comes first: 10 becomes 00 00 00 0A.
std::vector<std::uint8_t> BE32(std::uint32_t v) {
  std::vector<std::uint8_t> b(4);
  vorne::WriteBE32(b.data(), v);
  return b;
}

std::vector<std::uint8_t> Zipped(const std::vector<std::uint8_t>& bytes) {
  HStHandle block(zip(bytes.data(), static_cast<long>(bytes.size())));
  // The handle is freed when this function returns, so its bytes are copied into the result. The
  // size comes from the handle, because the block is binary and may contain zeros.
  const auto* p = reinterpret_cast<const std::uint8_t*>(*block.Get());
  return {p, p + get_handle_size(block.Get())};
}

void Add(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// A crafted file: hot keys (modifier words), position blocks and a picture count, each list given whole.
struct Crafted {
  std::vector<std::uint32_t> keys;
  std::vector<std::vector<std::uint8_t>> positions;
  int pictures = -1;  // -1: as many as positions
  // Halves the compressed position data while the resource around it stays well formed, so the
  // damage shows only when the block is expanded.
  bool truncatePositions = false;

  // Each list is written with its own count, which lets the lists disagree. The hot key data has a
  // 14-byte header and then 6 bytes per key (4 of modifiers, the key code, the character), so
  // three keys take 32 bytes before compression. Positions are a count followed by blocks, each
  // with its length in front.
  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> k;
    Add(k, BE32(static_cast<std::uint32_t>(keys.size())));
    Add(k, BE32(static_cast<std::uint32_t>(keys.size())));
    Add(k, BE32(10));
    k.push_back(0);
    k.push_back(0);
    for (std::uint32_t m : keys) {
      Add(k, BE32(m));
      k.push_back(static_cast<std::uint8_t>(vorne::ui::KeyCodeForCharacter('3')));
      k.push_back('3');
    }
    std::vector<std::uint8_t> d;
    Add(d, BE32(static_cast<std::uint32_t>(positions.size())));
    for (const auto& block : positions) {
      Add(d, BE32(static_cast<std::uint32_t>(block.size())));
      Add(d, block);
    }
    std::vector<std::uint8_t> p;
    // A negative picture count follows the positions; any other value stands as given, so a file
    // can claim more or fewer pictures than it has buttons.
    const std::size_t n = pictures < 0 ? positions.size() : static_cast<std::size_t>(pictures);
    Add(p, BE32(static_cast<std::uint32_t>(n)));
    // Each picture is a zero word with no data after it.
    for (std::size_t i = 0; i < n; ++i) Add(p, BE32(0));
    std::vector<std::uint8_t> zd = Zipped(d);
    if (truncatePositions) zd.resize(zd.size() / 2);
    vorne::ResourceForkContents c;
    c.entries.push_back({FourCharCodeFromText("hkys"), kUserItemResID, 0, std::nullopt, Zipped(k)});
    // The picture list is stored as it is, while the other two resources are compressed.
    c.entries.push_back({FourCharCodeFromText("hkpt"), kUserItemResID, 0, std::nullopt, p});
    c.entries.push_back({FourCharCodeFromText("kdta"), kUserItemResID, 0, std::nullopt, zd});
    std::vector<std::uint8_t> out;
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one.
    EXPECT_TRUE(vorne::SerializeResourceFork(c, out));
    return out;
  }
};

// A valid position block is 8 bytes: the group, then the item, each as a signed 32-bit number, so
// -1 becomes FF FF FF FF.
std::vector<std::uint8_t> Cell(std::int32_t group, std::int32_t item) {
  std::vector<std::uint8_t> b = BE32(static_cast<std::uint32_t>(group));
  Add(b, BE32(static_cast<std::uint32_t>(item)));
  return b;
}

class UserItemFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs that run at the same time out of each other's
    // directory.
    dir_ = fs::temp_directory_path() / ("vorne-useritems-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    path_ = (dir_ / kUserItemFileName).string();
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT, so a simulated failure cannot carry over into the
    // next test.
    vorne::ClearSimulatedWriteFailure();
    fs::remove_all(dir_);
  }
  std::vector<std::uint8_t> FileBytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path dir_;
  std::string path_;
};

TEST_F(UserItemFile, ThreeButtonsWithHotKeysComeBackEqual) {
  CHotKey bar;
  bar.Append(Item(0, 1, vorne::ui::kCmdKey | vorne::ui::kControlKey, '1'));
  bar.Append(Item(21, 3));
  bar.Append(Item(35, 19, vorne::ui::kShiftKey | vorne::ui::kOptionKey, 'q'));
  std::string error;
  int faces = 0;
  ASSERT_TRUE(WriteUserItemsFile(
      bar, path_,
      [&faces](const UserItemEntry&) {
        // Counts the calls, which must come to one per button, three here.
        ++faces;
        return std::string("PICT");
      },
      &error))
      << error;
  EXPECT_EQ(faces, 3) << "a picture of every face is written";
  CHotKey back;
  ASSERT_TRUE(ReadUserItemsFile(back, path_, Allowed, &error)) << error;
  ASSERT_EQ(back.Count(), 3);
  for (long i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const UserItemEntry& a = *bar.Get(i);
    const UserItemEntry& b = *back.Get(i);
    EXPECT_EQ(a.group, b.group);
    EXPECT_EQ(a.item, b.item);
    EXPECT_EQ(a.key.modifiers, b.key.modifiers);
    EXPECT_EQ(a.key.keyCode, b.key.keyCode);
    EXPECT_EQ(a.key.character, b.key.character);
    // The file was written with "PICT" for each button, yet the entries read back hold no picture.
    EXPECT_TRUE(b.picture.empty()) << "stored pictures are never taken";
  }
}

TEST_F(UserItemFile, AnEmptyBarLeavesNoResourcesAndReadsBackEmpty) {
  CHotKey bar;
  bar.Append(Item(1, 1));
  // A file with one button is written first, so the empty bar has to replace real content and not
  // merely create an empty file.
  ASSERT_TRUE(WriteUserItemsFile(bar, path_, nullptr));
  bar.Clear();
  ASSERT_TRUE(WriteUserItemsFile(bar, path_, nullptr));
  const std::vector<std::uint8_t> bytes = FileBytes();
  const std::optional<vorne::ResourceForkContents> contents = vorne::ParseResourceFork(bytes.data(), bytes.size());
  ASSERT_TRUE(contents);
  EXPECT_TRUE(contents->entries.empty());
  CHotKey back;
  // The bar starts with a button so that a count of 0 shows that reading replaced the old content.
  back.Append(Item(4, 4));
  ASSERT_TRUE(ReadUserItemsFile(back, path_, Allowed));
  EXPECT_EQ(back.Count(), 0);
}

TEST_F(UserItemFile, AMissingFileKeepsTheBar) {
  CHotKey bar;
  bar.Append(Item(4, 4));
  std::string error;
  EXPECT_FALSE(ReadUserItemsFile(bar, (dir_ / "none.pref").string(), Allowed, &error));
  // A missing file returns false but gives no error text, which lets a caller tell it from a
  // damaged file.
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(bar.Count(), 1);
}

TEST_F(UserItemFile, CraftedFilesLoadOnlyTheValidEntries) {
  const std::uint32_t control = vorne::ui::kControlKey;
  std::vector<std::vector<std::uint8_t>> many;
  // All 150 cells are distinct and allowed, from group 18 item 0 to group 25 item 9, so none is
  // lost for another reason than the limit.
  for (int i = 0; i < 150; ++i) many.push_back(Cell(18 + i / 20, i % 20));
  struct Case {
    const char* name;
    Crafted file;
    // A button needs an entry in all three lists, so the shortest decides: four keys, two
    // positions and three pictures give two buttons. An invalid or repeated cell is skipped and
    // the ones after it still load. The list for the 150 entries is empty because the loop checks
    // that case by itself.
    std::vector<std::pair<short, short>> expected;
  } cases[] = {
      {"lists of different lengths", {{control, 0, 0, 0}, {Cell(0, 0), Cell(0, 1)}, 3}, {{0, 0}, {0, 1}}},
      {"fewer pictures", {{0, 0, 0}, {Cell(0, 0), Cell(0, 1), Cell(0, 2)}, 1}, {{0, 0}}},
      {"group 40 and a negative one", {{0, 0, 0}, {Cell(40, 1), Cell(-1, 1), Cell(5, 5)}}, {{5, 5}}},
      {"item 99, and a refused cell", {{0, 0, 0}, {Cell(3, 99), Cell(2, 8), Cell(3, 3)}}, {{3, 3}}},
      {"duplicates", {{0, 0, 0}, {Cell(7, 1), Cell(8, 1), Cell(7, 1)}}, {{7, 1}, {8, 1}}},
      {"a block not of 8 bytes", {{0, 0}, {{1, 2, 3}, Cell(9, 9)}}, {{9, 9}}},
      {"150 entries", {std::vector<std::uint32_t>(150, 0), many}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bytes = c.file.Bytes();
    std::string error;
    const std::optional<UserItemFileRead> read = ReadUserItemFile(bytes.data(), bytes.size(), Allowed, &error);
    ASSERT_TRUE(read) << error;
    if (std::string(c.name) == "150 entries") {
      ASSERT_EQ(read->entries.size(), 100u) << "the first hundred";
      // The last entry kept has index 99, and 99 / 20 is 4, so its group is 22. The 50 entries
      // beyond the limit are counted as dropped.
      EXPECT_EQ(read->entries.back().group, 18 + 99 / 20);
      EXPECT_EQ(read->dropped, 50u);
      continue;
    }
    ASSERT_EQ(read->entries.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(read->entries[i].group, c.expected[i].first);
      EXPECT_EQ(read->entries[i].item, c.expected[i].second);
    }
  }
}

TEST_F(UserItemFile, HotKeysKeepOnlyTheFourModifiers) {
  // The first key has all 32 modifier bits set and must come back with just the allowed ones. The
  // second has a bit outside the mask, so its key is cleared altogether, though its button still
  // loads.
  Crafted file{{0xFFFFFFFFu, 0x0400u}, {Cell(1, 1), Cell(1, 2)}};
  const std::vector<std::uint8_t> bytes = file.Bytes();
  const std::optional<UserItemFileRead> read = ReadUserItemFile(bytes.data(), bytes.size(), Allowed);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->entries.size(), 2u);
  EXPECT_EQ(read->entries[0].key.modifiers, kHotKeyModifierMask);
  EXPECT_EQ(read->entries[1].key.modifiers, 0) << "Caps Lock alone is no hot key";
  EXPECT_EQ(read->entries[1].key.keyCode, 0);
}

TEST_F(UserItemFile, DamagedFilesAreRefusedWithAReason) {
  Crafted truncated{{0}, {Cell(1, 1)}};
  truncated.truncatePositions = true;
  std::vector<std::uint8_t> cut = Crafted{{0, 0}, {Cell(1, 1), Cell(1, 2)}}.Bytes();
  // Takes 7 bytes off the end of an otherwise valid file, so the fork no longer has its full
  // length.
  cut.resize(cut.size() - 7);
  // Ten bytes of text, fewer than the 16 that a resource fork's header takes.
  const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'i', 'l', 'e'};
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"a truncated resource", truncated.Bytes()}, {"a truncated file", cut}, {"not a resource file", text}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ReadUserItemFile(c.bytes.data(), c.bytes.size(), Allowed, &error));
    EXPECT_FALSE(error.empty());
  }
  // Through the file, a damaged one keeps the bar as it was.
  {
    // The inner block closes the stream, so the bytes are in the file before it is read below.
    std::ofstream out(path_, std::ios::binary);
    out.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size()));
  }
  CHotKey bar;
  bar.Append(Item(4, 4));
  std::string error;
  EXPECT_FALSE(ReadUserItemsFile(bar, path_, Allowed, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(bar.Count(), 1);
}

TEST_F(UserItemFile, AFullDiskKeepsTheOldFile) {
  CHotKey bar;
  bar.Append(Item(0, 1));
  ASSERT_TRUE(WriteUserItemsFile(bar, path_, nullptr));
  // The old content is kept for comparison. The bar then gets a second button, so a write that
  // went through would change the file.
  const std::vector<std::uint8_t> before = FileBytes();
  bar.Append(Item(0, 2));
  vorne::SimulateWriteFailure(10, ENOSPC);
  std::string error;
  EXPECT_FALSE(WriteUserItemsFile(bar, path_, nullptr, &error));
  EXPECT_FALSE(error.empty());
  // Cleared before the checks, which expect the old file byte for byte.
  vorne::ClearSimulatedWriteFailure();
  EXPECT_EQ(FileBytes(), before);
  std::size_t files = 0;
  // Adds 1 for each regular file. One in all means that the failed write left no temporary file
  // beside the old one.
  for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u) << "nothing left behind";
}

}  // namespace
