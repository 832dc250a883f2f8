// Saving keeps the old file until the new one is whole; Save As writes the
// kind and name the dialog chose; Revert keeps the equation when the file
// cannot be read again; the equation's copy for auto-recovery is written
// after changes, offered after a crash and removed after a normal close.
#include "app/tests/DocumentTestSupport.h"

#include "app/application/AutoRecoveryOffer.h"
#include "app/application/CEqFrameWnd.h"
#include "app/document/SaveAsNames.h"
#include "editor/CEqEdit.h"
#include "platform/core/FileReplace.h"
#include "platform/fs/FinderInfo.h"

#include <cerrno>

using namespace doctest;
using vorne::CEqDocument;

namespace {

// An empty path with a string to fill makes the save put its text into memory instead of a file,
// giving the tests the bytes a save of the document's present state should hold. The fixture's
// clock is fixed, so a date in the text cannot make two calls differ.
std::string SavedText(CEqDocument& document) {
  std::string text;
  EXPECT_TRUE(document.Plug_In_DoAESave({}, doc::kKindQxf, &text));
  return text;
}

// directory_iterator gives entries in no promised order, so the names are sorted before they are
// returned. Comparing the whole list also catches a stray temporary file, which a check for one
// expected name would miss.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DocumentSave : public DocumentTest {};

}  // namespace

// Tries a save that fails in the document's own kind and in another kind, then shows that the same
// document still saves once writing works again.
TEST_F(DocumentSave, AFailedSaveLeavesTheOldFileAndSaysWhy) {
  const fs::path folder = home / "work";
  fs::create_directories(folder);
  const fs::path file = folder / "eq.qxf";
  fs::copy_file(Example("01-linear.qxf"), file);
  CEqDocument* document = Open(file.string());
  ASSERT_TRUE(document->Opened());
  const std::string before = ReadBytes(file);
  // The document now holds a different equation from the file, so a save that got through, even in
  // part, would show in the byte comparison below.
  document->SetContents(ReadBytes(Example("02-quadratic-formula.qxf")));
  document->MarkEdited();
  // PNG is tried as well because a failed save in another kind must not change the document's own
  // kind, which is checked after each pass.
  for (const doc::FourCharCode kind : {doc::kKindQxf, doc::kKindPng}) {
    alerts->Clear();
    vorne::SimulateWriteFailure(100, ENOSPC);
    const bool saved = document->Plug_In_DoAESave(file.string(), kind, nullptr);
    // Cleared before the first check: an ASSERT that fails returns from the test at once and would
    // otherwise leave the simulated failure set.
    vorne::ClearSimulatedWriteFailure();
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(file), before) << "the old file is untouched";
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"eq.qxf"}) << "no temporary file is left";
    EXPECT_EQ(document->GetFileType(), doc::kKindQxf);
    ASSERT_EQ(alerts->Shown().size(), 1u);
    EXPECT_EQ(alerts->Shown()[0].alertId, 129);
    // The text searched for is the system's own wording for ENOSPC, so the alert has to pass on
    // the cause and not just say that the save failed.
    EXPECT_NE(alerts->Shown()[0].params[0].find("No space left on device"), std::string::npos)
        << alerts->Shown()[0].params[0];
  }
  EXPECT_TRUE(document->IsModified()) << "a failed Save leaves the changes unsaved";
  // The same failure by way of DoSave, the path that saves to the bound file. The document stays
  // modified until the retry, with the failure cleared, has written the file.
  vorne::SimulateWriteFailure(0, ENOSPC);
  EXPECT_FALSE(document->DoSave());
  vorne::ClearSimulatedWriteFailure();
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(document->DoSave());
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(ReadBytes(file), SavedText(*document));
}

// Revert is tried on a damaged file, on a missing one and on a good one. The first two must leave
// both the equation and its modified state as they were, so a failed read may not replace the
// contents halfway.
TEST_F(DocumentSave, RevertReadsTheFileAgainAndKeepsTheEquationWhenItCannot) {
  const fs::path file = home / "eq.qxf";
  fs::copy_file(Example("01-linear.qxf"), file);
  CEqDocument* document = Open(file.string());
  ASSERT_TRUE(document->Opened());
  const std::string original = SavedText(*document);
  document->SetContents(ReadBytes(Example("04-integral.qxf")));
  document->MarkEdited();
  const std::string changed = SavedText(*document);
  // If the two examples gave the same text, the checks below could not tell a kept equation from a
  // reverted one.
  ASSERT_NE(changed, original);

  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before DoRevert reads it.
  std::ofstream(file, std::ios::trunc) << "damaged";
  EXPECT_FALSE(document->DoRevert());
  EXPECT_EQ(SavedText(*document), changed);
  EXPECT_TRUE(document->IsModified());
  fs::remove(file);
  EXPECT_FALSE(document->DoRevert());
  EXPECT_EQ(SavedText(*document), changed);

  // copy_file throws when its target exists; this works because the damaged file was removed
  // above.
  fs::copy_file(Example("01-linear.qxf"), file);
  EXPECT_TRUE(document->DoRevert());
  EXPECT_EQ(SavedText(*document), original);
  EXPECT_FALSE(document->IsModified());
}

// Follows one Save As from the proposed name, through a change of kind in the dialog, to the
// written file and the document's new binding, and then reads the file back.
TEST_F(DocumentSave, SaveAsWritesTheKindAndNameChosenAndBindsTheDocument) {
  CEqDocument* document = Open(Example("02-quadratic-formula.qxf"));
  ASSERT_TRUE(document->Opened());
  // Without its file the document goes by this title. The proposal drops ".final", six characters
  // with the dot, and adds the extension of the current kind: "report.final" becomes "report.qxf".
  document->Unbind("report.final");
  const fs::path folder = home / "out";
  fs::create_directories(folder);
  std::string proposed, afterKind;
  // The script plays the user in the dialog: it receives the proposed folder and name, may change
  // them, and returns the reply AskSaveAs acts on.
  dialogs->ScriptPutFile(
      [&](vorne::ui::PutFileArea& area, std::string& where, std::string& name, vorne::ui::PutFileClient& client) {
        proposed = name;
        area.kindItem = doc::FileTypeToMenu(doc::kKindPng, 0);
        // The pop-up item is set first and the client is then told of the change, as when a user
        // picks a kind. The client answers with the name to show, here "report.png" in place of
        // "report.qxf".
        name = client.Changed(area, vorne::ui::PutFileControl::kKind, name);
        afterKind = name;
        where = folder.string();
        return vorne::ui::PutFileReply{true, where, name};
      });
  ASSERT_TRUE(document->AskSaveAs());
  EXPECT_EQ(proposed, "report.qxf") << "an extension of 6 characters is taken off";
  EXPECT_EQ(afterKind, "report.png");
  const fs::path file = folder / "report.png";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(document->GetFileType(), doc::kKindPng);
  EXPECT_TRUE(document->IsSpecified());
  EXPECT_EQ(document->Window()->GetDescriptor(), "report.png");
  // A type of 0 passes as well as PNG, so this fails only when the file carries some other type.
  EXPECT_EQ(vorne::ReadFileType(file.string()) == 0 || vorne::ReadFileType(file.string()) == doc::kKindPng, true);
  // The PNG gives the whole equation back when opened, which is why it can serve as the document's
  // own file, unlike the kinds tested as exports further down.
  CEqDocument* reopened = Open(file.string());
  ASSERT_TRUE(reopened->Opened());
  EXPECT_EQ(SavedText(*reopened), SavedText(*document));
}

// In each case the pop-up and the typed extension disagree, and the extension must win. "z.JPEG"
// shows that its case does not matter: with the pop-up at QXF the file still starts with the JPEG
// bytes FF D8.
TEST_F(DocumentSave, ATypedExtensionOfAKnownKindChoosesThatKind) {
  CEqDocument* document = Open(Example("01-linear.qxf"));
  ASSERT_TRUE(document->Opened());
  const fs::path folder = home / "typed";
  fs::create_directories(folder);
  struct Case {
    const char* typed;
    doc::FourCharCode shownKind;  // what the pop-up shows
    std::string_view fileStarts;
  };
  // clang-format off
  const Case cases[] = {
      {"z.png", doc::kKindQxf, "\x89PNG"},
      {"z.JPEG", doc::kKindQxf, "\xff\xd8"},
      {"z.gif", doc::kKindPng, "GIF8"},
      {"z.qxf", doc::kKindPng, "\\"},
      {"z.svg", doc::kKindQxf, "<"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs->ScriptPutFile(
        [&](vorne::ui::PutFileArea& area, std::string&, std::string&, vorne::ui::PutFileClient& client) {
          area.kindItem = doc::FileTypeToMenu(c.shownKind, 0);
          // The name the client returns is ignored, and the reply carries the typed name instead,
          // so the pop-up's kind and the extension stay in conflict.
          client.Changed(area, vorne::ui::PutFileControl::kKind, "z");
          return vorne::ui::PutFileReply{true, folder.string(), c.typed};
        });
    ASSERT_TRUE(document->AskSaveAs());
    // rfind with position 0 tests for a prefix. Looking at the first bytes proves which format was
    // written, where the file's name would prove nothing.
    EXPECT_EQ(ReadBytes(folder / c.typed).rfind(c.fileStarts, 0), 0u);
  }
}

// An export writes its file but leaves the document as it was: same name, same kind, still
// modified. Binding to such a file would make the next Save write a form from which the equation
// cannot be read back.
TEST_F(DocumentSave, SaveAsAKindThatDoesNotGiveTheEquationBackIsAnExport) {
  const fs::path folder = home / "physics";
  fs::create_directories(folder);
  const fs::path own = folder / "physics.qxf";
  fs::copy_file(Example("01-linear.qxf"), own);
  CEqDocument* document = Open(own.string());
  ASSERT_TRUE(document->Opened());
  document->SetContents(ReadBytes(Example("02-quadratic-formula.qxf")));
  document->MarkEdited();
  for (const char* exported : {"physics.tex", "physics.tiff", "physics.xml"}) {
    SCOPED_TRACE(exported);
    dialogs->ScriptPutFile([&](vorne::ui::PutFileArea&, std::string&, std::string&, vorne::ui::PutFileClient&) {
      return vorne::ui::PutFileReply{true, folder.string(), exported};
    });
    // False here does not mean that writing failed, as the next check finds the file. A caller
    // must not take this result for a failed export.
    EXPECT_FALSE(document->AskSaveAs()) << "the document itself is not saved";
    EXPECT_TRUE(fs::exists(folder / exported));
    EXPECT_EQ(document->Window()->GetDescriptor(), "physics.qxf");
    EXPECT_EQ(document->GetFileType(), doc::kKindQxf);
    EXPECT_TRUE(document->IsModified());
  }
  // Save still writes the equation whole into its own file.
  ASSERT_TRUE(document->DoSave());
  EXPECT_EQ(document->File()->GetSpecifier(), own.string());
  CEqDocument* reopened = Open(own.string());
  ASSERT_TRUE(reopened->Opened());
  EXPECT_EQ(SavedText(*reopened), SavedText(*document));
}

// One script serves both calls and notes the folder each dialog starts in. The first reply leads
// to another folder, so the second start shows whether that choice was remembered.
TEST_F(DocumentSave, SaveAsStartsInTheDocumentsFolderElseTheLastOneChosen) {
  const fs::path folder = home / "lessons";
  fs::create_directories(folder);
  const fs::path own = folder / "eq.qxf";
  fs::copy_file(Example("01-linear.qxf"), own);
  CEqDocument* document = Open(own.string());
  ASSERT_TRUE(document->Opened());
  std::string started;
  const fs::path chosen = home / "chosen later";
  fs::create_directories(chosen);
  dialogs->ScriptPutFile(
      [&](vorne::ui::PutFileArea&, std::string& where, std::string& name, vorne::ui::PutFileClient&) {
        started = where;
        return vorne::ui::PutFileReply{true, chosen.string(), name};
      });
  ASSERT_TRUE(document->AskSaveAs());
  EXPECT_EQ(started, folder.string());
  // Made without a path, this document has no folder of its own to start from.
  CEqDocument* untitled = vorne::MakeDocument(app.get());
  untitled->MarkEdited();
  ASSERT_TRUE(untitled->AskSaveAs());
  EXPECT_EQ(started, chosen.string()) << "an untitled document starts where the last chooser led";
}

// The format joins title, date and a counter of at least three digits: with the fixed date of 5
// March 2024 and the counter at 7, "eq" gives "eq-240305-007.qxf".
TEST_F(DocumentSave, SaveAsWithANameFormatCountsAndStaysInTheChosenFolder) {
  CEqDocument* document = Open(Example("01-linear.qxf"));
  ASSERT_TRUE(document->Opened());
  // A reference, not a copy: the saves read these settings and advance the counter in the shared
  // preferences. The fixture restores factory settings before each test, so the changes do not
  // carry over.
  NamingGroup& naming = CPref::GetDefault().m_Naming[kNamingSaveAs];
  naming.m_UseDefaultFormat = 0;
  naming.m_UserFormat = "{DOCNAME}-{Y2}{M2}{D2}-{#3}";
  naming.m_NextValue = 7;
  const fs::path folder = home / "chosen";
  fs::create_directories(folder);
  std::string proposed;
  dialogs->ScriptPutFile([&](vorne::ui::PutFileArea&, std::string&, std::string& name, vorne::ui::PutFileClient&) {
    proposed = name;
    return vorne::ui::PutFileReply{true, folder.string(), name};
  });
  // Titles with path parts must not lead out of the chosen folder. "../../escape" loses everything
  // from its last dot and its remaining slash becomes a hyphen, giving "..-."; ".." becomes "__".
  for (const char* title : {"eq", "../../escape", ".."}) {
    document->Unbind(title);
    ASSERT_TRUE(document->AskSaveAs()) << title;
    EXPECT_EQ(proposed.find('/'), std::string::npos) << proposed;
  }
  // The list is in byte order, where "." comes before "_" and "_" before "e", so the counters read
  // 008, 009, 007 although the saves ran from 007 to 009.
  EXPECT_EQ(FilesIn(folder),
            (std::vector<std::string>{"..-.-240305-008.qxf", "__-240305-009.qxf", "eq-240305-007.qxf"}));
  EXPECT_EQ(naming.m_NextValue, 10);
  // The save made at 99999 leaves 1, not 100000, as the next value.
  naming.m_NextValue = 99999;
  ASSERT_TRUE(document->AskSaveAs());
  EXPECT_EQ(naming.m_NextValue, 1) << "the counter wraps";
}

TEST_F(DocumentSave, ACancelledSaveAsWritesNothing) {
  CEqDocument* document = vorne::MakeDocument(app.get());
  document->MarkEdited();
  EXPECT_FALSE(document->DoSave()) << "an untitled document asks for a name; no script cancels";
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(document->File(), nullptr);
}

// Takes a recovery copy through its whole life by moving the fixture's tick count by hand, then
// plants a left-over copy and lets the application offer it.
TEST_F(DocumentSave, TheRecoveryCopyIsWrittenAfterChangesOfferedAfterACrashAndGoneAfterClose) {
  // The fixture switches auto-recovery off for every test and again afterwards, so it is turned on
  // just here.
  CEqPref::sAutoRecoveryON = 1;
  CEqDocument* document = vorne::MakeDocument(app.get());
  CEqDocument* second = vorne::MakeDocument(app.get());
  document->Window()->Show();
  document->Window()->Select();
  ticks += vorne::kAutoRecoveryIntervalTicks + 1;
  document->SpendTime();
  EXPECT_EQ(document->RecoveryFile(), nullptr) << "a window nobody edited keeps no copy";
  // Back to tick 1000, because the name of the copy checked below contains digits of the tick
  // count.
  ticks -= vorne::kAutoRecoveryIntervalTicks + 1;

  document->MarkEdited();
  second->MarkEdited();
  document->SaveAutoRecoveryFile();
  second->SaveAutoRecoveryFile();
  ASSERT_NE(document->RecoveryFile(), nullptr);
  ASSERT_NE(second->RecoveryFile(), nullptr);
  const std::string recovery = document->RecoveryFile()->GetSpecifier();
  EXPECT_NE(recovery, second->RecoveryFile()->GetSpecifier()) << "two documents in the same tick";
  // Month and day, then hour and minute from the fixed time, 5 March 09:05, then the first three
  // digits of tick 1000.
  EXPECT_EQ(fs::path(recovery).filename().string(), "0305-0905-100.qxf") << "three of the tick digits";
  EXPECT_EQ(fs::path(recovery).parent_path().string() + "/", vorne::AutoRecoveryFolder());
  // Just the planted copy may be offered at the end. The single window expected there depends on
  // this document and its copy being gone.
  vorne::DisposeDocument(second);

  const std::string before = ReadBytes(recovery);
  document->SetContents(ReadBytes(Example("02-quadratic-formula.qxf")));
  document->MarkEdited();
  // The last copy was written at tick 1000. Exactly one interval later nothing may happen yet; the
  // single tick added next makes the wait longer than the interval, and the copy is written.
  ticks += vorne::kAutoRecoveryIntervalTicks;
  document->SpendTime();
  EXPECT_EQ(ReadBytes(recovery), before) << "not before the interval has passed";
  ticks += 1;
  document->SpendTime();
  EXPECT_EQ(ReadBytes(recovery), SavedText(*document));
  // The flag has to be cleared with the write, as it marks changes the copy does not hold yet.
  EXPECT_EQ(document->Equation()->m_Status & kStatusRecoveryDirty, 0);

  // What a run that ends abnormally leaves behind; this run ends normally.
  const std::string left = vorne::AutoRecoveryFolder() + "0101-0000-1.qxf";
  // Copied before the close, which deletes the original. The different name keeps the duplicate
  // out of that clean-up.
  fs::copy_file(recovery, left);

  // A normal save and close removes the copy.
  const fs::path saved = home / "saved.qxf";
  // Saved first so that the close finds nothing unsaved. From the close on, the checks use the
  // stored paths and no longer the document.
  ASSERT_TRUE(document->DoAESave(saved.string(), doc::kKindAny));
  EXPECT_TRUE(document->AttemptClose());
  EXPECT_FALSE(fs::exists(recovery));

  // The next start offers what was left.
  alerts->Clear();
  app->CheckAutoRecoveryFilesAt(2'000'000'000);
  // The old copy is used up by the offer; the recovered document gets a recovery file of its own,
  // checked below, so the work still has a copy on disk.
  EXPECT_FALSE(fs::exists(left));
  ASSERT_EQ(app->WindowList().size(), 1u);
  EXPECT_EQ(app->WindowList()[0]->GetDescriptor().rfind("Recovered: ", 0), 0u);
  CEqDocument* recovered = vorne::DocumentOf(app->WindowList()[0]);
  ASSERT_NE(recovered, nullptr);
  EXPECT_EQ(recovered->File(), nullptr) << "saving a recovered equation asks where";
  EXPECT_NE(recovered->RecoveryFile(), nullptr) << "the recovered work is kept again until it is saved";
  // The same equation; the recovered window has a title of its own.
  EXPECT_EQ(WithoutWindowLines(SavedText(*recovered)), WithoutWindowLines(ReadBytes(saved)));
}

// What the user changed in the window is what Save writes.
TEST_F(DocumentSave, SaveWritesTheEquationEditedInTheWindow) {
  const fs::path file = home / "edited.qxf";
  fs::copy_file(Example("01-linear.qxf"), file);
  CEqDocument* document = Open(file.string());
  ASSERT_TRUE(document->Opened());
  vorne::EquationViewPane* view = document->Window()->View();
  ASSERT_NE(view, nullptr);
  // Both must be the same object. If the document kept its own equation, changes made in the
  // window would never reach Save.
  ASSERT_EQ(document->Equation(), view->Edit()) << "the document edits the equation its window shows";
  const std::string before = ReadBytes(file);
  // The change goes through the view, as a user's would, and not through the document's
  // SetContents as in the other tests.
  ASSERT_TRUE(view->SetEquationText(ReadBytes(Example("04-integral.qxf"))));
  document->MarkEdited();
  ASSERT_TRUE(document->DoSave());
  EXPECT_NE(ReadBytes(file), before);
  EXPECT_EQ(ReadBytes(file), SavedText(*document));
}

// Two editors on one file: each document knows the file as it read or last
// wrote it, and a Save over a file another program changed since asks
// first (Save Anyway, Save As, Cancel); a file nobody else changed, or one
// now gone, is saved without a question.
TEST_F(DocumentSave, ASaveOverAFileAnotherEditorChangedAsksFirst) {
  using Change = std::function<void(const fs::path& file, CEqDocument& other)>;
  const Change nothing = [](const fs::path&, CEqDocument&) {};
  // The ASSERT is allowed here because the lambda returns nothing, but when it fails it leaves the
  // lambda only and the test goes on.
  const Change otherSaves = [](const fs::path&, CEqDocument& other) {
    other.SetContents(ReadBytes(Example("02-quadratic-formula.qxf")));
    other.MarkEdited();
    ASSERT_TRUE(other.DoSave());
  };
  // The same bytes under a later time.
  const Change touched = [](const fs::path& file, CEqDocument&) {
    // Only the time differs, so comparing contents alone would not notice this change.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
  };
  // The same bytes and time in a new file renamed over it, as editors save.
  const Change replaced = [](const fs::path& file, CEqDocument&) {
    const fs::path copy = file.string() + ".new";
    fs::copy_file(file, copy);
    // The time is set before the rename, so the path never shows the new file with a different
    // time. With bytes and time alike, just the identity of the file can give the change away.
    fs::last_write_time(copy, fs::last_write_time(file));
    fs::rename(copy, file);
  };
  const Change removed = [](const fs::path& file, CEqDocument&) { fs::remove(file); };
  // Whose text the shared file must hold after the Save: this document's, the other editor's, or
  // what it held at the start.
  enum class Holds { kThis, kOther, kOriginal };
  struct Case {
    const char* name;
    Change change;
    std::vector<std::int16_t> answers;  // empty: no question
    bool saved;
    Holds file;
  };
  // The alert's answers by button number, in the order the question offers them.
  constexpr std::int16_t kSaveAnyway = 1, kSaveAs = 2, kCancel = 3;
  const Case cases[] = {
      {"unchanged", nothing, {}, true, Holds::kThis},
      {"gone", removed, {}, true, Holds::kThis},
      {"another editor saved, cancel", otherSaves, {kCancel}, false, Holds::kOther},
      {"another editor saved, save anyway", otherSaves, {kSaveAnyway}, true, Holds::kThis},
      {"another editor saved, save as", otherSaves, {kSaveAs}, true, Holds::kOther},
      {"touched, cancel", touched, {kCancel}, false, Holds::kOriginal},
      {"replaced alike, cancel", replaced, {kCancel}, false, Holds::kOriginal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = home / "two.qxf";
    const fs::path elsewhere = home / "elsewhere.qxf";
    // Removing a file that is not there is no error, so the first pass is fine. Later passes need
    // it, since copy_file refuses an existing target.
    fs::remove(file);
    fs::remove(elsewhere);
    fs::copy_file(Example("01-linear.qxf"), file);
    const std::string original = ReadBytes(file);
    // Both documents open the file before the change, so each starts out knowing the same
    // original.
    CEqDocument* self = Open(file.string());
    CEqDocument* other = Open(file.string());
    ASSERT_TRUE(self->Opened() && other->Opened());
    c.change(file, *other);
    // Taken before this document saves, so that Cancel and Save As can be shown to leave the other
    // editor's bytes alone.
    const std::string byOther = ReadBytes(file);
    self->SetContents(ReadBytes(Example("04-integral.qxf")));
    self->MarkEdited();
    alerts->Clear();
    alerts->ScriptAnswers(c.answers);
    dialogs->ScriptPutFile(
        [&](vorne::ui::PutFileArea&, std::string& where, std::string& name, vorne::ui::PutFileClient&) {
          where = home.string();
          name = elsewhere.filename().string();
          return vorne::ui::PutFileReply{true, where, name};
        });
    EXPECT_EQ(self->DoSave(), c.saved);
    // One alert for each scripted answer: none for the unchanged and the missing file, exactly one
    // for the others.
    EXPECT_EQ(alerts->Shown().size(), c.answers.size());
    for (const vorne::AlertRecord& shown : alerts->Shown()) EXPECT_EQ(shown.alertId, 133);
    EXPECT_EQ(self->IsModified(), !c.saved);
    // The text is taken after the save, when the document has the name and state it was written
    // with.
    const std::string expected = c.file == Holds::kThis    ? SavedText(*self)
                                 : c.file == Holds::kOther ? byOther
                                                           : original;
    EXPECT_EQ(ReadBytes(file), expected);
    if (c.answers == std::vector<std::int16_t>{kSaveAs}) {
      EXPECT_EQ(ReadBytes(elsewhere), SavedText(*self));
    }
    // What this document wrote is what it knows: its next Save asks nothing.
    if (c.saved) {
      // After Save As this second Save goes to the new file, after the other answers to the shared
      // one. Either way the document must have noted its own write, or it would take that for
      // someone else's change.
      alerts->Clear();
      self->MarkEdited();
      EXPECT_TRUE(self->DoSave());
      EXPECT_TRUE(alerts->Shown().empty());
    }
    vorne::DisposeDocument(self);
    vorne::DisposeDocument(other);
  }
}
