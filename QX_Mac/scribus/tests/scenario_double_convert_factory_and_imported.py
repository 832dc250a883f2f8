"""Convert to Equation chosen twice on one picture: the second is refused
with a word while the first runs (the converted equation is open in the
editor, whose driver saves it), and the frame changes once. A style set and
then Apply Style Set > Factory Settings on the converted equation each give
it a new file. A copy of that
equation placed with Scribus's own image import (a frame the plug-in never
saw, without its attribute) opens on a real double-click, and the editor's
change comes back into that frame."""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from scribus_scenario import (Scenario, choose, cover_page, double_click_canvas_middle, ended,  # noqa: E402
                              holds_equation, image_file, menu_action, menu_action_anywhere, post_to_driver, remember,
                              select_only)

WORK = os.environ["VORNE_SCENARIO_WORK"]
IMPORTED = "imported"
UNDER_WAY = "still working on this equation"
# A second conversion, had it been made, would have come by then.
SECOND_RESULT_WAIT_SECONDS = 3.0

STYLE_SET = "Bigger.QXS"
# The style set's full size (points), other than the example's 14.
STYLE_SET_SIZE = "\\SIZE(0,3,24)"

# The converted equation opens in the editor, which saves it with a change.
scenario = Scenario("next:type 0,save")
begin = scenario.begin
state = {"double-clicks sent": 0, "files": []}


def prepare(shim):
    scenario.prepare(shim)
    send = shim.event

    def event(verb, fields):
        if verb == "doubleclick":
            state["double-clicks sent"] += 1
        send(verb, fields)
    shim.event = event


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


write_style_set()


def convert_twice():
    action = menu_action(scenario.shim, "Convert to Equation")
    if action is None:
        scenario.shim.menu.aboutToShow.emit()
        return False
    action.trigger()
    action.trigger()
    return True


def alerted(words):
    return any(words in text for text in scenario.alerts)


def new_file(frame, key):
    path = image_file(frame)
    if path and path != state.get(frame) and holds_equation(path):
        state[frame] = path
        state[key] = path
        state["files"].append(path)
        return True
    return False


def converted_once():
    seen = state.setdefault("converted at", time.monotonic())
    if time.monotonic() - seen < SECOND_RESULT_WAIT_SECONDS:
        return False
    if image_file("picture") != state["converted"]:
        scenario.fail("a second conversion replaced %s by %s" % (state["converted"], image_file("picture")))
    return True


def styled():
    if not new_file("picture", "styled"):
        return False
    scenario.lines.append("RESULT " + state["styled"])
    scenario.lines.append("EXPECT y mx c " + STYLE_SET_SIZE)
    return True


def factory():
    if not new_file("picture", "factory"):
        return False
    scenario.lines.append("RESULT " + state["factory"])
    scenario.lines.append("EXPECT y mx c")
    return True


def import_copy():
    """As a user places an equation file with File > Import > Get Image."""
    folder = os.path.join(WORK, "elsewhere")
    os.makedirs(folder)
    copy = os.path.join(folder, "equation.eps")
    shutil.copyfile(state["factory"], copy)
    scribus.createImage(100, 100, 200, 100, IMPORTED)
    scribus.loadImage(copy, IMPORTED)
    state[IMPORTED] = image_file(IMPORTED)
    cover_page(IMPORTED)
    if any(a.get("Name") == "vorne-id" for a in scribus.getObjectAttributes(IMPORTED)):
        scenario.fail("the imported frame already carries the plug-in's attribute")
    return select_only(IMPORTED)


def waited(key):
    return ended(state[key])


def double_clicks_sent(count):
    return state["double-clicks sent"] >= count


def edited():
    if not new_file(IMPORTED, "edited"):
        return False
    scenario.lines.append("RESULT " + state["edited"])
    scenario.lines.append("EXPECT y mx c 7")
    return True


scenario.step("select the picture", lambda: select_only("picture"))
scenario.step("Vorne > Convert to Equation, twice", convert_twice)
scenario.step("the second is refused while the first runs", lambda: alerted(UNDER_WAY))
scenario.step("an equation in the picture's frame", lambda: new_file("picture", "converted"))
scenario.step("the frame changed once", converted_once)
scenario.step("select it again", lambda: select_only("picture"))
scenario.step("Vorne > Apply Style Set > " + STYLE_SET, lambda: choose(scenario.shim, STYLE_SET, menu_action_anywhere))
scenario.step("the styled equation in the frame", styled)
scenario.step("select it once more", lambda: select_only("picture"))
scenario.step("Vorne > Apply Style Set > Factory Settings",
              lambda: choose(scenario.shim, "Factory Settings", menu_action_anywhere))
scenario.step("the equation with factory settings in the frame", factory)
scenario.step("a copy placed by Scribus's own import, selected", import_copy)
scenario.step("driver told to change the next equation", lambda: remember(state, "post", lambda: post_to_driver(
    "next:type 7,save")))
scenario.step("driver told", lambda: waited("post"))
scenario.step("double-click the imported equation", lambda: remember(state, "click", double_click_canvas_middle))
scenario.step("the script took it as an equation's", lambda: double_clicks_sent(1))
scenario.step("the edited equation in the imported frame", edited)
