#!/usr/bin/env python3
"""Runs one Scribus scenario the way a user's session runs: a private session
bus, a virtual display, real Scribus with the Vorne script, the plug-in's
process and the editor (with its test driver). Exits 0 when the scenario
passed, 1 when it failed, 77 (skipped) when Scribus, xvfb-run, dbus-run-session
or PyQt5 is missing, unless VORNE_CI is set, where a missing tool fails.

usage: run_scenario.py --build BUILD_DIR --source SOURCE_DIR SCENARIO.py
"""
import argparse
import os
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
# Everything of one scenario, Scribus's start included, ends within this.
RUN_SECONDS = 260
DEFAULT_NAME_FORMAT = "{DOCNAME}-{M2}{D2}-{#4}"
PREFERENCES_VERSION = 2
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"
# A scenario that holds this line starts with no plug-in preferences at all.
EMPTY_PREFERENCES_MARK = "RUNNER_EMPTY_PREFERENCES = True"
# A scenario that says so has the plug-in delete unused equation files after
# every save ("Also when the document is saved" ticked).
CLEAN_UP_ON_SAVE_MARK = "RUNNER_CLEAN_UP_ON_SAVE = True"
# Every scenario passes only when Scribus ends with exit status 0 and
# without its crash report, but one that says it kills Scribus itself.
KILLS_SCRIBUS_MARK = "RUNNER_KILLS_SCRIBUS = True"
# What Scribus writes when it catches a fatal signal.
CRASH_REPORT = "Scribus Crash"
# How long the plug-in's process may take to end once Scribus has gone (it
# cleans up first); far more than it takes on a loaded machine.
PROCESS_END_SECONDS = 20
PROCESS_NAME = "vorne_pagehost_scribus"


def missing_tool(why):
    if os.environ.get("VORNE_CI"):
        print("FAILED (CI needs it): " + why)
        sys.exit(1)
    print("SKIPPED: " + why)
    sys.exit(SKIPPED)


def check_tools():
    for tool in ("scribus", "xvfb-run", "dbus-run-session", "xauth"):
        if shutil.which(tool) is None:
            missing_tool(tool + " is not installed")
    # Scribus runs Debian's Python, whatever python3 is first on the path.
    if subprocess.run(["/usr/bin/python3", "-c", "import PyQt5.QtWidgets"], capture_output=True).returncode != 0:
        missing_tool("PyQt5 (python3-pyqt5) is not installed")


def plug_in_preferences(application, clean_up_on_save):
    """The plug-in's preference file: the editor's path, nothing embedded
    (Scribus cannot). "Results beside the document" is off, but with no EPS
    folder named a saved document's results still go into the ".eqdb" folder
    beside it (the EPS folder is the only other place); the fixture document
    is saved, so its results land in "fixture.eqdb". Unused files are
    deleted after a save only with `clean_up_on_save`."""
    def string(text):
        data = text.encode("utf-8")
        return struct.pack(">I", len(data)) + data
    flags = struct.pack(">hhhhhh", 0, 1, 1 if clean_up_on_save else 0, 0, 1, 1)
    return (struct.pack(">i", PREFERENCES_VERSION) + flags + string(application) + string("") +
            string(DEFAULT_NAME_FORMAT) + struct.pack(">h", 1))


def offscreen_editor(work, editor):
    """A launcher of the editor that draws offscreen, for the plug-in's
    preferences: the editor's test driver types into it, while the plug-in's
    own process shows its dialogs on the virtual display. It execs the
    editor, so the process is the editor's own."""
    launcher = os.path.join(work, "bin", "vorne")
    os.makedirs(os.path.dirname(launcher))
    with open(launcher, "w") as out:
        out.write("#!/bin/sh\nQT_QPA_PLATFORM=offscreen exec %s \"$@\"\n" % shlex.quote(editor))
    os.chmod(launcher, 0o755)
    return launcher


def virtual_display_command(arguments):
    return ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + arguments


def plug_in_processes(group):
    """The plug-in's processes left in the process group."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.getpgid(int(entry)) == group and os.path.basename(os.readlink("/proc/%s/exe" % entry)) == PROCESS_NAME:
                found.append(int(entry))
        except OSError:
            continue
    return found


def run_group(command, env, seconds, log):
    """Runs the command in a process group of its own and ends whatever of
    it is left afterwards (the editor the plug-in launched among it), once
    the plug-in's process has ended by itself (it cleans up when Scribus
    has gone)."""
    process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        status = process.wait(timeout=seconds)
        deadline = time.monotonic() + PROCESS_END_SECONDS
        while plug_in_processes(process.pid) and time.monotonic() < deadline:
            time.sleep(0.1)
        return status
    except subprocess.TimeoutExpired:
        print("the run took longer than %d s and was stopped" % seconds)
        return None
    finally:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("scenario")
    args = parser.parse_args()
    check_tools()

    build = os.path.abspath(args.build)
    source = os.path.abspath(args.source)
    shim = os.path.join(source, "share/vorne/scribus/vorne_scribus_shim.py")
    scenario = os.path.abspath(args.scenario)
    work = tempfile.mkdtemp(prefix="vorne-scribus-")
    try:
        home = os.path.join(work, "home")
        config = os.path.join(home, ".config", "Quorvitex")
        os.makedirs(config)
        launcher = offscreen_editor(work, os.path.join(build, "app/desktop/vorne"))
        # A scenario of a first start finds no preferences; the editor's
        # launcher is then only where the scenario puts it on the search path.
        with open(scenario) as text:
            scenario_text = text.read()
        if EMPTY_PREFERENCES_MARK not in scenario_text:
            with open(os.path.join(config, "Quorvitex Plug-in.pref"), "wb") as out:
                out.write(plug_in_preferences(launcher, CLEAN_UP_ON_SAVE_MARK in scenario_text))
        env = dict(os.environ)
        env.update({
            "QX_HOME": home, "HOME": home, "XDG_RUNTIME_DIR": work,
            # Scribus and Qt follow these before HOME: the run's own home holds
            # everything either keeps.
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "VORNE_PAGEHOST_SCRIBUS": os.path.join(build, "QX_Mac/scribus/vorne_pagehost_scribus"),
            "VORNE_LINK_PEER": os.path.join(build, "tools/linkpeer/vorne_link_peer"),
            "VORNE_SCENARIO_RESULT": os.path.join(work, "result.txt"),
            "VORNE_SCENARIO_WORK": work,
            "VORNE_QXCONVERT": os.path.join(build, "tools/qxconvert/qxconvert"),
            "VORNE_QXRENDER": os.path.join(build, "tools/qxrender/qxrender"),
            "VORNE_EXAMPLES": os.path.join(source, "examples"),
            "VORNE_EDITOR": os.path.join(build, "app/desktop/vorne"),
            "VORNE_SCENARIO_EDITOR_FOLDER": os.path.dirname(launcher),
        })
        # Scribus's embedded Python takes its library from the first python3
        # on the path: a private Python (pyenv, a virtual environment) would
        # hide Debian's PyQt5 from it.
        env["PATH"] = SYSTEM_PATH + ":" + env.get("PATH", "")
        for variable in ("QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "PYTHONHOME", "PYTHONPATH"):
            env.pop(variable, None)

        started = time.monotonic()
        document = os.path.join(work, "doc", "fixture.sla")
        os.makedirs(os.path.dirname(document))
        fixture = [os.path.join(os.path.dirname(scenario), "make_fixture.py"), document]
        picture = os.path.join(work, "linear.png")
        try:
            rendered = subprocess.run([env["VORNE_QXRENDER"], os.path.join(source, "examples/01-linear.qxf"),
                                       picture], env=env, capture_output=True).returncode == 0
        except OSError as error:
            print("no example picture: %s" % error)
            rendered = False
        if rendered:
            fixture.append(picture)
        with open(os.path.join(work, "fixture.log"), "w") as log:
            run_group(virtual_display_command(["scribus", "-g", "-ns", "-py"] + fixture), env, 60, log)
        if not os.path.isfile(document):
            print("Scribus did not write the test document")
            print(open(os.path.join(work, "fixture.log")).read()[-4000:])
            return 1
        print("NOTE document written %.2f s" % (time.monotonic() - started))

        prefs = os.path.join(work, "scribus-prefs")
        os.makedirs(prefs)
        command = ["dbus-run-session", "--"] + virtual_display_command(
            ["scribus", "-ns", "-pr", prefs, document, "-py", shim, scenario])
        with open(os.path.join(work, "scribus.log"), "w") as log:
            status = run_group(command, env, RUN_SECONDS, log)
        print("NOTE scenario ran %.2f s (exit %s)" % (time.monotonic() - started, status))
        result_file = env["VORNE_SCENARIO_RESULT"]
        result = open(result_file).read() if os.path.isfile(result_file) else ""
        print(result)
        passed = result.rstrip().endswith("PASS")
        expected = [line[len("EXPECT "):].split() for line in result.splitlines() if line.startswith("EXPECT ")]
        results = [line[len("RESULT "):] for line in result.splitlines() if line.startswith("RESULT ")]
        for index, path in enumerate(results):
            if passed:
                words = expected[index] if index < len(expected) else []
                passed = check_result(env, path, words, os.path.join(work, "result.qxf"))
        # Files that must outlast Scribus and the plug-in's process.
        lost = [line[len("KEPT "):] for line in result.splitlines()
                if line.startswith("KEPT ") and not os.path.isfile(line[len("KEPT "):])]
        if passed and lost:
            print("gone after Scribus ended: %r" % lost)
            passed = False
        # Files that must be gone once Scribus and the plug-in's process ended.
        left = [line[len("GONE "):] for line in result.splitlines()
                if line.startswith("GONE ") and os.path.exists(line[len("GONE "):])]
        if passed and left:
            print("left after Scribus ended: %r" % left)
            passed = False
        if passed and KILLS_SCRIBUS_MARK not in scenario_text:
            crashed = CRASH_REPORT in open(os.path.join(work, "scribus.log"), errors="replace").read()
            if status != 0 or crashed:
                print("Scribus did not end cleanly (exit %s%s)" % (status, ", crash report" if crashed else ""))
                passed = False
        if not passed:
            print("---- Scribus's output")
            print(open(os.path.join(work, "scribus.log"), errors="replace").read()[-6000:])
        return 0 if passed else 1
    finally:
        # VORNE_SCENARIO_KEEP keeps the folder (documents, logs) for a look.
        if os.environ.get("VORNE_SCENARIO_KEEP"):
            print("kept " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)


def check_result(env, path, expected, qxf):
    """The result EPS's data decodes to an equation that holds what the
    editor's driver typed (words that begin with a backslash are looked for
    in the settings too)."""
    run = subprocess.run([env["VORNE_QXCONVERT"], "--to", "qxf", path, qxf], env=env, capture_output=True, text=True)
    if run.returncode != 0:
        print("the result file does not decode: " + run.stderr)
        return False
    text = open(qxf, encoding="latin-1").read()
    # The compact keywords of the settings read as the long ones.
    for short, long in (("\\st(", "\\STYLE("), ("\\sz(", "\\SIZE("), ("\\sp(", "\\SPACING(")):
        text = text.replace(short, long)
    print("RESULT EQUATION " + text[text.find("\\CONTENT"):][:400])
    content = text[text.find("\\CONTENT"):]
    missing = [part for part in expected if part not in (text if part.startswith("\\") else content)]
    if missing:
        print("the equation lacks %r" % missing)
    return not missing


if __name__ == "__main__":
    sys.exit(main())
