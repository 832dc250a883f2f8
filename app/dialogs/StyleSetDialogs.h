#pragma once
// The style-set window of a document: the list of the folder's style sets
// and the buttons that save, overwrite, rename, delete, make default and
// apply them, with the name dialogs for saving and renaming. Cancel after
// applying puts back everything applying changed, as one undoable step.
#include "app/dialogs/ElementDialogSession.h"
#include "platform/core/FourCharCode.h"
#include "platform/ui/Commander.h"

class CEqEdit;
class CStyleSetManager;

namespace vorne::dialogs {

inline constexpr ui::ResIDT kSaveStyleSetDialogID = 1300;
inline constexpr ui::ResIDT kStyleSetDialogID = 1302;
inline constexpr ui::ResIDT kRenameStyleSetDialogID = 1304;
inline constexpr ui::ClassIDT kClassStyleSetDialog = FourCharCodeFromText("SSDL");
inline constexpr ui::ClassIDT kClassStyleSetList = FourCharCodeFromText("SSLT");
inline constexpr ui::ClassIDT kClassSaveStyleSetDialog = FourCharCodeFromText("SCSS");
inline constexpr ui::ClassIDT kClassRenameStyleSetDialog = FourCharCodeFromText("SSRE");
inline constexpr ui::ClassIDT kClassLoadStyleSetDialog = FourCharCodeFromText("LOSS");

namespace sspane {
constexpr ui::PaneIDT kList = FourCharCodeFromText("sslt");
constexpr ui::PaneIDT kName = FourCharCodeFromText("ssna");
constexpr ui::PaneIDT kMoreNote = 100;  // shown when the folder holds more sets than the list
constexpr ui::MessageT kSave = 13020, kOverwrite = 13021, kRename = 13022, kDelete = 13023, kMakeDefault = 13024,
                       kApply = 13025;
}  // namespace sspane

// Runs the window for `equation` until OK (or a double click on a set) or
// Cancel; `messages` null: the user's. 'nilP' when a dialog cannot be made.
void RunStyleSetDialog(ui::LCommander* super, CEqEdit* equation, CStyleSetManager* manager,
                       DialogMessages* messages = nullptr);

void RegisterStyleSetDialogs();

}  // namespace vorne::dialogs
