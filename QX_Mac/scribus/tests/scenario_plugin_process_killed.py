"""The plug-in's process killed: Scribus starts it once more; killed again,
the Vorne menu is disabled with one alert, and Scribus still answers a
scripter call."""
import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scribus  # noqa: E402
from scribus_scenario import Scenario, menu_action  # noqa: E402

scenario = Scenario(None)
prepare = scenario.prepare
begin = scenario.begin
state = {}


def menu_ready():
    return menu_action(scenario.shim, "New Equation") is not None


def kill_process():
    state["pid"] = scenario.shim.process.pid
    os.kill(state["pid"], signal.SIGKILL)
    return True


def restarted():
    process = scenario.shim.process
    return process is not None and process.pid != state["pid"] and scenario.shim.heard_once


def disabled():
    shim = scenario.shim
    return shim.disabled and not shim.menu.isEnabled()


def scribus_answers():
    if scribus.getDocName() != os.path.join(os.environ["VORNE_SCENARIO_WORK"], "doc", "fixture.sla"):
        scenario.fail("Scribus did not answer a scripter call")
    if len(scenario.alerts) != 1:
        scenario.fail("expected one alert, got %r" % (scenario.alerts,))
    return True


scenario.step("the menu arrives", menu_ready)
scenario.step("kill the process", kill_process)
scenario.step("the process is started again", restarted)
scenario.step("kill it again", kill_process)
scenario.step("the menu is disabled", disabled)
scenario.step("Scribus still answers", scribus_answers)
