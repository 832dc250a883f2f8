"""The plug-in's preferences dialog, shown by the plug-in's own process on
the virtual display: with an equation selected, Vorne > Preferences... opens
it (the embed box off and disabled: Scribus only links pictures). While it
waits for the user longer than the script's silence limit, the process keeps
its heartbeat (it is not restarted), and Export Equations... chosen meanwhile
waits until the dialog has closed; then it runs, with a folder chooser that
takes the user longer than that limit too. A click on the disabled embed box
changes nothing, one on the preview box turns it off, OK saves both into the
plug-in's preference file. Opened again, its Choose… button for the editor
asks the script's file chooser with the plug-in's caption; Escape then closes
it and nothing is written."""
import glob
import os
import shutil
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from PyQt5 import QtCore, QtWidgets  # noqa: E402
from scribus_scenario import Scenario, choose, ended, select_only  # noqa: E402

WORK = os.environ["VORNE_SCENARIO_WORK"]
EXPORT_FOLDER = os.path.join(WORK, "exported")
PREFERENCES = os.path.join(os.environ["QX_HOME"], ".config", "Quorvitex", "Quorvitex Plug-in.pref")
SCREENSHOT = os.path.join(WORK, "preferences-dialog.png")
DIALOG_TITLE = "Quorvitex Plug-in Preferences"
EXPORT_SUMMARY = "Equations exported: 1"
EPS_FOLDER_MISSING = "No EPS folder is set"
# Longer than the script's five seconds of silence that mean a hang.
USER_SECONDS = 7.0
# Where the controls lie in the dialog (its window description: 16-pixel
# margins, 28-pixel rows, 22-pixel fields, a 520 by 490 window).
EMBED_BOX = (40, 91)
PREVIEW_BOX = (40, 175)
OK_BUTTON = (460, 463)
CHOOSE_APPLICATION_BUTTON = (460, 55)
APPLICATION_CAPTION = "Choose the Quorvitex application."
# The preference file: a 32-bit version, then 16-bit flags, the embed flag
# first and "results beside the document" fourth; the preview flag ends it.
EMBED_OFFSET = 4
BESIDE_OFFSET = 10

scenario = Scenario(None)
begin = scenario.begin
state = {"xdotool": None}


def slow_chooser():
    """The user takes longer than the silence limit to choose the folder."""
    loop = QtCore.QEventLoop()
    QtCore.QTimer.singleShot(int(USER_SECONDS * 1000), loop.quit)
    loop.exec_()
    state["chooser answered"] = time.monotonic()
    return EXPORT_FOLDER


def prepare(shim):
    scenario.prepare(shim)
    os.makedirs(EXPORT_FOLDER)
    shim.choose_folder = slow_chooser
    shim.choose_application = application_chooser


def flag(data, offset):
    return struct.unpack_from(">h", data, offset)[0]


def preferences():
    with open(PREFERENCES, "rb") as file:
        return file.read()


def application_chooser(message):
    """The user picks a program; the caption the chooser showed is kept."""
    state["application caption"] = message
    return "/usr/bin/true"


def application_asked():
    caption = state.get("application caption")
    if caption is None:
        return False
    if caption != APPLICATION_CAPTION:
        scenario.fail("the editor's chooser showed %r" % caption)
    return True


def xdotool(*arguments):
    """Runs xdotool without waiting: the step looks at it on later polls."""
    return subprocess.Popen(["xdotool"] + list(arguments), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)


def run_then(arguments, done):
    """One xdotool run per step: started on the first poll, its output handed
    to `done` once it has ended."""
    if state["xdotool"] is None:
        state["xdotool"] = xdotool(*arguments)
        return False
    process = state["xdotool"]
    if not ended(process):
        return False
    state["xdotool"] = None
    return done(process.stdout.read().decode().split())


def equation_in_frame():
    if "render" not in state:
        eps = os.path.join(WORK, "linear.eps")
        state["eps"] = eps
        state["render"] = subprocess.Popen([os.environ["VORNE_QXRENDER"],
                                            os.path.join(os.environ["VORNE_EXAMPLES"], "01-linear.qxf"), eps])
        return False
    if not ended(state["render"]):
        return False
    if state["render"].returncode != 0:
        scenario.fail("qxrender did not write the equation EPS")
        return False
    scribus.loadImage(state["eps"], "empty")
    scribus.setScaleImageToFrame(True, True, "empty")
    state["preferences"] = preferences()
    return select_only("empty")


def dialog_shown():
    def found(ids):
        if not ids:
            return False
        state["window"] = ids[0]
        state["shown"] = time.monotonic()
        state["pid"] = scenario.shim.process.pid
        return True
    return run_then(["search", "--onlyvisible", "--name", "^%s$" % DIALOG_TITLE], found)


def screenshot():
    # Let the dialog draw, then take the whole virtual screen once.
    if time.monotonic() - state["shown"] < 1.0:
        return False
    picture = QtWidgets.QApplication.primaryScreen().grabWindow(0)
    if not picture.save(SCREENSHOT, "PNG"):
        scenario.fail("no screenshot")
    scenario.note("screenshot " + SCREENSHOT)
    return True


def choose_export():
    state["alerts while up"] = len(scenario.alerts)
    return choose(scenario.shim, "Export Equations...")


def user_looks_long():
    """The dialog stays up past the silence limit; the process is the same
    one, the export waits and nothing was written."""
    shim = scenario.shim
    if shim.disabled or shim.process is None or shim.process.pid != state["pid"]:
        scenario.fail("the plug-in's process was taken for hung while its dialog was up")
    if len(scenario.alerts) != state["alerts while up"] or glob.glob(os.path.join(EXPORT_FOLDER, "*")):
        scenario.fail("the export ran while the dialog was up: %r" % (scenario.alerts,))
    if preferences() != state["preferences"]:
        scenario.fail("the preferences were written while the dialog was up")
    return time.monotonic() - state["shown"] > USER_SECONDS


def click(point):
    x, y = point
    return lambda: run_then(["mousemove", "--window", state["window"], str(x), str(y), "click", "1"],
                            lambda words: True)


def preferences_saved():
    data = preferences()
    if data == state["preferences"]:
        return False
    before = state["preferences"]
    if flag(data, EMBED_OFFSET) != 0:
        scenario.fail("the disabled embed box was turned on")
    if flag(data, len(data) - 2) != 0 or flag(before, len(before) - 2) != 1:
        scenario.fail("the preview box was not turned off")
    # No EPS folder is named, so the results go beside the document, as an alert says.
    if flag(data, BESIDE_OFFSET) != 1:
        scenario.fail("the results are not kept beside the document")
    state["preferences"] = data
    return True


def exported_after_the_dialog():
    if not any(EXPORT_SUMMARY in text for text in scenario.alerts):
        return False
    files = [os.path.basename(f) for f in glob.glob(os.path.join(EXPORT_FOLDER, "*.eps"))]
    if files != ["linear.eps"]:
        scenario.fail("exported %r" % files)
    texts = scenario.alerts[state["alerts while up"]:]
    if len(texts) != 2 or EPS_FOLDER_MISSING not in texts[0]:
        scenario.fail("expected the EPS folder alert, then the export summary: %r" % texts)
    shim = scenario.shim
    if shim.disabled or shim.process.pid != state["pid"] or shim.restarts_left != 1:
        scenario.fail("the plug-in's process was restarted while the user chose a folder")
    return True


def dialog_gone():
    return run_then(["search", "--onlyvisible", "--name", "^%s$" % DIALOG_TITLE], lambda ids: not ids)


def escape():
    window = state["window"]
    return run_then(["windowfocus", "--sync", window, "key", "--clearmodifiers", "Escape"], lambda words: True)


def nothing_written():
    if preferences() != state["preferences"]:
        scenario.fail("Escape wrote the preferences")
    return True


scenario.step("an equation in the frame, selected", equation_in_frame)
scenario.step("Vorne > Preferences...", lambda: choose(scenario.shim, "Preferences..."))
scenario.step("the dialog shows", dialog_shown)
scenario.step("a screenshot", screenshot)
scenario.step("Vorne > Export Equations... while it is up", choose_export)
scenario.step("the user looks at the dialog for %d s" % USER_SECONDS, user_looks_long)
scenario.step("a click on the disabled embed box", click(EMBED_BOX))
scenario.step("a click on the preview box", click(PREVIEW_BOX))
scenario.step("OK", click(OK_BUTTON))
scenario.step("the preferences are saved", preferences_saved)
scenario.step("the export runs after the dialog", exported_after_the_dialog)
scenario.step("Vorne > Preferences... again", lambda: choose(scenario.shim, "Preferences..."))
scenario.step("the dialog shows again", dialog_shown)
scenario.step("Choose… for the editor", click(CHOOSE_APPLICATION_BUTTON))
scenario.step("the script's chooser was asked", application_asked)
scenario.step("Escape", escape)
scenario.step("the dialog is gone", dialog_gone)
scenario.step("nothing was written", nothing_written)
