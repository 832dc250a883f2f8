#include "platform/ui/UiBackEnd.h"

namespace vorne::ui {

namespace {
UiBackEnd gHeadless;
UiBackEnd* gCurrent = &gHeadless;
}  // namespace

UiBackEnd& CurrentUiBackEnd() { return *gCurrent; }
void SetUiBackEnd(UiBackEnd* backEnd) { gCurrent = backEnd ? backEnd : &gHeadless; }

}  // namespace vorne::ui
