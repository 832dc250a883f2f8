"""Only what changes the document marks it changed: after the plug-in's
start, after a save and its clean-up (the document measured in
millimetres, while the plug-in measures in points), while an equation is
merely open in the editor after a double-click, and once the editor's
window is closed with nothing changed, Scribus does not take the document
for changed (it would ask "changed since the last save" on closing for
nothing), and no busy cursor is left once the plug-in is done. Each request the plug-in made that left the
document changed is noted for the failure. The Vorne menu is in Scribus's
Item menu too (a narrow window's menu bar hides the menu itself)."""
import os
import sys
import time

from PyQt5 import QtWidgets

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from scribus_scenario import (Scenario, changed_equation, choose, cover_page, document_changed,  # noqa: E402
                              double_click_canvas_middle, ended, main_window, post_to_driver, remember,
                              save_as_the_user_does, select_only)

RUNNER_CLEAN_UP_ON_SAVE = True
# Long past a save's clean-up and an edit's first requests on a quiet machine.
SETTLE_SECONDS = 3.0

scenario = Scenario("next:type x^2,save")
begin = scenario.begin
state = {"changed by": []}


def prepare(shim):
    """Notes each request after which the document was changed and was not
    before."""
    scenario.prepare(shim)
    answer = shim.answer

    def noted(verb, fields):
        before = document_changed()
        answer(verb, fields)
        if not before and document_changed():
            state["changed by"].append(verb)
    shim.answer = noted


def settled(key):
    return time.monotonic() - state.setdefault(key, time.monotonic()) >= SETTLE_SECONDS


def unchanged(when):
    """Also no busy cursor is left once the plug-in's work is done."""
    if document_changed():
        scenario.fail("the document is marked changed %s (by the requests %r)" % (when, state["changed by"]))
    if QtWidgets.QApplication.overrideCursor() is not None:
        scenario.fail("the busy cursor is still shown %s" % when)
    return True


def fit_and_select():
    cover_page("empty")
    return select_only("empty")


def save():
    state["changed by"] = []
    return save_as_the_user_does(scenario.shim)


def editor_has_it():
    scenario.facts["status"] = scenario.shim.status_text
    return "one equation is open" in scenario.shim.status_text


def in_millimetres_and_saved():
    """Measured in millimetres, as many users' documents are."""
    scribus.setUnit(scribus.UNIT_MILLIMETERS)
    return save()


scenario.step("the plug-in's menu is up", lambda: scenario.shim.menu is not None and bool(scenario.shim.menu_entries))
scenario.step("the document in millimetres, saved", in_millimetres_and_saved)
scenario.step("a while after the start", lambda: settled("start"))
scenario.step("unchanged after the start", lambda: unchanged("after the plug-in started"))
scenario.step("frame over the page, selected", fit_and_select)
scenario.step("Vorne > New Equation", lambda: choose(scenario.shim, "New Equation"))
scenario.step("placeholder in the frame", lambda: changed_equation(state, "placeholder"))
scenario.step("result in the frame", lambda: changed_equation(state, "first"))
scenario.step("page fitted, frame selected", fit_and_select)
scenario.step("File > Save", save)
scenario.step("a while after the save", lambda: settled("save"))
scenario.step("unchanged after the save", lambda: unchanged("after a save and its clean-up"))
# The running editor keeps the next document open, unchanged.
scenario.step("driver told to keep the next edit open", lambda: remember(state, "post", lambda: post_to_driver("next:")))
scenario.step("driver told", lambda: ended(state["post"]))
scenario.step("page fitted, frame selected again", fit_and_select)
scenario.step("double-click the equation", lambda: remember(state, "click", double_click_canvas_middle))
scenario.step("the editor has the equation", editor_has_it)
scenario.step("a while after the opening", lambda: settled("open"))
scenario.step("unchanged while the equation is open", lambda: unchanged("while an equation is open in the editor"))


def in_the_item_menu():
    """Where a narrow window's menu bar still shows it."""
    for action in main_window().menuBar().actions():
        if action.text().replace("&", "") == "Item" and action.menu() is not None:
            if any(entry.menu() is scenario.shim.menu for entry in action.menu().actions()):
                return True
    scenario.fail("the Item menu holds no Vorne menu")
    return True


scenario.step("the Vorne menu is in the Item menu too", in_the_item_menu)
scenario.step("driver told to close it", lambda: remember(state, "post", lambda: post_to_driver("open:close")))
scenario.step("driver told again", lambda: ended(state["post"]))
scenario.step("the editor closed it", lambda: scenario.shim.requests_under_way == 0)
scenario.step("a while after the close", lambda: settled("close"))
scenario.step("unchanged after the editor's window closed unchanged",
              lambda: unchanged("after the equation's window was closed with nothing changed"))
