#include "editor/KeyCommands.h"

#include "editor/CEqEdit.h"
#include "editor/PaletteItems.h"

unsigned char EditorKeyCommands::ETemplate(short group, short item) { return m_Editor->ETemplate(group, item); }
unsigned char EditorKeyCommands::ESymbol(short group, short item) { return m_Editor->ESymbol(group, item); }

// A user item names its palette position as (group, column of the handler table).
unsigned char EditorKeyCommands::EUser(long index) {
  const PaletteLookup tableItem = [](short group, short column) -> PaletteItem {
    PaletteHandler handler = ed_palette_handler(group, column);
    return handler ? PaletteItem(handler) : PaletteItem{};
  };
  return m_Editor->EUser(index, tableItem);
}
unsigned char EditorKeyCommands::EMacro(long index) { return m_Editor->EMacro(index); }
// Typed TeX is converted by the same paste, told by its argument.
unsigned char EditorKeyCommands::EPaste(bool asTeX) { return m_Editor->EPaste(asTeX); }

unsigned char EditorKeyCommands::EMove(ACTION_TYPE kind) {
  switch (kind) {
    case kActionTop: return m_Editor->ETop();
    case kActionBottom: return m_Editor->EBottom();
    case kActionHome: return m_Editor->EHome();
    case kActionEnd: return m_Editor->EEnd();
    case kActionLeft: return m_Editor->ELeft();
    case kActionRight: return m_Editor->ERight();
    case kActionUp: return m_Editor->EUp();
    case kActionDown: return m_Editor->EDown();
    case kActionTab: return m_Editor->ETab();
    case kActionBackTab: return m_Editor->EBackTab();
    default: return false;
  }
}

unsigned char EditorKeyCommands::EChar(unsigned char c) { return m_Editor->EChar(c); }
unsigned char EditorKeyCommands::EReturn() { return m_Editor->EReturn(); }
unsigned char EditorKeyCommands::EDel() { return m_Editor->EDel(); }
unsigned char EditorKeyCommands::EBackDelete() { return m_Editor->EBackDelete(); }

// The view-rate commands belong to the document window, which is not there yet.
void EditorKeyCommands::WindowCommand(long) {}
