#pragma once
// The Copy-as commands, run once: the selection goes on the clipboard as the
// program's own equation text and as one converted text.
#include "editor/CAction.h"

class CAction_CopyAsTeX : public CAction {
 public:
  explicit CAction_CopyAsTeX(CEqEdit* editor) : CAction(editor, kActionCopyAsTeX, 0) {}
  unsigned char Do() override { return false; }
  unsigned char Do(bool minimum);
  unsigned char UnDo() override { return false; }
  unsigned char ReDo() override { return false; }
};

class CAction_CopyAsLaTeX : public CAction {
 public:
  explicit CAction_CopyAsLaTeX(CEqEdit* editor) : CAction(editor, kActionCopyAsLaTeX, 0) {}
  unsigned char Do() override { return false; }
  unsigned char Do(int kind);
  unsigned char UnDo() override { return false; }
  unsigned char ReDo() override { return false; }
};

#define VORNE_COPY_AS_ACTION(Name, Kind)                         \
  class Name : public CAction {                                  \
   public:                                                       \
    explicit Name(CEqEdit* editor) : CAction(editor, Kind, 0) {} \
    unsigned char Do() override;                                 \
    unsigned char UnDo() override { return false; }              \
    unsigned char ReDo() override { return false; }              \
  };

VORNE_COPY_AS_ACTION(CAction_CopyAsMathML, kActionCopyAsMathML)
VORNE_COPY_AS_ACTION(CAction_CopyAsAsciiMath, kActionCopyAsAsciiMath)
VORNE_COPY_AS_ACTION(CAction_CopyAsSpeechText, kActionCopyAsSpeechText)
VORNE_COPY_AS_ACTION(CAction_CopyAsWolframAlpha, kActionCopyAsWolframAlpha)

#undef VORNE_COPY_AS_ACTION
