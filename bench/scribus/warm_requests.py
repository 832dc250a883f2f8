"""Run by bench/scribus-requests inside real Scribus (through the Scribus
scenarios' runner): the editor started once (a cold New Equation, not
measured), then ROUNDS warm New Equations into fresh frames and ROUNDS
double-clicks on the placed equation. Each is timed from the user's act (the
menu choice, the double-click reaching the script) until the editor has made
and shown the equation's window (the editor's test driver writes the
system's monotonic clock then); the requests the plug-in's process makes of
Scribus for each are counted. Writes "NOTE bench ..." lines."""
import os
import statistics
import sys
import time

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.realpath(__file__))))
sys.path.insert(0, os.path.join(SOURCE_DIR, "QX_Mac", "scribus", "tests"))
import scribus  # noqa: E402
from scribus_scenario import (Scenario, changed_equation, choose, cover_page, double_click_canvas_middle,  # noqa: E402
                              ended, post_to_driver, select_only)

ROUNDS = int(os.environ.get("VORNE_BENCH_ROUNDS", "5"))
MARK = os.path.join(os.environ["VORNE_SCENARIO_WORK"], "shown.txt")
# The verbs Scribus answers that are no request of the user's act: the
# process's heartbeat and its busy report.
BACKGROUND_VERBS = ("heartbeat", "busy")

scenario = Scenario("next:type x,save")
begin = scenario.begin
state = {"asked": [], "new": [], "edit": [], "requests": [], "item requests": []}


def prepare(shim):
    """Counts what the process asks Scribus, and notes when a double-click
    reaches the script."""
    scenario.prepare(shim)
    for verb, operation in list(shim.operations.items()):
        def counted(fields, verb=verb, operation=operation):
            if verb not in BACKGROUND_VERBS:
                state["asked"].append(verb)
            return operation(fields)
        shim.operations[verb] = counted
    send = shim.event

    def event(verb, fields):
        if verb == "doubleclick":
            state["acted"] = time.monotonic()
            state["asked"] = []
        send(verb, fields)
    shim.event = event


def shown_at():
    try:
        with open(MARK) as mark:
            return float(mark.read())
    except (OSError, ValueError):
        return None


def tell_driver(steps):
    if os.path.exists(MARK):
        os.remove(MARK)
    state["post"] = post_to_driver("next:mark %s,%s" % (MARK, steps))
    return True


def new_frame():
    width, height = scribus.getPageSize()
    state["frame"] = scribus.createImage(width * 0.1, height * 0.5, 120, 60)
    return select_only(state["frame"])


def new_equation():
    if not choose(scenario.shim, "New Equation"):
        return False
    state["acted"] = time.monotonic()
    state["asked"] = []
    return True


def shown(kind):
    at = shown_at()
    if at is None:
        return False
    state[kind].append(at - state["acted"])
    if kind == "edit":
        state["requests"].append(len(state["asked"]))
        state["item requests"].append(state["asked"].count("item"))
        state["last asked"] = list(state["asked"])
    return True


def idle():
    """The request is over and the process is back in its loop."""
    return scenario.shim.requests_under_way == 0 and not scenario.shim.working


def fit_and_select():
    cover_page("empty")
    return select_only("empty")


def report():
    def ms(values):
        return "median %.0f ms, min %.0f ms, max %.0f ms over %d" % (
            statistics.median(values) * 1000, min(values) * 1000, max(values) * 1000, len(values))
    scenario.note("bench warm New Equation (menu to editor window): " + ms(state["new"]))
    scenario.note("bench double-click to editor window: " + ms(state["edit"]))
    scenario.note("bench requests to Scribus per double-click: %r (item: %r; the last: %s)" % (
        state["requests"], state["item requests"], ", ".join(state.get("last asked", []))))
    return True


scenario.step("select the empty frame", lambda: select_only("empty"))
scenario.step("cold New Equation", lambda: choose(scenario.shim, "New Equation"))
scenario.step("placeholder in the frame", lambda: changed_equation(state, "placeholder"))
scenario.step("equation in the frame", lambda: changed_equation(state, "first"))
scenario.step("idle after the cold start", idle)
for unused in range(ROUNDS):
    scenario.step("driver told", lambda: tell_driver("close"))
    scenario.step("driver ready", lambda: ended(state["post"]))
    scenario.step("a fresh frame selected", new_frame)
    scenario.step("warm New Equation", new_equation)
    scenario.step("editor window shown", lambda: shown("new"))
    scenario.step("idle", idle)
for unused in range(ROUNDS):
    scenario.step("driver told", lambda: tell_driver("close"))
    scenario.step("driver ready", lambda: ended(state["post"]))
    scenario.step("the equation covers the page", fit_and_select)
    scenario.step("double-click", lambda: bool(state.update(click=double_click_canvas_middle())) or True)
    scenario.step("editor window shown", lambda: shown("edit"))
    scenario.step("idle", idle)
scenario.step("report", report)
