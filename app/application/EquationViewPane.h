#pragma once
// The pane 'EQVW' of a document window: it shows the image the equation view
// draws of the window's equation, at the view rate, with a margin of white
// around it.
#include "app/render/EquationRender.h"
#include "platform/ui/Pane.h"

#include <memory>
#include <string>

namespace vorne {

inline constexpr ui::PaneIDT kEquationViewPaneID = FourCharCodeFromText("EQVW");
// White space between the pane's edge and the equation's frame, in pixels.
inline constexpr short kEquationViewMargin = 16;

class EquationViewPane : public ui::LPane {
 public:
  explicit EquationViewPane(const ui::PaneDescription& description);

  // Lays the equation text out and draws it; false (and the reason) when the
  // text cannot be drawn, and the pane stays as it was.
  bool SetEquationText(const std::string& text, short rate, std::string* error = nullptr);
  const std::string& EquationText() const { return m_Text; }
  short ViewRate() const { return m_Rate; }
  // The view's own image of the equation; null while there is none.
  const CairoCanvas* EquationImage() const { return m_Image.get(); }

  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override;

 private:
  std::string m_Text;
  short m_Rate = kDefaultRenderRate;
  std::unique_ptr<CairoCanvas> m_Image;
};

}  // namespace vorne
