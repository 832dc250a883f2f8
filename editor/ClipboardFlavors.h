#pragma once
// The clipboard flavours the editor writes when copying and reads when
// pasting, by four-character code.
#include "platform/clip/Scrap.h"

namespace clip_flavor {

using vorne::MakeFourCharCode;

// The program's own equation text.
inline constexpr vorne::ScrapFlavorType kEquationText = MakeFourCharCode('Q', 'X', 'F', 'M');
// MathML that a MathType equation carries beside its own data.
inline constexpr vorne::ScrapFlavorType kMathTypeMathML = MakeFourCharCode('Q', 'X', 'L', 'P');
// A URL, or plain TeX written by the copy commands.
inline constexpr vorne::ScrapFlavorType kUrlText = MakeFourCharCode('u', 'r', 'l', 'n');
// An embedded object: equation text or MathType data.
inline constexpr vorne::ScrapFlavorType kEmbeddedObject = MakeFourCharCode('E', 'M', 'B', 'O');
inline constexpr vorne::ScrapFlavorType kPict = MakeFourCharCode('P', 'I', 'C', 'T');
inline constexpr vorne::ScrapFlavorType kPng = MakeFourCharCode('P', 'N', 'G', 'f');
inline constexpr vorne::ScrapFlavorType kJpeg = MakeFourCharCode('J', 'P', 'E', 'G');
inline constexpr vorne::ScrapFlavorType kPdf = MakeFourCharCode('P', 'D', 'F', ' ');
// An SVG document; the program's own carry the equation text inside.
inline constexpr vorne::ScrapFlavorType kSvg = MakeFourCharCode('s', 'v', 'g', ' ');
// Rich text with attachments.
inline constexpr vorne::ScrapFlavorType kRichText = MakeFourCharCode('r', 't', 'f', 'd');
// Text in the system encoding, and in UTF-8.
inline constexpr vorne::ScrapFlavorType kText = MakeFourCharCode('T', 'E', 'X', 'T');
inline constexpr vorne::ScrapFlavorType kUtf8Text = MakeFourCharCode('u', 't', 'f', '8');

}  // namespace clip_flavor
