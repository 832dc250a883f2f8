"""A first start: no plug-in preferences at all. Preferences... is offered
with nothing selected; New Equation with nothing selected says what to
select; with no editor beside the plug-in or on the search path, New Equation
says the editor cannot start and leaves the frame empty. Once the editor is
installed on the search path, New Equation finds it there and the frame
takes the typed equation."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from scribus_scenario import Scenario, choose, holds_equation, image_file, menu_action, select_only  # noqa: E402

RUNNER_EMPTY_PREFERENCES = True
WORK = os.environ["VORNE_SCENARIO_WORK"]
SELECT_WHAT = "Select one empty image frame"
CANNOT_START = "could not be started"
# The placeholder would be in the frame this soon after the alert.
SETTLE_SECONDS = 1.5

scenario = Scenario("next:type x^2,save")
begin = scenario.begin
state = {}


SEARCH_FOLDER = os.path.join(WORK, "search-path")


def prepare(shim):
    scenario.prepare(shim)
    # A search path that holds no editor yet, whatever the machine has installed.
    os.makedirs(SEARCH_FOLDER)
    shim.child_environment["PATH"] = SEARCH_FOLDER


def offered(label):
    if menu_action(scenario.shim, label) is not None:
        return True
    scenario.shim.menu.aboutToShow.emit()
    return False


def nothing_selected():
    scribus.deselectAll()
    return scribus.selectionCount() == 0


def alerted(words):
    return any(words in text for text in scenario.alerts)


def still_empty():
    settled = state.setdefault("alert seen", time.monotonic())
    if time.monotonic() - settled < SETTLE_SECONDS:
        return False
    if image_file("empty"):
        scenario.fail("the failed request left %r in the frame" % image_file("empty"))
    return True


def editor_on_search_path():
    """As when the user installs the editor."""
    os.symlink(os.path.join(os.environ["VORNE_SCENARIO_EDITOR_FOLDER"], "vorne"), os.path.join(SEARCH_FOLDER, "vorne"))
    return True


def placed():
    path = image_file("empty")
    if not path or not holds_equation(path) or os.path.basename(path) == "EmptyEquation.eps":
        return False
    scenario.lines.append("RESULT " + path)
    return True


scenario.step("nothing selected", nothing_selected)
scenario.step("Preferences... offered with nothing selected", lambda: offered("Preferences..."))
scenario.step("Vorne > New Equation with nothing selected", lambda: choose(scenario.shim, "New Equation"))
scenario.step("told what to select", lambda: alerted(SELECT_WHAT))
scenario.step("select the empty frame", lambda: select_only("empty"))
scenario.step("Vorne > New Equation with no editor to find", lambda: choose(scenario.shim, "New Equation"))
scenario.step("told the editor cannot start", lambda: alerted(CANNOT_START))
scenario.step("the frame is still empty", still_empty)
scenario.step("the editor installed on the search path", editor_on_search_path)
scenario.step("select the empty frame again", lambda: select_only("empty"))
scenario.step("Vorne > New Equation finds the editor", lambda: choose(scenario.shim, "New Equation"))
scenario.step("the typed equation in the frame", placed)
scenario.lines.append("EXPECT x 2")
