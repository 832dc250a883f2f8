#pragma once
// The font families the desktop's other programs see: fontconfig's
// configuration loaded afresh as they load it (FONTCONFIG_FILE honoured),
// without the folder of the program's own fonts that this process adds for
// itself. Loaded anew on every call, so that fonts installed meanwhile count.
#include <set>
#include <string>

namespace vorne {

std::set<std::string> DesktopFontFamilies();

}  // namespace vorne
