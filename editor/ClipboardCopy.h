#pragma once
// The PDF a copy leaves pending: the application renders the clipboard's
// 'PDF ' flavour from this EPS when it is suspended, and a later copy
// replaces it.
#include "export/eps/EpsSettings.h"
#include "model/CEqn.h"

#include <memory>
#include <optional>
#include <string>

// The EPS of the last copy, ending with its zero byte; none when nothing is pending.
extern std::optional<std::string> gEPSforPDF;
// The copy equation that goes with it.
extern std::unique_ptr<CEqn> gPdfEq;

class CPref;
// The EPS settings of the pending PDF, by the import and export options; the
// PDF is made with the same ones.
eps::EpsSettings PendingPdfSettings(const CPref& options);

class CEqEdit;
// Copy as one picture kind: the copy runs with that clipboard option alone
// (PDF, or JPEG, which also puts PNG) and the five clipboard options are as
// before afterwards.
enum class CopyPictureOnly { Pdf, Jpeg };
bool ed_copy_with_only(CEqEdit& editor, CopyPictureOnly only);
