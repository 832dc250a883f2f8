#include "MathMLConvert/qxfreader/EditorHeader.h"

#include <algorithm>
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

template <class Value>
void AppendValue(std::string& key, const Value& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

const std::string& EditorHeaderKey(CEqn& eqn, bool readerShortKeywords) {
  thread_local std::string key;
  key.clear();
  qxf::AppendSettingRowsKey(eqn, key);
  AppendValue(key, gUseQXFannoCompact);
  AppendValue(key, readerShortKeywords);
  CColorTable* table = eqn.m_ColorTable;
  const unsigned count = table ? table->getUsedCount() : 0;
  AppendValue(key, count);
  for (unsigned i = 0; i < count; ++i) {
    COLOR_UNIT c{};
    const bool found = table->getByIndex(i, &c) == kColorOK;
    AppendValue(key, found);
    if (!found) continue;
    AppendValue(key, c.uid);
    // The name as its length byte gives it, without a copy of its own.
    const std::string_view name(reinterpret_cast<const char*>(c.name + 1), c.name[0]);
    AppendValue(key, name.size());
    key += name;
    for (std::uint16_t value : {c.red, c.green, c.blue, c.value[0], c.value[1], c.value[2], c.value[3]})
      AppendValue(key, value);
    AppendValue(key, c.model);
    AppendValue(key, c.kind);
    AppendValue(key, c.tint);
    AppendValue(key, c.entryMode);
  }
  AppendValue(key, eqn.m_BackColor);
  AppendValue(key, eqn.m_SumSymbolIdx);
  AppendValue(key, eqn.m_IntSymbolIdx);
  AppendValue(key, eqn.m_ShowBase);
  AppendValue(key, eqn.m_UseGlyphVectorAccent);
  AppendValue(key, eqn.m_noUCVariableForWord);
  return key;
}

const EditorHeaderRead* KeptEditorHeader(const std::string& key) {
  std::vector<KeptHeader>& kept = Kept();
  const auto found = std::find_if(kept.begin(), kept.end(),
                                  [&key](const KeptHeader& header) { return header.read.lists && header.key == key; });
  if (found == kept.end()) return nullptr;
  // The header met now moves to the front, so the least recently met goes first.
  std::rotate(kept.begin(), found, found + 1);
  return &kept.front().read;
}

void KeepEditorHeader(std::string key, EditorHeaderRead read) {
  std::vector<KeptHeader>& kept = Kept();
  if (kept.size() == kKeptHeaders) kept.pop_back();
  kept.insert(kept.begin(), KeptHeader{std::move(key), std::move(read)});
}
