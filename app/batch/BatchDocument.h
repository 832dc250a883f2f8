#pragma once
// The working document of a batch run: a file opened by its kind into the
// text the editor saves of it, and that equation saved again in the kind an
// output type code names, as the document's save dispatch writes it.
#include "platform/core/FourCharCode.h"

#include "app/batch/BatchStyleSet.h"

#include <optional>
#include <string>

namespace batch {

class BatchDocument {
 public:
  // Reads the file as its kind says: the program's own text, the equation a
  // picture or document carries, or an import of TeX, MathML, AsciiMath or
  // spoken math. `kind` 0 tells the kind from the file. False, with the
  // reason in `error`, when it holds none.
  bool OpenFile(const std::string& path, vorne::FourCharCode kind, std::string& error);

  // How an equation is saved: restyled with the run's style set, and for
  // EPS and PICT in grey when colour is off.
  struct SaveOptions {
    bool colour = true;
    const BatchStyleSet* styleSet = nullptr;  // none: the equation as read
  };
  // What saving did besides the bytes.
  struct SaveReport {
    bool styleSetApplied = false;
  };

  // The equation in the output kind `type`, written as the document's save
  // dispatch writes it, so that a batch output and Save As give the same
  // bytes. Nothing, with the reason in `error`, when the kind is unknown or
  // the output cannot be made.
  std::optional<std::string> Save(vorne::FourCharCode type, const SaveOptions& options, std::string& error,
                                  SaveReport* report = nullptr) const;

  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;  // the equation's text as the editor saves it
};

}  // namespace batch
