"""Edit > Undo in Scribus after an equation changed to one that reaches
higher, before any save: the change is three undo steps (Scribus's scripter
cannot group steps); whenever the old equation shows again it stands at its
own place, at its own size (scale 1, its file kept), and after the three the
frame has its old bounds."""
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
    QtWidgets.QApplication.processEvents()
    return True


def near(a, b):
    return all(abs(x - y) <= TOLERANCE for x, y in zip(a, b))


# An equation change is this many steps of Scribus's undo: the frame's
# size, the picture, the frame's place (the README says so).
CHANGE_UNDO_STEPS = 3


def grew_upwards():
    """The changed equation reaches higher: its frame is taller and stands
    higher on the page, so that an undo that showed the old equation in the
    frame's new place would show it too high."""
    first, second = state["first bounds"], state["second bounds"]
    if not (second[1] < first[1] - 1 and second[3] > first[3] + 1):
        scenario.fail("the change did not make the frame reach higher: %r, %r" % (first, second))
    return True


def undone_step_by_step():
    """One undo a look. The old equation, whenever it is shown, stands at
    its own place at its own size; after the change's steps the frame has
    its old bounds."""
    state["undos"] = state.get("undos", 0) + 1
    undo()
    path = image_file("empty")
    seen = (path, scribus.getImageScale("empty"), frame_bounds())
    scenario.facts["after undo %d" % state["undos"]] = seen
    if path == state["first"]:
        if not near(frame_bounds()[:2], state["first bounds"][:2]):
            scenario.fail("undo %d shows the old equation at %r, not at its place %r"
                          % (state["undos"], frame_bounds()[:2], state["first bounds"][:2]))
        elif not near(scribus.getImageScale("empty"), (1.0, 1.0)):
            scenario.fail("undo %d shows the old equation at scale %r" % (state["undos"], seen[1]))
        elif not os.path.isfile(path):
            scenario.fail("the old equation's file is gone")
    elif path != state["second"]:
        scenario.fail("undo %d shows %r" % (state["undos"], path))
    if state["undos"] < CHANGE_UNDO_STEPS:
        return False
    if path != state["first"] or not near(frame_bounds(), state["first bounds"]):
        scenario.fail("after %d undos the frame shows %r at %r, not %r at %r"
                      % (state["undos"], path, frame_bounds(), state["first"], state["first bounds"]))
    return True


scenario.step("select the empty frame", lambda: select_only("empty"))
scenario.step("Vorne > New Equation", lambda: choose(scenario.shim, "New Equation"))
scenario.step("placeholder in the frame", lambda: placed_equation(state, "placeholder", None))
scenario.step("first equation in the frame", lambda: placed_equation(state, "first", "placeholder"))
scenario.step("driver told to change the next equation", lambda: remember(state, "post", lambda: post_to_driver(
    "next:type +,fraction,type 1,tab,type 2,save")))
scenario.step("driver told", lambda: ended(state["post"]))
scenario.step("select the equation", lambda: select_only("empty"))
scenario.step("Vorne > Edit Equation", lambda: choose(scenario.shim, "Edit Equation"))
scenario.step("changed equation in the frame", lambda: placed_equation(state, "second", "first"))
scenario.step("the change made the frame reach higher", grew_upwards)
scenario.step("Edit > Undo, step by step, back to the old equation", undone_step_by_step)
