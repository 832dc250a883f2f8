#pragma once
// The parts of the document window's command table and command status that
// live in files of their own: the attribute and element commands, and the
// searches around the editing position that both the commands and their
// status use.
#include "app/application/CEqFrameWnd.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace vorne {

// How a command ends: refreshed (laid out and drawn) or shown (the caret
// again); no value when the command is not the part's.
enum class CommandEnding { Refresh, Show };
using CommandResult = std::optional<CommandEnding>;

CommandResult AttributeCommand(CEqFrameWnd& window, ui::CommandT command, CEqEdit& edit, void* param);
CommandResult ElementCommand(CEqFrameWnd& window, ui::CommandT command, CEqEdit& edit);
// The Font menu's items (synthetic commands of its items).
CommandResult FontCommand(ui::CommandT command, CEqEdit& edit);
bool FontCommandStatus(ui::CommandT command, CEqEdit& edit, ui::CommandStatus& status);

// A whole relayout: every node is laid out and drawn again.
void FullRelayout(CEqEdit& edit);

// Typed TeX before the caret (or at the start of the selection).
bool HasTypedTeX(CEqEdit& edit);
// Selects the typed TeX before the caret; with a selection, keeps it. False when there is none.
bool SelectTypedTeX(CEqEdit& edit);

// Where template searches start: the current node, else the current box.
CEq* SearchStart(CEqEdit& edit);
// The nearest template of one of the kinds around the editing position, with its depth.
CEq* NearestTemplate(CEqEdit& edit, std::initializer_list<int> kinds, unsigned* depth = nullptr);

// The nearer of the vertical and the horizontal fence (the vertical one on a
// tie), and whether it is the vertical one; null when there is neither.
struct FenceFound {
  CEq* fence = nullptr;
  bool vertical = true;
};
FenceFound NearestFence(CEqEdit& edit, bool withMidFence);

// The rule of a box (0, 4 or 8) and its height mode (0 to 3), from its flags.
std::int32_t BoxRule(const CEq* box);
int BoxHeightMode(const CEq* box);

// A size menu item's text as points, in the edit's size unit ("1p6" is picas and points).
float SizeOfMenuText(const std::string& text, int sizeUnit);
// A relative size step's text ("+1 pt") as signed points.
float StepOfMenuText(const std::string& text, int sizeUnit);

}  // namespace vorne
