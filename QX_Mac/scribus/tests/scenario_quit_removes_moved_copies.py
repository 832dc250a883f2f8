"""File > Quit once a new document's first save has moved its equation
beside the saved file and saved it again: the temporary file the equation
was moved from goes with the quit, as it goes when the last document is
closed; the moved file stays."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quit_after_first_save import FRAME, saved_path, steps  # noqa: E402
from scribus_scenario import Scenario, document_changed, image_file  # noqa: E402


scenario = Scenario("next:type x^2,save")
prepare = scenario.prepare
begin = scenario.begin
state = {}


def moved_and_saved(state):
    """The frame shows the moved file and Scribus holds the document saved."""
    path = image_file(FRAME)
    folder = os.path.splitext(saved_path())[0] + ".eqdb"
    if os.path.dirname(path) != folder or document_changed():
        return False
    scenario.lines.append("GONE " + state["temporary"])
    scenario.lines.append("KEPT " + path)
    return True


steps(scenario, state, moved_and_saved)
