#include "app/application/EquationViewPane.h"

#include "platform/gfx/PortTypes.h"

#include <cairo.h>

namespace vorne {

EquationViewPane::EquationViewPane(const ui::PaneDescription& description) : LPane(description) {}

bool EquationViewPane::SetEquationText(const std::string& text, short rate, std::string* error) {
  RenderedEquation drawn = RenderEquationText(text, rate);
  if (!drawn.image) {
    if (error) *error = drawn.error;
    return false;
  }
  m_Text = text;
  m_Rate = rate;
  m_Image = std::move(drawn.image);
  Refresh();
  return true;
}

void EquationViewPane::DrawImage(CairoCanvas& target) {
  if (!m_Image) return;
  cairo_surface_t* source = m_Image->Surface();
  const int width = cairo_image_surface_get_width(source);
  const int height = cairo_image_surface_get_height(source);
  const Rect from{0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)};
  const Rect to{kEquationViewMargin, kEquationViewMargin, static_cast<std::int16_t>(kEquationViewMargin + height),
                static_cast<std::int16_t>(kEquationViewMargin + width)};
  Canvas::CopyBits(*m_Image, target, from, to, srcCopy);
}

}  // namespace vorne
