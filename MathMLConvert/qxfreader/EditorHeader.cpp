#include "MathMLConvert/qxfreader/EditorHeader.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "model/CColorTable.h"
#include "model/CEqn.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfSettingRowsKept.h"

namespace {

struct KeptHeader {
  std::string key;
  EditorHeaderRead read;
};

// Headers kept per thread, most recently used first. A run of conversions
// often alternates between a few headers (an equation with its own colours
// among plain ones); one kept header would be read again at every change.
constexpr std::size_t kKeptHeaders = 4;

// Each thread's own: conversions on other threads never see them.
std::vector<KeptHeader>& Kept() {
  thread_local std::vector<KeptHeader> kept;
  return kept;
}

// The key's bytes, added to `key` (built or compared). The few bytes that
// tell the kept headers of a run apart (an equation's own colours) come
// first, so that a compare with another kept header stops before the
// several thousand bytes of tables they mostly share.
void AddEditorHeaderKey(CEqn& eqn, qxf::KeyBytes& key) {
  // The colours as they lie in the table, in one piece: colours of the same
  // bytes write the same rows. (Bytes no row is written from, such as those
  // after a name, only make the key stricter.)
  char** block = eqn.m_ColorTable ? eqn.m_ColorTable->m_Colors.Block() : nullptr;
  const COLOR_UNIT* colours = block ? reinterpret_cast<const COLOR_UNIT*>(*block) : nullptr;
  const std::size_t count = colours ? eqn.m_ColorTable->m_Colors.Count() : 0;
  // The values first, with the count of colours, in one step.
  key.AddValues(gUseQXFannoCompact, count, eqn.m_BackColor, eqn.m_SumSymbolIdx, eqn.m_IntSymbolIdx, eqn.m_ShowBase,
                eqn.m_UseGlyphVectorAccent, eqn.m_noUCVariableForWord);
  if (count != 0) key.Add(colours, count * sizeof(COLOR_UNIT));
  if (key.Differs()) return;
  qxf::AddSettingRowsKey(eqn, key);
}

}  // namespace

std::string EditorHeaderKey(CEqn& eqn) {
  // Every equation's key is as long as the last one's: made in one allocation.
  thread_local std::size_t lastLength = 0;
  std::string key;
  key.reserve(lastLength);
  auto bytes = qxf::KeyBytes::Building(key);
  AddEditorHeaderKey(eqn, bytes);
  lastLength = key.size();
  return key;
}

const EditorHeaderRead* KeptEditorHeader(CEqn& eqn) {
  std::vector<KeptHeader>& kept = Kept();
  for (auto found = kept.begin(); found != kept.end(); ++found) {
    if (!found->read.lists) continue;
    auto compared = qxf::KeyBytes::Comparing(found->key);
    AddEditorHeaderKey(eqn, compared);
    if (!compared.SameAsKept()) continue;
    // The header met now moves to the front, so the least recently met goes first.
    std::rotate(kept.begin(), found, found + 1);
    return &kept.front().read;
  }
  return nullptr;
}

void KeepEditorHeader(std::string key, EditorHeaderRead read) {
  std::vector<KeptHeader>& kept = Kept();
  if (kept.size() == kKeptHeaders) kept.pop_back();
  kept.insert(kept.begin(), KeptHeader{std::move(key), std::move(read)});
}
