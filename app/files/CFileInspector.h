#pragma once
// What kind of equation source a file is, from its type and creator codes
// and its name's extension. Two families of tests: those on a file's name
// and place compare the upper-cased name's ending; those on an opened file
// reference compare the extension and also report a kind code. Where a file
// has no type code of its own, its first bytes stand in for it.
#include "platform/core/FourCharCode.h"

#include <string>

namespace files {

// A file named for opening: tested by its name's ending.
struct FileSpecification {
  std::string path;
};
// A file found on disk: tested by its extension.
struct FileReference {
  std::string path;
};

inline constexpr vorne::FourCharCode kCreatorCode = vorne::FourCharCodeFromText("BVQX");

class CFileInspector {
 public:
  // True when the upper-cased name is at least as long as the suffix and ends with it exactly.
  static bool isFileExtension(const std::string& upperName, const std::string& suffix);

  static bool isQXFDocument(const FileSpecification& file);
  static bool isQXClip(const FileSpecification& file);
  static bool isQXPict(const FileSpecification& file);
  static bool isWMF(const FileSpecification& file);
  static bool isPDF(const FileSpecification& file);
  static bool isSVG(const FileSpecification& file);
  static bool isQXEPS(const FileSpecification& file);
  static bool isTeX(const FileSpecification& file);
  static bool isMathML(const FileSpecification& file);
  static bool isAsciiMath(const FileSpecification& file);
  static bool isSpeechText(const FileSpecification& file);

  // The kind out-parameter is written only when the test is true.
  static bool isQXFDocument(const FileReference& file, vorne::FourCharCode& kind);
  static bool isQXPict(const FileReference& file, vorne::FourCharCode& kind);
  static bool isPDF(const FileReference& file, vorne::FourCharCode& kind);
  static bool isSVG(const FileReference& file, vorne::FourCharCode& kind);
  static bool isQXEPS(const FileReference& file, vorne::FourCharCode& kind);
  static bool isTeX(const FileReference& file, vorne::FourCharCode& kind);
  static bool isMathML(const FileReference& file, vorne::FourCharCode& kind);
  static bool isAsciiMath(const FileReference& file, vorne::FourCharCode& kind);
  static bool isSpeechText(const FileReference& file, vorne::FourCharCode& kind);
  static bool isMSWord(const FileReference& file, vorne::FourCharCode& kind);

  // The combined test of opening a file: its type code (or, without one, the
  // kind its bytes show), else its extension. False, and no kind, when
  // `kind` is null or nothing matches.
  static bool getMathFileType(const FileReference& file, vorne::FourCharCode* kind);
};

// The file's type code: its Finder information's, else the kind its first bytes show, else 0.
vorne::FourCharCode FileTypeOf(const std::string& path);

}  // namespace files
