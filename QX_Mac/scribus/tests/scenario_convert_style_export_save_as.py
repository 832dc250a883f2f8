"""The roads that need no typing, in one Scribus session: a picture with
equation data converted to an equation; a style set from the Vorne menu
applied to it; a new equation beside it; every equation exported into the
folder the chooser answers; and the document saved under a new name in a new
folder, after which its equation files lie in "<name>.eqdb" beside it, the
frames show them and the saved file names them."""
import glob
import os
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from scribus_scenario import (Scenario, choose, holds_equation, image_file, menu_action_anywhere,  # noqa: E402
                              select_only)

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
