#pragma once
// The text the editor saves of an equation text it opens. The editor never
// hands the conversion engine a text as it came: every export of the editor
// writes the loaded equation out whole first, so that the engine always sees
// the complete setting block (the styles and sizes a compact text leaves to
// the document). Tools that start from outside text go the same way.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "foundation/QxfFormatNumbers.h"

class CEq;
class CEqn;

namespace qxf {

class QxfReader;
class QxfReport;

// How much of the editor's layout an open does.
enum class OpenLayout {
  // Measured and placed, as the editor shows, draws and saves the equation.
  kFull,
  // Only what the layout settles that the equation's text carries, without
  // measuring or placing anything: all that the text exports read, since
  // they read the nodes as the writer writes them. The writer writes the
  // same text of it as of the equation laid out in full. (An equation with a
  // written value that only measuring settles is laid out in full.)
  kTextExport,
};

// How many of the malformed or refused items of a whole load of `text` into
// `eqn` the content raised (the load's alerts less those of reading the
// header alone): content the reader left out of the equation.
std::size_t ContentAlerts(CEqn& eqn, const std::string& text, const QxfReport& whole);

// Opens `text` as the editor opens a document (its reader, the header values
// taken into a fresh equation, the equation laid out) and writes the whole
// equation back into `saved`. When `styleSet` is given (a text of a style
// set, as the editor saves one: a setting block with style and size rows),
// its styles and sizes are the document's, as for a text opened into a
// document of that style set; else the process defaults are (the factory
// defaults once the process tables are prepared).
//
// Content the editor's reader would leave out (it shows a caution and goes
// on) fails the call: a conversion must not pass off part of an equation as
// the whole. Returns an empty string on success, else the reason (`saved` is
// then untouched; it may be `text` itself).
std::string EditorSavedText(const std::string& text, std::string& saved, const std::string& styleSet = {});

// The equation EditorSavedText writes out, opened and laid out as the editor
// holds it (or, for `layout` kTextExport, as far as its text needs), for the
// exports that read the editor's nodes themselves. The same reasons for a
// failure (`opened` is then untouched).
std::string EditorOpenedEquation(const std::string& text, std::unique_ptr<CEqn>& opened,
                                 const std::string& styleSet = {}, OpenLayout layout = OpenLayout::kFull);

// The content of an equation held in memory rather than as text: given the
// reader once it has read the header, it gives the item a content block
// would hold (read at `size`), built through the reader so that its nodes are
// those the whole text would give; null when there is none.
using ContentBuilder = std::function<CEq*(QxfReader& reader, EQSIZE size)>;

// The equation EditorOpenedEquation opens of the text `header` followed by
// the content `content` builds, without that text: the same equation, the
// same reasons for a failure.
std::string EditorOpenedEquation(const std::string& header, const ContentBuilder& content,
                                 std::unique_ptr<CEqn>& opened, const std::string& styleSet = {},
                                 OpenLayout layout = OpenLayout::kFull);

}  // namespace qxf
