#pragma once
// The dialog loops of the document window: each shows its dialog with the
// element's values, previews on Apply, and on OK makes the change as one
// undoable step; Cancel takes back exactly what Apply changed, in one step,
// and adds nothing when nothing was applied. The set-as-default, factory and
// revert buttons manage the defaults new elements start with. Each returns
// true when the window must lay out and draw again (R), false when showing
// the caret again will do (S). A dialog whose window cannot be made ends
// without a change ('nilP' for a missing control).
#include "app/dialogs/ElementDialogSession.h"

#include <string>
#include <vector>

class CEq;
class CEqn;

namespace vorne::dialogs {

// The box-height mode (0 to 3) of the caret's box; `initialMode` is its mode now.
bool RunBoxHeightDialog(ElementDialogSession& session, char initialMode);
// The alignment of `fence` (a vertical fence around the caret).
bool RunFenceAlignmentDialog(ElementDialogSession& session, CEq* fence);
// The alignment of a root-like template or, with `largeOperator`, of an
// integral or operator box template around the caret.
bool RunTemplateAlignmentDialog(ElementDialogSession& session, CEq* templ, bool largeOperator);
// The alignment and baseline shift of a script template.
bool RunScriptAlignmentDialog(ElementDialogSession& session, CEq* script);
// The height level of a fence and the equation's step for its kind (vertical
// fences: window 1107; over and under fences: window 1121). The fence-type
// dialogs open it too.
bool RunFenceHeightDialog(ElementDialogSession& session, CEq* fence, bool vertical);
// The line spacing of the caret's box and the equation's gap between lines.
bool RunLineSpacingDialog(ElementDialogSession& session);
// The font size of the selection, typed in a unit of the user's choice.
bool RunOtherSizeDialog(ElementDialogSession& session);
// The unit the equation's sizes are given in; the preferred unit of new equations.
bool RunSizeUnitDialog(ElementDialogSession& session);
// The equation's style table, shown for reading.
void RunStyleTableDialog(ElementDialogSession& session);
// The lines that dialog shows: each style with its font and face.
std::vector<std::string> StyleTableLines(const CEqn& equation);

// Whether a fence's delimiter is a bar (a vertical line, double or triple):
// such fences keep an alignment default of their own.
bool HasBarDelimiter(CEq* fence);
// The script level of the caret's size: 1 at subscript size, 2 at the
// smallest script size, else 0.
short ScriptLevelOfSize(std::int32_t size);

}  // namespace vorne::dialogs
