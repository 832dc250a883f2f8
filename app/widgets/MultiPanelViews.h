#pragma once
// Multi-panel views of the editor's dialogs: one that announces every panel
// switch to its listeners, and one whose panels each hold a pane (number
// 25000) that is active and the keyboard target only while its panel shows.
#include "platform/ui/MultiPanelView.h"

namespace vorne::widgets {

// The pane of a focus panel that takes the keyboard while the panel shows.
inline constexpr ui::PaneIDT kPanelFocusPane = 25000;

class CMultiPanelView : public ui::LMultiPanelView {
 public:
  explicit CMultiPanelView(const ui::PaneDescription& description) : LMultiPanelView(description) {}
  // Switches as the plain view does, then broadcasts the panel-switched
  // message with the panel number, also when the panel was current already.
  void SwitchToPanel(std::uint16_t index, bool deleteOld) override;
};

class QXMultiPanelView : public ui::LMultiPanelView {
 public:
  explicit QXMultiPanelView(const ui::PaneDescription& description) : LMultiPanelView(description) {}
  void SwitchToPanel(std::uint16_t index, bool deleteOld) override;
};

}  // namespace vorne::widgets
