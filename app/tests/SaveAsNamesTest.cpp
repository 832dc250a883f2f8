// The names and folders Save As proposes: base names, the kinds' extensions
// and pop-up items, and the name and folder formats with their macros.
#include "app/document/SaveAsNames.h"

#include <gtest/gtest.h>

using namespace doc;

namespace {
// Year, month, day, hour, minute, second. All fields after the year have one digit, so padded and
// unpadded macros give different texts.
const qxf::QxfDateTime kMarch5 = {2024, 3, 5, 9, 5, 7};
}

TEST(SaveAsNames, AnExtensionCountsOnlyAtFourToEightCharacters) {
  struct Case {
    const char* name;
    const char* base;
  };
  for (const Case& c :
       {Case{"Untitled.qxf", "Untitled"}, Case{"report.final", "report"}, Case{"a.b", "a.b"}, Case{"x.eps", "x"},
        Case{"noext", "noext"}, Case{"long.extension", "long.extension"}, Case{"a.b.tiff", "a.b"}})
    EXPECT_EQ(BaseName(c.name), c.base) << c.name;
  EXPECT_EQ(ReplaceExtension("x.eps", ".png"), "x.png");
  // With no extension to replace, the new one is appended.
  EXPECT_EQ(ReplaceExtension("x", ".png"), "x.png");
}

// Walks the table both ways. PICT and EPS have two items each, told apart by epsMode alone: items
// 5 and 6 are both EPS, with modes 1 and 2. The way back to an item therefore needs the kind and
// the mode.
TEST(SaveAsNames, ThePopUpAndTheExtensionsFollowTheKinds) {
  struct Case {
    int item;
    FourCharCode kind;
    int epsMode;
    const char* extension;
  };
  for (const Case& c :
       {Case{1, kKindQxf, 0, ".qxf"}, Case{3, kKindPict, 2, ".pict"}, Case{4, kKindPict, 1, ".pict"},
        Case{5, kKindEps, 1, ".eps"}, Case{6, kKindEps, 2, ".eps"}, Case{7, kKindPdf, 2, ".pdf"},
        Case{8, kKindSvg, 2, ".svg"}, Case{10, kKindPng, 0, ".png"}, Case{11, kKindJpeg, 0, ".jpg"},
        Case{12, kKindGif, 0, ".gif"}, Case{13, kKindTiff, 0, ".tiff"}, Case{15, kKindMathML, 0, ".xml"},
        Case{16, kKindAmsLatex, 0, ".tex"}, Case{17, kKindLatex, 0, ".tex"}, Case{18, kKindPlainTex, 0, ".tex"},
        Case{19, kKindWikiTex, 0, ".tex"}, Case{20, kKindAsciiMath, 0, ".txt"},
        Case{21, kKindSpokenMath, 0, ".mathtxt"}}) {
    const KindItem item = FileTypeFromMenu(c.item);
    EXPECT_EQ(item.kind, c.kind) << c.item;
    EXPECT_EQ(item.epsMode, c.epsMode) << c.item;
    EXPECT_EQ(FileTypeToMenu(c.kind, c.epsMode), c.item);
    EXPECT_EQ(FileTypeToExtName(c.kind, false), c.extension);
  }
  // Separators and numbers past the end fall back to the QXF kind instead of failing.
  for (int separator : {2, 9, 14, 99}) EXPECT_EQ(FileTypeFromMenu(separator).kind, kKindQxf);
  EXPECT_EQ(FileTypeToExtName(kKindMathML, true), ".html");
  EXPECT_EQ(FileTypeToExtName(kKindQxfWeb, false), "");
  // This kind has no item of its own, so the pop-up shows item 1, and its extension is empty.
  EXPECT_EQ(FileTypeToMenu(kKindQxfWeb, 0), 1);
  EXPECT_EQ(KindMenuItems().size(), 21u);
  // Items count from 1 and the vector from 0, so item 2 is at index 1.
  EXPECT_TRUE(KindMenuItems()[1].empty()) << "item 2 is a separator";
}

// Macro texts inside the document name are not expanded again: {Y}%d{#} comes out as it went in.
// Slashes become dashes, from the name and the format alike, and a result of just two dots becomes
// two underscores. A malformed counter such as {#x} stays and also ends counter expansion, so the
// {#2} after it stays too.
TEST(SaveAsNames, NameFormatsExpandOnceAndNeverLeaveTheFolder) {
  struct Case {
    const char* format;
    const char* document;
    long counter;
    const char* name;
  };
  for (const Case& c : {
           Case{"{DOCNAME}-{Y2}{M2}{D2}-{#3}", "eq", 7, "eq-240305-007"},
           Case{"{Y}.{M}.{D} {H}:{m}:{S} {H2}{m2}{S2}", "eq", 0, "2024.3.5 9:5:7 090507"},
           Case{"{#}-{#2}", "eq", 4, "4-04"},
           Case{"{#}-{#x}-{#2}", "eq", 4, "4-{#x}-{#2}"},
           Case{"{DOCNAME}", "{Y}%d{#}", 4, "{Y}%d{#}"},
           Case{"{DOCNAME}", "../../etc/passwd", 1, "..-..-etc-passwd"},
           Case{"{DOCNAME}", "..", 1, "__"},
           Case{"a/{DOCNAME}", "b", 1, "a-b"},
           Case{"{UNKNOWN}", "b", 1, "{UNKNOWN}"},
       })
    EXPECT_EQ(ExpandNameFormat(c.format, c.document, kMarch5, c.counter), c.name) << c.format << " " << c.document;
  // The two-digit year counts from 2000 and does not go below it: 1999 gives 00, not 99.
  EXPECT_EQ(ExpandNameFormat("{Y2}", "", qxf::QxfDateTime{1999, 1, 1, 0, 0, 0}, 0), "00");
}

// First is meant by the order of lookup, not by position in the text: in {USERHOME}/{DESKTOP} the
// desktop is replaced and {USERHOME} stays, with a double slash from the absolute path put in
// after it.
TEST(SaveAsNames, FolderFormatsReplaceTheFirstFolderMacroOnly) {
  FolderPlaces places{"/work/equations", "/home/u/Desktop", "/home/u", "/home/u/Documents"};
  FolderPlaces untitled = places;
  // A document with no folder yet makes {DOCDIR} fall back to the desktop.
  untitled.documentFolder.clear();
  struct Case {
    const char* format;
    const FolderPlaces* places;
    const char* path;
  };
  for (const Case& c : {
           Case{"{DOCDIR}/Equations", &places, "/work/equations/Equations"},
           Case{"{DOCDIR}/Equations", &untitled, "/home/u/Desktop/Equations"},
           Case{"{DOCPARENTDIR}/x", &places, "/work/x"},
           Case{"{DOCUMENTS}/{Y}/{M2}/{DOCNAME}", &places, "/home/u/Documents/2024/03/eq"},
           Case{"{USERHOME}/{DESKTOP}", &places, "{USERHOME}//home/u/Desktop"},
           Case{"{DESKTOP}/{DOCNAME}", &places, "/home/u/Desktop/eq"},
       })
    EXPECT_EQ(UpdatePath(c.format, "eq", kMarch5, *c.places), c.path) << c.format;
  // The document name is cleaned before it enters the path, so it cannot climb out of the folder
  // or add levels to it.
  EXPECT_EQ(UpdatePath("{DESKTOP}/{DOCNAME}", "../..", kMarch5, places), "/home/u/Desktop/..-..");
  EXPECT_EQ(UpdatePath("{DESKTOP}/{DOCNAME}/x", "..", kMarch5, places), "/home/u/Desktop/__/x");
}
