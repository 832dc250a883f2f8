#include "editor/EditorMouse.h"

namespace {

class ButtonUpMouse : public EditorMouse {
 public:
  bool StillDown() override { return false; }
  HPoint WhereInView() override { return HPoint{}; }
};

ButtonUpMouse gButtonUpMouse;
EditorMouse* gMouse = &gButtonUpMouse;

}  // namespace

EditorMouse& ed_mouse() { return *gMouse; }

EditorMouse* ed_set_mouse(EditorMouse* mouse) {
  EditorMouse* previous = gMouse;
  gMouse = mouse ? mouse : &gButtonUpMouse;
  return previous;
}
