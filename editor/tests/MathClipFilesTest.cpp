// The math clip files: what a save writes, what a load reads back, and how
// crafted or damaged files in the clip folder are met.
#include "editor/MathClipFiles.h"

#include "export/codec/SixBitText.h"
#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"
#include "platform/core/FileReplace.h"
#include "platform/core/Limits.h"
#include "platform/fs/FinderInfo.h"
#include "platform/tests/ScopedHome.h"
#include "platform/ui/KeyCodes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using vorne::test::ReadBytes;
using vorne::test::ScopedHome;
using vorne::test::WriteBytes;

// A picture's bytes around the clip comment, as the picture maker lays them out.
const std::string kPictureStart("\x01\x00\x00\x00\x00\x00\x40\x00\x80\x00\x00\x11\x02\xFF\x0C\x00", 16);
// The length is given because the string begins with a zero byte; built from the pointer alone it
// would be empty.
const std::string kPictureEnd("\x00\xFF", 2);

// Compresses the text, turns the block into six-bit text and sets that between two runs of ten
// '#', the markers a load searches for. The view points into the memory `zipped` holds, so the
// encoding has to finish before the handle goes out of scope.
std::string Picture35(const std::string& text) {
  HStHandle zipped(zip(text.data(), static_cast<long>(text.size())));
  const std::string_view block(*zipped.Get(), static_cast<std::size_t>(get_handle_size(zipped.Get())));
  return kPictureStart + "QXCL35##########" + SixBitPlainText(block) + "##########" + kPictureEnd;
}

HOTKEY Key(char c, std::uint16_t modifiers) {
  return HOTKEY{modifiers, static_cast<std::uint8_t>(vorne::ui::KeyCodeForCharacter(c)), c};
}

// The equation is stored twice, as `text` and inside the picture. A clip file holds only the
// picture, so comparing `text` after a load shows that it was recovered from there. The default
// key means no hot key.
MacroEntry Clip(const std::string& name, const std::string& text, HOTKEY key = {}) {
  return MacroEntry{key, text, Picture35(text), name};
}

std::vector<std::string> Names(const MacroHotKey& clips) {
  std::vector<std::string> names;
  for (long i = 0; i < clips.Count(); ++i) names.push_back(clips.Get(i)->name);
  return names;
}

// Directory iteration has no defined order, so the names are sorted before they are compared with
// a literal list.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Gives each test its own home folder and one `MathClipFolder` that lasts between calls. That
// object matters: a save removes old files only when the same object loaded or wrote them, so the
// order of `Read` and `Write` in a test decides which files may disappear.
class ClipFiles : public ::testing::Test {
 protected:
  std::string Folder() const { return home.Path() + "/Clips/Default/"; }
  // Each run of the program has its folder afresh.
  bool Read(MacroHotKey& clips, std::vector<std::string>* problems = nullptr) {
    // A new object forgets which files earlier calls loaded or wrote. The `Write` that follows
    // therefore works from this load alone.
    folder = MathClipFolder(Folder());
    return folder.Read(clips, problems);
  }
  bool Write(const MacroHotKey& clips, std::vector<std::string>* problems = nullptr) {
    return folder.Write(clips, problems);
  }
  std::string File(const std::string& name) const { return Folder() + name; }
  void Put(const std::string& name, const std::string& bytes) { WriteBytes(File(name), bytes); }

  // Must stay declared before `folder`, whose initializer calls `Folder()` and so needs `home`
  // already constructed.
  ScopedHome home;
  MathClipFolder folder{Folder()};
};

TEST_F(ClipFiles, AStoreWrittenAndReadBackIsTheSame) {
  MacroHotKey saved;
  saved.Append(Clip("sum", "\\B{\\C(a+b)}", Key('j', vorne::ui::kCmdKey | vorne::ui::kOptionKey)));
  saved.Append(Clip("fraction", "\\B{\\F{\\B{\\C(1)}}{\\B{\\C(2)}}}"));
  saved.Append(Clip("x", "\\B{\\C(x)}", Key('k', vorne::ui::kControlKey | vorne::ui::kShiftKey)));
  std::vector<std::string> problems;
  ASSERT_TRUE(Write(saved, &problems));
  EXPECT_TRUE(problems.empty());

  MacroHotKey loaded;
  ASSERT_TRUE(Read(loaded, &problems));
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(loaded.Count(), saved.Count());
  for (long i = 0; i < saved.Count(); ++i) {
    const MacroEntry& a = *saved.Get(i);
    const MacroEntry& b = *loaded.Get(i);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.key.modifiers, a.key.modifiers) << a.name;
    EXPECT_EQ(b.key.keyCode, a.key.keyCode) << a.name;
    EXPECT_EQ(b.picture, a.picture) << a.name;
    EXPECT_EQ(b.text, a.text) << a.name;
  }
  // The file format, byte for byte, for the first clip.
  const std::string bytes = ReadBytes(File("sum"));
  // The file is the header followed directly by the picture, with no length field between them and
  // nothing after.
  ASSERT_EQ(bytes.size(), clipfile::kHeaderBytes + saved.Get(0)->picture.size());
  EXPECT_EQ(bytes.substr(0, 256), std::string(256, '\0'));
  EXPECT_EQ(bytes.substr(256, 2), std::string("\0\0", 2));
  EXPECT_EQ(bytes.substr(258, 32), std::string("sum") + std::string(29, '\0'));
  // The modifiers add up to 0x0900, and with the low byte first that gives 00 09. The key code is
  // not checked here, as the loop above has compared it after the round trip.
  EXPECT_EQ(bytes.substr(290, 4), std::string("\x00\x09\x00\x00", 4)) << "Command and Option, little-endian";
  EXPECT_EQ(bytes[295], 'j');
  EXPECT_EQ(bytes.substr(296, 216), std::string(216, '\0'));
  EXPECT_EQ(bytes.substr(512), saved.Get(0)->picture);
  // "x" was appended third, so its position is 2, again with the low byte first.
  EXPECT_EQ(ReadBytes(File("x")).substr(256, 2), std::string("\x02\x00", 2));
  // Checked only where the Finder information can be read back, since a file system need not keep
  // it.
  if (const auto info = vorne::ReadFinderInfo(File("sum"))) {
    EXPECT_EQ(info->type, clipfile::kFileType);
    EXPECT_EQ(info->creator, clipfile::kFileCreator);
  }
}

// Positions may have gaps and duplicates. Here b and c share 1 and come out in file name order,
// then a at 3 and d at 7; the save turns 1, 1, 3, 7 into 0, 1, 2, 3.
TEST_F(ClipFiles, PositionsOrderTheLoadAndTheSaveNumbersAgain) {
  const std::pair<const char*, std::int16_t> files[] = {{"a", 3}, {"b", 1}, {"c", 1}, {"d", 7}};
  for (const auto& [name, position] : files) Put(name, ClipFileBytes(Clip(name, "\\B{\\C(y)}"), position));
  MacroHotKey clips;
  ASSERT_TRUE(Read(clips));
  ASSERT_EQ(Names(clips), (std::vector<std::string>{"b", "c", "a", "d"}));
  ASSERT_TRUE(Write(clips));
  for (std::int16_t i = 0; i < 4; ++i)
    EXPECT_EQ(ReadClipIndexAndName(ReadBytes(File(clips.Get(i)->name)))->position, i);
}

TEST_F(ClipFiles, TheHeadersNameWinsAndTheNextSaveUsesIt) {
  Put("old file name", ClipFileBytes(Clip("header name", "\\B{\\C(z)}"), 0));
  MacroHotKey clips;
  ASSERT_TRUE(Read(clips));
  EXPECT_EQ(Names(clips), (std::vector<std::string>{"header name"}));
  ASSERT_TRUE(Write(clips));
  // The file the clip was loaded from is removed once the clip is stored under its header name; if
  // it stayed, the next load would find the clip twice.
  EXPECT_EQ(FilesIn(Folder()), (std::vector<std::string>{"header name"}));
}

TEST_F(ClipFiles, OldPlainTextClipsLoadEveryStretch) {
  const std::string picture =
      kPictureStart + "QXCL30##########\\B{\\C(##########skipped##########a+#b)}##########" + kPictureEnd;
  // The entry's own text is left empty, so the text found after the load can only come from the
  // picture. Markers open and close in turn: the first and third stretches are taken, and
  // "skipped" lies between a closing and an opening one.
  std::string bytes = ClipFileBytes(MacroEntry{HOTKEY{}, "", picture, "old"}, 0);
  Put("old", bytes);
  MacroHotKey clips;
  ASSERT_TRUE(Read(clips));
  ASSERT_EQ(clips.Count(), 1);
  EXPECT_EQ(clips.Get(0)->text, "\\B{\\C(a+#b)}") << "stretches between runs of exactly ten '#' join";
  EXPECT_EQ(getClipVersion(bytes), clipfile::kClipVersion30);
}

TEST_F(ClipFiles, MarkerScan) {
  const struct {
    std::string picture;
    bool every;
    std::string text;
  } cases[] = {
      {"xx##########abc##########yy", false, "abc"},
      {"#########x##########a###b###########c##########d", false, "a###b###########c"},
      {"##########ab##########cd##########ef##########", true, "abef"},
      {"##########ab##", false, "ab"},
      {"no markers", true, ""},
  };
  // Without `every` the scan ends after the first stretch; with it, every second stretch is
  // joined, so "cd" is left out of "abef". Runs of three, nine or eleven '#' are no markers and
  // stay as text inside a stretch. When the input ends two '#' into the closing marker, the result
  // is still "ab" without them.
  for (const auto& c : cases) EXPECT_EQ(ClipMarkerText(c.picture, c.every), c.text) << c.picture;
}

TEST_F(ClipFiles, FilesWithoutTheTypeAttributeAreKnownByTheirBytesAndOtherKindsAreLeftAlone) {
  Put("plain", ClipFileBytes(Clip("plain", "\\B{\\C(p)}"), 0));
  Put("text", "just some text that is no picture");
  const std::string wrongType = ClipFileBytes(Clip("typed", "\\B{\\C(q)}"), 1);
  Put("typed", wrongType);
  // If the attribute cannot be written, "typed" looks like any untyped file and is accepted by its
  // bytes, so the expected names depend on this result.
  const bool attributes = vorne::WriteFinderInfo(File("typed"), vorne::FourCharCodeFromText("TEXT"), 0) == 0;
  MacroHotKey clips;
  std::vector<std::string> problems;
  ASSERT_TRUE(Read(clips, &problems));
  const std::vector<std::string> expected =
      attributes ? std::vector<std::string>{"plain"} : std::vector<std::string>{"plain", "typed"};
  EXPECT_EQ(Names(clips), expected) << "a file typed as another kind is no clip";
  EXPECT_TRUE(problems.empty());
  ASSERT_TRUE(Write(clips));
  EXPECT_EQ(ReadBytes(File("text")), "just some text that is no picture") << "not ours, not removed";
}

TEST_F(ClipFiles, APictureWithoutTenHashesLoadsNothing) {
  // A blank header and a picture whose run of '#' is nine long, one short of a marker.
  Put("picture", std::string(512, '\0') + kPictureStart + "#########" + kPictureEnd);
  MacroHotKey clips;
  std::vector<std::string> problems;
  ASSERT_TRUE(Read(clips, &problems));
  EXPECT_EQ(clips.Count(), 0);
  EXPECT_EQ(problems.size(), 1u);
  ASSERT_TRUE(Write(clips));
  EXPECT_TRUE(fs::exists(File("picture"))) << "a file that did not load is no clip of ours to remove";
}

TEST_F(ClipFiles, CraftedFilesStayInTheFolderAndCostNoOtherClip) {
  const std::string good = ClipFileBytes(Clip("good", "\\B{\\C(g)}"), 0);
  std::string noZero = ClipFileBytes(Clip("", "\\B{\\C(n)}"), 1);
  // Fills the whole 32-byte name field so that no zero ends it. The load must stop by itself, and
  // it yields 31 characters.
  std::fill_n(noZero.begin() + clipfile::kNameAt, clipfile::kNameFieldBytes, 'N');
  std::string badKey = ClipFileBytes(Clip("key", "\\B{\\C(k)}"), 2);
  std::fill_n(badKey.begin() + clipfile::kHotKeyAt, 5, '\xFF');
  // The markers and tag are in order but the text between them does not expand. The clip is still
  // listed, with its picture and an empty text.
  std::string noExpand =
      ClipFileBytes(MacroEntry{{}, "", kPictureStart + "QXCL35##########0000zz!!##########", "raw"}, 3);
  Put("good", good);
  // 300 bytes end inside the 512-byte header. Only the type attribute can mark such a file as a
  // clip, so it counts as a problem only when that attribute was written.
  Put("short", good.substr(0, 300));
  const bool shortIsTyped = vorne::WriteFinderInfo(File("short"), clipfile::kFileType, 0) == 0;
  Put("nozero", noZero);
  Put("badkey", badKey);
  Put("noexpand", noExpand);
  Put("slash", ClipFileBytes(Clip("a/../../b", "\\B{\\C(s)}"), 4));
  Put("dots", ClipFileBytes(Clip("..", "\\B{\\C(d)}"), 5));
  Put("long", ClipFileBytes(Clip(std::string(40, 'L'), "\\B{\\C(l)}"), 6));
  Put("twin1", ClipFileBytes(Clip("twin", "\\B{\\C(t)}"), 7));
  Put("twin2", ClipFileBytes(Clip("twin", "\\B{\\C(u)}"), 8));
  {
    // A huge file: sparse, so the test takes no disk.
    const int fd = ::open(File("huge").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // One byte over the limit for a single file. `ftruncate` sets the size without writing data.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(clipfile::kMaxFileBytes + 1)), 0);
    ::close(fd);
  }
  const std::string outside = home.Path() + "/outside";
  // The target is a valid clip, so its absence from the loaded names comes from the link being
  // passed over and not from bad contents.
  WriteBytes(outside, ClipFileBytes(Clip("outside", "\\B{\\C(o)}"), 9));
  fs::create_symlink(outside, File("link"));

  MacroHotKey clips;
  std::vector<std::string> problems;
  ASSERT_TRUE(Read(clips, &problems));
  // Positions 0 to 8 give this order. Names with a slash or dots are kept as they are in the store
  // and escaped only for the file name, so "a/../../b" is saved as "a%2F..%2F..%2Fb". The second
  // "twin" gets a suffix, since two clips cannot share one file.
  EXPECT_EQ(Names(clips), (std::vector<std::string>{"good", std::string(31, 'N'), "key", "raw", "a/../../b", "..",
                                                    std::string(31, 'L'), "twin", "twin-2"}));
  EXPECT_EQ(clips.Get(2)->key.modifiers, 0) << "a key the key map lacks is no hot key";
  EXPECT_EQ(clips.Get(3)->text, "") << "listed without its equation";
  EXPECT_EQ(problems.size(), shortIsTyped ? 2u : 1u) << "the huge file, and the short one when typed as a clip";

  problems.clear();
  ASSERT_TRUE(Write(clips, &problems)) << (problems.empty() ? "" : problems[0]);
  // Every file is a regular file in the folder (the link, not ours, is left
  // as it was); nothing came out beside the folder.
  EXPECT_TRUE(fs::is_symlink(File("link")));
  for (const std::string& name : FilesIn(Folder())) {
    if (name == "link") continue;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File(name)))) << name;
    EXPECT_EQ(name.find('/'), std::string::npos);
  }
  EXPECT_EQ(FilesIn(home.Path()), (std::vector<std::string>{"Clips", "outside"}));
  EXPECT_EQ(ReadBytes(outside), ClipFileBytes(Clip("outside", "\\B{\\C(o)}"), 9)) << "the link was not followed";
  MacroHotKey again;
  ASSERT_TRUE(Read(again));
  // The cut and suffixed names are stable: saving and loading them again changes nothing.
  EXPECT_EQ(Names(again), Names(clips));
}

TEST_F(ClipFiles, TheFolderIsReadUpToItsByteLimitAndTheRestIsLeftAlone) {
  // Sparse files of the largest size a clip file may have, so the test takes no disk.
  const std::size_t filling = clipfile::kMaxFolderBytes / clipfile::kMaxFileBytes + 1;
  fs::create_directories(Folder());
  for (std::size_t i = 0; i < filling; ++i) {
    // Counting from 100 keeps the digits equal in number, so the names sort in counting order and
    // all come before "z-late".
    const int fd = ::open(File("a" + std::to_string(100 + i)).c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(clipfile::kMaxFileBytes)), 0);
    ::close(fd);
  }
  const std::string late = ClipFileBytes(Clip("late", "\\B{\\C(z)}"), 0);
  Put("z-late", late);

  MacroHotKey clips;
  std::vector<std::string> problems;
  ASSERT_TRUE(Read(clips, &problems));
  EXPECT_EQ(clips.Count(), 0);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.back().find("more clip data than is read"), std::string::npos) << problems.back();
  ASSERT_TRUE(Write(clips));
  EXPECT_EQ(ReadBytes(File("z-late")), late) << "a file left unread is not removed by the save";
}

TEST_F(ClipFiles, AFullDiskDuringTheSaveKeepsThePreviousFilesAndSaysSo) {
  MacroHotKey clips;
  clips.Append(Clip("one", "\\B{\\C(1)}"));
  clips.Append(Clip("two", "\\B{\\C(2)}"));
  ASSERT_TRUE(Write(clips));
  const std::string one = ReadBytes(File("one")), two = ReadBytes(File("two"));
  clips.Remove(0);
  // After the removal index 0 is the former "two", so the store now holds "renamed" and "three"
  // while the disk still holds "one" and "two".
  RenameClip(clips, 0, "renamed");
  clips.Append(Clip("three", "\\B{\\C(3)}"));
  std::vector<std::string> problems;
  vorne::SimulateWriteFailure(100, ENOSPC);
  // Expected, not asserted, so that a failed check still reaches the call that ends the simulated
  // failure.
  EXPECT_FALSE(Write(clips, &problems));
  vorne::ClearSimulatedWriteFailure();
  EXPECT_EQ(problems.size(), 2u);
  EXPECT_EQ(ReadBytes(File("one")), one);
  EXPECT_EQ(ReadBytes(File("two")), two);
  // Neither a partly written file nor a temporary one is left beside the old files.
  EXPECT_EQ(FilesIn(Folder()), (std::vector<std::string>{"one", "two"}));
  // Once the disk has room the save completes and the old files go.
  ASSERT_TRUE(Write(clips));
  EXPECT_EQ(FilesIn(Folder()), (std::vector<std::string>{"renamed", "three"}));
}

TEST_F(ClipFiles, AFolderThatCannotBeMadeLoadsNothing) {
  // A regular file named "Clips" keeps the folder "Clips/Default" from being created.
  WriteBytes(home.Path() + "/Clips", "a file where the folder should be");
  MacroHotKey clips;
  std::vector<std::string> problems;
  EXPECT_FALSE(Read(clips, &problems));
  EXPECT_FALSE(problems.empty());
}

TEST(ClipNames, FileNamesAreOneSafeComponent) {
  const struct {
    std::string name, file;
  } cases[] = {
      {"Untitled-1", "Untitled-1"},
      {"a/b", "a%2Fb"},
      {"..", "%2E."},
      {".hidden", "%2Ehidden"},
      {"", "%"},
      {"50%", "50%25"},
      {"tab\there", "tab%09here"},
      {std::string("nul\0x", 5), "nul%00x"},
      {"\xE2\x88\x91 sum", "\xE2\x88\x91 sum"},
      {"caf\xE9", "caf%E9"},
  };
  // '%' is itself escaped, so a lone "%" can stand for the empty name without clashing with
  // another. Only a leading dot is escaped, which is enough to rule out ".." and hidden files.
  // Valid UTF-8 passes unchanged, while the single byte E9 is not valid and becomes "%E9".
  for (const auto& c : cases) EXPECT_EQ(ClipFileName(c.name), c.file) << c.name;
}

TEST(ClipNames, NamesAreCutToTheFilesFieldAndMadeUnique) {
  // The field has 32 bytes and the last is kept for the ending zero, which leaves 31.
  EXPECT_EQ(ClipNameForFile(std::string(40, 'a')), std::string(31, 'a'));
  // A three-byte character across byte 31 goes whole.
  EXPECT_EQ(ClipNameForFile(std::string(30, 'a') + "\xE2\x88\x91"), std::string(30, 'a'));
  MacroHotKey clips;
  clips.Append(MacroEntry{{}, "", "", std::string(31, 'a')});
  clips.Append(MacroEntry{{}, "", "", std::string(29, 'a') + "-2"});
  // The suffix has to fit in the 31 bytes too, so the name is cut to 29 before "-2" is tried; that
  // one is taken, and "-3" is the first free.
  EXPECT_EQ(UniqueClipName(std::string(40, 'a'), clips), std::string(29, 'a') + "-3");
  EXPECT_EQ(UniqueClipName("b", clips), "b");
}

}  // namespace
