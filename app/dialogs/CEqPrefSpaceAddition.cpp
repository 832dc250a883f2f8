/*
 * Lays out, draws and hit-tests a grid of picture buttons and reports the chosen one as a page
 * number. A click or a key move ends in Choose, which marks the button, repaints and calls the
 * chooser with the index plus 1. MarkChosen changes only the display, so the window can follow a
 * page change without being called back. Indexes run along the first row and then the second, and
 * the picture table relies on that order.
 */
#include "app/dialogs/CEqPrefSpaceAddition.h"

#include "app/widgets/ProgramPictures.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/gfx/PortTypes.h"

namespace vorne::dialogs {

namespace {

// The buttons' pictures, in button order: the first row, then the second.
constexpr int kSpacingOrder[CEqPrefSpaceAddition::kButtons] = {132, 133, 134, 135, 149, 136, 148, 137, 138,
                                                               139, 140, 141, 142, 143, 144, 146, 145, 147};
// Buttons are 32 pixels square, 34 apart, the first 10 pixels in; the rows
// start 1 and 35 pixels down.
constexpr short kButtonSize = 32;
constexpr short kButtonStep = 34;
constexpr short kSpaceAdditionFirstLeft = 10;
constexpr short kRowTops[] = {1, 35};

constexpr RGBColor kGrey{40192, 40192, 40192};

// The frame lies one pixel outside r, so a picture drawn into r does not cover it. The two pixels
// between buttons leave room for the frames of both neighbours.
void FrameAround(CairoCanvas& image, const Rect& r, const RGBColor& colour) {
  image.RGBForeColor(colour);
  image.FrameRect({static_cast<short>(r.top - 1), static_cast<short>(r.left - 1), static_cast<short>(r.bottom + 1),
                   static_cast<short>(r.right + 1)});
}

}  // namespace

CEqPrefSpaceAddition::CEqPrefSpaceAddition(const ui::PaneDescription& description) : LPane(description) {}

Rect CEqPrefSpaceAddition::ButtonFrame(int index) {
  // Index 12 is column 3 of the second row: left is 10 + 3 * 34 = 112 and top is 35, so the frame
  // ends at 144 and 67.
  const short left = static_cast<short>(kSpaceAdditionFirstLeft + (index % kButtonsPerRow) * kButtonStep);
  const short top = kRowTops[index / kButtonsPerRow];
  return {top, left, static_cast<short>(top + kButtonSize), static_cast<short>(left + kButtonSize)};
}

int CEqPrefSpaceAddition::ButtonAt(Point where) {
  for (int i = 0; i < kButtons; ++i) {
    const Rect r = ButtonFrame(i);
    if (where.h >= r.left && where.h < r.right && where.v >= r.top && where.v < r.bottom) return i;
  }
  return -1;
}

int CEqPrefSpaceAddition::PictureOf(int index) { return index >= 0 && index < kButtons ? kSpacingOrder[index] : 0; }

void CEqPrefSpaceAddition::Choose(int index) {
  // The -1 of a click between the buttons ends here, and the old choice stays.
  if (index < 0 || index >= kButtons) return;
  m_Chosen = index;
  Refresh();
  if (m_Chooser) m_Chooser(index + 1);
}

void CEqPrefSpaceAddition::MarkChosen(int index) {
  // An index already chosen needs no repaint, which is the case when the window answers a call
  // from Choose.
  if (index < 0 || index >= kButtons || index == m_Chosen) return;
  m_Chosen = index;
  Refresh();
}

void CEqPrefSpaceAddition::SetFocusWithPrevIndex() {
  if (m_Chooser && m_Chosen >= 0) m_Chooser(m_Chosen + 1);
}

bool CEqPrefSpaceAddition::MoveChoice(int columns, int rows) {
  // Adding the row length before the remainder keeps a step left from column 0 positive: (0 - 1 +
  // 9) % 9 is 8, the last column. The row stays the same when the column wraps.
  const int column = (m_Chosen % kButtonsPerRow + columns + kButtonsPerRow) % kButtonsPerRow;
  const int row = (m_Chosen / kButtonsPerRow + rows + 2) % 2;
  Choose(row * kButtonsPerRow + column);
  return true;
}

void CEqPrefSpaceAddition::ClickSelf(const ui::PaneClick& click) { Choose(ButtonAt(click.where)); }

void CEqPrefSpaceAddition::DrawImage(CairoCanvas& image) {
  image.EraseRect(image.PortRect());
  for (int i = 0; i < kButtons; ++i) {
    Rect r = ButtonFrame(i);
    FrameAround(image, r, kGrey);
    if (i == m_Chosen) {
      // The pressed button: its picture one pixel right and down, framed in black.
      r = {static_cast<short>(r.top + 1), static_cast<short>(r.left + 1), static_cast<short>(r.bottom + 1),
           static_cast<short>(r.right + 1)};
    }
    if (std::unique_ptr<PngImage> picture = widgets::ProgramPictures::Read(kSpacingOrder[i]))
      picture->DrawScaled(image, r);
    // Drawn after the picture, which is shifted and would otherwise cover the frame's right and
    // bottom edges.
    if (i == m_Chosen) {
      image.RGBForeColor(kBlackColor);
      image.FrameRect(ButtonFrame(i));
    }
  }
  image.RGBForeColor(kBlackColor);
}

}  // namespace vorne::dialogs
