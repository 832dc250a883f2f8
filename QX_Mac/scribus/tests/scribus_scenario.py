"""What every Scribus scenario shares: steps polled on Scribus's own event
loop (a step is done when it answers True), alerts recorded instead of shown,
the result and timings written to the file the test runner reads, and Scribus
quit at the end."""
import os
import subprocess
import sys
import time

import scribus
from PyQt5 import QtCore, QtWidgets

POLL_MS = 100
# A whole scenario, the editor's start included, ends within this time.
SCENARIO_SECONDS = 150


class Scenario:
    def __init__(self, driver_script):
        self.driver_script = driver_script
        self.steps = []
        self.alerts = []
        self.lines = []
        self.failed = None
        self.started = time.monotonic()
        self.step_started = self.started
        self.timer = QtCore.QTimer()
        self.timer.timeout.connect(self.poll)
        self.shim = None

    # ---- Called by the shim
    def prepare(self, shim):
        self.shim = shim
        shim.child_environment["QT_QPA_PLATFORM"] = "offscreen"
        if self.driver_script:
            shim.child_environment["VORNE_TEST_DRIVER_SCRIPT"] = self.driver_script
        shim.show_alert = lambda kind, text: self.alerts.append(text)

    def begin(self, shim):
        self.note("start %.2f s" % (time.monotonic() - self.started))
        self.timer.start(POLL_MS)

    # ---- Building the scenario
    def step(self, name, done):
        self.steps.append((name, done))
        return self

    def note(self, text):
        self.lines.append("NOTE " + text)

    def fail(self, text):
        if self.failed is None:
            self.failed = text

    def poll(self):
        if self.failed is None and self.steps:
            name, done = self.steps[0]
            try:
                finished = done()
            except Exception as error:
                self.fail("%s: %s" % (name, error))
                finished = False
            if finished:
                self.note("%s %.2f s" % (name, time.monotonic() - self.step_started))
                self.steps.pop(0)
                self.step_started = time.monotonic()
            elif time.monotonic() - self.started > SCENARIO_SECONDS:
                self.fail("%s did not happen within %d s" % (name, SCENARIO_SECONDS))
        if self.failed is not None or not self.steps:
            self.finish()

    def finish(self):
        self.timer.stop()
        self.lines.append("ALERTS %r" % (self.alerts,))
        self.lines.append("FAIL " + self.failed if self.failed is not None else "PASS")
        with open(os.environ["VORNE_SCENARIO_RESULT"], "w") as out:
            out.write("\n".join(self.lines) + "\n")
        if scribus.haveDoc():
            scribus.docChanged(False)
        QtCore.QTimer.singleShot(200, QtWidgets.QApplication.instance().quit)
        # The editor the plug-in launched quits too (the runner ends what is left).
        peer = os.environ.get("VORNE_LINK_PEER")
        if peer and self.driver_script:
            try:
                subprocess.Popen([peer, "--post-driver", "quit"], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
            except OSError:
                pass


def menu_action(shim, label):
    """The Vorne menu's action of that label once the plug-in has sent it."""
    if shim.menu is None:
        return None
    for action in shim.menu.actions():
        if action.text() == label and action.isEnabled():
            return action
    return None


def choose(shim, label):
    action = menu_action(shim, label)
    if action is None:
        return False
    action.trigger()
    return True


def select_only(name):
    scribus.deselectAll()
    scribus.selectObject(name)
    return True


def image_file(name):
    return scribus.getImageFile(name)


def holds_equation(path):
    try:
        with open(path, "rb") as file:
            return b"%%QXFDataBegin" in file.read()
    except OSError:
        return False
