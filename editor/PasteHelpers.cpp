// What the steps of a paste share: the options and conversion parameters,
// reading a flavour within the limits, text put into boxes, the TeX reader,
// the program's own 6-bit data and the conversion alerts.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/xml/MathMLDtdFolder.h"
#include "editor/CEqEdit.h"
#include "editor/PastePayload.h"
#include "export/codec/SixBitText.h"
#include "export/tex/HandedBackFormula.h"
#include "export/tex/ImportTex.h"
#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"
#include "foundation/UtilAlerts.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "model/EqTree.h"
#include "model/qxf/QxfPlainText.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/Limits.h"
#include "foundation/QxfFormatNumbers.h"

#include <cstdio>

namespace {

// The shortest 6-bit text that can hold a compressed block.
constexpr std::size_t kShortestSixBitText = 10;

}  // namespace

// Fields common to the text conversions of a paste. The asterisk and speech fields are assigned
// only for plain text; with plainText false this function leaves them alone.
st_import_param PasteImportParameters(const CPref& options, bool plainText) {
  st_import_param param;
  param.option = options.m_UseCompactQXF ? 1 : 0;
  param.platform = kPlatformMac;
  param.version = qxf::kCurrentApplicationVersion;
  param.blockNumber = 1;
  if (plainText) {
    param.omitAsterisk = options.m_AsciiMathOmitAsterisk ? 1 : 0;
    param.speech = 0;
  }
  return param;
}

// Starts from the common parameters without the plain-text fields, then adds the DTD settings. The
// folder is copied into a fixed array inside the struct, so the result doesn't depend on the local
// string; a path longer than the array is cut, and the copy still ends in a zero byte.
st_import_param PasteMathMLParameters(const CPref& options) {
  st_import_param param = PasteImportParameters(options, false);
  param.localDTD = options.m_MathMLIgnoreRemoteDTD ? 1 : 0;
  const std::string folder = vorne::xml::BundledMathMLDtdFolder().string();
  std::snprintf(param.dtdFolder, sizeof param.dtdFolder, "%s", folder.c_str());
  return param;
}

// No value means the flavour is absent, too large or unreadable. A flavour that is present with
// zero bytes gives an empty string instead, so callers that need content must test for that as
// well, as NonEmptyFlavor does.
std::optional<std::string> ReadFlavor(vorne::ScrapRef scrap, vorne::ScrapFlavorType type) {
  long size = 0;
  // The negative test must come before the casts below, which would turn a negative size into a
  // huge one.
  if (vorne::GetScrapFlavorSize(scrap, type, &size) != 0 || size < 0) return std::nullopt;
  // Nothing larger than the largest equation text is worth reading: no
  // reader would take it.
  if (static_cast<std::size_t>(size) > vorne::limits::kMaxEquationTextBytes) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (vorne::GetScrapFlavorData(scrap, type, &size, bytes.data()) != 0) return std::nullopt;
  // The second call gets size by address and may change it, so the string is fitted to the count
  // reported with the data and not to the one asked for earlier.
  bytes.resize(static_cast<std::size_t>(size));
  return bytes;
}

// Builds a complete equation text in a fixed order: information, settings, then the characters as
// content. The text goes in by pointer and length, so this function does not itself stop at a zero
// byte; PasteAsText cuts there before it calls.
std::string TextInBoxes(CEqEdit& editor, const std::string& text) {
  HString out;
  qxf::QxfWriter writer(editor);
  writer.eq_save_information(out);
  writer.eq_save_setting(out, qxf::kColorSaveAll);
  qxf::ConvertTextToContent(text.data(), text.size(), out);
  return out.is_empty() ? std::string() : std::string(out.text(), out.length());
}

// Reads TeX into a temporary tree and writes that tree out again as equation text. The editor's
// own equation is not replaced here; the caller loads the returned text. There is no value when
// the TeX gives no tree, and the reader's error string is then dropped, so any message to the user
// is up to the caller.
std::optional<std::string> TexToEquationText(CEqEdit& editor, const std::string& tex) {
  std::string error;
  CEq* tree = vorne::tex::tex_to_eq(editor, tex, error);
  if (!tree) return std::nullopt;
  // The content is written first: it numbers the fonts the setting block lists.
  qxf::QxfWriter writer(editor);
  HString content;
  content.cat("\\CONTENT\r{\r");
  writer.eq_save_box(content, tree);
  content.cat("\r}\r");
  // The tree belongs to this function and is no longer needed once its content is written; what
  // follows uses only the writer and the strings.
  eq_dispose_all(tree);
  HString out;
  writer.eq_save_information(out);
  writer.eq_save_setting(out, qxf::kColorSaveNone);
  // The content was written first but belongs last in the text, which is why it was kept in a
  // string of its own.
  out.cat(content);
  if (out.is_empty()) return std::nullopt;
  return std::string(out.text(), out.length());
}

// Two readers in turn. When the first reports kLatex, its result in qxf is returned as it is; on
// any other answer qxf is ignored and the same formula goes to TexToEquationText. No value means
// that the second reader failed too, and FromUrlText then tries the clipboard text itself as
// equation text.
std::optional<std::string> HandedBackEquationText(CEqEdit& editor, const std::string& formula,
                                                  const st_import_param& param) {
  std::string qxf;
  if (vorne::tex::ReadHandedBackFormula(formula, param, qxf) == vorne::tex::HandedBackReader::kLatex) return qxf;
  return TexToEquationText(editor, formula);
}

// The message and function name come from the shared CMlError object, not from the caller. Call
// this straight after the conversion that failed, before another conversion can record an error of
// its own.
void ShowPasteConversionAlert(PasteAlert which) {
  const CMlError* error = CMlSingleton<CMlError>::GetInstance();
  const std::string messageText = error->GetErrorMessage();
  const std::string functionName = error->GetFunctionName();
  // These pointers lead into the two local strings, which must therefore live until say_alert has
  // returned.
  const char* message = messageText.c_str();
  const char* function = functionName.c_str();
  switch (which) {
    case PasteAlert::kTypedTeX:
      say_alert("The typed TeX could not be converted.\n\n%s from %s", message, function);
      break;
    case PasteAlert::kPlainTextLatex:
      say_alert("The text could not be read as LaTeX.\n\n%s from %s", message, function);
      break;
    case PasteAlert::kLatex:
      say_alert("The LaTeX on the clipboard could not be read.\n\n%s from %s", message, function);
      break;
    case PasteAlert::kMathType:
      say_alert("The MathType equation on the clipboard could not be read.\n\n%s from %s", message, function);
      break;
    case PasteAlert::kMathML:
      say_alert(
          "An error occurred while reading the MathML. Check its tags and notation, or try again with "
          "another text.\n\n%s from %s",
          message, function);
      break;
  }
}

// Restores equation text from 6-bit data that starts at offset from. The steps run in order: skip
// to the offset, cut after the end marker, expand, drop the padding, cut at the first zero byte. A
// step that leaves nothing usable gives no value, so a returned string is never empty.
std::optional<std::string> OwnDataFromSixBitText(const std::string& text, std::size_t from) {
  std::string_view data(text);
  // remove_prefix must not go past the end of the view. With 50 characters and from at 60, the
  // minimum is 50, the view becomes empty and the length test below returns no value.
  data.remove_prefix(std::min(from, data.size()));
  // The web form ends at its own end marker; what follows is other markup.
  const std::size_t end = data.find(kSixBitWebSuffix);
  // The marker itself stays in the data handed to the converter. Without a marker, everything up
  // to the end of the text is used.
  if (end != std::string_view::npos) data = data.substr(0, end + kSixBitWebSuffix.size());
  if (data.size() < kShortestSixBitText) return std::nullopt;
  HStHandle expanded(Convert6bitWeb2QXFData(data.data(), static_cast<long>(data.size())));
  if (!expanded.Get()) return std::nullopt;
  const long size = get_handle_size(expanded.Get()) - kRestoredPaddingBytes;
  // The padding can use up the whole handle. This must be tested while size is still signed,
  // because the cast below would make a negative size enormous.
  if (size <= 0) return std::nullopt;
  // Copies the bytes out, so the result does not depend on the handle.
  std::string restored(*expanded.Get(), static_cast<std::size_t>(size));
  restored = restored.substr(0, restored.find('\0'));
  if (restored.empty()) return std::nullopt;
  return restored;
}

namespace {

// Value of one hex digit in either case, or -1 for another character: 'f' gives 5 + 10 = 15.
// Callers must test for -1 before they do arithmetic with it.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Walks the text one sequence at a time. The top bits of the lead byte give the length, and each
// byte after it must have the form 10xxxxxx. For example 0xE2 shifted right by 4 is 0xE, so two
// such bytes must follow. A lone 0x80 matches no lead pattern, gets length 0 and fails. Empty text
// passes, so PercentDecoded tests for that itself.
bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Must come before the inner loop, which reads up to text[i + length - 1]. A length of 0 has
    // to stop here too, as i would otherwise never advance.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

// Decodes the whole text or nothing: one bad escape gives no value, and FromUrlText then keeps the
// text as it was. In "50% off" the sign is followed by a space, so the text is left alone. Text
// without a percent sign comes back unchanged if it passes the UTF-8 test, and so also counts as
// decoded. A plus sign stays a plus sign.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // Two characters must follow the sign. In "a%4" the sign is at 1 and the size is 3, so 1 + 2
    // >= 3 and there is no value.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // "%41" gives 4 * 16 + 1 = 65, the letter A.
    decoded += static_cast<char>(high * 16 + low);
    // Skips the two digits, and the loop's own step passes the last of the three characters.
    // Decoded characters are not looked at again, so "%2541" becomes "%41" and not "A".
    i += 2;
  }
  // The test runs on the finished bytes, because one character can be spread over several escapes:
  // "%C3%A9" is well formed only once both bytes are there.
  if (decoded.empty() || !IsWellFormedUtf8(decoded)) return std::nullopt;
  return decoded;
}
