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
  FaceChange change;  // in text
  // In math: the same change, kNotShown for a declaration said and dropped,
  // or none (false) for one math does not know, which stays unread there.
  bool readInMath;
  FaceChange inMath;
};

constexpr FaceRow kDeclarations[] = {
    {"\\bf", FaceChange::kBoldUpright, true, FaceChange::kBoldUpright},
    {"\\it", FaceChange::kAddItalic, true, FaceChange::kAddItalic},
    {"\\rm", FaceChange::kRoman, true, FaceChange::kRoman},
    {"\\em", FaceChange::kToggleItalic, true, FaceChange::kNotShown},
    {"\\sf", FaceChange::kNotShown, true, FaceChange::kNotShown},
    {"\\tt", FaceChange::kNotShown, true, FaceChange::kNotShown},
    {"\\sl", FaceChange::kNotShown, true, FaceChange::kNotShown},
    {"\\sc", FaceChange::kNotShown, false, FaceChange::kNotShown},
    {"\\bfseries", FaceChange::kAddBold, false, FaceChange::kNotShown},
    {"\\mdseries", FaceChange::kNoBold, false, FaceChange::kNotShown},
    {"\\itshape", FaceChange::kAddItalic, false, FaceChange::kNotShown},
    {"\\upshape", FaceChange::kNoItalic, false, FaceChange::kNotShown},
    {"\\normalfont", FaceChange::kRoman, false, FaceChange::kNotShown},
    {"\\rmfamily", FaceChange::kKeep, false, FaceChange::kNotShown},
    {"\\sffamily", FaceChange::kNotShown, false, FaceChange::kNotShown},
    {"\\ttfamily", FaceChange::kNotShown, false, FaceChange::kNotShown},
    {"\\slshape", FaceChange::kNotShown, false, FaceChange::kNotShown},
    {"\\scshape", FaceChange::kNotShown, false, FaceChange::kNotShown},
};

constexpr FaceRow kTextCommands[] = {
    {"\\textbf", FaceChange::kAddBold, false, FaceChange::kNotShown},
    {"\\textit", FaceChange::kAddItalic, false, FaceChange::kNotShown},
    {"\\textrm", FaceChange::kKeep, false, FaceChange::kNotShown},
    {"\\emph", FaceChange::kToggleItalic, false, FaceChange::kNotShown},
    {"\\textup", FaceChange::kNoItalic, false, FaceChange::kNotShown},
    {"\\textmd", FaceChange::kNoBold, false, FaceChange::kNotShown},
    {"\\textnormal", FaceChange::kRoman, false, FaceChange::kNotShown},
    {"\\textsf", FaceChange::kNotShown, false, FaceChange::kNotShown},
    {"\\texttt", FaceChange::kNotShown, false, FaceChange::kNotShown},
    {"\\textsl", FaceChange::kNotShown, false, FaceChange::kNotShown},
    {"\\textsc", FaceChange::kNotShown, false, FaceChange::kNotShown},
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
  if (row == nullptr || (!inText && !row->readInMath)) return false;
  const FaceChange change = inText ? row->change : row->inMath;
  if (change == FaceChange::kNotShown) {
    WarnLatexCommandIgnored(std::string(name));
    return true;
  }
  attribute.m_iFace = ChangedFace(change, attribute.m_iFace);
  attribute.m_bExist = true;
  return true;
}

bool LatexTextCommandFace(std::string_view name, int around, int& face) {
  const FaceRow* row = FindFaceRow(kTextCommands, name);
  if (row == nullptr || row->change == FaceChange::kNotShown) return false;
  face = ChangedFace(row->change, around);
  return true;
}
