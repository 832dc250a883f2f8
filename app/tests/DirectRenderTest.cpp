// A one-off render draws straight into its image; its pixels are exactly
// those the view gives when it draws through its offscreen pair.
#include "app/tests/ViewTestSupport.h"
#include "export/tests/eps/EpsTestSupport.h"
#include "platform/gfx/CairoCanvas.h"

namespace vorne::test {
namespace {

class DirectRender : public ViewTest {};

TEST_F(DirectRender, EveryExampleMatchesTheOffscreenDrawingExactly) {
  for (const auto& file : eps::test::ExampleFiles()) {
    const std::string text = eps::test::Slurp(file);
    RenderedEquation direct = RenderEquationText(text, 300);
    ASSERT_TRUE(direct.image) << file << direct.error;

    auto eqn = std::make_unique<CEqn>();
    eqn->m_ViewRate = eqn->m_CalcViewRate = 300;
    const qxf::QxfLoaded loaded = qxf::eq_load(*eqn, text.c_str(), EQSIZE_FULL);
    CEq* root = loaded.root;
    ASSERT_NE(root, nullptr);
    qxf::eq_load_style_copy(*eqn, loaded.staged);
    eqn->eq_hide_display_aids();
    eqn->m_ViewRate = eqn->m_CalcViewRate = 300;
    eqn->SetContent(root, 1);
    const HRect f = eqn->m_Root->m_Frame;
    CairoCanvas pane(direct.image->Width(), direct.image->Height());
    CEqView view(&pane, eqn.get());
    ASSERT_EQ(view.eq_set_work_rect(static_cast<unsigned>(pane.Width()), static_cast<unsigned>(pane.Height())), 1);
    ASSERT_FALSE(view.m_DirectDraw);
    view.m_ScrollX = view.m_DrawnScrollX = f.left;
    view.m_ScrollY = view.m_DrawnScrollY = f.top;
    view.eq_draw_equation(1);
    long differing = 0;
    for (int y = 0; y < pane.Height(); ++y)
      for (int x = 0; x < pane.Width(); ++x) differing += !(pane.GetPixel(x, y) == direct.image->GetPixel(x, y));
    EXPECT_EQ(differing, 0) << file;
  }
}

}  // namespace
}  // namespace vorne::test
