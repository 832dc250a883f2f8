// The content reader: one content text, command by command, into a container.
// Script templates are gathered with the command they attach to; strut marks
// hold for the leaf that follows them.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/DepthScope.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/tree/CMlAlign.h"
#include "MathMLConvert/tree/CMlBox.h"
#include "MathMLConvert/tree/CMlComment.h"
#include "MathMLConvert/tree/CMlStrut.h"
#include "foundation/QxfFormatNumbers.h"
#include "platform/core/Limits.h"

namespace {

// The parameter of "\\MSH" that each horizontal strut mark stands for.
constexpr int kContentStrutWidthThree = 3;
constexpr int kContentStrutWidthFour = 4;
constexpr int kContentStrutWidthFive = 5;

bool IsRightScriptNumber(int number) { return number >= EQTEMP_subscript_superscript && number <= EQTEMP_superscript; }
bool IsLeftScriptNumber(int number) {
  return number >= EQTEMP_lsubscript_lsuperscript && number <= EQTEMP_lsuperscript;
}
// The alignment mark that sets the material before it flush right.
constexpr QxfTextView kFlushRightMark = "\\&";
bool IsOneCharacter(QxfTextView command) { return command == "&" || command == "#" || command == "|"; }

}  // namespace

bool CMlQxfCore::ReadContent(QxfTextView text, CMlTemplate* container) {
  vorne::DepthScope depth(m_iDepth);
  if (m_iDepth > vorne::limits::kMaxQxfNestingDepth) return Fail(kMlErrorIllegalQxf, "ReadContent");

  const QxfTextList commands = QxfGetSubCommand(text);
  int strutMode = kMlStrutNone;
  for (std::size_t next = 0; next < commands.size();) {
    if (!ReadContentItem(commands, next, strutMode, container)) return false;
  }
  return true;
}

bool CMlQxfCore::ReadContentItem(const QxfTextList& commands, std::size_t& next, int& strutMode,
                                 CMlTemplate* container) {
  const QxfTextView command = commands[next];
  if (IsOneCharacter(command)) {
    ++next;
    // A tab and a math strut written as "|" give nothing.
    return command != "&" || ReadAlign(container, false);
  }
  if (command == kFlushRightMark) {
    ++next;
    return ReadAlign(container, true);
  }
  QxfCommandParts parts;
  int number = -1;
  if (!ReadCommandHead(command, parts, number)) return false;

  // Script templates travel with the command they belong to.
  if (IsLeftScriptNumber(number)) return ReadLeftScripts(commands, next, container);
  // A right script met here has no command before it that it could attach
  // to (it opens its line or follows a tab or an alignment mark): it keeps an
  // empty base rather than being taken for a base or dropped, so that its
  // characters reach every export.
  const bool baseless = IsRightScriptNumber(number);
  QxfTextList rightScripts;
  if (baseless) rightScripts.push_back(command);
  std::size_t afterScripts = next + 1;
  if (!CollectRightScripts(commands, afterScripts, rightScripts)) return false;
  if (!rightScripts.empty()) {
    next = afterScripts;
    return ReadMultiScript(baseless ? QxfTextView() : command, {}, {}, rightScripts, container);
  }
  ++next;
  return ReadCommand(parts, strutMode, container);
}

bool CMlQxfCore::ReadCommandHead(QxfTextView command, QxfCommandParts& parts, int& templateNumber) {
  if (!GetCommandInfo(command, parts)) return false;
  templateNumber = -1;
  if (parts.name != "\\T") return true;
  const QxfTextList parameters = QxfSplitString(parts.parameters);
  if (parameters.empty()) return Fail(kMlErrorIllegalQxf, "ReadContent");
  templateNumber = QxfToInt(parameters.front());
  return true;
}

bool CMlQxfCore::ReadLeftScripts(const QxfTextList& commands, std::size_t& next, CMlTemplate* container) {
  // The left scripts, the base they stand before and the right scripts after it.
  QxfTextList leftScripts{commands[next]}, rightScripts;
  QxfTextView base;
  bool baseFound = false;
  std::size_t following = next + 1;
  for (; following < commands.size(); ++following) {
    QxfCommandParts parts;
    int number = -1;
    if (!ReadCommandHead(commands[following], parts, number)) return false;
    if (IsRightScriptNumber(number)) {
      rightScripts.push_back(commands[following]);
      baseFound = true;
    } else if (IsLeftScriptNumber(number) && !baseFound) {
      leftScripts.push_back(commands[following]);
    } else if (!baseFound) {
      base = commands[following];
      baseFound = true;
    } else {
      break;
    }
  }
  next = following;
  return ReadMultiScript(base, {}, leftScripts, rightScripts, container);
}

bool CMlQxfCore::CollectRightScripts(const QxfTextList& commands, std::size_t& following, QxfTextList& rightScripts) {
  for (; following < commands.size() && !IsOneCharacter(commands[following]); ++following) {
    QxfCommandParts parts;
    int number = -1;
    if (!ReadCommandHead(commands[following], parts, number)) return false;
    if (!IsRightScriptNumber(number)) break;
    rightScripts.push_back(commands[following]);
  }
  return true;
}

bool CMlQxfCore::ReadCommand(const QxfCommandParts& parts, int& strutMode, CMlTemplate* container) {
  const QxfTextView name = parts.name;
  if (name == "\\T") return ReadTemplate(parts.parameters, parts.attributes, parts.body, container);
  if (name == "\\B") return ReadBox(parts.body, container);
  if (name == "\\M") return ReadMultiBox(parts.parameters, parts.body, container);
  if (name == "\\A") return ReadAccent(parts.attributes, parts.parameters, parts.body, container);
  if (name == "\\C" || name == "\\S" || name == "\\u") {
    // A strut mark holds for the next character run, symbol or code unit only.
    const bool read = name == "\\C"   ? ReadCharacter(parts.attributes, parts.parameters, strutMode, container)
                      : name == "\\S" ? ReadSymbol(parts.attributes, parts.parameters, strutMode, container)
                                      : ReadUnicode(parts.attributes, parts.parameters, strutMode, container);
    if (read) strutMode = kMlStrutNone;
    return read;
  }
  if (name == "\\W") return ReadWord(parts.attributes, parts.parameters, strutMode, container);
  if (name == "\\SP") return ReadSpace(parts.parameters, container);
  if (ReadStrutMark(parts, strutMode)) return true;
  if (Warn(kMlWarnQxfCommandIgnored, std::string(name)) && IsMathML() && m_sWarningComments == 1) {
    container->AddChild(new CMlComment(std::string(kMlWarnQxfCommandIgnored) + " : " + std::string(name)));
  }
  return true;
}

bool CMlQxfCore::ReadStrutMark(const QxfCommandParts& parts, int& strutMode) {
  const QxfTextView name = parts.name;
  if (name == "\\MS") {
    strutMode = kMlStrutMS;
  } else if (name == "\\MSA") {
    strutMode = kMlStrutMSA;
  } else if (name == "\\MSD") {
    strutMode = kMlStrutMSD;
  } else if (name == "\\MSH") {
    // Other widths leave the mark in force as it was.
    // clang-format off
    switch (QxfToInt(parts.parameters)) {
      case kContentStrutWidthThree: strutMode = kMlStrutMSH3; break;
      case kContentStrutWidthFour: strutMode = kMlStrutMSH4; break;
      case kContentStrutWidthFive: strutMode = kMlStrutMSH5; break;
      default: break;
    }
    // clang-format on
  } else {
    return false;
  }
  return true;
}

bool CMlQxfCore::ReadBox(QxfTextView body, CMlTemplate* container) {
  auto* box = new CMlBox;
  container->AddChild(box);
  return ReadContent(body, box);
}

bool CMlQxfCore::ReadAlign(CMlTemplate* container, bool flushRightBefore) {
  container->AddChild(new CMlAlign(flushRightBefore));
  for (CMlBase* node = container; node && node->GetParent(); node = node->GetParent()) {
    CMlBase* parent = node->GetParent();
    if (node->GetType() == kMlTypeBox && parent->GetType() == kMlTypeMultiLine) {
      static_cast<CMlTemplate*>(parent)->m_bHasAlignMark = true;
      break;
    }
  }
  return true;
}
