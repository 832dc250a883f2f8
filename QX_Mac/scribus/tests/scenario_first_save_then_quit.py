"""Ctrl+Q 0.3 s after a new document's first save, while the plug-in moves
its equation beside the saved file and saves it again: Scribus ends with
exit status 0 and without a crash."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quit_after_first_save import steps  # noqa: E402
from scribus_scenario import Scenario  # noqa: E402

# A user's hurried Ctrl+Q after Ctrl+S.
QUIT_AFTER_SECONDS = 0.3

scenario = Scenario("next:type x^2,save")
prepare = scenario.prepare
begin = scenario.begin
state = {}

steps(scenario, state, quit_after_save_seconds=QUIT_AFTER_SECONDS)
