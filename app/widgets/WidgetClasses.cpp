#include "app/widgets/CEditText.h"
#include "app/widgets/CTextButton.h"
#include "app/widgets/HUnitEditText.h"
#include "app/widgets/MultiPanelViews.h"
#include "app/widgets/PictureViews.h"
#include "app/widgets/WidgetMessages.h"
#include "platform/ui/Registrar.h"

namespace vorne::widgets {

void RegisterWidgetClasses() {
  using ui::PaneCreatorFor;
  using ui::URegistrar;
  URegistrar::RegisterClass(kClassUnitEditText, PaneCreatorFor<HUnitEditText>());
  URegistrar::RegisterClass(kClassPictureRsrcView, PaneCreatorFor<HPictureRsrcView>());
  URegistrar::RegisterClass(kClassPictureView, PaneCreatorFor<HPictureView>());
  URegistrar::RegisterClass(kClassMultiPanelView, PaneCreatorFor<CMultiPanelView>());
  URegistrar::RegisterClass(kClassFocusPanelView, PaneCreatorFor<QXMultiPanelView>());
  URegistrar::RegisterClass(kClassTextButton, PaneCreatorFor<CTextButton>());
  URegistrar::RegisterClass(ui::kClassEditText, PaneCreatorFor<CEditText>());
}

}  // namespace vorne::widgets
