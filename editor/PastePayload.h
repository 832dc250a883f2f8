#pragma once
// What a paste makes of the clipboard before loading it: equation text (the
// payload), or the reason there is none. Every reader of a flavour, of
// pasted text or of typed TeX gives one of these.
#include "MathMLConvert/ConvertParams.h"
#include "platform/clip/Scrap.h"

#include <optional>
#include <string>

class CEqEdit;
class CPref;

struct PasteOutcome {
  // clang-format off
  enum Kind {
    kLoad,      // the payload is equation text to load
    kNothing,   // nothing could be pasted: the paste fails with its alert
    kRefused,   // the paste fails at once; what went wrong has been reported
  };
  // clang-format on
  Kind kind = kNothing;
  std::string payload;
  bool ownData = false;  // the program's own text: its styles are kept as they are

  static PasteOutcome Load(std::string text, bool own) { return PasteOutcome{kLoad, std::move(text), own}; }
  static PasteOutcome Nothing() { return PasteOutcome{kNothing, {}, false}; }
  static PasteOutcome Refused() { return PasteOutcome{kRefused, {}, false}; }
};

// How one paste runs: the switches its caller set and what it noted on the way.
struct PasteContext {
  CEqEdit& editor;
  vorne::ScrapRef scrap = nullptr;
  const CPref& options;
  bool asText = false;       // Paste as text: the clipboard's text goes into a box
  bool fromDrop = false;     // a drop: the drop handler reports failure itself
  bool pictureSeen = false;  // a picture flavour was read
  bool textIsUtf8 = false;   // the text came from 'utf8' or was percent-decoded
};

// The import parameters of the conversions; `plainText` for the recognisers
// of plain text (LaTeX, AsciiMath and spoken math).
st_import_param PasteImportParameters(const CPref& options, bool plainText);
st_import_param PasteMathMLParameters(const CPref& options);

// A flavour's bytes; nothing when it is missing, unreadable or larger than
// any equation text may be.
std::optional<std::string> ReadFlavor(vorne::ScrapRef scrap, vorne::ScrapFlavorType type);

// Equation text holding `text` as characters in boxes (one per line), with
// the editor's information and setting blocks.
std::string TextInBoxes(CEqEdit& editor, const std::string& text);

// The equation text of plain TeX read by the TeX reader; nothing when it does not read.
std::optional<std::string> TexToEquationText(CEqEdit& editor, const std::string& tex);

// The equation text of a "$$" formula the LaTeX reader handed back: read by
// the TeX reader, or as display LaTeX where the TeX reader cannot read it
// whole (see vorne::tex::ReadHandedBackFormula); nothing when neither reads it.
std::optional<std::string> HandedBackEquationText(CEqEdit& editor, const std::string& formula,
                                                  const st_import_param& param);

// The conversion engine's last error shown with one of the paste's alert formats.
enum class PasteAlert { kTypedTeX, kPlainTextLatex, kLatex, kMathType, kMathML };
void ShowPasteConversionAlert(PasteAlert which);

// The program's own data in a 6-bit block that starts at "QXF." in `text`.
std::optional<std::string> OwnDataFromSixBitText(const std::string& text, std::size_t from);

// Step by step: typed TeX (the selection converted), the clipboard's
// flavours, and pasted text.
PasteOutcome ConvertSelectedTeX(CEqEdit& editor);
PasteOutcome ReadClipboard(PasteContext& context);
enum class PastedTextSource { kText, kUtf8, kMathTypeMathML };
PasteOutcome ReadPastedText(PasteContext& context, std::string text, PastedTextSource source);

// Percent escapes replaced; nothing when an escape is malformed, the result
// is not UTF-8 text, or it is empty.
std::optional<std::string> PercentDecoded(std::string_view text);
