"""Scribus quit while an equation is open in the editor: the quit says so
first. Cancel keeps Scribus, the document and the open request as they were
(the equation still comes back into its frame); a second equation left open,
"Quit Anyway" lets Scribus end. What the editor does with an equation whose
layout program has gone (it keeps it as a document of its own) is the
editor's own test."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from PyQt5 import QtCore  # noqa: E402
from scribus_scenario import (Scenario, choose, ended, holds_equation, image_file, main_window,  # noqa: E402
                              new_equation_left_open, one_request_open, post_to_driver, remember,
                              save_as_the_user_does, select_only)

# The first equation stays open in the editor: typed, not saved.
scenario = Scenario("next:type x^2")
prepare = scenario.prepare
begin = scenario.begin
state = {}
OPEN_WORDS = "still open in the equation editor"


def quit_refused():
    """File > Quit (the main window's close), answered Cancel."""
    scenario.quit_answers.append(False)
    main_window().close()
    if len(scenario.quit_questions) != 1 or OPEN_WORDS not in scenario.quit_questions[0]:
        scenario.fail("the quit asked %r" % (scenario.quit_questions,))
    return True


def still_running():
    window = main_window()
    if window is None or not window.isVisible() or not scribus.haveDoc():
        scenario.fail("Scribus or its document went away after Cancel")
    return True


def result_placed():
    path = image_file("empty")
    if path and path != state["placeholder"] and holds_equation(path):
        scenario.lines.append("RESULT " + path)
        scenario.lines.append("EXPECT x 2 y")
        return True
    return False


def quit_anyway():
    """The scenario passed if Scribus now ends."""
    scenario.passed_if_scribus_ends()
    scenario.quit_answers.append(True)
    # Saved first, so that Scribus's own question about unsaved changes does
    # not stand between the quit and its end.
    save_as_the_user_does(scenario.shim)
    # Closed once this step has returned: the scenario's own time-out then
    # still runs should the quit be held.
    QtCore.QTimer.singleShot(0, main_window().close)
    return True


new_equation_left_open(scenario, state)
scenario.step("File > Quit, Cancel", quit_refused)
scenario.step("Scribus still runs", still_running)
scenario.step("driver told to finish the open equation", lambda: remember(state, "post", lambda: post_to_driver("open:type y,save")))
scenario.step("driver told", lambda: ended(state["post"]))
scenario.step("the open equation came back into its frame", result_placed)
scenario.step("driver told to keep the next equation open", lambda: remember(state, "post", lambda: post_to_driver("next:type z")))
scenario.step("driver told again", lambda: ended(state["post"]))
scenario.step("select the frame again", lambda: select_only("empty"))
scenario.step("Vorne > Edit Equation", lambda: choose(scenario.shim, "Edit Equation"))
scenario.step("that equation is open in the editor", lambda: one_request_open(scenario))
scenario.step("File > Quit, Quit Anyway", quit_anyway)
# Ended by the quit above; should it not come, the scenario fails in time.
scenario.step("Scribus ended", lambda: False)
