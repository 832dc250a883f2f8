#include "QX_Mac/QXEditEquationTaskThread.h"

#include "QX_Mac/EditorLink.h"
#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/LayoutChanges.h"
#include "QX_Mac/NewEquationAction.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/ResultNames.h"
#include "platform/core/FileReplace.h"
#include "platform/link/LinkProtocol.h"
#include "platform/res/ResourceFork.h"
#include "platform/text/MacRoman.h"

#include <cerrno>

namespace vorne::qxplugin {

// Strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
std::optional<std::u32string> DecodeUtf8Text(const std::string& bytes) {
  std::u32string text;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t value = 0, least = 0;
    if (lead < 0x80) {
      value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, value = lead & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    if (i + static_cast<std::size_t>(extra) >= bytes.size() && extra > 0) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    text.push_back(value);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return text;
}

std::u32string ConvertedTextForStory(const std::string& bytes) {
  std::u32string decoded;
  if (std::optional<std::u32string> utf8 = DecodeUtf8Text(bytes)) {
    decoded = std::move(*utf8);
  } else {
    for (unsigned char byte : bytes) decoded.push_back(MacRomanToUnicode(byte));
  }
  // A line feed ends a line as a return does (a LaTeX line comment would
  // otherwise swallow the lines after it); other control characters go.
  std::u32string text;
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    const char32_t c = decoded[i];
    if (c == U'\n') {
      if (i == 0 || decoded[i - 1] != U'\r') text.push_back(U'\r');
    } else if ((c >= 0x20 && c != 0x7F) || c == U'\t' || c == U'\r') {
      text.push_back(c);
    }
  }
  return text;
}

int WritePreviewResource(const std::string& epsPath, const std::string& picture) {
  ResourceForkContents contents;
  ResourceEntry entry;
  entry.type = FourCharCodeFromText("PICT");
  entry.id = 256;
  entry.name = kPreviewResourceName;
  entry.data.assign(picture.begin(), picture.end());
  contents.entries.push_back(std::move(entry));
  std::vector<std::uint8_t> bytes;
  if (!SerializeResourceFork(contents, bytes)) return EFBIG;
  const std::string error = ReplaceFileContents(
      epsPath + ".rsrc", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return error.empty() ? 0 : (errno != 0 ? errno : EIO);
}

std::string QXEditEquationTaskThread::GetConvertToTextProtocol(int target) {
  static const char* const kTargets[] = {"TEX", "LATEX", "MATHML", "SPEECH", "WALPHA", "QXfWEB"};
  if (target < 0 || target >= static_cast<int>(std::size(kTargets))) return {};
  return std::string(link::kRequestConvertEpsPrefix) + kTargets[target];
}

std::string QXEditEquationTaskThread::GetProtocol(int mode, std::int16_t conversionTarget, bool forceStyleSet) {
  switch (mode) {
    case kModeEdit: return link::kRequestEditEquation;
    case kModeStyleSet: return forceStyleSet ? link::kRequestForceUseStyleSet : link::kRequestUseStyleSet;
    case kModeEquationToText: return GetConvertToTextProtocol(conversionTarget);
    case kModeTextToEquation: return link::kRequestConvertText;
    case kModeGraphicToEquation: return link::kRequestConvertImage;
    default: return link::kRequestNewEquation;
  }
}

std::string QXEditEquationTaskThread::GetProtocol() const {
  return GetProtocol(m_Mode, m_Context.eqPref.conversionTarget, m_Context.link.forceApplyStyleSet);
}

void QXEditEquationTaskThread::ShowMessageToUser(const std::string& text) {
  pagehost::PageHost& host = m_Context.host;
  host.ExecuteTaskInMainThread([&host, text] { host.InformationAlert(text); });
}

std::uint32_t QXEditEquationTaskThread::YieldTicks() const {
  return m_Mode >= kModeStyleSet ? kBatchYieldTicks : kInteractiveYieldTicks;
}

std::optional<std::uint32_t> QXEditEquationTaskThread::RunThread() {
  EditorProcess& editor = m_Context.editor;
  switch (m_Stage) {
    case Stage::kStart:
    case Stage::kAwaitingEditor:
      if (editor.findApplicationProcess(kEditorCreator)) return Begin();
      if (editor.IsStarting()) {
        m_Stage = Stage::kAwaitingEditor;
        return kEditorStartPollTicks;
      }
      ReportEditorMissing();
      return Finish();
    case Stage::kAwaitingAnswer: {
      const RequestSlot& slot = m_Context.link.Slot(m_Slot);
      if (slot.thread != this) return Finish();  // let go of by the document watch
      if (!slot.waiting) return Complete();
      if (AnsweredWithoutUser(m_Mode) && m_Context.host.Clock().Ticks() - m_PostedTick >= kUnattendedAnswerTicks) {
        ShowMessageToUser(m_Context.host.Translate(kKeyEditorNoAnswer));
        return Finish();
      }
      return YieldTicks();
    }
    case Stage::kAwaitingDocument: return PlaceWhenDocumentInFront();
    case Stage::kEnded: break;
  }
  return std::nullopt;
}

void QXEditEquationTaskThread::ReportEditorMissing() {
  EditorLink& link = m_Context.link;
  const std::uint32_t now = m_Context.host.Clock().Ticks();
  if (!link.lastNoEditorAlertTick || now - *link.lastNoEditorAlertTick > kNoEditorAlertTicks)
    ShowMessageToUser(m_Context.host.Translate(kKeyEditorNotRunning));
  link.lastNoEditorAlertTick = now;
}

std::optional<std::uint32_t> QXEditEquationTaskThread::Begin() {
  ThreadManager& threads = m_Context.threads;
  EditorLink& link = m_Context.link;
  m_Mode = threads.getMode(this);
  std::string text;
  if (m_Mode == kModeTextToEquation) threads.getSelectedText(this, text);
  if (m_Mode < 0 || !threads.getUIDRef(this, m_Item) || (m_Mode != kModeTextToEquation && !m_Item.IsValid()))
    return Finish();
  std::string docName = kUnknownDocName;
  const pagehost::DocumentId front = m_Context.host.FrontDocument();
  if (front != pagehost::kNoDocument) docName = m_Context.host.DocumentName(front);
  // The editor titles its window with this: two equations of one document
  // are told apart by their item where the host names it.
  if (const std::string label = m_Item.IsValid() ? m_Context.host.ItemLabel(m_Item) : std::string(); !label.empty()) {
    const std::string titled = docName + (docName.empty() ? "" : " - ") + label;
    if (titled.size() <= link::kMaxDocNameBytes) docName = titled;
  }

  const int index = link.FreeSlot();
  if (index < 0) {
    if (!link.maxEqErrMsgOnScreen) {
      link.maxEqErrMsgOnScreen = true;
      ShowMessageToUser(m_Context.host.Translate(kKeyMaxThreads));
    }
    return Finish();
  }
  link.maxEqErrMsgOnScreen = false;
  m_Slot = index;
  RequestSlot& slot = link.Slot(index);
  slot = RequestSlot{};
  slot.inUse = true;
  slot.waiting = true;
  slot.thread = this;
  slot.mode = m_Mode;
  slot.item = m_Item;
  slot.docName = docName;
  slot.text = text;
  slot.requestName = GetProtocol();

  switch (link.SendNotification(index)) {
    case PostOutcome::kPosted:
      m_Stage = Stage::kAwaitingAnswer;
      m_PostedTick = m_Context.host.Clock().Ticks();
      return YieldTicks();
    case PostOutcome::kGraphicTooLarge: return Finish();
    case PostOutcome::kNotSent: ReportEditorMissing(); return Finish();
  }
  return Finish();
}

std::optional<std::uint32_t> QXEditEquationTaskThread::Complete() {
  RequestSlot& slot = m_Context.link.Slot(m_Slot);
  if (slot.editorGone) {
    ShowMessageToUser(m_Context.host.Translate(kKeyEditorNotRunning));
  } else if (slot.resultEps) {
    std::string eps = std::move(*slot.resultEps);
    std::optional<std::string> preview = std::move(slot.preview);
    slot.resultEps.reset();
    slot.preview.reset();
    if (RequestDocumentClosed()) {
      KeepResultOfClosedDocument(eps, preview);
    } else if (!RequestDocumentReachable()) {
      // The slot is free for other requests; the thread keeps the result
      // and its item (still "being edited") until the document is in front.
      m_HeldEps = std::move(eps);
      m_HeldPreview = std::move(preview);
      m_Context.link.Release(m_Slot);
      m_Slot = -1;
      m_Stage = Stage::kAwaitingDocument;
      return kDocumentInFrontPollTicks;
    } else {
      StoreAndPlace(eps, preview);
    }
  }
  return Finish();
}

bool QXEditEquationTaskThread::RequestDocumentClosed() const {
  return m_Item.IsValid() && !m_Context.host.IsDocumentOpen(m_Item.document);
}

void QXEditEquationTaskThread::KeepResultOfClosedDocument(const std::string& eps,
                                                          const std::optional<std::string>& preview) {
  const std::optional<std::string> path = MakeTempResultFilePath(m_Context);
  if (path && WriteResultFile(*path, eps, preview)) ShowMessageToUser(kDocumentClosedText + *path);
}

void QXEditEquationTaskThread::Uninstalled() {
  if (m_Stage != Stage::kAwaitingDocument) return;
  KeepResultOfClosedDocument(m_HeldEps, m_HeldPreview);
  m_HeldEps.clear();
  m_HeldPreview.reset();
  m_Stage = Stage::kEnded;
}

bool QXEditEquationTaskThread::RequestDocumentReachable() const {
  pagehost::PageHost& host = m_Context.host;
  return !m_Item.IsValid() || host.CanChangeDocumentsBehind() || host.FrontDocument() == m_Item.document;
}

std::optional<std::uint32_t> QXEditEquationTaskThread::PlaceWhenDocumentInFront() {
  const bool closed = RequestDocumentClosed();
  if (!closed && !RequestDocumentReachable()) return kDocumentInFrontPollTicks;
  const std::string eps = std::move(m_HeldEps);
  const std::optional<std::string> preview = std::move(m_HeldPreview);
  m_HeldEps.clear();
  m_HeldPreview.reset();
  if (closed) {
    KeepResultOfClosedDocument(eps, preview);
  } else {
    StoreAndPlace(eps, preview);
    if (m_Placed) ShowMessageToUser(kPlacedOnReturnText);
  }
  return Finish();
}

void QXEditEquationTaskThread::StoreAndPlace(const std::string& eps, const std::optional<std::string>& preview) {
  // Converted text goes into the story; it is no equation file.
  if (m_Mode == kModeEquationToText) {
    m_Placed = ReplaceEquationWithText(m_Context, ConvertedTextForStory(eps), this) == 1;
    return;
  }
  const std::optional<std::string> path = MakeResultFilePath(m_Context);
  // A file that could not be written whole is not placed: the old equation stays.
  if (!path || !WriteResultFile(*path, eps, preview)) return;
  if (m_Mode == kModeNewOnLayer)
    m_Placed = NewEquationAction(m_Context).addNewEquationOnLayer(*path);
  else
    m_Placed = ReplaceEquation(m_Context, *path, this) == 1;
}

bool QXEditEquationTaskThread::WriteResultFile(const std::string& path, const std::string& eps,
                                               const std::optional<std::string>& preview) {
  if (!saveEPSFile(path, eps)) {
    ShowMessageToUser(m_Context.host.Translate(kKeyResultNotWritten));
    return false;
  }
  if (m_Context.pref.preview == 1 && preview && !preview->empty())
    if (const int error = WritePreviewResource(path, *preview); error != 0)
      ShowMessageToUser(m_Context.host.Translate(kKeyPreviewFailed) + " Err = " + std::to_string(error));
  return true;
}

void QXEditEquationTaskThread::PutTextBack() {
  ThreadManager& threads = m_Context.threads;
  if (m_Placed || threads.getMode(this) != kModeTextToEquation) return;
  EquationInfo item;
  std::string text;
  if (!threads.getUIDRef(this, item) || !threads.getSelectedText(this, text) || text.empty()) return;
  const std::optional<std::u32string> original = DecodeUtf8Text(text);
  RestoreTextOfPlaceholder(m_Context, item, original ? *original : ConvertedTextForStory(text));
}

std::optional<std::uint32_t> QXEditEquationTaskThread::Finish() {
  PutTextBack();
  EditorLink& link = m_Context.link;
  StyleSetBatch& batch = link.batch;
  if (m_Item.IsValid() && m_Item == batch.lastItem) {
    if (batch.total >= 2) {
      pagehost::PageHost& host = m_Context.host;
      ShowMessageToUser(host.Translate(kKeyStyleSetTotal) + " " + std::to_string(batch.total) + "\n" +
                        host.Translate(kKeyStyleSetTried) + " " + std::to_string(batch.tried) + "\n" +
                        host.Translate(kKeyStyleSetApplied) + " " + std::to_string(batch.applied) + "\n" +
                        host.Translate(kKeyStyleSetNotApplied) + " " + std::to_string(batch.notApplied));
    }
    batch.total = 0;
  }
  if (m_Slot >= 0 && link.Slot(m_Slot).thread == this) link.Release(m_Slot);
  m_Slot = -1;
  m_Stage = Stage::kEnded;
  m_Context.threads.stopSelf(this);
  return std::nullopt;
}

}  // namespace vorne::qxplugin
