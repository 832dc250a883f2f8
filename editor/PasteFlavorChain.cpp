// The clipboard's flavours in the order a paste tries them: the program's
// own equation text first, then MathType's MathML, a URL or LaTeX text,
// embedded objects, pictures and PDF documents that carry the equation's
// data, rich text, and last plain text. The first flavour that gives
// equation text wins.
#include "MathMLConvert/Convert.h"
#include "foundation/TextIds.h"
#include "editor/ClipboardFlavors.h"
#include "editor/PastePayload.h"
#include "export/readback/EpsDataBlock.h"
#include "export/readback/PictureData.h"
#include "foundation/UtilAlerts.h"
#include "model/CPref.h"

namespace {

// Text up to this length is percent-decoded (longer text is never a URL).
constexpr std::size_t kLongestDecodedFlavorText = 1023;
// Data blocks are looked for only this far before the end of the bytes.
constexpr std::size_t kDataSearchTail = 100;

constexpr std::string_view kLatexCodeLabel = "LaTeX Code:";
constexpr std::string_view kInformationCommand = "\\INFORMATION";
constexpr std::string_view kDataBlockBegin = "%%QXFDataBegin";

// A text flavour's bytes when there are any.
std::optional<std::string> NonEmptyFlavor(vorne::ScrapRef scrap, vorne::ScrapFlavorType type) {
  std::optional<std::string> bytes = ReadFlavor(scrap, type);
  if (!bytes || bytes->empty()) return std::nullopt;
  return bytes;
}

// Paste as text: the URL or text flavour put into boxes as it stands.
std::optional<PasteOutcome> PasteAsText(PasteContext& context) {
  for (vorne::ScrapFlavorType type : {clip_flavor::kUrlText, clip_flavor::kText}) {
    std::optional<std::string> text = NonEmptyFlavor(context.scrap, type);
    if (!text) continue;
    const std::string upToZero = text->substr(0, text->find('\0'));
    return PasteOutcome::Load(TextInBoxes(context.editor, upToZero), false);
  }
  return std::nullopt;
}

// A URL or LaTeX text.
std::optional<PasteOutcome> FromUrlText(PasteContext& context) {
  std::optional<std::string> text = ReadFlavor(context.scrap, clip_flavor::kUrlText);
  if (!text) return std::nullopt;
  while (!text->empty() && text->back() == '\0') text->pop_back();
  if (text->size() <= kLongestDecodedFlavorText) {
    const std::size_t end = std::min(text->find('\0'), text->size());
    for (std::size_t i = 0; i < end; ++i)
      if ((*text)[i] == '\r' || (*text)[i] == '\n') (*text)[i] = ' ';
    if (std::optional<std::string> decoded = PercentDecoded(*text)) {
      *text = *decoded;
      context.textIsUtf8 = true;
    }
  }
  std::string latex = text->substr(0, text->find('\0'));
  if (const std::size_t label = latex.find(kLatexCodeLabel); label != std::string::npos)
    latex.replace(label, kLatexCodeLabel.size(), 1, ' ');
  std::string qxf, plainTeX;
  bool isPlainTeX = false;
  const st_import_param param = PasteImportParameters(context.options, false);
  if (!ImportFromLatex(latex, qxf, param, isPlainTeX, plainTeX)) {
    ShowPasteConversionAlert(PasteAlert::kLatex);
    return std::nullopt;
  }
  if (!isPlainTeX) return PasteOutcome::Load(qxf, false);
  if (std::optional<std::string> built = HandedBackEquationText(context.editor, plainTeX, param))
    return PasteOutcome::Load(*built, false);
  // The TeX reader did not take it: the text itself is tried as equation text.
  return PasteOutcome::Load(*text, false);
}

// An embedded object: the program's own text inside it, or MathType data.
std::optional<PasteOutcome> FromEmbeddedObject(PasteContext& context) {
  std::optional<std::string> bytes = ReadFlavor(context.scrap, clip_flavor::kEmbeddedObject);
  if (!bytes) return std::nullopt;
  const std::size_t at = bytes->find(kInformationCommand);
  if (at != std::string::npos && bytes->size() > kDataSearchTail && at < bytes->size() - kDataSearchTail) {
    const std::string text = bytes->substr(at);
    return PasteOutcome::Load(text.substr(0, text.find('\0')), true);
  }
  readback::ReadBack mathType = readback::loadMathTypePICT(*bytes);
  if (mathType.text) return PasteOutcome::Load(*mathType.text, false);
  ShowPasteConversionAlert(PasteAlert::kMathType);
  return std::nullopt;
}

// The first picture flavour the clipboard holds, and only that one.
std::optional<PasteOutcome> FromPicture(PasteContext& context) {
  for (vorne::ScrapFlavorType type : {clip_flavor::kPict, clip_flavor::kPng, clip_flavor::kJpeg}) {
    long size = 0;
    if (vorne::GetScrapFlavorSize(context.scrap, type, &size) != 0) continue;
    std::optional<std::string> bytes = ReadFlavor(context.scrap, type);
    if (!bytes) return std::nullopt;
    context.pictureSeen = true;
    readback::MathTypeChoice choice;
    choice.mathMLOverMtef = context.options.m_MathTypeUseMathML != 0;
    readback::ReadBack read = readback::ConvertPICTClipToQXFM(*bytes, choice);
    if (read.text) return PasteOutcome::Load(*read.text, true);
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<PasteOutcome> FromPdf(PasteContext& context) {
  std::optional<std::string> bytes = ReadFlavor(context.scrap, clip_flavor::kPdf);
  if (!bytes || bytes->empty()) return std::nullopt;
  if (eps::getQXDataFromQXEPS(*bytes)) {
    if (std::optional<std::string> text = eps::EquationTextFromEpsOrPdf(*bytes)) return PasteOutcome::Load(*text, true);
    return std::nullopt;
  }
  if (!context.pictureSeen && !context.fromDrop) NoteAlertToUser(texts::kMessageList, texts::kPdfWithoutData);
  return std::nullopt;
}

// Rich text: an equation data block in it, or a picture with the equation's data.
std::optional<PasteOutcome> FromRichText(PasteContext& context) {
  std::optional<std::string> bytes = ReadFlavor(context.scrap, clip_flavor::kRichText);
  if (!bytes) return std::nullopt;
  const std::size_t at = bytes->find(kDataBlockBegin);
  if (at != std::string::npos && bytes->size() > kDataSearchTail && at < bytes->size() - kDataSearchTail) {
    if (std::optional<std::string> text = eps::EquationTextFromEpsOrPdf(*bytes)) return PasteOutcome::Load(*text, true);
    return std::nullopt;
  }
  readback::ReadBack read = readback::ConvertPICTClipToQXFM(*bytes);
  if (read.text) return PasteOutcome::Load(*read.text, true);
  return std::nullopt;
}

}  // namespace

PasteOutcome ReadClipboard(PasteContext& context) {
  if (context.asText)
    if (std::optional<PasteOutcome> text = PasteAsText(context)) return *text;
  if (std::optional<std::string> own = ReadFlavor(context.scrap, clip_flavor::kEquationText))
    return PasteOutcome::Load(*own, true);
  if (context.options.m_MathTypeUseMathML)
    if (std::optional<std::string> mathML = ReadFlavor(context.scrap, clip_flavor::kMathTypeMathML))
      return ReadPastedText(context, *mathML, PastedTextSource::kMathTypeMathML);
  using Step = std::optional<PasteOutcome> (*)(PasteContext&);
  for (Step step : {Step{FromUrlText}, Step{FromEmbeddedObject}, Step{FromPicture}, Step{FromPdf}, Step{FromRichText}})
    if (std::optional<PasteOutcome> outcome = step(context)) return *outcome;
  if (std::optional<std::string> text = NonEmptyFlavor(context.scrap, clip_flavor::kText))
    return ReadPastedText(context, *text, PastedTextSource::kText);
  if (std::optional<std::string> text = NonEmptyFlavor(context.scrap, clip_flavor::kUtf8Text)) {
    context.textIsUtf8 = true;
    return ReadPastedText(context, *text, PastedTextSource::kUtf8);
  }
  return PasteOutcome::Nothing();
}
