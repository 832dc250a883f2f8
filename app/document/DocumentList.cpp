#include "app/document/DocumentList.h"

#include "app/document/CEqDocument.h"

#include <algorithm>

namespace vorne {

namespace {
std::vector<std::unique_ptr<CEqDocument>>& Owned() {
  static std::vector<std::unique_ptr<CEqDocument>> owned;
  return owned;
}
}  // namespace

CEqDocument* MakeDocument(ui::LCommander* super, const std::string& path) {
  Owned().push_back(std::make_unique<CEqDocument>(super, path));
  return Owned().back().get();
}

void DisposeDocument(CEqDocument* document) {
  auto& owned = Owned();
  const auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& d) { return d.get() == document; });
  if (it == owned.end()) return;
  // Out of the list first: a destructor that closes a window must not find it again.
  std::unique_ptr<CEqDocument> dying = std::move(*it);
  owned.erase(it);
}

void DisposeAllDocuments() {
  while (!Owned().empty()) DisposeDocument(Owned().back().get());
}

std::vector<CEqDocument*> Documents() {
  std::vector<CEqDocument*> list;
  for (const auto& d : Owned()) list.push_back(d.get());
  return list;
}

}  // namespace vorne
