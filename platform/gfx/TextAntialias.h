#pragma once
// Whether text is drawn with smoothed edges (the user may turn it off for
// the screen). Process-wide: every canvas draws text the way it is set when
// the text is drawn.
namespace vorne {

void SetAntiAliasedTextEnabled(bool enabled);
bool AntiAliasedTextEnabled();

}  // namespace vorne
