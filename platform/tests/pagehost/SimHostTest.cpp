// The simulated host's own behaviour: its document text, idle tasks, the
// driver's clicks and menus, document signals and stories with anchors.
#include "platform/pagehost/HostFiles.h"
#include "platform/pagehost/HostStream.h"
#include "platform/pagehost/sim/SimDocument.h"
#include "platform/pagehost/sim/SimDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace vorne::pagehost::sim {
namespace {

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/vorne-simhost-XXXXXX";
    if (const char* made = ::mkdtemp(pattern)) m_Path = made;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  std::string File(const std::string& name, const std::string& bytes = "%!PS\n") const {
    std::ofstream(m_Path + "/" + name, std::ios::binary) << bytes;
    return m_Path + "/" + name;
  }
  const std::string& Path() const { return m_Path; }

 private:
  std::string m_Path;
};

TEST(SimDocument, DamagedTextsAreRefused) {
  const std::string good =
      "vorne-page-document 1\nnext 4 2\nitem 1 text 0 0 0 10 10 1 0\nitem 2 frame 0 0 0 5 5 0 0\n"
      "children 2 3\nitem 3 graphic 2 0 0 5 5 0 0\nlink 3 linked /a%20b.eps a%20b.eps\n"
      "page 1\nstory 1 ab\xEF\xBF\xBC"
      "c\nanchors 1 2\nend\n";
  ASSERT_TRUE(ReadSimDocument(good));
  EXPECT_EQ(WriteSimDocument(*ReadSimDocument(good)), good);
  EXPECT_EQ(ReadSimDocument(good)->items.at(3).link->path, "/a b.eps");

  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"another format", replaced("vorne-page-document 1", "vorne-page-document 2")},
      {"no end", good.substr(0, good.size() - 4)},
      {"lines after the end", good + "page 1\n"},
      {"an unknown line", replaced("page 1\n", "page 1\nwhat 1\n")},
      {"a child that is not there", replaced("children 2 3", "children 2 9")},
      {"an item in two places", replaced("page 1\n", "page 1 2\n")},
      {"an anchor without its character", replaced("ab\xEF\xBF\xBC", "ab")},
      {"a character without its anchor", replaced("anchors 1 2", "anchors 1")},
      {"a broken escape", replaced("/a%20b.eps", "/a%2Gb.eps")},
      {"broken UTF-8", replaced("ab\xEF\xBF\xBC", "ab\xEF\xBF")},
      {"an item number beyond next", replaced("next 4 2", "next 3 2")},
      {"a number with junk", replaced("item 1 text 0 0 0 10 10", "item 1 text 0 0 0 10x 10")},
      {"the same item twice", replaced("item 2 frame", "item 1 frame")},
      {"a mark beyond the text", replaced("anchors 1 2\n", "anchors 1 2\nmarks 1 2 9 3\n")},
      {"an empty mark", replaced("anchors 1 2\n", "anchors 1 2\nmarks 1 2 2 3\n")},
      {"a mark without its value", replaced("anchors 1 2\n", "anchors 1 2\nmarks 1 0 2\n")},
  };
  for (const auto& [what, text] : cases) EXPECT_FALSE(ReadSimDocument(text)) << what;
}

// A task that asks for `interval` ticks between its steps and ends after `steps`.
class CountingTask : public IdleTask {
 public:
  CountingTask(std::vector<std::string>* log, std::string name, int steps, std::uint32_t interval)
      : m_Log(log), m_Name(std::move(name)), m_Steps(steps), m_Interval(interval) {}
  std::string TaskName() const override { return m_Name; }
  std::optional<std::uint32_t> RunStep() override {
    m_Log->push_back(m_Name);
    if (--m_Steps <= 0) return std::nullopt;
    return m_Interval;
  }

 private:
  std::vector<std::string>* m_Log;
  std::string m_Name;
  int m_Steps;
  std::uint32_t m_Interval;
};

TEST(SimHost, IdleTasksRunInTheOrderTheyAreDueOnTheSimulatedClock) {
  SimHost host;
  std::vector<std::string> log;
  host.InstallTask(std::make_shared<CountingTask>(&log, "slow", 3, 180), 0);
  host.InstallTask(std::make_shared<CountingTask>(&log, "fast", 2, 100), 50);
  SimDriver driver(host);
  EXPECT_TRUE(driver.RunIdleTasksUntilSettled());
  EXPECT_EQ(log, (std::vector<std::string>{"slow", "fast", "fast", "slow", "slow"}));
  EXPECT_EQ(host.Clock().Ticks(), 360u);

  auto endless = std::make_shared<CountingTask>(&log, "endless", 1000000, 1);
  host.InstallTask(endless, 0);
  EXPECT_FALSE(driver.RunIdleTasksUntilSettled(10));
  host.UninstallTask(*endless);
  EXPECT_TRUE(driver.RunIdleTasksUntilSettled());
}

TEST(SimHost, DocumentOperationsSendTheirSignalsInOrder) {
  TempFolder folder;
  SimHost host;
  std::vector<std::int32_t> signals;
  host.AddDocumentSignalHandler([&](DocumentSignal s, DocumentId) { signals.push_back(s); });
  const DocumentId doc = host.NewDocument();
  EXPECT_EQ(signals, (std::vector<std::int32_t>{3594, 3595, 3596}));
  signals.clear();
  ASSERT_TRUE(host.SaveDocumentAs(doc, folder.Path() + "/a.vpage"));
  ASSERT_TRUE(host.SaveDocument(doc));
  ASSERT_TRUE(host.SaveDocumentCopy(doc, folder.Path() + "/copy.vpage"));
  ASSERT_TRUE(host.RevertDocument(doc));
  ASSERT_TRUE(host.CloseDocument(doc));
  EXPECT_EQ(signals, (std::vector<std::int32_t>{3602, 3603, 3600, 3601, 3604, 3606, 3605, 3607, 3608, 3609, 3610}));
  EXPECT_EQ(host.FrontDocument(), kNoDocument);
  signals.clear();
  EXPECT_TRUE(host.OpenDocument(folder.Path() + "/copy.vpage"));
  EXPECT_EQ(signals, (std::vector<std::int32_t>{3597, 3598, 3599}));
  EXPECT_EQ(host.DocumentName(host.FrontDocument()), "copy.vpage");
  EXPECT_TRUE(host.IsDocumentSaved(host.FrontDocument()));
  EXPECT_FALSE(host.OpenDocument(folder.File("junk.vpage", "not a document")));
}

TEST(SimHost, AnchoredItemsComeAndGoWithTheirCharacters) {
  TempFolder folder;
  SimHost host;
  const DocumentId doc = host.NewDocument();
  const ItemRef frame = host.AddTextFrame(doc, {0, 0, 100, 100}, U"one\rtwo x+y three");
  const StoryId story = host.StoryOfFrame(frame);
  const ItemRef eq = host.ImportFile(doc, folder.File("eq.eps"));
  ASSERT_TRUE(host.AnchorItem({doc, story, 4, 4}, eq));
  EXPECT_EQ(host.AnchoredItem(doc, story, 4), eq);
  EXPECT_EQ(host.AnchorOf(eq), (TextRange{doc, story, 4, 5}));
  EXPECT_EQ(host.Paragraphs(doc, story), (std::vector<ParagraphRun>{{0, 4}, {4, 14}}));
  EXPECT_EQ(host.FindText({doc, story, 0, 18}, U"x+y"), (TextRange{doc, story, 9, 12}));
  EXPECT_EQ(host.FindText({doc, story, 0, 10}, U"x+y"), std::nullopt);
  EXPECT_FALSE(host.InsertText({doc, story, 0, 0}, std::u32string(1, kAnchorCharacter)));
  host.SelectItems({eq});
  ASSERT_TRUE(host.DeleteText({doc, story, 3, 6}));
  EXPECT_FALSE(host.KindOf(eq));
  EXPECT_TRUE(host.LayoutSelection().empty());
  EXPECT_EQ(host.StoryText(doc, story), U"onewo x+y three");
}

TEST(SimHost, TextMarksFollowTheirCharactersAndAreSaved) {
  TempFolder folder;
  SimHost host;
  const DocumentId doc = host.NewDocument();
  const StoryId story = host.StoryOfFrame(host.AddTextFrame(doc, {0, 0, 100, 100}, U"abcdef"));
  ASSERT_TRUE(host.MarkText({doc, story, 1, 4}, 3));  // "bcd"
  EXPECT_FALSE(host.MarkText({doc, story, 4, 4}, 3));
  ASSERT_TRUE(host.AnchorItem({doc, story, 0, 0}, host.ImportFile(doc, folder.File("eq.eps"))));
  ASSERT_TRUE(host.InsertText({doc, story, 3, 3}, U"XY"));  // inside the mark: joins it
  ASSERT_TRUE(host.DeleteText({doc, story, 6, 7}));         // "d" goes
  EXPECT_EQ(host.StoryText(doc, story), U"\uFFFCabXYcef");
  std::string marks;
  for (std::int32_t i = 0; i < 8; ++i) marks += static_cast<char>('0' + host.TextMark(doc, story, i));
  EXPECT_EQ(marks, "00333300");  // "bXYc"
  const std::string path = folder.Path() + "/marked.vpage";
  ASSERT_TRUE(host.SaveDocumentAs(doc, path));
  const std::optional<DocumentId> reopened = host.OpenDocument(path);
  ASSERT_TRUE(reopened);
  EXPECT_TRUE(*host.StateOf(*reopened) == *host.StateOf(doc));
}

TEST(SimHost, SequencesNestAndAnUnnamedOneTakesTheInnerName) {
  SimHost host;
  const DocumentId doc = host.NewDocument();
  const ItemRef text = host.AddTextFrame(doc, {0, 0, 100, 100}, U"ab");
  const StoryId story = host.StoryOfFrame(text);
  const SimDocumentState start = *host.StateOf(doc);
  ASSERT_TRUE(host.BeginCommandSequence(doc, ""));
  EXPECT_TRUE(host.EndCommandSequence());
  EXPECT_TRUE(host.UndoNames(doc).empty());  // an unnamed bracket around nothing

  ASSERT_TRUE(host.BeginCommandSequence(doc, ""));
  ASSERT_TRUE(host.BeginCommandSequence(doc, "Insert"));
  ASSERT_TRUE(host.InsertText({doc, story, 0, 0}, U"x"));
  ASSERT_TRUE(host.EndCommandSequence());
  ASSERT_TRUE(host.BeginCommandSequence(doc, "Broken"));
  ASSERT_TRUE(host.InsertText({doc, story, 0, 0}, U"y"));
  host.AbortCommandSequence();  // only the inner one is undone
  EXPECT_EQ(host.StoryText(doc, story), U"xab");
  EXPECT_FALSE(host.Undo(doc));  // not while a sequence is open
  ASSERT_TRUE(host.EndCommandSequence());
  EXPECT_EQ(host.UndoNames(doc), std::vector<std::string>{"Insert"});
  ASSERT_TRUE(host.Undo(doc));
  EXPECT_TRUE(*host.StateOf(doc) == start);
  EXPECT_FALSE(host.BeginCommandSequence(kNoDocument, "x"));
}

TEST(SimHost, AReplacementTakesTheOldItemsPlace) {
  TempFolder folder;
  SimHost host;
  const DocumentId doc = host.NewDocument();
  const ItemRef first = host.PlaceFileInFrame(doc, folder.File("a.eps"), {0, 0, 10, 10});
  const ItemRef old = host.PlaceFileInFrame(doc, folder.File("b.eps"), {20, 20, 40, 30});
  const ItemRef last = host.AddEmptyFrame(doc, {50, 50, 60, 60});
  const ItemRef made = host.ImportFile(doc, folder.File("c.eps"));
  ASSERT_TRUE(host.ReplaceItem(old, made));
  EXPECT_EQ(host.TopLevelItems(doc), (std::vector<ItemId>{first.item, made.item, last.item}));
  EXPECT_EQ(host.Bounds(made), (PageRect{20, 20, 40, 30}));
  EXPECT_EQ(host.Bounds(ItemRef{doc, host.Children(made).at(0)}), (PageRect{20, 20, 40, 30}));
  EXPECT_FALSE(host.KindOf(old));
  // Only an item on the page or in a frame has a place to give.
  const StoryId story = host.StoryOfFrame(host.AddTextFrame(doc, {0, 0, 1, 1}, U"a"));
  const ItemRef anchored = host.ImportFile(doc, folder.File("d.eps"));
  ASSERT_TRUE(host.AnchorItem({doc, story, 0, 0}, anchored));
  EXPECT_FALSE(host.ReplaceItem(anchored, host.ImportFile(doc, folder.File("e.eps"))));
  EXPECT_FALSE(host.ReplaceItem(made, made));
  EXPECT_FALSE(host.ReplaceItem(ItemRef{doc, host.Children(made).at(0)}, made));   // its own graphic
  EXPECT_FALSE(host.ReplaceItem(made, ItemRef{doc, host.Children(first).at(0)}));  // a graphic is no frame
}

TEST(SimHost, AnInjectedFailureStopsExactlyOneStepAndChangesNothing) {
  TempFolder folder;
  SimHost host;
  const DocumentId doc = host.NewDocument();
  const ItemRef frame = host.PlaceFileInFrame(doc, folder.File("a.eps"), {0, 0, 10, 10});
  const SimDocumentState before = *host.StateOf(doc);
  const int steps = host.HostSteps();
  host.FailHostStepAfter(1);
  EXPECT_TRUE(host.SetBounds(frame, {0, 0, 5, 5}));
  const SimDocumentState between = *host.StateOf(doc);
  EXPECT_FALSE(host.SetBounds(frame, {0, 0, 7, 7}));
  EXPECT_TRUE(*host.StateOf(doc) == between);
  EXPECT_FALSE(host.FailureIsPending());
  EXPECT_TRUE(host.SetBounds(frame, {0, 0, 10, 10}));
  EXPECT_TRUE(*host.StateOf(doc) == before);
  EXPECT_EQ(host.HostSteps(), steps + 3);
}

TEST(SimHost, TheDriverClicksChoosesAndDragsAsAUserWould) {
  TempFolder folder;
  SimHost host;
  SimDriver driver(host);
  const DocumentId doc = host.NewDocument();
  const ItemRef frame = host.PlaceFileInFrame(doc, folder.File("eq.eps"), {10, 10, 50, 30});
  bool enabled = true;
  int runs = 0;
  host.RegisterAction({7, "Edit Equation", [&] { ++runs; }, [&] { return ActionState{enabled, false, ""}; }});
  host.AddMenuItem("Plug-ins:Quorvitex:Edit Equation", 7);
  host.AddContextMenuItem("Quorvitex:Edit Equation", 7);

  EXPECT_FALSE(driver.DoubleClickAt(doc, {20, 20}));
  EXPECT_EQ(host.LayoutSelection(), std::vector<ItemRef>{frame});
  std::vector<PagePoint> heard;
  host.AddPageEventHandler([&](const PageEvent& e) {
    heard.push_back(e.where);
    return e.kind == PageEventKind::kDoubleClick;
  });
  EXPECT_TRUE(driver.DoubleClickAt(doc, {60, 60}));
  EXPECT_EQ(driver.RightClickAt(doc, {20, 20}).size(), 1u);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_TRUE(driver.ChooseMenuItem("Plug-ins:Quorvitex:Edit Equation"));
  EXPECT_TRUE(driver.ChooseContextMenuItem("Quorvitex:Edit Equation"));
  enabled = false;
  EXPECT_FALSE(driver.ChooseMenuItem("Plug-ins:Quorvitex:Edit Equation"));
  EXPECT_TRUE(driver.RightClickAt(doc, {20, 20}).empty());
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(host.StateOfAction(7)->label, "Edit Equation");

  std::optional<PageRect> drawn;
  host.AddTool({"Equation", [&](DocumentId, const PageRect& r) { drawn = r; }});
  EXPECT_TRUE(driver.DragTool("Equation", {1, 2, 3, 4}));
  EXPECT_EQ(drawn, (PageRect{1, 2, 3, 4}));

  // A frame tool gets the frame the host drew, in one undo step with it.
  ItemRef given;
  ToolSpec frames;
  frames.name = "Frames";
  frames.frameAdded = [&](const ItemRef& parent, const ItemRef& made) {
    EXPECT_FALSE(parent.IsValid());
    given = made;
  };
  host.AddTool(frames);
  EXPECT_TRUE(driver.DragTool("Frames", {5, 6, 7, 8}));
  EXPECT_EQ(host.Bounds(given), (PageRect{5, 6, 7, 8}));
  EXPECT_EQ(host.KindOf(given), ItemKind::kFrame);
  EXPECT_EQ(host.UndoNames(doc), std::vector<std::string>{SimHost::kNewFrameStepName});
}

TEST(SimHost, ThePlaceGunKeepsAnItemUntilItIsPlacedOrCleared) {
  TempFolder folder;
  SimHost host;
  const DocumentId doc = host.NewDocument();
  const ItemRef item = host.ImportFile(doc, folder.File("eq.eps"));
  ASSERT_TRUE(host.LoadPlaceGun(doc, item));
  EXPECT_EQ(host.PlaceGunItem(doc), item);
  host.ClearPlaceGun(doc);
  EXPECT_FALSE(host.KindOf(item));  // never placed: gone with the gun
  const ItemRef placed = host.ImportFile(doc, folder.File("eq.eps"));
  ASSERT_TRUE(host.LoadPlaceGun(doc, placed));
  ASSERT_TRUE(host.PlaceItem(host.PlaceGunItem(doc), {0, 0, 10, 10}));
  host.ClearPlaceGun(doc);
  EXPECT_TRUE(host.KindOf(placed));
  EXPECT_FALSE(host.ImportFile(doc, folder.Path() + "/missing.eps").IsValid());
}

TEST(HostFiles, OnlyRegularFilesWithinTheBoundAreRead) {
  TempFolder folder;
  const std::string fifo = folder.Path() + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadRegularFile(fifo, 100).status, FileReadStatus::kNotRegular);  // returns at once
  EXPECT_EQ(ReadRegularFile(folder.Path(), 100).status, FileReadStatus::kNotRegular);
  EXPECT_EQ(ReadRegularFile(folder.File("big", std::string(101, 'x')), 100).status, FileReadStatus::kTooLarge);
  EXPECT_EQ(ReadRegularFile(folder.Path() + "/none", 100).status, FileReadStatus::kMissing);
  const FileReadResult read = ReadRegularFile(folder.File("ok", "hello"), 100);
  EXPECT_TRUE(read.ok());
  EXPECT_EQ(read.bytes, "hello");
}

TEST(HostFiles, NewFilesAndCopiesNeverReplaceWhatIsThere) {
  TempFolder folder;
  const std::string target = folder.Path() + "/new";
  EXPECT_TRUE(WriteNewFile(target, "one"));
  EXPECT_FALSE(WriteNewFile(target, "two"));
  EXPECT_EQ(ReadRegularFile(target, 100).bytes, "one");
  std::filesystem::create_symlink(folder.Path() + "/nowhere", folder.Path() + "/dangling");
  EXPECT_FALSE(WriteNewFile(folder.Path() + "/dangling", "x"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/nowhere"));

  const std::string source = folder.File("source", "bytes");
  EXPECT_TRUE(CopyRegularFileToNew(source, folder.Path() + "/copy", 100));
  EXPECT_EQ(ReadRegularFile(folder.Path() + "/copy", 100).bytes, "bytes");
  EXPECT_FALSE(CopyRegularFileToNew(source, folder.Path() + "/copy", 100));
  EXPECT_FALSE(CopyRegularFileToNew(source, folder.Path() + "/small", 2));
  EXPECT_FALSE(CopyRegularFileToNew(folder.Path(), folder.Path() + "/folder", 100));
  const std::string fifo = folder.Path() + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(CopyRegularFileToNew(fifo, folder.Path() + "/piped", 100));
  // Nothing is left behind by the refusals.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
  EXPECT_EQ(entries, 5u);  // new, dangling, source, copy, fifo
}

TEST(SimHost, ContextMenusKeepTheirItemsInTheOrderOfTheirPositions) {
  SimHost host;
  host.AddContextMenuItemAt("RtMouseLayout:-", 3, 1.9);
  host.AddContextMenuItemAt("RtMouseLayout", 1, 1.0);
  host.AddContextMenuItemAt("RtMouseText", 2, 1.4);
  host.AddContextMenuItemAt("RtMouseLayout", 1, 1.0);  // there already: moved, not doubled
  EXPECT_EQ(host.ContextMenuItems(),
            (std::vector<MenuEntry>{{"RtMouseLayout", 1, 1.0}, {"RtMouseText", 2, 1.4}, {"RtMouseLayout:-", 3, 1.9}}));
  host.AddMenuItem("Main:Plugin", 1);
  host.RemoveMenuItemsOf(1);
  EXPECT_TRUE(host.MenuItems().empty());
  EXPECT_EQ(host.ContextMenuItems().size(), 2u);
  // The action manager keeps the label last shown.
  std::string label = "first";
  host.RegisterAction({5, "name", [] {}, [&] { return ActionState{true, false, label}; }});
  EXPECT_EQ(host.CurrentActionName(5), "name");
  host.StateOfAction(5);
  label = "second";
  EXPECT_EQ(host.CurrentActionName(5), "first");
}

TEST(HostStream, ValuesRoundTripAndBadCountsStopTheStream) {
  HostStreamWriter out;
  out.WriteInt32(-2);
  out.WriteInt16(-300);
  out.WriteString("ünïcode");
  out.WriteInt32(0x7FFFFFFF);  // a string count far beyond any bound
  HostStreamReader in(out.Bytes(), 64);
  EXPECT_EQ(in.ReadInt32(), -2);
  EXPECT_EQ(in.ReadInt16(), -300);
  EXPECT_EQ(in.ReadString(), "ünïcode");
  EXPECT_EQ(in.ReadString(), std::nullopt);
  EXPECT_TRUE(in.HadOverlongString());
  EXPECT_EQ(in.ReadInt16(), std::nullopt);  // the error state stays
  const std::string cutBytes = out.Bytes().substr(0, 5);
  HostStreamReader cut(cutBytes, 64);
  EXPECT_EQ(cut.ReadInt32(), -2);
  EXPECT_EQ(cut.ReadInt16(), std::nullopt);
  EXPECT_FALSE(cut.HadOverlongString());
}

}  // namespace
}  // namespace vorne::pagehost::sim
