#pragma once
// The texts the program ships with (string lists and alert templates), read
// once from its typed-resource file and kept unchanged while the program
// runs, so every thread may look them up. They are searched before the open
// resource files.
#include "platform/res/ResourceManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorne {

// The file's name in the program's shared-data folder.
inline constexpr char kProgramTextsFileName[] = "texts.rsrc";

// Where the texts file is looked for: the shared-data folder beside the
// installed program (<prefix>/share/vorne), then that of the build.
std::vector<std::string> ProgramTextsCandidates();

// Reads the file and replaces the texts held; false (with a reason) when it
// cannot be read or is damaged, and the texts held stay as they were.
bool LoadProgramTexts(const std::string& path, std::string* error = nullptr);
// The first candidate that loads; false when none does.
bool LoadInstalledProgramTexts(std::string* error = nullptr);
// Forgets the texts (tests).
void UnloadProgramTexts();
bool ProgramTextsLoaded();

// The stored bytes of a resource of the texts, or false when there is none.
bool ProgramTextResource(ResType type, ResID id, std::vector<std::uint8_t>& out);

}  // namespace vorne
