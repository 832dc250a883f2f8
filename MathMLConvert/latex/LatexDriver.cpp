// The LaTeX reader's frame: finding the wanted math segment, setting up the
// formatting references of one conversion and writing the result.
#include "MathMLConvert/convert/ConvertText.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "platform/core/Limits.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int kFirstSegment = 1;

// The deepest brace nesting of a formula; escaped braces (\{, \}) do not
// count. One pass, so that a formula nested past the bound is refused before
// any of it is tokenised level by level.
int BraceNesting(const std::string& text) {
  // The bytes the count looks at; every other byte is passed over at once.
  static constexpr std::array<bool, 256> kCounted = [] {
    std::array<bool, 256> table{};
    table[static_cast<unsigned char>('\\')] = table[static_cast<unsigned char>('{')] =
        table[static_cast<unsigned char>('}')] = true;
    return table;
  }();
  int depth = 0, deepest = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!kCounted[static_cast<unsigned char>(text[i])]) continue;
    if (text[i] == '\\') {
      ++i;  // the escaped character, whatever it is
    } else if (text[i] == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (text[i] == '}' && depth > 0) {
      --depth;
    }
  }
  return deepest;
}
// Whether the text holds more than `bound` opening braces. Nesting deeper
// than the bound takes that many at least, so a formula with no more, as
// nearly every one is, needs no count of its nesting; the braces are found
// by the library's byte search, far quicker than a look at every byte.
bool HasMoreOpeningBracesThan(const std::string& text, int bound) {
  int braces = 0;
  const char* const end = text.data() + text.size();
  for (const char* at = text.data(); at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, '{', static_cast<std::size_t>(end - at)));
    if (at == nullptr) return false;
    if (++braces > bound) return true;
  }
  return false;
}
constexpr std::size_t kNotFound = std::string::npos;
// The refusal of a formula nested past the limit, in the user's words.
const std::string kTooDeep = "CMlLatex::ReadLatex: the formula is nested more than " +
                             std::to_string(vorne::limits::kMaxFormulaNesting) + " levels deep";

// Whether a "$" at i is written "\$" and so is no delimiter: an odd number
// of backslashes stands before it. After a line break ("x\\$") it closes.
bool IsEscapedDollar(std::string_view text, std::size_t i) {
  if (text[i] != '$') return false;
  std::size_t backslashes = 0;
  while (backslashes < i && text[i - 1 - backslashes] == '\\') ++backslashes;
  return backslashes % 2 == 1;
}

// First occurrence of a delimiter at or after `from`, passing over escaped
// dollar signs.
std::size_t FindDelimiter(std::string_view text, std::string_view delimiter, std::size_t from) {
  for (std::size_t at = text.find(delimiter, from); at != kNotFound; at = text.find(delimiter, at + 1))
    if (!IsEscapedDollar(text, at)) return at;
  return kNotFound;
}

bool IsUncountedBrace(std::string_view text, std::size_t i, std::size_t start) {
  if (i == start || text[i - 1] != '\\') return false;
  return !(i - 1 > start && text[i - 2] == '\\');
}

// Whether an opening delimiter may start at a place, judged by its first
// two bytes.
struct OpeningHeads {
  std::array<bool, 256> alone{};  // bytes that are a whole delimiter
  std::bitset<256 * 256> pairs;   // first byte times 256 plus second byte
  bool MayStart(const std::string& text, std::size_t at) const {
    const auto first = static_cast<unsigned char>(text[at]);
    if (alone[first]) return true;
    return at + 1 < text.size() && pairs.test(first << CHAR_BIT | static_cast<unsigned char>(text[at + 1]));
  }
};

// Where the first byte from `at` on that `stops` marks stands, or `size`. Most
// bytes of a formula stop nothing: they are passed in a loop of their own,
// one load and one test each.
std::size_t NextStop(const char* bytes, std::size_t at, std::size_t size, const std::array<bool, 256>& stops) {
  while (at < size && !stops[static_cast<unsigned char>(bytes[at])]) ++at;
  return at;
}

// The first opening delimiter at or after `from` that stands outside every
// brace pair, and its row (the first in table order where two start at one
// place): a "$" inside braces ("\tag{$\ast$}") is math within the formula's
// own text, never the start of a formula. One pass over the text, whatever
// the number of delimiters. Where none stands, `depthAtEnd` is the brace
// balance of the text from `from` on.
std::size_t FindOpening(const std::string& text, std::size_t from, const st_latexmathcommand*& row, long& depthAtEnd) {
  // The bytes an opening delimiter starts with, to pass over every other byte at once.
  static const std::array<bool, 256> starts = [] {
    std::array<bool, 256> table{};
    for (const st_latexmathcommand& candidate : _stLatexMathCommand)
      table[static_cast<unsigned char>(candidate.opening[0])] = true;
    return table;
  }();
  // The bytes that start a delimiter or count a brace: every other byte is
  // passed over without a further look.
  static const std::array<bool, 256> stops = [] {
    std::array<bool, 256> table = starts;
    table[static_cast<unsigned char>('{')] = table[static_cast<unsigned char>('}')] = true;
    return table;
  }();
  // The first two bytes of every opening delimiter, and the bytes that are a
  // delimiter alone: a command whose second byte no delimiter has ("\frac")
  // is passed over without trying the delimiters one by one.
  static const OpeningHeads heads = [] {
    OpeningHeads made;
    for (const st_latexmathcommand& candidate : _stLatexMathCommand) {
      const auto first = static_cast<unsigned char>(candidate.opening[0]);
      const auto second = static_cast<unsigned char>(candidate.opening[1]);
      if (second == '\0')
        made.alone[first] = true;
      else
        made.pairs.set(first << CHAR_BIT | second);
    }
    return made;
  }();
  long depth = 0;
  const std::size_t size = text.size();
  for (std::size_t at = from; at < size; ++at) {
    at = NextStop(text.data(), at, size, stops);
    if (at == size) break;
    const char c = text[at];
    if (depth <= 0 && starts[static_cast<unsigned char>(c)] && !IsEscapedDollar(text, at) && heads.MayStart(text, at)) {
      for (const st_latexmathcommand& candidate : _stLatexMathCommand) {
        // The first two bytes are compared before the whole delimiter.
        if (candidate.opening[0] != c) continue;
        if (candidate.opening[1] != '\0' && (at + 1 >= text.size() || text[at + 1] != candidate.opening[1])) continue;
        const std::string_view opening = candidate.opening;
        if (text.compare(at, opening.size(), opening) == 0) {
          row = &candidate;
          return at;
        }
      }
    }
    if ((c == '{' || c == '}') && !IsUncountedBrace(text, at, from)) depth += c == '{' ? 1 : -1;
  }
  depthAtEnd = depth;
  return kNotFound;
}

// Whether cleaning changes a segment. Most formulas hold no line break and
// no "%": three searches of the whole segment, each far quicker than a look
// at every byte, find that it stays as it is.
bool NeedsCleaning(std::string_view segment) {
  return segment.find('\n') != std::string_view::npos || segment.find('\r') != std::string_view::npos ||
         segment.find('%') != std::string_view::npos;
}

// Line breaks go; a "%" not written "\%" starts a comment that runs to the
// line end, which goes with it.
std::string CleanSegment(std::string_view segment) {
  if (!NeedsCleaning(segment)) return std::string(segment);
  std::string out;
  out.reserve(segment.size());
  std::size_t i = 0;
  while (i < segment.size()) {
    // The bytes up to the next line break or "%" stay as they are.
    std::size_t stop = i;
    while (stop < segment.size() && segment[stop] != '\n' && segment[stop] != '\r' && segment[stop] != '%') ++stop;
    if (stop == segment.size()) {
      out.append(segment, i, std::string::npos);
      break;
    }
    out.append(segment, i, stop - i);
    i = stop;
    if (segment[i] == '%' && !(i > 0 && segment[i - 1] == '\\')) {
      // The comment and the one line-break byte that ends it go.
      while (i < segment.size() && segment[i] != '\n' && segment[i] != '\r') ++i;
    } else if (segment[i] == '%') {
      out += '%';
    }
    ++i;
  }
  return out;
}

// Where the name of a "\\begin" or "\\end" whose backslash is at `at` ends,
// when blanks stand between it and its brace; npos for any other command.
std::size_t SpacedEnvironmentNameEnd(const std::string& segment, std::size_t at) {
  // Neither name starts with another letter: most commands are passed over
  // on their first letter, without comparing either name.
  const char first = at + 1 < segment.size() ? segment[at + 1] : '\0';
  if (first != 'b' && first != 'e') return kNotFound;
  for (const std::string_view name : {std::string_view("begin"), std::string_view("end")}) {
    if (segment.compare(at + 1, name.size(), name) != 0) continue;
    const std::size_t after = at + 1 + name.size();
    std::size_t brace = after;
    while (brace < segment.size() && segment[brace] == ' ') ++brace;
    if (brace == after || brace >= segment.size() || segment[brace] != '{') continue;
    return after;
  }
  return kNotFound;
}

// Where the first "\\begin" or "\\end" with blanks before its brace
// starts; npos for a segment with none.
std::size_t FirstSpacedEnvironmentName(const std::string& segment) {
  // A blank follows a name to be joined, and "begin" ends in "n", "end" in
  // "d": a segment with neither "n " nor "d " has none, and is not searched
  // command by command.
  if (segment.find("n ") == kNotFound && segment.find("d ") == kNotFound) return kNotFound;
  std::size_t at = segment.find('\\');
  while (at != kNotFound && SpacedEnvironmentNameEnd(segment, at) == kNotFound) at = segment.find('\\', at + 1);
  return at;
}

// "\\begin {matrix}" is "\\begin{matrix}": TeX passes over the blanks
// between a command and its argument. A segment with no such blanks, as
// most are, is left as it is, uncopied.
void JoinEnvironmentNames(std::string& segment) {
  std::size_t at = FirstSpacedEnvironmentName(segment);
  if (at == kNotFound) return;
  std::string out;
  out.reserve(segment.size());
  std::size_t copied = 0;  // the bytes before this one are in `out` already
  for (; at != kNotFound; at = segment.find('\\', at + 1)) {
    const std::size_t after = SpacedEnvironmentNameEnd(segment, at);
    if (after == kNotFound) continue;
    std::size_t brace = after;
    while (segment[brace] == ' ') ++brace;
    out.append(segment, copied, after - copied);
    copied = brace;
    at = brace - 1;
  }
  out.append(segment, copied, std::string::npos);
  segment = std::move(out);
}

}  // namespace

namespace {

// The style attributes of this thread's readers, one set per kind of target
// (see CMlPreference::DefaultsKind), each made by the first read of its kind.
// A set once made stays where it is while the thread lives: readers point at it.
std::array<std::unique_ptr<std::array<CMlAttribute, kLatexStyleCount>>, CMlPreference::kDefaultsKindCount>&
ThreadStyleAttributes() {
  thread_local std::array<std::unique_ptr<std::array<CMlAttribute, kLatexStyleCount>>,
                          CMlPreference::kDefaultsKindCount>
      kept;
  return kept;
}

const std::array<CMlAttribute, kLatexStyleCount>& AbsentStyleAttributes() {
  static const std::array<CMlAttribute, kLatexStyleCount> absent{};
  return absent;
}

}  // namespace

CMlLatex::CMlLatex(const st_import_param& param)
    : CMlImportReader(param), m_styleAttributes(&AbsentStyleAttributes()) {}

CMlLatex::~CMlLatex() = default;

void WarnLatexCommandIgnored(const std::string& command) { SetWarning(kMlWarnCommandIgnored, command); }

namespace {

// Where math segment `number` (1-based) of a text lies, its content from
// contentStart to contentEnd. When the first segment is wanted and no
// opening delimiter stands anywhere outside braces, `unopened` is set and
// `unopenedDepth` holds the brace balance of the whole text, counted as a
// segment's own braces are.
bool FindMathBounds(const std::string& text, int number, std::size_t& contentStart, std::size_t& contentEnd, int& kind,
                    bool& unopened, long& unopenedDepth) {
  unopened = false;
  if (number < kFirstSegment) {
    SetError(kMlErrorQxfNotFound, "CMlLatex::FindMath");
    return false;
  }
  std::size_t position = 0;
  for (int found = 0; found < number; ++found) {
    const st_latexmathcommand* row = nullptr;
    long depthAtEnd = 0;
    const std::size_t best = FindOpening(text, position, row, depthAtEnd);
    if (!row) {
      if (found == 0) {
        unopened = true;
        unopenedDepth = depthAtEnd;
      }
      SetError(kMlErrorQxfNotFound, "CMlLatex::FindMath");
      return false;
    }
    const std::string_view closing = row->closing;
    contentStart = best + std::string_view(row->opening).size();
    // The braces between the opener and a candidate closer must balance;
    // they are counted as the search moves on, so the work stays linear.
    long balance = 0;
    std::size_t counted = contentStart;
    std::size_t close = FindDelimiter(text, closing, contentStart);
    while (close != kNotFound) {
      for (; counted < close; ++counted) {
        const char c = text[counted];
        if ((c == '{' || c == '}') && !IsUncountedBrace(text, counted, contentStart)) balance += c == '{' ? 1 : -1;
      }
      if (balance == 0) break;
      close = FindDelimiter(text, closing, close + 1);
    }
    if (close == kNotFound) {
      SetError(kMlErrorIllegalLatex, "CMlLatex::FindMath");
      return false;
    }
    contentEnd = close;
    kind = row->mathKind;
    position = close + closing.size();
  }
  return true;
}

}  // namespace

bool CMlLatex::FindMath(const std::string& text, std::string& segment, int& mathKind, int number, bool clean,
                        bool countOnly) {
  std::size_t contentStart = 0, contentEnd = 0;
  int kind = 0;
  bool unopened = false;
  long unopenedDepth = 0;
  if (!FindMathBounds(text, number, contentStart, contentEnd, kind, unopened, unopenedDepth)) return false;
  if (countOnly) return true;
  // Cleaned straight from the text, without a first copy to clean.
  const std::string_view content = std::string_view(text).substr(contentStart, contentEnd - contentStart);
  if (clean)
    segment = CleanSegment(content);
  else
    segment.assign(content);
  mathKind = kind;
  return true;
}

bool CMlLatex::GetNumOfMath(const std::string& text, unsigned short& count, bool wrap) {
  std::string scratch;
  int kind = 0;
  unsigned short found = 0;
  for (int i = kFirstSegment;; ++i) {
    if (FindMath(text, scratch, kind, i, true, true)) {
      if (found == 0xFFFF) break;
      ++found;
      continue;
    }
    if (wrap && i == kFirstSegment && FindMath("$" + text + "$", scratch, kind, 1, true, true)) {
      ++found;
      continue;
    }
    break;
  }
  count = found;
  return true;
}

bool CMlLatex::ReadLatex(const std::string& text, bool& handedBack, std::string& handedBackText) {
  handedBack = false;
  m_pTopEquation.reset();
  m_information = CMlInformation();
  // A reader reads one text as a rule, its lists as its making left them:
  // they are made afresh only after an earlier read.
  if (!m_preference.IsFresh()) m_preference = CMlPreference();
  if (!PrepareImport("CMlLatex::ReadLatex", EnvironmentLocaleName())) return false;
  m_pTopEquation = std::make_unique<CMlTopEquation>();

  // The preferences were loaded afresh just above, so they are the defaults
  // of the target's kind, and so are the style attributes made from them.
  std::unique_ptr<StyleAttributes>& kept = ThreadStyleAttributes()[static_cast<std::size_t>(
      CMlPreference::DefaultsKindOf(m_param.platform, m_param.version))];
  if (!kept) {
    double size = 0;
    std::string unit;
    std::uint32_t colour = 0;
    if (!m_preference.GetFontSize(0, size, unit)) return false;
    if (!m_preference.GetColor(0, colour, m_param.platform)) return false;
    auto made = std::make_unique<StyleAttributes>();
    for (int i = 0; i < kLatexStyleCount; ++i) (*made)[i] = StyleAttribute(i, size, unit, colour);
    kept = std::move(made);
  }
  m_styleAttributes = kept.get();

  std::string segment;
  // The formula read: the segment, or the caller's text itself where that
  // is the formula as it stands, nothing to clean or join, and is not copied.
  const std::string* formula = &segment;
  const int number = m_param.blockNumber;
  std::size_t contentStart = 0, contentEnd = 0;
  bool unopened = false;
  long unopenedDepth = 0;
  int kind = 0;
  if (FindMathBounds(text, number, contentStart, contentEnd, kind, unopened, unopenedDepth)) {
    segment = CleanSegment(std::string_view(text).substr(contentStart, contentEnd - contentStart));
    m_iMathKind = kind;
  } else if (number != kFirstSegment) {
    return false;
  } else if (m_param.display == 0 && unopened && !text.empty() && text.back() != '\\' &&
             text.find('$') == std::string::npos) {
    // A text without delimiters is the formula itself, inline unless asked
    // to be displayed. Wrapped in "$", with no "$" of its own and no
    // backslash to escape the last, it is one segment whose braces must
    // balance; the search above counted them already.
    if (unopenedDepth != 0) {
      SetError(kMlErrorIllegalLatex, "CMlLatex::FindMath");
      return false;
    }
    if (NeedsCleaning(text) || FirstSpacedEnvironmentName(text) != kNotFound)
      segment = CleanSegment(text);
    else
      formula = &text;
    m_iMathKind = kLatexMathInline;
  } else {
    const std::string wrapped = m_param.display != 0 ? "\\[" + text + "\\]" : "$" + text + "$";
    if (!FindMath(wrapped, segment, m_iMathKind, number, true, false)) return false;
  }
  if (m_iMathKind == kLatexMathPlainDisplay) {
    handedBackText = "$$" + *formula + "$$";
    handedBack = true;
    return true;
  }

  if (formula == &segment) JoinEnvironmentNames(segment);
  CMlAttribute initial = GetStyleAttribute(kLatexStyleVariable);
  initial.m_iFace = 0;  // letters then take the italic default of the character maker
  m_pTopEquation->SetAttribute(initial);
  // Each level takes a brace of its own: a segment of no more bytes than
  // the limit cannot pass it, and is not counted.
  if (formula->size() > static_cast<std::size_t>(vorne::limits::kMaxFormulaNesting) &&
      HasMoreOpeningBracesThan(*formula, vorne::limits::kMaxFormulaNesting) &&
      BraceNesting(*formula) > vorne::limits::kMaxFormulaNesting) {
    SetLimitError(kMlErrorIllegalLatex, kTooDeep);
    return false;
  }
  m_iDepth = 0;
  m_bPhantomMade = false;
  StartElementDepthCount();
  const bool read = ReadContent(*formula, initial, m_pTopEquation.get(), 2, false, true);
  if (ElementDepthRefused()) {
    SetLimitError(kMlErrorIllegalLatex, kTooDeep);
    return false;
  }
  if (!read) return false;
  // The phantom colour joins the colour list of every equation read, as the
  // written settings have always listed it.
  const int white = m_preference.GetColorIndex(kMlPhantomColour, true, m_param.platform);
  if (m_bPhantomMade) m_pTopEquation->SetPhantomColor(kMlPhantomColour, white, false);
  return true;
}

bool CMlLatex::OutputQxf(std::string& result) {
  return OutputQxfText(result, kMlErrorIllegalLatex, "CMlLatex::OutputQxf");
}

bool CMlLatex::OutputQxf(ImportedEquation& result) {
  return OutputQxfText(result, kMlErrorIllegalLatex, "CMlLatex::OutputQxf");
}
