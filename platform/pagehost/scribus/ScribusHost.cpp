/*
 * Turns page-layout calls into messages on one channel and reads back what the script in Scribus
 * says. Requests go through Call, which waits for the matching answer and puts events that arrive
 * meanwhile in m_Events; PumpEvents later hands these to the plug-in's handlers, so no handler
 * runs inside a request. Questions about frames, the selection and the front document are answered
 * from short-lived facts, which an event or a changing request wipes. A new file first gets a
 * number from ImportFile and waits in m_Imported until ReplaceItem or PlaceItem loads it into a
 * frame.
 */
#include "platform/pagehost/scribus/ScribusHost.h"

#include "platform/pagehost/HostDialogRunner.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace vorne::pagehost::scribus {

namespace {

// Call takes a message with one of these two verbs for the end of a request; a message with
// another verb is an event and is queued.
constexpr const char* kAnswerVerb = "answer";
constexpr const char* kRefusedVerb = "refused";
// How the script's refusal begins when no frame has the number asked for.
constexpr std::string_view kItemGoneReason = "no item";
// The field that numbers a request; the script names it in its answer.
constexpr const char* kRequestField = "request";
// The field of a "load" that lets the script hold a new frame's picture back.
constexpr const char* kHoldField = "hold";
// The request that has the script show the picture it holds back.
constexpr const char* kShowHeldVerb = "showheld";

std::string ScribusNumber(std::int64_t value) { return std::to_string(value); }

// The whole text must be the number: from_chars stops at the "a" of "12a", so the end check
// refuses it. Empty text, a leading space or "+", and a value beyond 64 bits give nothing too.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Item numbers fit 32 bits and are never 0.
std::optional<ItemId> ParseItemId(std::string_view text) {
  const std::optional<std::int64_t> value = ParseInteger(text);
  // Negative numbers are refused as well: on this side they stand for the picture inside a frame,
  // and the script is sent and sends frame numbers alone.
  if (!value || *value <= 0 || *value > INT32_MAX) return std::nullopt;
  return static_cast<ItemId>(*value);
}

// Empty text gives no parts, but empty parts between separators are kept: "4,,7" gives "4", "" and
// "7". Callers rely on the parse of each part to turn the empty ones away.
std::vector<std::string> SplitScribusList(std::string_view text, char separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    // After the last separator `end` is npos; the length is then larger than what is left, and
    // substr cuts it to the rest of the text.
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<double> ParseCoordinate(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "nan" and "inf". The range is tested in negated form because comparisons
  // with NaN are false, so NaN is refused along with infinities and values of ten million points
  // or more.
  if (error != std::errc() || end != text.data() + text.size() || !(value > -1e7 && value < 1e7)) return std::nullopt;
  return value;
}

// to_chars writes the shortest text that reads back as the same double, with a point whatever the
// locale, so ParseCoordinate can read it: 12.5 becomes "12.5".
std::string Coordinate(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// "left top right bottom" in points.
std::optional<PageRect> ParseRect(std::string_view text) {
  // Exactly one space between numbers: a doubled space makes an empty part, and the count of four
  // no longer fits.
  const std::vector<std::string> parts = SplitScribusList(text, ' ');
  if (parts.size() != 4) return std::nullopt;
  double values[4];
  for (int i = 0; i < 4; ++i) {
    const std::optional<double> value = ParseCoordinate(parts[i]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  // A rectangle without width or height passes, one turned inside out does not: "10 20 10 50" is
  // read, "30 20 10 50" is refused because its right edge lies left of its left edge.
  if (values[2] < values[0] || values[3] < values[1]) return std::nullopt;
  return PageRect{values[0], values[1], values[2], values[3]};
}

std::string PageRectText(const PageRect& r) {
  return Coordinate(r.left) + " " + Coordinate(r.top) + " " + Coordinate(r.right) + " " + Coordinate(r.bottom);
}

// Parts that are no item number are left out and the rest kept in order: "4,x,0,7" gives 4 and 7.
std::vector<ItemId> ParseScribusIds(std::string_view text) {
  std::vector<ItemId> ids;
  for (const std::string& part : SplitScribusList(text, ','))
    if (const std::optional<ItemId> id = ParseItemId(part)) ids.push_back(*id);
  return ids;
}

// Paths reach the plug-in absolute and normalised, whatever the document
// stored; a relative one that slipped through names nothing.
std::string NormalisedPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return {};
  // Works on the text alone and does not look at the disk: "/a/b/../c.pdf" becomes "/a/c.pdf", and
  // symbolic links are not followed.
  return std::filesystem::path(path).lexically_normal().string();
}

// Requests that change no document in Scribus (the menu and the folders are
// the script's own); every other may change a frame. The script holds a new
// equation's picture back through these only.
bool IsQuestion(std::string_view verb) {
  // A verb not listed counts as a change: Call then forgets its facts and, unless the request asks
  // to hold, takes a held picture as shown. A verb that changes a frame must stay off this list,
  // or old bounds and files would be answered until they expire.
  return verb == "item" || verb == "items" || verb == "front" || verb == "docinfo" || verb == "selection" ||
         verb == "heartbeat" || verb == "busy" || verb == "newid" || verb == "menu" || verb == "folders";
}

// The sign tells the two apart: in frame 7 the picture is item -7. FrameOf just flips the sign, so
// it must be given a picture; a frame would turn into its own picture.
bool IsGraphic(const ItemRef& item) { return item.item < 0; }
ItemRef FrameOf(const ItemRef& graphic) { return {graphic.document, -graphic.item}; }

}  // namespace

// The channel is kept by reference, so it must outlive the host.
ScribusHost::ScribusHost(ShimChannel& channel, std::chrono::milliseconds answerWait)
    : m_Channel(channel), m_AnswerWait(answerWait) {}

// Sends one request and reads the channel until its answer, its refusal, the deadline or a broken
// channel. Being const, it works on mutable members, so that the questions of the const interface
// can use it too.
std::optional<ShimMessage> ScribusHost::Call(const ShimMessage& request, std::chrono::milliseconds wait) const {
  // Cleared before anything is sent, so that a reason found after the call belongs to this
  // request; ReplaceItem reads it right after its load has failed.
  m_LastRefusal.clear();
  if (!IsQuestion(request.verb)) {
    ForgetFacts();
    // The script shows a held picture before any change it is asked for.
    if (request.Field(kHoldField) != "1") m_PictureHeld = false;
  }
  const std::string number = std::to_string(++m_LastRequest);
  ShimMessage numbered = request;
  numbered.Set(kRequestField, number);
  if (m_Channel.Send(numbered)) {
    // The deadline is fixed once, so a stream of events cannot stretch the wait: each round gives
    // Receive just the time that is left.
    const auto end = std::chrono::steady_clock::now() + (wait.count() > 0 ? wait : m_AnswerWait);
    while (!m_Channel.IsBroken()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      std::optional<ShimMessage> message = m_Channel.Receive(left);
      // Nothing received does not end the wait by itself; the loop goes round to check the channel
      // and the deadline again.
      if (!message) continue;
      const bool answer = message->verb == kAnswerVerb;
      // Neither an answer nor a refusal, hence an event. It is kept for PumpEvents, since its
      // handlers may send requests of their own while this one still waits.
      if (!answer && message->verb != kRefusedVerb) {
        ForgetFacts();  // the user did something in Scribus
        m_Events.push_back(std::move(*message));
        continue;
      }
      // An answer to an earlier request, which was given up on: dropped.
      if (message->Field(kRequestField) != number) continue;
      if (answer) return message;
      m_LastRefusal = message->Field("why").value_or("");
      break;
    }
  }
  // Reached when sending failed, time ran out, the channel broke or the script refused; in the
  // first three cases m_LastRefusal stays empty.
  ++m_FailedRequests;
  return std::nullopt;
}

// ---- Events

void ScribusHost::PumpEvents(std::chrono::milliseconds wait) {
  // Events that an earlier request left in the queue are handled at once; the channel is waited on
  // only when there are none.
  if (m_Events.empty())
    if (std::optional<ShimMessage> message = m_Channel.Receive(wait)) m_Events.push_back(std::move(*message));
  const bool handled = !m_Events.empty();
  while (!m_Events.empty()) {
    // Taken off the queue before its handlers run. Their requests may append further events, which
    // this same loop then handles in order of arrival.
    const ShimMessage event = std::move(m_Events.front());
    m_Events.pop_front();
    DispatchEvent(event);
  }
  // Sent after the whole queue, so that several events that touched the menu cost one request.
  if (m_MenuDirty) PublishMenu();
  // The script shows the busy cursor from handing over a user's event until
  // the process is back in its loop: say so at once.
  if (handled) Heartbeat();
}

// Hands one message to the handlers for its verb. An unknown verb, such as an answer that came too
// late and was picked up by PumpEvents, does no more than clear the facts.
void ScribusHost::DispatchEvent(const ShimMessage& event) {
  ForgetFacts();
  const auto document = [&]() -> DocumentId {
    const std::optional<std::int64_t> id = ParseInteger(event.Field("doc").value_or(""));
    // The range is checked before the cast to 32 bits; a missing, unreadable or too large number
    // becomes kNoDocument.
    return id && *id > 0 && *id <= INT32_MAX ? static_cast<DocumentId>(*id) : kNoDocument;
  };
  if (event.verb == "action") {
    if (const std::optional<ItemId> id = ParseItemId(event.Field("id").value_or(""))) RunAction(*id);
    // Running an action may have changed labels or states, its own included, so the menu is sent
    // again.
    m_MenuDirty = true;
  } else if (event.verb == "doubleclick") {
    PageEvent page{PageEventKind::kDoubleClick, document(), {}};
    page.where.x = ParseCoordinate(event.Field("x").value_or("")).value_or(0);
    page.where.y = ParseCoordinate(event.Field("y").value_or("")).value_or(0);
    // Handlers are asked in the order they were added, and the first that returns true keeps the
    // event from the others.
    for (const PageEventHandler& handler : m_PageEventHandlers)
      if (handler(page)) break;
  } else if (event.verb == "saved" || event.verb == "savedas" || event.verb == "closed" || event.verb == "opened") {
    // "opened" keeps the plug-in's count of open documents, so that closing
    // one of several does not end the requests of the others.
    const DocumentSignal signal = event.verb == "saved"     ? kSignalAfterSave
                                  : event.verb == "savedas" ? kSignalAfterSaveAs
                                  : event.verb == "opened"  ? kSignalAfterOpen
                                                            : kSignalAfterClose;
    // The set is brought up to date before the handlers run, so that one that calls IsDocumentOpen
    // already gets the new state.
    if (signal == kSignalAfterClose) m_ClosedDocuments.insert(document());
    if (signal == kSignalAfterOpen) m_ClosedDocuments.erase(document());
    for (const DocumentSignalHandler& handler : m_SignalHandlers) handler(signal, document());
  } else if (event.verb == "menushown") {
    // Listeners may add or remove entries here; the menu goes out afterwards, when PumpEvents
    // finds it dirty.
    for (const std::function<void()>& listener : m_MenuListeners) listener();
    m_MenuDirty = true;
  }
}

std::optional<std::uint32_t> ScribusHost::RunDueTasks() {
  // Each task runs at most once a round, so one that always wants to run
  // again at once cannot starve the channel.
  bool ran = false;
  for (const std::shared_ptr<IdleTask>& task : m_Tasks.DueBy(m_Clock.Ticks())) {
    m_Tasks.RunStep(task, [&] { return m_Clock.Ticks(); });
    ran = true;
  }
  if (ran) ShowHeldPicture();
  const std::optional<std::uint32_t> due = m_Tasks.NextDue();
  if (!due) return std::nullopt;
  // The clock is read again because the tasks took time themselves.
  const std::uint32_t after = m_Clock.Ticks();
  // Ticks are unsigned, so a due time already past must not be subtracted: due 160 at tick 130
  // gives 30, while due 100 at tick 130 gives 0 and not a huge number.
  return *due > after ? *due - after : 0;
}

// The place under the "Vorne" menu a menu path names: its levels after the
// host's own ("Main", "Plugin_Menu") and the plug-in's menu, translated and
// joined with ":"; empty for the "Vorne" menu itself.
std::string ScribusHost::SubmenuOf(const std::string& path) const {
  // "Main:Plugin_Menu:Vorne:Styles:Bold" skips two host levels and the plug-in's own, then joins
  // the translations of "Styles" and "Bold". A path that ends at the plug-in's menu leaves nothing
  // to join.
  std::vector<std::string> levels = SplitScribusList(path, ':');
  std::size_t skip = 0;
  while (skip < levels.size() && (levels[skip] == "Main" || levels[skip] == "Plugin_Menu")) ++skip;
  ++skip;  // the plug-in's own menu is the "Vorne" menu
  std::string submenu;
  for (std::size_t i = skip; i < levels.size(); ++i) submenu += (submenu.empty() ? "" : ":") + Translate(levels[i]);
  return submenu;
}

void ScribusHost::PublishMenu() {
  // Cleared first, so that a change made by a state function while the menu is being built marks
  // it dirty again and is not lost.
  m_MenuDirty = false;
  ShimMessage menu{"menu", {}};
  int index = 0;
  for (const auto& [path, id] : m_Menu) {
    std::string submenu = SubmenuOf(path);
    std::string label;
    bool enabled = true;
    if (submenu == "-" || submenu.ends_with(":-")) {
      // Takes off the separator mark with the ":" before it: "Styles:-" is cut from 8 characters
      // to "Styles". A lone "-" has one character, and the min keeps the subtraction from going
      // below zero.
      submenu.erase(submenu.size() - std::min<std::size_t>(submenu.size(), 2));
      label = "-";
    } else {
      const auto action = m_Actions.find(id);
      // An entry whose action was removed is passed over before the index is raised, so the keys
      // have no gap.
      if (action == m_Actions.end()) continue;
      const ActionState state = action->second.state ? action->second.state() : ActionState{};
      enabled = state.enabled;
      label = state.label.empty() ? action->second.name : state.label;
    }
    // Keys in menu order: "entry0001", "entry0002", ...
    std::string key = std::to_string(++index);
    // Pads to four digits: 7 becomes "0007". Without the zeros "entry10" would sort before
    // "entry2" as text. From 10000 on, the min makes the padding zero instead of a wrapped-round
    // count.
    key.insert(0, 4 - std::min<std::size_t>(4, key.size()), '0');
    // Four fields divided by tabs: action number, "1" or "0" for enabled, submenu, label. The
    // number comes back as the "id" of an "action" event.
    menu.Set("entry" + key, ScribusNumber(id) + "\t" + (enabled ? "1" : "0") + "\t" + submenu + "\t" + label);
  }
  Call(menu);
}

// A heartbeat waits for its answer like other requests, but counts as a question: it leaves the
// facts and a held picture as they are.
void ScribusHost::Heartbeat() { Call({"heartbeat", {}}); }

void ScribusHost::ShowHeldPicture() {
  if (!m_PictureHeld) return;
  // The flag falls whatever the script answers, so a refusal does not lead to the same request
  // after each round of tasks.
  m_PictureHeld = false;
  Call({kShowHeldVerb, {}});
}

void ScribusHost::ShowRequestsUnderWay(std::size_t requests, bool waiting) {
  // Waiting means nothing without a request, so (0, true) is treated as (0, false) and is not sent
  // as a change.
  const std::pair<std::size_t, bool> shown{requests, waiting && requests > 0};
  if (shown == m_ShownUnderWay) return;
  // What is shown is noted only after an answer; if the request fails, the next call with the same
  // values sends it again.
  if (Call(ShimMessage{"busy", {}}
               .Set("requests", std::to_string(shown.first))
               .Set("waiting", shown.second ? "1" : "0")))
    m_ShownUnderWay = shown;
}

void ScribusHost::DeclareResultFolders(const std::vector<std::string>& folders) {
  ShimMessage message{"folders", {}};
  int index = 0;
  for (const std::string& folder : folders) {
    const std::string normalised = NormalisedPath(folder);
    // The index rises only for folders that are kept: "/a", "b", "/c" become folder1 "/a" and
    // folder2 "/c", without a gap.
    if (!normalised.empty()) message.Set("folder" + std::to_string(++index), normalised);
  }
  Call(message);
}

// ---- Documents

DocumentId ScribusHost::FrontDocument() const {
  // Must come before the look at m_Front: a report that the user switched documents may already be
  // waiting in the channel, and reading it wipes the old answer.
  TakeReportedEvents();
  if (m_Front && std::chrono::steady_clock::now() - m_Front->first < kFactsFreshFor) return m_Front->second;
  const std::optional<ShimMessage> answer = Call({"front", {}});
  // A failed request is not remembered, so the next call asks again; an answer that names no
  // document is kept as kNoDocument like any other.
  if (!answer) return kNoDocument;
  const std::optional<std::int64_t> id = ParseInteger(answer->Field("doc").value_or(""));
  const DocumentId front = id && *id > 0 && *id <= INT32_MAX ? static_cast<DocumentId>(*id) : kNoDocument;
  RememberFront(front);
  return front;
}

std::vector<DocumentId> ScribusHost::Documents() const {
  // The list holds one document at most. A document open behind the front one is missing here,
  // although IsDocumentOpen says true of it.
  const DocumentId front = FrontDocument();
  if (front == kNoDocument) return {};
  return {front};
}

bool ScribusHost::IsDocumentOpen(DocumentId document) const {
  // Asks the script nothing: a number never reported counts as open too, until a "closed" event
  // names it.
  return document != kNoDocument && !m_ClosedDocuments.contains(document);
}

std::optional<std::string> ScribusHost::DocumentFile(DocumentId document) const {
  // Asked anew on each call, not kept with the facts. Nothing comes back both for a document
  // without a file and for a failed request, and DocumentName and IsDocumentSaved cannot tell the
  // two apart.
  const std::optional<ShimMessage> answer = Call(ShimMessage{"docinfo", {}}.Set("doc", ScribusNumber(document)));
  if (!answer) return std::nullopt;
  const std::string file = NormalisedPath(answer->Field("file").value_or(""));
  if (file.empty()) return std::nullopt;
  return file;
}

std::string ScribusHost::DocumentName(DocumentId document) const {
  const std::optional<std::string> file = DocumentFile(document);
  if (!file) return {};
  return std::filesystem::path(*file).filename().string();
}

bool ScribusHost::IsDocumentSaved(DocumentId document) const { return DocumentFile(document).has_value(); }

bool ScribusHost::IsDocumentModified(DocumentId document) const {
  const std::optional<ShimMessage> answer = Call(ShimMessage{"docinfo", {}}.Set("doc", ScribusNumber(document)));
  return answer && answer->Field("modified") == "1";
}

bool ScribusHost::SaveDocument(DocumentId document) {
  return Call(ShimMessage{"save", {}}.Set("doc", ScribusNumber(document))).has_value();
}

// ---- Items

std::vector<ItemId> ScribusHost::TopLevelItems(DocumentId document) const {
  const std::optional<ShimMessage> answer = Call(ShimMessage{"items", {}}.Set("doc", ScribusNumber(document)));
  // A failed request looks the same as a document without items; FailedRequests tells whether one
  // failed.
  if (!answer) return {};
  return ParseScribusIds(answer->Field("ids").value_or(""));
}

void ScribusHost::TakeReportedEvents() const {
  // A zero wait empties the channel without blocking. It runs between requests, when no answer is
  // still expected, which is why answers found here can be dropped.
  while (std::optional<ShimMessage> message = m_Channel.Receive(std::chrono::milliseconds(0))) {
    // An answer here came after its request was given up on: dropped.
    if (message->verb == kAnswerVerb || message->verb == kRefusedVerb) continue;
    ForgetFacts();
    m_Events.push_back(std::move(*message));
  }
}

std::optional<ScribusHost::ItemFacts> ScribusHost::FactsOf(const ItemRef& frame) const {
  // Facts belong to frames, so callers turn a picture into its frame first. Children passes its
  // item as it is and thereby gets no children for a picture.
  if (!frame.IsValid() || IsGraphic(frame)) return std::nullopt;
  TakeReportedEvents();
  // Taken before the request, so the age counts from the asking: facts whose answer took 400 ms
  // are good for 600 ms more.
  const auto now = std::chrono::steady_clock::now();
  const auto known = m_Facts.find({frame.document, frame.item});
  if (known != m_Facts.end() && now - known->second.first < kFactsFreshFor) return known->second.second;
  const std::optional<ShimMessage> answer =
      Call(ShimMessage{"item", {}}.Set("doc", ScribusNumber(frame.document)).Set("id", ScribusNumber(frame.item)));
  if (!answer) return std::nullopt;
  const std::optional<PageRect> bounds = ParseRect(answer->Field("bounds").value_or(""));
  // Without readable bounds the whole answer is refused and nothing is remembered, so the next
  // question asks again.
  if (!bounds) return std::nullopt;
  ItemFacts facts{answer->Field("kind").value_or("other"), *bounds, NormalisedPath(answer->Field("file").value_or("")),
                  answer->Field("name").value_or(""), answer->Field("page").value_or("")};
  // Written by key and not through `known`: the request in between may have met an event and
  // emptied m_Facts, which ends that iterator.
  m_Facts[{frame.document, frame.item}] = {now, facts};
  return facts;
}

std::string ScribusHost::ItemLabel(const ItemRef& item) const {
  const std::optional<ItemFacts> facts = FactsOf(IsGraphic(item) ? FrameOf(item) : item);
  if (!facts || facts->name.empty()) return {};
  // Frame "Image1" on page 3 gives "Image1, page 3"; a frame that lies on no page gives its name
  // alone.
  return facts->page.empty() ? facts->name : facts->name + ", page " + facts->page;
}

std::vector<ItemId> ScribusHost::Children(const ItemRef& item) const {
  const std::optional<ItemFacts> facts = FactsOf(item);
  // A picture exists as an item only while its image frame holds a file: frame 7 then has the one
  // child -7, and an empty frame has none.
  if (!facts || facts->kind != "image" || facts->file.empty()) return {};
  return {-item.item};
}

ItemRef ScribusHost::Parent(const ItemRef& item) const {
  if (!IsGraphic(item)) return {};
  return FrameOf(item);
}

std::optional<ItemKind> ScribusHost::KindOf(const ItemRef& item) const {
  if (IsGraphic(item)) {
    const std::optional<ItemFacts> facts = FactsOf(FrameOf(item));
    // Even a well-formed picture number names nothing once its frame is empty or gone.
    if (!facts || facts->file.empty()) return std::nullopt;
    return ItemKind::kGraphic;
  }
  const std::optional<ItemFacts> facts = FactsOf(item);
  if (!facts) return std::nullopt;
  return facts->kind == "text" ? ItemKind::kTextFrame : ItemKind::kFrame;
}

std::optional<PageRect> ScribusHost::Bounds(const ItemRef& item) const {
  // A picture has no bounds of its own here: it reports those of its frame, and SetBounds on it
  // moves the frame.
  const std::optional<ItemFacts> facts = FactsOf(IsGraphic(item) ? FrameOf(item) : item);
  if (!facts) return std::nullopt;
  return facts->bounds;
}

bool ScribusHost::SetBounds(const ItemRef& item, const PageRect& bounds) {
  if (bounds.right < bounds.left || bounds.bottom < bounds.top) return false;
  const ItemRef frame = IsGraphic(item) ? FrameOf(item) : item;
  return Call(ShimMessage{"setbounds", {}}
                  .Set("doc", ScribusNumber(frame.document))
                  .Set("id", ScribusNumber(frame.item))
                  .Set("bounds", PageRectText(bounds)))
      .has_value();
}

bool ScribusHost::DeleteItem(const ItemRef& item) {
  if (!item.IsValid()) return false;
  // An imported file has no frame in Scribus yet, so dropping its record is all there is to
  // delete; the file on disk stays.
  if (m_Imported.erase(item.item) > 0) return true;
  // Deleting a picture deletes the frame around it, not the picture alone.
  const ItemRef frame = IsGraphic(item) ? FrameOf(item) : item;
  return Call(ShimMessage{"delete", {}}.Set("doc", ScribusNumber(frame.document)).Set("id", ScribusNumber(frame.item)))
      .has_value();
}

bool ScribusHost::LoadIntoFrame(const ItemRef& frame, const std::string& path, ItemId newId, bool holdPicture) {
  const std::string file = NormalisedPath(path);
  // Checked before anything is sent; a relative path has become empty by now and is refused here
  // too.
  if (!frame.IsValid() || IsGraphic(frame) || file.empty()) return false;
  ShimMessage load{"load", {}};
  load.Set("doc", ScribusNumber(frame.document)).Set("id", ScribusNumber(frame.item)).Set("file", file);
  // With a new number the frame answers to that one from now on. Without it the frame keeps its
  // number, so references the plug-in holds stay good.
  if (newId != kInvalidItemId) load.Set("newid", ScribusNumber(newId));
  if (holdPicture) load.Set(kHoldField, "1");
  if (!Call(load)) return false;
  // Raised after the script has accepted the load. The next changing request that does not itself
  // hold a picture lowers it again in Call.
  if (holdPicture) m_PictureHeld = true;
  return true;
}

ItemRef ScribusHost::PlaceFileInFrame(DocumentId document, const std::string& path, const PageRect& bounds) {
  const std::optional<ShimMessage> answer =
      Call(ShimMessage{"newframe", {}}.Set("doc", ScribusNumber(document)).Set("bounds", PageRectText(bounds)));
  if (!answer) return {};
  const std::optional<ItemId> id = ParseItemId(answer->Field("id").value_or(""));
  if (!id) return {};
  const ItemRef frame{document, *id};
  if (!LoadIntoFrame(frame, path, kInvalidItemId)) {
    // The frame was made just for this file, so it is removed again and the page keeps no empty
    // frame.
    DeleteItem(frame);
    return {};
  }
  return frame;
}

ItemRef ScribusHost::ReplaceGraphic(const ItemRef& frame, const std::string& path) {
  if (!LoadIntoFrame(frame, path, kInvalidItemId)) return {};
  // Returns the picture, the negated number, whereas PlaceFileInFrame returns the frame.
  return {frame.document, -frame.item};
}

bool ScribusHost::ReplaceItem(const ItemRef& old, const ItemRef& replacement) {
  const auto imported = m_Imported.find(replacement.item);
  // The old item must be a frame and the new one an import not yet placed, both of the same
  // document. The path comes from m_Imported, so a file already in a frame cannot be used here.
  if (!old.IsValid() || IsGraphic(old) || imported == m_Imported.end() || imported->second.first != old.document ||
      replacement.document != old.document)
    return false;
  // The old frame takes the new file and the new item's number: to the
  // plug-in the old item is gone and the new one stands in its place.
  if (!LoadIntoFrame(old, imported->second.second, replacement.item, true)) {
    // The user deleted the frame while the editor had its equation: the
    // file stays where it is, and the user hears where.
    if (m_LastRefusal.starts_with(kItemGoneReason))
      WarningAlert("The frame of the equation is gone, so the equation was not placed. It is kept in the file " +
                   imported->second.second);
    // The import keeps its record after a failure, so the same replacement item can still be
    // placed.
    return false;
  }
  // The number now belongs to a frame in Scribus. Left in m_Imported, it would make DeleteItem
  // drop the record and never ask the script. The iterator is still good, because Call queues
  // events and runs no handler that could change the map.
  m_Imported.erase(imported);
  return true;
}

// ---- Links

std::optional<LinkInfo> ScribusHost::LinkOf(const ItemRef& graphic) const {
  if (!IsGraphic(graphic)) return std::nullopt;
  const std::optional<ItemFacts> facts = FactsOf(FrameOf(graphic));
  if (!facts || facts->file.empty()) return std::nullopt;
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be looked at counts as not
  // present and is reported as missing.
  const bool present = std::filesystem::exists(facts->file, error);
  return LinkInfo{facts->file, std::filesystem::path(facts->file).filename().string(),
                  present ? LinkState::kLinked : LinkState::kMissing};
}

bool ScribusHost::Relink(const ItemRef& graphic, const std::string& path) {
  return IsGraphic(graphic) && LoadIntoFrame(FrameOf(graphic), path, kInvalidItemId);
}

bool ScribusHost::UpdateLink(const ItemRef& graphic) {
  const std::optional<LinkInfo> link = LinkOf(graphic);
  // Loads the same path once more, so that the frame takes the file's present contents; the frame
  // keeps its number.
  return link && LoadIntoFrame(FrameOf(graphic), link->path, kInvalidItemId);
}

// ---- Selection

std::vector<ItemRef> ScribusHost::LayoutSelection() const {
  TakeReportedEvents();
  const auto now = std::chrono::steady_clock::now();
  if (m_Selection && now - m_Selection->first < kFactsFreshFor) return m_Selection->second;
  const std::optional<ShimMessage> answer = Call({"selection", {}});
  // A failed request returns no items but is not remembered, unlike an answer that names none.
  if (!answer) return {};
  std::vector<ItemRef> items;
  const std::optional<std::int64_t> document = ParseInteger(answer->Field("doc").value_or(""));
  const bool known = document && *document > 0 && *document <= INT32_MAX;
  if (known)
    for (ItemId id : ParseScribusIds(answer->Field("ids").value_or("")))
      items.push_back({static_cast<DocumentId>(*document), id});
  // Stored after the answer, with the time from before the request, as FactsOf does. The numbers
  // are those of frames; their pictures are not listed.
  m_Selection.emplace(now, items);
  // The selection is the front document's, which the answer names.
  RememberFront(known ? static_cast<DocumentId>(*document) : kNoDocument);
  return items;
}

void ScribusHost::SelectItems(const std::vector<ItemRef>& items) {
  std::string ids;
  DocumentId document = kNoDocument;
  for (const ItemRef& item : items) {
    if (!item.IsValid()) continue;
    const ItemRef frame = IsGraphic(item) ? FrameOf(item) : item;
    // One request names one document, and the last valid item decides which, so the items should
    // all belong to the same one.
    document = frame.document;
    // Pictures are selected through their frames; a list with both frame 7 and its picture -7
    // sends "7,7".
    ids += (ids.empty() ? "" : ",") + ScribusNumber(frame.item);
  }
  // An empty selection is still the front document's: it is cleared there.
  if (document == kNoDocument) document = FrontDocument();
  // Counts as a change, so the remembered selection is dropped and the next LayoutSelection asks
  // the script.
  Call(ShimMessage{"select", {}}.Set("doc", ScribusNumber(document)).Set("ids", ids));
}

// ---- Command sequences

bool ScribusHost::BeginCommandSequence(DocumentId document, const std::string&) {
  if (document == kNoDocument) return false;
  ++m_SequenceDepth;
  return true;
}

bool ScribusHost::EndCommandSequence() {
  if (m_SequenceDepth == 0) return false;
  --m_SequenceDepth;
  return true;
}

void ScribusHost::AbortCommandSequence() {
  // Only the depth goes down: changes already made in the sequence stay in the document.
  if (m_SequenceDepth > 0) --m_SequenceDepth;
}

// ---- Place gun

ItemRef ScribusHost::ImportFile(DocumentId document, const std::string& path) {
  const std::string file = NormalisedPath(path);
  std::error_code error;
  if (document == kNoDocument || file.empty() || !std::filesystem::is_regular_file(file, error)) return {};
  // The number comes from the script, which numbers every frame, so the
  // frame that later takes it keeps a number no other frame has.
  const std::optional<ShimMessage> answer = Call(ShimMessage{"newid", {}}.Set("doc", ScribusNumber(document)));
  if (!answer) return {};
  const std::optional<ItemId> id = ParseItemId(answer->Field("id").value_or(""));
  if (!id) return {};
  // From here the item can be loaded into the place gun, placed, put in place of another or
  // deleted. No frame exists yet, so questions about it that go to the script find none by this
  // number.
  m_Imported[*id] = {document, file};
  return {document, *id};
}

bool ScribusHost::LoadPlaceGun(DocumentId document, const ItemRef& item) {
  if (!m_Imported.contains(item.item) || item.document != document) return false;
  // One item per document: loading another replaces it in the gun.
  m_PlaceGun[document] = item;
  return true;
}

ItemRef ScribusHost::PlaceGunItem(DocumentId document) const {
  const auto gun = m_PlaceGun.find(document);
  return gun == m_PlaceGun.end() ? ItemRef{} : gun->second;
}

bool ScribusHost::PlaceItem(const ItemRef& item, const PageRect& bounds) {
  const auto imported = m_Imported.find(item.item);
  if (imported == m_Imported.end() || imported->second.first != item.document) return false;
  const std::optional<ShimMessage> answer =
      Call(ShimMessage{"newframe", {}}.Set("doc", ScribusNumber(item.document)).Set("bounds", PageRectText(bounds)));
  const std::optional<ItemId> id = answer ? ParseItemId(answer->Field("id").value_or("")) : std::nullopt;
  if (!id) return false;
  // The new frame came with a number of its own, say 20; loading with item 12 renumbers it, so the
  // plug-in finds its imported item as frame 12.
  if (!LoadIntoFrame({item.document, *id}, imported->second.second, item.item)) {
    // After a failed load the frame is removed under the number it was made with.
    DeleteItem({item.document, *id});
    return false;
  }
  // The place gun is left alone: PlaceGunItem still names the item until ClearPlaceGun.
  m_Imported.erase(imported);
  return true;
}

void ScribusHost::ClearPlaceGun(DocumentId document) {
  const auto gun = m_PlaceGun.find(document);
  if (gun == m_PlaceGun.end()) return;
  // Drops an import that was never placed. If PlaceItem has already used it, its record is gone,
  // this erases nothing and the frame in Scribus stays.
  m_Imported.erase(gun->second.item);
  m_PlaceGun.erase(gun);
}

// ---- Idle tasks

void ScribusHost::InstallTask(const std::shared_ptr<IdleTask>& task, std::uint32_t delayTicks) {
  // The delay becomes a fixed tick, which RunDueTasks compares with the clock.
  m_Tasks.Install(task, m_Clock.Ticks() + delayTicks);
}

void ScribusHost::UninstallTask(const IdleTask& task) { m_Tasks.Uninstall(task); }

bool ScribusHost::IsTaskInstalled(const IdleTask& task) const { return m_Tasks.Contains(task); }

// ---- Alerts and texts

void ScribusHost::InformationAlert(const std::string& text) {
  // An alert is not a question for IsQuestion, so it also makes the host forget its facts.
  Call(ShimMessage{"alert", {}}.Set("kind", "information").Set("text", text));
}

void ScribusHost::WarningAlert(const std::string& text) {
  Call(ShimMessage{"alert", {}}.Set("kind", "warning").Set("text", text));
}

void ScribusHost::AddStringTable(std::vector<std::pair<std::string, std::string>> table) {
  // A key that is already known takes the newer text, so tables added later win.
  for (auto& [key, text] : table) m_Strings.insert_or_assign(std::move(key), std::move(text));
}

std::string ScribusHost::Translate(std::string_view key) const {
  const auto found = m_Strings.find(key);
  // A key without a translation is returned as it is; this is how the "-" of a separator gets
  // through SubmenuOf to PublishMenu.
  return found == m_Strings.end() ? std::string(key) : found->second;
}

// ---- Actions and menus

void ScribusHost::RegisterAction(ActionSpec action) {
  // Copied out first, so the key does not depend on the object being moved from. Registering a
  // number again replaces the earlier action.
  const ActionId id = action.id;
  m_Actions.insert_or_assign(id, std::move(action));
}

std::optional<ActionState> ScribusHost::StateOfAction(ActionId id) const {
  const auto action = m_Actions.find(id);
  // Nothing means an unknown action; a known one without a state function has the default state.
  if (action == m_Actions.end()) return std::nullopt;
  return action->second.state ? action->second.state() : ActionState{};
}

std::string ScribusHost::CurrentActionName(ActionId id) const {
  const auto action = m_Actions.find(id);
  if (action == m_Actions.end()) return {};
  const ActionState state = action->second.state ? action->second.state() : ActionState{};
  return state.label.empty() ? action->second.name : state.label;
}

bool ScribusHost::RunAction(ActionId id) {
  const auto action = m_Actions.find(id);
  if (action == m_Actions.end() || !action->second.run) return false;
  // Asked anew at the moment of running, since the menu the user chose from may show an older
  // state.
  const std::optional<ActionState> state = StateOfAction(id);
  if (!state || !state->enabled) return false;
  action->second.run();
  // True says that the action was run, not that it achieved anything.
  return true;
}

void ScribusHost::AddMenuItem(const std::string& path, ActionId action) {
  // Entries are shown in the order they are added. The action may be registered later, since it is
  // looked up when the menu is sent.
  m_Menu.emplace_back(path, action);
  m_MenuDirty = true;
}

// Menu entries of the action remain in m_Menu; PublishMenu passes over them.
void ScribusHost::RemoveAction(ActionId id) { m_Actions.erase(id); }

void ScribusHost::RemoveMenuItem(const std::string& path, ActionId action) {
  // Path and action must both match, so other actions under the same path stay; an entry added
  // twice goes altogether.
  std::erase_if(m_Menu, [&](const auto& entry) { return entry.first == path && entry.second == action; });
  m_MenuDirty = true;
}

// ---- Dialogs, choosers, signals, events

bool ScribusHost::RunDialog(ui::ResIDT descriptionId, DialogController& controller, DialogObserver* observer) {
  const auto beat = [this] {
    Heartbeat();
    return !m_Channel.IsBroken();  // Scribus gone: nobody is left to apply the dialog to
  };
  const HostDialogEnd end = RunHostDialog(descriptionId, controller, observer, {kHeartbeatEvery, beat});
  if (end == HostDialogEnd::kNotShown)
    WarningAlert("The Vorne plug-in cannot show its dialog here: its process has no display to show it on.");
  // Cancelled and not shown both give false, so a caller changes something only after the user
  // applied the dialog.
  return end == HostDialogEnd::kApplied;
}

std::optional<std::string> ScribusHost::ChooseFolder() {
  // Waits with the longer limit, because the answer comes when the user has chosen. An answer
  // without an absolute folder gives nothing.
  const std::optional<ShimMessage> answer = Call({"choosefolder", {}}, kUserAnswerWait);
  if (!answer) return std::nullopt;
  const std::string folder = NormalisedPath(answer->Field("folder").value_or(""));
  if (folder.empty()) return std::nullopt;
  return folder;
}

std::optional<std::string> ScribusHost::ChooseApplication(const std::string& message) {
  const std::optional<ShimMessage> answer =
      Call(ShimMessage{"chooseapplication", {}}.Set("message", message), kUserAnswerWait);
  if (!answer) return std::nullopt;
  const std::string file = NormalisedPath(answer->Field("file").value_or(""));
  if (file.empty()) return std::nullopt;
  return file;
}

void ScribusHost::AddDocumentSignalHandler(DocumentSignalHandler handler) {
  // Handlers are kept for the life of the host, so whatever they refer to must live as long.
  // Unlike page events, a signal reaches each of them.
  m_SignalHandlers.push_back(std::move(handler));
}

void ScribusHost::AddPageEventHandler(PageEventHandler handler) { m_PageEventHandlers.push_back(std::move(handler)); }

}  // namespace vorne::pagehost::scribus
