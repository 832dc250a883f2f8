"""A placed equation edited by a real double-click (XTEST on the virtual
display): the editor opens it; a second double-click while it is open says
so and starts nothing; the editor killed during that edit ends the request
with an alert; a third double-click starts the editor again, which changes
and saves the equation, and the frame shows the new file."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scribus_scenario import (Scenario, changed_equation, choose, cover_page, double_click_canvas_middle,  # noqa: E402
                              ended, image_file, kill_our_editor, post_to_driver, remember, select_only, selected_names)

# The editor the plug-in launches (first and after the kill) plays this on the
# first document it gets.
scenario = Scenario("next:type x^2,save")
begin = scenario.begin
state = {"double-clicks sent": 0}


def prepare(shim):
    """Counts the double-clicks the script hands the plug-in."""
    scenario.prepare(shim)
    send = shim.event

    def event(verb, fields):
        if verb == "doubleclick":
            state["double-clicks sent"] += 1
        send(verb, fields)
    shim.event = event
# The editor opens the second edit's document this soon after the request
# (a round trip through the bus takes a quarter of a second).
OPEN_WAIT_SECONDS = 3.0
ALREADY_OPEN = "already open in the equation editor"
NOT_RUNNING = "editor is not running"


def prepare_frame():
    cover_page("empty")
    return select_only("empty")


def first_result():
    if not changed_equation(state, "first"):
        return False
    scenario.lines.append("RESULT " + state["first"])
    scenario.lines.append("EXPECT x 2")
    return True


def double_clicks_sent(count):
    if state["double-clicks sent"] >= count:
        return True
    scenario.facts["selected after the click"] = selected_names()
    return False


def fit_and_select():
    """The frame covers the page again (placing sized it to its equation) and
    is the only one selected, as a user's first click would leave it."""
    cover_page("empty")
    return select_only("empty")


def waited(key, seconds=0.0):
    """The process started under `key` ended `seconds` ago or earlier."""
    process = state[key]
    if not ended(process):
        return False
    finished = state.setdefault(key + " ended", time.monotonic())
    return time.monotonic() - finished >= seconds


def alerted(words):
    return any(words in text for text in scenario.alerts)


def kill_editor():
    if time.monotonic() - state.setdefault("open since", time.monotonic()) < OPEN_WAIT_SECONDS:
        return False
    if not kill_our_editor():
        scenario.fail("no editor of this scenario to kill")
    return True


def third_result():
    if not changed_equation(state, "third"):
        return False
    if sum(NOT_RUNNING in text for text in scenario.alerts) != 1:
        scenario.fail("expected one alert of the killed editor: %r" % (scenario.alerts,))
    scenario.lines.append("RESULT " + state["third"])
    scenario.lines.append("EXPECT x 2")
    return True


def no_new_result():
    """The killed edit placed nothing: the frame still shows the first result."""
    if image_file("empty") != state["first"]:
        scenario.fail("the killed edit changed the frame")
    return True


scenario.step("frame over the page, selected", prepare_frame)
scenario.step("Vorne > New Equation", lambda: choose(scenario.shim, "New Equation"))
scenario.step("placeholder in the frame", lambda: changed_equation(state, "placeholder"))
scenario.step("result in the frame", first_result)
# The running editor keeps the next document open (it types, does not save).
scenario.step("driver told to keep the next edit open", lambda: remember(state, "post", lambda: post_to_driver("next:type +1")))
scenario.step("driver told", lambda: waited("post"))
scenario.step("page fitted, frame selected", fit_and_select)
scenario.step("double-click the equation", lambda: remember(state, "click", double_click_canvas_middle))
scenario.step("first double-click made", lambda: waited("click", 1.0))
scenario.step("the script took it as an equation's", lambda: double_clicks_sent(1))
scenario.step("double-click it again", lambda: remember(state, "click", double_click_canvas_middle))
scenario.step("the equation is being edited", lambda: alerted(ALREADY_OPEN))
scenario.step("kill the editor during the edit", kill_editor)
scenario.step("the request ends with an alert", lambda: alerted(NOT_RUNNING))
scenario.step("nothing placed by the killed edit", no_new_result)
scenario.step("page fitted again", fit_and_select)
scenario.step("double-click after the kill", lambda: remember(state, "click", double_click_canvas_middle))
scenario.step("the script took it too", lambda: double_clicks_sent(3))
scenario.step("the new editor's result in the frame", third_result)
