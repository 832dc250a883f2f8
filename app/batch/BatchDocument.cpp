#include "app/batch/BatchDocument.h"

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ConvertText.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/ErrorInWords.h"
#include "app/document/DocumentClock.h"
#include "app/document/DocumentExport.h"
#include "app/files/EquationFromFile.h"
#include "editor/CEqEdit.h"
#include "export/files/EquationTextFile.h"
#include "export/tex/HandedBackFormula.h"
#include "export/tex/ImportTex.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "model/qxf/QxfWriter.h"
#include "app/document/EditorText.h"
#include "model/EqTree.h"
#include "model/NodeBudget.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/Limits.h"

#include <memory>
#include <new>

namespace batch {

namespace {

using vorne::FourCharCode;
using vorne::FourCharCodeFromText;

// The import the text kinds are read with; false for the kinds whose
// equation is read back from the file itself.
bool ImportText(FourCharCode kind, const std::string& source, std::string& qxf, st_import_param& param,
                std::string& error) {
  bool imported = false;
  if (kind == FourCharCodeFromText("LTeX") || kind == FourCharCodeFromText("TEXT") ||
      kind == FourCharCodeFromText("AMTX")) {
    bool handedBack = false;
    std::string displayFormula;
    imported = ImportFromLatex(source, qxf, param, handedBack, displayFormula);
    // A "$$" formula is the plain TeX reader's where that reader reads it whole.
    if (imported && handedBack &&
        vorne::tex::ReadHandedBackFormula(displayFormula, param, qxf) == vorne::tex::HandedBackReader::kPlainTex)
      return vorne::tex::ImportTexToQxf(displayFormula, qxf, error);
  } else if (kind == FourCharCodeFromText("MML ")) {
    imported = ImportFromMathML(source, qxf, param);
  } else if (kind == FourCharCodeFromText("AMAT")) {
    param.omitAsterisk = CPref::GetDefault().m_AsciiMathOmitAsterisk;
    // A text refused before it is read leaves no error of its own to tell.
    if (const std::string fault = AsciiMathTextFault(source); !fault.empty()) {
      error = "cannot read the file: " + fault;
      return false;
    }
    imported = ImportFromAsciiMath(source, qxf, param);
  } else if (kind == FourCharCodeFromText("SPCH")) {
    param.speech = 1;  // spoken-math files are read with every character taken
    imported = ImportFromMathSpeech(source, qxf, param);
  }
  if (!imported) {
    error = "cannot read the file: " + ConversionErrorInWords();
  }
  return imported;
}

bool IsTextKind(FourCharCode kind) {
  for (const char* text : {"LTeX", "TEXT", "AMTX", "MML ", "AMAT", "SPCH"})
    if (kind == FourCharCodeFromText(text)) return true;
  return false;
}

std::string DispatchFailure(const doc::ExportResult& result) {
  // clang-format off
  switch (result.failure) {
    case doc::ExportFailure::kConversionFailed: return "cannot write the output: " + ConversionErrorInWords();
    case doc::ExportFailure::kNoPicture: return "no picture can be made of the equation: " + result.message;
    default: return "nothing was made of the equation";
  }
  // clang-format on
}

// The kinds whose output is grey when a run writes without colour.
bool DrawsInGrey(FourCharCode type) {
  return type == FourCharCodeFromText("EPSF") || type == FourCharCodeFromText("PICT");
}

// The equation as a document window holds it: loaded, its styles copied,
// laid out at its own view rate.
std::unique_ptr<CEqEdit> EditableEquation(const std::string& text, std::string& error) {
  if (text.size() > vorne::limits::kMaxEquationTextBytes) {
    error = "the equation text is too large";
    return nullptr;
  }
  auto eqn = std::make_unique<CEqEdit>();
  qxf::QxfReport report;
  qxf::QxfLoaded loaded;
  {
    NodeBudgetScope budget(vorne::limits::kMaxEquationNodes);
    loaded = qxf::eq_load(*eqn, text.c_str(), EQSIZE_FULL, &report);
    if (budget.Exceeded()) {
      if (loaded.root) eq_dispose_all(loaded.root);
      error = "the equation has too many nodes";
      return nullptr;
    }
  }
  if (!loaded.root) {
    error = "not a valid equation text";
    return nullptr;
  }
  qxf::eq_load_style_copy(*eqn, loaded.staged);
  eqn->m_CalcViewRate = eqn->m_ViewRate;
  eqn->SetContent(loaded.root, 1);
  return eqn;
}

}  // namespace

bool BatchDocument::OpenFile(const std::string& path, FourCharCode kind, std::string& error) {
  // The equation takes the program's defaults as they stand (in the editor
  // the user's preferences and default style set): the program that runs the
  // batch prepared them at its start, and a run never resets them.
  if (kind == 0) kind = files::DetectFileKind(path);
  std::string qxf, styleSet;
  if (!IsTextKind(kind)) {
    std::string bytes;
    if (std::string failure = vorne::ReadEquationTextFile(path, bytes); !failure.empty()) {
      error = failure;
      return false;
    }
    files::EquationRead read = files::ReadEquationFromBytes(kind, bytes);
    if (!read.text) {
      error = read.error;
      return false;
    }
    qxf = std::move(*read.text);
  } else {
    std::string source;
    if (std::string failure = vorne::ReadEquationTextFile(path, source); !failure.empty()) {
      error = failure;
      return false;
    }
    st_import_param param;
    if (!ImportText(kind, source, qxf, param, error)) return false;
    // An import writes its sizes against the engine's default style set.
    styleSet = qxconvert::EngineStyleSetText(param);
  }
  error = qxf::EditorSavedText(qxf, m_text, styleSet);
  return error.empty();
}

std::optional<std::string> BatchDocument::Save(FourCharCode type, const SaveOptions& options, std::string& error,
                                               SaveReport* report) const {
  try {
    std::unique_ptr<CEqEdit> eqn = EditableEquation(m_text, error);
    if (!eqn) return std::nullopt;
    const bool applied = options.styleSet && options.styleSet->ApplyTo(*eqn);
    if (report) report->styleSetApplied = applied;
    eqn->m_Gray = !options.colour && DrawsInGrey(type) ? 1 : 0;
    eqn->eq_calc_all(eqn->m_Root);
    // Pictures at the equation's own size, as Save As writes them.
    doc::ExportSettings settings;
    settings.now = doc::LocalTime();
    doc::ExportResult result = doc::ExportDocument(*eqn, type, settings);
    if (!result.bytes) error = DispatchFailure(result);
    return std::move(result.bytes);
  } catch (const std::bad_alloc&) {
    error = "not enough memory";
    return std::nullopt;
  }
}

}  // namespace batch
