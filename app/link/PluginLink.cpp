/*
 * Receives plug-in requests from the notification center, checks them and passes their decoded
 * payloads to the document maker. Version, command and document name are checked first, and a
 * conversion or window request then takes an entry in the request table that holds what its answer
 * needs. New and edit requests stay open until their document reports back, while style-set, text,
 * image and export requests are ended before their handler returns. Results come back by entry
 * index, and ending a notification request frees its entry, so an index must not be used after
 * that. Loopback TCP entries share the table, but their result is left in the entry for a listener
 * instead of being posted.
 */
#include "app/link/PluginLink.h"

#include "app/link/LinkPayloads.h"
#include "export/codec/SixBitText.h"
#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"
#include "platform/core/Limits.h"
#include "platform/link/LinkProtocol.h"

#include <algorithm>
#include <cstring>

namespace vorne::pluginlink {

namespace {

// Not owned. The destructor of the installed link sets it back to null, so callers have to test it
// on each use.
PluginLink* g_installedLink = nullptr;

bool IsAcceptedVersion(std::int16_t version) {
  return std::find(std::begin(link::kAcceptedPluginVersions), std::end(link::kAcceptedPluginVersions), version) !=
         std::end(link::kAcceptedPluginVersions);
}

// One export command and the conversion it selects. The name is compared as a whole, so
// "QX_R_CONVERT_EPS_TO_LATEX" gives kLatex and a longer or shorter name matches no row.
struct ExportRequest {
  const char* name;
  ConversionMode mode;
};
// clang-format off
constexpr ExportRequest kExportRequests[] = {
  {"QX_R_CONVERT_EPS_TO_TEX", ConversionMode::kPlainTex},
  {"QX_R_CONVERT_EPS_TO_LATEX", ConversionMode::kLatex},
  {"QX_R_CONVERT_EPS_TO_MATHML", ConversionMode::kMathML},
  {"QX_R_CONVERT_EPS_TO_SPEECH", ConversionMode::kSpeech},
  {"QX_R_CONVERT_EPS_TO_WALPHA", ConversionMode::kQueryText},
  {"QX_R_CONVERT_EPS_TO_QXfWEB", ConversionMode::kQxfWeb},
};
// clang-format on

}  // namespace

PluginLink* InstalledPluginLink() { return g_installedLink; }
// Replaces whatever link was installed without destroying it; null uninstalls.
void InstallPluginLink(PluginLink* link) { g_installedLink = link; }

PluginLink::PluginLink(link::NotificationCenter& center, PluginDocuments& documents)
    : m_Center(center), m_Documents(documents) {
  // The callback captures this, so the id must be kept and the observer removed before the object
  // goes away.
  m_ObserverId = m_Center.AddObserver(
      link::kRequestNotification, [this](const link::Delivery& request) { QXNotificationObserverCallback(request); });
}

PluginLink::~PluginLink() {
  m_Center.RemoveObserver(m_ObserverId);
  // Another link may have been installed since; it must stay reachable when this one is destroyed.
  if (g_installedLink == this) g_installedLink = nullptr;
}

// Posts an answer that carries no result. Version, index and request id are included just when the
// requester has them, so a request that sent no version is not answered with an invented one.
void PluginLink::sendNoticifcationResponse(const char* answer, const Requester& requester) {
  link::Dictionary info{{link::kKeyMessage, std::string(answer)}};
  if (requester.version) info[link::kKeyPluginVersion] = *requester.version;
  if (requester.eqIndex) info[link::kKeyEqIndex] = *requester.eqIndex;
  if (requester.requestId) info[link::kKeyRequestId] = *requester.requestId;
  m_Center.Post(link::kAnswerNotification, info, requester.connection);
}

// Copies into the entry all that a later answer needs, because the request itself is gone by the
// time a window is saved or closed. On -1 the requester has already been answered, so callers just
// return.
int PluginLink::TakeEntry(const Requester& requester, const std::string& docName) {
  const int index = m_Table.getUnusedContentsBlockIndex(EntryKind::kNotification);
  if (index < 0) {
    // Answered first: the request must not wait for somebody to close the note.
    Requester answered = requester;
    // A missing index is answered as 0, the same value the entry stores below.
    answered.eqIndex = requester.eqIndex.value_or(0);
    sendNoticifcationResponse(link::kAnswerTooManyOpened, answered);
    NoteAlertToUser(texts::kLinkList, texts::kTooManyLinkRequests);
    return -1;
  }
  ContentsBlockEntry& entry = *m_Table.Entry(index);
  entry.docName = docName;
  // The callback has checked the version before any entry is taken, so the 0 is just a fallback.
  entry.pluginVersion = requester.version.value_or(0);
  entry.eqIndex = requester.eqIndex.value_or(0);
  entry.requestId = requester.requestId;
  // Answers are posted to this connection, and a withdrawal must come from it to match.
  entry.requester = requester.connection;
  return index;
}

// The entry is freed before the answer is posted. This works because the answer is built from
// `requester`, not from the entry; a caller must therefore not pass data that lives in the entry.
void PluginLink::FailEntry(int entry, const char* answer, const Requester& requester) {
  m_Table.Release(entry);
  Requester answered = requester;
  answered.eqIndex = requester.eqIndex.value_or(0);
  sendNoticifcationResponse(answer, answered);
}

void PluginLink::QXNotificationObserverCallback(const link::Delivery& request) {
  const link::Dictionary& info = request.userInfo;
  Requester requester;
  requester.connection = request.sender;
  requester.eqIndex = link::GetInt16(info, link::kKeyEqIndex);
  requester.requestId = link::GetUInt32(info, link::kKeyRequestId);
  requester.version = link::GetInt16(info, link::kKeyPluginVersion);
  // Checked before the command is read, so an unsupported plug-in gets this answer whatever it
  // asked for.
  if (!requester.version || !IsAcceptedVersion(*requester.version)) {
    sendNoticifcationResponse(link::kAnswerPluginNotSupported, requester);
    return;
  }
  const std::string* command = link::GetString(info, link::kKeyCommandType);
  if (!command) {
    sendNoticifcationResponse(link::kAnswerUnknownCommand, requester);
    return;
  }
  // Handled before the document name is looked at, and no answer is sent whether or not a request
  // matched.
  if (*command == link::kRequestWithdraw) {
    HandleWithdraw(request, requester);
    return;
  }
  const std::string* docNameValue = link::GetString(info, link::kKeyDocName);
  const std::string docName = docNameValue ? *docNameValue : std::string();
  // Refused before an entry is taken, so there is nothing to release.
  if (docName.size() > kMaxDocNameBytes) {
    Requester answered = requester;
    answered.eqIndex = requester.eqIndex.value_or(0);
    sendNoticifcationResponse(link::kAnswerInvalidData, answered);
    return;
  }

  if (*command == link::kRequestNewEquation || *command == link::kRequestEditEquation) {
    std::optional<std::string> qxf;
    if (*command == link::kRequestEditEquation) {
      const std::string* payload = link::GetString(info, link::kKeyQxf6bit);
      // The encoded length is limited before decoding, so an oversized payload costs no decoding
      // work.
      if (payload && payload->size() > kMaxQxf6bitChars) {
        Requester answered = requester;
        answered.eqIndex = requester.eqIndex.value_or(0);
        sendNoticifcationResponse(link::kAnswerInvalidData, answered);
        return;
      }
      // Without a decoded value the wholeness test further down is skipped and the document is
      // made with no equation text.
      qxf = DecodeEquationPayload(payload);
    }
    // The plug-in tells its user itself; a note here would only pile up.
    if (m_Table.TakenCount(EntryKind::kNotification) >= kMaxRequestWindows) {
      Requester answered = requester;
      answered.eqIndex = requester.eqIndex.value_or(0);
      sendNoticifcationResponse(link::kAnswerTooManyOpened, answered);
      return;
    }
    // With 19 notification entries taken a request still gets here and becomes the twentieth. The
    // table can be full all the same, and TakeEntry has then answered.
    const int entry = TakeEntry(requester, docName);
    if (entry < 0) return;
    // An equation the editor cannot read whole is not opened as part of
    // itself: saving that part would replace the whole in the layout.
    if (qxf && !EquationReadsWhole(*qxf)) {
      FailEntry(entry, link::kAnswerInvalidData, requester);
      return;
    }
    // A request whose document cannot be made must not keep its entry for ever.
    if (!m_Documents.MakeNewDocumentFromOutside(entry, qxf)) sendContentsToClients(entry, std::nullopt, std::nullopt);
    return;
  }
  if (*command == link::kRequestUseStyleSet || *command == link::kRequestForceUseStyleSet) {
    HandleStyleSet(request, requester, docName, *command == link::kRequestForceUseStyleSet);
    return;
  }
  if (*command == link::kRequestConvertText) {
    HandleText(request, requester, docName);
    return;
  }
  if (*command == link::kRequestConvertImage) {
    HandleImage(request, requester, docName);
    return;
  }
  // Searching backwards from position 0 can match just at the start, so this is a prefix test.
  // HandleExport decides whether the full name is known.
  if (command->rfind(link::kRequestConvertEpsPrefix, 0) == 0) {
    HandleExport(request, requester, docName, *command);
    return;
  }
  Requester answered = requester;
  answered.eqIndex = requester.eqIndex.value_or(0);
  sendNoticifcationResponse(link::kAnswerUnknownCommand, answered);
}

void PluginLink::HandleWithdraw(const link::Delivery& request, const Requester& requester) {
  // Both numbers are needed: a slot number alone may name the requester's
  // later request that took the same slot.
  if (!requester.eqIndex || !requester.requestId || request.sender.empty()) return;
  // All entries are visited, so duplicates with the same numbers are all marked. Marking does not
  // free the entry: its document still refers to it by index, and RequesterListens reports false
  // from then on.
  for (int index = 0; index < ContentsBlock::kEntryCount; ++index) {
    ContentsBlockEntry& entry = *m_Table.Entry(index);
    // An entry stored without a request id cannot match, since the withdrawal is known to carry
    // one. A request sent without an index is stored as 0 and matches a withdrawal for index 0.
    if (entry.inUse && entry.kind == EntryKind::kNotification && entry.requester == request.sender &&
        entry.eqIndex == *requester.eqIndex && entry.requestId == requester.requestId)
      entry.withdrawn = true;
  }
}

void PluginLink::HandleStyleSet(const link::Delivery& request, Requester& requester, const std::string& docName,
                                bool force) {
  // The name is checked before an entry is taken, so this refusal has nothing to free.
  const std::string* name = link::GetString(request.userInfo, link::kKeyStyleSetName);
  if (!name || !IsUsableStyleSetName(*name)) {
    sendNoticifcationResponse(link::kAnswerInvalidStyleSetName, requester);
    return;
  }
  const int entry = TakeEntry(requester, docName);
  if (entry < 0) return;
  const std::optional<std::string> qxf = DecodeEquationPayload(link::GetString(request.userInfo, link::kKeyQxf6bit));
  // An equation that cannot be decoded is answered with "no change", unlike one that decodes but
  // does not read whole, which is answered as invalid data.
  if (!qxf) {
    sendContentsToClients(entry, std::nullopt, std::nullopt);
    return;
  }
  if (!EquationReadsWhole(*qxf)) {
    FailEntry(entry, link::kAnswerInvalidData, requester);
    return;
  }
  m_Documents.MakeNewDocumentFromOutsideAndApplyStyleSet(entry, *qxf, StyleSetRequest{*name, force});
  // The document answers; should it not have, the request still ends.
  if (!m_Table.isThreadEnded(entry)) sendContentsToClients(entry, std::nullopt, std::nullopt);
}

void PluginLink::HandleText(const link::Delivery& request, const Requester& requester, const std::string& docName) {
  const int entry = TakeEntry(requester, docName);
  if (entry < 0) return;
  const std::string* text = link::GetString(request.userInfo, link::kKeyText);
  // The size is tested before the UTF-8 scan, which keeps the scan bounded.
  if (!text || text->empty() || text->size() > limits::kMaxFormulaTextBytes || !IsValidUtf8(*text)) {
    FailEntry(entry, link::kAnswerInvalidData, requester);
    return;
  }
  m_Documents.MakeNewDocumentFromOutsideAndConvert(entry, *text, ConversionMode::kText);
  if (!m_Table.isThreadEnded(entry)) sendContentsToClients(entry, std::nullopt, std::nullopt);
}

void PluginLink::HandleImage(const link::Delivery& request, const Requester& requester, const std::string& docName) {
  const int entry = TakeEntry(requester, docName);
  if (entry < 0) return;
  std::optional<std::string> bytes = DecodeImagePayload(link::GetString(request.userInfo, link::kKeyData6bit));
  if (!bytes) {
    FailEntry(entry, link::kAnswerInvalidData, requester);
    return;
  }
  m_Documents.MakeNewDocumentFromOutsideAndConvert(entry, std::move(*bytes), ConversionMode::kGraphic);
  if (!m_Table.isThreadEnded(entry)) sendContentsToClients(entry, std::nullopt, std::nullopt);
}

void PluginLink::HandleExport(const link::Delivery& request, const Requester& requester, const std::string& docName,
                              const std::string& command) {
  // The lookup result is judged only after an entry is taken, so with a full table an unknown name
  // is answered "too many opened".
  const auto known = std::find_if(std::begin(kExportRequests), std::end(kExportRequests),
                                  [&](const ExportRequest& row) { return command == row.name; });
  const int entry = TakeEntry(requester, docName);
  if (entry < 0) return;
  if (known == std::end(kExportRequests)) {
    FailEntry(entry, link::kAnswerUnknownCommand, requester);
    return;
  }
  std::optional<std::string> qxf = DecodeEquationPayload(link::GetString(request.userInfo, link::kKeyQxf6bit));
  if (!qxf || !EquationReadsWhole(*qxf)) {
    FailEntry(entry, link::kAnswerInvalidData, requester);
    return;
  }
  m_Documents.MakeNewDocumentFromOutsideAndConvert(entry, std::move(*qxf), known->mode);
  if (!m_Table.isThreadEnded(entry)) sendContentsToClients(entry, std::nullopt, std::nullopt);
}

void PluginLink::sendErrorToClients(int index, const char* answer) {
  ContentsBlockEntry* entry = m_Table.Entry(index);
  if (!entry || !entry->inUse) return;
  // A TCP entry has no place for an error name, so `answer` is dropped and the session sees an
  // entry without a result.
  if (entry->kind == EntryKind::kTcp) {
    sendContentsToClients(index, std::nullopt, std::nullopt);
    return;
  }
  // The values are copied out because FailEntry releases the entry before it posts.
  Requester requester;
  requester.version = entry->pluginVersion;
  requester.eqIndex = entry->eqIndex;
  requester.requestId = entry->requestId;
  requester.connection = entry->requester;
  FailEntry(index, answer, requester);
}

bool PluginLink::RequesterListens(int index) {
  const ContentsBlockEntry* entry = m_Table.Entry(index);
  if (!entry || !entry->inUse || entry->withdrawn) return false;
  // A loopback session ends its own entry when its connection closes.
  if (entry->kind != EntryKind::kNotification || entry->requester.empty()) return true;
  // An empty owner means the connection's name is no longer held on the bus.
  return !m_Center.NameOwner(entry->requester).empty();
}

void PluginLink::sendContentsToClients(int index, std::optional<std::string> eps, std::optional<std::string> pict) {
  ContentsBlockEntry* entry = m_Table.Entry(index);
  if (!entry || !entry->inUse) return;
  if (entry->kind == EntryKind::kTcp) {
    // The entry stays in use here: the result waits in it, and the listener gets the index to
    // fetch it by.
    entry->resultEps = std::move(eps);
    entry->resultPict = std::move(pict);
    entry->waiting = false;
    if (m_LoopbackResults) m_LoopbackResults(index);
    return;
  }
  link::Dictionary info{{link::kKeyPluginVersion, entry->pluginVersion}, {link::kKeyEqIndex, entry->eqIndex}};
  if (entry->requestId) info[link::kKeyRequestId] = *entry->requestId;
  // Having `eps` is what makes this a result; a picture without it is ignored and the answer says
  // "no change".
  if (eps) {
    const std::string encoded = SixBitWebText(*eps);
    if (!encoded.empty()) info[link::kKeyEps6bit] = encoded;
    info[link::kKeyMessage] = std::string(link::kAnswerResultReady);
    if (pict) {
      const std::string picture = SixBitWebText(*pict);
      if (!picture.empty()) info[link::kKeyPic6bit] = picture;
    }
  } else {
    info[link::kKeyMessage] = std::string(link::kAnswerNoChange);
  }
  // Copied before the release, after which the entry may no longer be read. Releasing first also
  // means the slot is free by the time the answer goes out.
  const std::string destination = entry->requester;
  m_Table.Release(index);
  m_Center.Post(link::kAnswerNotification, info, destination);
}

}  // namespace vorne::pluginlink
