// What a suspend does: the front document saved when the preference asks for
// it (picture kinds and the program's own text only, never an untitled one,
// never on resume), and a pending PDF copy put on the clipboard once.
#include "app/application/CEqFrameWnd.h"
#include "app/application/WindowCommandNumbers.h"
#include "app/document/DocumentKinds.h"
#include "app/picture/EditorPictureMaker.h"
#include "app/tests/DocumentTestSupport.h"
#include "editor/CEqEdit.h"
#include "editor/ClipboardCopy.h"
#include "editor/ClipboardFlavors.h"
#include "platform/clip/Scrap.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <optional>
#include <sys/wait.h>

namespace doctest {
namespace {

using vorne::CEqDocument;

// The tests drive the application with suspend and resume events, then read files on disk and the
// clipboard to see what it did. The fixture sets the save preference and empties the two globals
// that hold a pending PDF copy, and clears them again at the end, because they outlive a test.
// Save tests overwrite a document's file behind its back and look whether the suspend wrote it
// again. PDF tests copy first, then suspend, since the copy only leaves PostScript behind and the
// suspend turns it into a clipboard flavor.
std::optional<std::string> Flavor(vorne::ScrapFlavorType type) {
  vorne::ScrapRef scrap = nullptr;
  long size = 0;
  if (vorne::GetCurrentScrap(&scrap) != 0 || vorne::GetScrapFlavorSize(scrap, type, &size) != 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (vorne::GetScrapFlavorData(scrap, type, &size, bytes.data()) != 0) return std::nullopt;
  return bytes;
}

// Counts only the seven flavors listed here, so a flavor of another type put on the clipboard
// would not change the result.
int CountFlavors() {
  int count = 0;
  for (vorne::ScrapFlavorType type : {clip_flavor::kEquationText, clip_flavor::kText, clip_flavor::kPict,
                                      clip_flavor::kPng, clip_flavor::kJpeg, clip_flavor::kPdf, clip_flavor::kUrlText})
    count += Flavor(type).has_value();
  return count;
}

class SuspendWork : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The same record the PDF tests change through CPref::GetDefault(), so their settings are the
    // ones reached through this pointer.
    CEqPref::sImpExpOptions = &CPref::GetDefault();
    CEqPref::sAutoSaveWhenSuspended = 1;
    gEPSforPDF.reset();
    gPdfEq.reset();
  }
  void TearDown() override {
    gEPSforPDF.reset();
    gPdfEq.reset();
    CEqPref::sAutoSaveWhenSuspended = 0;
    CEqPref::sImpExpOptions = nullptr;
    DocumentTest::TearDown();
  }
  // A document bound to a file of the kind, changed since.
  CEqDocument* ChangedDocumentOfKind(doc::FourCharCode kind, const char* name) {
    CEqDocument* document = Open(Example("01-linear.qxf"));
    // The save both writes the file and ties the document to it with this kind; a failed save
    // gives null, which the callers assert on.
    if (!document || !document->DoAESave((home / name).string(), kind)) return nullptr;
    // Marked only after the save, so that the document has a file and still counts as modified.
    document->MarkEdited();
    return document;
  }
  void Suspend() { app->ProcessNextEvent(vorne::ui::MakeSuspendResumeEvent(false)); }
  void Resume() { app->ProcessNextEvent(vorne::ui::MakeSuspendResumeEvent(true)); }
};

TEST_F(SuspendWork, AChangedPictureOrEquationDocumentIsSavedOnSuspendOnly) {
  const struct {
    doc::FourCharCode kind;
    const char* name;
    bool saved;
  } cases[] = {
      {doc::kKindQxf, "a.qxf", true},    {doc::kKindEps, "a.eps", true},       {doc::kKindPng, "a.png", true},
      {doc::kKindSvg, "a.svg", true},    {doc::kKindPlainTex, "a.tex", false}, {doc::kKindMathML, "a.mml", false},
      {doc::kKindLatex, "b.tex", false},
  };
  for (const auto& c : cases) {
    CEqDocument* document = ChangedDocumentOfKind(c.kind, c.name);
    ASSERT_NE(document, nullptr) << c.name;
    document->Window()->Show();
    document->Window()->Select();
    // Documents of earlier rounds are not closed by this loop, so the round first makes sure that
    // its own window is the front one.
    ASSERT_EQ(vorne::ui::UDesktop::FetchTopRegular(), document->Window()) << c.name;
    ASSERT_NE(document->File(), nullptr) << c.name;
    ASSERT_TRUE(document->IsModified()) << c.name;
    ASSERT_EQ(document->GetFileType(), c.kind) << c.name;
    // Replaces the file's content without the document knowing. Any later save overwrites the
    // marker, so "stale" still being there means that nothing was written.
    std::ofstream(home / c.name, std::ios::binary | std::ios::trunc) << "stale";
    // The resume comes first, while the document is still modified; after a suspend has saved it,
    // a wrong save on resume could go unseen.
    Resume();
    EXPECT_EQ(ReadBytes(home / c.name), "stale") << c.name << ": a resume saves nothing";
    Suspend();
    EXPECT_EQ(ReadBytes(home / c.name) != "stale", c.saved) << c.name;
    // A save also clears the modified mark: a.qxf ends unmodified, while a.tex keeps both its mark
    // and its stale file.
    EXPECT_EQ(document->IsModified(), !c.saved) << c.name;
  }
}

TEST_F(SuspendWork, NothingIsSavedUntitledUnchangedOrWhenNotAsked) {
  int asked = 0;
  // Counts the calls and answers with an empty reply, so a Save As dialog opened by the suspend
  // shows up in the counter.
  dialogs->ScriptPutFile([&](auto&, auto&, auto&, auto&) {
    ++asked;
    return vorne::ui::PutFileReply{};
  });
  CEqDocument* untitled = vorne::MakeDocument(app.get());
  ASSERT_NE(untitled, nullptr);
  untitled->MarkEdited();
  untitled->Window()->Show();
  untitled->Window()->Select();
  Suspend();
  EXPECT_TRUE(untitled->IsModified());
  EXPECT_EQ(asked, 0) << "no Save As dialog while leaving";

  CEqDocument* document = ChangedDocumentOfKind(doc::kKindQxf, "b.qxf");
  ASSERT_NE(document, nullptr);
  document->Window()->Show();
  document->Window()->Select();
  // This document is of a kind that the suspend saves when asked, so the preference alone accounts
  // for the file staying stale.
  CEqPref::sAutoSaveWhenSuspended = 0;
  std::ofstream(home / "b.qxf", std::ios::binary | std::ios::trunc) << "stale";
  Suspend();
  EXPECT_EQ(ReadBytes(home / "b.qxf"), "stale");
}

class PendingPdf : public SuspendWork {
 protected:
  // Lives as long as the fixture, so it is in place for the copy and for the later suspend that
  // makes the PDF.
  picture::ScopedEditorPictureMaker pictures;
  void CopyFrontEquation() {
    CEqDocument* document = Open(Example("01-linear.qxf"));
    ASSERT_NE(document, nullptr);
    document->Window()->Show();
    document->Window()->Select();
    document->Equation()->ESelect_All();
    ASSERT_TRUE(document->Window()->ObeyCommand(vorne::kCmdCopyAsPDF, nullptr));
  }
};

TEST_F(PendingPdf, CopyAsPdfPutsOnePdfAtTheNextSuspendAndNothingMore) {
  CPref& options = CPref::GetDefault();
  // The PDF preference is off and others are on, the reverse of what the command delivers, so the
  // result cannot come from the preferences.
  options.m_ClipboardPICT = 1;
  options.m_ClipboardJPEG = 1;
  options.m_ClipboardPDF = 0;
  options.m_ClipboardURL = 1;
  // A copy by value, not a reference, so that it keeps the settings from before the command.
  const CPref before = options;
  CopyFrontEquation();
  EXPECT_EQ(options.m_ClipboardPICT, before.m_ClipboardPICT);
  EXPECT_EQ(options.m_ClipboardPDF, before.m_ClipboardPDF);
  EXPECT_EQ(options.m_ClipboardText, before.m_ClipboardText);
  EXPECT_EQ(options.m_ClipboardJPEG, before.m_ClipboardJPEG);
  EXPECT_EQ(options.m_ClipboardURL, before.m_ClipboardURL);
  // Only the equation's own text until the suspend: no pictures, no TeX.
  EXPECT_TRUE(Flavor(clip_flavor::kEquationText).has_value());
  EXPECT_EQ(CountFlavors(), 1);
  ASSERT_TRUE(gEPSforPDF.has_value());
  Resume();
  EXPECT_FALSE(Flavor(clip_flavor::kPdf).has_value()) << "a resume renders nothing";
  Suspend();
  const std::optional<std::string> pdf = Flavor(clip_flavor::kPdf);
  ASSERT_TRUE(pdf.has_value());
  // Searching backwards from position 0 can match only at the start, so this checks the file
  // signature.
  EXPECT_EQ(pdf->rfind("%PDF-", 0), 0u);
  EXPECT_FALSE(gEPSforPDF.has_value());
  EXPECT_EQ(gPdfEq, nullptr);
  // Ghostscript reads what was put.
  const fs::path file = home / "clip.pdf";
  std::ofstream(file, std::ios::binary) << *pdf;
  const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" + file.string() + "' 2>&1";
  if (std::FILE* gs = ::popen(command.c_str(), "r")) {
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, gs)) output += buffer;
    const int status = ::pclose(gs);
    // The shell ends with 127 when it cannot find the command, so a machine without Ghostscript
    // skips this check.
    if (WEXITSTATUS(status) != 127) {
      EXPECT_EQ(status, 0) << output;
    }
  }
  const int flavors = CountFlavors();
  // Nothing is pending any more, so a second suspend must leave both the number of flavors and the
  // PDF's bytes as they were.
  Suspend();
  EXPECT_EQ(CountFlavors(), flavors);
  EXPECT_EQ(Flavor(clip_flavor::kPdf), pdf);
}

TEST_F(PendingPdf, CopyAsJpegPutsTheImagesAloneAndRestoresTheOptions) {
  CPref& options = CPref::GetDefault();
  options.m_ClipboardPICT = 1;
  options.m_ClipboardJPEG = 0;
  options.m_ClipboardPDF = 1;
  options.m_ClipboardText = 1;
  CEqDocument* document = Open(Example("01-linear.qxf"));
  ASSERT_NE(document, nullptr);
  document->Window()->Show();
  document->Window()->Select();
  document->Equation()->ESelect_All();
  ASSERT_TRUE(document->Window()->ObeyCommand(vorne::kCmdCopyAsJPEG, nullptr));
  // JPEG arrives although its preference is 0, and PICT stays away although its preference is 1:
  // the command overrides both for this one copy.
  EXPECT_TRUE(Flavor(clip_flavor::kJpeg).has_value());
  EXPECT_TRUE(Flavor(clip_flavor::kPng).has_value());
  EXPECT_FALSE(Flavor(clip_flavor::kPict).has_value());
  EXPECT_FALSE(gEPSforPDF.has_value());
  EXPECT_EQ(options.m_ClipboardPICT, 1);
  EXPECT_EQ(options.m_ClipboardJPEG, 0);
  EXPECT_EQ(options.m_ClipboardPDF, 1);
  EXPECT_EQ(options.m_ClipboardText, 1);
}

TEST_F(PendingPdf, AFailedPdfPutsNothingAndReleasesBoth) {
  CopyFrontEquation();
  // Checked before the next statement writes through the optional, which must hold a value for
  // that.
  ASSERT_TRUE(gEPSforPDF.has_value());
  *gEPSforPDF = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nthis is not PostScript\n";
  Suspend();
  EXPECT_FALSE(Flavor(clip_flavor::kPdf).has_value());
  // The failure still uses up the pending copy, so nothing is left over for a later suspend.
  EXPECT_FALSE(gEPSforPDF.has_value());
  EXPECT_EQ(gPdfEq, nullptr);
}

}  // namespace
}  // namespace doctest
