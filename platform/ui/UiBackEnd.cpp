/*
 * Holds the back end in use, the headless one until another is set.
 */
#include "platform/ui/UiBackEnd.h"

#include "platform/ui/Drag.h"

namespace vorne::ui {

namespace {
UiBackEnd gHeadlessUiBackEnd;
UiBackEnd* gCurrentUiBackEnd = &gHeadlessUiBackEnd;
}  // namespace

DragEnd UiBackEnd::TrackDrag(LPane&, const DragItem&) { return DragEnd::kRefused; }

UiBackEnd& CurrentUiBackEnd() { return *gCurrentUiBackEnd; }
// The pointer is not owned: pass null before an installed back end is destroyed.
void SetUiBackEnd(UiBackEnd* backEnd) { gCurrentUiBackEnd = backEnd ? backEnd : &gHeadlessUiBackEnd; }

}  // namespace vorne::ui
