#include "platform/print/Printing.h"

namespace vorne::print {

namespace {
PrintBackEnd* gBackEnd = nullptr;
}

PrintBackEnd* CurrentPrintBackEnd() { return gBackEnd; }
void SetPrintBackEnd(PrintBackEnd* backEnd) { gBackEnd = backEnd; }

}  // namespace vorne::print
