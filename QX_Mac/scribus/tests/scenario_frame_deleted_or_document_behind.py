"""Requests that outlive what they were made for, one Scribus start for both:
- the frame deleted while the editor has its equation: nothing is placed, an
  alert says so, and the result file is kept;
- another document brought to the front while the editor has the equation:
  the result waits in the plug-in (which keeps asking which document is in
  front) and is placed, with a message, once its document is in front again.
  The other document comes up as the user brings it up, just after the
  plug-in has posted its request (it then has Scribus draw the placeholder
  it held back), so the editor's answer comes while it is in front."""
import glob
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from PyQt5 import QtCore, QtWidgets  # noqa: E402
from scribus_scenario import (Scenario, choose, ended, holds_equation, image_file, main_window,  # noqa: E402
                              post_to_driver, select_only)

scenario = Scenario("next:type y+1,save")
begin = scenario.begin
state = {"front asked behind": 0}
SECOND_FRAME = "second"
# While the result waits the plug-in looks for the front document four times
# a second, and asks Scribus about once a second (it keeps the answer that
# long unless the script reports a switch); this many asks show it waited.
WAITING_ASKS = 3
PLACED_ON_RETURN = "has now been placed"


def prepare(shim):
    """Counts the plug-in's "which document is in front" while the other
    document is in front, and brings the other document up once the request
    for the second frame is on its way."""
    scenario.prepare(shim)
    operations = dict(shim.operations)

    def watched(verb):
        def operation(fields):
            step = state.get("switch")
            if (step or state.get("behind")) and verb != "heartbeat":
                scenario.facts.setdefault("asked after the second New Equation", []).append(
                    "%s %.1f" % (verb, time.monotonic() - scenario.started))
            if step == "at the held placeholder" and verb == "showheld":
                # As the user does: outside the script's answer.
                state["switch"] = None
                QtCore.QTimer.singleShot(0, open_other_document)
            if verb == "front" and state.get("behind"):
                state["front asked behind"] += 1
            result = operations[verb](fields)
            if step == "after load" and verb == "load" and state.get("second id") == fields.get("id"):
                state["switch"] = "at the held placeholder"
            return result
        return operation
    for verb in shim.operations:
        shim.operations[verb] = watched(verb)


def placeholder_placed():
    path = image_file("empty")
    if path and holds_equation(path):
        state["folder"] = os.path.dirname(path)
        state["before"] = result_files()
        scribus.deleteObject("empty")
        return True
    return False


def result_files():
    """Every equation file in the temporary folder and beside the document."""
    beside = os.path.splitext(scribus.getDocName())[0] + ".eqdb"
    return set(glob.glob(os.path.join(state["folder"], "*.eps")) + glob.glob(os.path.join(beside, "*.eps")))


def alerted():
    return any("gone" in text for text in scenario.alerts)


def result_kept():
    after = result_files() - state["before"]
    if len(after) != 1:
        scenario.fail("expected one new result file, found %r" % sorted(after))
        return True
    kept = after.pop()
    if not any(kept in text for text in scenario.alerts):
        scenario.fail("the alert does not name the kept file: %r" % (scenario.alerts,))
    if "empty" in scribus.getAllObjects():
        scenario.fail("the frame came back")
    scenario.lines.append("RESULT " + kept)
    scenario.lines.append("EXPECT y 1")
    return True


scenario.step("select the empty frame", lambda: select_only("empty"))
scenario.step("Vorne > New Equation", lambda: choose(scenario.shim, "New Equation"))
scenario.step("placeholder placed, frame deleted", placeholder_placed)
scenario.step("an alert says the frame is gone", alerted)
scenario.step("the result file is kept", result_kept)


# ---- The request's document behind another when the result comes


def second_frame_selected():
    width, height = scribus.getPageSize()
    scribus.createImage(width * 0.5, height * 0.6, 120, 60, SECOND_FRAME)
    state["second id"] = str(scenario.shim.items.number_of(SECOND_FRAME))
    state["switch"] = "after load"
    state["driver"] = post_to_driver("next:type z+2,save")
    return select_only(SECOND_FRAME)


def open_other_document():
    state["first document"] = scribus.getDocName()
    scribus.newDocument(scribus.PAPER_A4, (20, 20, 20, 20), scribus.PORTRAIT, 1, scribus.UNIT_POINTS,
                        scribus.PAGE_1, 0, 1)
    scribus.docChanged(False)  # nothing to save when Scribus quits
    state["behind"] = True


def result_waited():
    if state["front asked behind"] < WAITING_ASKS:
        return False
    if scribus.getDocName() == state["first document"]:
        scenario.fail("the first document came to the front by itself")
    if any(PLACED_ON_RETURN in text for text in scenario.alerts):
        scenario.fail("placed while its document was behind: %r" % (scenario.alerts,))
    return True


def first_document_in_front():
    area = main_window().findChild(QtWidgets.QMdiArea)
    base = os.path.basename(state["first document"])
    for window in area.subWindowList():
        if base in window.windowTitle():
            area.setActiveSubWindow(window)
            state["behind"] = False
            return True
    scenario.fail("no window shows %s" % base)
    return True


def placed_on_return():
    if scribus.getDocName() != state["first document"]:
        return False
    path = image_file(SECOND_FRAME)
    if not (path and holds_equation(path) and any(PLACED_ON_RETURN in t for t in scenario.alerts)):
        return False
    scenario.lines.append("RESULT " + path)
    scenario.lines.append("EXPECT z 2")
    scenario.note("asked for the front document %d times while behind" % state["front asked behind"])
    return True


def second_edit_ready():
    if "driver" not in state:
        second_frame_selected()
    return ended(state["driver"])


scenario.step("a second frame selected, the driver told", second_edit_ready)
scenario.step("Vorne > New Equation in the second frame", lambda: choose(scenario.shim, "New Equation"))
scenario.step("another document in front", lambda: state.get("behind", False))
scenario.step("the result waits while another document is in front", result_waited)
scenario.step("the first document in front again", first_document_in_front)
scenario.step("the result placed with a message", placed_on_return)
