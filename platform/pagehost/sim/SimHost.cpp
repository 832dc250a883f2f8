/*
 * Carries out the host's operations on documents held in memory and records what would be shown to
 * a user, such as alerts and dialogs. Documents sit in m_Documents with the front one first;
 * operations find theirs by id and edit its SimDocumentState in place. BeginCommandSequence copies
 * that state: ending the outermost sequence turns the copy into an undo step, aborting puts it
 * back. The place gun and the selections lie outside the state, so snapshots do not cover them and
 * they are cleared separately. Many editing steps ask StepFails first, which lets a chosen step
 * fail on demand.
 */
#include "platform/pagehost/sim/SimHost.h"

#include "platform/core/FileReplace.h"
#include "platform/pagehost/HostFiles.h"
#include "platform/pagehost/sim/SimDialogSession.h"
#include "platform/ui/Registrar.h"

#include <algorithm>

namespace vorne::pagehost::sim {

namespace {

// Largest document file the simulated host opens.
constexpr std::size_t kMaxDocumentFileBytes = std::size_t{16} << 20;

// "/a/b.doc" gives "b.doc". A path without a slash comes back whole, and one that ends in a slash
// gives an empty name.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The link state is what the disk says at this moment. A file that appears or vanishes later
// changes nothing until Relink, UnembedLink or UpdateLink looks again.
LinkInfo LinkTo(const std::string& path) {
  return {path, BaseName(path), PathExists(path) ? LinkState::kLinked : LinkState::kMissing};
}

bool IsParagraphEnd(char32_t c) { return c == U'\r' || c == U'\n' || c == U'\u2029'; }

// The result doubles as an index into story.anchors: it is the slot of the first anchor at or
// after `position`. With * for the anchor character, "a*b*" and position 3 give 1, the second
// anchor. The position must lie within 0 and the text's length.
std::int32_t AnchorsBefore(const SimStory& story, std::int32_t position) {
  return static_cast<std::int32_t>(std::count(story.text.begin(), story.text.begin() + position, kAnchorCharacter));
}

// Characters inserted at `position` push the marks after it on; inserted
// inside a mark they join it.
void MarksForInsert(SimStory& story, std::int32_t position, std::int32_t count) {
  for (SimTextMark& m : story.marks) {
    // For 3 characters inserted at 2, the mark [2, 5) becomes [5, 8), because text put right
    // before a mark stays outside it. Inserted at 3 they give [2, 8), and at 5 the mark stays [2,
    // 5).
    if (m.start >= position) m.start += count;
    // The start tested here is already the moved one. The second condition therefore catches an
    // empty mark sitting exactly at `position`, whose end has to travel with its start.
    if (m.end > position || (m.end == position && m.start > position)) m.end += count;
  }
}

void MarksForErase(SimStory& story, std::int32_t from, std::int32_t to) {
  // Positions inside the erased range fall back to `from`, and those behind it move up by its
  // length. Erasing [3, 6) turns the mark [2, 8) into [2, 5).
  const auto moved = [&](std::int32_t x) { return x <= from ? x : (x >= to ? x - (to - from) : from); };
  for (SimTextMark& m : story.marks) {
    m.start = moved(m.start);
    m.end = moved(m.end);
  }
  // A mark that lay wholly inside the erased range has collapsed to an empty one, as [4, 5)
  // becomes [3, 3) when [3, 6) goes, and is dropped.
  std::erase_if(story.marks, [](const SimTextMark& m) { return m.end <= m.start; });
}

}  // namespace

SimHost::SimHost() = default;
SimHost::~SimHost() = default;

// ---- Documents

SimHost::Document* SimHost::Find(DocumentId document) {
  // The result points into m_Documents, so do not keep it across a call that adds, removes or
  // reorders documents. Callers hold on to the id and look it up again.
  for (Document& d : m_Documents)
    if (d.id == document) return &d;
  return nullptr;
}

const SimHost::Document* SimHost::Find(DocumentId document) const {
  for (const Document& d : m_Documents)
    if (d.id == document) return &d;
  return nullptr;
}

void SimHost::Signal(DocumentSignal signal, DocumentId document) {
  // Working on a copy also means that a handler added during this signal is not called for it.
  const auto handlers = m_SignalHandlers;  // a handler may add handlers
  for (const auto& handler : handlers) handler(signal, document);
}

DocumentId SimHost::NewDocument() {
  // No document exists yet at this point, so the signal carries kNoDocument. The later two carry
  // the new id.
  Signal(kSignalBeforeNew, kNoDocument);
  Document doc;
  doc.id = m_NextDocument++;
  doc.name = "Untitled-" + std::to_string(++m_Untitled);
  m_Documents.insert(m_Documents.begin(), std::move(doc));
  // The id is taken by value before the handlers run, since one of them may bring another document
  // to the front.
  const DocumentId id = m_Documents.front().id;
  Signal(kSignalDuringNew, id);
  Signal(kSignalAfterNew, id);
  return id;
}

std::optional<DocumentId> SimHost::OpenDocument(const std::string& path) {
  // This signal goes out before the file is looked at. When the file cannot be read or parsed, no
  // further open signal follows and no document id is used up.
  Signal(kSignalBeforeOpen, kNoDocument);
  const FileReadResult file = ReadRegularFile(path, kMaxDocumentFileBytes);
  std::optional<SimDocumentState> state = file.ok() ? ReadSimDocument(file.bytes) : std::nullopt;
  if (!state) return std::nullopt;
  Document doc;
  doc.id = m_NextDocument++;
  doc.name = BaseName(path);
  doc.file = path;
  doc.state = std::move(*state);
  m_Documents.insert(m_Documents.begin(), std::move(doc));
  const DocumentId id = m_Documents.front().id;
  Signal(kSignalDuringOpen, id);
  Signal(kSignalAfterOpen, id);
  return id;
}

bool SimHost::WriteTo(const Document& doc, const std::string& path) {
  // ReplaceFileContents reports through a string, and an empty one counts as success here.
  return ReplaceFileContents(path, WriteSimDocument(doc.state)).empty();
}

// A document without a file is refused before any signal is sent; it needs SaveDocumentAs first.
bool SimHost::SaveDocument(DocumentId document) {
  Document* doc = Find(document);
  if (!doc || !doc->file) return false;
  // The signal comes before the state is written out, so changes made by its handlers end up in
  // the file. If writing fails, the after signal is left out and the modified flag stays.
  Signal(kSignalBeforeSave, document);
  if (!WriteTo(*doc, *doc->file)) return false;
  doc->modified = false;
  Signal(kSignalAfterSave, document);
  return true;
}

bool SimHost::SaveDocumentAs(DocumentId document, const std::string& path) {
  Document* doc = Find(document);
  if (!doc) return false;
  Signal(kSignalBeforeSaveAs, document);
  if (!WriteTo(*doc, path)) return false;
  // The document takes on the new path and name after the write has succeeded. A failed write
  // leaves it tied to its old file.
  doc->file = path;
  doc->name = BaseName(path);
  doc->modified = false;
  Signal(kSignalAfterSaveAs, document);
  return true;
}

// The document keeps its own file, name and modified flag, because the copy is written on the
// side.
bool SimHost::SaveDocumentCopy(DocumentId document, const std::string& path) {
  const Document* doc = Find(document);
  if (!doc) return false;
  Signal(kSignalBeforeSaveACopy, document);
  Signal(kSignalDuringSaveACopy, document);
  if (!WriteTo(*doc, path)) return false;
  Signal(kSignalAfterSaveACopy, document);
  return true;
}

bool SimHost::RevertDocument(DocumentId document) {
  Document* doc = Find(document);
  if (!doc || !doc->file) return false;
  // The file is read and parsed before anything is signalled or changed, so a damaged or missing
  // file leaves the document and its undo steps as they were.
  const FileReadResult file = ReadRegularFile(*doc->file, kMaxDocumentFileBytes);
  std::optional<SimDocumentState> state = file.ok() ? ReadSimDocument(file.bytes) : std::nullopt;
  if (!state) return false;
  Signal(kSignalBeforeRevert, document);
  doc->state = std::move(*state);
  // The undo and redo steps are snapshots from before the revert. Dropping them means that a
  // revert cannot be undone.
  doc->undo.clear();
  doc->redo.clear();
  doc->modified = false;
  Signal(kSignalAfterRevert, document);
  return true;
}

// Open sequences are aborted first, while their document can still be found. Looking at the front
// sequence is enough, because BeginCommandSequence admits one document at a time.
bool SimHost::CloseDocument(DocumentId document) {
  if (!Find(document)) return false;
  while (!m_Sequences.empty() && m_Sequences.front().document == document) AbortCommandSequence();
  Signal(kSignalBeforeClose, document);
  // Handlers of the before signal can still look the document up, while those of the after signal
  // get an id that Find no longer knows. The selections are cleaned in between, so they hold no
  // reference to the closed document.
  std::erase_if(m_Documents, [document](const Document& d) { return d.id == document; });
  std::erase_if(m_LayoutSelection, [document](const ItemRef& r) { return r.document == document; });
  if (m_TextSelection && m_TextSelection->document == document) m_TextSelection.reset();
  Signal(kSignalAfterClose, document);
  return true;
}

void SimHost::BringToFront(DocumentId document) {
  auto it = std::find_if(m_Documents.begin(), m_Documents.end(), [&](const Document& d) { return d.id == document; });
  // The rotation keeps the order of the other documents: bringing C of A, B, C to the front gives
  // C, A, B. No signal is sent, and an unknown id changes nothing.
  if (it != m_Documents.end()) std::rotate(m_Documents.begin(), it, it + 1);
}

DocumentId SimHost::FrontDocument() const { return m_Documents.empty() ? kNoDocument : m_Documents.front().id; }

// The ids come front to back, in the order of m_Documents.
std::vector<DocumentId> SimHost::Documents() const {
  std::vector<DocumentId> ids;
  for (const Document& d : m_Documents) ids.push_back(d.id);
  return ids;
}

std::string SimHost::DocumentName(DocumentId document) const {
  const Document* doc = Find(document);
  return doc ? doc->name : std::string();
}

std::optional<std::string> SimHost::DocumentFile(DocumentId document) const {
  const Document* doc = Find(document);
  return doc ? doc->file : std::nullopt;
}

// Saved means here that the document has a file. It may still hold changes the file lacks, which
// IsDocumentModified tells.
bool SimHost::IsDocumentSaved(DocumentId document) const {
  const Document* doc = Find(document);
  return doc && doc->file.has_value();
}

bool SimHost::IsDocumentModified(DocumentId document) const {
  const Document* doc = Find(document);
  return doc && doc->modified;
}

// The pointer leads to the live state, so later edits show through it. Copy the state to compare
// before and after.
const SimDocumentState* SimHost::StateOf(DocumentId document) const {
  const Document* doc = Find(document);
  return doc ? &doc->state : nullptr;
}

// Touches neither the file path nor the modified flag. SaveDocumentAs later overwrites the name
// with that of the file.
void SimHost::SetDocumentName(DocumentId document, const std::string& name) {
  if (Document* doc = Find(document)) doc->name = name;
}

// Sets the flag and leaves the undo list alone. Undo steps come from command sequences, so an edit
// made outside one cannot be undone by itself.
void SimHost::Changed(DocumentId document) {
  if (Document* doc = Find(document)) doc->modified = true;
}

// ---- Items

SimItem* SimHost::FindItem(const ItemRef& item) {
  Document* doc = Find(item.document);
  if (!doc) return nullptr;
  auto it = doc->state.items.find(item.item);
  return it == doc->state.items.end() ? nullptr : &it->second;
}

const SimItem* SimHost::FindItem(const ItemRef& item) const {
  const Document* doc = Find(item.document);
  if (!doc) return nullptr;
  auto it = doc->state.items.find(item.item);
  return it == doc->state.items.end() ? nullptr : &it->second;
}

ItemRef SimHost::NewItem(DocumentId document, SimItem item) {
  Document* doc = Find(document);
  if (!doc) return {};
  // The counter is part of the state and goes back with it on undo or abort. If item 5 is added
  // and undone, the next item added is 5 again.
  const ItemId id = doc->state.nextItem++;
  // The item is listed under its id and nowhere else. Callers must add it to the page, a parent's
  // children or an anchor, or it stays unplaced.
  doc->state.items.emplace(id, std::move(item));
  Changed(document);
  return {document, id};
}

ItemRef SimHost::AddTextFrame(DocumentId document, const PageRect& bounds, std::u32string_view text) {
  Document* doc = Find(document);
  if (!doc) return {};
  const StoryId story = doc->state.nextStory++;
  std::u32string plain(text);
  // A new story has an empty anchor list, and the list must match the anchor characters of the
  // text one for one. Anchor characters in the given text are therefore taken out.
  std::erase(plain, kAnchorCharacter);
  doc->state.stories[story] = SimStory{plain, {}, {}};
  SimItem frame;
  frame.kind = ItemKind::kTextFrame;
  frame.bounds = bounds;
  frame.story = story;
  const ItemRef ref = NewItem(document, frame);
  Find(document)->state.pageItems.push_back(ref.item);
  return ref;
}

ItemRef SimHost::AddEmptyFrame(DocumentId document, const PageRect& bounds) {
  SimItem frame;
  frame.bounds = bounds;
  const ItemRef made = NewItem(document, frame);
  // The end of pageItems is the front of the page, so the new frame lies over the earlier ones and
  // ItemAt finds it first.
  if (made.IsValid()) Find(document)->state.pageItems.push_back(made.item);
  return made;
}

// Adds to the graphics already in the frame, where ReplaceGraphic would remove them. The file need
// not exist: the graphic is then made with a missing link.
ItemRef SimHost::AddGraphic(const ItemRef& frame, const std::string& path) {
  SimItem* f = FindItem(frame);
  if (!f || f->kind != ItemKind::kFrame) return {};
  SimItem graphic;
  graphic.kind = ItemKind::kGraphic;
  graphic.parent = frame.item;
  graphic.bounds = f->bounds;
  graphic.link = LinkTo(path);
  const ItemRef made = NewItem(frame.document, graphic);
  FindItem(frame)->children.push_back(made.item);
  return made;
}

std::vector<ItemId> SimHost::TopLevelItems(DocumentId document) const {
  const Document* doc = Find(document);
  return doc ? doc->state.pageItems : std::vector<ItemId>{};
}

std::vector<ItemId> SimHost::Children(const ItemRef& item) const {
  const SimItem* it = FindItem(item);
  return it ? it->children : std::vector<ItemId>{};
}

// An invalid reference comes back for items on the page, anchored or unplaced, and also for an
// item that does not exist.
ItemRef SimHost::Parent(const ItemRef& item) const {
  const SimItem* it = FindItem(item);
  return it && it->parent != kInvalidItemId ? ItemRef{item.document, it->parent} : ItemRef{};
}

std::optional<ItemKind> SimHost::KindOf(const ItemRef& item) const {
  const SimItem* it = FindItem(item);
  return it ? std::optional<ItemKind>(it->kind) : std::nullopt;
}

std::optional<PageRect> SimHost::Bounds(const ItemRef& item) const {
  const SimItem* it = FindItem(item);
  return it ? std::optional<PageRect>(it->bounds) : std::nullopt;
}

// Moves this item alone. Its children keep their bounds, unlike in PlaceItem, which passes the new
// bounds on to them.
bool SimHost::SetBounds(const ItemRef& item, const PageRect& bounds) {
  if (StepFails()) return false;
  SimItem* it = FindItem(item);
  if (!it) return false;
  it->bounds = bounds;
  Changed(item.document);
  return true;
}

// Takes the item out of wherever it sits (page, parent or anchor), leaving
// it unplaced; an anchor takes its character with it.
void SimHost::RemoveFromPlace(Document& doc, ItemId id) {
  // The id must exist, since at() throws otherwise. The caller checks this beforehand.
  SimItem& item = doc.state.items.at(id);
  std::erase(doc.state.pageItems, id);
  if (item.parent != kInvalidItemId) {
    std::erase(doc.state.items.at(item.parent).children, id);
    item.parent = kInvalidItemId;
  }
  for (auto& [storyId, story] : doc.state.stories) {
    auto at = std::find(story.anchors.begin(), story.anchors.end(), id);
    if (at == story.anchors.end()) continue;
    // The place in the anchor list tells which anchor character belongs to the item. With * for
    // that character, an item second in the list of "a*b*" has index 1, and the loop stops at the
    // character at 3.
    const auto index = at - story.anchors.begin();
    story.anchors.erase(at);
    std::int64_t seen = -1;
    for (std::size_t i = 0; i < story.text.size(); ++i)
      if (story.text[i] == kAnchorCharacter && ++seen == index) {
        // List entry and character go together, and the marks close up over the gap. If one went
        // without the other, later lookups by AnchorsBefore would give the wrong item.
        story.text.erase(i, 1);
        MarksForErase(story, static_cast<std::int32_t>(i), static_cast<std::int32_t>(i) + 1);
        break;
      }
  }
  std::erase_if(m_LayoutSelection, [&](const ItemRef& r) { return r.document == doc.id && r.item == id; });
}

// Removes the item and its descendants from the item map, children first. It does not touch the
// page list, the parent's children or an anchor that names the item, so callers have to detach it
// beforehand. The story of a text frame stays in the document.
void SimHost::EraseTree(Document& doc, ItemId id) {
  const std::vector<ItemId> children = doc.state.items.at(id).children;
  for (ItemId child : children) EraseTree(doc, child);
  doc.state.items.erase(id);
}

bool SimHost::DeleteItem(const ItemRef& item) {
  // The step is counted before the arguments are checked, here and in the other editing functions,
  // so a call with a bad item uses up a step as well.
  if (StepFails()) return false;
  Document* doc = Find(item.document);
  if (!doc || !doc->state.items.count(item.item)) return false;
  RemoveFromPlace(*doc, item.item);
  EraseTree(*doc, item.item);
  // The place gun is not part of the state and would go on naming the deleted item.
  if (doc->placeGun == item) doc->placeGun = {};
  Changed(item.document);
  return true;
}

// Gives a frame holding one graphic, both with default bounds and not yet on the page. PlaceItem,
// AnchorItem or LoadPlaceGun can take the frame from here.
ItemRef SimHost::ImportFile(DocumentId document, const std::string& path) {
  if (StepFails()) return {};
  if (!Find(document) || !PathExists(path)) return {};
  const ItemRef frame = NewItem(document, SimItem{});
  SimItem graphic;
  graphic.kind = ItemKind::kGraphic;
  graphic.parent = frame.item;
  graphic.link = LinkTo(path);
  const ItemRef made = NewItem(document, graphic);
  FindItem(frame)->children.push_back(made.item);
  return frame;
}

// Counts as two host steps, one for the import and one for the placing. If the second fails, the
// imported frame stays unplaced in the state until an enclosing sequence is aborted.
ItemRef SimHost::PlaceFileInFrame(DocumentId document, const std::string& path, const PageRect& bounds) {
  const ItemRef frame = ImportFile(document, path);
  if (!frame.IsValid() || !PlaceItem(frame, bounds)) return {};
  return frame;
}

ItemRef SimHost::ReplaceGraphic(const ItemRef& frame, const std::string& path) {
  if (StepFails()) return {};
  Document* doc = Find(frame.document);
  SimItem* f = FindItem(frame);
  // The conditions are checked before the old graphics go, so a missing file leaves the frame with
  // what it had.
  if (!doc || !f || f->kind != ItemKind::kFrame || !PathExists(path)) return {};
  // A copy is needed because RemoveFromPlace takes each child out of the frame's own list while
  // the loop runs.
  const std::vector<ItemId> old = f->children;
  for (ItemId child : old) {
    RemoveFromPlace(*doc, child);
    EraseTree(*doc, child);
  }
  SimItem graphic;
  graphic.kind = ItemKind::kGraphic;
  graphic.parent = frame.item;
  graphic.bounds = f->bounds;
  graphic.link = LinkTo(path);
  const ItemRef made = NewItem(frame.document, graphic);
  FindItem(frame)->children.push_back(made.item);
  return made;
}

bool SimHost::ReplaceItem(const ItemRef& old, const ItemRef& replacement) {
  if (StepFails()) return false;
  Document* doc = Find(old.document);
  SimItem* gone = FindItem(old);
  SimItem* made = FindItem(replacement);
  // Both items must exist, differ and belong to one document. A graphic cannot be the replacement,
  // as it would end up on the page or in a list without a frame of its own.
  if (!doc || !gone || !made || old == replacement || replacement.document != old.document ||
      made->kind == ItemKind::kGraphic)
    return false;
  // An item cannot take the place of one inside itself.
  for (ItemId up = gone->parent; up != kInvalidItemId; up = doc->state.items.at(up).parent)
    if (up == replacement.item) return false;
  const bool onPage = std::count(doc->state.pageItems.begin(), doc->state.pageItems.end(), old.item) > 0;
  const ItemId parent = gone->parent;
  if (!onPage && parent == kInvalidItemId) return false;  // anchored or unplaced: nothing to take the place of
  const PageRect bounds = gone->bounds;
  // The replacement leaves its old place first. This also saves it from the erasing below when it
  // sat inside the old item.
  RemoveFromPlace(*doc, replacement.item);
  made = FindItem(replacement);
  made->bounds = bounds;
  for (ItemId child : made->children) doc->state.items.at(child).bounds = bounds;
  // The slot is looked up after the removal above, which may have shortened this very list. With
  // page items 4, 7, 9, replacing 7 by 9 first gives 4, 7 and then 4, 9, so the stacking position
  // of the old item is kept.
  std::vector<ItemId>& siblings = onPage ? doc->state.pageItems : doc->state.items.at(parent).children;
  *std::find(siblings.begin(), siblings.end(), old.item) = replacement.item;
  made->parent = onPage ? kInvalidItemId : parent;
  gone = FindItem(old);
  // The old item's slot already belongs to the replacement, so there is nothing to detach and
  // EraseTree can follow directly.
  gone->parent = kInvalidItemId;
  EraseTree(*doc, old.item);
  std::erase_if(m_LayoutSelection, [&](const ItemRef& r) { return r == old; });
  if (doc->placeGun == old) doc->placeGun = {};
  Changed(old.document);
  return true;
}

bool SimHost::PlaceItem(const ItemRef& item, const PageRect& bounds) {
  if (StepFails()) return false;
  Document* doc = Find(item.document);
  SimItem* it = FindItem(item);
  if (!doc || !it || it->kind == ItemKind::kGraphic) return false;
  // Leaving the old place first keeps an item that is already on the page from being listed twice.
  // It then goes to the end of the list, so placing also brings it to the front.
  RemoveFromPlace(*doc, item.item);
  it->bounds = bounds;
  // The bounds reach the direct children, which gives the graphic of an imported frame its size.
  for (ItemId child : it->children) doc->state.items.at(child).bounds = bounds;
  doc->state.pageItems.push_back(item.item);
  Changed(item.document);
  return true;
}

// ---- Links

std::optional<LinkInfo> SimHost::LinkOf(const ItemRef& graphic) const {
  const SimItem* it = FindItem(graphic);
  return it ? it->link : std::nullopt;
}

// The new path is stored even when no file is there. The result is then false, but the link has
// changed to a missing one and the document counts as modified.
bool SimHost::Relink(const ItemRef& graphic, const std::string& path) {
  if (StepFails()) return false;
  SimItem* it = FindItem(graphic);
  if (!it || !it->link) return false;
  it->link = LinkTo(path);
  Changed(graphic.document);
  return it->link->state == LinkState::kLinked;
}

bool SimHost::EmbedLink(const ItemRef& graphic) {
  if (StepFails()) return false;
  SimItem* it = FindItem(graphic);
  // Embedding needs a link in the linked state, so a missing or already embedded one is refused.
  // The path and name stay in the link, and the state alone changes.
  if (!it || !it->link || it->link->state != LinkState::kLinked) return false;
  it->link->state = LinkState::kEmbedded;
  Changed(graphic.document);
  return true;
}

// Works on embedded links alone and points them at `path`. As in Relink, false may also mean that
// the link was changed but no file was found there.
bool SimHost::UnembedLink(const ItemRef& graphic, const std::string& path) {
  if (StepFails()) return false;
  SimItem* it = FindItem(graphic);
  if (!it || !it->link || it->link->state != LinkState::kEmbedded) return false;
  it->link = LinkTo(path);
  Changed(graphic.document);
  return it->link->state == LinkState::kLinked;
}

// This is neither counted as a host step nor marked as a modification, though the link state is
// refreshed from the disk even when the result is false.
bool SimHost::UpdateLink(const ItemRef& graphic) {
  SimItem* it = FindItem(graphic);
  Document* doc = Find(graphic.document);
  if (!it || !it->link || it->link->state == LinkState::kEmbedded) return false;
  it->link->state = PathExists(it->link->path) ? LinkState::kLinked : LinkState::kMissing;
  if (it->link->state != LinkState::kLinked) return false;
  // The counts are kept beside the state, so undo does not take them back.
  ++doc->linkUpdates[graphic.item];
  return true;
}

int SimHost::LinkUpdates(const ItemRef& graphic) const {
  const Document* doc = Find(graphic.document);
  if (!doc) return 0;
  auto it = doc->linkUpdates.find(graphic.item);
  return it == doc->linkUpdates.end() ? 0 : it->second;
}

// ---- Stories

SimStory* SimHost::FindStory(DocumentId document, StoryId story) {
  Document* doc = Find(document);
  if (!doc) return nullptr;
  auto it = doc->state.stories.find(story);
  return it == doc->state.stories.end() ? nullptr : &it->second;
}

const SimStory* SimHost::FindStory(DocumentId document, StoryId story) const {
  const Document* doc = Find(document);
  if (!doc) return nullptr;
  auto it = doc->state.stories.find(story);
  return it == doc->state.stories.end() ? nullptr : &it->second;
}

// The ids come in ascending order, as the stories are kept in a std::map.
std::vector<StoryId> SimHost::Stories(DocumentId document) const {
  std::vector<StoryId> ids;
  if (const Document* doc = Find(document))
    for (const auto& [id, story] : doc->state.stories) ids.push_back(id);
  return ids;
}

// Items without a story, such as plain frames, give kNoStory just like unknown items do.
StoryId SimHost::StoryOfFrame(const ItemRef& textFrame) const {
  const SimItem* it = FindItem(textFrame);
  return it ? it->story : kNoStory;
}

std::u32string SimHost::StoryText(DocumentId document, StoryId story) const {
  const SimStory* s = FindStory(document, story);
  return s ? s->text : std::u32string();
}

// Inserts at at.start and ignores at.end, so a range is not replaced; the paste code deletes it
// first. A start equal to the text's length appends.
bool SimHost::InsertText(const TextRange& at, std::u32string_view text) {
  if (StepFails()) return false;
  SimStory* s = FindStory(at.document, at.story);
  // Anchor characters come only with their items (AnchorItem).
  if (!s || at.start < 0 || static_cast<std::size_t>(at.start) > s->text.size() ||
      text.find(kAnchorCharacter) != std::u32string_view::npos)
    return false;
  s->text.insert(static_cast<std::size_t>(at.start), text);
  MarksForInsert(*s, at.start, static_cast<std::int32_t>(text.size()));
  Changed(at.document);
  return true;
}

bool SimHost::DeleteText(const TextRange& range) {
  if (StepFails()) return false;
  Document* doc = Find(range.document);
  SimStory* s = FindStory(range.document, range.story);
  if (!s || range.start < 0 || range.end < range.start || static_cast<std::size_t>(range.end) > s->text.size())
    return false;
  // The two counts bound the anchors inside the range and must be taken while the text is still
  // whole. With anchors at 1, 3 and 6, the range [2, 5) gives 1 and 2, so the second entry goes.
  const std::int32_t first = AnchorsBefore(*s, range.start);
  const std::int32_t last = AnchorsBefore(*s, range.end);
  const std::vector<ItemId> gone(s->anchors.begin() + first, s->anchors.begin() + last);
  s->anchors.erase(s->anchors.begin() + first, s->anchors.begin() + last);
  s->text.erase(static_cast<std::size_t>(range.start), static_cast<std::size_t>(range.end - range.start));
  MarksForErase(*s, range.start, range.end);
  // The items go with their anchor characters. Their list entries are already gone, so EraseTree
  // needs no RemoveFromPlace before it.
  for (ItemId id : gone) {
    std::erase_if(m_LayoutSelection, [&](const ItemRef& r) { return r.document == doc->id && r.item == id; });
    EraseTree(*doc, id);
  }
  Changed(range.document);
  return true;
}

bool SimHost::AnchorItem(const TextRange& at, const ItemRef& item) {
  if (StepFails()) return false;
  Document* doc = Find(at.document);
  SimStory* s = FindStory(at.document, at.story);
  SimItem* it = FindItem(item);
  if (!doc || !s || !it || item.document != at.document || it->kind == ItemKind::kGraphic || at.start < 0 ||
      static_cast<std::size_t>(at.start) > s->text.size())
    return false;
  // An item has one place at a time, so it leaves the page, its parent or its old anchor before it
  // gets the new one.
  RemoveFromPlace(*doc, item.item);
  s = FindStory(at.document, at.story);
  // If the item was anchored in this same story, its removal has shortened the text. The start is
  // read against the text as it is now, so position 3 in a text of 3 that ended with the item's
  // own anchor is refused.
  if (static_cast<std::size_t>(at.start) > s->text.size()) return false;
  // The slot is counted before the character goes in, which keeps the anchor list in text order.
  const std::int32_t index = AnchorsBefore(*s, at.start);
  s->text.insert(s->text.begin() + at.start, kAnchorCharacter);
  MarksForInsert(*s, at.start, 1);
  s->anchors.insert(s->anchors.begin() + index, item.item);
  Changed(at.document);
  return true;
}

// Invalid for a position out of range or one that holds an ordinary character. Otherwise the
// number of anchor characters before the position is the index of its item.
ItemRef SimHost::AnchoredItem(DocumentId document, StoryId story, std::int32_t position) const {
  const SimStory* s = FindStory(document, story);
  if (!s || position < 0 || static_cast<std::size_t>(position) >= s->text.size() ||
      s->text[static_cast<std::size_t>(position)] != kAnchorCharacter)
    return {};
  return {document, s->anchors[static_cast<std::size_t>(AnchorsBefore(*s, position))]};
}

// Looks through the stories for the item and gives the range of its one character. A child of an
// anchored frame has no anchor of its own and gives nothing.
std::optional<TextRange> SimHost::AnchorOf(const ItemRef& item) const {
  const Document* doc = Find(item.document);
  if (!doc) return std::nullopt;
  for (const auto& [id, story] : doc->state.stories) {
    auto at = std::find(story.anchors.begin(), story.anchors.end(), item.item);
    if (at == story.anchors.end()) continue;
    std::int64_t seen = -1;
    const auto index = at - story.anchors.begin();
    for (std::size_t i = 0; i < story.text.size(); ++i)
      if (story.text[i] == kAnchorCharacter && ++seen == index) {
        const auto position = static_cast<std::int32_t>(i);
        return TextRange{item.document, id, position, position + 1};
      }
  }
  return std::nullopt;
}

std::vector<ParagraphRun> SimHost::Paragraphs(DocumentId document, StoryId story) const {
  std::vector<ParagraphRun> runs;
  const SimStory* s = FindStory(document, story);
  if (!s) return runs;
  std::int32_t start = 0;
  for (std::size_t i = 0; i < s->text.size(); ++i)
    if (IsParagraphEnd(s->text[i])) {
      // The closing character belongs to its paragraph. With \r as the end, "ab\rc" gives the runs
      // {0, 3} and {3, 1}. A \r\n pair counts as two ends.
      const auto end = static_cast<std::int32_t>(i) + 1;
      runs.push_back({start, end - start});
      start = end;
    }
  // Text after the last end forms a final run. Text that finishes with an end gets no empty run
  // after it, but an empty story still has one run, {0, 0}.
  if (static_cast<std::size_t>(start) < s->text.size() || runs.empty())
    runs.push_back({start, static_cast<std::int32_t>(s->text.size()) - start});
  return runs;
}

// Gives the first match that lies wholly inside the range. An empty search text finds nothing.
std::optional<TextRange> SimHost::FindText(const TextRange& range, std::u32string_view text) const {
  const SimStory* s = FindStory(range.document, range.story);
  if (!s || text.empty() || range.start < 0 || range.end < range.start ||
      static_cast<std::size_t>(range.end) > s->text.size())
    return std::nullopt;
  const std::u32string_view within = std::u32string_view(s->text).substr(
      static_cast<std::size_t>(range.start), static_cast<std::size_t>(range.end - range.start));
  const std::size_t at = within.find(text);
  if (at == std::u32string_view::npos) return std::nullopt;
  // The match position is relative to the range, so a hit at 3 within [2, 8) starts at 5 in the
  // story.
  const auto start = range.start + static_cast<std::int32_t>(at);
  return TextRange{range.document, range.story, start, start + static_cast<std::int32_t>(text.size())};
}

std::optional<double> SimHost::BaselineShift(const ItemRef& anchored) const {
  const SimItem* it = FindItem(anchored);
  if (!it || !AnchorOf(anchored)) return std::nullopt;
  return it->baselineShift;
}

// The shift has meaning for anchored items, so others are refused. The value stays with the item
// when it is moved elsewhere, but BaselineShift no longer reports it there.
bool SimHost::SetBaselineShift(const ItemRef& anchored, double points) {
  if (StepFails()) return false;
  SimItem* it = FindItem(anchored);
  if (!it || !AnchorOf(anchored)) return false;
  it->baselineShift = points;
  Changed(anchored.document);
  return true;
}

bool SimHost::MarkText(const TextRange& range, std::int32_t mark) {
  if (StepFails()) return false;
  SimStory* s = FindStory(range.document, range.story);
  if (!s || range.start < 0 || range.end <= range.start || static_cast<std::size_t>(range.end) > s->text.size())
    return false;
  std::vector<SimTextMark> kept;
  for (const SimTextMark& m : s->marks) {
    // What sticks out of the range on either side survives, and a mark that spans it leaves two
    // pieces. Marking [4, 6) with 2 inside [2, 8) of value 1 keeps [2, 4) and [6, 8) and adds the
    // new mark between them.
    if (m.start < range.start) kept.push_back({m.start, std::min(m.end, range.start), m.value});
    if (m.end > range.end) kept.push_back({std::max(m.start, range.end), m.end, m.value});
  }
  // Mark 0 means no mark, so it just clears the range. TextMark returns the same 0 where nothing
  // is set.
  if (mark != 0) kept.push_back({range.start, range.end, mark});
  std::sort(kept.begin(), kept.end(), [](const SimTextMark& a, const SimTextMark& b) { return a.start < b.start; });
  s->marks = std::move(kept);
  Changed(range.document);
  return true;
}

std::int32_t SimHost::TextMark(DocumentId document, StoryId story, std::int32_t position) const {
  const SimStory* s = FindStory(document, story);
  if (!s) return 0;
  for (const SimTextMark& m : s->marks)
    if (position >= m.start && position < m.end) return m.value;
  return 0;
}

// ---- Selection

void SimHost::SetSelections(const std::vector<ItemRef>& items, std::optional<TextRange> text) {
  SelectItems(items);
  if (text) {
    // SelectText clears the item selection, so it is put aside and restored. This is how items and
    // text come to be selected together, which the two single functions do not allow.
    const std::vector<ItemRef> kept = m_LayoutSelection;
    SelectText(*text);
    m_LayoutSelection = kept;
  }
}

// Replaces both selections. References to items that do not exist are dropped silently, and the
// rest keep their order.
void SimHost::SelectItems(const std::vector<ItemRef>& items) {
  m_LayoutSelection.clear();
  for (const ItemRef& r : items)
    if (FindItem(r)) m_LayoutSelection.push_back(r);
  m_TextSelection.reset();
}

void SimHost::SelectText(const TextRange& range) {
  const SimStory* s = FindStory(range.document, range.story);
  // A bad range leaves the present selection alone. Start equal to end is accepted and stands for
  // a caret.
  if (!s || range.start < 0 || range.end < range.start || static_cast<std::size_t>(range.end) > s->text.size()) return;
  m_TextSelection = range;
  m_LayoutSelection.clear();
}

// ---- Command sequences

bool SimHost::BeginCommandSequence(DocumentId document, const std::string& name) {
  const Document* doc = Find(document);
  // Sequences nest, but on one document at a time. CloseDocument and AbortCommandSequence rely on
  // this.
  if (!doc || (!m_Sequences.empty() && m_Sequences.front().document != document)) return false;
  // Each level takes its own snapshot, so aborting an inner sequence undoes the inner work and
  // leaves that of the outer one.
  m_Sequences.push_back(OpenSequence{document, name, doc->state});
  return true;
}

bool SimHost::EndCommandSequence() {
  if (m_Sequences.empty()) return false;
  OpenSequence ended = std::move(m_Sequences.back());
  m_Sequences.pop_back();
  if (!m_Sequences.empty()) {
    // An outer sequence without a name takes that of the first named one to end inside it. The
    // inner snapshot is dropped, because the outer one already reaches further back.
    if (m_Sequences.back().name.empty()) m_Sequences.back().name = ended.name;
    return true;
  }
  Document* doc = Find(ended.document);
  if (!doc) return false;
  // A sequence opened only as a bracket that changed nothing leaves no step.
  if (ended.name.empty() && ended.before == doc->state) return true;
  // The state from before the outermost sequence makes the step, so nested sequences undo as one.
  // A named sequence leaves a step even if nothing changed.
  doc->undo.push_back({ended.name, std::move(ended.before)});
  // The redo steps lead on from a state that the new work has replaced.
  doc->redo.clear();
  doc->modified = true;
  return true;
}

// Ends the innermost sequence and returns the document to its state at the beginning of it. Outer
// sequences stay open, and the modified flag is not taken back.
void SimHost::AbortCommandSequence() {
  if (m_Sequences.empty()) return;
  OpenSequence aborted = std::move(m_Sequences.back());
  m_Sequences.pop_back();
  if (Document* doc = Find(aborted.document)) {
    doc->state = std::move(aborted.before);
    // The place gun is outside the snapshot, so it may name an item that the restored state does
    // not have.
    if (doc->placeGun.IsValid() && !doc->state.items.count(doc->placeGun.item)) doc->placeGun = {};
  }
  // Selected items or text may no longer exist in the restored state.
  SelectItems({});
}

bool SimHost::Undo(DocumentId document) {
  Document* doc = Find(document);
  // While a sequence is open its snapshot belongs to the present state, so undo has to wait until
  // it ends.
  if (!doc || !m_Sequences.empty() || doc->undo.empty()) return false;
  UndoStep step = std::move(doc->undo.back());
  doc->undo.pop_back();
  // The present state moves to the redo list under the same name, and the stored one takes its
  // place. The `before` of a redo step thus holds the state after the work.
  doc->redo.push_back({step.name, std::move(doc->state)});
  doc->state = std::move(step.before);
  doc->modified = true;
  SelectItems({});
  return true;
}

// The mirror image of Undo: the step goes back to the undo list with the state from before the
// redo, so the two can alternate without loss.
bool SimHost::Redo(DocumentId document) {
  Document* doc = Find(document);
  if (!doc || !m_Sequences.empty() || doc->redo.empty()) return false;
  UndoStep step = std::move(doc->redo.back());
  doc->redo.pop_back();
  doc->undo.push_back({step.name, std::move(doc->state)});
  doc->state = std::move(step.before);
  doc->modified = true;
  SelectItems({});
  return true;
}

// The names come oldest first, and the last is the step that Undo takes next.
std::vector<std::string> SimHost::UndoNames(DocumentId document) const {
  std::vector<std::string> names;
  if (const Document* doc = Find(document))
    for (const UndoStep& step : doc->undo) names.push_back(step.name);
  return names;
}

// ---- Place gun

bool SimHost::LoadPlaceGun(DocumentId document, const ItemRef& item) {
  if (StepFails()) return false;
  Document* doc = Find(document);
  // The item must exist and belong to this document, but it may already be placed.
  if (!doc || item.document != document || !FindItem(item)) return false;
  doc->placeGun = item;
  return true;
}

ItemRef SimHost::PlaceGunItem(DocumentId document) const {
  const Document* doc = Find(document);
  return doc ? doc->placeGun : ItemRef{};
}

void SimHost::ClearPlaceGun(DocumentId document) {
  Document* doc = Find(document);
  if (!doc || !doc->placeGun.IsValid()) return;
  const ItemId id = doc->placeGun.item;
  // Emptying the gun does not remove an item that has since been put on the page or anchored.
  doc->placeGun = {};
  // An item that never left the gun goes with it.
  const bool placed =
      std::count(doc->state.pageItems.begin(), doc->state.pageItems.end(), id) || AnchorOf({document, id}).has_value();
  // The item may already have vanished from the state through an undo, so its presence is checked
  // before EraseTree, which would throw.
  if (doc->state.items.count(id) && !placed) EraseTree(*doc, id);
}

// ---- Idle tasks

void SimHost::InstallTask(const std::shared_ptr<IdleTask>& task, std::uint32_t delayTicks) {
  m_Tasks.Install(task, m_Clock.Ticks() + delayTicks);
}

void SimHost::UninstallTask(const IdleTask& task) { m_Tasks.Uninstall(task); }

bool SimHost::IsTaskInstalled(const IdleTask& task) const { return m_Tasks.Contains(task); }

std::optional<std::uint32_t> SimHost::NextDueTick() const { return m_Tasks.NextDue(); }

// Takes the earliest task again and again, so tasks installed by a step are run as well. The
// result is false when maxSteps ends the loop with tasks still waiting.
bool SimHost::RunIdleTasks(int maxSteps) {
  for (int step = 0; step < maxSteps && !m_Tasks.Empty(); ++step) {
    const std::shared_ptr<IdleTask> task = m_Tasks.Earliest();  // keeps it alive through its step
    // Instead of waiting, the simulated clock jumps to the due tick. At tick 100, a task due at
    // 160 moves it to 160, while one due at 90 leaves it alone, so time does not run backwards
    // here.
    if (const std::optional<std::uint32_t> due = m_Tasks.NextDue(); *due > m_Clock.Ticks()) m_Clock.SetTicks(*due);
    m_Tasks.RunStep(task, [&] { return m_Clock.Ticks(); });
  }
  return m_Tasks.Empty();
}

// ---- Alerts, texts, actions

void SimHost::InformationAlert(const std::string& text) {
  m_Alerts.push_back({RecordedAlert::Kind::kInformation, text});
}

void SimHost::WarningAlert(const std::string& text) { m_Alerts.push_back({RecordedAlert::Kind::kWarning, text}); }

void SimHost::AddStringTable(std::vector<std::pair<std::string, std::string>> table) {
  m_StringTables.push_back(std::move(table));
}

std::string SimHost::Translate(std::string_view key) const {
  // Tables are searched in the order they were added and the first match wins. A key found in none
  // comes back as its own text.
  for (const auto& table : m_StringTables)
    for (const auto& [k, text] : table)
      if (k == key) return text;
  return std::string(key);
}

// Registering an id again replaces the earlier action. The id is read before the assignment moves
// the contents out of `action`.
void SimHost::RegisterAction(ActionSpec action) { m_Actions[action.id] = std::move(action); }

// Nothing for an unregistered id. Otherwise the action's state function is called afresh; without
// one the default ActionState applies.
std::optional<ActionState> SimHost::StateOfAction(ActionId id) const {
  auto it = m_Actions.find(id);
  if (it == m_Actions.end()) return std::nullopt;
  ActionState state = it->second.state ? it->second.state() : ActionState{};
  if (state.label.empty()) state.label = it->second.name;
  // The host keeps the name it last showed, as its action manager does.
  m_ShownLabels[id] = state.label;
  return state;
}

// Prefers the label from the last StateOfAction call and does not run the state function itself.
// Before such a call the registered name is given.
std::string SimHost::CurrentActionName(ActionId id) const {
  auto shown = m_ShownLabels.find(id);
  if (shown != m_ShownLabels.end()) return shown->second;
  auto it = m_Actions.find(id);
  return it == m_Actions.end() ? std::string() : it->second.name;
}

void SimHost::AddContextMenuItemAt(const std::string& path, ActionId action, double position) {
  // Adding the same path and action again moves the entry instead of doubling it.
  std::erase_if(m_ContextMenu, [&](const MenuEntry& entry) { return entry.path == path && entry.action == action; });
  // The menu stays sorted by position, which the search depends on. Among equal positions the new
  // entry goes last: added at 20 to entries at 10, 20 and 20, it follows them both.
  auto at = std::upper_bound(m_ContextMenu.begin(), m_ContextMenu.end(), position,
                             [](double p, const MenuEntry& entry) { return p < entry.position; });
  m_ContextMenu.insert(at, MenuEntry{path, action, position});
}

void SimHost::RemoveMenuItemsOf(ActionId action) {
  std::erase_if(m_Menu, [&](const MenuEntry& entry) { return entry.action == action; });
  std::erase_if(m_ContextMenu, [&](const MenuEntry& entry) { return entry.action == action; });
}

// ---- Paste through action components

namespace {

// The host's own paste: characters into the text selection, or frames onto
// the front document's page, in one undo step.
class SimPasteComponent : public ActionComponent {
 public:
  explicit SimPasteComponent(SimHost& host) : m_Host(host) {}
  // Needs a front document and a filled clipboard. Whether the text has somewhere to go is found
  // out later, in Pasted.
  ActionState UpdateActionState(ActionId) override {
    ActionState state;
    state.enabled = m_Host.FrontDocument() != kNoDocument && !m_Host.Clipboard().Empty();
    return state;
  }
  void DoAction(ActionId) override {
    const SimClipboard& clip = m_Host.Clipboard();
    const DocumentId document = m_Host.FrontDocument();
    // Refused when there is no front document or a sequence of another document is open. Otherwise
    // a failure halfway through Pasted is rolled back by the abort.
    if (!m_Host.BeginCommandSequence(document, "Paste")) return;
    if (Pasted(clip, document))
      m_Host.EndCommandSequence();
    else
      m_Host.AbortCommandSequence();
  }

 private:
  bool Pasted(const SimClipboard& clip, DocumentId document) {
    // Text on the clipboard takes precedence over frames. CopySelection fills just one of the two.
    if (!clip.text.empty()) {
      const std::optional<TextRange> at = m_Host.TextSelection();
      if (!at || at->document != document) return false;
      // A selected range is deleted first, so the text replaces it. The insertion then goes to the
      // old start, which the deletion did not move.
      if (!at->IsCaret() && !m_Host.DeleteText(*at)) return false;
      if (!m_Host.InsertText({at->document, at->story, at->start, at->start}, clip.text)) return false;
      // The caret ends up behind the pasted characters. With the start at 4 and 3 characters, it
      // stands at 7.
      const auto end = at->start + static_cast<std::int32_t>(clip.text.size());
      m_Host.SelectText({at->document, at->story, end, end});
      return true;
    }
    std::vector<ItemRef> pasted;
    for (const SimClipboard::Frame& frame : clip.frames) {
      // PlaceFileInFrame makes the frame together with its first graphic and needs that file to
      // exist. The loop below therefore picks up child 0 and adds graphics from the second on.
      ItemRef made = frame.graphics.empty() ? m_Host.AddEmptyFrame(document, frame.bounds)
                                            : m_Host.PlaceFileInFrame(document, frame.graphics[0].path, frame.bounds);
      if (!made.IsValid()) return false;
      for (std::size_t i = 0; i < frame.graphics.size(); ++i) {
        const ItemRef graphic =
            i == 0 ? ItemRef{document, m_Host.Children(made).at(0)} : m_Host.AddGraphic(made, frame.graphics[i].path);
        if (!graphic.IsValid()) return false;
        // New graphics start out linked, so one that was embedded when copied is embedded again.
        // This takes a file that can still be found.
        if (frame.graphics[i].state == LinkState::kEmbedded && !m_Host.EmbedLink(graphic)) return false;
      }
      pasted.push_back(made);
    }
    m_Host.SelectItems(pasted);
    return true;
  }

  SimHost& m_Host;
};

}  // namespace

void SimHost::AddActionFilter(std::shared_ptr<ActionFilter> filter) {
  if (!filter) return;
  m_Filters.push_back(filter);
  // The host registers its own actions while it loads its plug-ins, so a
  // filter sees them; here they are registered again as it arrives.
  ComponentClassId componentClass = kHostPasteComponentClass;
  // The values start from the host's own defaults each time, and the filters run again in the
  // order they came. Each sees what the earlier ones changed, and a filter added before is called
  // once more.
  ActionId action = kHostPasteAction;
  std::string name = "Paste", area = "Edit";
  std::int32_t actionType = 0, enablingType = 0;
  bool userEditable = true;
  for (const auto& f : m_Filters)
    f->FilterAction(&componentClass, &action, &name, &area, &actionType, &enablingType, &userEditable);
  // A filter takes over pasting by putting in another component class. If the action id was
  // changed as well, it no longer concerns the host's paste and the class is left alone.
  if (action == kHostPasteAction) m_PasteClass = componentClass;
}

std::unique_ptr<ActionComponent> SimHost::CreateActionComponent(ComponentClassId id) {
  // The host's own paste is tested first, so a class registered under the same id does not hide
  // it. Unknown ids give null.
  if (id == kHostPasteComponentClass) return std::make_unique<SimPasteComponent>(*this);
  auto it = m_ComponentClasses.find(id);
  return it == m_ComponentClasses.end() || !it->second ? nullptr : it->second();
}

bool SimHost::CopySelection() {
  SimClipboard clip;
  for (const ItemRef& item : m_LayoutSelection) {
    const SimItem* it = FindItem(item);
    // One selected item that is not a plain frame makes the whole copy fail, and the old clipboard
    // stays.
    if (!it || it->kind != ItemKind::kFrame) return false;
    SimClipboard::Frame frame{it->bounds, {}};
    for (ItemId child : it->children)
      if (const SimItem* c = FindItem({item.document, child}); c && c->link) frame.graphics.push_back(*c->link);
    clip.frames.push_back(std::move(frame));
  }
  // Text is copied when no frame was. A bare caret has nothing to copy.
  if (clip.frames.empty() && m_TextSelection && !m_TextSelection->IsCaret()) {
    const std::u32string text = StoryText(m_TextSelection->document, m_TextSelection->story);
    // The end is also checked against the text, since InsertText and DeleteText do not adjust the
    // selection and it may reach past a text that has become shorter.
    for (std::int32_t i = m_TextSelection->start; i < m_TextSelection->end && static_cast<std::size_t>(i) < text.size();
         ++i)
      if (text[static_cast<std::size_t>(i)] != kAnchorCharacter) clip.text.push_back(text[static_cast<std::size_t>(i)]);
  }
  if (clip.Empty()) return false;
  m_Clipboard = std::move(clip);
  return true;
}

// True means that the component was enabled and ran. It does not tell whether the paste itself
// went through, as DoAction returns nothing.
bool SimHost::Paste() {
  std::unique_ptr<ActionComponent> component = CreateActionComponent(m_PasteClass);
  if (!component || !component->UpdateActionState(kHostPasteAction).enabled) return false;
  component->DoAction(kHostPasteAction);
  return true;
}

bool SimHost::RunAction(ActionId id) {
  const std::optional<ActionState> state = StateOfAction(id);
  if (!state || !state->enabled) return false;
  // The function is copied out before the call, so an action that registers itself anew does not
  // destroy the function it is running in. An enabled action without one still counts as run.
  const auto run = m_Actions[id].run;
  if (run) run();
  return true;
}

// ---- Dialogs

bool SimHost::RunDialog(ui::ResIDT descriptionId, DialogController& controller, DialogObserver* observer) {
  // A script may open further dialogs, so this one's record is kept by index.
  const std::size_t index = m_Dialogs.size();
  // The record is added before the window is made, so an attempt that yields no window is recorded
  // too.
  m_Dialogs.push_back({descriptionId});
  ui::LWindow* dialog = ui::UReanimator::CreateWindow(descriptionId, nullptr);
  if (!dialog) return false;
  m_Dialogs[index].made = true;
  // The fields are filled before the observer is attached and the window shown.
  controller.InitializeDialogFields(*dialog);
  if (observer) observer->AutoAttach(*dialog);
  dialog->Show();
  // The script works on a copy of the record, because a dialog it opens adds to m_Dialogs and
  // could move the entry.
  RecordedDialog record = m_Dialogs[index];
  if (!m_DialogScripts.empty()) {
    const DialogScript script = std::move(m_DialogScripts.front());
    // The script leaves the queue before it runs, so a dialog opened from within it takes the next
    // one. Without a script the dialog is shown and closed again.
    m_DialogScripts.pop_front();
    SimDialogSession session(*dialog, controller, record);
    script(session);
  }
  if (observer) observer->AutoDetach(*dialog);
  // The script may have closed the dialog already, so it is looked up on the desktop first.
  if (ui::UDesktop::Contains(dialog)) dialog->DoClose();
  m_Dialogs[index] = record;
  return record.applied;
}

// ---- Failures on demand

bool SimHost::StepFails() {
  // Counts the steps whether or not they fail, so a test can learn how many an operation takes and
  // then make each fail in turn.
  ++m_HostSteps;
  if (!m_FailAfter) return false;
  // The number is how many steps still succeed: with 2, two pass and the third fails. The setting
  // is then cleared, so one failure is given and later steps work again.
  if (*m_FailAfter > 0) {
    --*m_FailAfter;
    return false;
  }
  m_FailAfter.reset();
  return true;
}

// ---- Events

ItemRef SimHost::ItemAt(DocumentId document, const PagePoint& where) const {
  const Document* doc = Find(document);
  if (!doc) return {};
  // The list runs back to front, so the search from its end finds the uppermost item. Children are
  // not looked at, so a click on a graphic gives the frame on the page.
  for (auto it = doc->state.pageItems.rbegin(); it != doc->state.pageItems.rend(); ++it) {
    const PageRect& b = doc->state.items.at(*it).bounds;
    // Left and top edges belong to the item, right and bottom do not. A point on the edge shared
    // by two frames side by side hits the right one.
    if (where.x >= b.left && where.x < b.right && where.y >= b.top && where.y < b.bottom) return {document, *it};
  }
  return {};
}

bool SimHost::DispatchPageEvent(const PageEvent& event) {
  // As with signals, the copy lets a handler add others during the event. The first handler that
  // returns true takes the event, and those after it do not see it.
  const auto handlers = m_EventHandlers;
  for (const auto& handler : handlers)
    if (handler(event)) return true;
  return false;
}

}  // namespace vorne::pagehost::sim
