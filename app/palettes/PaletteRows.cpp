#include "app/palettes/PaletteRows.h"

#include "app/application/PaletteButtonRow.h"
#include "app/palettes/CPopButtonList.h"
#include "platform/ui/MultiPanelView.h"

#include <memory>

namespace vorne::palettes {

namespace {

std::int16_t S(int value) { return static_cast<std::int16_t>(value); }

// A row view that shows its strip from the start: the window's keys reach panel 1 at once.
template <typename Strip>
void AddRow(ui::LWindow& window, ui::PaneIDT id, ui::ClassIDT stripClass, const Rect& frame) {
  ui::PaneDescription row;
  row.classId = ui::kClassView;
  row.id = id;
  row.frame = frame;
  auto view = std::make_unique<ui::LMultiPanelView>(row);
  ui::PaneDescription strip;
  strip.classId = stripClass;
  strip.frame = {0, 0, S(frame.bottom - frame.top), S(frame.right - frame.left)};
  auto* added = view->AddSubPane(std::make_unique<Strip>(strip));
  (void)added;
  window.AddSubPane(std::move(view));
}

}  // namespace

int AddPaletteRows(ui::LWindow& window, int top) {
  const int width = window.Frame().right - window.Frame().left;
  AddRow<CEqTemplate>(window, kFirstPaletteRowID, kClassTemplatePalette,
                      {S(top), 0, S(top + kPaletteStripHeight), S(width)});
  AddRow<CEqSymbol>(window, kSecondPaletteRowID, kClassSymbolPalette,
                    {S(top + kPaletteStripHeight), 0, S(top + 2 * kPaletteStripHeight), S(width)});
  // The two rows show both palettes at once, so the tab control that would
  // switch between them has nothing to do and stays hidden.
  ui::PaneDescription tabs;
  tabs.classId = ui::kClassTabs;
  tabs.id = kPaletteTabsID;
  tabs.visible = false;
  window.AddSubPane(std::make_unique<ui::LPane>(tabs));
  return 2 * kPaletteStripHeight;
}

void SpanPaletteRows(ui::LWindow& window) {
  const int width = window.Frame().right - window.Frame().left;
  for (ui::PaneIDT id : {kFirstPaletteRowID, kSecondPaletteRowID}) {
    ui::LPane* row = window.FindPaneByID(id);
    if (!row) continue;
    Rect frame = row->Frame();
    frame.right = S(frame.left + width);
    row->SetFrame(frame);
    for (const auto& pane : row->SubPanes()) {
      Rect inside = pane->Frame();
      inside.right = S(inside.left + width);
      pane->SetFrame(inside);
    }
  }
}

void ForEachStrip(ui::LWindow& window, void (*each)(CPopButtonList&)) {
  for (ui::PaneIDT id : {kFirstPaletteRowID, kSecondPaletteRowID})
    if (ui::LPane* row = window.FindPaneByID(id))
      for (const auto& pane : row->SubPanes())
        if (auto* strip = dynamic_cast<CPopButtonList*>(pane.get())) each(*strip);
}

CPopButtonList* FindStrip(ui::LWindow& window, bool isTemplate) {
  if (ui::LPane* row = window.FindPaneByID(isTemplate ? kFirstPaletteRowID : kSecondPaletteRowID))
    for (const auto& pane : row->SubPanes())
      if (auto* strip = dynamic_cast<CPopButtonList*>(pane.get()); strip && strip->IsTemplate() == isTemplate)
        return strip;
  return nullptr;
}

}  // namespace vorne::palettes
