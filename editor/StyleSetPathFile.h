#pragma once
// The file through which the page-layout plug-in finds the style sets: the
// POSIX path of the style-set folder, with no line end, in
// "Quorvitex Kyv StyleSet path.txt" of the program's configuration folder.
#include <string>

class CStyleSetManager;

inline constexpr const char* kStyleSetPathFileName = "Quorvitex Kyv StyleSet path.txt";

// Writes the folder's path; leaves the file empty when the folder the
// manager names is missing; removes the file when no manager or no folder
// is known.
void SaveStyleSetFilePathForINDPlugins(const CStyleSetManager* manager);
// Where the file lies; empty without a home folder.
std::string StyleSetPathFilePath();
