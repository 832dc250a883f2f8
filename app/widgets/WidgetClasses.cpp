#include "app/widgets/CCaption.h"
#include "app/widgets/CEditText.h"
#include "app/widgets/DropPanes.h"
#include "app/widgets/CTextButton.h"
#include "app/widgets/HUnitEditText.h"
#include "app/widgets/HotKeyListBoxes.h"
#include "app/widgets/MultiPanelViews.h"
#include "app/widgets/PictureViews.h"
#include "app/widgets/Scrollers.h"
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
  URegistrar::RegisterClass(kClassHotKeyListBox, PaneCreatorFor<CHotKey_ListBox>());
  URegistrar::RegisterClass(kClassMacroHotKeyListBox, PaneCreatorFor<CMacroHotKeyListBox>());
  URegistrar::RegisterClass(kClassButtonHotKeyListBox, PaneCreatorFor<CButtonHotKeyListBox>());
  URegistrar::RegisterClass(kClassHorizontalScroller, PaneCreatorFor<CHorizontalScroller>());
  URegistrar::RegisterClass(kClassVerticalScroller, PaneCreatorFor<CVerticalScroller>());
  URegistrar::RegisterClass(kClassActiveScroller, PaneCreatorFor<CActiveScroller>());
  URegistrar::RegisterClass(kClassBevelButton, PaneCreatorFor<CBevelButton>());
  URegistrar::RegisterClass(kClassColorPane, PaneCreatorFor<CColorPane>());
  URegistrar::RegisterClass(kClassShortcutCaption, PaneCreatorFor<CCaption>());
  URegistrar::RegisterClass(ui::kClassEditText, PaneCreatorFor<CEditText>());
}

}  // namespace vorne::widgets
