#pragma once
// Whether a pointer button is held down now. Qt's own record misses the
// release a drag takes and the press a drag cancelled with Escape leaves,
// so on X11 the server is asked.
namespace vorne::ui {

bool PointerButtonHeld();

}  // namespace vorne::ui
