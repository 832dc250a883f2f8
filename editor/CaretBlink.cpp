// The caret and the selection highlight on screen. The view draws the caret
// in exclusive-or, so drawing it a second time removes it.
#include "editor/CEqEdit.h"
#include "editor/EditorHooks.h"
#include "model/CEqDraw.h"
#include "model/CEqPref.h"

std::uint32_t gLastCaretToggle = 0;

namespace {

// Without blinking a caret still goes out, once this many caret times have passed.
constexpr std::uint32_t kSteadyCaretTimesNumerator = 3;
constexpr std::uint32_t kSteadyCaretTimesDenominator = 2;

}  // namespace

void CEqEdit::ed_show_caret() {
  if (m_BlockOn) {
    if (!m_BlockDrawn && m_Draw) m_Draw->eq_draw_block();
    m_BlockDrawn = 1;
    return;
  }
  // An old highlight is gone from the screen once the view redraws; only its
  // record is dropped here.
  if (m_BlockRgn && !vorne::EmptyRgn(m_BlockRgn)) vorne::SetEmptyRgn(m_BlockRgn);
  if (!m_CaretDrawn && m_Draw) {
    m_Draw->eq_draw_caret(m_CaretFrame, m_CaretBounds, m_CaretX);
    m_CaretDrawn = 1;
    // Showing is a toggle too: the next blink, or a steady caret's going
    // out, counts from now.
    gLastCaretToggle = ed_clock().TickCount();
  }
  m_CaretOn = 1;
}

void CEqEdit::ed_hide_caret() {
  if (m_BlockOn) {
    m_BlockDrawn = 0;
    return;
  }
  if (m_CaretDrawn) {
    if (m_Draw) m_Draw->eq_draw_caret(m_CaretFrame, m_CaretBounds, m_CaretX);
    m_CaretDrawn = 0;
  }
  m_CaretOn = 0;
}

void CEqEdit::ed_caret() {
  EditorClock& clock = ed_clock();
  const std::uint32_t now = clock.TickCount();
  const std::uint32_t elapsed = now - gLastCaretToggle;
  if (CEqPref::sShowCursor) {
    if (m_BlockOn || m_CaretOn != 1) return;
    if (elapsed <= clock.CaretTime()) return;
    if (m_Draw) m_Draw->eq_draw_caret(m_CaretFrame, m_CaretBounds, m_CaretX);
    m_CaretDrawn = static_cast<std::uint8_t>(!m_CaretDrawn);
    gLastCaretToggle = now;
    return;
  }
  if (m_CaretDrawn && elapsed * kSteadyCaretTimesDenominator > clock.CaretTime() * kSteadyCaretTimesNumerator) {
    ed_hide_caret();
    gLastCaretToggle = now;
  }
}
