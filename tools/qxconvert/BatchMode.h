#pragma once
// qxconvert's batch mode: the batch conversion run over files and folders,
// driven by its options from the command line.
namespace qxconvert {

// True when the arguments ask for the batch mode (--batch).
bool IsBatchMode(int argc, char** argv);

// Runs it; returns the process exit code (0 when every accepted file was
// converted, 1 when one was not, 2 for bad arguments).
int RunBatchMode(int argc, char** argv);

}  // namespace qxconvert
