// The services the word-document readers share: the report's lines, the
// bounded stream, inflating, zip entries, folders and moving files aside,
// and the choice of reader by extension.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <list>
#include <memory>

#include "app/tests/WordTestSupport.h"
#include "app/word/CWDReport.h"
#include "app/word/CWDStream.h"
#include "app/word/CWDUnzip.h"
#include "app/word/CWDUtil.h"
#include "app/word/ExtractOleObjectFromWord.h"
#include "platform/core/Limits.h"

namespace vorne::test {
namespace {

TEST(WordReport, RecordsLinesOnlyWhenRecording) {
  CWDReport recording(true), silent(false);
  // Both reports get the same calls, so the recording flag alone accounts for the difference in
  // their logs.
  for (CWDReport* report : {&recording, &silent}) {
    report->OutputStartLog("/d/Report.docx");
    report->OutputRenameLog("/a/b/x.wmf", "/a/b/x_Old.wmf");
    report->OutputWriteFileLog("/out/x_1.png");
    report->OutputMessage("This MathType version is not supported");
  }
  // A rename shows its target by file name alone, whereas a written file keeps its full path.
  EXPECT_EQ(recording.GetLog(),
            "\n Convert: /d/Report.docx\n"
            "  Rename: /a/b/x.wmf\n"
            "      To: x_Old.wmf\n"
            "      To: /out/x_1.png\n"
            "      This MathType version is not supported\n");
  EXPECT_EQ(silent.GetLog(), "");
}

TEST(WordStream, ReadsLittleEndianAndRefusesOverruns) {
  char block[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
  CWDStream stream(block, sizeof block);
  unsigned char c = 0;
  unsigned short s = 0;
  unsigned long l = 0;
  stream.GetUChar(c).GetUShort(s);
  EXPECT_EQ(c, 0x01);
  EXPECT_EQ(s, 0x0302);
  // A refused read must not move the position: four bytes are wanted, three remain, and Tell still
  // gives 3 afterwards.
  EXPECT_THROW(stream.GetULong(l), std::exception);  // three bytes left
  EXPECT_EQ(stream.Tell(), 3);
  char copy[10] = {};
  // Unlike the Get methods, Read takes what is left and returns that count instead of throwing.
  EXPECT_EQ(stream.Read(copy, 10), 3u);
  EXPECT_EQ(stream.Tell(), 6);
  // With 2 as the second argument the offset counts back from the end: 6 - 4 gives position 2, so
  // the next four bytes are 03 04 05 06.
  stream.Seek(4, 2);
  EXPECT_NO_THROW(stream.GetULong(l));
  EXPECT_EQ(l, 0x06050403u);
  // The seek itself is accepted; only the reads after it show the bad position, Read by returning
  // 0 and GetUChar by throwing.
  stream.Seek(-100, 1);  // before the start: nothing can be read
  EXPECT_EQ(stream.Read(copy, 1), 0u);
  EXPECT_THROW(stream.GetUChar(c), std::exception);
}

TEST(WordUncompress, NeedsTheWholeStreamAndRoomForIt) {
  const std::string plain(1000, 'q');
  uLongf packedLength = compressBound(plain.size());
  std::string packed(packedLength, '\0');
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedLength,
                     reinterpret_cast<const Bytef*>(plain.data()), plain.size()),
            Z_OK);
  packed.resize(packedLength);
  struct Case {
    std::size_t inLength, room;
    int result;
  };
  // The plain text has 1000 bytes, so room for 999 is one too few. Cutting three bytes from the
  // end damages only the closing checksum, yet that must fail too. Two bytes are no more than the
  // zlib header.
  for (const Case& c : {Case{packed.size(), 2000, 0}, Case{packed.size(), 999, -1}, Case{packed.size() - 3, 2000, -1},
                        Case{2, 2000, -1}}) {
    std::string out(c.room, '\0');
    // Passed in as the room in the buffer and, on success, read back as the number of bytes
    // inflated.
    unsigned long outLength = c.room;
    EXPECT_EQ(CWDUnzip::Uncompress(packed.data(), out.data(), c.inLength, outLength), c.result) << c.inLength;
    if (c.result == 0) {
      EXPECT_EQ(out.substr(0, outLength), plain);
    }
  }
  const std::string garbage = "not a zlib stream at all";
  unsigned long outLength = 100;
  std::string out(100, '\0');
  EXPECT_EQ(CWDUnzip::Uncompress(garbage.data(), out.data(), garbage.size(), outLength), -1);
}

TEST(WordUnzip, TakesTheEntryOfThatExactNameWithinTheLimit) {
  ScratchFolder scratch;
  const fs::path zip = scratch.Path() / "p.zip";
  // One byte over the limit is the smallest entry that must be refused; zeros keep the archive
  // itself small.
  const std::string bomb(vorne::limits::kMaxDecompressedBytes + 1, '\0');
  // Two names that differ only in case show that the lookup does not fold case: each must return
  // its own contents.
  WriteZip(zip, {{"word/a.xml", "<a/>"}, {"Word/A.xml", "upper"}, {"bomb", bomb}});
  std::string text;
  EXPECT_TRUE(CWDUnzip::GetUnzippedString(zip.string(), "word/a.xml", text));
  EXPECT_EQ(text, "<a/>");
  char* data = nullptr;
  unsigned long size = 0;
  // The bytes come back in an array that the caller must release with delete[].
  EXPECT_TRUE(CWDUnzip::GetUnzippedData(zip.string(), "Word/A.xml", data, size));
  EXPECT_EQ(std::string(data, size), "upper");
  delete[] data;
  data = nullptr;
  // The last name is only the beginning of an entry's name, which must not count as a match.
  for (const char* refused : {"bomb", "missing", "word/"}) {
    std::string out;
    EXPECT_FALSE(CWDUnzip::GetUnzippedString(zip.string(), refused, out)) << refused;
    EXPECT_FALSE(CWDUnzip::GetUnzippedData(zip.string(), refused, data, size)) << refused;
    delete[] data;
    // Cleared so that the next round cannot delete the same array twice.
    data = nullptr;
  }
  std::string out;
  EXPECT_FALSE(CWDUnzip::GetUnzippedString((scratch.Path() / "none.zip").string(), "word/a.xml", out));
}

TEST(WordFiles, CreateDirectoryMakesEveryMissingFolderAndKeepsTheWorkingFolder) {
  ScratchFolder scratch;
  const fs::path before = fs::current_path();
  const fs::path made = scratch.Path() / "a" / "b" / "c";
  // Every new folder keeps to the creation mask: none is open to other users.
  const mode_t savedMask = ::umask(022);
  // The trailing slash must not matter. Under the mask 022 a folder made with 0777 ends up as
  // 0755, which the loop below expects of all three levels.
  EXPECT_TRUE(CWDUtil::CreateDirectory(made.string() + "/"));
  ::umask(savedMask);
  EXPECT_TRUE(fs::is_directory(made));
  for (const fs::path& folder : {scratch.Path() / "a", scratch.Path() / "a" / "b", made})
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms(0755)) << folder;
  // A folder that already exists counts as success.
  EXPECT_TRUE(CWDUtil::CreateDirectory(made.string()));
  EXPECT_EQ(fs::current_path(), before);
  WriteWhole(scratch.Path() / "file", "x");
  // A plain file in the middle of the path cannot hold a folder, so the call has to report
  // failure.
  EXPECT_FALSE(CWDUtil::CreateDirectory((scratch.Path() / "file" / "sub").string()));
}

TEST(WordFiles, RenameFileIfExistMovesToTheFirstFreeOldName) {
  ScratchFolder scratch;
  const fs::path x = scratch.Path() / "x.tmp";
  CWDReport report(true);
  EXPECT_TRUE(CWDUtil::RenameFileIfExist(x.string(), false, &report));  // free
  // Each file holds its own name, so the contents tell later which one was moved.
  for (const char* name : {"x.tmp", "x_Old.tmp", "x_Old1.tmp"}) WriteWhole(scratch.Path() / name, name);
  EXPECT_FALSE(CWDUtil::RenameFileIfExist(x.string(), false, &report));
  EXPECT_TRUE(fs::exists(x));
  // x_Old.tmp and x_Old1.tmp are taken, so the file has to land on x_Old2.tmp without overwriting
  // either.
  EXPECT_TRUE(CWDUtil::RenameFileIfExist(x.string(), true, &report));
  EXPECT_FALSE(fs::exists(x));
  EXPECT_EQ(ReadWhole(scratch.Path() / "x_Old2.tmp"), "x.tmp");
  // Only the real move is logged; the call on a free name and the refused one add no lines.
  EXPECT_EQ(report.GetLog(), "  Rename: " + x.string() + "\n      To: x_Old2.tmp\n");
}

TEST(WordEntry, ChoosesTheReaderByTheExtensionInAnyCase) {
  ScratchFolder scratch;
  struct Case {
    const char* name;
    int failure;
  };
  // A missing package fails in its reader, an unknown kind before any.
  for (const Case& c : {Case{"Report.Docx", kWordPartUnreadable}, Case{"Report.rtf", kWordNotWordDocument},
                        Case{"Report", kWordNotWordDocument}, Case{"Report.docx.bak", kWordNotWordDocument}}) {
    CWDReport report(true);
    std::list<std::string> files;
    EXPECT_FALSE(ExtractOleObjectFromWord((scratch.Path() / c.name).string(), (scratch.Path() / "out").string(),
                                          (scratch.Path() / "img").string(), "Report", true, false, &report, &files));
    EXPECT_EQ(report.m_iFailureCode, c.failure) << c.name;
    EXPECT_TRUE(files.empty());
    // Searching backwards from position 0 can match only at the start, so this checks that the log
    // opens with the Convert line even when the extraction fails.
    EXPECT_EQ(report.GetLog().rfind("\n Convert: " + (scratch.Path() / c.name).string() + "\n", 0), 0u);
  }
}

}  // namespace
}  // namespace vorne::test
