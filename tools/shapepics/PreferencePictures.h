#pragma once
// Draws the preference window's illustrations, grid buttons and symbol
// pictures into a folder as "<number>.png".
#include <filesystem>

// Writes every picture it can draw; one that cannot be drawn is named on
// standard error and left out (its view then shows its fallback). False
// only when a file cannot be written.
bool WritePreferencePictures(const std::filesystem::path& folder);
