/*
 * Carries requests to the equation editor over the bus and matches its answers to the slots that
 * wait for them. SendNotification builds a request from a filled slot and stamps it with an id and
 * the editor's current bus owner; notificationCallback checks version, sender and slot before it
 * stores a result. A wait ends through EndWait, which tells the slot's thread, or silently when
 * its slot is released. Attach must come before sending, since without a center nothing is posted.
 */
#include "QX_Mac/EditorLink.h"

#include "QX_Mac/EpsHeader.h"
#include "QX_Mac/EquationItems.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/RequestThread.h"
#include "export/codec/SixBitText.h"
#include "platform/core/Limits.h"
#include "platform/link/LinkProtocol.h"
#include "platform/pagehost/PageHost.h"

#include <iostream>
#include <optional>

namespace vorne::qxplugin {

namespace {

bool IsAsciiText(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// The bytes of a 6-bit answer value; nothing when it is missing or too short
// to hold any. Refused (false) when it is not ASCII, too long or not the
// encoder's output.
bool DecodeAnswerBytes(const link::Dictionary& answer, const char* key, std::optional<std::string>& bytes) {
  const std::string* text = link::GetString(answer, key);
  if (!text || text->size() < 2) return true;
  // The length is limited before the buffer is allocated, so an oversized answer costs no
  // decoding.
  if (!IsAsciiText(*text) || text->size() > kMaxAnswerChars) return false;
  const long count = static_cast<long>(text->size());
  if (!IsSixBitEncoderOutput(text->data(), count)) return false;
  // The buffer takes three bytes for every four characters plus one to spare, so 8 characters
  // reserve 7 bytes; the resize then cuts it to the count the decoder returns.
  std::string decoded(text->size() * 3 / 4 + 1, '\0');
  decoded.resize(
      static_cast<std::size_t>(make8BitData(text->data(), reinterpret_cast<unsigned char*>(decoded.data()), count)));
  // The character limit alone is not exact: 22369633 characters could by the 3/4 rule give
  // 16777224 bytes, 8 over the byte limit.
  if (decoded.size() > kMaxAnswerBytes) return false;
  bytes = std::move(decoded);
  return true;
}

}  // namespace

// Detaching first keeps a second Attach from leaving two observers. The owner is read after the
// watch is set, so a change between the two steps is not missed. Both callbacks capture this
// object, which is why the destructor detaches.
void EditorLink::Attach(link::NotificationCenter* center) {
  Detach();
  m_Center = center;
  if (!m_Center) return;
  m_ObserverId = m_Center->AddObserver(link::kAnswerNotification,
                                       [this](const link::Delivery& answer) { notificationCallback(answer); });
  m_WatchId = m_Center->WatchNameOwner(link::kEditorBusName, [this](const std::string& owner) { OwnerChanged(owner); });
  m_EditorOwner = m_Center->NameOwner(link::kEditorBusName);
}

void EditorLink::Detach() {
  if (!m_Center) return;
  m_Center->RemoveObserver(m_ObserverId);
  m_Center->UnwatchNameOwner(m_WatchId);
  m_Center = nullptr;
  m_EditorOwner.clear();
}

void EditorLink::ClearSlots() {
  for (RequestSlot& slot : contentsBlock) slot = RequestSlot{};
}

// Only looks: the slot stays free until its inUse flag is set, so a second call before that
// returns the same index.
int EditorLink::FreeSlot() const {
  for (int i = 0; i < kRequestSlotCount; ++i)
    if (!contentsBlock[static_cast<std::size_t>(i)].inUse) return i;
  return -1;
}

void EditorLink::Release(int index) {
  // The range check lets the -1 of FreeSlot pass through harmlessly.
  if (index >= 0 && index < kRequestSlotCount) Slot(index) = RequestSlot{};
}

void EditorLink::ReleaseThread(const pagehost::IdleTask* thread) {
  for (int i = 0; i < kRequestSlotCount; ++i)
    if (Slot(i).inUse && Slot(i).thread == thread) {
      // Must come before Release, which wipes the request id and the editor's name that the
      // withdrawal is built from.
      Withdraw(i);
      Release(i);
    }
}

void EditorLink::WithdrawRequestsOf(pagehost::DocumentId document) {
  if (document == pagehost::kNoDocument) return;
  for (int i = 0; i < kRequestSlotCount; ++i) {
    RequestSlot& slot = Slot(i);
    // Slots that no longer wait are left alone, even for this document; their threads still own
    // them.
    if (!slot.inUse || !slot.waiting || !slot.item.IsValid() || slot.item.document != document) continue;
    Withdraw(i);
    // Ends without a result: its thread finds nothing to place.
    EndWait(slot);
  }
}

void EditorLink::Withdraw(int index) {
  RequestSlot& slot = Slot(index);
  // Ids start at 1, so 0 marks a slot whose request was never given one and of which the editor
  // knows nothing.
  if (!slot.inUse || !slot.waiting || slot.requestId == 0 || slot.editor.empty() || !m_Center) return;
  // Once only: the slot no longer waits for an answer.
  slot.waiting = false;
  // An editor that has left the bus has nobody to tell.
  if (slot.editor != m_EditorOwner) return;
  const link::Dictionary withdrawal{
      {link::kKeyCommandType, std::string(link::kRequestWithdraw)},
      {link::kKeyEqIndex, static_cast<std::int16_t>(index)},
      {link::kKeyPluginVersion, link::kOwnPluginVersion},
      {link::kKeyRequestId, slot.requestId},
  };
  m_Center->Post(link::kRequestNotification, withdrawal, slot.editor);
}

// Fills in the request by mode and posts it. The waiting flag is not touched here, though an
// answer is accepted only for a slot that has it set.
PostOutcome EditorLink::SendNotification(int index) {
  RequestSlot& slot = Slot(index);
  if (!m_Center) return PostOutcome::kNotSent;
  // The bus answers who owns the editor's name before it tells watchers of
  // the new owner: a request made in between (the editor just started) asks.
  if (m_EditorOwner.empty()) m_EditorOwner = m_Center->NameOwner(link::kEditorBusName);
  if (m_EditorOwner.empty()) return PostOutcome::kNotSent;
  link::Dictionary request{
      {link::kKeyCommandType, slot.requestName},
      {link::kKeyDocName, slot.docName},
      {link::kKeyEqIndex, static_cast<std::int16_t>(index)},
      {link::kKeyPluginVersion, link::kOwnPluginVersion},
  };
  // A style-set request carries the name in addition to the equation data, which the last branch
  // below adds for it as well.
  if (slot.mode == kModeStyleSet) request[link::kKeyStyleSetName] = styleName;
  if (slot.mode == kModeTextToEquation) {
    request[link::kKeyText] = slot.text;
  } else if (slot.mode == kModeGraphicToEquation) {
    // Read past the limit, so that a larger graphic is told apart from a missing one.
    if (std::optional<std::string> graphic = CreateGraphicObjStream(m_Host, slot.item, limits::kMaxPlugInFileBytes)) {
      // The limit applies to the raw graphic, before the 6-bit text makes it longer. Returning
      // here uses up no request id.
      if (graphic->size() > link::kMaxLinkGraphicBytes) {
        m_Host.InformationAlert(m_Host.Translate(kKeyGraphicTooLarge));
        return PostOutcome::kGraphicTooLarge;
      }
      request[link::kKeyData6bit] = SixBitWebText(*graphic);
    }
  } else if (std::optional<std::string> eps = CreateEquationEPSStream(m_Host, slot.item, EquationStreamBound())) {
    std::string data;
    // Incomplete data is left out, and the request is still posted without that key.
    if (getQXDataFromQXEPS(*eps, data) == QXDataStatus::kComplete) request[link::kKeyQxf6bit] = data;
  }
  slot.requestId = m_NextRequestId++;
  request[link::kKeyRequestId] = slot.requestId;
  // Remembered per slot, so that Withdraw and OwnerChanged can tell whether the editor that got
  // this request is still the current one.
  slot.editor = m_EditorOwner;
  // Addressed to the editor alone: no other program of the session sees the equation.
  return m_Center->Post(link::kRequestNotification, request, m_EditorOwner) ? PostOutcome::kPosted
                                                                            : PostOutcome::kNotSent;
}

RequestSlot* EditorLink::WaitingSlotFor(const link::Dictionary& answer) {
  const std::optional<std::int16_t> index = link::GetInt16(answer, link::kKeyEqIndex);
  if (!index || *index < 0 || *index >= kRequestSlotCount) return nullptr;
  RequestSlot& slot = Slot(*index);
  if (!slot.inUse || !slot.waiting) return nullptr;
  const std::optional<std::uint32_t> requestId = link::GetUInt32(answer, link::kKeyRequestId);
  // Slots are reused, so the index alone may be stale: if slot 3 held request 12 and now holds 13,
  // an answer with id 12 is dropped. An answer without an id is matched by its index only.
  if (requestId && *requestId != slot.requestId) return nullptr;
  return &slot;
}

void EditorLink::notificationCallback(const link::Delivery& answer) {
  const std::optional<std::int16_t> version = link::GetInt16(answer.userInfo, link::kKeyPluginVersion);
  if (!version || *version != link::kOwnPluginVersion) return;
  // An empty owner is refused too, so nothing is accepted while no editor is known.
  if (m_EditorOwner.empty() || answer.sender != m_EditorOwner) {
    Log("answer from " + answer.sender + ", which is not the editor, ignored");
    return;
  }
  const std::string* name = link::GetString(answer.userInfo, link::kKeyMessage);
  if (!name) {
    m_Host.InformationAlert(kUnknownAnswerText);
    return;
  }
  RequestSlot* slot = WaitingSlotFor(answer.userInfo);
  if (*name == link::kAnswerResultReady) {
    if (!slot) {
      Log("result for a request that is not waiting dropped");
      return;
    }
    std::optional<std::string> eps, preview;
    // Both values are decoded into locals first, so a refused result leaves the slot unchanged and
    // still waiting. The equation check is skipped for equation-to-text, whose result need not be
    // an equation.
    if (!DecodeAnswerBytes(answer.userInfo, link::kKeyEps6bit, eps) ||
        !DecodeAnswerBytes(answer.userInfo, link::kKeyPic6bit, preview) ||
        (eps && slot->mode != kModeEquationToText && !IsEquationEpsText(*eps))) {
      Log("result that is not an equation refused");
      return;
    }
    slot->resultEps = std::move(eps);
    slot->preview = std::move(preview);
    EndWait(*slot);
    ++batch.applied;
  } else if (*name == link::kAnswerNoChange) {
    if (!slot) return;
    EndWait(*slot);
    ++batch.notApplied;
  } else if (*name == link::kAnswerOk) {
    if (slot) EndWait(*slot);
  } else if (name->rfind(link::kAnswerErrorPrefix, 0) == 0) {
    Log("QX_ME_ERROR_PREFIX received");
    static const std::pair<const char*, const char*> kErrorKeys[] = {
        {link::kAnswerPluginNotSupported, kKeyVersionRefused},
        {link::kAnswerTooManyOpened, kKeyMaxThreads},
        {link::kAnswerInvalidStyleSetName, kKeyStyleSetNotFound},
        {link::kAnswerUnknownCommand, kKeyUnknownCommand},
        {link::kAnswerInvalidData, kKeyInvalidData},
    };
    // The default text names the raw error; a match in the table replaces it with the translated
    // message. The alert and the count follow even when no slot matches.
    std::string text = std::string(kUnknownErrorText) + "\r Err: " + *name;
    for (const auto& [error, key] : kErrorKeys)
      if (*name == error) text = m_Host.Translate(key);
    m_Host.WarningAlert(text);
    if (slot) EndWait(*slot);
    ++batch.notApplied;
  }
}

void EditorLink::OwnerChanged(const std::string& owner) {
  m_EditorOwner = owner;
  // A request waits on the editor it was posted to; that one will not answer any more.
  for (RequestSlot& slot : contentsBlock)
    if (slot.inUse && slot.waiting && slot.editor != owner) {
      slot.editorGone = true;
      EndWait(slot);
    }
}

void EditorLink::EndWait(RequestSlot& slot) {
  // Cleared before the callback, so a thread that looks at its slot at once finds the wait over.
  slot.waiting = false;
  if (onAnswered && slot.thread) onAnswered(slot.thread);
}

void EditorLink::Log(const std::string& line) const {
  if (log)
    log(line);
  else
    std::cerr << "Quorvitex plug-in: " << line << '\n';
}

}  // namespace vorne::qxplugin
