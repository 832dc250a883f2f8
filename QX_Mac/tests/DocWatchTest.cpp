// The document watch on the simulated host's document signals: the count of
// open documents and the requests stopped with the last one, equation files
// copied and relinked by a save as, and unused result files deleted after a
// save.
#include "LayoutFixture.h"
#include "QX_Mac/DataLinkChanger.h"
#include "QX_Mac/DocWatch.h"
#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/LayoutChanges.h"
#include "QX_Mac/RequestThread.h"
#include "export/codec/SixBitText.h"
#include "platform/fs/FinderInfo.h"
#include "platform/link/LinkProtocol.h"

#include <cerrno>

namespace vorne::qxplugin::test {
namespace {

namespace fs = std::filesystem;

TEST(DocWatchService, RegistersTheSeventeenSignalsInTheHostsOrder) {
  DocWchServiceProvider provider;
  std::vector<std::int32_t> ids;
  provider.GetServiceIDs(ids);
  const std::vector<std::int32_t> expected = {3594, 3595, 3596, 3597, 3598, 3599, 3600, 3601, 3602,
                                              3603, 3604, 3606, 3605, 3607, 3608, 3609, 3610};
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(provider.GetServiceID(), 3594);
  EXPECT_EQ(provider.GetName(), kDocWatchServiceName);
  EXPECT_TRUE(provider.HasMultipleIDs());
  EXPECT_FALSE(provider.IsDefaultServiceProvider());
}

TEST(DocWatchSignals, CountDocumentsAndStopRequestsWithTheLastOne) {
  enum Op { kNew, kOpen, kCloseFirst, kCloseSecond, kClosePreloaded, kSaveACopy, kRevert };
  struct Case {
    const char* what;
    std::vector<Op> ops;
    std::int32_t count;
    bool editing;    // the request's item still counts as being edited
    bool installed;  // the request thread still scheduled
  };
  const Case cases[] = {
      {"two documents", {kNew, kNew}, 2, true, true},
      {"two documents, one closed", {kNew, kNew, kCloseFirst}, 1, true, true},
      {"two documents, both closed", {kNew, kNew, kCloseFirst, kCloseSecond}, 0, false, false},
      {"an opened document", {kOpen}, 1, true, true},
      {"save a copy and revert change no count", {kNew, kSaveACopy, kRevert}, 1, true, true},
      {"the document opened before closed: never below 0", {kClosePreloaded}, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedHome home;
    pagehost::sim::SimHost host;
    PluginContext context(host);
    context.makeRequestThread = [] { return std::make_shared<RequestThread>(); };
    const pagehost::DocumentId preloaded = host.NewDocument();
    const std::string saved = home.Path() + "/saved" + pagehost::sim::SimHost::kDocumentExtension;
    ASSERT_TRUE(host.SaveDocumentAs(preloaded, saved));
    const pagehost::ItemRef item = host.AddEmptyFrame(preloaded, {0, 0, 10, 10});
    auto watch = InstallDocumentWatch(context);
    const std::optional<int> entry = StartRequest(context, kModeEdit, item);
    ASSERT_TRUE(entry && *entry >= 0);
    std::vector<pagehost::DocumentId> opened;
    for (Op op : c.ops) {
      switch (op) {
        case kNew: opened.push_back(host.NewDocument()); break;
        case kOpen: opened.push_back(*host.OpenDocument(saved)); break;
        case kCloseFirst: host.CloseDocument(opened.at(0)); break;
        case kCloseSecond: host.CloseDocument(opened.at(1)); break;
        case kClosePreloaded: host.CloseDocument(preloaded); break;
        case kSaveACopy: host.SaveDocumentCopy(opened.at(0), home.Path() + "/copy.vpage"); break;
        case kRevert: host.RevertDocument(preloaded); break;
      }
    }
    EXPECT_EQ(context.docCount, c.count);
    EXPECT_EQ(context.threads.isEditing(item), c.editing);
    EXPECT_EQ(host.InstalledTaskCount() == 1, c.installed);
    EXPECT_TRUE(watch->HandlerInstalled());
  }
}

class DocWatchFiles : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // Unused files go at saves only when both boxes say so.
    context.pref.secondCleanUp = 1;
    watch = InstallDocumentWatch(context);
    layouts = fs::path(home.Path()) / "layouts";
    fs::create_directories(layouts);
  }
  std::string LinkPath(const pagehost::ItemRef& equation) const { return host.LinkOf(GraphicOf(equation))->path; }
  std::string InlineLinkPath() const {
    return host.LinkOf({doc, host.Children(host.AnchoredItem(doc, story, kInlineAt)).at(0)})->path;
  }
  fs::path DocPath(const char* name) const { return layouts / (std::string(name) + ".vpage"); }
  fs::path EqdbOf(const char* name) const { return layouts / (std::string(name) + ".eqdb"); }
  // Starts an edit request for `equation`, placed in the document in front,
  // and runs the host until the editor's stand-in holds that one request.
  void StartWaitingRequest(const pagehost::ItemRef& equation) {
    standIn.Start();
    standIn.requests.clear();
    const std::optional<int> entry = StartRequest(context, kModeEdit, equation);
    ASSERT_TRUE(entry && *entry >= 0);
    while (standIn.requests.empty() && host.InstalledTaskCount() > 0) host.RunIdleTasks(1);
    ASSERT_EQ(standIn.requests.size(), 1u);
  }

  std::shared_ptr<DocWchResponder> watch;
  fs::path layouts;
};

TEST_F(DocWatchFiles, SaveAsCopiesTheEquationFilesIntoTheNewFolderAndRelinksThem) {
  ASSERT_TRUE(host.EmbedLink({doc, host.Children(host.AnchoredItem(doc, story, kInlineAt)).at(0)}));
  ASSERT_TRUE(host.SaveDocumentAs(doc, DocPath("one")));
  const fs::path one = EqdbOf("one");
  EXPECT_EQ(host.LinkOf({doc, host.Children(host.AnchoredItem(doc, story, kInlineAt)).at(0)})->state,
            pagehost::LinkState::kEmbedded);
  EXPECT_EQ(LinkPath(freeEq), (one / "free.eps").string());
  EXPECT_EQ(InlineLinkPath(), (one / "inline.eps").string());
  EXPECT_EQ(ReadBytes((one / "free.eps").string()), ReadBytes(eq1));
  EXPECT_EQ(ReadBytes((one / "inline.eps").string()), ReadBytes(eq2));
  EXPECT_TRUE(fs::exists(eq1));  // the old file stays for the next clean-up
  // Saved again: the file names the copies.
  EXPECT_NE(ReadBytes(DocPath("one").string()).find((one / "free.eps").string()), std::string::npos);
  EXPECT_FALSE(host.IsDocumentModified(doc));

  // And on into the next document's folder.
  ASSERT_TRUE(host.SaveDocumentAs(doc, DocPath("two")));
  EXPECT_EQ(LinkPath(freeEq), (EqdbOf("two") / "free.eps").string());
  EXPECT_EQ(InlineLinkPath(), (EqdbOf("two") / "inline.eps").string());
}

TEST_F(DocWatchFiles, EquationsSharingAFileShareOneCopy) {
  const pagehost::ItemRef twin = host.PlaceFileInFrame(doc, eq1, {200, 100, 260, 130});
  ASSERT_TRUE(host.SaveDocumentAs(doc, DocPath("one")));
  EXPECT_EQ(LinkPath(freeEq), (EqdbOf("one") / "free.eps").string());
  EXPECT_EQ(LinkPath(twin), LinkPath(freeEq));
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(EqdbOf("one"))) files += entry.is_regular_file();
  EXPECT_EQ(files, 2u);
}

TEST_F(DocWatchFiles, AFileAlreadyInTheTargetKeepsItsGroupOnTheOldFile) {
  fs::create_directories(EqdbOf("one"));
  WriteBytes((EqdbOf("one") / "free.eps").string(), "another file of that name");
  ASSERT_TRUE(host.SaveDocumentAs(doc, DocPath("one")));
  EXPECT_EQ(LinkPath(freeEq), eq1);
  EXPECT_EQ(ReadBytes((EqdbOf("one") / "free.eps").string()), "another file of that name");
  EXPECT_EQ(InlineLinkPath(), (EqdbOf("one") / "inline.eps").string());
}

TEST_F(DocWatchFiles, SaveAsOfADocumentNotInFrontWorksOnThatDocument) {
  const pagehost::DocumentId front = host.NewDocument();
  const pagehost::ItemRef other = host.PlaceFileInFrame(front, eq3, {0, 0, 10, 10});
  const auto frontBefore = *host.StateOf(front);
  ASSERT_EQ(host.FrontDocument(), front);
  ASSERT_TRUE(host.SaveDocumentAs(doc, DocPath("back")));
  EXPECT_EQ(LinkPath(freeEq), (EqdbOf("back") / "free.eps").string());
  EXPECT_TRUE(*host.StateOf(front) == frontBefore);
  EXPECT_FALSE(host.IsDocumentSaved(front));
  EXPECT_EQ(host.LinkOf(GraphicOf(other))->path, eq3);
  EXPECT_FALSE(fs::exists(EqdbOf("back") / "child.eps"));
}

TEST_F(DocWatchFiles, ASaveDeletesOnlyThePluginsUnusedResultFiles) {
  // As the plug-in marks the results it writes (and copies keep the mark).
  for (const std::string& path : {eq1, eq2}) WriteFinderInfo(path, kEpsFileType, kEditorCreator);
  ASSERT_TRUE(host.SaveDocumentAs(doc, DocPath("one")));
  const fs::path one = EqdbOf("one");
  const auto write = [&](const char* name, const char* type, const char* creator) {
    const std::string path = (one / name).string();
    WriteBytes(path, "%!PS-Adobe-3.0 EPSF-3.0\n");
    return type ? WriteFinderInfo(path, FourCharCodeFromText(type), FourCharCodeFromText(creator)) : 0;
  };
  if (write("unused.eps", "EPSF", "BVQX") == ENOTSUP) GTEST_SKIP() << "the file system keeps no user attributes";
  WriteBytes((one / "unused.eps.rsrc").string(), "preview");
  write("other-type.eps", "TEXT", "BVQX");
  write("other-creator.eps", "EPSF", "ABCD");
  write("sniffed-only.eps", nullptr, nullptr);
  const fs::path outside = fs::path(home.Path()) / "outside.eps";
  WriteBytes(outside.string(), "%!PS-Adobe-3.0 EPSF-3.0\n");
  WriteFinderInfo(outside.string(), FourCharCodeFromText("EPSF"), FourCharCodeFromText("BVQX"));
  fs::create_symlink(outside, one / "link.eps");

  ASSERT_TRUE(host.SaveDocument(doc));
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(one)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"free.eps", "inline.eps", "other-type.eps", "other-creator.eps",
                                         "sniffed-only.eps", "link.eps"}));
  EXPECT_TRUE(fs::exists(outside));

  // An equation deleted and the document saved: its file goes.
  ASSERT_TRUE(host.DeleteItem(freeEq));
  ASSERT_TRUE(host.SaveDocument(doc));
  EXPECT_FALSE(fs::exists(one / "free.eps"));
  EXPECT_TRUE(fs::exists(one / "inline.eps"));

  // A save deletes only when both boxes are ticked, wherever results go.
  const struct {
    std::int16_t clear, alsoAtSaves, besideDocument;
    bool deleted;
  } settings[] = {
      {1, 1, 1, true}, {1, 1, 0, true}, {1, 0, 1, false}, {1, 0, 0, false}, {0, 1, 1, false}, {0, 0, 1, false},
  };
  for (const auto& c : settings) {
    SCOPED_TRACE(std::to_string(c.clear) + std::to_string(c.alsoAtSaves) + std::to_string(c.besideDocument));
    context.pref.clearUnlinkedFiles = c.clear;
    context.pref.secondCleanUp = c.alsoAtSaves;
    context.pref.resultsBesideDocument = c.besideDocument;
    write("unused.eps", "EPSF", "BVQX");
    ASSERT_TRUE(host.SaveDocument(doc));
    EXPECT_EQ(fs::exists(one / "unused.eps"), !c.deleted);
    EXPECT_TRUE(fs::exists(one / "inline.eps"));
  }
}

// A first save moves the equations out of the temporary folder: the copies
// are linked and saved at once, the temporary files go once no document is
// open (the host's undo links them again until then), only with the
// clean-up box ticked and when no saved document names them.
TEST_F(DocWatchFiles, TheTemporaryFilesAFirstSaveMovedGoOnceNoDocumentIsOpen) {
  const struct {
    const char* what;
    bool clear;
    bool savedNamesTheOriginal;  // an undo brought it back and was saved
    bool readable;               // the saved file could be read
    bool otherDocumentOpen;      // closed only after the check
    bool deleted;
  } cases[] = {
      {"moved", true, false, true, false, true},
      {"moved, another document still open", true, false, true, true, true},
      {"the clean-up box off", false, false, true, false, false},
      {"the saved document names it again", true, true, true, false, false},
      {"the saved document unreadable", true, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedHome caseHome;
    pagehost::sim::SimHost caseHost;
    PluginContext caseContext(caseHost);
    caseContext.pref.clearUnlinkedFiles = c.clear;
    std::string temporary;
    ASSERT_TRUE(GetQuorvitexDataDirectoryPathName(temporary));
    const std::string original = temporary + "/moved.eps";
    fs::copy_file(eq1, original);
    if (WriteFinderInfo(original, kEpsFileType, kEditorCreator) == ENOTSUP)
      GTEST_SKIP() << "the file system keeps no user attributes";
    WriteBytes(original + ".rsrc", "preview");
    auto caseWatch = InstallDocumentWatch(caseContext);
    const pagehost::DocumentId document = caseHost.NewDocument();
    const pagehost::ItemRef equation = caseHost.PlaceFileInFrame(document, original, {0, 0, 60, 30});
    ASSERT_TRUE(equation.IsValid());
    const pagehost::DocumentId other = c.otherDocumentOpen ? caseHost.NewDocument() : pagehost::kNoDocument;
    std::vector<std::string> read;
    caseContext.savedFileLinks = [&](const std::string& file) {
      read.push_back(file);
      SavedLinks saved;
      if (!c.readable) saved.error = "The Scribus document is not well-formed XML.";
      if (c.savedNamesTheOriginal) saved.links.push_back({original, false});
      return saved;
    };
    const std::string saved = (fs::path(caseHome.Path()) / "first.vpage").string();
    ASSERT_TRUE(caseHost.SaveDocumentAs(document, saved));
    const std::string copy = (fs::path(caseHome.Path()) / "first.eqdb" / "moved.eps").string();
    EXPECT_EQ(caseHost.LinkOf({document, caseHost.Children(equation).at(0)})->path, copy);
    EXPECT_TRUE(fs::exists(original));  // an undo may link it again

    ASSERT_TRUE(caseHost.CloseDocument(document));
    if (other != pagehost::kNoDocument) {
      EXPECT_TRUE(fs::exists(original));  // it may link the same file
      ASSERT_TRUE(caseHost.CloseDocument(other));
    }
    EXPECT_EQ(fs::exists(original), !c.deleted);
    EXPECT_EQ(fs::exists(original + ".rsrc"), !c.deleted);
    EXPECT_TRUE(fs::exists(copy));
    if (c.clear) {
      EXPECT_EQ(read, std::vector<std::string>{saved});
    }
  }
}

// A host that sees only part of a document (frames anchored in text on
// Scribus) lets the watch read the links of the saved file: a file named
// there stays; a saved file that cannot be read keeps every file.
TEST_F(DocWatchFiles, ASaveKeepsWhatTheSavedDocumentNamesAndEverythingWhenItCannotBeRead) {
  for (const std::string& path : {eq1, eq2}) WriteFinderInfo(path, kEpsFileType, kEditorCreator);
  ASSERT_TRUE(host.SaveDocumentAs(doc, DocPath("one")));
  const fs::path one = EqdbOf("one");
  const auto write = [&](const char* name) {
    const std::string path = (one / name).string();
    WriteBytes(path, "%!PS-Adobe-3.0 EPSF-3.0\n");
    return WriteFinderInfo(path, kEpsFileType, kEditorCreator);
  };
  if (write("in-text.eps") == ENOTSUP) GTEST_SKIP() << "the file system keeps no user attributes";
  std::vector<pagehost::DocumentId> asked;
  SavedLinks saved{{{(one / "IN-TEXT.eps").string(), true}}, {}};
  context.savedLinks = [&](pagehost::DocumentId document) {
    asked.push_back(document);
    return saved;
  };
  const struct {
    const char* what;
    std::string error;
    bool inTextKept;
    bool unusedKept;
  } cases[] = {
      {"the saved document read", "", true, false},
      {"the saved document unreadable", "The Scribus document is not well-formed XML.", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    saved.error = c.error;
    write("unused.eps");
    ASSERT_TRUE(host.SaveDocument(doc));
    EXPECT_EQ(fs::exists(one / "in-text.eps"), c.inTextKept);
    EXPECT_EQ(fs::exists(one / "unused.eps"), c.unusedKept);
    EXPECT_TRUE(fs::exists(one / "free.eps"));
  }
  EXPECT_EQ(asked, (std::vector<pagehost::DocumentId>{doc, doc}));
}

// Closing the document of a request the editor has open gives back its slot
// and withdraws the request, named by its slot and number, so that the
// editor keeps the user's equation as a document of its own rather than
// answering nobody: with the last document, and with another staying open.
TEST_F(DocWatchFiles, ClosingTheDocumentOfAWaitingRequestWithdrawsIt) {
  for (const bool last : {false, true}) {
    SCOPED_TRACE(last ? "the last document" : "another document stays open");
    const pagehost::DocumentId other = last ? pagehost::kNoDocument : host.NewDocument();
    const pagehost::DocumentId request = host.NewDocument();
    const pagehost::ItemRef equation = host.PlaceFileInFrame(request, eq1, {100, 100, 160, 130});
    host.BringToFront(request);
    ASSERT_NO_FATAL_FAILURE(StartWaitingRequest(equation));
    const link::Dictionary asked = standIn.requests[0].userInfo;
    ASSERT_NE(context.link.FreeSlot(), 0);  // slot 0 waits for the answer
    ASSERT_TRUE(host.CloseDocument(request));
    host.RunIdleTasks(100000);
    EXPECT_EQ(context.link.FreeSlot(), 0);
    EXPECT_FALSE(context.link.Slot(0).inUse);
    EXPECT_EQ(host.InstalledTaskCount(), 0u);
    EXPECT_FALSE(context.threads.isEditing(equation));
    EXPECT_TRUE(AlertTexts().empty()) << ::testing::PrintToString(AlertTexts());

    ASSERT_EQ(standIn.requests.size(), 2u);
    const link::Dictionary& withdrawal = standIn.requests[1].userInfo;
    EXPECT_EQ(*link::GetString(withdrawal, link::kKeyCommandType), link::kRequestWithdraw);
    EXPECT_EQ(link::GetInt16(withdrawal, link::kKeyEqIndex), link::GetInt16(asked, link::kKeyEqIndex));
    EXPECT_EQ(link::GetUInt32(withdrawal, link::kKeyRequestId), link::GetUInt32(asked, link::kKeyRequestId));
    // Its late answer places nothing and writes nothing.
    standIn.requests.pop_back();
    standIn.Answer(link::kAnswerNoChange);
    host.RunIdleTasks(100000);
    EXPECT_TRUE(AlertTexts().empty());
    EXPECT_EQ(context.docCount, last ? 0 : 1);
    if (!last) {
      ASSERT_TRUE(host.CloseDocument(other));
    }
  }
}

// A result waiting for its document to come to the front is kept in a file
// when that document closes: when the watch unschedules every request with
// the last counted document, and when other documents stay open.
TEST_F(DocWatchFiles, AResultWaitingForItsDocumentIsKeptWhenTheDocumentCloses) {
  host.SetChangesFrontDocumentOnly(true);
  const std::string result = ReadBytes(eq2);
  for (const bool lastCounted : {true, false}) {
    SCOPED_TRACE(lastCounted ? "the last counted document" : "another counted document stays open");
    host.ClearAlerts();
    const pagehost::DocumentId request = host.NewDocument();
    const pagehost::ItemRef equation = host.PlaceFileInFrame(request, eq1, {100, 100, 160, 130});
    const pagehost::DocumentId other = lastCounted ? doc : host.NewDocument();
    host.BringToFront(request);
    ASSERT_NO_FATAL_FAILURE(StartWaitingRequest(equation));
    host.BringToFront(other);
    link::Dictionary answer = standIn.AnswerTo(link::kAnswerResultReady);
    answer[link::kKeyEps6bit] = SixBitWebText(result);
    standIn.Answer(answer);
    EXPECT_FALSE(host.RunIdleTasks(50));  // held for its document
    ASSERT_TRUE(AlertTexts().empty());

    ASSERT_TRUE(host.CloseDocument(request));
    EXPECT_EQ(context.docCount, lastCounted ? 0 : 1);
    EXPECT_TRUE(host.RunIdleTasks(100000));
    const std::string kept = KeptResultOfClosedDocument();
    ASSERT_FALSE(kept.empty()) << ::testing::PrintToString(AlertTexts());
    EXPECT_EQ(fs::path(kept).parent_path(), fs::path(folder));
    EXPECT_EQ(ReadBytes(kept), result);
    EXPECT_FALSE(context.threads.isEditing(equation));
    EXPECT_EQ(context.link.FreeSlot(), 0);
    if (!lastCounted) {
      ASSERT_TRUE(host.CloseDocument(other));
    }
  }
}

// The file of an equation a change replaced is what the host's undo shows
// again: saves keep it while the document is open, and the first save after
// it was closed and opened again deletes it.
TEST_F(DocWatchFiles, TheFileOfAReplacedEquationStaysWhileAnUndoCanBringItBack) {
  for (const std::string& path : {eq1, eq2}) WriteFinderInfo(path, kEpsFileType, kEditorCreator);
  ASSERT_TRUE(host.SaveDocumentAs(doc, DocPath("one")));
  const fs::path one = EqdbOf("one");
  const std::string changed = (one / "changed.eps").string();
  fs::copy_file(eq3, changed);
  if (WriteFinderInfo(changed, kEpsFileType, kEditorCreator) == ENOTSUP)
    GTEST_SKIP() << "the file system keeps no user attributes";
  auto request = std::make_shared<RequestThread>();
  context.threads.addEditEquationThread(request, kModeEdit, &freeEq);
  ASSERT_EQ(ReplaceEquation(context, changed, request.get()), 1);

  ASSERT_TRUE(host.SaveDocument(doc));
  ASSERT_TRUE(fs::exists(one / "free.eps"));
  ASSERT_TRUE(host.Undo(doc));
  EXPECT_EQ(LinkPath(freeEq), (one / "free.eps").string());
  ASSERT_TRUE(host.Redo(doc));
  ASSERT_TRUE(host.SaveDocument(doc));
  EXPECT_TRUE(fs::exists(one / "free.eps"));

  ASSERT_TRUE(host.CloseDocument(doc));
  const std::optional<pagehost::DocumentId> again = host.OpenDocument(DocPath("one").string());
  ASSERT_TRUE(again);
  ASSERT_TRUE(host.SaveDocument(*again));
  EXPECT_FALSE(fs::exists(one / "free.eps"));
  EXPECT_TRUE(fs::exists(changed));
}

TEST_F(DocWatchFiles, LinkNamesAreComparedWithoutCase) {
  DataLinkChanger changer(context);
  ASSERT_TRUE(changer.SetDocumentInformation(doc, 1));
  LinkList links;
  EXPECT_EQ(changer.GetEquationLinkList(links), 2);
  EXPECT_TRUE(changer.IsItInTheList(links, "FREE.eps"));
  EXPECT_FALSE(changer.IsItInTheList(links, "child.eps"));
  EXPECT_FALSE(changer.SetDocumentInformation(pagehost::kNoDocument, 1));
}

}  // namespace
}  // namespace vorne::qxplugin::test
