#pragma once
// Equations out of a .doc or .docx document: one QXF text file per
// equation in outFolder (their paths appended to files) and, when asked,
// one picture file per picture in imageFolder, all named from baseName and a
// counter. Why it failed is in the report's failure code.
#include <list>
#include <string>

#include "app/word/CWDReport.h"

bool ExtractOleObjectFromWord(std::string path, std::string outFolder, std::string imageFolder, std::string baseName,
                              bool extractImages, bool renameIfExists, CWDReport* report,
                              std::list<std::string>* files);
