#pragma once
// A scroll bar pane that also knows how much of its range one page shows,
// so that a back end can size the thumb in proportion to what is seen.
#include "platform/ui/Pane.h"

#include <cstdint>

namespace vorne::ui {

class LScrollBar : public LPane {
 public:
  explicit LScrollBar(const PaneDescription& description) : LPane(description) {}

  // The values one view of the scrolled pane spans; 0 while unknown.
  std::int32_t PageSize() const { return m_PageSize; }
  void SetPageSize(std::int32_t values) {
    if (values < 0) values = 0;
    if (values == m_PageSize) return;
    m_PageSize = values;
    Changed();
  }

 private:
  std::int32_t m_PageSize = 0;
};

}  // namespace vorne::ui
