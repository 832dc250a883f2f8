#include "platform/ui/UiBackEnd.h"

#include "platform/ui/Drag.h"

namespace vorne::ui {

namespace {
UiBackEnd gHeadless;
UiBackEnd* gCurrent = &gHeadless;
}  // namespace

DragEnd UiBackEnd::TrackDrag(LPane&, const DragItem&) { return DragEnd::kRefused; }

UiBackEnd& CurrentUiBackEnd() { return *gCurrent; }
void SetUiBackEnd(UiBackEnd* backEnd) { gCurrent = backEnd ? backEnd : &gHeadless; }

}  // namespace vorne::ui
