// The clipboard's flavours on the desktop's clipboard (offscreen platform):
// each flavour is written under its MIME type and read back from what
// another program puts there under that type.
#include "platform/clip/Scrap.h"
#include "platform/clip/ScrapMimeTypes.h"
#include "platform/core/Limits.h"
#include "platform/ui/qt/QtUiBackEnd.h"
#include "platform/ui/qt/tests/TestApplicationArguments.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace vorne;

namespace {

using vorne::ui::test::gArgc;
using vorne::ui::test::gArgv;

// Moves flavours between the program's Scrap calls and Qt's clipboard and checks that both sides
// see the same bytes. Put and Read work through the Scrap interface, Desktop and DesktopPuts go
// straight to QGuiApplication's clipboard, so a test writes on one side and looks from the other.
// The suite shares one QtUiBackEnd, and because the clipboard outlives a test, SetUp empties it
// first. Promised flavours are watched with counters that their makers raise. The last test checks
// only the mapping of MIME types and needs no fixture.
class QtClipboardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { backEnd = new ui::QtUiBackEnd(gArgc, gArgv); }
  static void TearDownTestSuite() {
    delete backEnd;
    backEnd = nullptr;
  }
  void SetUp() override { ClearCurrentScrap(); }
  static ui::QtUiBackEnd* backEnd;
};
ui::QtUiBackEnd* QtClipboardTest::backEnd = nullptr;

// Fetches the reference afresh for each call, so no test carries one across a clear or another
// program's copy.
ScrapRef Scrap() {
  ScrapRef scrap = nullptr;
  GetCurrentScrap(&scrap);
  return scrap;
}

// The size is passed explicitly, so zero bytes inside the data count. A failed assertion returns
// from this helper only; the calling test runs on.
void Put(const char* flavor, const std::string& bytes) {
  ASSERT_EQ(PutScrapFlavor(Scrap(), FourCharCodeFromText(flavor), 0, static_cast<long>(bytes.size()), bytes.data()),
            noErr);
}

// The flavour as the program reads it; nothing when the clipboard lacks it.
std::optional<std::string> Read(const char* flavor) {
  long size = 0;
  // A missing flavour gives nullopt, which stays distinct from a flavour that is present with no
  // bytes.
  if (GetScrapFlavorSize(Scrap(), FourCharCodeFromText(flavor), &size) != noErr) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // The size goes in by address again, and the string is then cut to whatever this second call
  // leaves in it.
  if (GetScrapFlavorData(Scrap(), FourCharCodeFromText(flavor), &size, bytes.data()) != noErr) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(size));
  return bytes;
}

// What another program finds under a MIME type.
std::string Desktop(const char* mime) {
  // The clipboard owns this object; it is only looked at here and must not be deleted or kept past
  // the next change.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return {};
  // A type that is not on the clipboard yields an empty array, so an empty result here does not
  // tell missing from empty.
  const QByteArray bytes = data->data(QString::fromLatin1(mime));
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Another program puts data under one MIME type.
void DesktopPuts(const char* mime, const std::string& bytes) {
  // Ownership passes to the clipboard in setMimeData, so there is no delete. The new object
  // replaces everything held before, this program's flavours included.
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(mime), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

// The bytes are a std::string built with an explicit length where they hold zeros: "x^{2}\0" with
// length 6 keeps its final zero, which a plain literal would lose.
struct FlavorCase {
  const char* flavor;
  const char* mime;
  std::string bytes;
};

// Built once on first use and shared by two tests. TEXT and utf8 have the same MIME type. ABCD has
// no type of its own, so its name is spelled from the character codes: A is 41, B 42, C 43, D 44,
// giving flavor-41424344.
const std::vector<FlavorCase>& FlavorCases() {
  // clang-format off
  static const std::vector<FlavorCase> cases = {
      {"QXFM", "application/x-vorne-qxfm", "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{\\C(x)}}"},
      {"urln", "application/x-vorne-urln", std::string("x^{2}\0", 6)},
      {"EMBO", "application/x-vorne-embo", std::string("\x00\x01\xFF\x80", 4)},
      {"PICT", "application/x-vorne-pict", std::string("\x00\x0A\x00\x00\x11\x01", 6)},
      {"QXLP", "application/mathml+xml", "<math><mi>x</mi></math>"},
      {"TEXT", "text/plain;charset=utf-8", "x + \xCE\xB1"},
      {"utf8", "text/plain;charset=utf-8", "\xE2\x88\x91 k"},
      {"PNGf", "image/png", std::string("\x89PNG\r\n\x1A\n\x00\x00", 10)},
      {"svg ", "image/svg+xml", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
      {"JPEG", "image/jpeg", std::string("\xFF\xD8\xFF\xE0", 4)},
      {"PDF ", "application/pdf", "%PDF-1.4\n"},
      {"qxap", "application/x-vorne-qxap", std::string(16, '\x5A')},
      {"qxbt", "application/x-vorne-qxbt", std::string("\x03\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\0", 16)},
      {"qxcp", "application/x-vorne-qxcp", std::string("\x02\0\0\0", 4)},
      {"clri", "application/x-vorne-clri", std::string("\xFF\xFF\0\0\0\0", 6)},
      {"ABCD", "application/x-vorne-flavor-41424344", "own"},
  };
  // clang-format on
  return cases;
}

TEST_F(QtClipboardTest, EachFlavourGoesOutAndComesBackUnderItsMimeType) {
  for (const FlavorCase& c : FlavorCases()) {
    SCOPED_TRACE(c.flavor);
    EXPECT_EQ(MimeTypeForFlavor(FourCharCodeFromText(c.flavor)), c.mime);
    // Without this a row could find its predecessor's data, as utf8 would under the type it shares
    // with TEXT.
    ClearCurrentScrap();
    Put(c.flavor, c.bytes);
    EXPECT_EQ(Desktop(c.mime), c.bytes);
    // The same bytes must come back through the Scrap calls, not only through Qt.
    EXPECT_EQ(Read(c.flavor), c.bytes);
    // What another program copies under the type is read as the flavour.
    const std::string theirs = c.bytes + "2";
    DesktopPuts(c.mime, theirs);
    // The foreign bytes are one character longer than the program's own, so a stale copy of what
    // was put could not pass.
    EXPECT_EQ(Read(c.flavor), theirs);
    ScrapFlavorFlags flags = 1;
    // Only the result code is compared: noErr means that data from another program counts as a
    // held flavour.
    EXPECT_EQ(GetScrapFlavorFlags(Scrap(), FourCharCodeFromText(c.flavor), &flags), noErr);
  }
}

// The three puts have no clear between them, so each must add to the set and leave the earlier
// flavours in place.
TEST_F(QtClipboardTest, OneCopyKeepsAllItsFlavoursAndTextIsPlainTextForOthers) {
  Put("QXFM", "\\B{\\C(x)}");
  Put("TEXT", "x");
  Put("PNGf", "\x89PNG");
  EXPECT_EQ(Desktop("application/x-vorne-qxfm"), "\\B{\\C(x)}");
  EXPECT_EQ(Desktop("image/png"), "\x89PNG");
  // Qt's own text() has to find the TEXT flavour, as an ordinary program pasting plain text would.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "x");
  // Emptying the clipboard empties it for everybody.
  ClearCurrentScrap();
  EXPECT_EQ(Read("QXFM"), std::nullopt);
  // A null flags pointer makes this a pure question of presence, answered by noTypeErr when the
  // flavour is gone.
  EXPECT_EQ(GetScrapFlavorFlags(Scrap(), FourCharCodeFromText("PNGf"), nullptr), noTypeErr);
}

TEST_F(QtClipboardTest, AnotherProgramsCopyReplacesTheProgramsFlavours) {
  Put("QXFM", "\\B{\\C(x)}");
  // U+00B2 is C2 B2 in UTF-8, the bytes expected below under both text flavours.
  QGuiApplication::clipboard()->setText(QStringLiteral("a\u00B2"));
  EXPECT_EQ(Read("QXFM"), std::nullopt);
  EXPECT_EQ(Read("TEXT"), "a\xC2\xB2");
  EXPECT_EQ(Read("utf8"), "a\xC2\xB2");
  // A flavour put now starts a new set: the other program's text is gone.
  Put("PNGf", "\x89PNG");
  // The earlier QXFM must not return with the new put: the set starts empty, not from what the
  // program held before the other copy.
  EXPECT_EQ(Read("QXFM"), std::nullopt);
  EXPECT_EQ(Read("PNGf"), "\x89PNG");
  // MathML under the presentation type of other programs is read too.
  DesktopPuts("application/mathml-presentation+xml", "<math/>");
  EXPECT_EQ(Read("QXLP"), "<math/>");
}

TEST_F(QtClipboardTest, APromisedFlavourIsOfferedAtOnceAndMadeWhenAProgramAsks) {
  // The makers below capture this counter by reference, so they may run only while this test does.
  int made = 0;
  Put("QXFM", "\\B{\\C(x)}");
  ASSERT_EQ(PromiseScrapFlavor(Scrap(), FourCharCodeFromText("PNGf"),
                               [&made]() -> std::optional<std::vector<std::uint8_t>> {
                                 ++made;
                                 return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'};
                               }),
            noErr);
  // A flavour put after the promise keeps it: the new set shares it.
  Put("TEXT", "x");
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // Qt programs may list the formats or ask for one by name; both ways must show the promise
  // without running its maker.
  EXPECT_TRUE(data->formats().contains(QStringLiteral("image/png")));
  EXPECT_TRUE(data->hasFormat(QStringLiteral("image/png")));
  EXPECT_EQ(made, 0) << "offering the flavour makes nothing";
  // This request is the first to need the bytes and runs the maker. The Read after it must reuse
  // the result, so the count ends at 1, not 2.
  EXPECT_EQ(Desktop("image/png"), "\x89PNG");
  EXPECT_EQ(Read("PNGf"), "\x89PNG");
  EXPECT_EQ(Desktop("application/x-vorne-qxfm"), "\\B{\\C(x)}");
  EXPECT_EQ(made, 1);
  // Another program's copy drops the promise unmade.
  ASSERT_EQ(PromiseScrapFlavor(Scrap(), FourCharCodeFromText("JPEG"),
                               [&made]() -> std::optional<std::vector<std::uint8_t>> {
                                 ++made;
                                 return std::nullopt;
                               }),
            noErr);
  QGuiApplication::clipboard()->setText(QStringLiteral("theirs"));
  // The maker itself returns nullopt, so this result alone would not show that the promise was
  // dropped; the unchanged count below does.
  EXPECT_EQ(Read("JPEG"), std::nullopt);
  EXPECT_EQ(made, 1);
}

TEST_F(QtClipboardTest, AskingWhetherAPromisedFlavourIsHeldMakesNothing) {
  int made = 0;
  Put("QXFM", "\\B{\\C(x)}");
  // Three promises with one counter: a single maker run by mistake would show in the total.
  for (const char* flavor : {"PNGf", "JPEG", "PICT"})
    ASSERT_EQ(PromiseScrapFlavor(Scrap(), FourCharCodeFromText(flavor),
                                 [&made]() -> std::optional<std::vector<std::uint8_t>> {
                                   ++made;
                                   return std::vector<std::uint8_t>{'p'};
                                 }),
              noErr);
  for (const char* flavor : {"PNGf", "JPEG", "PICT", "QXFM"})
    EXPECT_EQ(GetScrapFlavorFlags(Scrap(), FourCharCodeFromText(flavor), nullptr), noErr) << flavor;
  // PDF was never put or promised, which shows that the noErr answers above are not given to every
  // flavour.
  EXPECT_EQ(GetScrapFlavorFlags(Scrap(), FourCharCodeFromText("PDF "), nullptr), noTypeErr);
  EXPECT_EQ(made, 0) << "only a read makes a promised flavour";
  // Reading one promise makes that one alone: the count is 1 and not 3.
  EXPECT_EQ(Read("JPEG"), "p");
  EXPECT_EQ(made, 1);
  // Once another program holds the clipboard, this program's promises are not its flavours.
  QGuiApplication::clipboard()->setText(QStringLiteral("theirs"));
  // PNGf was promised but never made, so a leftover promise would be found here if it still
  // counted.
  EXPECT_EQ(GetScrapFlavorFlags(Scrap(), FourCharCodeFromText("PNGf"), nullptr), noTypeErr);
  EXPECT_EQ(made, 1);
}

TEST_F(QtClipboardTest, AFlavourLargerThanTheLimitIsRefused) {
  // One byte above the limit is the smallest size that must be refused. The flavour is then
  // reported as absent rather than with an error of its own.
  DesktopPuts("image/png", std::string(limits::kMaxScrapFlavorBytes + 1, 'x'));
  long size = 0;
  EXPECT_EQ(GetScrapFlavorSize(Scrap(), FourCharCodeFromText("PNGf"), &size), noTypeErr);
  EXPECT_EQ(GetScrapFlavorFlags(Scrap(), FourCharCodeFromText("PNGf"), nullptr), noTypeErr);
}

// Checks the reverse mapping, from MIME type to flavour.
TEST(ScrapMimeTypes, TypesNameTheirFlavourBackAndForeignTypesNone) {
  for (const FlavorCase& c : FlavorCases()) {
    if (std::string(c.flavor) == "utf8") continue;  // shares the text type with 'TEXT'
    EXPECT_EQ(FlavorForMimeType(c.mime), FourCharCodeFromText(c.flavor)) << c.mime;
  }
  // The match ignores letter case.
  EXPECT_EQ(FlavorForMimeType("APPLICATION/X-VORNE-QXFM"), FourCharCodeFromText("QXFM"));
  EXPECT_EQ(FlavorForMimeType("text/html"), std::nullopt);
  // Four characters need eight hex digits. This name has seven, and the next has eight characters
  // of which the last, g, is no hex digit; neither may yield a flavour.
  EXPECT_EQ(FlavorForMimeType("application/x-vorne-flavor-4142434"), std::nullopt);
  EXPECT_EQ(FlavorForMimeType("application/x-vorne-flavor-4142434g"), std::nullopt);
}

}  // namespace
