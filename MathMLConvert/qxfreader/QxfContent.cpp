// The content reader: one content text, command by command, into a container.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/DepthScope.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/tree/CMlAlign.h"
#include "MathMLConvert/tree/CMlBox.h"
#include "MathMLConvert/tree/CMlComment.h"
#include "platform/core/Limits.h"

namespace {

// Strut modes handed to the next leaf.
// clang-format off
enum StrutMode : int {
  kStrutNone = 0,
  kStrutMath = 1,
  kStrutAscent = 2,
  kStrutDescent = 3,
  kStrutHorizontal3 = 4,
  kStrutHorizontal4 = 5,
  kStrutHorizontal5 = 6,
};
// clang-format on

bool IsRightScript(int number) { return number >= 15 && number <= 17; }
bool IsLeftScript(int number) { return number >= 18 && number <= 20; }
bool IsOneCharacter(QxfTextView command) { return command == "&" || command == "#" || command == "|"; }

}  // namespace

bool CMlQxfCore::ReadContent(QxfTextView text, CMlTemplate* container) {
  vorne::DepthScope depth(m_iDepth);
  if (m_iDepth > vorne::limits::kMaxQxfNestingDepth) return Fail(kMlErrorIllegalQxf, "ReadContent");

  const QxfTextList commands = QxfGetSubCommand(text);
  int strutMode = kStrutNone;

  // Template number of a command; false (error recorded) for a "\T" without parameters.
  auto templateNumber = [&](const QxfCommandParts& parts, int& number) {
    number = -1;
    if (parts.name != "\\T") return true;
    const QxfTextList parameters = QxfSplitString(parts.parameters);
    if (parameters.empty()) return Fail(kMlErrorIllegalQxf, "ReadContent");
    number = QxfToInt(parameters.front());
    return true;
  };

  for (std::size_t i = 0; i < commands.size();) {
    const QxfTextView command = commands[i];
    if (command == "&") {
      if (!ReadAlign(container)) return false;
      ++i;
      continue;
    }
    if (command == "#" || command == "|") {
      ++i;
      continue;
    }
    QxfCommandParts parts;
    if (!GetCommandInfo(command, parts)) return false;
    int number = -1;
    if (!templateNumber(parts, number)) return false;

    // Script templates travel with the command they belong to.
    if (IsLeftScript(number)) {
      QxfTextList left{command}, right;
      QxfTextView base;
      bool baseFound = false;
      std::size_t j = i + 1;
      for (; j < commands.size(); ++j) {
        QxfCommandParts next;
        if (!GetCommandInfo(commands[j], next)) return false;
        int nextNumber = -1;
        if (!templateNumber(next, nextNumber)) return false;
        if (IsRightScript(nextNumber)) {
          right.push_back(commands[j]);
          baseFound = true;
        } else if (IsLeftScript(nextNumber) && !baseFound) {
          left.push_back(commands[j]);
        } else if (!baseFound) {
          base = commands[j];
          baseFound = true;
        } else {
          break;
        }
      }
      if (!ReadMultiScript(base, {}, left, right, container)) return false;
      i = j;
      continue;
    }
    QxfTextList right;
    std::size_t j = i + 1;
    for (; j < commands.size() && !IsOneCharacter(commands[j]); ++j) {
      QxfCommandParts next;
      if (!GetCommandInfo(commands[j], next)) return false;
      int nextNumber = -1;
      if (!templateNumber(next, nextNumber)) return false;
      if (!IsRightScript(nextNumber)) break;
      right.push_back(commands[j]);
    }
    if (!right.empty()) {
      if (!ReadMultiScript(command, {}, {}, right, container)) return false;
      i = j;
      continue;
    }
    ++i;

    const QxfTextView name = parts.name;
    bool ok = true;
    if (name == "\\T") {
      ok = ReadTemplate(parts.parameters, parts.attributes, parts.body, container);
    } else if (name == "\\B") {
      ok = ReadBox(parts.body, container);
    } else if (name == "\\M") {
      ok = ReadMultiBox(parts.parameters, parts.body, container);
    } else if (name == "\\A") {
      ok = ReadAccent(parts.attributes, parts.parameters, parts.body, container);
    } else if (name == "\\C" || name == "\\S" || name == "\\u") {
      ok = name == "\\C"   ? ReadCharacter(parts.attributes, parts.parameters, strutMode, container)
           : name == "\\S" ? ReadSymbol(parts.attributes, parts.parameters, strutMode, container)
                           : ReadUnicode(parts.attributes, parts.parameters, strutMode, container);
      if (ok) strutMode = kStrutNone;
    } else if (name == "\\W") {
      ok = ReadWord(parts.attributes, parts.parameters, strutMode, container);
    } else if (name == "\\SP") {
      ok = ReadSpace(parts.parameters, container);
    } else if (name == "\\MS") {
      strutMode = kStrutMath;
    } else if (name == "\\MSA") {
      strutMode = kStrutAscent;
    } else if (name == "\\MSD") {
      strutMode = kStrutDescent;
    } else if (name == "\\MSH") {
      // clang-format off
      switch (QxfToInt(parts.parameters)) {
        case 3: strutMode = kStrutHorizontal3; break;
        case 4: strutMode = kStrutHorizontal4; break;
        case 5: strutMode = kStrutHorizontal5; break;
        default: break;
      }
      // clang-format on
    } else {
      if (Warn(kMlWarnQxfCommandIgnored, std::string(name)) && IsMathML() && m_sWarningComments == 1) {
        container->AddChild(new CMlComment(std::string(kMlWarnQxfCommandIgnored) + " : " + std::string(name)));
      }
    }
    if (!ok) return false;
  }
  return true;
}

bool CMlQxfCore::ReadBox(QxfTextView body, CMlTemplate* container) {
  auto* box = new CMlBox;
  container->AddChild(box);
  return ReadContent(body, box);
}

bool CMlQxfCore::ReadAlign(CMlTemplate* container) {
  container->AddChild(new CMlAlign);
  for (CMlBase* node = container; node && node->GetParent(); node = node->GetParent()) {
    CMlBase* parent = node->GetParent();
    if (node->GetType() == kMlTypeBox && parent->GetType() == kMlTypeMultiLine) {
      static_cast<CMlTemplate*>(parent)->m_bHasAlignMark = true;
      break;
    }
  }
  return true;
}
