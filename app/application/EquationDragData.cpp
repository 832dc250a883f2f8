/*
 * Builds the drag item for an editor's selection and the image shown while dragging. Text flavours
 * are made at once; pictures and PDF are promises that run when a receiver asks. Most of the work
 * reuses the editor's clipboard copies: a PrivateClipboard takes the place of the current back
 * end, the copy runs, and the wanted flavour is read out. Options and pending PDF data that such a
 * copy would disturb are shared with the rest of the program, so the helpers save them first and
 * put them back afterwards.
 */
#include "app/application/EquationDragData.h"

#include "app/render/EquationRender.h"

#include "editor/CEqEdit.h"
#include "editor/ClipboardCopy.h"
#include "editor/ClipboardFlavors.h"
#include "editor/CopyAsParameters.h"
#include "editor/SelectionText.h"
#include "export/pdf/EpsToPdf.h"
#include "export/svg/SvgFile.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "platform/gfx/CairoCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vorne {

namespace {

// The Copy-as text kind that makes the copy's text MathML.
constexpr std::int16_t kCopyTextMathML = 1;
constexpr ScrapFlavorType kDragText = clip_flavor::kUtf8Text;

ui::FlavorBytes BytesOf(const std::string& text) { return ui::FlavorBytes(text.begin(), text.end()); }

// Returns the shared object itself, or the defaults when no options are set, so a change is seen
// by every reader of it until it is undone.
CPref& ChangeableOptions() { return CEqPref::sImpExpOptions ? *CEqPref::sImpExpOptions : CPref::GetDefault(); }

// The flavour one of the editor's text copies puts, made on a clipboard of its own.
template <typename Copy>
std::optional<ui::FlavorBytes> CopiedText(Copy copy) {
  // Must exist before copy() runs, or the text would land on the clipboard that was current. The
  // result is read before the destructor brings that one back.
  PrivateClipboard clipboard;
  if (!copy()) return std::nullopt;
  return clipboard.Get(clip_flavor::kText);
}

// The copy's pictures with only PICT and the images turned on, on a
// clipboard of its own; the options come back as they were.
std::optional<ui::FlavorBytes> CopiedPicture(CEqEdit& editor, ScrapFlavorType flavor) {
  CPref& options = ChangeableOptions();
  // The order here is matched by index when the options are restored below; a new entry needs its
  // line in both places.
  const std::uint8_t saved[] = {options.m_ClipboardPICT, options.m_ClipboardPDF, options.m_ClipboardText,
                                options.m_ClipboardJPEG, options.m_ClipboardURL};
  options.m_ClipboardPICT = options.m_ClipboardJPEG = 1;
  options.m_ClipboardPDF = options.m_ClipboardText = options.m_ClipboardURL = 0;
  std::optional<ui::FlavorBytes> bytes;
  {
    // The inner block ends the private clipboard before the options are restored. A failed copy
    // leaves `bytes` empty and still reaches the restoring lines.
    PrivateClipboard clipboard;
    if (editor.ed_copy()) bytes = clipboard.Get(flavor);
  }
  options.m_ClipboardPICT = saved[0];
  options.m_ClipboardPDF = saved[1];
  options.m_ClipboardText = saved[2];
  options.m_ClipboardJPEG = saved[3];
  options.m_ClipboardURL = saved[4];
  return bytes;
}

// The selection as PDF; the PDF a copy left waiting for the clipboard stays waiting.
std::optional<ui::FlavorBytes> SelectionPdf(CEqEdit& editor) {
  std::optional<std::string> pendingEps = std::move(gEPSforPDF);
  std::unique_ptr<CEqn> pendingEq = std::move(gPdfEq);
  // A moved-from optional still counts as holding a value. Without the reset, the test below could
  // take that leftover for EPS made by this copy.
  gEPSforPDF.reset();
  std::optional<ui::FlavorBytes> pdf;
  {
    PrivateClipboard clipboard;
    // The copy leaves its EPS and equation in the two globals instead of a finished PDF, so the
    // conversion happens here, while they still belong to this selection.
    if (ed_copy_with_only(editor, CopyPictureOnly::Pdf) && gEPSforPDF && gPdfEq)
      if (std::optional<std::string> made =
              eps::EPSToPDF(gPdfEq.get(), *gEPSforPDF, PendingPdfSettings(ed_import_export_options())))
        pdf = BytesOf(*made);
  }
  // Runs whether or not a PDF was made, and replaces what this copy left in the globals.
  gEPSforPDF = std::move(pendingEps);
  gPdfEq = std::move(pendingEq);
  return pdf;
}

// The SVG options of the import and export options, at the equation's own size.
svg::SvgOptions DragSvgOptions(const CPref& options) {
  svg::SvgOptions svgOptions;
  svgOptions.formatAndIndent = options.m_MathMLIndent;
  svgOptions.addXmlHeader = options.m_SvgXmlHeader;
  svgOptions.minimumBoundingBox = options.m_UseMinimumBoundingBox;
  svgOptions.embedFonts = options.m_SvgEmbedFonts;
  return svgOptions;
}

// The selection's equation text drawn as SVG, carrying that text.
std::optional<ui::FlavorBytes> SelectionSvg(const std::string& equationText, const svg::SvgOptions& options) {
  std::string error;
  const std::string document = svg::SvgOfEquationText(equationText, options, error);
  if (document.empty()) return std::nullopt;
  return BytesOf(document);
}

}  // namespace

// The previous back end is noted before the switch. Instances must end in the reverse order of
// their making, since each restores the one it found.
PrivateClipboard::PrivateClipboard() : m_Previous(&CurrentScrapBackEnd()) { SetScrapBackEnd(&m_Scrap); }

PrivateClipboard::~PrivateClipboard() { SetScrapBackEnd(m_Previous); }

std::optional<ui::DragItem> MakeEquationDragItem(CEqEdit& editor, std::shared_ptr<const bool> editorAlive) {
  if (!editor.m_BlockOn) return std::nullopt;
  const std::optional<std::string> text = ed_selection_text(editor);
  if (!text || text->empty()) return std::nullopt;
  ui::DragItem item;
  item.AddFlavor(ui::kFlavorEquationDrag, item.Token());
  item.AddFlavor(clip_flavor::kEquationText, BytesOf(*text));
  const std::optional<ui::FlavorBytes> mathml = CopiedText([&] { return editor.ed_copyAsMathML(); });
  if (mathml) item.AddFlavor(clip_flavor::kMathTypeMathML, *mathml);
  const CPref& options = ed_import_export_options();
  // The text kind counts only while text copying is on. Otherwise, or when the MathML copy failed,
  // the LaTeX copy is tried; if that fails too, the item has no plain text flavour.
  const bool textIsMathML = options.m_ClipboardText && options.m_ClipboardTextKind == kCopyTextMathML;
  if (textIsMathML && mathml)
    item.AddFlavor(kDragText, *mathml);
  else if (std::optional<ui::FlavorBytes> latex = CopiedText([&] { return editor.ed_copyAsLaTeX(kLatexPlain); }))
    item.AddFlavor(kDragText, *latex);

  // The promises can outlive this call, so they hold the editor's address and a share of the flag,
  // and test the flag before touching the editor. A null flag counts as a gone editor.
  CEqEdit* ed = &editor;
  auto whileAlive = [editorAlive, ed](auto make) {
    return [editorAlive, ed, make]() -> std::optional<ui::FlavorBytes> {
      if (!editorAlive || !*editorAlive) return std::nullopt;
      return make(*ed);
    };
  };
  item.AddPromisedFlavor(clip_flavor::kPng, whileAlive([](CEqEdit& e) { return CopiedPicture(e, clip_flavor::kPng); }));
  item.AddPromisedFlavor(clip_flavor::kPict,
                         whileAlive([](CEqEdit& e) { return CopiedPicture(e, clip_flavor::kPict); }));
  // Needs no living editor: the text and SVG options are copied now, so the picture shows the
  // selection as it was when the drag began.
  item.AddPromisedFlavor(clip_flavor::kSvg, [equationText = *text, svgOptions = DragSvgOptions(options)] {
    return SelectionSvg(equationText, svgOptions);
  });
  if (options.m_ClipboardPDF)
    item.AddPromisedFlavor(clip_flavor::kPdf, whileAlive([](CEqEdit& e) { return SelectionPdf(e); }));
  return item;
}

ui::DragImage SelectionDragImage(const std::string& equationText, short viewRate, double pixelRatio,
                                 const Rect& screen) {
  // The view counts a rate it was never given as 100 %.
  if (viewRate <= 0) viewRate = kDefaultRenderRate;
  // NaN, infinity and ratios below 1 count as 1, so the image is never asked to be coarser than
  // the view.
  const double ratio = std::isfinite(pixelRatio) && pixelRatio > 1.0 ? pixelRatio : 1.0;
  const long wanted = std::lround(viewRate * ratio);
  // Clamped while still a long, because the product may not fit a short.
  const auto rate = static_cast<short>(std::clamp<long>(wanted, kMinRenderRate, kMaxRenderRate));
  const RenderedEquation drawn = RenderEquationText(equationText, rate);
  if (!drawn.image) return {};
  // Never larger than the screen, in its device pixels.
  const double finer = static_cast<double>(rate) / viewRate;
  // The factor comes from the clamped rate, not from the ratio asked for. A view rate of 100 drawn
  // at 200 gives 2, so a screen 800 wide allows 1600 pixels.
  const long screenWidth = std::lround((screen.right - screen.left) * finer);
  const long screenHeight = std::lround((screen.bottom - screen.top) * finer);
  // The sides are 16-bit: a width of 40000 is held at 32767 instead of wrapping to a negative
  // number.
  const Rect area{0, 0, static_cast<std::int16_t>(std::clamp<long>(screenHeight, 0, INT16_MAX)),
                  static_cast<std::int16_t>(std::clamp<long>(screenWidth, 0, INT16_MAX))};
  ui::DragImage image = ui::DragImageOf(*drawn.image, area);
  image.pixelRatio = finer;
  return image;
}

}  // namespace vorne
