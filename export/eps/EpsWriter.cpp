#include "export/eps/EpsWriter.h"

#include "export/codec/SixBitText.h"
#include "export/eps/EmbeddedCidFont.h"
#include "export/eps/EmbeddedProgramFont.h"
#include "export/eps/EpsColours.h"
#include "export/eps/EpsContext.h"
#include "export/eps/EpsDrawingList.h"
#include "export/eps/EpsItems.h"
#include "export/eps/EpsQueries.h"
#include "export/eps/EpsText.h"
#include "export/eps/PictureExtent.h"
#include "export/eps/ShownGlyphs.h"
#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"
#include "MathMLConvert/Convert.h"
#include "model/ViewRateScope.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfWriter.h"
#include "platform/fonts/FontRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <set>

namespace eps {

namespace {

// Margin around the equation's extents, internal units: the background
// frame takes 6 (the bounding box kBoxMargin).
constexpr double kFrameMargin = 6;
// The baseline mark reaches one unit past the equation.
constexpr double kBaselineMarkMargin = 1;
// Characters of encoded data on one comment line.
constexpr size_t kDataLineCharacters = 100;
constexpr int kPointsPerInch = 72;
// Decimals of the exact bounding box.
constexpr int kExactBoxDecimals = 4;

constexpr const char* kCreator = "Quorvitex Vorne for InDesign Mac v9.6J";
constexpr const char* kAnnotationProduct = "Quorvitex Vorne for InDesign";
constexpr const char* kAnnotationVersion = "v9.6J";
constexpr const char* kPrinterNameTimes = "Times";

HRect Union(const HRect& a, const HRect& b) {
  return HRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

std::string CompressedSixBit(const std::string& text) {
  HStHandle block(zip(text.data(), static_cast<long>(text.size())));
  if (!block.Get()) throw std::bad_alloc();
  return SixBitPlainText(std::string_view(*block.Get(), static_cast<size_t>(get_handle_size(block.Get()))));
}

qxf::QxfDateTime Now() {
  const qxf::QxfEnvironment& env = qxf::CurrentEnvironment();
  return env.clock ? env.clock() : qxf::SystemLocalTime();
}

std::string MathMLText(const EpsSettings& settings, const std::string& qxf) {
  const qxf::QxfDateTime m = Now();
  char when[64];
  std::snprintf(when, sizeof when, "%d.%d.%d %02d:%02d ", m.year, m.month, m.day, m.hour, m.minute);
  std::string comment =
      std::string(" ") + kAnnotationProduct + " Mac " + kAnnotationVersion + ", MathML 2.0 converter, " + when;
  std::string qxfAnnotation, texAnnotation, mathml;
  if (!ExportToMathML(qxf, mathml, settings.mathmlParams, comment, qxfAnnotation, texAnnotation)) return {};
  return mathml;
}

// The fonts the EPS needs from its host (not those it carries) and those it carries.
void WriteFontList(std::string& out, const std::vector<PRINTFONTNAME>& fonts, bool embedJapanese,
                   const std::vector<std::string>& supplied) {
  bool first = true;
  for (const PRINTFONTNAME& font : fonts) {
    if (font.embeddedComposite || (embedJapanese && IsJapaneseFont(font.family))) continue;
    if (std::find(supplied.begin(), supplied.end(), NameText(font.printerName)) != supplied.end()) continue;
    const std::string name = CommentText(font.printerName);
    if (font.printerName == kPrinterNameTimes) {
      if (first) {
        PutLine(out, "%%DocumentFonts: Times-Roman");
        PutLine(out, "%%+ Times-Italic");
      } else {
        PutLine(out, "%%+ Times-Roman");
      }
    } else {
      PutLine(out, (first ? "%%DocumentFonts: " : "%%+ ") + name);
    }
    first = false;
  }
  for (size_t i = 0; i < supplied.size(); ++i)
    PutLine(out, (i == 0 ? "%%DocumentSuppliedResources: font " : "%%+ font ") + supplied[i]);
}

// Every font the body shows glyphs in, as a font of exactly those glyphs;
// the names of the fonts carried so are added to `supplied`.
std::string ProgramFontResources(EpsContext& context, const std::string& body, std::vector<std::string>& supplied) {
  std::string resources;
  for (const auto& [name, use] : ScanShownGlyphs(body)) {
    std::string file = ProgramFontFileOf(name);
    // Another font the window draws with goes along too: the picture prints the same glyphs anywhere.
    const auto drawn = context.drawnFontFiles.find(name);
    if (file.empty() && drawn != context.drawnFontFiles.end() && drawn->second.second == 0) file = drawn->second.first;
    if (file.empty()) continue;
    const auto madeUp = context.madeUpFaces.find(name);
    resources += ProgramFontResource(name, file, use, context.glyphNames,
                                     madeUp != context.madeUpFaces.end() ? madeUp->second : 0);
    supplied.push_back(NameText(name));
  }
  return resources;
}

// The value as the exact box writes it.
double AsWritten(double v) {
  const double scale = std::pow(10.0, kExactBoxDecimals);
  return std::round(v * scale) / scale;
}
// A whole point at or below the value, and one at or above it: the rounded
// box holds the exact one as written.
long PointBelow(double v) { return static_cast<long>(std::floor(AsWritten(v))); }
long PointAbove(double v) { return static_cast<long>(std::ceil(AsWritten(v))); }

// Minutes from a fixed moment (the start of 2000) to the clock's time.
std::uint32_t MinutesOf(const qxf::QxfDateTime& m) {
  // Days from the civil date, as the proleptic Gregorian calendar counts them.
  const int y = m.month <= 2 ? m.year - 1 : m.year;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m.month + (m.month > 2 ? -3 : 9)) + 2) / 5 + m.day - 1;
  const long days = era * 146097L + yoe * 365L + yoe / 4 - yoe / 100 + doy - 730425L;
  return static_cast<std::uint32_t>(days * 1440 + m.hour * 60 + m.minute);
}

// Embeds every Japanese font of the list, and every font the equation sets
// two-byte characters in, with the characters the equation sets in it; its
// name in the list becomes the embedded font's. A character the embedded font
// cannot carry is drawn as its outline; one no installed font has a glyph for
// makes the picture fail.
void EmbedJapaneseFonts(EpsContext& context, CEq* root, std::string& out, std::string& setup) {
  for (PRINTFONTNAME& font : context.fonts) {
    const bool japanese = IsJapaneseFont(font.family);
    if (!japanese && font.family == vorne::kNoFontFamily) continue;
    CollectUniqueCharsForEachFont(context.eqn, font, root);
    // Two-byte characters in another font (Greek, Cyrillic, kanji a Latin font
    // lacks) go along the same way, drawn as the window draws them.
    if (!japanese && font.twoByteChars.empty()) continue;
    if (font.oneByteChars.empty() && font.twoByteChars.empty()) continue;
    std::string name = font.printerName;
    std::string resource, line;
    std::set<std::uint16_t> leftOut;
    MakeEmbedingFont(font.family, font.face, name, CidFontCharacters{font.oneByteChars, font.twoByteChars}, resource,
                     line, MinutesOf(Now()), &leftOut);
    out += resource;
    setup += line;
    font.printerName = name;
    font.embeddedComposite = true;
    font.codesLeftOut = std::move(leftOut);
  }
  for (PRINTFONTNAME& font : context.fonts) {
    font.oneByteChars.clear();
    font.twoByteChars.clear();
  }
}

// The equation's extents as the layout gives them: its frame and the ink
// the layout bounds, internal units. The body is drawn in this rectangle.
HRect LayoutExtent(CEqn& eqn) {
  HRect F, B;
  eqn.eq_get_all_frame(F, B);
  return Union(F, B);
}

// The bounding box in points and the baseline's distance below its top.
struct PictureBox {
  double llx, lly, urx, ury;
  double baseline;
};

// The box drawn round the ink the body puts down, with the equation's
// margins: the minimum box holds the ink alone, the other the layout's
// extents and any ink beyond them. With no ink the layout's ink bounds stand
// for it.
PictureBox BoxAround(EpsContext& context, CEq* root) {
  CEqn& eqn = context.eqn;
  const EpsSettings& settings = context.settings;
  const double R = kUnitsPerPoint;
  const double s = settings.forPdf ? settings.copyRatePercent / 100.0 : 1.0;
  const double mL = eqn.getBoundingBoxLeftMargin(kUnitPoints), mT = eqn.getBoundingBoxTopMargin(kUnitPoints);
  const double mR = eqn.getBoundingBoxRightMargin(kUnitPoints), mB = eqn.getBoundingBoxBottomMargin(kUnitPoints);
  const HRect U = LayoutExtent(eqn);
  const InkExtent box = BoxExtent(eqn, context.ink, settings.minimumBoundingBox);
  // The body is flipped about the middle of the layout's extents.
  const double flip = static_cast<double>(U.bottom) + U.top;
  const double rootBaseline = root->m_Frame.top + root->m_Baseline;
  const double adjust = eqn.eq_get_value(eqn.eq_spacing(SpacingEntry::kBaselineAdjust), eqn.eq_get_size_full());
  return PictureBox{(box.left / R - mL) * s, ((flip - box.bottom) / R - mB) * s, (box.right / R + mR) * s,
                    ((flip - box.top) / R + mT) * s, adjust + ((rootBaseline - box.top) / R + mT) * s};
}

// The bounding box comments, whole points round the exact box.
std::string BoxComments(const PictureBox& box) {
  std::string lines;
  PutLine(lines, "%%BoundingBox: " + std::to_string(PointBelow(box.llx)) + " " + std::to_string(PointBelow(box.lly)) +
                     " " + std::to_string(PointAbove(box.urx)) + " " + std::to_string(PointAbove(box.ury)));
  PutLine(lines, "%%HiResBoundingBox: " + Fixed(box.llx, kExactBoxDecimals) + " " + Fixed(box.lly, kExactBoxDecimals) +
                     " " + Fixed(box.urx, kExactBoxDecimals) + " " + Fixed(box.ury, kExactBoxDecimals));
  return lines;
}

void epsf_save_header(std::string& out, CEq* root, EpsContext& context) {
  CEqn& eqn = context.eqn;
  const EpsSettings& settings = context.settings;
  const double R = kUnitsPerPoint;
  const double s = settings.forPdf ? settings.copyRatePercent / 100.0 : 1.0;
  PutLine(out, "%!PS-Adobe-3.0 EPSF-3.0");

  const double mL = eqn.getBoundingBoxLeftMargin(kUnitPoints), mT = eqn.getBoundingBoxTopMargin(kUnitPoints);
  const double mR = eqn.getBoundingBoxRightMargin(kUnitPoints), mB = eqn.getBoundingBoxBottomMargin(kUnitPoints);
  const HRect U = LayoutExtent(eqn);
  context.epsFrame = HRect{static_cast<std::int32_t>((U.left - mL * R - kFrameMargin) * s),
                           static_cast<std::int32_t>((U.top - mT * R - kFrameMargin) * s),
                           static_cast<std::int32_t>((U.right + mR * R + kFrameMargin) * s),
                           static_cast<std::int32_t>((U.bottom + mB * R + kFrameMargin) * s)};
  // The bounding box goes here once the body is written.
  context.boxCommentsAt = out.size();
  PutLine(out, std::string("%%Creator: ") + kCreator);
  const qxf::QxfEnvironment& env = qxf::CurrentEnvironment();
  // Without a document window the title is left empty.
  PutLine(out, "%%Title: " + CommentText(env.hasFrontWindow ? env.frontWindowTitle : std::string()));
  const qxf::QxfDateTime m = Now();
  PutLine(out,
          "%%CreationDate: " + std::to_string(m.day) + "." + std::to_string(m.month) + "." + std::to_string(m.year));
  PutLine(out, "%%StyleSetName: " + CommentText(env.styleSetName));
  PutLine(out, "%%DefaultFontSize: " + Fixed(eqn.eq_get_size_full(), 1));

  context.fonts = epsf_getfontnames(eqn, root);
  context.fontCommentsAt = out.size();

  if (settings.mode == kEpsColourMode && !eqn.m_Gray) {
    const unsigned flags = usedCMYKColor(context, root, out);
    std::string line = "%%DocumentProcessColors:";
    if (flags & kUsesCyan) line += " Cyan";
    if (flags & kUsesMagenta) line += " Magenta";
    if (flags & kUsesYellow) line += " Yellow";
    if (flags & kUsesBlack) line += " Black";
    PutLine(out, line);
  }

  // And the baseline, measured from the box's top.
  context.baselineCommentAt = out.size();
  const double rootBaseline = root->m_Frame.top + root->m_Baseline;

  const double H = std::abs(U.bottom - U.top), W = std::abs(U.right - U.left) + 2;
  PutLine(out, "%%Dimensions: H=" + Fixed(H / (R * kPointsPerInch) * s, 3) +
                   "in, W=" + Fixed(W / (R * kPointsPerInch) * s, 3) + "in");
  PutLine(out, "%%  ( H=" + Fixed(H / R * s, 2) + "pt, W=" + Fixed(W / R * s, 2) + "pt )");
  PutLine(out, "%%LanguageLevel: 2");

  HString text;
  qxf::eq_save_all(eqn, text);
  const std::string qxf = text.text() ? std::string(text.text(), static_cast<size_t>(text.length())) : std::string();
  out += EpsDataBlock("%%QXFDataBegin", "%%QXFDataEnd", qxf);
  if (settings.includeMathML) {
    const std::string mathml = MathMLText(settings, qxf);
    if (!mathml.empty()) out += EpsDataBlock("%%MathMLdataBegin", "%%MathMLdataEnd", mathml);
  }
  PutLine(out, "%%EndComments");
  std::string fontSetup;
  if (settings.embedTwoByteFonts) EmbedJapaneseFonts(context, root, out, fontSetup);
  PutLine(out, "/QXDEF save def 40 dict begin");
  // Fonts defined after the save go with its restore: the host keeps none of them.
  context.fontResourcesAt = out.size();
  if (settings.forPdf && settings.copyRatePercent != 100) {
    const double rate = settings.copyRatePercent / 100.0;
    PutLine(out, Fixed(rate, 3) + " " + Fixed(rate, 3) +
                     " scale   %% Rate = " + std::to_string(settings.copyRatePercent) + " %");
  }
  PutLine(out, Fixed(0, 4) + " " + Fixed((U.bottom + U.top) / R, 4) + " translate");
  PutLine(out, " 1 -1 scale");
  PutLine(out, eqn.m_ShowBaseline ? "/SHOWBSLINE 1 def" : "/SHOWBSLINE 0 def");
  const double x1 = (U.left - kBaselineMarkMargin) / R - mL, x2 = (U.right + kBaselineMarkMargin) / R + mR;
  const double y = (rootBaseline - U.top + kBaselineMarkMargin) / R;
  out += "SHOWBSLINE 1 eq {0 1.0 1.0 0 setcmykcolor .7 setlinewidth " + Fixed(x1, 3) + " " + Fixed(y, 3) + " moveto " +
         Fixed(x2, 3) + " " + Fixed(y, 3) + " lineto stroke " + kLineEnd + " 0 0 0 0 setcmykcolor .1 setlinewidth " +
         Fixed(x1 + 0.1, 3) + " " + Fixed(y, 3) + " moveto " + Fixed(x2 - 0.1, 3) + " " + Fixed(y, 3) +
         " lineto stroke} if" + kLineEnd;
  out += fontSetup;
}

}  // namespace

std::string EpsDataBlock(const std::string& beginMarker, const std::string& endMarker, const std::string& bytes) {
  const std::string encoded = CompressedSixBit(bytes);
  std::string block = beginMarker;
  for (size_t at = 0; at < encoded.size(); at += kDataLineCharacters) {
    block += kLineEnd;
    block += "%% ";
    block += encoded.substr(at, kDataLineCharacters);
  }
  block += kLineEnd;
  block += endMarker;
  block += kLineEnd;
  return block;
}

std::optional<std::string> epsf_save_file(CEqn* eqn, const EpsSettings& settings, std::string* whyNot) {
  if (!eqn || !eqn->m_Root) return std::nullopt;
  try {
    const ViewRateScope layout(*eqn, kExportViewRate);
    CEq* root = eqn->m_Root;
    EpsDrawingList list(*eqn);
    if (!epsf_gather(list, root, root->m_Frame)) return std::nullopt;

    EpsContext context{*eqn, settings};
    context.fakeBoldShift = std::min(eqn->getFakeBoldFaceShift(kUnitPoints), kMaxFakeBoldShift);
    std::string result;
    epsf_save_header(result, root, context);

    std::string body;
    if (eqn->m_BackColor > 1 && IsKnownColour(context, static_cast<unsigned>(eqn->m_BackColor))) {
      PutLine(body, "gsave");
      epsf_save_color(context, body, static_cast<unsigned>(eqn->m_BackColor));
      const HRect& f = context.epsFrame;
      PutLine(body, Pt(f.left) + " " + Pt(f.top) + " " + Pt(f.right) + " " + Pt(f.bottom) + " BUZ0line");
      PutLine(body, "grestore");
      context.used.line = true;
    }
    epsf_save_gather(context, body, list);
    if (!context.failure.empty()) {
      if (whyNot) *whyNot = context.failure;
      return std::nullopt;
    }
    std::vector<std::string> supplied;
    const std::string fonts = ProgramFontResources(context, body, supplied);
    // Each text goes in before the earlier places, which stay where they were.
    result.insert(context.fontResourcesAt, fonts);
    const PictureBox box = BoxAround(context, root);
    result.insert(context.baselineCommentAt, "%%Baseline: " + Fixed(box.baseline, 3) + kLineEnd);
    std::string fontComments;
    WriteFontList(fontComments, context.fonts, settings.embedTwoByteFonts, supplied);
    result.insert(context.fontCommentsAt, fontComments);
    result.insert(context.boxCommentsAt, BoxComments(box));
    std::string procedures;
    epsf_save_dict(procedures, context.used);
    result += procedures;
    result += body;
    PutLine(result, "end QXDEF restore");
    result.push_back('\0');
    return result;
  } catch (...) {
    // Memory refused on the way: no EPS.
    return std::nullopt;
  }
}

char** ExportEpsf(CEqn* eqn, const EpsSettings& settings) {
  std::optional<std::string> text = epsf_save_file(eqn, settings);
  if (!text) return nullptr;
  try {
    char** block = new_handle(static_cast<long>(text->size()));
    std::memcpy(*block, text->data(), text->size());
    return block;
  } catch (...) {
    return nullptr;
  }
}

}  // namespace eps
