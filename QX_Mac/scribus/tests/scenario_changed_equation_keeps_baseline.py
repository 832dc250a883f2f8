"""An equation that changes height keeps its baseline on the page: a fraction
added after "x+y=z" makes it taller above and below, and the frame moves so
that the letters stand on the line they stood on. Measured on the page as
Scribus draws it (its image export): the lowest ink of the first letter,
"x", which has no descender, before and after the change."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from PyQt5 import QtGui  # noqa: E402
from scribus_scenario import (Scenario, choose, ended, frame_bounds, holds_equation, image_file,  # noqa: E402
                              post_to_driver, remember, select_only)

scenario = Scenario("next:type x+y=z,save")
prepare = scenario.prepare
begin = scenario.begin
state = {}
# Pixels per point of the page image: a quarter point a pixel.
PIXELS_PER_POINT = 4
EXPORT_DPI = 72 * PIXELS_PER_POINT
# Scribus draws an EPS picture from a raster of about one point a pixel at
# worst: the baseline may show this far from where it was without moving.
BASELINE_TOLERANCE_POINTS = 1.0
# What counts as ink on the white page.
INK_GREY = 128


def page_image(key):
    path = os.path.join(os.environ["VORNE_SCENARIO_WORK"], key + ".png")
    export = scribus.ImageExport()
    export.type = "PNG"
    export.dpi = EXPORT_DPI
    export.scale = 100
    if not export.saveAs(path):
        raise RuntimeError("Scribus did not export the page")
    image = QtGui.QImage(path)
    if image.isNull():
        raise RuntimeError("the page image does not read")
    return image


def first_letter_bottom(image, frame):
    """The page position (points) of the lowest ink of the leftmost glyph in
    the frame: its columns run from the first inked column to the first
    blank one after it."""
    x, y, w, h = frame
    left, top = int(x * PIXELS_PER_POINT), int(y * PIXELS_PER_POINT)
    right, bottom = int((x + w) * PIXELS_PER_POINT) + 1, int((y + h) * PIXELS_PER_POINT) + 1
    right, bottom = min(right, image.width()), min(bottom, image.height())

    def inked_rows(column):
        return [row for row in range(top, bottom) if QtGui.qGray(image.pixel(column, row)) < INK_GREY]
    lowest = None
    for column in range(left, right):
        rows = inked_rows(column)
        if rows:
            lowest = max(rows) if lowest is None else max(lowest, max(rows))
        elif lowest is not None:
            break
    if lowest is None:
        raise RuntimeError("no ink in the frame")
    return (lowest + 1) / PIXELS_PER_POINT


def file_baseline(path):
    """The baseline the equation file states, from its top."""
    with open(path, "rb") as file:
        for line in file.read().replace(b"\r", b"\n").split(b"\n"):
            if line.startswith(b"%%Baseline:"):
                return float(line.split(b":", 1)[1])
    return None


def placed(key, before):
    path = image_file("empty")
    if not (path and path != state.get(before) and holds_equation(path)):
        return False
    state[key] = path
    state[key + " bounds"] = frame_bounds()
    if key != "placeholder":
        state[key + " ink"] = first_letter_bottom(page_image(key), frame_bounds())
        state[key + " stated"] = frame_bounds()[1] + file_baseline(path)
        scenario.note("%s: frame %r, letters end at %.2f pt, stated baseline %.2f pt" % (
            key, frame_bounds(), state[key + " ink"], state[key + " stated"]))
    return True


def baseline_kept():
    before, after = state["first bounds"], state["second bounds"]
    scenario.facts["frames"] = (before, after)
    if after[3] <= before[3] + 1:
        scenario.fail("the change did not make the equation taller: %r, %r" % (before, after))
    elif abs(after[0] - before[0]) > BASELINE_TOLERANCE_POINTS / PIXELS_PER_POINT:
        scenario.fail("the frame's left edge moved: %r, %r" % (before, after))
    elif abs(state["second ink"] - state["first ink"]) > BASELINE_TOLERANCE_POINTS:
        scenario.fail("the letters moved from %.2f pt to %.2f pt" % (state["first ink"], state["second ink"]))
    elif abs(state["second stated"] - state["first stated"]) > BASELINE_TOLERANCE_POINTS / PIXELS_PER_POINT:
        scenario.fail("the stated baseline moved from %.2f pt to %.2f pt" % (
            state["first stated"], state["second stated"]))
    scenario.lines.append("RESULT " + state["second"])
    scenario.lines.append("EXPECT x y z 1 2")
    return True


scenario.step("select the empty frame", lambda: select_only("empty"))
scenario.step("Vorne > New Equation", lambda: choose(scenario.shim, "New Equation"))
scenario.step("placeholder in the frame", lambda: placed("placeholder", None))
scenario.step("first equation in the frame", lambda: placed("first", "placeholder"))
scenario.step("driver told to add a fraction at the end", lambda: remember(state, "post", lambda: post_to_driver(
    "next:end,fraction,type 1,tab,type 2,save")))
scenario.step("driver told", lambda: ended(state["post"]))
scenario.step("select the equation", lambda: select_only("empty"))
scenario.step("Vorne > Edit Equation", lambda: choose(scenario.shim, "Edit Equation"))
scenario.step("the taller equation in the frame", lambda: placed("second", "first"))
scenario.step("the letters stand on the same line", baseline_kept)
