// A thread keeps the setting lists, style set and formatted setting rows of
// the last equation it converted; a next equation with other settings must
// convert exactly as it does on a thread that kept nothing.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "MathMLConvert/Convert.h"
#include "model/qxf/QxfEditorText.h"
#include "app/document/EditorText.h"

namespace {

std::string QxfWithSizes(const std::string& sizeRows) {
  return "\\INFORMATION\r{\r\\CREATOR(Quorvitex Vorne for InDesign Mac v9.6J)\r\\VERSION(7, 2, 3)\r}\r\r"
         "\\SETTING\r{\r\\STYLE(0,QXTimes, 0,2,0,2,0)\r\\STYLE(1,QXTimes, 0,2,0,2,0)\r\\STYLE(2,QXTimes, 2,2,0,2,0)\r" +
         sizeRows + "}\r\r\\CONTENT\r{\r\\B{\\C(x)\\T(17){\\B{\\C(2)}}\\C(+)\\T(6){\\B{\\C(1)}\\B{\\C(y)}\\V(23)}}\r}\r";
}

// What one step gives on the calling thread, and on a thread of its own.
struct Step {
  std::string name;
  std::string (*run)(const std::string& input);
  std::string input;
};

std::string MathML(const std::string& qxf) {
  std::string out, comment, qxfAnnotation, texAnnotation;
  return ExportToMathML(qxf, out, {}, comment, qxfAnnotation, texAnnotation) ? out : "refused";
}

// The date line changes from save to save.
std::string WithoutDate(std::string saved) {
  const std::size_t date = saved.find("\\DATE(");
  if (date != std::string::npos) saved.erase(date, saved.find(')', date) - date);
  return saved;
}

std::string Saved(const std::string& qxf) {
  qxconvert::detail::PrepareOnce();
  std::string saved;
  return qxf::EditorSavedText(qxf, saved).empty() ? WithoutDate(saved) : "refused";
}

// The import opened into the engine's default style set of a target: "mac"
// or the Windows version whose defaults were fewer styles and sizes.
std::string LatexOnTarget(const std::string& target) {
  st_import_param param;
  if (target != "mac") {
    param.platform = 0;
    param.version = 371;
  }
  std::string qxf, handedBack;
  bool rewrapped = false;
  if (!ImportFromLatex("\\frac{a}{b}+x^2", qxf, param, rewrapped, handedBack)) return "refused";
  std::string saved;
  return qxconvert::ImportedEditorText(qxf, param, "imported", saved) ? WithoutDate(saved) : "refused";
}

std::string OnOwnThread(const Step& step) {
  std::string result;
  std::thread([&] { result = step.run(step.input); }).join();
  return result;
}

TEST(KeptSettings, EquationsWithOtherSettingsConvertAsOnAFreshThread) {
  const std::string small = QxfWithSizes("\\SIZE(0,2,12)\r\\SIZE(1,1,58)\r\\SIZE(2,1,42)\r");
  const std::string large = QxfWithSizes("\\SIZE(0,2,18)\r\\SIZE(1,1,70)\r\\SIZE(2,1,50)\r");
  const std::vector<Step> steps = {
      {"export of 12 points", MathML, small},
      {"export of 18 points", MathML, large},
      {"save of 12 points", Saved, small},
      {"save of 18 points", Saved, large},
      {"import saved for Mac", LatexOnTarget, "mac"},
      {"import saved for old Windows", LatexOnTarget, "windows"},
  };
  std::vector<std::string> alone;
  for (const Step& step : steps) alone.push_back(OnOwnThread(step));
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NE(alone[i], "refused") << steps[i].name;
  // Each pair differs, so a kept result handed to the other would show.
  for (std::size_t i = 0; i + 1 < steps.size(); i += 2) EXPECT_NE(alone[i], alone[i + 1]) << steps[i].name;
  // Alternating on one thread: every step meets what the other kept.
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < steps.size(); ++i)
      EXPECT_EQ(steps[i].run(steps[i].input), alone[i]) << steps[i].name << ", round " << round;
}

}  // namespace
