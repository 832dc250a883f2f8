/*
 * Runs one connection of the loopback protocol as a state machine. m_Awaiting says what the next
 * bytes mean: Received() passes them to that state's handler, and Quiet() settles the state
 * without further bytes. A command is answered at once or leads on to a name, a size or a payload.
 * A finished payload either opens a document, whose answer may come much later, or is converted
 * and answered immediately. Results travel through the one table entry the session holds from
 * construction to destruction.
 */
#include "app/link/LoopbackSession.h"

#include "app/link/ContentsBlock.h"
#include "app/link/LinkPayloads.h"
#include "app/link/LoopbackProtocol.h"
#include "app/link/LoopbackService.h"
#include "app/link/PluginLink.h"
#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"
#include "platform/text/MacRoman.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vorne::pluginlink {

namespace {

using namespace loopback;

// A command, a size or a name never needs more; a client that sends more
// without a command in it is talking nonsense.
constexpr std::size_t kMaxCommandBytes = 8192;
// Most decimal digits an announced size may have (the largest is 511999).
constexpr std::size_t kMaxSizeDigits = 7;
// The edit payload may be up to twice its announced size (the old buffer's slack).
constexpr std::size_t kEditPayloadFactor = 2;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Commands are compared with their blanks removed, so a name split by a line break still matches.
std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text)
    if (!IsBlank(c)) kept.push_back(c);
  return kept;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A text shorter than the prefix yields a shorter piece and does not match. BeginsSomeCommand()
// swaps the roles and asks whether a command name starts with the received text.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A decimal size of digits only, 1 to `largest`; nothing otherwise.
std::optional<std::size_t> AnnouncedSize(std::string_view digits, std::size_t largest) {
  if (digits.empty() || digits.size() > kMaxSizeDigits) return std::nullopt;
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Parsing must use up every character: "1200" gives 1200, while "12a" stops at the letter and is
  // refused.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value < 1 || value > largest) return std::nullopt;
  return value;
}

// The suffix follows kConvertEpsPrefix and the size follows the suffix:
// "QX_R_CONVERT_EPS_TO_LATEX1200" announces 1200 characters to be converted with kLatex.
struct ExportName {
  const char* suffix;
  ConversionMode mode;
};
constexpr ExportName kExportNames[] = {
    {"TEX", ConversionMode::kPlainTex},  {"LATEX", ConversionMode::kLatex},      {"MATHML", ConversionMode::kMathML},
    {"SPEECH", ConversionMode::kSpeech}, {"WALPHA", ConversionMode::kQueryText}, {"QXfWEB", ConversionMode::kQxfWeb},
};

// Every command name, for telling a command cut short from an unknown one.
constexpr const char* kCommandNames[] = {
    kDocName,       kNewEquation, kEditEquation,         kUseStyleSet,      kForceUseStyleSet,
    kApplyStyleSet, kConvertText, kConvertImage,         kConvertEpsPrefix, kPreviewSize,
    kPreviewData,   kDisconnect,  kSupportsEquationEdit, kSupportsStyleSet, kSupportsColour,
    kAppVersion,
};

// True for a partial name such as "QX_R_PREV". An empty text would match too, so the caller rules
// that out first.
bool BeginsSomeCommand(std::string_view text) {
  for (const VersionQuery& query : kVersionQueries)
    if (StartsWith(query.query, text)) return true;
  return std::any_of(std::begin(kCommandNames), std::end(kCommandNames),
                     [&](const char* name) { return StartsWith(name, text); });
}

}  // namespace

LoopbackSession::LoopbackSession(LoopbackService& service, link::LoopbackConnection& connection)
    : m_Service(service), m_Connection(connection) {
  m_Entry = m_Service.Link().Table().getUnusedContentsBlockIndex(EntryKind::kTcp);
  if (m_Entry < 0) {
    Send(kCommandFailed);
    NoteAlertToUser(texts::kLinkList, texts::kTooManyLinkRequests);
    // The refusal has to be sent before this call, since Send() is silent once the session is
    // closed. The entry index stays negative, and the destructor then has nothing to give back.
    Disconnect();
    return;
  }
  m_Service.Attach(m_Entry, this);
}

LoopbackSession::~LoopbackSession() {
  if (m_Entry < 0) return;
  // While a document is open its entry must stay taken. If it were released here, a new connection
  // could get the same index and receive the old document's result. Detach() leaves a null pointer
  // behind instead, and the service releases the entry when the document answers.
  const bool documentOpen = m_Awaiting == Awaiting::kResult;
  m_Service.Detach(m_Entry, documentOpen);
  if (!documentOpen) m_Service.Link().Table().Release(m_Entry);
}

ContentsBlockEntry* LoopbackSession::Entry() { return m_Service.Link().Table().Entry(m_Entry); }

// Empties the results but leaves the slot taken. Setting waiting again lets later code tell a
// fresh result from none; the document name is kept when a document maker is about to use the
// entry.
void LoopbackSession::ClearEntry(bool keepDocName) {
  ContentsBlockEntry* entry = Entry();
  if (!entry) return;
  if (!keepDocName) entry->docName.clear();
  entry->resultEps.reset();
  entry->resultPict.reset();
  entry->waiting = true;
}

void LoopbackSession::Send(std::string_view answer) {
  if (!m_Closed) m_Connection.Send(answer);
}

void LoopbackSession::Disconnect() {
  // An open document keeps the entry until it answers (see the destructor).
  m_Closed = true;
  m_Connection.Close();
}

void LoopbackSession::Received(std::string_view piece) {
  if (m_Closed) return;
  switch (m_Awaiting) {
    case Awaiting::kCommand: CommandPiece(piece); break;
    case Awaiting::kDocName: DocNamePiece(piece); break;
    case Awaiting::kEditSize: EditSizePiece(piece); break;
    case Awaiting::kStyleSetName: StyleSetNamePiece(piece); break;
    case Awaiting::kPayload: PayloadPiece(piece); break;
    case Awaiting::kResult:
      // Read once the open document has answered.
      if (m_Pending.size() + piece.size() > kMaxCommandBytes) return Disconnect();
      m_Pending.append(piece);
      break;
  }
}

void LoopbackSession::Quiet() {
  if (m_Closed) return;
  switch (m_Awaiting) {
    case Awaiting::kCommand:
      // What is left here is at most the beginning of a command; without its rest it is unknown.
      if (!WithoutBlanks(m_Pending).empty()) Send(kUnknownCommand);
      m_Pending.clear();
      break;
    case Awaiting::kDocName:
      m_Awaiting = Awaiting::kCommand;
      // The entry keeps the document name it had.
      Send(kOk);
      break;
    case Awaiting::kEditSize:
      m_Awaiting = Awaiting::kCommand;
      Send(kNoChange);
      break;
    case Awaiting::kStyleSetName: RefuseStyleSet(); break;
    // A payload shorter than announced is processed with what has arrived: 580 characters of an
    // announced 600 still go through decoding.
    case Awaiting::kPayload: FinishPayload(); break;
    case Awaiting::kResult: break;
  }
}

void LoopbackSession::CommandPiece(std::string_view piece) {
  // Both the stored bytes and the new piece are dropped, but the connection stays open for another
  // command.
  if (m_Pending.size() + piece.size() > kMaxCommandBytes) {
    m_Pending.clear();
    Send(kUnknownCommand);
    return;
  }
  m_Pending.append(piece);
  // Taken out before it is obeyed: what the command sets off (a document that
  // answers at once, bytes read meanwhile) must not find it again.
  std::string received;
  received.swap(m_Pending);
  const std::string command = WithoutBlanks(received);
  if (command.empty() || Obey(command)) return;
  // A command cut short by the network waits for the rest.
  if (BeginsSomeCommand(command)) {
    // The bytes are put back with their blanks, and the next piece is appended to them before
    // matching again.
    m_Pending = std::move(received);
    return;
  }
  Send(kUnknownCommand);
}

bool LoopbackSession::Obey(const std::string& command) {
  for (const VersionQuery& query : kVersionQueries)
    if (StartsWith(command, query.query)) {
      Send(query.answer);
      return true;
    }
  // Valid only after StartsWith() has matched the same name, as substr throws when the start lies
  // beyond the end. The view points into the command and must not outlive it.
  auto argument = [&](const char* name) { return std::string_view(command).substr(std::strlen(name)); };
  ContentsBlockEntry* entry = Entry();
  if (StartsWith(command, kDocName)) {
    // Whatever followed the command name in the same piece is dropped; the document name is taken
    // from the next piece.
    Send(kOk);
    m_Awaiting = Awaiting::kDocName;
  } else if (StartsWith(command, kNewEquation)) {
    // No acknowledgement goes out here, because the document's result is itself the answer.
    OpenDocument(std::nullopt);
  } else if (StartsWith(command, kEditEquation)) {
    Send(kOk);
    m_Awaiting = Awaiting::kEditSize;
  } else if (StartsWith(command, kUseStyleSet) || StartsWith(command, kForceUseStyleSet)) {
    // Both commands share one waiting state, so the difference between them has to be recorded
    // now.
    m_StyleSet.force = StartsWith(command, kForceUseStyleSet);
    Send(kOk);
    m_Awaiting = Awaiting::kStyleSetName;
  } else if (StartsWith(command, kApplyStyleSet)) {
    // "QX_R_APPLY_STYLESETSZ1200" announces 1200 characters. A size of 0 or above the limit is
    // answered with no change, and the session goes on waiting for a command.
    if (const std::optional<std::size_t> size = AnnouncedSize(argument(kApplyStyleSet), kMaxStyleSetPayload))
      StartPayload(PayloadUse::kStyleSet, *size, true);
    else
      Send(kNoChange);
  } else if (StartsWith(command, kConvertText)) {
    // Text and image payloads are taken byte for byte, since blanks belong to their content;
    // equation payloads skip them.
    if (const std::optional<std::size_t> size = AnnouncedSize(argument(kConvertText), kMaxTextPayload))
      StartPayload(PayloadUse::kText, *size, false);
    else
      Send(kNoChange);
  } else if (StartsWith(command, kConvertImage)) {
    if (const std::optional<std::size_t> size = AnnouncedSize(argument(kConvertImage), kMaxImagePayload))
      StartPayload(PayloadUse::kImage, *size, false);
    else
      Send(kNoChange);
  } else if (StartsWith(command, kConvertEpsPrefix)) {
    const std::string_view rest = argument(kConvertEpsPrefix);
    const auto known = std::find_if(std::begin(kExportNames), std::end(kExportNames), [&](const ExportName& name) {
      return StartsWith(rest, name.suffix) && AnnouncedSize(rest.substr(std::strlen(name.suffix)), kMaxExportPayload);
    });
    if (known == std::end(kExportNames)) {
      Send(kNoChange);
    } else {
      // The search accepted this suffix only with a valid size behind it, so the optional holds a
      // value.
      const std::size_t size = *AnnouncedSize(rest.substr(std::strlen(known->suffix)), kMaxExportPayload);
      StartPayload(PayloadUse::kExport, size, true, known->mode);
    }
  } else if (StartsWith(command, kPreviewSize)) {
    // The picture comes from the last opened document and lasts until the entry is next cleared.
    // Immediate conversions clear it as soon as their answer is sent, and then the size is 0.
    const std::size_t size = entry && entry->resultPict ? entry->resultPict->size() : 0;
    Send(std::to_string(size));
  } else if (StartsWith(command, kPreviewData)) {
    Send(entry && entry->resultPict && !entry->resultPict->empty() ? std::string_view(*entry->resultPict)
                                                                   : std::string_view(kNoChange));
  } else if (StartsWith(command, kDisconnect)) {
    Disconnect();
  } else if (StartsWith(command, kSupportsEquationEdit)) {
    Send(kYes);
  } else if (StartsWith(command, kSupportsStyleSet) || StartsWith(command, kSupportsColour)) {
    Send(kNo);
  } else if (StartsWith(command, kAppVersion)) {
    Send(kAppVersionText);
  } else {
    return false;
  }
  return true;
}

void LoopbackSession::DocNamePiece(std::string_view piece) {
  m_Awaiting = Awaiting::kCommand;
  const std::string name(Trimmed(piece));
  if (name.size() > kMaxDocNameBytes) return Disconnect();
  // A name that is not UTF-8 is stored as empty, yet the client still gets its acknowledgement.
  if (ContentsBlockEntry* entry = Entry()) entry->docName = IsValidUtf8(name) ? name : std::string();
  Send(kOk);
}

void LoopbackSession::EditSizePiece(std::string_view piece) {
  m_Awaiting = Awaiting::kCommand;
  const std::optional<std::size_t> size = AnnouncedSize(WithoutBlanks(piece), kMaxQxf6bitChars);
  if (!size) {
    Send(kNoChange);
    return;
  }
  StartPayload(PayloadUse::kEdit, *size, true);
}

void LoopbackSession::StyleSetNamePiece(std::string_view piece) {
  m_Awaiting = Awaiting::kCommand;
  const std::string name(Trimmed(piece));
  // Refusal also forgets a name accepted earlier, so a later apply command cannot use the previous
  // set by mistake.
  if (name.size() > kMaxLoopbackStyleSetNameBytes || !StyleSetExists(name)) return RefuseStyleSet();
  m_StyleSet.name = name;
  Send(kOk);
}

void LoopbackSession::RefuseStyleSet() {
  m_Awaiting = Awaiting::kCommand;
  m_StyleSet.name.clear();
  Send(kInvalidStyleSetName);
  CautionAlertToUser(texts::kLinkList, texts::kLinkUnknownStyleSet, texts::kMessageAlertId);
  ClearEntry(false);
}

void LoopbackSession::StartPayload(PayloadUse use, std::size_t announced, bool text, ConversionMode mode) {
  m_Payload = Payload{};
  m_Payload.use = use;
  m_Payload.mode = mode;
  m_Payload.text = text;
  // With 1000 announced, a text may take up to 2000 bytes including blanks, while other data may
  // take exactly 1000.
  m_Payload.announced = announced;
  // Text may come in lines; the blanks between them do not count but are bounded.
  m_Payload.rawLimit = text ? announced * kEditPayloadFactor : announced;
  m_Awaiting = Awaiting::kPayload;
  Send(kOk);
}

void LoopbackSession::PayloadPiece(std::string_view piece) {
  Payload& payload = m_Payload;
  // More than was announced (with a text's blanks, more than its bound): the
  // client broke its word, and nothing of it is used.
  if (payload.raw + piece.size() > payload.rawLimit) return Disconnect();
  payload.raw += piece.size();
  if (payload.text) {
    for (char c : piece) {
      // Blanks are skipped before the count is checked, so a line break after the last character
      // does no harm, while one more real character ends the connection.
      if (IsBlank(c)) continue;
      if (payload.data.size() == payload.announced) return Disconnect();
      payload.data.push_back(c);
    }
  } else {
    payload.data.append(piece);
  }
  // Reaching the announced count finishes the payload at once, without waiting for Quiet().
  if (payload.data.size() == payload.announced) FinishPayload();
}

void LoopbackSession::FinishPayload() {
  // The state is reset before the payload is used, because OpenDocument() moves it on to kResult
  // and that must stand.
  m_Awaiting = Awaiting::kCommand;
  Payload payload = std::move(m_Payload);
  m_Payload = Payload{};
  std::optional<std::string> qxf;
  // Text below 51 characters is not decoded, which leaves the equation absent, just as a failed
  // decoding does.
  if (payload.text && payload.data.size() >= kShortestEquationPayload) qxf = DecodeEquationPayload(&payload.data);
  // An equation the editor cannot read whole is refused, never used in part.
  if (qxf && !EquationReadsWhole(*qxf)) {
    Send(kCommandFailed);
    ClearEntry(false);
    return;
  }
  switch (payload.use) {
    // An absent equation is passed on as it is, so the document is then made the same way as for a
    // new-equation command.
    case PayloadUse::kEdit: OpenDocument(qxf); return;
    case PayloadUse::kStyleSet:
      ClearEntry(true);
      // Without an equation or an accepted set name nothing is made. The entry just cleared is
      // still waiting, so the call below answers no change.
      if (qxf && !m_StyleSet.name.empty())
        m_Service.Link().Documents().MakeNewDocumentFromOutsideAndApplyStyleSet(m_Entry, *qxf, m_StyleSet);
      SendImmediateResult();
      return;
    case PayloadUse::kText:
      if (payload.data.empty()) break;
      // Clients of this link send the program's single-byte text; UTF-8 is taken as it is.
      if (!IsValidUtf8(payload.data)) payload.data = MacRomanToUtf8(payload.data);
      Convert(std::move(payload.data), ConversionMode::kText);
      return;
    case PayloadUse::kImage:
      if (payload.data.size() < kShortestImagePayload) break;
      Convert(std::move(payload.data), ConversionMode::kGraphic);
      return;
    case PayloadUse::kExport:
      if (!qxf) break;
      Convert(std::move(*qxf), payload.mode);
      return;
  }
  // Reached only through the breaks above, when the payload held nothing usable.
  Send(kNoChange);
  ClearEntry(false);
}

void LoopbackSession::OpenDocument(const std::optional<std::string>& qxf) {
  ClearEntry(true);
  // This must be set before the document is made: ResultHandedOver() ignores a result in any other
  // state, and the document may answer during the call.
  m_Awaiting = Awaiting::kResult;
  // The user may take any time over the document; the client waits for it.
  m_Connection.HoldOpen(true);
  if (!m_Service.Link().Documents().MakeNewDocumentFromOutside(m_Entry, qxf)) {
    // No document will answer, so the session returns to commands; staying in kResult would leave
    // the client waiting and the entry taken.
    m_Awaiting = Awaiting::kCommand;
    m_Connection.HoldOpen(false);
    Send(kNoChange);
    return;
  }
  // A document that answered while it was made has handed its result over already.
  if (ContentsBlockEntry* entry = Entry(); entry && !entry->waiting) ResultHandedOver();
}

void LoopbackSession::ResultHandedOver() {
  // Keeps an answer from being sent twice when the result was already handed over while
  // OpenDocument() was still making the document.
  if (m_Awaiting != Awaiting::kResult) return;
  m_Awaiting = Awaiting::kCommand;
  // With the state already back at kCommand, the destructor of a closed session releases the entry
  // itself.
  if (m_Closed) return;
  m_Connection.HoldOpen(false);
  ContentsBlockEntry* entry = Entry();
  // The entry is not cleared after sending, so the client can still ask for the preview picture's
  // size and data.
  Send(entry && entry->resultEps ? std::string_view(*entry->resultEps) : std::string_view(kNoChange));
  // What the client sent meanwhile is read now.
  std::string pending;
  // Moved out first, because CommandPiece() appends what it is given to m_Pending and would
  // otherwise add the bytes to themselves.
  pending.swap(m_Pending);
  if (!pending.empty()) Received(pending);
}

void LoopbackSession::Convert(std::string data, ConversionMode mode) {
  // Clearing first makes sure that an earlier result cannot be sent as the outcome of this
  // conversion.
  ClearEntry(true);
  m_Service.Link().Documents().MakeNewDocumentFromOutsideAndConvert(m_Entry, std::move(data), mode);
  SendImmediateResult();
}

void LoopbackSession::SendImmediateResult() {
  ContentsBlockEntry* entry = Entry();
  // An answer needs both signs: waiting has been cleared and a result is present. Otherwise the
  // client hears no change.
  Send(entry && !entry->waiting && entry->resultEps ? std::string_view(*entry->resultEps)
                                                    : std::string_view(kNoChange));
  // Cleared only after sending, since the view passed to Send() points into the entry's string.
  ClearEntry(false);
}

}  // namespace vorne::pluginlink
