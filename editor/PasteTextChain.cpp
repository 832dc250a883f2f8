// Pasted text, recognised in order: MathType data in text, wiki and
// bracketed LaTeX, MathML (with the program's own data or a TeX annotation
// inside), the program's own data in 6-bit form, its own equation text,
// URL-like text, LaTeX, spoken math and AsciiMath; what nothing recognises
// goes into a box as plain characters.
#include "MathMLConvert/Convert.h"
#include "foundation/TextIds.h"
#include "editor/ClipboardFlavors.h"
#include "editor/EditorHooks.h"
#include "editor/PastePayload.h"
#include "foundation/UtilAlerts.h"
#include "model/CPref.h"

#include <algorithm>
#include <cctype>

namespace {

// Text shorter than this is no markup, no MathType data and no URL.
constexpr std::size_t kShortestMarkedText = 21;
// Text up to this length is percent-decoded (longer text is never a URL).
constexpr std::size_t kLongestDecodedText = 1023;
// Text up to this length is looked at as a URL or a lone script mark.
constexpr std::size_t kLongestUrlText = 254;
// A TeX annotation of MathML is taken when its length lies in this range.
constexpr std::size_t kLongestTexAnnotation = 51199;
// Text put into a box must fit one text block, its terminating byte included.
constexpr std::size_t kLongestBoxText = 32767;
// A MathML import that took this long (in ticks) is worth an extra note.
constexpr std::uint32_t kSlowImportTicks = 480;

bool Contains(const std::string& text, std::string_view what) { return text.find(what) != std::string::npos; }

// The spoken-math words that make spoken math the first guess.
bool LooksSpoken(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view word : {"text:", "plus", "minus", "equals", "times", "multipl", "divide", "subtract", "square",
                                " over ", "capital", "less", "greater", "left", "right", "add"})
    if (Contains(lower, word)) return true;
  return false;
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The en dash and the middle dot read as minus and times.
std::string WithAsciiOperators(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\xE2\x80\x93") == 0) {
      out += '-';
      i += 2;
    } else if (text.compare(i, 2, "\xC2\xB7") == 0) {
      out += '*';
      i += 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

// LaTeX through the import; nothing (after its alert) when it is not taken.
std::optional<PasteOutcome> LatexOf(CEqEdit& editor, const std::string& text, const st_import_param& param,
                                    PasteAlert alert) {
  std::string qxf, plainTeX;
  bool isPlainTeX = false;
  if (!ImportFromLatex(text, qxf, param, isPlainTeX, plainTeX)) {
    ShowPasteConversionAlert(alert);
    return std::nullopt;
  }
  if (!isPlainTeX) return PasteOutcome::Load(qxf, false);
  if (plainTeX.find('$') == std::string::npos) plainTeX = "$" + plainTeX + "$";
  if (std::optional<std::string> built = HandedBackEquationText(editor, plainTeX, param))
    return PasteOutcome::Load(*built, false);
  return std::nullopt;
}

// MathML and what it may carry.
std::optional<PasteOutcome> FromMathML(PasteContext& context, const std::string& text) {
  const std::size_t annotation = text.find("<annotation");
  if (context.options.m_MathMLUseQXData && annotation != std::string::npos) {
    const std::size_t data = text.find("QXF.", annotation);
    if (data != std::string::npos)
      if (std::optional<std::string> own = OwnDataFromSixBitText(text, data)) return PasteOutcome::Load(*own, true);
  }
  if (context.options.m_MathMLUseTeX && annotation != std::string::npos) {
    std::size_t at = text.find("TeX\"", annotation);
    if (at != std::string::npos) at = text.find('>', at);
    if (at != std::string::npos) {
      const std::size_t end = text.find("</annotation", at);
      const std::string tex = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
      if (!tex.empty() && tex.size() <= kLongestTexAnnotation)
        if (std::optional<PasteOutcome> latex =
                LatexOf(context.editor, tex, PasteImportParameters(context.options, false), PasteAlert::kLatex))
          return latex;
    }
  }
  const std::uint32_t started = ed_clock().TickCount();
  std::string qxf;
  const st_import_param param = PasteMathMLParameters(context.options);
  bool imported = ImportFromMathML(text, qxf, param);
  if (!imported && !context.textIsUtf8) {
    std::optional<std::string> utf8 = ReadFlavor(context.scrap, clip_flavor::kUtf8Text);
    if (utf8 && !utf8->empty()) imported = ImportFromMathML(*utf8, qxf, param);
  }
  if (imported) return PasteOutcome::Load(qxf, false);
  if (ed_clock().TickCount() - started >= kSlowImportTicks)
    NoteAlertToUser(texts::kImportMessageList, texts::kSlowMathML);
  ShowPasteConversionAlert(PasteAlert::kMathML);
  return std::nullopt;
}

// Markup: MathType data, wiki and bracketed LaTeX, MathML.
std::optional<PasteOutcome> FromMarkedText(PasteContext& context, const std::string& text) {
  if (context.options.m_UseMTEFData && (Contains(text, "MathType!MTEF!") || Contains(text, "MathType@MTEF@"))) {
    std::string qxf;
    if (ImportFromMathType(text.data(), static_cast<int>(text.size()), qxf,
                           PasteImportParameters(context.options, false)))
      return PasteOutcome::Load(qxf, false);
  }
  const st_import_param param = PasteImportParameters(context.options, false);
  const std::size_t wiki = text.find("<math>");
  if (wiki != std::string::npos && text.find("<m", wiki + 1) == std::string::npos)
    return LatexOf(context.editor, text, param, PasteAlert::kLatex);
  const std::size_t bracket = text.find("[math]");
  if (wiki == std::string::npos && bracket != std::string::npos && !Contains(text, "<m")) {
    const std::size_t from = bracket + std::string_view("[math]").size();
    const std::size_t end = text.find("[/math", from);
    return LatexOf(context.editor, text.substr(from, end == std::string::npos ? std::string::npos : end - from), param,
                   PasteAlert::kLatex);
  }
  if (Contains(text, "<math") || Contains(text, "<m:math") || Contains(text, "<mml:math"))
    return FromMathML(context, text);
  return std::nullopt;
}

// Whether text that nothing recognised may go into a box.
bool FitsABox(const std::string& text) {
  if (text.size() + 1 > kLongestBoxText) return false;
  for (char c : text) {
    const auto byte = static_cast<signed char>(c);
    if (byte < 32 && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return true;
}

// Plain text: a URL or a lone script mark as characters, else LaTeX, spoken
// math or AsciiMath; nothing when no recogniser takes it.
std::optional<PasteOutcome> FromPlainText(PasteContext& context, const std::string& text) {
  if (text.size() <= kLongestUrlText) {
    const std::string trimmed = Trimmed(text);
    if (trimmed == "_" || trimmed == "^" || trimmed.rfind("http", 0) == 0 || trimmed.rfind("www", 0) == 0 ||
        trimmed.rfind("ftp", 0) == 0) {
      for (vorne::ScrapFlavorType type : {clip_flavor::kUrlText, clip_flavor::kText}) {
        std::optional<std::string> flavor = ReadFlavor(context.scrap, type);
        if (flavor && !flavor->empty())
          return PasteOutcome::Load(TextInBoxes(context.editor, flavor->substr(0, flavor->find('\0'))), false);
      }
      // The text came from a flavour not tried again here: it goes into a box as read.
      return PasteOutcome::Load(TextInBoxes(context.editor, text), false);
    }
  }
  const std::string recognised = WithAsciiOperators(text);
  const st_import_param param = PasteImportParameters(context.options, true);
  if (IsLatexString(recognised)) return LatexOf(context.editor, recognised, param, PasteAlert::kPlainTextLatex);
  std::string qxf;
  const bool spokenFirst = LooksSpoken(recognised);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool spoken = (attempt == 0) == spokenFirst;
    if (spoken ? ImportFromMathSpeech(recognised, qxf, param) : ImportFromAsciiMath(recognised, qxf, param))
      return PasteOutcome::Load(qxf, false);
  }
  return std::nullopt;
}

}  // namespace

PasteOutcome ReadPastedText(PasteContext& context, std::string text, PastedTextSource source) {
  if (text.size() >= kShortestMarkedText) {
    if (text.size() <= kLongestDecodedText && source != PastedTextSource::kMathTypeMathML) {
      if (std::optional<std::string> decoded = PercentDecoded(text)) {
        text = *decoded;
        context.textIsUtf8 = true;
      }
    }
    std::replace(text.begin(), text.end(), '\0', ' ');
    if (std::optional<PasteOutcome> marked = FromMarkedText(context, text)) return *marked;
  } else {
    text = text.substr(0, text.find('\0'));
  }
  if (const std::size_t data = text.find("QXF."); data != std::string::npos)
    if (std::optional<std::string> own = OwnDataFromSixBitText(text, data)) return PasteOutcome::Load(*own, true);
  if (const std::size_t info = text.find("\\INFORMATION"); info != std::string::npos) {
    const std::size_t content = text.find("\\CONTENT", info);
    if (content != std::string::npos && text.find("\\B", content) != std::string::npos)
      return PasteOutcome::Load(text, true);
  }
  const std::string plain = text.substr(0, text.find('\0'));
  if (std::optional<PasteOutcome> recognised = FromPlainText(context, plain)) return *recognised;
  if (!FitsABox(plain)) return PasteOutcome::Nothing();
  return PasteOutcome::Load(TextInBoxes(context.editor, plain), false);
}
