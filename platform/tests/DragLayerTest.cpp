// The drag layer without a desktop: what a drop area is offered of a drag,
// flavours made only when asked for, the process's own flavours and tokens,
// and drop handlers whose failures stop at the layer.
#include "platform/core/Limits.h"
#include "platform/ui/Drag.h"
#include "platform/ui/Pane.h"
#include "platform/ui/UiBackEnd.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vorne;
using namespace vorne::ui;

namespace {

constexpr DragFlavor kText = FourCharCodeFromText("utf8");
constexpr DragFlavor kPdf = FourCharCodeFromText("PDF ");

FlavorBytes Bytes(const std::string& text) { return FlavorBytes(text.begin(), text.end()); }

// The pane gets only an id and a frame and is put in no window, which the check on the sender's
// window further down relies on.
PaneDescription PaneAt(PaneIDT id) {
  PaneDescription d;
  d.id = id;
  d.frame = {0, 0, 50, 50};
  return d;
}

// A drop area that records what it was offered and can fail on demand.
class RecordingArea : public LPane, public LDropArea {
 public:
  explicit RecordingArea(PaneIDT id = 1) : LPane(PaneAt(id)) {}
  bool ItemIsAcceptable(const DropData& data) override {
    // Thrown before the flavour is looked at, so the area fails whatever the drag offers.
    if (throwOnAccept) throw std::runtime_error("broken");
    return data.HasFlavor(accepts);
  }
  void EnterDropArea(const DropData&) override { calls += "enter "; }
  void InsideDropArea(const DropData&, Point local) override {
    calls += "inside ";
    lastInside = local;
  }
  void LeaveDropArea() override { calls += "leave "; }
  // The call is logged and the data and place are kept before the throw, so a test can tell a drop
  // that failed in the handler from one that never reached it.
  bool ReceiveDragItem(const DropData& data, const DropPlace& place) override {
    calls += "receive ";
    received = data.FlavorData(accepts);
    lastPlace = place;
    if (throwOnReceive) throw std::runtime_error("broken");
    return true;
  }
  DragFlavor accepts = kText;
  bool throwOnAccept = false;
  bool throwOnReceive = false;
  std::string calls;
  Point lastInside{0, 0};
  std::optional<FlavorBytes> received;
  DropPlace lastPlace;
};

// A back end whose drags end on one drop area, as a person drops them.
class DroppingBackEnd : public UiBackEnd {
 public:
  // Installs itself for as long as it lives, and its destructor leaves no back end behind. It
  // keeps only a reference to the target, so the target must be declared before it and thus be
  // destroyed after it.
  explicit DroppingBackEnd(LPane& target) : m_Target(target) { SetUiBackEnd(this); }
  ~DroppingBackEnd() override { SetUiBackEnd(nullptr); }
  // The whole drag happens inside this call: the item is dropped on the target at once and the
  // outcome goes back through StartDrag. The token is looked up here because this is the one
  // moment when the drag is running.
  DragEnd TrackDrag(LPane&, const DragItem& item) override {
    // Compares addresses: the token must lead to the very item being dragged, not to an equal
    // copy.
    tokenResolvedDuringDrag = ResolveDragToken(item.Token()) == &item;
    return DropOnto(m_Target, DropData::OfItem(item), place) ? DragEnd::kDroppedHere : DragEnd::kRefused;
  }
  DropPlace place;
  bool tokenResolvedDuringDrag = false;

 private:
  LPane& m_Target;
};

}  // namespace

TEST(DragLayer, OwnFlavoursCountOnlyInThisProcesssDrags) {
  struct Case {
    DragFlavor flavor;
    bool own;
  };
  // clang-format off
  const Case cases[] = {
      {kFlavorEquationDrag, true}, {kFlavorButton, true}, {kFlavorClip, true}, {kFlavorColor, true},
      {kText, false}, {kPdf, false}, {kFlavorFileList, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(FourCharCodeToText(c.flavor));
    EXPECT_EQ(IsProgramOwnFlavor(c.flavor), c.own);
    // The last argument says whether the drag began in this process. The maker would hand out
    // bytes for any flavour, so what is held back for a foreign drag is held back by DropData
    // itself.
    const DropData foreign(
        {c.flavor}, [](DragFlavor) { return Bytes("x"); }, false);
    EXPECT_EQ(foreign.HasFlavor(c.flavor), !c.own);
    EXPECT_EQ(foreign.FlavorData(c.flavor).has_value(), !c.own);
    const DropData own(
        {c.flavor}, [](DragFlavor) { return Bytes("x"); }, true);
    EXPECT_TRUE(own.HasFlavor(c.flavor));
  }
}

TEST(DragLayer, PromisedFlavoursAreMadeOnceAndOnlyWhenAskedFor) {
  DragItem item;
  int made = 0;
  item.AddFlavor(kText, Bytes("x^2"));
  item.AddPromisedFlavor(kPdf, [&made] {
    ++made;
    return std::optional<FlavorBytes>(Bytes("%PDF"));
  });
  // A promised flavour is listed in its place before its data exist, so a drop area can accept it
  // without having it made.
  EXPECT_EQ(item.Flavors(), (std::vector<DragFlavor>{kText, kPdf}));
  const DropData data = DropData::OfItem(item);
  EXPECT_EQ(data.FlavorData(kText), Bytes("x^2"));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(data.FlavorData(kPdf), Bytes("%PDF"));
  // The second request is answered from the bytes kept by the first, which is why the count stays
  // at 1.
  EXPECT_EQ(data.FlavorData(kPdf), Bytes("%PDF"));
  EXPECT_EQ(made, 1);
  // A copy (the desktop's) shares what was made.
  const DragItem copy = item;
  EXPECT_EQ(copy.FlavorData(kPdf), Bytes("%PDF"));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(copy.Token(), item.Token());
}

TEST(DragLayer, DataThatCannotBeMadeOrIsOverTheLimitIsNotOffered) {
  DragItem item;
  // Two ways for a promise to fail: this maker throws and the next returns nothing. Both must come
  // out as no data, with no exception reaching whoever asked.
  item.AddPromisedFlavor(kPdf, []() -> std::optional<FlavorBytes> { throw std::runtime_error("no PDF"); });
  item.AddPromisedFlavor(kText, [] { return std::optional<FlavorBytes>(); });
  EXPECT_EQ(item.FlavorData(kPdf), std::nullopt);
  EXPECT_EQ(item.FlavorData(kText), std::nullopt);
  EXPECT_EQ(item.FlavorData(kFlavorButton), std::nullopt);
  // One byte over the limit is enough for the data to be withheld as a whole, not cut to size.
  const DropData huge(
      {kText}, [](DragFlavor) { return FlavorBytes(limits::kMaxScrapFlavorBytes + 1); }, false);
  EXPECT_EQ(huge.FlavorData(kText), std::nullopt);
}

TEST(DragLayer, ADragEndsOnTheDropAreaAndItsTokenLivesOnlyWhileItRuns) {
  RecordingArea source(1);
  RecordingArea target(2);
  DroppingBackEnd backEnd(target);
  // Point is v first, so this is 7 down and 9 across. The target's frame starts at 0,0, and the
  // same numbers are expected back as its local point.
  backEnd.place.where = {7, 9};
  backEnd.place.modifiers = 0x0800;
  DragItem item;
  item.AddFlavor(kText, Bytes("a+b"));
  // Differs from the modifiers of the drop, so the check on lastPlace shows that the area is told
  // those held at the end, not at the start.
  item.SetStartModifiers(0x0100);
  EXPECT_EQ(StartDrag(source, item), DragEnd::kDroppedHere);
  EXPECT_TRUE(backEnd.tokenResolvedDuringDrag);
  // The item itself is still alive here; its token stops resolving because the drag is over.
  EXPECT_EQ(ResolveDragToken(item.Token()), nullptr);
  EXPECT_EQ(ResolveDragToken(Bytes("anything")), nullptr);
  EXPECT_EQ(item.Source(), &source);
  // Leave comes after receive as well, so an area can clear its drop highlight in one place.
  EXPECT_EQ(target.calls, "enter inside receive leave ");
  EXPECT_EQ(target.lastInside.v, 7);
  EXPECT_EQ(target.lastInside.h, 9);
  EXPECT_EQ(target.received, Bytes("a+b"));
  EXPECT_EQ(target.lastPlace.modifiers, 0x0800);
  // Two panes outside any window: not the sender's window.
  EXPECT_FALSE(target.lastPlace.insideSenderWindow);
}

TEST(DragLayer, AnAreaThatRefusesOrFailsEndsTheDropQuietly) {
  struct Case {
    const char* name;
    DragFlavor accepts;
    bool throwOnAccept;
    bool throwOnReceive;
    const char* calls;
  };
  // clang-format off
  const Case cases[] = {
      {"refuses",           kPdf,  false, false, ""},
      {"fails to accept",   kText, true,  false, ""},
      {"fails on the drop", kText, false, true,  "enter inside receive leave "},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingArea source(1);
    RecordingArea target(2);
    target.accepts = c.accepts;
    target.throwOnAccept = c.throwOnAccept;
    target.throwOnReceive = c.throwOnReceive;
    DroppingBackEnd backEnd(target);
    DragItem item;
    item.AddFlavor(kText, Bytes("x"));
    // All three cases look the same to the sender. The log tells them apart: an area that does not
    // accept is not even entered, while one that throws on the drop is still told to leave.
    EXPECT_EQ(StartDrag(source, item), DragEnd::kRefused);
    EXPECT_EQ(target.calls, c.calls);
  }
}

TEST(DragLayer, WithoutADesktopEveryDragIsRefusedAndPlainPanesTakeNoDrops) {
  RecordingArea source;
  DragItem item;
  item.AddFlavor(kText, Bytes("x"));
  // No back end is installed in this test, and the ones in earlier tests removed themselves on
  // destruction.
  EXPECT_EQ(StartDrag(source, item), DragEnd::kRefused);
  LPane plain(PaneAt(3));
  const DropData data = DropData::OfItem(item);
  // A pane that is not also an LDropArea turns down both calls, whatever the drag carries.
  EXPECT_FALSE(DropEnter(plain, data));
  EXPECT_FALSE(DropReceive(plain, data, {}));
}
