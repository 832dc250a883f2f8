/*
 * Keeps the program's single pointer to the installed back end, null until one is set.
 */
#include "platform/print/Printing.h"

namespace vorne::print {

namespace {
PrintBackEnd* gPrintBackEnd = nullptr;
}

PrintBackEnd* CurrentPrintBackEnd() { return gPrintBackEnd; }
void SetPrintBackEnd(PrintBackEnd* backEnd) { gPrintBackEnd = backEnd; }

}  // namespace vorne::print
