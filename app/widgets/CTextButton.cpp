#include "app/widgets/CTextButton.h"

#include "platform/gfx/CairoCanvas.h"

#include <string_view>

namespace vorne::widgets {

namespace {
// Until the dialog gives the button its text, it shows this placeholder.
constexpr char kPlaceholderTitle[] = "\r0";
// Space above each line for the font's leading, and the line step beyond the size.
constexpr short kLeading = 2;
// The baseline sits this far above the bottom of a line of the style's size.
constexpr short kDescent = 3;
}  // namespace

CTextButton::CTextButton(const ui::PaneDescription& description) : LPane(description) {
  SetDescriptor(kPlaceholderTitle);
  if (description.classData.size() > 0) m_Traits = static_cast<std::int16_t>(description.classData[0]);
  if (description.classData.size() > 1) m_SelectedStyle = static_cast<std::int16_t>(description.classData[1]);
}

void CTextButton::ClickSelf(const ui::PaneClick&) { BroadcastMessage(GetValueMessage(), nullptr); }

void CTextButton::DrawImage(CairoCanvas& image) { Draw(image); }

void CTextButton::Draw(Canvas& canvas) const {
  const TextState saved = canvas.text;
  const Rect frame{0, 0, static_cast<std::int16_t>(Frame().bottom - Frame().top),
                   static_cast<std::int16_t>(Frame().right - Frame().left)};
  canvas.EraseRect(frame);
  canvas.TextFont(m_Style.family);
  canvas.TextSize(m_Style.size);
  canvas.TextFace(GetValue() != 0 ? static_cast<std::int16_t>(m_Style.face ^ m_SelectedStyle) : m_Style.face);
  const std::string_view title = GetDescriptor();
  short baseline = 0;
  std::size_t start = 0;
  while (start <= title.size()) {
    std::size_t end = title.find('\r', start);
    if (end == std::string_view::npos) end = title.size();
    baseline = static_cast<short>(baseline + kLeading + m_Style.size);
    if (end > start) {
      canvas.MoveTo(0, static_cast<short>(baseline - kDescent));
      canvas.DrawText(title.data(), static_cast<short>(start), static_cast<short>(end - start));
    }
    start = end + 1;
  }
  canvas.text = saved;
}

}  // namespace vorne::widgets
