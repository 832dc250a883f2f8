"""The steps shared by the scenarios that quit Scribus after a new
document's first save: a new, untitled document, a new equation typed into
its frame (its file in the temporary result folder), File > Save As to a new
name, then Ctrl+Q, pressed through the X server as a user does (it waits in
the X queue for whichever event loop Scribus runs next, a busy one's own
included). Scribus's question about unsaved changes, should it come, is
answered "discard" (the document's last save stands)."""
import os
import shutil
import subprocess
import time

import scribus
from PyQt5 import QtCore, QtWidgets
from scribus_scenario import choose, holds_equation, image_file, main_window, select_only, stop_at_exit

FRAME = "fresh"
# How often an open question of Scribus is looked for.
QUESTION_POLL_MS = 50


def saved_path():
    return os.path.join(os.environ["VORNE_SCENARIO_WORK"], "fresh", "fresh.sla")


def new_document():
    scribus.newDocument(scribus.PAPER_A4, (20, 20, 20, 20), scribus.PORTRAIT, 1, scribus.UNIT_POINTS,
                        scribus.PAGE_1, 0, 1)
    scribus.createImage(100, 100, 120, 60, FRAME)
    return True


def answer_questions_with_discard():
    """Scribus's own question before closing a changed document, answered
    as a user in a hurry does."""
    question = QtWidgets.QApplication.activeModalWidget()
    if isinstance(question, QtWidgets.QMessageBox):
        for button in question.buttons():
            if question.buttonRole(button) == QtWidgets.QMessageBox.DestructiveRole:
                button.click()


def press_quit(after_seconds):
    """Ctrl+Q into Scribus's main window, from a process of its own after
    that many seconds whatever Scribus is busy with meanwhile."""
    window = main_window()
    if shutil.which("xdotool") is None:
        raise RuntimeError("no xdotool")
    window.raise_()
    window.activateWindow()
    subprocess.Popen(["sh", "-c", 'sleep "$1"; exec xdotool key --clearmodifiers ctrl+q', "quit",
                      "%.3f" % after_seconds], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def steps(scenario, state, quit_when=None, quit_after_save_seconds=None):
    """Adds the steps. Ctrl+Q comes that many seconds after the save
    returned, or else once `quit_when(state)` answers True."""
    def placed(key, before):
        path = image_file(FRAME)
        if path and path != state.get(before) and holds_equation(path):
            state[key] = path
            return True
        return False

    def save_first_time():
        os.makedirs(os.path.dirname(saved_path()), exist_ok=True)
        scribus.saveDocAs(saved_path())
        # As the script's hook on the menu's Save As does.
        QtCore.QTimer.singleShot(0, scenario.shim.watch_after_save)
        state["saved at"] = time.monotonic()
        if quit_after_save_seconds is not None:
            quit_pressed()
            press_quit(quit_after_save_seconds)
        return True

    def quit_pressed():
        scenario.passed_if_scribus_ends()
        state["answerer"] = QtCore.QTimer()
        state["answerer"].timeout.connect(answer_questions_with_discard)
        state["answerer"].start(QUESTION_POLL_MS)
        stop_at_exit(state["answerer"])

    def choose_quit():
        if not quit_when(state):
            return False
        quit_pressed()
        press_quit(0)
        return True

    scenario.step("a new document", new_document)
    scenario.step("select its frame", lambda: select_only(FRAME))
    scenario.step("Vorne > New Equation", lambda: choose(scenario.shim, "New Equation"))
    scenario.step("placeholder in the frame", lambda: placed("placeholder", None))
    scenario.step("result in the frame", lambda: placed("temporary", "placeholder"))
    scenario.step("first save, under a new name", save_first_time)
    if quit_when is not None:
        scenario.step("Ctrl+Q", choose_quit)
    # Ended by the quit above; should it not come, the scenario fails in time.
    scenario.step("Scribus ended", lambda: False)
