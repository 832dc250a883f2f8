"""The last Scribus document closed while one of its equations is open in the
editor, Scribus still running: the plug-in withdraws the request, so that the
editor keeps the equation as a document of its own (its "Save and Return to
Layout" then asks where to save it, which is the editor's own test) rather
than handing the edit to nobody. Nothing is written or said in Scribus, and
Scribus's quit no longer counts the equation as open."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from scribus_scenario import Scenario, ended, new_equation_left_open, post_to_driver  # noqa: E402

# The equation stays open in the editor: typed, not saved.
scenario = Scenario("next:type x^2")
prepare = scenario.prepare
begin = scenario.begin
state = {}
REPORT = os.path.join(os.environ["VORNE_SCENARIO_WORK"], "requests.txt")


def close_document():
    scribus.closeDoc()
    return True


def none_open():
    """The plug-in's process has let go of the request."""
    return not scribus.haveDoc() and scenario.shim.requests_under_way == 0


def ask_editor():
    state["post"] = post_to_driver("report:" + REPORT)
    return True


def editor_answers_nobody():
    try:
        with open(REPORT) as report:
            lines = report.read().split()
    except OSError:
        return False
    if lines != ["withdrawn"]:
        scenario.fail("the editor's open requests: %r" % (lines,))
    if scenario.alerts:
        scenario.fail("Scribus said something: %r" % (scenario.alerts,))
    return True


new_equation_left_open(scenario, state)
scenario.step("File > Close", close_document)
scenario.step("no equation open any more", none_open)
scenario.step("the editor asked what it has open", ask_editor)
scenario.step("driver told", lambda: ended(state["post"]))
scenario.step("the editor keeps the equation for nobody", editor_answers_nobody)
