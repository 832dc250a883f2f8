#pragma once
// The default sizes an equation opened from a converted file takes, its
// texts kept as texts. The default step makes every character a math
// character again, as the Default Style command must; a text the reader put
// in the text style (words, a command kept as the text it was written as)
// would then be taken apart by the automatic styles into signs, function
// names and variables.
#include <cstdint>

#include "model/CEqn.h"

namespace vorne::layout {

// CEqn::set_default(size, root), after which every character a reader set in
// the text style has that style again, with its own face and font (bold text
// stays bold), and the automatic styles of the rows holding such text are
// made again without it.
void SetDefaultKeepingText(CEqn& eqn, std::int32_t size, CEq* root);

}  // namespace vorne::layout
