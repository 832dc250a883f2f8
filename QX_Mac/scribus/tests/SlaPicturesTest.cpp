// The picture frames of a saved Scribus document, read without changing it:
// where each frame's file is and whether it stands in a story, and the
// documents from outside that are refused with a reason.
#include "QX_Mac/scribus/SlaPictures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace vorne::qxplugin {
namespace {

namespace fs = std::filesystem;

// The shape Scribus 1.5.8 writes, cut to what the reader looks at: a frame
// anchored in text is a FRAMEOBJECT of the document, numbered by InID, whose
// story holds an ITEXT with that number as COBJ where it stands.
std::string Sla(const std::string& items) {
  // The items stand directly inside DOCUMENT, after a fixed header of 96 characters. A short cut
  // at the front therefore always lands in the header, whatever the items are.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCRIBUSUTF8NEW Version=\"1.5.8\">\n<DOCUMENT ANZPAGES=\"1\">\n" +
         items + "</DOCUMENT>\n</SCRIBUSUTF8NEW>\n";
}

TEST(SlaPictures, ImageFramesWithFilesAreListedAbsoluteAndThoseInTextMarked) {
  // Of the seven objects here only four count. The frame with an empty PFILE is left out, the
  // PTYPE 4 frame is left out although it has a PFILE, and the group is not listed itself while
  // the picture nested in it is.
  const std::string text =
      Sla("<PAGEOBJECT PTYPE=\"2\" PFILE=\"fixture.eqdb/a.eps\" ANNAME=\"eq\">\n"
          "  <PageItemAttributes><ItemAttribute Name=\"vorne-id\" Value=\"3\"/></PageItemAttributes>\n"
          "</PAGEOBJECT>\n"
          "<PAGEOBJECT PTYPE=\"2\" PFILE=\"\" ANNAME=\"empty\"/>\n"
          "<PAGEOBJECT PTYPE=\"4\" PFILE=\"not-a-picture.eps\" ANNAME=\"text\"><StoryText>"
          "<ITEXT Unicode=\"25\" COBJ=\"1\"/><ITEXT CH=\"x\"/></StoryText>"
          "</PAGEOBJECT>\n"
          "<PAGEOBJECT PTYPE=\"12\" ANNAME=\"group\">\n"
          "  <PAGEOBJECT PTYPE=\"2\" PFILE=\"/elsewhere/x/../b.eps\"/>\n"
          "</PAGEOBJECT>\n"
          "<MASTEROBJECT PTYPE=\"2\" PFILE=\"../m.eps\"/>\n"
          "<FRAMEOBJECT InID=\"1\" PTYPE=\"2\" PFILE=\"inline &amp; more.eps\"/>\n");
  const SlaPictures read = ParseSlaPictures(text, "/docs/layout");
  ASSERT_TRUE(read.IsRead()) << read.error;
  ASSERT_EQ(read.pictures.size(), 4u);
  // The rows follow document order. Relative names are joined to /docs/layout and then normalised,
  // so "../m.eps" becomes /docs/m.eps, while an absolute name keeps its own root and only loses
  // its "x/..". The escaped ampersand comes back as a plain one.
  const struct {
    const char* file;
    bool anchored;
  } expected[] = {
      {"/docs/layout/fixture.eqdb/a.eps", false},
      {"/elsewhere/b.eps", false},
      {"/docs/m.eps", false},
      {"/docs/layout/inline & more.eps", true},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(read.pictures[i].file, expected[i].file) << i;
    EXPECT_EQ(read.pictures[i].anchoredInText, expected[i].anchored) << i;
  }
}

TEST(SlaPictures, DocumentsFromOutsideThatCannotBeTrustedAreRefusedWithAReason) {
  // Each entity repeats the one before ten times: 10 characters for a, 100 for b, up to 100000 for
  // e. The expected reason names the document type, so the refusal rests on the declaration and
  // not on the size reached.
  const std::string bomb =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE SCRIBUSUTF8NEW [\n<!ENTITY a \"aaaaaaaaaa\">\n"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n]>\n"
      "<SCRIBUSUTF8NEW><DOCUMENT><PAGEOBJECT PTYPE=\"2\" PFILE=\"&e;\"/></DOCUMENT></SCRIBUSUTF8NEW>\n";
  const std::string external =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE SCRIBUSUTF8NEW [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
      "<SCRIBUSUTF8NEW><DOCUMENT><PAGEOBJECT PTYPE=\"2\" PFILE=\"&x;\"/></DOCUMENT></SCRIBUSUTF8NEW>\n";
  // No entity is declared or used here. Naming an outside DTD is enough to be refused.
  const std::string network =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE SCRIBUSUTF8NEW SYSTEM \"http://example.invalid/sla.dtd\">\n"
      "<SCRIBUSUTF8NEW/>\n";
  // Each reason is only a fragment of the message. The size case fills the document with
  // kMaxSlaBytes spaces, so the wrapper alone pushes it over the limit. The cut at 90 characters
  // ends inside the DOCUMENT tag, right after the attribute name ANZPAGES.
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"an entity bomb", bomb, "document type"},
      {"an external entity", external, "document type"},
      {"a DTD on the network", network, "document type"},
      {"over the size limit", Sla(std::string(kMaxSlaBytes, ' ')), "larger than 16 MiB"},
      {"no XML at all", "PK\x03\x04 a zip file", "not well-formed XML"},
      {"XML cut short", Sla("<PAGEOBJECT PTYPE=\"2\" PFILE=\"a.eps\"/>").substr(0, 90), "not well-formed XML"},
      {"nothing", "", "not well-formed XML"},
      {"another kind of XML", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "not a Scribus document"},
  };
  for (const auto& c : cases) {
    const SlaPictures read = ParseSlaPictures(c.text, "/docs");
    EXPECT_FALSE(read.IsRead()) << c.what;
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    // A refusal must not hand back a partial list along with the error.
    EXPECT_TRUE(read.pictures.empty()) << c.what;
  }
}

TEST(SlaPictures, TheSavedFileIsReadFromItsFolderAndLeftAsItWas) {
  const fs::path folder = fs::path(::testing::TempDir()) / "vorne-sla-read";
  // The folder name is fixed, so whatever an earlier, aborted run left behind has to go first.
  fs::remove_all(folder);
  // This makes the working folder and, inside it, a folder with the .sla ending that the refusal
  // cases need.
  fs::create_directories(folder / "a-folder.sla");
  const fs::path sla = folder / "doc.sla";
  const std::string text = Sla("<PAGEOBJECT PTYPE=\"2\" PFILE=\"doc.eqdb/e.eps\"/>\n");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // mode is changed and the time is taken.
  std::ofstream(sla, std::ios::binary) << text;
  ::chmod(sla.c_str(), 0444);
  const auto before = fs::last_write_time(sla);

  const SlaPictures read = ReadSlaPictures(sla.string());
  ASSERT_TRUE(read.IsRead()) << read.error;
  ASSERT_EQ(read.pictures.size(), 1u);
  EXPECT_EQ(read.pictures[0].file, (folder / "doc.eqdb/e.eps").string());
  EXPECT_EQ(fs::last_write_time(sla), before);
  std::ifstream back(sla, std::ios::binary);
  // Time and bytes are both compared, since a rewrite with equal content would show only in the
  // time.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), text);

  const struct {
    const char* what;
    std::string path;
    const char* reason;
  } refused[] = {
      {"a relative path", "doc.sla", "no absolute path"},
      {"a missing file", (folder / "gone.sla").string(), "could not be read"},
      {"a folder", (folder / "a-folder.sla").string(), "not a regular file"},
  };
  for (const auto& c : refused) {
    const SlaPictures result = ReadSlaPictures(c.path);
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.what << ": " << result.error;
  }
  ::chmod(sla.c_str(), 0644);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vorne::qxplugin
