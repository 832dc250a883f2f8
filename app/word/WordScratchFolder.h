#pragma once
// The folder a Word document's equations wait in between their extraction
// and their conversion.
#include <string>

// Makes a new private folder in `folder` for one document's extracted
// equations: of this run's own (two runs into one folder never take each
// other's), hidden and named by the process, so that a run killed before
// removing it leaves nothing the user sees and the next run into the folder
// removes it; a signal that ends the program removes it too. Empty, with
// errno, when it cannot be made. RemoveTrackedTemporaryFolder removes it.
std::string MakeWordScratchFolder(const std::string& folder);
