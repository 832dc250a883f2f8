/*
 * Builds a content block from raw bytes in one pass, grouping neighbouring bytes of the same kind
 * into one run command. A change of kind closes the open run and starts another, and blanks and
 * line ends close it too. The text "a b" becomes one box holding "\C(a)\SP(5)\C(b)". The finished
 * block is appended to the output in one go.
 */
#include "model/qxf/QxfPlainText.h"

#include "foundation/HMemory.h"
#include "model/qxf/QxfLexer.h"
#include "model/qxf/QxfText.h"
#include "platform/text/MacRoman.h"

#include <string>

namespace qxf {

bool gTwoByteScript = false;

namespace {

// Matches no kind a byte can have, so the first byte opens a run. kBlankKind does the same after a
// blank or a line end.
constexpr int kNoKind = 100;
constexpr int kBlankKind = 11;
constexpr int kTwoByteKind = 0;
constexpr int kSingleByteKind = 1;
// Single bytes of 0x80 and above go in "\u" runs: in a "\C" run a reserved
// character after them would lose its escape.
constexpr int kHighByteKind = 2;

bool IsTrailByte(unsigned char c) { return c >= 0x40 && c != 0x7F && c <= 0xFC; }
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

void ConvertTextToContent(const char* text, std::size_t length, HString& out) {
  if (!text || length == 0) return;
  const bool twoByte = gTwoByteScript;
  bool multiLine = false;
  // Looked up beforehand because the opening text depends on it: with a line end the boxes need a
  // multibox around them.
  for (std::size_t i = 0; i < length; ++i) multiLine = multiLine || text[i] == '\n' || text[i] == '\r';

  std::string body = multiLine ? "\\CONTENT\r{\r\\M(0,0){\\B{" : "\\CONTENT\r{\r\\B{";
  int previous = kNoKind;
  bool open = false;
  bool firstInRun = true;
  auto close = [&] {
    if (open) body += ")";
    open = false;
  };
  for (std::size_t j = 0; j < length; ++j) {
    unsigned char c = static_cast<unsigned char>(text[j]);
    // A lead byte at the very end is no pair, so the step to the second byte below stays inside
    // the text.
    bool pair = twoByte && IsLeadByte(c) && j + 1 < length && IsTrailByte(static_cast<unsigned char>(text[j + 1]));
    int kind = pair ? kTwoByteKind : (c >= 0x80 ? kHighByteKind : kSingleByteKind);
    if (kind != previous) {
      close();
      body += kind == kTwoByteKind ? "\\W(" : kind == kHighByteKind ? "\\u(" : "\\C(";
      open = true;
      firstInRun = true;
      previous = kind;
    }
    if (c == '\t' || c == ' ') {
      close();
      body += "\\SP(5)";
      previous = kBlankKind;
    } else if (c == '\r' || c == '\n') {
      // A carriage return and line feed together make one line end, not an empty line between two.
      if (c == '\r' && j + 1 < length && text[j + 1] == '\n') ++j;
      close();
      // Ends one box and begins the next, so a text that ends in a line end gets an empty last
      // box.
      body += "}\\B{";
      previous = kBlankKind;
    } else if (kind == kTwoByteKind) {
      body.push_back(static_cast<char>(c));
      body.push_back(text[++j]);
    } else if (kind == kHighByteKind) {
      // High bytes are written as decimal codes, which need a comma between them; characters in
      // the other runs stand side by side.
      if (!firstInRun) body += ",";
      body += std::to_string(vorne::MacRomanToUnicode(c));
    } else {
      // Without the escape the reader would take such a byte as structure: a closing parenthesis
      // would end the run.
      if (QxfLexer::eq_save_is_reserved_symbol(static_cast<short>(c))) body += "\\";
      body.push_back(static_cast<char>(c));
    }
    firstInRun = false;
  }
  close();
  body += multiLine ? "}}\r}\r" : "}\r}\r";
  CatBytes(out, body);
}

void ConvertTextToContent(char** text, HString& out) {
  if (!text) return;
  // The length is that of the block, so no terminator is needed and a zero byte is treated as
  // text.
  long size = get_handle_size(text);
  if (size <= 0) return;
  ConvertTextToContent(*text, static_cast<std::size_t>(size), out);
}

}  // namespace qxf
