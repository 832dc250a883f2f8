#pragma once
// The ruler pane (class 'EQRL'): a scale of tick marks that a window
// description can place beside the equation view. It takes no clicks and
// passes every command up its commander chain.
#include "platform/gfx/Canvas.h"
#include "platform/ui/Commander.h"
#include "platform/ui/Pane.h"

namespace vorne {

inline constexpr ui::ClassIDT kClassRuler = FourCharCodeFromText("EQRL");

class CEqRuler : public ui::LPane, public ui::LCommander {
 public:
  explicit CEqRuler(const ui::PaneDescription& description);
  ~CEqRuler() override;

  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override;
  // Clicks in the ruler are ignored.
  void ClickSelf(const ui::PaneClick&) override {}

  bool ObeyCommand(ui::CommandT command, void* param) override;
  void FindCommandStatus(ui::CommandT command, ui::CommandStatus& status) override;
};

// The scale of a ruler `width` by `height` pixels, in its own coordinates:
// a line along the top and one along the bottom edge, a tick every 10
// pixels, long at every 100.
void DrawRulerScale(Canvas& port, short width, short height);

}  // namespace vorne
