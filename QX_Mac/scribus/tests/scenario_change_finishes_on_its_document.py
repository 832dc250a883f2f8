"""Another document brought to the front in the middle of an equation's
change, after its new picture was handed over and before its frame took its
new bounds (the picture is held back till then, so that Scribus's undo shows
the old equation first): the change still ends on its own document. The new
picture goes into its frame at its own size, the frame takes its new bounds,
the document the user brought forward stays in front and untouched, and the
new file is still there after a save of the changed document."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from PyQt5 import QtWidgets  # noqa: E402
from scribus_scenario import (Scenario, choose, ended, frame_bounds, holds_equation, image_file,  # noqa: E402
                              placed_equation, post_to_driver, remember, save_as_the_user_does, select_only)

# The save deletes the result files it takes for unused.
RUNNER_CLEAN_UP_ON_SAVE = True
scenario = Scenario("next:type x^2,save")
begin = scenario.begin
state = {}
# Longer than the shim holds a replacing picture back at most.
HELD_BACK_SECONDS = 3.0
# The plug-in's clean-up after a save is over well within this.
CLEAN_UP_SECONDS = 2.0
# How far a scale may be from 1.
TOLERANCE = 1e-3


def prepare(shim):
    """Brings the other document forward right after the plug-in handed over
    the changing picture, before it answers: the plug-in's next request, the
    frame's new bounds, then finds another document in front."""
    scenario.prepare(shim)
    load = shim.operations["load"]

    def switching_load(fields):
        result = load(fields)
        if state.get("switch") and shim.pending_picture is not None:
            state["switch"] = False
            state["held back"] = True
            bring_forward(state["other window"])
        return result
    shim.operations["load"] = switching_load


def document_area():
    return scribus_main_window().findChild(QtWidgets.QMdiArea)


def scribus_main_window():
    for widget in QtWidgets.QApplication.instance().topLevelWidgets():
        if widget.metaObject().className() == "ScribusMainWindow":
            return widget
    return None


def bring_forward(window):
    document_area().setActiveSubWindow(window)


def front_window():
    return document_area().currentSubWindow()


def open_other_document():
    """A second document, as File > New makes it: in front."""
    state["fixture window"] = front_window()
    state["fixture"] = scribus.getDocName()
    scribus.newDocument(scribus.PAPER_A4, (20, 20, 20, 20), scribus.PORTRAIT, 1, scribus.UNIT_POINTS,
                        scribus.PAGE_1, 0, 1)
    scribus.docChanged(False)  # nothing to save when Scribus quits
    state["other window"] = front_window()
    state["other objects"] = len(scribus.getAllObjects())
    return True


def fixture_forward():
    bring_forward(state["fixture window"])
    return scribus.getDocName() == state["fixture"]


def seen_by_the_script(count):
    """The script's watch has looked since (it looks every second), so the
    plug-in knows the documents as they are."""
    return scenario.shim.watched_count == count and scenario.shim.watched_name == scribus.getDocName()


def change_with_switch():
    state["switch"] = True
    return choose(scenario.shim, "Edit Equation")


def held_back_and_done():
    """The other document came forward mid-change; once the picture can no
    longer be held back, the change has ended."""
    if not state.get("held back"):
        return False
    state.setdefault("switched at", time.monotonic())
    return time.monotonic() - state["switched at"] > HELD_BACK_SECONDS and scenario.shim.pending_picture is None


def other_document_untouched():
    if front_window() is not state["other window"]:
        scenario.fail("the document the user brought forward is no longer in front")
    elif len(scribus.getAllObjects()) != state["other objects"]:
        scenario.fail("the other document changed: %r" % (scribus.getAllObjects(),))
    return True


def change_on_its_document():
    bring_forward(state["fixture window"])
    path = image_file("empty")
    scenario.facts["after the switch"] = (path, scribus.getImageScale("empty"), frame_bounds(), state["first bounds"])
    if path == state["first"] or not holds_equation(path):
        scenario.fail("the frame shows %r, not the changed equation" % (path,))
    elif any(abs(s - 1.0) > TOLERANCE for s in scribus.getImageScale("empty")):
        scenario.fail("the changed equation is shown at scale %r" % (scribus.getImageScale("empty"),))
    elif frame_bounds()[2] <= state["first bounds"][2] + 1:
        scenario.fail("the frame did not take its new bounds: %r" % (frame_bounds(),))
    state["second"] = path
    return True


def save():
    save_as_the_user_does(scenario.shim)
    state["saved at"] = time.monotonic()
    return True


def kept_after_save():
    """Once the plug-in is done with the save (its clean-up included)."""
    if scenario.shim.working or time.monotonic() - state["saved at"] < CLEAN_UP_SECONDS:
        return False
    if not os.path.isfile(state["second"]) or image_file("empty") != state["second"]:
        scenario.fail("after the save the frame shows %r; %r is %s" % (
            image_file("empty"), state["second"], "there" if os.path.isfile(state["second"]) else "gone"))
    scenario.lines.append("RESULT " + state["second"])
    scenario.lines.append("EXPECT x 2 y")
    return True


scenario.step("select the empty frame", lambda: select_only("empty"))
scenario.step("Vorne > New Equation", lambda: choose(scenario.shim, "New Equation"))
scenario.step("placeholder in the frame", lambda: placed_equation(state, "placeholder", None))
scenario.step("first equation in the frame", lambda: placed_equation(state, "first", "placeholder"))
scenario.step("File > New", open_other_document)
scenario.step("the new document seen", lambda: seen_by_the_script(2))
scenario.step("the fixture in front again", fixture_forward)
scenario.step("the fixture seen in front", lambda: seen_by_the_script(2))
scenario.step("driver told to change the next equation", lambda: remember(state, "post", lambda: post_to_driver(
    "next:type +y^2+z^2,save")))
scenario.step("driver told", lambda: ended(state["post"]))
scenario.step("select the equation", lambda: select_only("empty"))
scenario.step("Vorne > Edit Equation, the other document forward mid-change", change_with_switch)
scenario.step("the change ended while the other document was in front", held_back_and_done)
scenario.step("the other document stays in front, untouched", other_document_untouched)
scenario.step("the change is in its own document", change_on_its_document)
scenario.step("File > Save", save)
scenario.step("the new file stays after the save", kept_after_save)
