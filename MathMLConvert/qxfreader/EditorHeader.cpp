#include "MathMLConvert/qxfreader/EditorHeader.h"

#include <algorithm>
#include <cstring>
#include <string_view>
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

// The key's bytes, added to `key` (built or compared).
void AddEditorHeaderKey(CEqn& eqn, qxf::KeyBytes& key) {
  qxf::AddSettingRowsKey(eqn, key);
  if (key.Differs()) return;
  CColorTable* table = eqn.m_ColorTable;
  const unsigned count = table ? table->getUsedCount() : 0;
  key.AddValues(gUseQXFannoCompact, count);
  for (unsigned i = 0; i < count; ++i) {
    COLOR_UNIT c;  // filled whole when found, not read otherwise
    const bool found = table->getByIndex(i, &c) == kColorOK;
    if (!found) {
      key.AddValue(found);
      continue;
    }
    // The name as its length byte gives it, without a copy of its own.
    const std::string_view name(reinterpret_cast<const char*>(c.name + 1), c.name[0]);
    key.AddValues(found, c.uid, name.size());
    key.Add(name);
    key.AddValues(c.red, c.green, c.blue, c.value[0], c.value[1], c.value[2], c.value[3], c.model, c.kind, c.tint,
                  c.entryMode);
  }
  key.AddValues(eqn.m_BackColor, eqn.m_SumSymbolIdx, eqn.m_IntSymbolIdx, eqn.m_ShowBase, eqn.m_UseGlyphVectorAccent,
                eqn.m_noUCVariableForWord);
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
