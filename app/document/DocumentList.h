#pragma once
// The open documents. A document lives from its making until its window
// closes; the list owns it meanwhile.
#include <memory>
#include <string>
#include <vector>

namespace vorne {

class CEqDocument;
namespace ui {
class LCommander;
}

// Makes a document (untitled without a path) and keeps it.
CEqDocument* MakeDocument(ui::LCommander* super, const std::string& path = {});
// Frees the document (its window closes with it).
void DisposeDocument(CEqDocument* document);
// Frees every document, at the end of a run.
void DisposeAllDocuments();
std::vector<CEqDocument*> Documents();

}  // namespace vorne
