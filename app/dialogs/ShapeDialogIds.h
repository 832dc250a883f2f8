#pragma once
// The numbers of the dialogs that choose a template's shape: the fence-type
// and horizontal-fence dialogs, the matrix dialog and the palette's choice
// dialogs. The window descriptions and the panes the palette items read are
// the editor's (editor/PaletteDialogPanes.h); these are the rest.
#include "editor/PaletteDialogPanes.h"
#include "platform/core/FourCharCode.h"
#include "platform/ui/UiTypes.h"

namespace vorne::dialogs {

// Window classes.
inline constexpr ui::ClassIDT kClassFenceTypeDialog = FourCharCodeFromText("CnFT");
inline constexpr ui::ClassIDT kClassHorizontalFenceDialog = FourCharCodeFromText("BrFc");
inline constexpr ui::ClassIDT kClassMatrixDialog = FourCharCodeFromText("EDMX");
inline constexpr ui::ClassIDT kClassMatrixPicture = FourCharCodeFromText("EDPM");
inline constexpr ui::PaneIDT kMatrixPicturePane = FourCharCodeFromText("EDPM");

// The fence-type dialogs: the previews of the two sides (left or top, right
// or bottom), the frames shown with the top or the bottom preview.
inline constexpr ui::PaneIDT kFirstSidePicture = 2000;
inline constexpr ui::PaneIDT kSecondSidePicture = 2001;
inline constexpr ui::PaneIDT kTopPreviewBox = 2002;
inline constexpr ui::PaneIDT kBottomPreviewBox = 2003;
// Preview picture numbers: shape i of the fence-type dialog is 3100 + i, of
// the horizontal-fence dialog 3200 + i; 3199 is the empty preview.
inline constexpr int kFirstVerticalPicture = 3100;
inline constexpr int kFirstHorizontalPicture = 3200;
inline constexpr int kEmptyHorizontalPicture = 3199;
// The choice dialogs' pictures: frame style n is 3300 + n, large operator n 3400 + n.
inline constexpr int kFirstFrameStylePicture = 3300;
inline constexpr int kFirstLargeOperatorPicture = 3400;

// The mirror of vertical shape i when the sides are paired: i and i + 14 for
// the first eleven, the bars and arrows are their own, none has none.
inline constexpr int kMirroredShapePairs = 11;
inline constexpr int kMirrorDistance = 14;

// The matrix dialog's arrows beside its count fields.
inline constexpr ui::PaneIDT kMatrixColumnsArrows = 1002;
inline constexpr ui::PaneIDT kMatrixRowsArrows = 1004;

}  // namespace vorne::dialogs
