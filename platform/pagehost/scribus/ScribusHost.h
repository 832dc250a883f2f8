#pragma once
// The page-layout host on Scribus 1.5: every operation the scripter can do is
// a request to the script that runs inside Scribus, answered in order over
// the private channel; the rest answers "not available" (false, nothing or
// an invalid item) without a word to Scribus. Idle tasks, actions, the place
// gun and command sequences live here, in the plug-in's own process.
//
// Requests are numbered: the script names the request it answers, and an
// answer to another (one that came after its request was given up on) is
// dropped, so answers never go out of step with requests.
//
// Items: a frame is numbered by the "vorne-id" attribute the script sets on
// it, so an answer finds its frame after the user renamed or moved it; the
// picture inside an image frame is the frame's negated number. A file
// imported and not yet placed is a number of this side's own until it is
// loaded into a frame, which then takes that number.
#include "platform/pagehost/IdleTaskList.h"
#include "platform/pagehost/PageHost.h"
#include "platform/pagehost/scribus/ShimChannel.h"

#include <map>
#include <set>

namespace vorne::pagehost::scribus {

// How long a request may wait for its answer. The script answers at once
// between Scribus's own work, but that work (saving or exporting a large
// document, a machine that stalls it) can hold Scribus for many seconds:
// the plug-in waits for it rather than take a slow Scribus for a failed one.
// Only a Scribus that hangs takes longer.
inline constexpr std::chrono::milliseconds kAnswerWait{2 * 60 * 1000};
// A chooser waits for the user, who may take a while, but not for ever.
inline constexpr std::chrono::milliseconds kUserAnswerWait{30 * 60 * 1000};
// What the script said of a frame, of the selection or of the document in
// front holds this long, unless the script reports what the user did (a
// switch to another document included) or the plug-in changes Scribus
// meantime: the many questions the plug-in asks while it handles one click
// become one request each, and a frame the user moves or changes afterwards
// (without a word to the process) is asked about again.
inline constexpr std::chrono::milliseconds kFactsFreshFor{1000};
// The script checks on the process this often; silence for five of them
// means the process hangs.
inline constexpr std::chrono::milliseconds kHeartbeatEvery{1000};

class ScribusHost : public PageHost {
 public:
  // `answerWait`: how long a request waits for its answer (tests shorten it).
  explicit ScribusHost(ShimChannel& channel, std::chrono::milliseconds answerWait = kAnswerWait);

  // ---- The process's loop: events the script sent (menu choices,
  // double-clicks, saves), handed to the plug-in's handlers.
  void DispatchEvent(const ShimMessage& event);
  // Waits up to `wait` for events and dispatches them; after any, tells
  // the script the process is back in its loop (a heartbeat).
  void PumpEvents(std::chrono::milliseconds wait);
  // Runs every idle task that is due now; the ticks until the next is due.
  // Once a task ran (a request that starts has then reached the editor),
  // the picture a new equation's frame took meanwhile is shown.
  std::optional<std::uint32_t> RunDueTasks();
  std::size_t InstalledTaskCount() const { return m_Tasks.Count(); }
  // Sends the plug-in's menu (actions with their labels and states) to the
  // script, which shows it as the "Vorne" menu; changes to the menu are sent
  // once events have been handled.
  void PublishMenu();
  // Called when the user opens the "Vorne" menu, before it is sent again
  // (menus that are rebuilt before they show).
  void AddMenuListener(std::function<void()> listener) { m_MenuListeners.push_back(std::move(listener)); }
  // Tells the script the process still runs (it restarts one that fell silent).
  void Heartbeat();
  // Shows in Scribus how many requests are under way, and while `waiting`
  // (one waits for the editor to start or to answer by itself) the busy
  // cursor; sent only when it changed.
  void ShowRequestsUnderWay(std::size_t requests, bool waiting);
  // The folders the plug-in writes equation files into: the script loads
  // files from these (and a document's own ".eqdb" folder) only.
  void DeclareResultFolders(const std::vector<std::string>& folders);

  // ---- PageHost
  DocumentId FrontDocument() const override;
  std::vector<DocumentId> Documents() const override;
  // Every document the script has not reported closed (it numbers each
  // document once, by its file, for as long as Scribus runs).
  bool IsDocumentOpen(DocumentId document) const override;
  std::string DocumentName(DocumentId document) const override;
  std::optional<std::string> DocumentFile(DocumentId document) const override;
  bool IsDocumentSaved(DocumentId document) const override;
  bool IsDocumentModified(DocumentId document) const override;
  std::string DocumentExtension() const override { return ".sla"; }
  // File > Save through the scripter, for the document in front only.
  bool SaveDocument(DocumentId document) override;
  // The scripter works on the document in front only.
  bool CanChangeDocumentsBehind() const override { return false; }
  // Every request the script refused, did not answer in time or could not
  // be sent or answered over the channel.
  std::uint64_t FailedRequests() const override { return m_FailedRequests; }

  std::vector<ItemId> TopLevelItems(DocumentId document) const override;
  std::vector<ItemId> Children(const ItemRef& item) const override;
  ItemRef Parent(const ItemRef& item) const override;
  std::optional<ItemKind> KindOf(const ItemRef& item) const override;
  std::optional<PageRect> Bounds(const ItemRef& item) const override;
  // The frame's name in Scribus and its page.
  std::string ItemLabel(const ItemRef& item) const override;
  bool SetBounds(const ItemRef& item, const PageRect& bounds) override;
  bool DeleteItem(const ItemRef& item) override;
  ItemRef PlaceFileInFrame(DocumentId document, const std::string& path, const PageRect& bounds) override;
  ItemRef ReplaceGraphic(const ItemRef& frame, const std::string& path) override;
  // Into a frame with no picture (a new equation's placeholder) Scribus
  // draws the file through Ghostscript, which holds it for a second or
  // more: the script gives the frame the file and the number at once and
  // shows the picture once the request that follows has reached the editor
  // (RunDueTasks), before any change the plug-in makes, or after a short
  // while at the latest, so that the editor's window need not wait for it.
  bool ReplaceItem(const ItemRef& old, const ItemRef& replacement) override;

  std::optional<LinkInfo> LinkOf(const ItemRef& graphic) const override;
  bool Relink(const ItemRef& graphic, const std::string& path) override;
  bool EmbedLink(const ItemRef&) override { return false; }
  bool CanEmbedLinks() const override { return false; }
  bool UnembedLink(const ItemRef&, const std::string&) override { return false; }
  bool UpdateLink(const ItemRef& graphic) override;

  // Stories and anchored items are out of the scripter's reach.
  std::vector<StoryId> Stories(DocumentId) const override { return {}; }
  StoryId StoryOfFrame(const ItemRef&) const override { return kNoStory; }
  std::u32string StoryText(DocumentId, StoryId) const override { return {}; }
  bool InsertText(const TextRange&, std::u32string_view) override { return false; }
  bool DeleteText(const TextRange&) override { return false; }
  bool AnchorItem(const TextRange&, const ItemRef&) override { return false; }
  ItemRef AnchoredItem(DocumentId, StoryId, std::int32_t) const override { return {}; }
  std::optional<TextRange> AnchorOf(const ItemRef&) const override { return std::nullopt; }
  std::vector<ParagraphRun> Paragraphs(DocumentId, StoryId) const override { return {}; }
  std::optional<TextRange> FindText(const TextRange&, std::u32string_view) const override { return std::nullopt; }
  std::optional<double> BaselineShift(const ItemRef&) const override { return std::nullopt; }
  bool SetBaselineShift(const ItemRef&, double) override { return false; }
  bool MarkText(const TextRange&, std::int32_t) override { return false; }
  std::int32_t TextMark(DocumentId, StoryId, std::int32_t) const override { return 0; }

  std::vector<ItemRef> LayoutSelection() const override;
  std::optional<TextRange> TextSelection() const override { return std::nullopt; }
  void SelectItems(const std::vector<ItemRef>& items) override;
  void SelectText(const TextRange&) override {}

  // The scripter has no undo grouping: a sequence only counts its depth.
  bool BeginCommandSequence(DocumentId document, const std::string& name) override;
  bool EndCommandSequence() override;
  void AbortCommandSequence() override;
  bool Undo(DocumentId) override { return false; }
  bool Redo(DocumentId) override { return false; }
  std::vector<std::string> UndoNames(DocumentId) const override { return {}; }

  ItemRef ImportFile(DocumentId document, const std::string& path) override;
  bool LoadPlaceGun(DocumentId document, const ItemRef& item) override;
  ItemRef PlaceGunItem(DocumentId document) const override;
  bool PlaceItem(const ItemRef& item, const PageRect& bounds) override;
  void ClearPlaceGun(DocumentId document) override;

  void InstallTask(const std::shared_ptr<IdleTask>& task, std::uint32_t delayTicks) override;
  void UninstallTask(const IdleTask& task) override;
  bool IsTaskInstalled(const IdleTask& task) const override;
  void ExecuteTaskInMainThread(std::function<void()> work) override { work(); }
  const HostClock& Clock() const override { return m_Clock; }

  void InformationAlert(const std::string& text) override;
  void WarningAlert(const std::string& text) override;
  void AddStringTable(std::vector<std::pair<std::string, std::string>> table) override;
  std::string Translate(std::string_view key) const override;

  void RegisterAction(ActionSpec action) override;
  std::optional<ActionState> StateOfAction(ActionId id) const override;
  // The label the menu shows: the state's, else the name it was registered
  // under (the style-set entries are named by their sets).
  std::string CurrentActionName(ActionId id) const override;
  bool RunAction(ActionId id) override;
  void AddMenuItem(const std::string& path, ActionId action) override;
  void RemoveAction(ActionId id) override;
  void RemoveMenuItem(const std::string& path, ActionId action) override;
  // Scribus's context menus and tool box take no plug-in entries.
  void AddContextMenuItem(const std::string&, ActionId) override {}
  void AddTool(ToolSpec) override {}

  // The plug-in's dialogs show in this process, on the toolkit's modal
  // handler. While one waits for the user the heartbeat goes on, so the
  // script does not take the process for hung; what the script reports
  // meanwhile waits, in order, until the dialog has closed (PumpEvents).
  // A channel that breaks meanwhile closes the dialog as cancelled.
  // Without a toolkit that shows dialogs: an alert says so, and false.
  bool RunDialog(ui::ResIDT descriptionId, DialogController& controller, DialogObserver* observer) override;
  std::optional<std::string> ChooseFolder() override;
  std::optional<std::string> ChooseApplication(const std::string& message) override;

  void AddDocumentSignalHandler(DocumentSignalHandler handler) override;
  void AddPageEventHandler(PageEventHandler handler) override;

 private:
  struct ItemFacts {
    std::string kind;  // "image", "text" or "other"
    PageRect bounds;
    std::string file;  // absolute, normalised; empty when the frame holds none
    std::string name;  // the frame's name in Scribus
    std::string page;  // the number of its page, from 1; empty when on none
  };
  // Has the script show the picture it holds back for a new equation's
  // frame (see ReplaceItem), when it holds one.
  void ShowHeldPicture();
  // One request and its answer; nothing when the script refused it, did not
  // answer within `wait` (zero: the host's own answer wait) or the channel
  // broke, each counted as a failed request.
  std::optional<ShimMessage> Call(const ShimMessage& request, std::chrono::milliseconds wait = {}) const;
  std::optional<ItemFacts> FactsOf(const ItemRef& frame) const;
  void ForgetFacts() const {
    m_Facts.clear();
    m_Selection.reset();
    m_Front.reset();
  }
  // What the script reported since the last request (the user did something
  // in Scribus): kept for the loop, and what the process learnt of Scribus
  // is forgotten, before it answers from what it learnt.
  void TakeReportedEvents() const;
  void RememberFront(DocumentId document) const { m_Front.emplace(std::chrono::steady_clock::now(), document); }
  // `holdPicture`: the script may show the picture a little later (see
  // ReplaceItem); the frame takes the file and the number at once.
  bool LoadIntoFrame(const ItemRef& frame, const std::string& path, ItemId newId, bool holdPicture = false);
  std::string SubmenuOf(const std::string& path) const;

  ShimChannel& m_Channel;
  std::chrono::milliseconds m_AnswerWait;
  mutable std::deque<ShimMessage> m_Events;  // events that came while a request waited
  mutable std::string m_LastRefusal;         // why the script refused the last request
  mutable std::uint64_t m_LastRequest = 0;   // the number of the last request sent
  mutable std::uint64_t m_FailedRequests = 0;
  // Frames' facts by document and number, with when they were asked for.
  mutable std::map<std::pair<DocumentId, ItemId>, std::pair<std::chrono::steady_clock::time_point, ItemFacts>> m_Facts;
  // The selection, asked for as the frames' facts are (kept as long).
  mutable std::optional<std::pair<std::chrono::steady_clock::time_point, std::vector<ItemRef>>> m_Selection;
  // The document in front, from the last answer that named it (kept as long).
  mutable std::optional<std::pair<std::chrono::steady_clock::time_point, DocumentId>> m_Front;
  // Whether the script may hold a new equation's picture back.
  mutable bool m_PictureHeld = false;
  SystemClock m_Clock;
  IdleTaskList m_Tasks;
  std::map<ItemId, std::pair<DocumentId, std::string>> m_Imported;  // not yet placed: document and file
  std::map<DocumentId, ItemRef> m_PlaceGun;
  std::set<DocumentId> m_ClosedDocuments;  // reported closed and not opened again since
  ItemId m_NextImported = 1;
  int m_SequenceDepth = 0;
  std::map<std::string, std::string, std::less<>> m_Strings;
  std::map<ActionId, ActionSpec> m_Actions;
  std::vector<std::pair<std::string, ActionId>> m_Menu;
  bool m_MenuDirty = false;
  std::pair<std::size_t, bool> m_ShownUnderWay{0, false};
  std::vector<std::function<void()>> m_MenuListeners;
  std::vector<DocumentSignalHandler> m_SignalHandlers;
  std::vector<PageEventHandler> m_PageEventHandlers;
};

}  // namespace vorne::pagehost::scribus
