"""What every Scribus scenario shares: steps polled on Scribus's own event
loop (a step is done when it answers True), alerts recorded instead of shown,
the result and timings written to the file the test runner reads, and Scribus
quit at the end."""
import atexit
import os
import shutil
import signal
import subprocess
import sys
import time

import scribus
from PyQt5 import QtCore, QtWidgets

POLL_MS = 100
# A whole scenario, two starts of the editor included, ends within this time.
SCENARIO_SECONDS = 210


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
        # How long after the last step Scribus is told to quit.
        self.quit_delay_ms = 200
        # What a scenario noted for a failure to be understood.
        self.facts = {}
        # The questions asked before Scribus quits, and the answers the
        # scenario gives them in turn (True: quit; once used up, quit).
        self.quit_questions = []
        self.quit_answers = []

    # ---- Called by the shim
    def prepare(self, shim):
        self.shim = shim
        # The plug-in's process shows its dialogs on the virtual display; the
        # editor draws offscreen (the runner's preferences name a launcher
        # that says so).
        shim.child_environment.pop("QT_QPA_PLATFORM", None)
        if self.driver_script:
            shim.child_environment["VORNE_TEST_DRIVER_SCRIPT"] = self.driver_script
        shim.show_alert = lambda kind, text: self.alerts.append(text)
        shim.confirm_quit = self.answer_quit_question

    def answer_quit_question(self, text):
        self.quit_questions.append(text)
        return self.quit_answers.pop(0) if self.quit_answers else True

    def begin(self, shim):
        self.note("start %.2f s" % (time.monotonic() - self.started))
        self.timer.start(POLL_MS)
        stop_at_exit(self.timer)

    # ---- Building the scenario
    def step(self, name, done):
        self.steps.append((name, done))
        return self

    def note(self, text):
        self.lines.append("NOTE " + text)
        # Also in Scribus's output, which the runner shows when a run hangs.
        (sys.__stderr__ or sys.stderr).write("scenario: %s\n" % text)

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

    def write_result(self):
        with open(os.environ["VORNE_SCENARIO_RESULT"], "w") as out:
            out.write("\n".join(self.lines) + "\n")

    def passed_if_scribus_ends(self):
        """For a step that ends Scribus: the passing result is written
        first, and the scenario's own time-out overwrites it should Scribus
        stay."""
        self.lines.append("ALERTS %r" % (self.alerts,))
        self.lines.append("PASS")
        self.write_result()

    def finish(self):
        self.timer.stop()
        if self.failed is not None and self.facts:
            self.lines.append("FACTS %r" % (self.facts,))
        self.lines.append("ALERTS %r" % (self.alerts,))
        self.lines.append("FAIL " + self.failed if self.failed is not None else "PASS")
        self.write_result()
        if scribus.haveDoc():
            scribus.docChanged(False)
        QtCore.QTimer.singleShot(self.quit_delay_ms, QtWidgets.QApplication.instance().quit)
        # The editor the plug-in launched quits too (the runner ends what is left).
        peer = os.environ.get("VORNE_LINK_PEER")
        if peer and self.driver_script:
            try:
                subprocess.Popen([peer, "--post-driver", "quit"], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
            except OSError:
                pass


def stop_at_exit(timer):
    """A timer of the scenario stops as Scribus ends the interpreter (when
    it quits), as the plug-in's own do: Scribus's loop may run a moment
    longer, and nothing may call into Python then."""
    atexit.register(timer.stop)


def menu_action(shim, label):
    """The Vorne menu's action of that label once the plug-in has sent it."""
    if shim.menu is None:
        return None
    for action in shim.menu.actions():
        if action.text() == label and action.isEnabled():
            return action
    return None


def menu_action_anywhere(shim, label):
    """The same in the Vorne menu or any of its submenus."""
    menus = [shim.menu] if shim.menu is not None else []
    while menus:
        for action in menus.pop().actions():
            if action.menu() is not None:
                menus.append(action.menu())
            elif action.text() == label and action.isEnabled():
                return action
    return None


def choose(shim, label, find=menu_action):
    action = find(shim, label)
    if action is None:
        # As a user opens the menu: the plug-in then sends it up to date
        # (entries that depend on the selection), looked at on the next poll.
        if shim.menu is not None:
            shim.menu.aboutToShow.emit()
        return False
    action.trigger()
    return True


def save_as_the_user_does(shim):
    """File > Save as Ctrl+S does it: Scribus writes the document, and the
    script looks at it at once, as its hook on the menu's Save has it do."""
    if scribus.saveDoc() is False:
        raise RuntimeError("Scribus did not save the document")
    QtCore.QTimer.singleShot(0, shim.watch_after_save)
    return True


def select_only(name):
    scribus.deselectAll()
    scribus.selectObject(name)
    return True


def selected_names():
    return [scribus.getSelectedObject(i) for i in range(scribus.selectionCount())]


def image_file(name):
    return scribus.getImageFile(name)


def holds_equation(path):
    try:
        with open(path, "rb") as file:
            return b"%%QXFDataBegin" in file.read()
    except OSError:
        return False


def changed_equation(state, key, frame="empty"):
    """The frame holds an equation file other than the one remembered in
    state["file"]; it is then remembered there and under `key`."""
    path = image_file(frame)
    if path and path != state.get("file") and holds_equation(path):
        state[key] = path
        state["file"] = path
        return True
    return False


def frame_bounds(frame="empty"):
    """The frame's left, top, width and height, in the document's unit."""
    x, y = scribus.getPosition(frame)
    w, h = scribus.getSize(frame)
    return (x, y, w, h)


def placed_equation(state, key, before, frame="empty"):
    """The frame holds an equation file other than the one remembered under
    `before`; it is then remembered under `key`, with its bounds."""
    path = image_file(frame)
    if path and path != state.get(before) and holds_equation(path):
        state[key] = path
        state[key + " bounds"] = frame_bounds(frame)
        return True
    return False


def remember(state, key, make):
    """A step that does `make` once and keeps what it gave under `key`."""
    state[key] = make()
    return True


def one_request_open(scenario):
    """The plug-in has one request under way and shows no busy cursor."""
    return scenario.shim.requests_under_way == 1 and not scenario.shim.busy_cursor


def new_equation_left_open(scenario, state):
    """Steps: the empty frame selected, Vorne > New Equation, its placeholder
    in the frame and its request open in the editor, which the driver leaves
    open."""
    scenario.step("select the empty frame", lambda: select_only("empty"))
    scenario.step("Vorne > New Equation", lambda: choose(scenario.shim, "New Equation"))
    scenario.step("placeholder in the frame", lambda: changed_equation(state, "placeholder"))
    scenario.step("the equation is open in the editor", lambda: one_request_open(scenario))


def main_window():
    for widget in QtWidgets.QApplication.instance().topLevelWidgets():
        if widget.metaObject().className() == "ScribusMainWindow":
            return widget
    return None


def canvas():
    window = main_window()
    for widget in window.findChildren(QtWidgets.QWidget) if window is not None else []:
        if widget.metaObject().className() == "Canvas":
            return widget
    return None


def cover_page(name):
    """Makes the frame cover the middle of the page and the page fit the
    view, so that the middle of the canvas lies on the frame."""
    width, height = scribus.getPageSize()
    scribus.moveObjectAbs(width * 0.1, height * 0.1, name)
    scribus.sizeObject(width * 0.8, height * 0.8, name)
    # The scripter's marker for "zoom to fit".
    scribus.zoomDocument(-100.0)


def double_click_canvas_middle():
    """A real double-click through the X server (XTEST) in the middle of the
    canvas; the process that makes it, which the caller waits for."""
    widget = canvas()
    if widget is None or shutil.which("xdotool") is None:
        raise RuntimeError("no canvas or no xdotool")
    middle = widget.mapToGlobal(QtCore.QPoint(widget.width() // 2, widget.height() // 2))
    # Two clicks 80 ms apart: well inside any double-click interval.
    return subprocess.Popen(["xdotool", "mousemove", "--sync", str(middle.x()), str(middle.y()), "click", "--repeat",
                             "2", "--delay", "80", "1"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def post_to_driver(script):
    """Hands the editor's test driver a script over the session bus; the
    process that posts it, which the caller waits for."""
    return subprocess.Popen([os.environ["VORNE_LINK_PEER"], "--post-driver", script], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def ended(process):
    return process.poll() is not None


def kill_our_editor():
    """Kills the editor of this scenario (the one whose environment names
    this scenario's work folder; other scenarios may run beside it). True
    when one was killed."""
    editor = os.path.realpath(os.environ["VORNE_EDITOR"])
    mark = ("VORNE_SCENARIO_WORK=" + os.environ["VORNE_SCENARIO_WORK"]).encode()
    killed = False
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.path.realpath("/proc/%s/exe" % entry) != editor:
                continue
            with open("/proc/%s/environ" % entry, "rb") as file:
                if mark not in file.read().split(b"\0"):
                    continue
            os.kill(int(entry), signal.SIGKILL)
            killed = True
        except OSError:
            continue
    return killed


def document_changed():
    """Whether Scribus takes the document in front for changed since its last
    save (what makes it ask before closing): its window title then ends
    with a star."""
    window = main_window()
    return window is not None and window.windowTitle().rstrip("]").endswith("*")
