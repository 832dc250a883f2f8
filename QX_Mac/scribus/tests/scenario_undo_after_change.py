"""Edit > Undo in Scribus after an equation changed, before any save: the
first undo shows the old equation again at its own size (scale 1, its file
kept), the next gives the frame its old bounds. Scribus undoes one step at a
time: the picture and the frame's bounds are two steps."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from PyQt5 import QtWidgets  # noqa: E402
from scribus_scenario import (Scenario, choose, ended, frame_bounds, image_file, main_window,  # noqa: E402
                              placed_equation, post_to_driver, remember, select_only)

scenario = Scenario("next:type x^2,save")
prepare = scenario.prepare
begin = scenario.begin
state = {}
# How far a scale or a bound may be from what it should be (points).
TOLERANCE = 1e-3


def undo_action():
    for action in main_window().findChildren(QtWidgets.QAction):
        if action.text().replace("&", "").startswith("Undo") and action.isEnabled():
            return action
    return None


def undo():
    action = undo_action()
    if action is None:
        scenario.fail("Edit > Undo is not enabled")
        return True
    scenario.note("undo: %s" % action.text().replace("&", ""))
    action.trigger()
    return True


def near(a, b):
    return all(abs(x - y) <= TOLERANCE for x, y in zip(a, b))


def old_picture_at_its_size():
    path = image_file("empty")
    scenario.facts["after the first undo"] = (path, scribus.getImageScale("empty"), frame_bounds())
    if path != state["first"]:
        scenario.fail("the first undo shows %r, not the old equation %r" % (path, state["first"]))
    elif not os.path.isfile(path):
        scenario.fail("the old equation's file is gone")
    elif not near(scribus.getImageScale("empty"), (1.0, 1.0)):
        scenario.fail("the old equation is shown at scale %r" % (scribus.getImageScale("empty"),))
    return True


# The frame's size and its place are one undo step each.
BOUNDS_UNDO_STEPS = 2


def grew():
    if state["second bounds"][2] <= state["first bounds"][2] + 1:
        scenario.fail("the change did not widen the frame: %r, %r" % (state["first bounds"], state["second bounds"]))
    return True


def undone_to_old_bounds():
    """One undo a look, until the frame has its old bounds; the old equation
    stays in it, at its own size, all the way."""
    if image_file("empty") != state["first"] or not near(scribus.getImageScale("empty"), (1.0, 1.0)):
        scenario.fail("on the way back: %r at scale %r" % (image_file("empty"), scribus.getImageScale("empty")))
        return True
    if near(frame_bounds(), state["first bounds"]):
        return True
    state["bounds undos"] = state.get("bounds undos", 0) + 1
    if state["bounds undos"] > BOUNDS_UNDO_STEPS:
        scenario.fail("the frame is at %r, not at %r" % (frame_bounds(), state["first bounds"]))
        return True
    undo()
    return False


scenario.step("select the empty frame", lambda: select_only("empty"))
scenario.step("Vorne > New Equation", lambda: choose(scenario.shim, "New Equation"))
scenario.step("placeholder in the frame", lambda: placed_equation(state, "placeholder", None))
scenario.step("first equation in the frame", lambda: placed_equation(state, "first", "placeholder"))
scenario.step("driver told to change the next equation", lambda: remember(state, "post", lambda: post_to_driver(
    "next:type +y^2+z^2,save")))
scenario.step("driver told", lambda: ended(state["post"]))
scenario.step("select the equation", lambda: select_only("empty"))
scenario.step("Vorne > Edit Equation", lambda: choose(scenario.shim, "Edit Equation"))
scenario.step("changed equation in the frame", lambda: placed_equation(state, "second", "first"))
scenario.step("the change made the frame wider", grew)
scenario.step("Edit > Undo", undo)
scenario.step("the old equation at its own size", old_picture_at_its_size)
scenario.step("Edit > Undo until the frame has its old bounds", undone_to_old_bounds)
