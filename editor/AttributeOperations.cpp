// The undoable attribute operations of the editor.
#include "editor/AttributeActions.h"
#include "editor/CEqEdit.h"
#include "editor/RegisteredOperation.h"
#include "editor/StyleFonts.h"

// Acts on the selection, as the style, font and text colour operations below do: without one, the
// action's DoChange returns false and changes nothing.
unsigned char CEqEdit::EEq_Size(EQSIZE size) { return RunRegistered<CAction_Eq_Size>(size); }

unsigned char CEqEdit::EEq_Style(EQSTYLE style) {
  // The warning comes before the action runs and does not stop it; its result is not looked at.
  ed_warn_if_style_font_missing(style);
  return RunRegistered<CAction_Eq_Style>(style);
}

unsigned char CEqEdit::EFont_Face(short face, short set, bool plainFirst) {
  return RunRegistered<CAction_Font_Face>(face, set, plainFirst);
}

unsigned char CEqEdit::EFont_Name(HString& name) { return RunRegistered<CAction_Font_Name>(name); }

unsigned char CEqEdit::EFont_Size(float points, bool relative) {
  return RunRegistered<CAction_Font_Size>(points, relative);
}

unsigned char CEqEdit::EDefault_Style() { return RunRegistered<CAction_Default_Style>(); }

unsigned char CEqEdit::EEq_Color(unsigned int colour) { return RunRegistered<CAction_Color>(colour); }

// A null box means the background of the whole equation, and no selection is needed.
unsigned char CEqEdit::EEq_BackColor(unsigned int colour, CEq* box) {
  return RunRegistered<CAction_BackColor>(colour, box);
}
