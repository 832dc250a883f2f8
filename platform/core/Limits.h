#pragma once
// Upper bounds for everything that sizes itself from outside data. A reader
// that meets a larger value refuses the input with a clear error instead of
// allocating or looping on the strength of an untrusted number.
#include <cstddef>
#include <cstdint>

namespace vorne::limits {

// Largest single memory block the memory layer hands out.
inline constexpr std::size_t kMaxMemoryBlockBytes = std::size_t{512} << 20;

// Largest output a compressed block may declare (and so allocate) on reading.
inline constexpr std::uint32_t kMaxDecompressedBytes = std::uint32_t{64} << 20;

// Largest resource file we open, and largest number of resources in its map.
inline constexpr std::size_t kMaxResourceFileBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxResourcesPerFile = 65536;

// Largest element count or capacity a stored array or list may declare.
inline constexpr std::uint32_t kMaxStoredElements = std::uint32_t{1} << 24;

// Largest text the shared formatting buffer of strings may grow to.
inline constexpr std::size_t kMaxFormatBufferBytes = std::size_t{64} << 20;

// Deepest nesting of groups and arguments a formula reader follows, and the
// most cells a table read from a formula may have.
inline constexpr int kMaxFormulaNesting = 100;
inline constexpr std::size_t kMaxFormulaTableCells = 10000;
// Largest formula text such a reader takes, and how many steps of scanning
// it may spend on one (a reader that rescans text per bracket would
// otherwise take quadratic time on unbalanced input).
inline constexpr std::size_t kMaxFormulaTextBytes = std::size_t{256} << 10;
inline constexpr std::int64_t kMaxFormulaScanSteps = std::int64_t{50} << 20;

// XML documents read from outside: their size, element nesting, and how far
// entity references may expand (no billion laughs, no quadratic blow-up).
inline constexpr std::size_t kMaxXmlInputBytes = std::size_t{16} << 20;
inline constexpr int kMaxXmlNestingDepth = 512;
inline constexpr std::size_t kMaxXmlEntityExpansions = 10000;
inline constexpr std::size_t kMaxXmlInternalEntityChars = 1024;
inline constexpr std::size_t kMaxXmlTextChars = std::size_t{8} << 20;
// The XML library files an element's attributes by searching those it has
// already filed, and looks a namespace prefix up through every declaration
// in force: both cost the square of the count. Real documents stay far
// below these (a page-layout document's largest element carries about 170
// attributes, a word-processing document declares about 40 namespaces).
inline constexpr std::size_t kMaxXmlAttributesPerElement = 512;
inline constexpr std::size_t kMaxXmlNamespacesInScope = 128;

// Deepest nesting of bodies (a box in a box, a slot in a template) the QXF
// reader of the conversion engine follows before refusing the text.
inline constexpr int kMaxQxfNestingDepth = 128;

// Largest QXF text the conversion engine reads, and most warnings one read
// records (a text of nothing but unsupported commands would otherwise make
// the warning list far larger than the text).
inline constexpr std::size_t kMaxQxfTextBytes = std::size_t{4} << 20;
inline constexpr int kMaxQxfWarnings = 1000;

// Most cells a QXF matrix read by the conversion engine may ask for.
inline constexpr std::int64_t kMaxQxfMatrixCells = std::int64_t{1} << 16;
// Most integral or operator signs drawn side by side: a document may ask for
// any count, but more cannot fit any frame and only cost time.
inline constexpr int kMaxIntegralSigns = 16;

// Largest MTEF (MathType equation) an import reads, once out of its
// container (real equations take a few kilobytes), and most warnings one
// import records.
inline constexpr std::size_t kMaxMtefBytes = std::size_t{1} << 20;
inline constexpr int kMaxMtefWarnings = 1000;

// Deepest nesting of commands an equation text may have, and its largest size.
inline constexpr int kMaxEquationTextDepth = 128;
inline constexpr std::size_t kMaxEquationTextBytes = std::size_t{16} << 20;

// Largest flavour taken from the desktop clipboard, which any program fills:
// pictures and documents of equations stay far below it.
inline constexpr std::size_t kMaxScrapFlavorBytes = std::size_t{64} << 20;

// Largest LaTeX text the LaTeX import takes. An import writes about six
// bytes of QXF per byte of LaTeX, so this keeps its output within what the
// conversion engine's QXF reader accepts (kMaxQxfTextBytes).
inline constexpr std::size_t kMaxLatexTextBytes = kMaxQxfTextBytes / 8;

// Most nodes an equation opened by the editor's reader may have. Laying out
// and drawing takes about 1.5 KB a node, so this bounds an equation at a few
// hundred megabytes; real equations have a few thousand nodes.
inline constexpr std::size_t kMaxEquationNodes = 200000;

// Macro expansions in one TeX text: a macro that calls itself, directly or
// through others, stops here instead of growing the text without end.
inline constexpr int kMaxTexMacroExpansions = 10000;

// Preference files: the typed-resource preference file is bounded by the
// resource-file limits above; the key-value file holds a few hundred short
// values, so anything far larger is not one of ours.
inline constexpr std::size_t kMaxKeyValueFileBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxKeyValueEntries = 4096;
inline constexpr std::size_t kMaxKeyValueStringBytes = std::size_t{64} << 10;

// A style-set file is the setting block of one equation text (a few
// kilobytes); a larger file in the style-set folder is not read.
inline constexpr std::size_t kMaxStyleSetFileBytes = std::size_t{256} << 10;

// Files a page-layout document links to: an equation EPS is recognised
// only when the whole file is at most this large (real ones take a few
// kilobytes), and every other whole-file read of the plug-in (placed EPS
// files, its preference files) stops at the larger bound.
inline constexpr std::size_t kMaxEquationEpsProbeBytes = 307200;
inline constexpr std::size_t kMaxPlugInFileBytes = std::size_t{16} << 20;
// Longest string a plug-in preference file may hold; a longer one marks the
// file as not ours.
inline constexpr std::size_t kMaxPlugInPrefStringBytes = 4096;

}  // namespace vorne::limits
