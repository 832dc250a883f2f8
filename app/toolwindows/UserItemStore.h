#pragma once
// The user toolbar's items between runs: read from "UserItem Toolbar2.pref"
// in the user-data folder as the preferences are read, written back as they
// are written. Faces are cut from the palette pictures; the file's pictures
// are written for other copies of the program but never drawn.
#include "app/palettes/PalettePictureSet.h"
#include "editor/HotKeys.h"

#include <string>

namespace vorne::toolwindows {

// The file's path in the user-data folder; empty without that folder.
std::string UserItemFilePath();

// Reads the file at `path` into `store` (cells checked against `pictures`)
// and gives each item its face; false, the store kept, for a missing file;
// false with a reason in `error` for a bad one.
bool LoadUserItems(CHotKey& store, const palettes::PalettePictureSet& pictures, const std::string& path,
                   std::string* error);
// Writes the store to `path`; false with a reason, the old file kept.
bool SaveUserItems(const CHotKey& store, const palettes::PalettePictureSet& pictures, const std::string& path,
                   std::string* error);

// The program's store and its file (written at every change and at the end);
// a failure is told on the error stream.
void ReadUserItemsAtStart();
void WriteUserItems();

}  // namespace vorne::toolwindows
