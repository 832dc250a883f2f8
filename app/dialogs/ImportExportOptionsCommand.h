#pragma once
// Opening the import and export options: on a panel, modally, and on OK the
// values taken back and the options file written. The style-set manager
// (when there is one) lists its folder again, since that folder may have
// changed. A dialog that cannot be made throws 'nilP'.
#include "platform/ui/Commander.h"

#include <cstdint>

class CStyleSetManager;

namespace vorne::dialogs {

// True when the user confirmed with OK.
bool RunImportExportOptions(ui::LCommander* super, std::int32_t panel, CStyleSetManager* manager);

}  // namespace vorne::dialogs
