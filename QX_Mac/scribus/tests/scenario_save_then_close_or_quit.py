"""A save followed at once by closing the document or quitting Scribus keeps
every equation file: the plug-in's clean-up after the save is cut short by
the close or the quit, and a cut-short answer deletes nothing. One row a way
out, each at the worst moment, while the plug-in asks Scribus for the
document's items after the save (as a user's Ctrl+W or Ctrl+Q 0.3 s after
Ctrl+S lands on a busy machine): the document closed (the request is then
refused; the ".eqdb" folder is looked at 3 s later, then the document is
opened again) and Scribus quit (the request is never answered; the runner
looks at the folder once Scribus and the plug-in's process have ended). The
equation is placed at scale 1."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from scribus_scenario import Scenario, choose, holds_equation, image_file, save_as_the_user_does, select_only  # noqa: E402

RUNNER_CLEAN_UP_ON_SAVE = True
# Scribus ends by SIGKILL here, the way out that cannot wait for anything.
RUNNER_KILLS_SCRIBUS = True
# How far the placed scale may be from 1.
SCALE_TOLERANCE = 1e-3
# Long past the clean-up of a save on a quiet machine.
SETTLE_SECONDS = 3.0

scenario = Scenario("next:type x^2,save")
prepare = scenario.prepare
begin = scenario.begin
state = {}


def equation_folder():
    return os.path.splitext(state["document"])[0] + ".eqdb"


def files_of_folder():
    try:
        return sorted(os.listdir(equation_folder()))
    except OSError:
        return []


def placeholder_placed():
    path = image_file("empty")
    if path and holds_equation(path):
        state["placeholder"] = path
        state["document"] = scribus.getDocName()
        return True
    return False


def result_placed():
    path = image_file("empty")
    if path and path != state["placeholder"] and holds_equation(path):
        state["files"] = files_of_folder()
        if os.path.basename(path) not in state["files"]:
            scenario.fail("the result %s is not in %s" % (path, equation_folder()))
        scenario.facts["files"] = state["files"]
        return True
    return False


def save():
    save_as_the_user_does(scenario.shim)
    return True


def on_the_items_request(leave):
    """Has `leave` run when the plug-in next asks for the document's items,
    before the request is answered."""
    operations = scenario.shim.operations
    answer_items = operations["items"]

    def items(fields):
        operations["items"] = answer_items
        leave()
        return answer_items(fields)

    operations["items"] = items


def close_document():
    state["closed at"] = time.monotonic()
    scribus.closeDoc()


def close_while_cleaning():
    on_the_items_request(close_document)
    return save()


def kept_after_close():
    if "closed at" not in state or time.monotonic() - state["closed at"] < SETTLE_SECONDS:
        return False
    if files_of_folder() != state["files"]:
        scenario.fail("closing during the clean-up left %r of %r" % (files_of_folder(), state["files"]))
    scribus.openDoc(state["document"])
    return True


def quit_scribus():
    # The quit ends Scribus before the request is answered: the process
    # finds the channel closed in the middle of its clean-up.
    os.kill(os.getpid(), 9)


def quit_while_cleaning():
    for name in state["files"]:
        scenario.lines.append("KEPT " + os.path.join(equation_folder(), name))
    scenario.passed_if_scribus_ends()
    on_the_items_request(quit_scribus)
    return save()


def at_scale_one():
    x, y = scribus.getImageScale("empty")
    if abs(x - 1) > SCALE_TOLERANCE or abs(y - 1) > SCALE_TOLERANCE:
        scenario.fail("the equation is placed at scale %r x %r" % (x, y))
    return True


scenario.step("select the empty frame", lambda: select_only("empty"))
scenario.step("Vorne > New Equation", lambda: choose(scenario.shim, "New Equation"))
scenario.step("placeholder in the frame", placeholder_placed)
scenario.step("result in the frame", result_placed)
scenario.step("placed at scale 1", at_scale_one)
scenario.step("File > Save, the document closed during the clean-up", close_while_cleaning)
scenario.step("every equation file kept after the close", kept_after_close)
scenario.step("the document open again", lambda: scribus.haveDoc() and scribus.getDocName() == state["document"])
scenario.step("File > Save, Scribus ended during the clean-up", quit_while_cleaning)
# Ended by the quit above; should it not come, the scenario fails in time.
scenario.step("Scribus ended", lambda: False)
