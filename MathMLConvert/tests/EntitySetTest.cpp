// The entity names the tables write must be ones a MathML 2 processor knows:
// they are checked against the entity sets shipped with the MathML 2 DTD.

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "MathMLConvert/tables/CMlEntities.h"
#include "platform/tests/MissingTool.h"

namespace fs = std::filesystem;
using namespace vorne::convert_tables;

namespace {

// Entity name -> its single code point (nullopt for entities that expand to
// several characters). Earlier declarations win, as in a DTD.
using EntitySet = std::map<std::string, std::optional<uint32_t>>;

// The value of one entity declaration when it is a single character reference.
std::optional<uint32_t> SingleCharacter(std::string value) {
  // "&#38;#60;" is how a DTD declares the markup characters.
  if (value.compare(0, 5, "&#38;") == 0) value.replace(0, 5, "&");
  // The letters of the mathematical alphabets (kopf, ...) are declared through
  // the parameter entity of their Unicode plane.
  if (value.compare(0, 9, "%plane1D;") == 0) value.replace(0, 9, "&#x1D");
  while (!value.empty() && value.front() == ' ') value.erase(value.begin());
  if (value.size() < 4 || value.compare(0, 2, "&#") != 0 || value.back() != ';' || value.find(';') != value.size() - 1)
    return std::nullopt;
  const bool hexadecimal = value[2] == 'x';
  const std::string digits = value.substr(hexadecimal ? 3 : 2, value.size() - (hexadecimal ? 4 : 3));
  uint32_t code = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hexadecimal ? 16 : 10);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return code;
}

EntitySet LoadMathML2Entities() {
  EntitySet set;
  const std::string keyword = "<!ENTITY";
  // The sets in the order mathml2.dtd includes them, then the flattened
  // XHTML plus MathML DTD, which adds the HTML names (Alpha, ...).
  // clang-format off
    const char* const files[] = {
        "iso9573-13/isoamsa.ent", "iso9573-13/isoamsb.ent", "iso9573-13/isoamsc.ent", "iso9573-13/isoamsn.ent",
        "iso9573-13/isoamso.ent", "iso9573-13/isoamsr.ent", "iso9573-13/isogrk3.ent", "iso9573-13/isomfrk.ent",
        "iso9573-13/isomopf.ent", "iso9573-13/isomscr.ent", "iso9573-13/isotech.ent", "iso8879/isobox.ent",
        "iso8879/isocyr1.ent",    "iso8879/isocyr2.ent",    "iso8879/isodia.ent",     "iso8879/isolat1.ent",
        "iso8879/isolat2.ent",    "iso8879/isonum.ent",     "iso8879/isopub.ent",     "mathml/mmlextra.ent",
        "mathml/mmlalias.ent",    "xhtml-math11-f.dtd",
    };
  // clang-format on
  for (const char* file : files) {
    std::ifstream in(fs::path(VORNE_MATHML2_DTD_DIR) / file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    for (size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + 1)) {
      std::istringstream declaration(text.substr(at + keyword.size(), 200));
      std::string name;
      declaration >> name;
      if (name.empty() || name == "%") continue;  // a parameter entity
      const size_t open = text.find('"', at);
      const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
      if (close == std::string::npos) continue;
      set.emplace(name, SingleCharacter(text.substr(open + 1, close - open - 1)));
    }
  }
  return set;
}

bool IsName(const char* mathml) { return std::string(mathml) != "?" && std::string(mathml).rfind("#x", 0) != 0; }

class EntitySetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (fs::exists(fs::path(VORNE_MATHML2_DTD_DIR) / "mathml2.dtd")) entities_ = new EntitySet(LoadMathML2Entities());
  }
  static void TearDownTestSuite() {
    delete entities_;
    entities_ = nullptr;
  }
  void SetUp() override {
    if (entities_ == nullptr) VORNE_SKIP_FOR_MISSING_TOOL("MathML 2 DTD not installed");
  }
  static EntitySet* entities_;
};

EntitySet* EntitySetTest::entities_ = nullptr;

TEST_F(EntitySetTest, EverySymbolEntityIsAMathML2EntityOfTheSameCharacter) {
  ASSERT_GT(entities_->size(), 2000u);
  for (const CMlEntityRow& row : SymbolTable) {
    if (!IsName(row.mathml)) continue;
    const auto found = entities_->find(row.mathml);
    ASSERT_NE(found, entities_->end()) << row.name << ": " << row.mathml;
    ASSERT_TRUE(found->second.has_value()) << row.name << ": " << row.mathml;
    EXPECT_EQ(*found->second, static_cast<uint32_t>(row.codePoint)) << row.name << ": " << row.mathml;
  }
}

TEST_F(EntitySetTest, EveryOtherTableNamesOnlyKnownEntities) {
  const std::span<const CMlEntityRow> entityTables[] = {AccentTable, StretchyTable, OtherSymbolTable};
  for (const auto& table : entityTables)
    for (const CMlEntityRow& row : table)
      if (IsName(row.mathml)) {
        EXPECT_EQ(entities_->count(row.mathml), 1u) << row.mathml;
      }
  for (const CharacterMapRow& row : CharacterTable)
    if (IsName(row.mathml)) {
      EXPECT_EQ(entities_->count(row.mathml), 1u) << row.mathml;
    }
  for (const auto& alphabet : {DoubleStruckTable, ScriptTable, FrakturTable})
    for (const StyledLetterRow& row : alphabet) EXPECT_EQ(entities_->count(row.mathml), 1u) << row.mathml;
}

}  // namespace
