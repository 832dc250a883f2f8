// What an interactive alert shows: its template with the parameter texts
// filled in, or a plain alert that still says something.
#include "platform/ui/Alerts.h"

#include <gtest/gtest.h>

#include <map>

using namespace vorne;

namespace {

class MapTemplates : public AlertTemplates {
 public:
  std::map<std::int16_t, AlertTemplate> rows;
  std::optional<AlertTemplate> Find(std::int16_t id) const override {
    const auto it = rows.find(id);
    return it == rows.end() ? std::nullopt : std::optional<AlertTemplate>(it->second);
  }
};

}  // namespace

TEST(AlertTemplates, ParametersFillTheirPlacesAndEveryOtherByteStays) {
  const std::string params[4] = {"zero", "one", "", "^1"};
  struct Case {
    const char* message;
    const char* shown;
  };
  // clang-format off
  const Case cases[] = {
      {"^0 and ^1", "zero and one"},
      {"^2|", "|"},
      {"^3", "^1"},                 // a parameter's own caret is not filled again
      {"^4 ^ ^^0", "^4 ^ ^zero"},   // only ^0 to ^3 are places
      {"ends with ^", "ends with ^"},
      {"\xD2^0\xD3", "\xD2zero\xD3"},  // the program's single-byte quotes stay bytes
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(FillAlertParams(c.message, params), c.shown) << c.message;
}

TEST(AlertTemplates, AnIdWithoutTemplateIsAPlainAlertWithItsTextsAndOk) {
  MapTemplates table;
  table.rows[132] = {"Save ^0?", {{"Save", true, false}, {"Cancel", false, true}, {"Don't Save", false, false}}};
  table.rows[7] = {"no buttons", {}};
  table.rows[8] = {"^2", {{"OK", true, true}}};
  const std::string params[4] = {"a.qxf", "why", "", ""};

  const AlertTemplate save = TemplateFor(&table, 132, params);
  EXPECT_EQ(save.message, "Save a.qxf?");
  ASSERT_EQ(save.buttons.size(), 3u);
  EXPECT_TRUE(save.buttons[0].isDefault);
  EXPECT_TRUE(save.buttons[1].isCancel);

  struct Case {
    const AlertTemplates* table;
    std::int16_t id;
    const char* why;
  };
  const Case plain[] = {{nullptr, 132, "no table"},
                        {&table, 9, "no template for the id"},
                        {&table, 7, "a template without buttons"},
                        {&table, 8, "a template that would show nothing"}};
  for (const Case& c : plain) {
    const AlertTemplate shown = TemplateFor(c.table, c.id, params);
    EXPECT_EQ(shown.message, "a.qxf\nwhy") << c.why;
    ASSERT_EQ(shown.buttons.size(), 1u) << c.why;
    EXPECT_EQ(shown.buttons[0].text, "OK");
    EXPECT_TRUE(shown.buttons[0].isDefault && shown.buttons[0].isCancel);
  }
  // Not even a parameter: the alert still says which one it is.
  const std::string none[4] = {};
  EXPECT_EQ(TemplateFor(nullptr, 301, none).message, "Alert 301");
}
