#pragma once
// A view that shows one of several panels. The panels are the children of
// its description, made when first shown (or all at once), and each one is
// a view of its own; panel numbers count from 1, 0 is none.
#include "platform/ui/Pane.h"

#include <cstdint>
#include <vector>

namespace vorne::ui {

class LMultiPanelView : public LPane {
 public:
  explicit LMultiPanelView(const PaneDescription& description);

  bool MakesOwnSubPanes() const override { return true; }

  std::uint16_t GetPanelCount() const { return static_cast<std::uint16_t>(m_Panels.size()); }
  std::uint16_t GetCurrentIndex() const { return m_Current; }
  // The panel's view, null when it is not made (or the number is out of range).
  LPane* GetPanel(std::uint16_t index) const;
  LPane* GetCurrentPanel() const { return GetPanel(m_Current); }
  // Makes the panel when needed; null when it cannot be made.
  LPane* CreatePanel(std::uint16_t index);
  void CreateAllPanels();
  // Makes the panel when needed and shows it (it does not change the current index).
  LPane* ShowPanel(std::uint16_t index);
  // Hides the current panel (destroying it when `deleteOld`) and shows the
  // one numbered `index`; nothing happens for the current one or one out
  // of range.
  virtual void SwitchToPanel(std::uint16_t index, bool deleteOld);

 protected:
  // Hides the current panel, destroying it when asked, and makes `index` current.
  void LeaveCurrentPanel(bool deleteOld);
  void SetCurrentIndex(std::uint16_t index) { m_Current = index; }

 private:
  std::vector<PaneDescription> m_PanelDescriptions;
  std::vector<LPane*> m_Panels;  // sub-panes of this view, null while not made
  std::uint16_t m_Current = 0;
};

}  // namespace vorne::ui
