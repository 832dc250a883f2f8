"""The frame deleted while the editor has its equation: nothing is placed,
an alert says so, and the result file is kept."""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from scribus_scenario import Scenario, choose, holds_equation, image_file, select_only  # noqa: E402

scenario = Scenario("next:type y+1,save")
prepare = scenario.prepare
begin = scenario.begin
state = {}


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
