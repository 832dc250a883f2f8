// Feeds arbitrary bytes to the equation text reader: it must build a sound
// tree or none, never read outside the text, loop or grow without bound, and
// what it builds must write out again without tripping the writer's checks.
#include "foundation/HString.h"
#include "model/CEqn.h"
#include "model/EqTree.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // A fresh equation per input, so that colours read from one input do not
  // pile up across the run.
  CEqn eqn;
  qxf::QxfReader reader(eqn);
  CEq* root = reader.eq_load(text.c_str(), EQSIZE_FULL);
  if (root) {
    eqn.SetContent(root, 0);
    HString out;
    qxf::QxfWriter(eqn).eq_save_all(out);
  }
  qxf::QxfReader header(eqn);
  header.eq_load_header_only(text.c_str());
  return 0;
}
