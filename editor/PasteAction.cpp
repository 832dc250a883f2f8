/*
 * Runs a paste as one action: it obtains equation text, loads it as a tree and merges that tree
 * into the editor. EPaste starts the action through RunRegistered, and Do takes its text either
 * from the selection read as TeX or from the clipboard by way of ReadClipboard. The two globals
 * must be set before the paste starts, because Do reads them while it runs and does not reset
 * them. Both sources answer with a PasteOutcome, whose kind decides between a silent stop, a beep
 * with a note, and the load and merge.
 */
#include "editor/PasteAction.h"

#include "foundation/TextIds.h"
#include "editor/CEqEdit.h"
#include "editor/RegisteredOperation.h"
#include "editor/KeyCommands.h"
#include "editor/CopyAsParameters.h"
#include "editor/PastePayload.h"
#include "foundation/UtilAlerts.h"
#include "platform/clip/Scrap.h"
#include "platform/ui/Beep.h"

// Only the lowest bit counts, here and in the flag below. Do leaves both as they are, so the code
// that sets one must also clear it, or the next paste still sees it.
unsigned char g_Paste_as_Text = 0;
unsigned char g_PastedFromDragAndDrop = 0;

namespace {

constexpr std::int16_t kNoText = -109;

}  // namespace

std::int16_t CAction_Paste::ConvertTextClipToQXFM(std::string* text) {
  // Only a null pointer counts as no text; an empty string is still passed on to be converted.
  if (!text) return kNoText;
  *text = TextInBoxes(*m_Editor, *text);
  return 0;
}

unsigned char CAction_Paste::Do(bool asTeX) {
  if (!m_Editor) return false;
  CEqEdit& ed = *m_Editor;
  // Refused before the clipboard is touched, so the selection and the equation stay as they were.
  if (ed.m_BlockOn && ed.ed_template_child_selected()) return false;
  vorne::ScrapRef scrap = nullptr;
  if (vorne::GetCurrentScrap(&scrap) != 0) return false;

  const bool fromDrop = (g_PastedFromDragAndDrop & 1) != 0;
  PasteOutcome outcome;
  // Both conditions are needed: asTeX without a selection falls through to an ordinary clipboard
  // paste.
  if (asTeX && ed.m_BlockOn) {
    outcome = ConvertSelectedTeX(ed);
  } else {
    PasteContext context{ed, scrap, ed_import_export_options()};
    context.asText = (g_Paste_as_Text & 1) != 0;
    context.fromDrop = fromDrop;
    outcome = ReadClipboard(context);
  }
  // A refusal ends quietly, while finding nothing beeps and shows a note, unless a drop handler is
  // going to report the failure itself.
  if (outcome.kind == PasteOutcome::kRefused) return false;
  if (outcome.kind == PasteOutcome::kNothing) {
    if (!fromDrop) {
      vorne::SysBeep(1);
      NoteAlertToUser(texts::kImportMessageList, texts::kNothingPasted);
    }
    return false;
  }
  CEq* tree = LoadForMerge(outcome.payload);
  // A null tree ends the paste as failed before MergeTree is called. ownData carries the reader's
  // verdict on the source: true for the program's own equation text, false for text converted from
  // LaTeX, for instance.
  return tree && MergeTree(tree, outcome.ownData);
}

unsigned char CEqEdit::EPaste(bool asTeX) { return RunRegistered<CAction_Paste>(asTeX); }
