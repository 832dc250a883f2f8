// The application's style sets: the manager of the style-set folder, whose
// sets apply to the equation of the front document window.
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/toolwindows/CColorWindow.h"
#include "app/toolwindows/LTopFloatToolbar.h"
#include "editor/CStyleSetManager.h"
#include "editor/StyleSetHost.h"

namespace vorne {

namespace {

class FrontWindowStyleSetHost : public StyleSetHost {
 public:
  CEqEdit* FrontEquation() override {
    auto* front = dynamic_cast<CEqFrameWnd*>(ui::UDesktop::FetchTopRegular());
    return front ? front->EditableEquation() : nullptr;
  }
  void RedrawFrontEquation() override {
    auto* front = dynamic_cast<CEqFrameWnd*>(ui::UDesktop::FetchTopRegular());
    if (EquationViewPane* view = front ? front->View() : nullptr) view->Refresh();
  }
  void UpdateColorList() override {
    if (auto* colours = toolwindows::TheColorWindow()) colours->updateColorListBox();
  }
  void UpdateStyleSetPopup() override {
    if (toolwindows::LTopFloatToolbar* toolbar = theApp ? theApp->MainToolbar() : nullptr)
      toolbar->updateStyleSetPopup();
  }
};

}  // namespace

CStyleSetManager* CEqApp::StyleSets() {
  if (!m_StyleSetManager) {
    m_StyleSetHost = std::make_unique<FrontWindowStyleSetHost>();
    m_StyleSetManager = std::make_unique<CStyleSetManager>(m_StyleSetHost.get());
    m_StyleSetManager->Initialize();
  }
  return m_StyleSetManager.get();
}

}  // namespace vorne
