#pragma once
// An import's result as the equation the editor opens of it, built from the
// intermediate tree without writing the QXF text and reading it back.
#include <memory>
#include <string>

#include "MathMLConvert/ConvertParams.h"
#include "model/CEqn.h"
#include "model/qxf/QxfEditorText.h"

class CMlTopEquation;

struct ImportedEquation {
  // In: the style set the editor opens the equation into (a setting block
  // with style and size rows, as the editor saves one); empty for the
  // process defaults.
  std::string styleSet;
  // In: how far the equation is laid out: in full, or (for an equation only
  // written out as text) as far as its text needs.
  qxf::OpenLayout layout = qxf::OpenLayout::kFull;
  // Out: the equation, opened and laid out as the editor holds it; null
  // when the import failed or the editor refused it.
  std::unique_ptr<CEqn> eqn;
  // Out: why the editor refused the import's equation (the text's reasons).
  std::string refusal;
  // Out: items built from the tree's nodes, and items written as text one at
  // a time and read by the editor's reader.
  int builtItems = 0;
  int writtenItems = 0;
};

// The equation the editor opens of `header` followed by the content text the
// tree would write: its boxes, character runs and symbols built straight
// from the tree's nodes, any other item written alone and read by the
// editor's reader with the header in force.
void OpenImportedTree(CMlTopEquation& top, const st_import_param& param, const std::string& header,
                      ImportedEquation& out);

// The imports made straight into the editor's equation: `equation.eqn` is
// the equation the editor opens of the text the import above writes (into
// the style set `equation.styleSet`), built without writing and reading that
// text. True when the import succeeded, as above; the equation is then null
// only when the editor refuses it (why in `equation.refusal`) or, for LaTeX,
// when the formula was handed back.
bool ImportFromLatex(const std::string& text, ImportedEquation& equation, const st_import_param& param, bool& rewrapped,
                     std::string& rewrappedText);
bool ImportFromMathML(const std::string& text, ImportedEquation& equation, const st_import_param& param);
bool ImportFromMathType(const char* bytes, int length, ImportedEquation& equation, const st_import_param& param);
