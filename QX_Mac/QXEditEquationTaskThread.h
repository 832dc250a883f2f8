#pragma once
// One request to the editor from start to end, as a resumable idle task of
// the host: it waits (yielding) for an editor that is starting, takes a
// request slot, posts the request, yields until the answer is in the slot
// or the editor has gone, then stores and places the result and frees the
// slot. It never blocks and holds no lock: the slot's waiting flag is the
// only hand-over between the answer's observer and the thread.
#include "platform/pagehost/IdleTask.h"
#include "platform/pagehost/PageHostTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vorne::qxplugin {

struct PluginContext;

// Ticks between two looks at the slot: interactive requests (the user edits
// in the editor) look seldom, the others often.
inline constexpr std::uint32_t kInteractiveYieldTicks = 500;
inline constexpr std::uint32_t kBatchYieldTicks = 25;
// Ticks between two looks for an editor that is starting.
inline constexpr std::uint32_t kEditorStartPollTicks = 25;
// The "editor not running" alert is shown at most once in this many ticks.
inline constexpr std::uint32_t kNoEditorAlertTicks = 180;
// Requests the editor answers by itself (style sets, equations turned into
// text) end after 60 s without answer; the others wait for the user.
inline constexpr std::uint32_t kUnattendedAnswerTicks = 60 * 60;
// Ticks between two looks for the request's document in front, on a host
// that changes only that one (about a quarter of a second: the user sees
// the equation placed as the window comes up, and a look costs little).
inline constexpr std::uint32_t kDocumentInFrontPollTicks = 15;
// Shown when a result that waited for its document is placed there.
inline constexpr const char* kPlacedOnReturnText =
    "The equation edited while another document was in front has now been placed.";
// Shown, with the file's path after it, when the request's document was
// closed before its result could be placed.
inline constexpr const char* kDocumentClosedText =
    "The document of the equation was closed, so the equation was not placed. It is kept in the file ";
// The document name a request carries when the host has no front document.
inline constexpr const char* kUnknownDocName = "Unknown doc";
inline constexpr const char* kPreviewResourceName = "Quorvitex Equation Preview";

class QXEditEquationTaskThread : public pagehost::IdleTask {
 public:
  explicit QXEditEquationTaskThread(PluginContext& context) : m_Context(context) {}

  std::string TaskName() const override { return "QXEditEquationTaskThread"; }
  std::optional<std::uint32_t> RunStep() override { return RunThread(); }
  // Unscheduled while it waits (the last document closed): a result it
  // holds is kept in a file.
  void Uninstalled() override;
  // One step of the request; the ticks to yield, or nothing when it ended.
  std::optional<std::uint32_t> RunThread();

  // The request name of a mode (mode 6 by the conversion target).
  static std::string GetProtocol(int mode, std::int16_t conversionTarget, bool forceStyleSet);
  std::string GetProtocol() const;
  static std::string GetConvertToTextProtocol(int target);
  // Shows the text on the host's main thread.
  void ShowMessageToUser(const std::string& text);

  int SlotIndex() const { return m_Slot; }

 private:
  // kAwaitingDocument: the result has come, but the host can change only
  // the document in front and the request's document is not there; it
  // waits, holding the result, until the user brings the document back.
  enum class Stage { kStart, kAwaitingEditor, kAwaitingAnswer, kAwaitingDocument, kEnded };
  std::optional<std::uint32_t> Begin();
  std::optional<std::uint32_t> Complete();
  std::optional<std::uint32_t> Finish();
  void ReportEditorMissing();
  // A text conversion that ends without its equation gives the user's
  // text back in place of the placeholder.
  void PutTextBack();
  void StoreAndPlace(const std::string& eps, const std::optional<std::string>& preview);
  // Writes the result (and its preview when asked for) at `path`; false,
  // after the alert, when the file could not be written whole.
  bool WriteResultFile(const std::string& path, const std::string& eps, const std::optional<std::string>& preview);
  // The request's document is no longer open: the result goes into the
  // temporary folder, nothing is placed, and the user is told where it is.
  bool RequestDocumentClosed() const;
  void KeepResultOfClosedDocument(const std::string& eps, const std::optional<std::string>& preview);
  // Whether the result may be placed now (see kAwaitingDocument).
  bool RequestDocumentReachable() const;
  std::optional<std::uint32_t> PlaceWhenDocumentInFront();
  std::uint32_t YieldTicks() const;

  PluginContext& m_Context;
  Stage m_Stage = Stage::kStart;
  int m_Mode = -1;
  int m_Slot = -1;
  pagehost::ItemRef m_Item;
  std::uint32_t m_PostedTick = 0;
  bool m_Placed = false;  // the result is in the layout
  // A result held while its document is behind another.
  std::string m_HeldEps;
  std::optional<std::string> m_HeldPreview;
};

// The text of strict UTF-8 bytes; nothing when they are not UTF-8.
std::optional<std::u32string> DecodeUtf8Text(const std::string& bytes);

// The converted text of a mode-6 answer for the story: UTF-8 when valid,
// else Mac OS Roman; line feeds (and CR LF pairs) made returns, NUL and the
// other control characters but tab removed.
std::u32string ConvertedTextForStory(const std::string& bytes);

// Writes the preview picture beside the EPS (its ".rsrc" file) as 'PICT'
// 256; 0, or the error number.
int WritePreviewResource(const std::string& epsPath, const std::string& picture);

}  // namespace vorne::qxplugin
