// Cross-checks our resource files with an independent reader and writer:
// fontTools' macRes module, run by the system Python.
#include "platform/res/ResourceFork.h"
#include "platform/res/ResourceManager.h"
#include "platform/tests/MissingTool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace vorne {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

bool HaveFontTools() {
  if (access(kPython, X_OK) != 0) return false;
  return std::system("/usr/bin/python3 -c 'import fontTools.misc.macRes' 2>/dev/null") == 0;
}

std::string RunPython(const std::filesystem::path& script, const std::filesystem::path& arg) {
  std::string command = std::string(kPython) + " '" + script.string() + "' '" + arg.string() + "'";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  EXPECT_EQ(pclose(pipe), 0) << output;
  return output;
}

class FontToolsCrossCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveFontTools()) VORNE_SKIP_FOR_MISSING_TOOL("python3-fonttools not installed");
    dir_ = std::filesystem::temp_directory_path() / ("vorne-ft-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  std::filesystem::path Write(const char* name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }
  std::filesystem::path dir_;
};

TEST_F(FontToolsCrossCheck, FontToolsReadsOurFile) {
  std::string path = (dir_ / "ours.rsrc").string();
  ASSERT_EQ(CreateResFile(path), noErr);
  std::int16_t ref = OpenResFile(path);
  auto add = [](const std::string& bytes, ResType type, ResID id, const char* name) {
    Handle h = PtrToHand(bytes.data(), static_cast<long>(bytes.size()));
    unsigned char pname[256];
    if (name) {
      pname[0] = static_cast<unsigned char>(std::string(name).size());
      std::copy(name, name + pname[0], pname + 1);
    }
    AddResource(h, type, id, name ? pname : nullptr);
    ASSERT_EQ(ResError(), noErr);
  };
  add("hello", FourCharCodeFromText("STR "), 5, "Greeting");
  add(std::string("\0\xff", 2), FourCharCodeFromText("abcd"), -2, nullptr);
  add("", FourCharCodeFromText("abcd"), 7, "e");
  add(std::string(300, 'z'), FourCharCodeFromText("STR "), 6, nullptr);
  CloseResFile(ref);
  ASSERT_EQ(ResError(), noErr);

  auto script = Write(
      "read.py",
      "import sys\n"
      "from fontTools.misc.macRes import ResourceReader\n"
      "r = ResourceReader(sys.argv[1])\n"
      "for t in r.types:\n"
      "    for res in r[t]:\n"
      "        print(t, res.id, res.name if res.name is not None else '-', res.data.hex()[:12], len(res.data))\n");
  EXPECT_EQ(RunPython(script, path),
            "STR  5 Greeting 68656c6c6f 5\n"
            "STR  6 - 7a7a7a7a7a7a 300\n"
            "abcd -2 - 00ff 2\n"
            "abcd 7 e  0\n");
}

TEST_F(FontToolsCrossCheck, WeReadAFileBuiltFromFontToolsLayout) {
  // Packs a resource file with fontTools' own structure descriptions, laid
  // out differently from ours: data right after the header, map at the end.
  auto script = Write("write.py", R"PY(
import sys, struct
from fontTools.misc import sstruct
from fontTools.misc.macRes import (ResourceForkHeader, ResourceMapHeader,
                                   ResourceTypeItem, ResourceRefItem)
resources = [(b'TEXT', [(1, b'Alpha', b'first'), (-7, None, b'\x01\x02')]),
             (b'PICT', [(300, b'pic', b'')])]
data = b''
names = b''
refs = []
for rtype, items in resources:
    for rid, name, payload in items:
        off = len(data)
        data += struct.pack('>L', len(payload)) + payload
        if name is None:
            noff = -1
        else:
            noff = len(names)
            names += bytes([len(name)]) + name
        refs.append((rtype, rid, noff, off))
typelist = struct.pack('>H', len(resources) - 1)
reflists = b''
reflist_start = 2 + 8 * len(resources)
i = 0
for rtype, items in resources:
    typelist += sstruct.pack(ResourceTypeItem, dict(type=rtype, numRes=len(items) - 1,
                                                   refListOffset=reflist_start + len(reflists)))
    for _ in items:
        _, rid, noff, off = refs[i]
        reflists += sstruct.pack(ResourceRefItem, dict(id=rid, nameOffset=noff, attr=0x08,
                                                       dataOffset=off.to_bytes(3, 'big'), reserved=0))
        i += 1
maphead_len = 16 + 4 + 2
type_off = maphead_len + 6
name_off = type_off + len(typelist) + len(reflists)
mapbody = sstruct.pack(ResourceMapHeader, dict(attr=0, typeListOffset=type_off, nameListOffset=name_off))
maplen = name_off + len(names)
header = sstruct.pack(ResourceForkHeader, dict(dataOffset=16, mapOffset=16 + len(data),
                                               dataLen=len(data), mapLen=maplen))
rmap = header + b'\0' * 6 + mapbody + typelist + reflists + names
with open(sys.argv[1], 'wb') as f:
    f.write(header + data + rmap)
from fontTools.misc.macRes import ResourceReader
assert ResourceReader(sys.argv[1])['TEXT'][0].name == 'Alpha'
)PY");
  auto path = dir_ / "theirs.rsrc";
  RunPython(script, path);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto parsed = ParseResourceFork(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->entries.size(), 3u);
  EXPECT_EQ(FourCharCodeToText(parsed->entries[0].type), "TEXT");
  EXPECT_EQ(parsed->entries[0].name, "Alpha");
  EXPECT_EQ(std::string(parsed->entries[0].data.begin(), parsed->entries[0].data.end()), "first");
  EXPECT_EQ(parsed->entries[1].id, -7);
  EXPECT_FALSE(parsed->entries[1].name);
  EXPECT_EQ(parsed->entries[1].attributes, 0x08);
  EXPECT_EQ(parsed->entries[2].id, 300);
  EXPECT_TRUE(parsed->entries[2].data.empty());

  std::int16_t ref = OpenResFile(path.string(), fsRdPerm);
  ASSERT_NE(ref, kNoResFile);
  Handle h = Get1Resource(FourCharCodeFromText("TEXT"), -7);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetHandleSize(h), 2);
  CloseResFile(ref);
}

}  // namespace
}  // namespace vorne
