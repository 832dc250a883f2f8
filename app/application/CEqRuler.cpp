/*
 * Paints the ruler by clearing its image and drawing a scale sized from the pane's frame, and
 * leaves command handling to the commander base class.
 */
#include "app/application/CEqRuler.h"

#include "platform/res/ResourceManager.h"

namespace vorne {

namespace {
// Distance between ticks, every how many pixels a tick is long, and the two
// tick lengths, in pixels.
constexpr short kTickStep = 10;
// Keep this a multiple of kTickStep, or long ticks appear only where the two steps coincide.
constexpr short kLongTickEvery = 100;
constexpr short kLongTick = 8;
constexpr short kShortTick = 4;
}  // namespace

CEqRuler::CEqRuler(const ui::PaneDescription& description) : LPane(description) {}

CEqRuler::~CEqRuler() = default;

void DrawRulerScale(Canvas& port, short width, short height) {
  port.MoveTo(0, 0);
  port.LineTo(width, 0);
  port.MoveTo(0, height);
  port.LineTo(width, height);
  // The right edge is excluded: width 250 gives ticks from 0 to 240, long at 0, 100 and 200.
  for (short x = 0; x < width; x = static_cast<short>(x + kTickStep)) {
    port.MoveTo(x, 0);
    port.LineTo(x, x % kLongTickEvery == 0 ? kLongTick : kShortTick);
  }
}

void CEqRuler::DrawImage(CairoCanvas& image) {
  image.EraseRect(image.PortRect());
  const Rect& frame = Frame();
  DrawRulerScale(image, static_cast<short>(frame.right - frame.left), static_cast<short>(frame.bottom - frame.top));
}

bool CEqRuler::ObeyCommand(ui::CommandT command, void* param) {
  // Lives until the base call has returned, so it spans the whole command.
  const ScopedCurrentResFile keep(CurResFile());
  return LCommander::ObeyCommand(command, param);
}

void CEqRuler::FindCommandStatus(ui::CommandT command, ui::CommandStatus& status) {
  LCommander::FindCommandStatus(command, status);
}

}  // namespace vorne
