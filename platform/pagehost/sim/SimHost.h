#pragma once
// The simulated page-layout host: documents in memory (saved in the text
// form of SimDocument.h), one undo stack of command sequences per document,
// alerts, dialogs and menus recorded for tests, and a deterministic clock.
// SimDriver plays the user.
#include "platform/pagehost/IdleTaskList.h"
#include "platform/pagehost/PageHost.h"
#include "platform/pagehost/sim/SimClock.h"
#include "platform/pagehost/sim/SimDocument.h"

#include <deque>
#include <map>

namespace vorne::pagehost::sim {

class SimDialogSession;

struct RecordedAlert {
  enum class Kind { kInformation, kWarning } kind = Kind::kInformation;
  std::string text;
  bool operator==(const RecordedAlert&) const = default;
};

struct RecordedDialog {
  ui::ResIDT descriptionId = 0;
  bool made = false;     // the window description existed
  bool applied = false;  // ended with OK after validation
  // The field each refused OK sent the user back to, in order.
  std::vector<ui::PaneIDT> refusedAt;
};

struct MenuEntry {
  std::string path;
  ActionId action = 0;
  double position = 0;  // context menus only
  bool operator==(const MenuEntry&) const = default;
};

// What the host's copy put on the clipboard: characters of a story, or
// frames with the files they show.
struct SimClipboard {
  std::u32string text;
  struct Frame {
    PageRect bounds;
    std::vector<LinkInfo> graphics;
  };
  std::vector<Frame> frames;
  bool Empty() const { return text.empty() && frames.empty(); }
};

// What the user does in one dialog, run while the dialog is open.
using DialogScript = std::function<void(SimDialogSession&)>;

class SimHost : public PageHost {
 public:
  SimHost();
  ~SimHost() override;

  // ---- Document operations of the host's own menus.
  DocumentId NewDocument();
  std::optional<DocumentId> OpenDocument(const std::string& path);
  bool SaveDocument(DocumentId document) override;
  bool SaveDocumentAs(DocumentId document, const std::string& path);
  bool SaveDocumentCopy(DocumentId document, const std::string& path);
  bool RevertDocument(DocumentId document);
  bool CloseDocument(DocumentId document);
  void BringToFront(DocumentId document);
  // Edit > Copy and Edit > Paste. Copy takes the selected frames (not text
  // frames) or else the selected characters (anchors left out); false when
  // there is nothing it can take. Paste runs the action registered for the
  // host's paste, through whichever component class it now names; false
  // when that component is missing or disabled.
  bool CopySelection();
  bool Paste();
  const SimClipboard& Clipboard() const { return m_Clipboard; }
  // The component class the host's paste action is registered with now.
  ComponentClassId PasteComponentClass() const { return m_PasteClass; }

  // ---- Building documents in tests (outside any command sequence these
  // changes are not undoable, as the host's own set-up is not).
  ItemRef AddTextFrame(DocumentId document, const PageRect& bounds, std::u32string_view text);
  // An empty graphic frame on the page.
  ItemRef AddEmptyFrame(DocumentId document, const PageRect& bounds);
  // Adds one more graphic holding the file to a frame (a frame may hold
  // several).
  ItemRef AddGraphic(const ItemRef& frame, const std::string& path);
  // Both selections at once, as when a layout view and a story editor each
  // hold one.
  void SetSelections(const std::vector<ItemRef>& items, std::optional<TextRange> text);
  const SimDocumentState* StateOf(DocumentId document) const;
  // Names a document as another host might (any bytes, separators included).
  void SetDocumentName(DocumentId document, const std::string& name);
  // Plays a host whose scripting reaches only the document in front.
  void SetChangesFrontDocumentOnly(bool frontOnly) { m_FrontDocumentOnly = frontOnly; }
  bool CanChangeDocumentsBehind() const override { return !m_FrontDocumentOnly; }
  // Plays a host that keeps pictures as linked files only.
  void SetEmbeddingAvailable(bool available) { m_EmbeddingUnavailable = !available; }
  bool CanEmbedLinks() const override { return !m_EmbeddingUnavailable; }
  SimClock& Clock() { return m_Clock; }
  const HostClock& Clock() const override { return m_Clock; }

  // ---- Records
  const std::vector<RecordedAlert>& Alerts() const { return m_Alerts; }
  void ClearAlerts() { m_Alerts.clear(); }
  const std::vector<RecordedDialog>& Dialogs() const { return m_Dialogs; }
  const std::vector<MenuEntry>& MenuItems() const { return m_Menu; }
  const std::vector<MenuEntry>& ContextMenuItems() const { return m_ContextMenu; }
  const std::vector<ToolSpec>& Tools() const { return m_Tools; }
  // How often each graphic's link was brought up to date.
  int LinkUpdates(const ItemRef& graphic) const;
  // The answers of the next choosers, in order; a chooser without one is cancelled.
  void ScriptChooser(std::optional<std::string> answer) { m_Choices.push_back(std::move(answer)); }
  int ChoosersShown() const { return m_ChoosersShown; }
  const std::vector<std::string>& ChooserMessages() const { return m_ChooserMessages; }
  // The next dialog runs this script; a dialog without one is cancelled.
  void ScriptDialog(DialogScript script) { m_DialogScripts.push_back(std::move(script)); }

  // ---- Failures on demand: the host step `count` steps from now fails (0:
  // the next one) and changes nothing. Host steps are the calls that change
  // a document or its place gun.
  void FailHostStepAfter(int count) { m_FailAfter = count; }
  bool FailureIsPending() const { return m_FailAfter.has_value(); }
  void CancelFailure() { m_FailAfter.reset(); }
  int HostSteps() const { return m_HostSteps; }

  // ---- Driving (SimDriver uses these)
  // Runs due idle tasks, moving the clock on to the next due one, until none
  // is installed or `maxSteps` steps ran; true when none is left.
  bool RunIdleTasks(int maxSteps);
  bool DispatchPageEvent(const PageEvent& event);
  ItemRef ItemAt(DocumentId document, const PagePoint& where) const;
  std::size_t InstalledTaskCount() const { return m_Tasks.Count(); }
  // The tick the earliest installed task is due at; nothing when none is installed.
  std::optional<std::uint32_t> NextDueTick() const;

  // ---- PageHost
  DocumentId FrontDocument() const override;
  std::vector<DocumentId> Documents() const override;
  std::string DocumentName(DocumentId document) const override;
  std::optional<std::string> DocumentFile(DocumentId document) const override;
  bool IsDocumentSaved(DocumentId document) const override;
  bool IsDocumentModified(DocumentId document) const override;
  std::string DocumentExtension() const override { return kDocumentExtension; }
  std::vector<ItemId> TopLevelItems(DocumentId document) const override;
  std::vector<ItemId> Children(const ItemRef& item) const override;
  ItemRef Parent(const ItemRef& item) const override;
  std::optional<ItemKind> KindOf(const ItemRef& item) const override;
  std::optional<PageRect> Bounds(const ItemRef& item) const override;
  bool SetBounds(const ItemRef& item, const PageRect& bounds) override;
  bool DeleteItem(const ItemRef& item) override;
  ItemRef PlaceFileInFrame(DocumentId document, const std::string& path, const PageRect& bounds) override;
  ItemRef ReplaceGraphic(const ItemRef& frame, const std::string& path) override;
  bool ReplaceItem(const ItemRef& old, const ItemRef& replacement) override;
  std::optional<LinkInfo> LinkOf(const ItemRef& graphic) const override;
  bool Relink(const ItemRef& graphic, const std::string& path) override;
  bool EmbedLink(const ItemRef& graphic) override;
  bool UnembedLink(const ItemRef& graphic, const std::string& path) override;
  bool UpdateLink(const ItemRef& graphic) override;
  std::vector<StoryId> Stories(DocumentId document) const override;
  StoryId StoryOfFrame(const ItemRef& textFrame) const override;
  std::u32string StoryText(DocumentId document, StoryId story) const override;
  bool InsertText(const TextRange& at, std::u32string_view text) override;
  bool DeleteText(const TextRange& range) override;
  bool AnchorItem(const TextRange& at, const ItemRef& item) override;
  ItemRef AnchoredItem(DocumentId document, StoryId story, std::int32_t position) const override;
  std::optional<TextRange> AnchorOf(const ItemRef& item) const override;
  std::vector<ParagraphRun> Paragraphs(DocumentId document, StoryId story) const override;
  std::optional<TextRange> FindText(const TextRange& range, std::u32string_view text) const override;
  std::optional<double> BaselineShift(const ItemRef& anchored) const override;
  bool SetBaselineShift(const ItemRef& anchored, double points) override;
  bool MarkText(const TextRange& range, std::int32_t mark) override;
  std::int32_t TextMark(DocumentId document, StoryId story, std::int32_t position) const override;
  std::vector<ItemRef> LayoutSelection() const override { return m_LayoutSelection; }
  std::optional<TextRange> TextSelection() const override { return m_TextSelection; }
  void SelectItems(const std::vector<ItemRef>& items) override;
  void SelectText(const TextRange& range) override;
  bool BeginCommandSequence(DocumentId document, const std::string& name) override;
  bool EndCommandSequence() override;
  void AbortCommandSequence() override;
  bool Undo(DocumentId document) override;
  bool Redo(DocumentId document) override;
  std::vector<std::string> UndoNames(DocumentId document) const override;
  ItemRef ImportFile(DocumentId document, const std::string& path) override;
  bool LoadPlaceGun(DocumentId document, const ItemRef& item) override;
  ItemRef PlaceGunItem(DocumentId document) const override;
  bool PlaceItem(const ItemRef& item, const PageRect& bounds) override;
  void ClearPlaceGun(DocumentId document) override;
  void InstallTask(const std::shared_ptr<IdleTask>& task, std::uint32_t delayTicks) override;
  void UninstallTask(const IdleTask& task) override;
  bool IsTaskInstalled(const IdleTask& task) const override;
  void ExecuteTaskInMainThread(std::function<void()> work) override { work(); }
  void InformationAlert(const std::string& text) override;
  void WarningAlert(const std::string& text) override;
  void AddStringTable(std::vector<std::pair<std::string, std::string>> table) override;
  std::string Translate(std::string_view key) const override;
  void RegisterAction(ActionSpec action) override;
  std::optional<ActionState> StateOfAction(ActionId id) const override;
  bool RunAction(ActionId id) override;
  void AddMenuItem(const std::string& path, ActionId action) override { m_Menu.push_back({path, action}); }
  void RemoveAction(ActionId id) override { m_Actions.erase(id); }
  void RemoveMenuItem(const std::string& path, ActionId action) override {
    std::erase_if(m_Menu, [&](const MenuEntry& entry) { return entry.path == path && entry.action == action; });
  }
  void AddContextMenuItem(const std::string& path, ActionId action) override {
    m_ContextMenu.push_back({path, action});
  }
  // Adding an item that is there already only moves it.
  void AddContextMenuItemAt(const std::string& path, ActionId action, double position) override;
  void RemoveMenuItemsOf(ActionId action) override;
  std::string CurrentActionName(ActionId id) const override;
  void AddActionFilter(std::shared_ptr<ActionFilter> filter) override;
  void RegisterComponentClass(ComponentClassId id, ActionComponentFactory factory) override {
    m_ComponentClasses[id] = std::move(factory);
  }
  std::unique_ptr<ActionComponent> CreateActionComponent(ComponentClassId id) override;
  void AddTool(ToolSpec tool) override { m_Tools.push_back(std::move(tool)); }
  bool RunDialog(ui::ResIDT descriptionId, DialogController& controller, DialogObserver* observer) override;
  std::optional<std::string> ChooseFolder() override { return NextChoice(); }
  std::optional<std::string> ChooseApplication(const std::string& message) override {
    m_ChooserMessages.push_back(message);
    return NextChoice();
  }
  void AddDocumentSignalHandler(DocumentSignalHandler handler) override { m_SignalHandlers.push_back(handler); }
  void AddPageEventHandler(PageEventHandler handler) override { m_EventHandlers.push_back(handler); }

  static constexpr const char* kDocumentExtension = ".vpage";
  // The undo name of a frame drawn with a tool.
  static constexpr const char* kNewFrameStepName = "New Frame";

 private:
  struct UndoStep {
    std::string name;
    SimDocumentState before;
  };
  struct Document {
    DocumentId id = kNoDocument;
    std::string name;
    std::optional<std::string> file;
    bool modified = false;
    SimDocumentState state;
    std::vector<UndoStep> undo;
    std::vector<UndoStep> redo;
    ItemRef placeGun;
    std::map<ItemId, int> linkUpdates;
  };
  struct OpenSequence {
    DocumentId document = kNoDocument;
    std::string name;
    SimDocumentState before;
  };

  std::optional<std::string> NextChoice() {
    ++m_ChoosersShown;
    if (m_Choices.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(m_Choices.front());
    m_Choices.pop_front();
    return answer;
  }
  Document* Find(DocumentId document);
  const Document* Find(DocumentId document) const;
  SimItem* FindItem(const ItemRef& item);
  const SimItem* FindItem(const ItemRef& item) const;
  SimStory* FindStory(DocumentId document, StoryId story);
  const SimStory* FindStory(DocumentId document, StoryId story) const;
  void Changed(DocumentId document);
  void Signal(DocumentSignal signal, DocumentId document);
  ItemRef NewItem(DocumentId document, SimItem item);
  void RemoveFromPlace(Document& doc, ItemId id);
  void EraseTree(Document& doc, ItemId id);
  bool WriteTo(const Document& doc, const std::string& path);
  // Counts a host step; true when it is the one that is to fail.
  bool StepFails();

  std::vector<Document> m_Documents;  // front first
  DocumentId m_NextDocument = 1;
  int m_Untitled = 0;
  bool m_FrontDocumentOnly = false;
  bool m_EmbeddingUnavailable = false;
  std::vector<OpenSequence> m_Sequences;  // innermost last
  std::optional<int> m_FailAfter;
  int m_HostSteps = 0;
  std::vector<ItemRef> m_LayoutSelection;
  std::optional<TextRange> m_TextSelection;
  IdleTaskList m_Tasks;
  SimClock m_Clock;
  std::vector<RecordedAlert> m_Alerts;
  std::vector<RecordedDialog> m_Dialogs;
  std::deque<DialogScript> m_DialogScripts;
  std::deque<std::optional<std::string>> m_Choices;
  int m_ChoosersShown = 0;
  std::vector<std::string> m_ChooserMessages;
  std::vector<std::vector<std::pair<std::string, std::string>>> m_StringTables;
  std::map<ActionId, ActionSpec> m_Actions;
  std::vector<MenuEntry> m_Menu;
  std::vector<MenuEntry> m_ContextMenu;
  mutable std::map<ActionId, std::string> m_ShownLabels;
  std::vector<std::shared_ptr<ActionFilter>> m_Filters;
  std::map<ComponentClassId, ActionComponentFactory> m_ComponentClasses;
  ComponentClassId m_PasteClass = kHostPasteComponentClass;
  SimClipboard m_Clipboard;
  std::vector<ToolSpec> m_Tools;
  std::vector<DocumentSignalHandler> m_SignalHandlers;
  std::vector<PageEventHandler> m_EventHandlers;
};

}  // namespace vorne::pagehost::sim
