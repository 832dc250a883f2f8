"""The roads that need no typing, in one Scribus session: a picture with
equation data converted to an equation; a style set from the Vorne menu
applied to it; a new equation beside it; every equation exported into the
folder the chooser answers; and the document saved under a new name in a new
folder, after which its equation files lie in "<name>.eqdb" beside it, the
frames show them and the saved file names them. Bringing another open
document to the front, and closing it, is no save under a new name."""
import glob
import os
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from PyQt5 import QtWidgets  # noqa: E402
from scribus_scenario import (Scenario, choose, holds_equation, image_file, main_window,  # noqa: E402
                              menu_action_anywhere, select_only)

WORK = os.environ["VORNE_SCENARIO_WORK"]
EXPORT_FOLDER = os.path.join(WORK, "exported")
SAVED_AS = os.path.join(WORK, "moved", "renamed.sla")
STYLE_SET = "Bigger.QXS"
# The style set's full size (points), other than the example's 14.
STYLE_SET_SIZE = "\\SIZE(0,3,24)"
EXPORT_SUMMARY = "Equations exported: 2"

scenario = Scenario("next:type x^2,save")
begin = scenario.begin
state = {}
# The script looks at the documents once a second; two looks are enough.
WATCH_SECONDS = 2.5


def write_style_set():
    """A style set in the editor's style-set folder of the test's home: the
    example's settings with a larger full size."""
    documents = os.environ.get("XDG_DOCUMENTS_DIR") or os.path.join(os.environ["QX_HOME"], "Documents")
    folder = os.path.join(documents, "Quorvitex User Data3", "StyleSets")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(os.environ["VORNE_EXAMPLES"], "01-linear.qxf"), "rb") as file:
        text = file.read()
    settings = text[:text.index(b"\\CONTENT")].replace(b"\\SIZE(0,3,14)", STYLE_SET_SIZE.encode())
    with open(os.path.join(folder, STYLE_SET), "wb") as file:
        file.write(settings)


def prepare(shim):
    scenario.prepare(shim)
    send = shim.event

    def event(verb, fields):
        state.setdefault(verb, 0)
        state[verb] += 1
        send(verb, fields)
    shim.event = event
    os.makedirs(EXPORT_FOLDER)
    os.makedirs(os.path.dirname(SAVED_AS))
    shim.choose_folder = lambda: EXPORT_FOLDER


write_style_set()


def new_file(frame, key):
    """The frame holds an equation file other than the one remembered."""
    path = image_file(frame)
    if path and path != state.get(frame) and holds_equation(path):
        state[frame] = path
        state[key] = path
        return True
    return False


def converted():
    if not new_file("picture", "converted"):
        return False
    scenario.lines.append("RESULT " + state["converted"])
    scenario.lines.append("EXPECT y mx c")
    return True


def styled():
    if not new_file("picture", "styled"):
        return False
    scenario.lines.append("RESULT " + state["styled"])
    scenario.lines.append("EXPECT y mx c " + STYLE_SET_SIZE)
    return True


def new_equation():
    if not new_file("empty", "new"):
        return False
    return image_file("empty") != state.get("placeholder")


def placeholder():
    path = image_file("empty")
    if path and holds_equation(path):
        state["placeholder"] = path
        state["empty"] = path
        return True
    return False


def exported():
    if not any(EXPORT_SUMMARY in text for text in scenario.alerts):
        return False
    # Each equation file's preview picture goes with it (".eps.rsrc").
    files = sorted(glob.glob(os.path.join(EXPORT_FOLDER, "*.eps")))
    names = sorted(os.path.basename(state[frame]) for frame in ("picture", "empty"))
    if sorted(os.path.basename(f) for f in files) != names:
        scenario.fail("exported %r, expected %r" % (files, names))
    for path in files:
        if not holds_equation(path):
            scenario.fail("the exported %s holds no equation" % path)
    return True


def save_as():
    scribus.saveDocAs(SAVED_AS)
    return True


def saved_names():
    """The picture files the saved document names, absolute."""
    try:
        tree = ElementTree.parse(SAVED_AS)
    except (ElementTree.ParseError, OSError):
        return None
    folder = os.path.dirname(SAVED_AS)
    return sorted(os.path.normpath(os.path.join(folder, item.get("PFILE")))
                  for item in tree.iter("PAGEOBJECT") if item.get("PFILE"))


def moved():
    folder = os.path.splitext(SAVED_AS)[0] + ".eqdb"
    frames = [image_file("picture"), image_file("empty")]
    if any(os.path.dirname(path) != folder for path in frames):
        return False
    if saved_names() != sorted(frames):
        return False
    for frame, path in zip(("picture", "empty"), frames):
        if not holds_equation(path) or os.path.basename(path) != os.path.basename(state[frame]):
            scenario.fail("%s is not the copy of %s" % (path, state[frame]))
    return True


def front_window(title_part):
    """Brings the window whose title holds the text to the front, as a click on it does."""
    area = main_window().findChild(QtWidgets.QMdiArea)
    for sub in area.subWindowList():
        if title_part in sub.windowTitle():
            area.setActiveSubWindow(sub)
            return True
    return False


def second_document():
    scribus.newDocument(scribus.PAPER_A4, (20, 20, 20, 20), scribus.PORTRAIT, 1, scribus.UNIT_POINTS, scribus.PAGE_1,
                        0, 1)
    state["second"] = scribus.getDocName()
    return True


def in_front(name):
    return scribus.getDocName() == name


def only_one_save_as():
    """After two looks of the watch: the one real save under a new name."""
    started = state.setdefault("look from %d" % len(scenario.steps), time.monotonic())
    if time.monotonic() - started < WATCH_SECONDS:
        return False
    if state.get("savedas") != 1:
        scenario.fail("saves under a new name reported: %r" % state.get("savedas"))
    return True


def close_second():
    scribus.closeDoc()
    return True


scenario.step("select the picture", lambda: select_only("picture"))
scenario.step("Vorne > Convert to Equation", lambda: choose(scenario.shim, "Convert to Equation"))
scenario.step("an equation in the picture's frame", converted)
scenario.step("select it again", lambda: select_only("picture"))
scenario.step("Vorne > Apply Style Set > " + STYLE_SET, lambda: choose(scenario.shim, STYLE_SET, menu_action_anywhere))
scenario.step("the styled equation in the frame", styled)
scenario.step("select the empty frame", lambda: select_only("empty"))
scenario.step("Vorne > New Equation", lambda: choose(scenario.shim, "New Equation"))
scenario.step("placeholder in the frame", placeholder)
scenario.step("new equation in the frame", new_equation)
scenario.step("Vorne > Export Equations...", lambda: choose(scenario.shim, "Export Equations..."))
scenario.step("one file per equation in the chosen folder", exported)
scenario.step("save as into a new folder", save_as)
scenario.step("files copied beside it, relinked and named by the saved file", moved)
scenario.step("a second document", second_document)
scenario.step("the first in front again", lambda: front_window(os.path.basename(SAVED_AS)))
scenario.step("it is in front", lambda: in_front(SAVED_AS))
scenario.step("switching is no save as", only_one_save_as)
scenario.step("the second in front", lambda: front_window(state["second"]))
scenario.step("close the second", close_second)
scenario.step("closing is no save as", only_one_save_as)
