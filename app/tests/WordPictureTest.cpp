// Office Art records of an inline picture written out as metafiles.
#include <gtest/gtest.h>
#include <zlib.h>

#include "app/tests/WordTestSupport.h"
#include "app/word/CWDPicture.h"
#include "app/word/CWDReport.h"

namespace vorne::test {
namespace {

// Writes the low byte first, so 0xF01B goes out as 1B F0. The masks drop any bits above the
// sixteenth.
void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}
// Builds on Put16 with the low half first, which keeps all four bytes little-endian.
void Put32(std::string& out, unsigned long value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16 & 0xFFFF);
}
// Makes the eight bytes that open a record. The instance sits above a four-bit field left at zero,
// so 0x216 is stored as 0x2160. The length counts only what follows these eight bytes.
std::string Header(unsigned instance, unsigned type, unsigned long length) {
  std::string out;
  Put16(out, instance << 4);
  Put16(out, type);
  Put32(out, length);
  return out;
}

// A blip store entry holding one blip of the given type and instance.
std::string BlipStoreEntry(unsigned blipType, unsigned instance, const std::string& body) {
  std::string blip = Header(instance, blipType, body.size()) + body;
  // The fixed part of the entry comes to 36 bytes: these 33, the name length and two more.
  std::string entry(33, '\0');
  entry += '\0';  // no name
  entry += std::string(2, '\0');
  // The outer length covers the 36 fixed bytes and the blip with its own header, while the blip's
  // length covers its body alone.
  return Header(0, 0xF007, entry.size() + blip.size()) + entry + blip;
}

// Puts 16 bytes per UID and a further 34 before the picture, so the picture starts at 50 with one
// UID and at 66 with two. The count must agree with the instance the caller gives: 0x3D4 goes with
// one UID, 0x3D5 with two.
std::string MetafileBody(int uids, bool compressed, const std::string& picture) {
  std::string body(16 * uids, 'u');
  Put32(body, 0);  // the inflated size is not given: the tenfold room serves
  body += std::string(28, '\0');
  body += static_cast<char>(compressed ? 0x00 : 0xFE);
  body += static_cast<char>(0xFE);
  return body + picture;
}

std::string Deflated(const std::string& plain) {
  uLongf length = compressBound(plain.size());
  std::string out(length, '\0');
  // The length goes in as the room available and comes back as the bytes used; the resize then
  // cuts off the unused tail.
  compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(plain.data()), plain.size());
  out.resize(length);
  return out;
}

TEST(WordPicture, MetafilesAreWrittenAndBitmapsRecognised) {
  const std::string wmf = "WMF metafile records";
  // The first header declares eight bytes, exactly the empty record after it, so the blip store
  // entry begins right behind this shape.
  const std::string shape = Header(0, 0xF004, 8) + Header(0, 0xF00A, 0);
  struct Case {
    const char* what;
    std::string records;
    bool written;
    std::string file;      // expected name
    std::string contents;  // expected bytes
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"compressed WMF, one UID", shape + BlipStoreEntry(0xF01B, 0x216, MetafileBody(1, true, Deflated(wmf))), true,
       "p.wmf", wmf},
      {"plain EMF, two UIDs", BlipStoreEntry(0xF01A, 0x3D5, MetafileBody(2, false, "EMF bytes")), true, "p.emf",
       "EMF bytes"},
      {"compressed PICT gets its file header", BlipStoreEntry(0xF01C, 0x542, MetafileBody(1, true, Deflated("PICT"))),
       true, "p.pict", std::string(512, '\0') + "PICT"},
      {"plain PICT has none", BlipStoreEntry(0xF01C, 0x542, MetafileBody(1, false, "PICT")), true, "p.pict", "PICT"},
      {"PNG is not written", BlipStoreEntry(0xF01E, 0x6E0, std::string(17, 'u') + "png"), false, "", ""},
      {"an unknown record first", Header(0, 0xF00B, 0), false, "", ""},
      {"damaged compressed WMF", BlipStoreEntry(0xF01B, 0x216, MetafileBody(1, true, "not zlib")), false, "", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case uses the same path, so the folder is emptied and made anew here; otherwise the
    // listing below would show files of earlier cases.
    ScratchFolder scratch;
    std::string bytes = c.records;
    CWDReport report(true);
    CWDPicture picture(bytes.data(), bytes.size(), false, &report);
    // Starts as true so that the cases without output pass only if the call itself clears it.
    bool written = true;
    // True is expected even where nothing is written: a PNG, an unknown record or damaged data is
    // not a failure of the call.
    EXPECT_TRUE(picture.OutputPicture((scratch.Path() / "p").string(), written)) << report.GetLog();
    EXPECT_EQ(written, c.written);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(scratch.Path())) files.push_back(entry.path().filename());
    EXPECT_EQ(files, c.file.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.file});
    if (!c.file.empty()) {
      EXPECT_EQ(ReadWhole(scratch.Path() / c.file), c.contents);
    }
  }
}

TEST(WordPicture, CutRecordsThrowAndExistingFilesNeedLeave) {
  ScratchFolder scratch;
  // Twenty bytes keep the outer header and 12 of the 36 fixed bytes, while the header still
  // promises 97.
  std::string cut = BlipStoreEntry(0xF01A, 0x3D4, MetafileBody(1, false, "EMF")).substr(0, 20);
  CWDReport report(true);
  bool written = false;
  CWDPicture damaged(cut.data(), cut.size(), false, &report);
  EXPECT_THROW(damaged.OutputPicture((scratch.Path() / "p").string(), written), std::exception);

  std::string emf = BlipStoreEntry(0xF01A, 0x3D4, MetafileBody(1, false, "EMF"));
  WriteWhole(scratch.Path() / "p.emf", "older");
  CWDPicture refused(emf.data(), emf.size(), false, &report);
  // With the third constructor argument false, a file already at the target makes the call fail.
  EXPECT_FALSE(refused.OutputPicture((scratch.Path() / "p").string(), written));
  EXPECT_EQ(report.m_iFailureCode, kWordOutputExists);
  CWDPicture moved(emf.data(), emf.size(), true, &report);
  EXPECT_TRUE(moved.OutputPicture((scratch.Path() / "p").string(), written));
  // Finding the old bytes here also shows that the refused call before left the file as it was.
  EXPECT_EQ(ReadWhole(scratch.Path() / "p_Old.emf"), "older");
  EXPECT_EQ(ReadWhole(scratch.Path() / "p.emf"), "EMF");
}

}  // namespace
}  // namespace vorne::test
