// Face declarations and text face commands: each row says what it does to
// the bold and italic bits of the face around it.
#include "MathMLConvert/latex/LatexFaceDeclarations.h"

#include "MathMLConvert/latex/CMlLatex.h"

namespace {

// The explicit upright face: a face of none would give letters their
// italic default.
constexpr int kDeclaredRomanFace = 1;
constexpr int kBoldItalicBits = kMlFaceBold | kMlFaceItalic;

// clang-format off
enum class FaceChange {
  kAddBold,        // bold, the shape kept
  kBoldUpright,    // bold and upright ("\bf", of the old font commands)
  kAddItalic,
  kNoBold,
  kNoItalic,
  kRoman,          // neither bold nor italic
  kToggleItalic,   // emphasis: italic in upright text, upright in italic
  kKeep,           // a family the equation's text already is (roman)
  kNotShown,       // a family or shape the equation has no face for
};
// clang-format on

struct FaceRow {
  std::string_view name;
  FaceChange change;
  bool mathToo;  // also a face in math; else, in math, it is not shown
};

constexpr FaceRow kDeclarations[] = {
    {"\\bf", FaceChange::kBoldUpright, true},   {"\\it", FaceChange::kAddItalic, true},
    {"\\rm", FaceChange::kRoman, true},         {"\\em", FaceChange::kToggleItalic, false},
    {"\\bfseries", FaceChange::kAddBold, true}, {"\\mdseries", FaceChange::kNoBold, true},
    {"\\itshape", FaceChange::kAddItalic, true}, {"\\upshape", FaceChange::kNoItalic, true},
    {"\\normalfont", FaceChange::kRoman, true}, {"\\rmfamily", FaceChange::kKeep, true},
    {"\\sf", FaceChange::kNotShown, true},      {"\\tt", FaceChange::kNotShown, true},
    {"\\sl", FaceChange::kNotShown, true},      {"\\sffamily", FaceChange::kNotShown, true},
    {"\\ttfamily", FaceChange::kNotShown, true}, {"\\slshape", FaceChange::kNotShown, true},
    {"\\scshape", FaceChange::kNotShown, true},
};

constexpr FaceRow kTextCommands[] = {
    {"\\textbf", FaceChange::kAddBold, false},    {"\\textit", FaceChange::kAddItalic, false},
    {"\\textrm", FaceChange::kKeep, false},       {"\\emph", FaceChange::kToggleItalic, false},
    {"\\textup", FaceChange::kNoItalic, false},   {"\\textmd", FaceChange::kNoBold, false},
    {"\\textnormal", FaceChange::kRoman, false},  {"\\textsf", FaceChange::kNotShown, false},
    {"\\texttt", FaceChange::kNotShown, false},   {"\\textsl", FaceChange::kNotShown, false},
    {"\\textsc", FaceChange::kNotShown, false},
};

template <std::size_t N>
const FaceRow* FindFaceRow(const FaceRow (&rows)[N], std::string_view name) {
  for (const FaceRow& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

// The face after the change; a face left with neither bit is the explicit
// upright one, so that it stays upright where it is drawn.
int ChangedFace(FaceChange change, int around) {
  const int face = around < 0 ? 0 : around;
  int changed = face;
  switch (change) {
    case FaceChange::kAddBold: changed = face | kMlFaceBold; break;
    case FaceChange::kBoldUpright: return (face | kMlFaceBold) & ~kMlFaceItalic;
    case FaceChange::kAddItalic: return face | kMlFaceItalic;
    case FaceChange::kNoBold: changed = face & ~kMlFaceBold; break;
    case FaceChange::kNoItalic: changed = face & ~kMlFaceItalic; break;
    case FaceChange::kRoman: return kDeclaredRomanFace;
    case FaceChange::kToggleItalic: changed = face ^ kMlFaceItalic; break;
    case FaceChange::kKeep:
    case FaceChange::kNotShown: return around;
  }
  return (changed & kBoldItalicBits) == 0 ? kDeclaredRomanFace : changed;
}

}  // namespace

bool ApplyLatexFaceDeclaration(std::string_view name, bool inText, CMlAttribute& attribute) {
  const FaceRow* row = FindFaceRow(kDeclarations, name);
  if (row == nullptr) return false;
  if (row->change == FaceChange::kNotShown || (!inText && !row->mathToo)) {
    WarnLatexCommandIgnored(std::string(name));
    return true;
  }
  attribute.m_iFace = ChangedFace(row->change, attribute.m_iFace);
  attribute.m_bExist = true;
  return true;
}

bool LatexTextCommandFace(std::string_view name, int around, int& face) {
  const FaceRow* row = FindFaceRow(kTextCommands, name);
  if (row == nullptr || row->change == FaceChange::kNotShown) return false;
  face = ChangedFace(row->change, around);
  return true;
}
