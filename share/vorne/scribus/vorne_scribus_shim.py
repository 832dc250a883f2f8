"""Vorne in Scribus 1.5.

Scribus runs this script at start (as its start-up script, or with -py). It
adds the "Vorne" menu, edits an equation on a double-click, reports saves,
and carries out the layout changes of the Vorne plug-in, which runs in its own
process (vorne_pagehost_scribus) behind one end of a private socket pair.

Scribus must never hang on the plug-in: nothing here waits for the process.
Its requests are answered at once from a fixed table of operations; what it
sends is read as data only. A process that falls silent or dies is started
once more; after that the menu is disabled with one alert.
"""
import atexit
import os
import socket
import struct
import subprocess
import sys
import time

import scribus

try:
    from PyQt5 import QtCore, QtWidgets, sip
except ImportError:
    (sys.__stderr__ or sys.stderr).write("vorne: PyQt5 is missing (Debian: python3-pyqt5); the Vorne menu is off\n")
    raise

SUPPORTED_SERIES = (1, 5)
MAX_MESSAGE_BYTES = 1 << 20
# The process says it is alive every second; five silent seconds mean it hangs.
SILENCE_LIMIT_SECONDS = 5.0
# A process just started may take longer to say its first word (it connects
# to the session bus and reads its preferences first).
FIRST_WORD_LIMIT_SECONDS = 20.0
# The open documents are looked at this often (saves under a new name, closing).
WATCH_INTERVAL_MS = 1000
ATTRIBUTE = "vorne-id"
DOCUMENT_EXTENSION = ".sla"
RESULT_FOLDER_EXTENSION = ".eqdb"
MENU_TITLE = "Vorne"
# Scribus's menu that lists what can be done with the selected frame.
ITEM_MENU_TITLE = "Item"
# The plug-in runs at most this many requests at once.
MAX_SHOWN_REQUESTS = 200
PROCESS_NAME = "vorne_pagehost_scribus"
# An equation file's data begins within its first fifty lines, well inside this.
EQUATION_HEAD_BYTES = 64 * 1024
# The requests that give or take coordinates, which the plug-in gives in
# points whatever unit the document is measured in.
MEASURING_VERBS = ("item", "newframe", "setbounds")
# A dynamic property that numbers the document a window shows.
DOCUMENT_NUMBER = "vorneDocument"
# A dynamic property that marks a canvas the double-click filter watches.
CANVAS_FILTERED = "vorneFiltered"
# Tells the editor the process starts where Scribus's title and menu bar
# lie on the screen, so that its tool windows' first places keep clear of them.
HOST_MENU_BAR_VARIABLE = "VORNE_HOST_MENU_BAR"
# The field that numbers a request of the process; its answer names it.
REQUEST_FIELD = "request"
# What the user does that the process then works on; until its next
# heartbeat (it sends one as soon as it is back in its loop) the pointer
# shows the busy cursor.
WORK_EVENTS = ("action", "doubleclick", "saved", "savedas")
# Work done sooner than this shows no busy cursor (no flicker on a click).
BUSY_AFTER_MS = 300
# A picture that replaces another waits this long at most for its frame's
# new bounds (the plug-in sends them within the same change, in well under
# a second), then goes in all the same.
REPLACEMENT_WAIT_MS = 2000
# The requests that may come between a replacing picture and its frame's new
# bounds without putting the picture in first.
WAITING_REPLACEMENT_VERBS = ("item", "setbounds", "heartbeat", "busy")
# The requests that change no document (the menu and the folders are the
# script's own): a new equation's held picture waits through these only.
FRAME_KEEPING_VERBS = ("item", "items", "front", "docinfo", "selection", "heartbeat", "busy", "newid", "menu",
                       "folders")
# A new equation's picture waits at most this long for the process to say
# the editor has the request (it does in well under a second), then goes in.
HELD_PICTURE_WAIT_MS = 2000
# How many of each of the scripter's units make one point (Scribus's own
# ratios: 25.4 mm and 2.54 cm an inch of 72 points, a cicero 4.512 mm). The
# plug-in measures in points; the script converts, for a switch of the
# document's unit marks the document changed. A unit not listed is switched
# to points for the request and back, as the only way left.
UNITS_PER_POINT = {
    scribus.UNIT_POINTS: 1.0,
    scribus.UNIT_MILLIMETERS: 25.4 / 72.0,
    scribus.UNIT_INCHES: 1.0 / 72.0,
    scribus.UNIT_CENTIMETRES: 2.54 / 72.0,
    scribus.UNIT_CICERO: 25.4 / 72.0 / 4.512,
}


def log(text):
    # Scribus points sys.stderr at its script console; the log goes to the
    # program's own standard error.
    stream = sys.__stderr__ or sys.stderr
    stream.write("vorne: %s\n" % text)
    stream.flush()


def log_uncaught(kind, value, trace):
    import traceback
    log("".join(traceback.format_exception(kind, value, trace)))


# ---- Messages: a verb and named text fields, each string a 32-bit
# big-endian count and UTF-8 bytes; a frame is a count and one message.

def encode(verb, fields):
    parts = [verb] + [s for pair in fields for s in pair]
    out = bytearray()
    for part in parts:
        data = str(part).encode("utf-8")
        out += struct.pack(">I", len(data)) + data
    return bytes(out)


def decode(payload):
    strings = []
    at = 0
    while at < len(payload):
        if len(payload) - at < 4:
            raise ValueError("the message ends inside a count")
        (count,) = struct.unpack_from(">I", payload, at)
        at += 4
        if count > len(payload) - at:
            raise ValueError("a string runs past the end of the message")
        strings.append(payload[at:at + count].decode("utf-8"))
        at += count
    if not strings or not strings[0]:
        raise ValueError("the message has no verb")
    if len(strings) % 2 == 0:
        raise ValueError("a field of the message has no value")
    fields = {}
    for i in range(1, len(strings), 2):
        fields.setdefault(strings[i], strings[i + 1])
    return strings[0], fields


class Refused(Exception):
    """A request that cannot be carried out; the process hears "refused"."""


# ---- Items: every frame the plug-in sees carries the "vorne-id" attribute.

def all_item_names():
    names = []
    for page in range(scribus.pageCount()):
        names.extend(scribus.getAllObjects(page=page))
    return names


def item_number(name):
    for attribute in scribus.getObjectAttributes(name):
        if attribute.get("Name") == ATTRIBUTE:
            try:
                number = int(attribute.get("Value", ""))
            except ValueError:
                return None
            return number if 0 < number < 2 ** 31 else None
    return None


def set_item_number(name, number):
    attributes = [a for a in scribus.getObjectAttributes(name) if a.get("Name") != ATTRIBUTE]
    attributes.append({"Name": ATTRIBUTE, "Type": "string", "Value": str(number), "Parameter": "",
                       "Relationship": "none", "RelationshipTo": "", "AutoAddTo": "none"})
    scribus.setObjectAttributes(attributes, name)


class Items:
    def __init__(self):
        self.next_number = 1

    def numbered(self):
        """Every item by number; items without one get the next free one."""
        table = {}
        unnumbered = []
        for name in all_item_names():
            number = item_number(name)
            if number is None or number in table:
                unnumbered.append(name)
            else:
                table[number] = name
                self.next_number = max(self.next_number, number + 1)
        for name in unnumbered:
            table[self.new_number()] = name
            set_item_number(name, self.next_number - 1)
        return table

    def new_number(self):
        number = self.next_number
        self.next_number += 1
        return number

    def name_of(self, number):
        name = self.numbered().get(number)
        if name is None:
            raise Refused("no item %d" % number)
        return name

    def number_of(self, name):
        for number, item in self.numbered().items():
            if item == name:
                return number
        return None


def page_of(name):
    """The number of the page that holds the item, from 1; empty when none does."""
    for page in range(scribus.pageCount()):
        if name in scribus.getAllObjects(page=page):
            return str(page + 1)
    return ""


def document_folder():
    name = scribus.getDocName()
    return os.path.dirname(name) if name and os.path.isabs(name) else ""


def absolute_path(path):
    """Scribus may keep an image path relative to the document."""
    if not path:
        return ""
    if not os.path.isabs(path):
        folder = document_folder()
        if not folder:
            return ""
        path = os.path.join(folder, path)
    return os.path.normpath(path)


def parse_number(text, low, high):
    try:
        value = float(text)
    except (TypeError, ValueError):
        raise Refused("not a number")
    if not (low <= value <= high):
        raise Refused("a number out of range")
    return value


def parse_rect(text):
    parts = (text or "").split(" ")
    if len(parts) != 4:
        raise Refused("not a rectangle")
    left, top, right, bottom = (parse_number(p, -1e6, 1e6) for p in parts)
    if right < left or bottom < top:
        raise Refused("an inverted rectangle")
    return left, top, right, bottom


def parse_id(text):
    try:
        number = int(text)
    except (TypeError, ValueError):
        raise Refused("not an item number")
    if not 0 < number < 2 ** 31:
        raise Refused("an item number out of range")
    return number


class Shim:
    def __init__(self, process_path):
        self.process_path = process_path
        self.items = Items()
        self.next_document = 1
        self.result_folders = []     # folders the plug-in writes results into
        self.child_environment = dict(os.environ)
        self.process = None
        self.socket = None
        self.notifier = None
        self.buffer = b""
        self.last_heard = time.monotonic()
        self.last_watch = time.monotonic()
        self.heard_once = False
        self.restarts_left = 1
        # While the user answers a chooser the process waits for the answer:
        # its silence then is no hang.
        self.waiting_for_user = False
        # The same while an operation runs (Scribus may look at its timers
        # inside a long one, such as a save).
        self.answering = False
        self.disabled = False
        self.busy_cursor = False
        # The process works on what the user did (a menu choice, a
        # double-click, a save), or waits for the editor for them.
        self.working = False
        self.waiting_for_editor = False
        self.status_text = ""
        self.menu = None
        self.menu_entries = []
        self.canvas_filter = None
        self.watched_name = ""
        self.watched_mtime = None
        self.watched_count = 0
        self.watched_number = 0
        # Hooks a test may replace: how alerts and the folder chooser reach the user.
        self.show_alert = self._show_alert
        self.choose_folder = self._choose_folder
        self.choose_application = self._choose_application
        self.confirm_quit = self._confirm_quit
        # How many requests the editor has under way, as the process last said.
        self.requests_under_way = 0
        self.quit_guard = None
        self.quit_watcher = None
        # Windows whose close came while the shim was inside a scripter
        # call; closed once the call is over.
        self.closes_put_off = []
        # A replacing picture not yet put into its frame: (document, frame, file).
        self.pending_picture = None
        self.pending_timer = QtCore.QTimer()
        self.pending_timer.setSingleShot(True)
        self.pending_timer.timeout.connect(self.put_pending_picture)
        # A new equation's picture not yet drawn in its empty frame (the same).
        self.held_picture = None
        self.held_timer = QtCore.QTimer()
        self.held_timer.setSingleShot(True)
        self.held_timer.timeout.connect(self.show_held_picture)
        self.timer = QtCore.QTimer()
        self.timer.timeout.connect(self.watch)
        # Work put off to Scribus's next loop, on timers of the shim's own
        # that the shut-down stops (a timer Qt owned could still call into
        # Python once Scribus has taken its scripter down).
        self.later_timers = set()
        # Receives the signals of Scribus's objects the shim listens to.
        self.relay = None
        # Shut down for good (see shut_down).
        self.shut = False
        # What the scripter's measures are worth in points during a request
        # that measures (see UNITS_PER_POINT).
        self.units_per_point = 1.0
        self.operations = {
            "heartbeat": self.op_heartbeat, "folders": self.op_folders, "menu": self.op_menu,
            "front": self.op_front, "docinfo": self.op_docinfo, "items": self.op_items, "item": self.op_item,
            "newid": self.op_newid, "newframe": self.op_newframe, "load": self.op_load,
            "setbounds": self.op_setbounds, "delete": self.op_delete, "selection": self.op_selection,
            "select": self.op_select, "alert": self.op_alert, "choosefolder": self.op_choosefolder,
            "chooseapplication": self.op_chooseapplication, "save": self.op_save, "busy": self.op_busy,
            "showheld": self.op_showheld,
        }

    # ---- Start

    def start(self):
        version = tuple(scribus.scribus_version_info[:2])
        if version != SUPPORTED_SERIES:
            log("Scribus %d.%d is not supported; Vorne needs Scribus 1.5" % version)
            return False
        window = main_window()
        if window is None:
            log("the Scribus main window was not found")
            return False
        self.menu = window.menuBar().addMenu(MENU_TITLE)
        # At Scribus's first window size the menu bar ends before the Vorne
        # menu (it hides behind the bar's "»"): the Item menu holds it too.
        item_menu = scribus_menu(window, ITEM_MENU_TITLE)
        if item_menu is not None:
            item_menu.addSeparator()
            item_menu.addMenu(self.menu)
        # Menus the plug-in rebuilds before they show (the style sets) come
        # up to date while this one opens.
        self.relay = Relay(self)
        self.menu.aboutToShow.connect(self.relay.menu_shown)
        self.canvas_filter = CanvasFilter(self)
        install_canvas_filter(window, self.canvas_filter)
        # The process keeps what it learnt of the document in front for a
        # moment: a switch to another document is news to it.
        area = document_area()
        if area is not None:
            area.subWindowActivated.connect(self.relay.front_switched)
        hook_saves(window, self.relay)
        self.quit_guard = QuitGuard(self)
        window.installEventFilter(self.quit_guard)
        # Scribus takes its scripter down when its main window closes (after
        # the documents' closes) and then still runs its event loop for a
        # moment: a slot of the shim called then would reach into the
        # unloaded scripter. The scripter ends the interpreter first, so the
        # shim shuts down as the interpreter ends. An application told to
        # quit without that close (by a script) takes its windows down while
        # the scripter still runs: the shim shuts down as it is told.
        atexit.register(self.shut_down)
        self.quit_watcher = QuitWatcher(self)
        QtWidgets.QApplication.instance().aboutToQuit.connect(self.quit_watcher.quitting)
        self.remember_document()
        self.timer.start(WATCH_INTERVAL_MS)
        if not self.start_process():
            return False
        # The plug-in counts open documents; those open at the start count too.
        for unused in range(self.watched_count):
            self.event("opened", [("doc", str(self.document_number()))])
        return True

    def start_process(self):
        bar = menu_bar_on_screen()
        if bar:
            self.child_environment[HOST_MENU_BAR_VARIABLE] = bar
        ours, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            self.process = subprocess.Popen([self.process_path, "--channel", str(theirs.fileno())],
                                            pass_fds=(theirs.fileno(),), env=self.child_environment,
                                            close_fds=True)
        except OSError as error:
            log("the plug-in process did not start: %s" % error)
            ours.close()
            theirs.close()
            return False
        theirs.close()
        log("the plug-in process runs (%d)" % self.process.pid)
        ours.setblocking(False)
        self.socket = ours
        self.buffer = b""
        self.last_heard = time.monotonic()
        self.heard_once = False
        self.notifier = QtCore.QSocketNotifier(ours.fileno(), QtCore.QSocketNotifier.Read)
        self.notifier.activated.connect(self.readable)
        return True

    def stop_process(self):
        self.working = False
        self.show_under_way(0, False)
        if self.notifier is not None:
            self.notifier.setEnabled(False)
            self.notifier = None
        if self.socket is not None:
            self.socket.close()
            self.socket = None
        if self.process is not None:
            if self.process.poll() is None:
                self.process.kill()
            try:
                self.process.wait(timeout=2)
            except subprocess.TimeoutExpired:
                pass
            self.process = None

    # ---- Work put off, and the shut-down

    def put_off_close(self, window):
        """A close of Scribus's main window (its quit) while an operation is
        inside a scripter call that runs Scribus's event loop (a save, a
        picture's loading): Scribus would unload its scripter under that
        call and crash on the way back. The close waits until the call is
        over."""
        if window not in self.closes_put_off:
            self.closes_put_off.append(window)

    def close_put_off_windows(self):
        # Queued: the close runs from Scribus's loop, with no frame of the
        # script left on the stack, whatever it then takes down.
        windows, self.closes_put_off = self.closes_put_off, []
        for window in windows:
            if not sip.isdeleted(window):
                QtCore.QMetaObject.invokeMethod(window, "close", QtCore.Qt.QueuedConnection)

    def later(self, milliseconds, work):
        """Runs `work` after that long on Scribus's loop, unless the shim
        shuts down first."""
        if self.shut:
            return
        timer = QtCore.QTimer()
        timer.setSingleShot(True)

        def run():
            self.later_timers.discard(timer)
            work()
        timer.timeout.connect(run)
        self.later_timers.add(timer)
        timer.start(milliseconds)

    def shut_down(self):
        """For good: nothing of the shim calls into Python any more, and the
        channel is closed (the process hears it close, cleans up and ends by
        itself). Only the shim's own Qt objects are touched: Scribus may have
        deleted its windows already. Deleting the filters and the relay
        takes them off whatever they were watching or connected to."""
        if self.shut:
            return
        self.shut = True
        self.disabled = True
        if self.busy_cursor:
            QtWidgets.QApplication.restoreOverrideCursor()
            self.busy_cursor = False
        if self.notifier is not None:
            self.notifier.setEnabled(False)
        if self.socket is not None:
            self.socket.close()
            self.socket = None
        self.process = None
        # The quit watcher is left be while its own slot runs this; the quit
        # it reports comes once.
        owned = [self.timer, self.pending_timer, self.held_timer, self.notifier, self.canvas_filter,
                 self.quit_guard, self.relay] + list(self.later_timers)
        if not (self.quit_watcher is not None and self.quit_watcher.reporting):
            owned.append(self.quit_watcher)
        self.later_timers.clear()
        self.notifier = None
        for thing in owned:
            if thing is not None and not sip.isdeleted(thing):
                sip.delete(thing)

    def process_failed(self, why):
        log("the plug-in process %s" % why)
        self.stop_process()
        if self.restarts_left > 0:
            self.restarts_left -= 1
            if self.start_process():
                return
        self.disabled = True
        if self.menu is not None:
            self.menu.setEnabled(False)
        self.show_alert("warning", "The Vorne plug-in stopped working. Its menu is disabled until Scribus starts again.")

    # ---- The channel

    def readable(self, *unused):
        try:
            data = self.socket.recv(65536)
        except BlockingIOError:
            return
        except OSError:
            data = b""
        if not data:
            self.process_failed("closed its channel")
            return
        self.buffer += data
        self.last_heard = time.monotonic()
        self.heard_once = True
        while self.socket is not None and len(self.buffer) >= 4:
            (count,) = struct.unpack_from(">I", self.buffer, 0)
            if count > MAX_MESSAGE_BYTES:
                self.process_failed("sent a message larger than 1 MiB")
                return
            if len(self.buffer) - 4 < count:
                return
            payload, self.buffer = self.buffer[4:4 + count], self.buffer[4 + count:]
            try:
                verb, fields = decode(payload)
            except (ValueError, UnicodeDecodeError) as error:
                self.process_failed("sent a damaged message (%s)" % error)
                return
            self.answer(verb, fields)

    def send(self, verb, fields):
        if self.socket is None:
            return
        payload = encode(verb, fields)
        if len(payload) > MAX_MESSAGE_BYTES:
            log("a message to the plug-in was too large and was dropped")
            return
        self.socket.setblocking(True)
        try:
            self.socket.sendall(struct.pack(">I", len(payload)) + payload)
        except OSError:
            pass
        finally:
            if self.socket is not None:
                self.socket.setblocking(False)

    def answer(self, verb, fields):
        # Each answer names the request it answers: one that comes after the
        # process gave up on its request is not taken for the next one's.
        number = [(REQUEST_FIELD, fields[REQUEST_FIELD])] if REQUEST_FIELD in fields else []
        if verb not in FRAME_KEEPING_VERBS:
            self.show_held_picture()
        if verb not in WAITING_REPLACEMENT_VERBS:
            self.put_pending_picture()
        operation = self.operations.get(verb)
        if operation is None:
            log("refused a request of the unknown verb %r" % verb[:40])
            self.send("refused", [("why", "unknown verb")] + number)
            return
        self.answering = True
        try:
            def work():
                return self.in_points(operation, fields) if verb in MEASURING_VERBS else operation(fields)
            behind = self.document_of_change_behind(verb, fields)
            result = (self.on_document(behind, work) if behind else work()) or []
        except Refused as why:
            log("refused %s: %s" % (verb, why))
            self.send("refused", [("why", str(why))] + number)
            return
        except Exception as error:  # a scripter call failed: the request fails, Scribus goes on
            log("%s failed: %s" % (verb, error))
            self.send("refused", [("why", str(error))] + number)
            return
        finally:
            # The process waited on this answer, silent: that silence was
            # Scribus's, however long the operation took.
            self.answering = False
            self.last_heard = time.monotonic()
            self.close_put_off_windows()
        self.send("answer", list(result) + number)

    def front_switched(self, *unused):
        # The script's own switches, inside a request, are no news.
        if not self.answering:
            self.event("switched", [("doc", str(self.document_number()))])

    def event(self, verb, fields):
        if not self.disabled:
            self.send(verb, fields)
            if verb in WORK_EVENTS and self.socket is not None:
                self.working = True
                self.later(BUSY_AFTER_MS, self.show_busy_cursor)

    # ---- Watching: the process's heartbeat, saves under a new name, closing

    def watch_after_save(self):
        self.watch(after_save=True)

    def watch(self, after_save=False):
        now = time.monotonic()
        if now - self.last_watch > SILENCE_LIMIT_SECONDS:
            # Scribus itself was held (busy with its own work, or stopped):
            # the process could not be heard meanwhile, so its silence counts
            # from now.
            self.last_heard = max(self.last_heard, now)
        self.last_watch = now
        if self.process is not None and not self.disabled:
            if self.process.poll() is not None:
                self.process_failed("ended")
            else:
                limit = SILENCE_LIMIT_SECONDS if self.heard_once else FIRST_WORD_LIMIT_SECONDS
                silent = time.monotonic() - self.last_heard > limit
                if silent and not self.waiting_for_user and not self.answering:
                    self.process_failed("did not answer for %d s" % limit)
        if not self.disabled:
            install_canvas_filter(main_window(), self.canvas_filter)
        count = scribus.haveDoc()
        name = scribus.getDocName() if count else ""
        number = self.document_number()
        if count != self.watched_count or name != self.watched_name:
            # Fewer documents: one was closed; more: one was made or opened
            # (a new one has no file name yet, which closes nothing). With as
            # many documents, the window in front still showing the document
            # it showed means that document now has a file of another name:
            # its first save, or a save under a new name. Another window in
            # front is the user's switch to another document (and nothing
            # may be saved for them).
            if count < self.watched_count:
                self.event("closed", [("doc", str(self.watched_number))])
            elif count > self.watched_count:
                self.event("opened", [("doc", str(number))])
                if after_save and os.path.isabs(name):
                    # Opened and saved between two looks: the save is
                    # reported too, or its clean-up would never run.
                    self.remember_document()
                    self.saved(False)
                    return
            elif number == self.watched_number and os.path.isabs(name):
                self.saved(True)
            self.remember_document()
        elif name and os.path.isabs(name):
            mtime = modification_time(name)
            if mtime != self.watched_mtime:
                self.watched_mtime = mtime
                self.saved(False)

    def remember_document(self):
        self.watched_count = scribus.haveDoc()
        self.watched_name = scribus.getDocName() if self.watched_count else ""
        self.watched_mtime = modification_time(self.watched_name) if self.watched_name else None
        self.watched_number = self.document_number()

    def saved(self, under_new_name):
        self.remember_document()
        self.event("savedas" if under_new_name else "saved", [("doc", str(self.document_number()))])

    def document_number(self):
        """The number of the document in front, the same for as long as it
        is open, whatever file it is saved to: it is kept on the window that
        shows it."""
        if not scribus.haveDoc():
            return 0
        window = document_window()
        if window is None:
            return 0
        number = window.property(DOCUMENT_NUMBER)
        if not isinstance(number, int) or number <= 0:
            number = self.next_document
            self.next_document += 1
            window.setProperty(DOCUMENT_NUMBER, number)
        return number

    # ---- Measures: the plug-in's points, the document's unit

    def in_points(self, operation, fields):
        """Runs an operation that measures, its measures converted between
        the plug-in's points and the document's unit, which stays as it is."""
        unit = scribus.getUnit() if scribus.haveDoc() else scribus.UNIT_POINTS
        ratio = UNITS_PER_POINT.get(unit)
        if ratio is not None:
            self.units_per_point = ratio
            try:
                return operation(fields)
            finally:
                self.units_per_point = 1.0
        scribus.setUnit(scribus.UNIT_POINTS)
        try:
            return operation(fields)
        finally:
            if scribus.haveDoc():
                scribus.setUnit(unit)

    def points(self, measure):
        return measure / self.units_per_point

    def in_unit(self, points):
        return points * self.units_per_point

    def check_document(self, fields):
        number = self.document_number()
        if number == 0 or fields.get("doc") != str(number):
            raise Refused("the document is not in front")

    # ---- The fixed table of operations

    def op_heartbeat(self, fields):
        # Sent from the process's loop only: what it was handed is done.
        self.working = False
        self.show_busy_cursor()
        return []

    def op_folders(self, fields):
        self.result_folders = [os.path.realpath(v) for k, v in sorted(fields.items())
                               if k.startswith("folder") and os.path.isabs(v)]
        return []

    def op_menu(self, fields):
        entries = []
        for key, value in sorted(fields.items()):
            if key.startswith("entry"):
                parts = value.split("\t", 3)
                if len(parts) == 4:
                    entries.append((parse_id(parts[0]), parts[1] == "1", parts[2], parts[3]))
        self.menu_entries = entries
        self.menu.clear()
        submenus = {"": self.menu}
        for number, enabled, place, label in entries:
            menu = self.submenu(submenus, place)
            if label == "-":
                menu.addSeparator()
                continue
            action = menu.addAction(label)
            action.setEnabled(enabled and not self.disabled)
            action.setData(number)
            action.triggered.connect(self.relay.entry_chosen)
        return []

    def submenu(self, submenus, place):
        if place not in submenus:
            parent_place, _, title = place.rpartition(":")
            submenus[place] = self.submenu(submenus, parent_place).addMenu(title)
        return submenus[place]

    def op_front(self, fields):
        return [("doc", str(self.document_number()))]

    def op_docinfo(self, fields):
        self.check_document(fields)
        name = scribus.getDocName()
        return [("file", name if os.path.isabs(name) else ""), ("modified", "0")]

    def op_items(self, fields):
        self.check_document(fields)
        return [("ids", ",".join(str(n) for n in sorted(self.items.numbered())))]

    def op_item(self, fields):
        self.check_document(fields)
        name = self.items.name_of(parse_id(fields.get("id")))
        kind = {"ImageFrame": "image", "TextFrame": "text"}.get(scribus.getObjectType(name), "other")
        x, y = (self.points(v) for v in scribus.getPosition(name))
        w, h = (self.points(v) for v in scribus.getSize(name))
        file = absolute_path(scribus.getImageFile(name)) if kind == "image" else ""
        for waiting in (self.pending_picture, self.held_picture):
            if waiting is not None and waiting[1] == name:
                file = waiting[2]
        return [("kind", kind), ("bounds", "%r %r %r %r" % (x, y, x + w, y + h)), ("file", file), ("name", name),
                ("page", page_of(name))]

    def op_newid(self, fields):
        self.check_document(fields)
        self.items.numbered()
        return [("id", str(self.items.new_number()))]

    def op_newframe(self, fields):
        self.check_document(fields)
        left, top, right, bottom = parse_rect(fields.get("bounds"))
        name = scribus.createImage(*(self.in_unit(v) for v in (left, top, right - left, bottom - top)))
        self.items.numbered()
        number = self.items.new_number()
        set_item_number(name, number)
        return [("id", str(number))]

    def loadable(self, path):
        """Only equation files the plug-in wrote go into frames."""
        real = os.path.realpath(path)
        if not os.path.isfile(real) or not real.lower().endswith(".eps"):
            raise Refused("not an EPS file")
        folders = list(self.result_folders)
        name = scribus.getDocName()
        if os.path.isabs(name) and name.endswith(DOCUMENT_EXTENSION):
            folders.append(os.path.realpath(name[:-len(DOCUMENT_EXTENSION)] + RESULT_FOLDER_EXTENSION))
        if not any(real.startswith(folder + os.sep) for folder in folders):
            raise Refused("the file is outside the result folders")
        return real

    def op_load(self, fields):
        self.check_document(fields)
        name = self.items.name_of(parse_id(fields.get("id")))
        if scribus.getObjectType(name) != "ImageFrame":
            raise Refused("not an image frame")
        path = self.loadable(fields.get("file", ""))
        self.put_pending_picture()
        if fields.get("hold") == "1" and not absolute_path(scribus.getImageFile(name)):
            # Scribus draws an EPS through Ghostscript, which holds it for a
            # second or more: a new equation's empty frame shows its picture
            # once the editor has the request (the process says so), so that
            # the editor's window need not wait for the drawing.
            self.held_picture = (self.document_number(), name, path)
            self.held_timer.start(HELD_PICTURE_WAIT_MS)
        elif absolute_path(scribus.getImageFile(name)):
            # A replacing picture goes in between its frame's new size and
            # its new place (see op_setbounds).
            self.pending_picture = (self.document_number(), name, path)
            self.pending_timer.start(REPLACEMENT_WAIT_MS)
        else:
            load_at_natural_size(path, name)
        if "newid" in fields:
            set_item_number(name, parse_id(fields["newid"]))
        scribus.docChanged(True)
        return []

    def op_setbounds(self, fields):
        self.check_document(fields)
        name = self.items.name_of(parse_id(fields.get("id")))
        left, top, right, bottom = parse_rect(fields.get("bounds"))
        # Scribus's scripter cannot make several steps one step of Edit >
        # Undo: the frame's size, its picture and its place are a step each,
        # undone last first. A picture is drawn from its frame's top left,
        # so the frame takes its new size where it stands, then the new
        # picture, then its new place: undone, the new equation first stands
        # where the old one began, then the old equation is back at its own
        # place (in the new size), then the frame has its old bounds. The old
        # equation is never shown away from its place.
        scribus.sizeObject(self.in_unit(right - left), self.in_unit(bottom - top), name)
        if self.pending_picture is not None and self.pending_picture[1] == name:
            self.put_pending_picture()
        scribus.moveObjectAbs(self.in_unit(left), self.in_unit(top), name)
        # Each setter marks the document changed, even with the value it
        # has: a picture already at its own size is left alone.
        if scribus.getObjectType(name) == "ImageFrame" and not at_natural_size(name):
            show_at_natural_size(name)
        return []

    def put_pending_picture(self):
        """The replacing picture into its frame, now."""
        pending, self.pending_picture = self.pending_picture, None
        self.pending_timer.stop()
        self.place_waiting_picture(pending)

    def show_held_picture(self):
        """A new equation's held picture into its frame, now."""
        held, self.held_picture = self.held_picture, None
        self.held_timer.stop()
        self.place_waiting_picture(held)

    def op_showheld(self, fields):
        # answer() has shown it before this runs (no verb that changes a
        # frame lets a held picture wait).
        self.show_held_picture()
        return []

    def place_waiting_picture(self, waiting):
        """A picture that waited, (document, frame, file), into its frame."""
        if waiting is None:
            return
        document, name, path = waiting

        def place():
            try:
                load_at_natural_size(path, name)
            except Exception as error:  # the frame went away meanwhile
                log("a picture that waited was not placed: %s" % error)
        # Names are the document's own: in another document the same name
        # is another frame. The user may have brought another document
        # forward meanwhile; the picture still goes into its own.
        if self.document_number() == document:
            place()
            return
        try:
            self.on_document(document, place)
        except Refused:
            log("a picture that waited was not placed: its document was closed (%s)" % path)

    def document_of_change_behind(self, verb, fields):
        """The document of a change under way (its picture held back for the
        frame's bounds) when the user has brought another one forward
        meanwhile and the request finishes that change; else None."""
        pending = self.pending_picture
        if pending is None or verb not in WAITING_REPLACEMENT_VERBS or fields.get("doc") != str(pending[0]):
            return None
        return pending[0] if self.document_number() != pending[0] else None

    def on_document(self, number, action):
        """Runs `action` with the document of that number in front (the
        scripter works on that one only), then gives the front back to the
        user's document; its result. Refused when that document is no
        longer open."""
        area = document_area()
        target = None
        for window in area.subWindowList() if area is not None else []:
            if window.property(DOCUMENT_NUMBER) == number:
                target = window
        if target is None:
            raise Refused("the document is no longer open")
        front = area.currentSubWindow()
        area.setActiveSubWindow(target)
        try:
            if self.document_number() != number:
                raise Refused("the document did not come in front")
            return action()
        finally:
            if front is not None and front is not target:
                area.setActiveSubWindow(front)

    def op_delete(self, fields):
        self.check_document(fields)
        scribus.deleteObject(self.items.name_of(parse_id(fields.get("id"))))
        return []

    def op_selection(self, fields):
        number = self.document_number()
        if number == 0:
            return [("doc", "0"), ("ids", "")]
        names = [scribus.getSelectedObject(i) for i in range(scribus.selectionCount())]
        ids = [self.items.number_of(name) for name in names]
        return [("doc", str(number)), ("ids", ",".join(str(i) for i in ids if i is not None))]

    def op_select(self, fields):
        self.check_document(fields)
        scribus.deselectAll()
        for part in (fields.get("ids") or "").split(","):
            if part:
                scribus.selectObject(self.items.name_of(parse_id(part)))
        return []

    def op_alert(self, fields):
        kind = "warning" if fields.get("kind") == "warning" else "information"
        text = fields.get("text", "")
        # Answered now, shown after: the plug-in never waits for the user.
        self.later(0, lambda: self.show_alert(kind, text))
        return []

    def op_save(self, fields):
        """File > Save of the document in front (after a save as, so that the
        saved file names the relinked equation files)."""
        self.check_document(fields)
        if not os.path.isabs(scribus.getDocName()):
            raise Refused("the document has no file")
        # Scribus 1.5 answers True, or None where it has nothing to say.
        if scribus.saveDoc() is False:
            raise Refused("Scribus did not save the document")
        return []

    def op_busy(self, fields):
        try:
            requests = int(fields.get("requests", ""))
        except ValueError:
            raise Refused("not a count")
        if not 0 <= requests <= MAX_SHOWN_REQUESTS:
            raise Refused("a count out of range")
        self.show_under_way(requests, fields.get("waiting") == "1")
        return []

    def show_under_way(self, requests, waiting):
        """The status bar says what the editor has under way; while the user
        waits on it (the editor starts, or works on an answer by itself) the
        pointer shows the busy cursor, with which Scribus stays usable."""
        self.requests_under_way = requests
        waiting = waiting and requests > 0
        if waiting:
            text = "Vorne: waiting for the equation editor..."
        elif requests == 1:
            text = "Vorne: one equation is open in the equation editor"
        elif requests:
            text = "Vorne: %d equations are open in the equation editor" % requests
        else:
            text = ""
        window = main_window()
        bar = window.statusBar() if window is not None else None
        if bar is not None and text != self.status_text:
            # Only our own message is taken away; Scribus's stay.
            if text:
                bar.showMessage(text)
            elif bar.currentMessage() == self.status_text:
                bar.clearMessage()
        self.status_text = text
        self.waiting_for_editor = waiting
        self.show_busy_cursor()

    def show_busy_cursor(self):
        """The busy cursor, with which Scribus stays usable, while the user
        waits on the plug-in or the editor."""
        busy = (self.working or self.waiting_for_editor) and self.socket is not None
        if busy != self.busy_cursor:
            if busy:
                QtWidgets.QApplication.setOverrideCursor(QtCore.Qt.BusyCursor)
            else:
                QtWidgets.QApplication.restoreOverrideCursor()
            self.busy_cursor = busy

    def op_choosefolder(self, fields):
        self.waiting_for_user = True
        try:
            folder = self.choose_folder()
        finally:
            self.waiting_for_user = False
            self.last_heard = time.monotonic()
        return [("folder", folder or "")]

    def op_chooseapplication(self, fields):
        # The message is only the chooser's caption: shown, never evaluated.
        message = fields.get("message", "")
        self.waiting_for_user = True
        try:
            program = self.choose_application(message)
        finally:
            self.waiting_for_user = False
            self.last_heard = time.monotonic()
        return [("file", program or "")]

    # ---- What the user sees

    def _show_alert(self, kind, text):
        icon = scribus.ICON_WARNING if kind == "warning" else scribus.ICON_INFORMATION
        scribus.messageBox("Vorne", text, icon)

    def _confirm_quit(self, text):
        box = QtWidgets.QMessageBox(QtWidgets.QMessageBox.Warning, "Vorne", text,
                                    QtWidgets.QMessageBox.NoButton, main_window())
        box.addButton("Quit Anyway", QtWidgets.QMessageBox.DestructiveRole)
        stay = box.addButton(QtWidgets.QMessageBox.Cancel)
        box.setDefaultButton(stay)
        box.exec_()
        return box.clickedButton() is not stay

    def quit_allowed(self):
        """Before Scribus quits: with an equation still open in the editor,
        the user is told that it cannot come back into the layout then, and
        may stay."""
        if self.disabled or self.process is None or self.requests_under_way <= 0:
            return True
        if self.requests_under_way == 1:
            what = ("An equation is still open in the equation editor. Once Scribus has quit it cannot come back "
                    "into the layout: the editor keeps it, if changed, as a document of its own to save as a file.")
        else:
            what = ("%d equations are still open in the equation editor. Once Scribus has quit they cannot come "
                    "back into the layout: the editor keeps each changed one as a document of its own to save "
                    "as a file." % self.requests_under_way)
        return self.confirm_quit(what)

    def _choose_folder(self):
        return QtWidgets.QFileDialog.getExistingDirectory(main_window(), "Choose a Folder")

    def _choose_application(self, message):
        program, _ = QtWidgets.QFileDialog.getOpenFileName(main_window(), message)
        return program


def load_at_natural_size(path, name):
    scribus.loadImage(path, name)
    show_at_natural_size(name)


def show_at_natural_size(name):
    """An equation is drawn at its own size: the frame takes the size of the
    equation's box, so a scale to the frame would only shrink it to the
    whole-point size Scribus rounds its pictures to."""
    scribus.setScaleImageToFrame(False, False, name)
    scribus.setImageScale(1.0, 1.0, name)
    scribus.setImageOffset(0.0, 0.0, name)


def at_natural_size(name):
    return scribus.getImageScale(name) == (1.0, 1.0) and scribus.getImageOffset(name) == (0.0, 0.0)


def modification_time(path):
    try:
        return os.stat(path).st_mtime_ns
    except OSError:
        return None


def document_area():
    """The area of Scribus's main window that holds the document windows."""
    window = main_window()
    return window.findChild(QtWidgets.QMdiArea) if window is not None else None


def document_window():
    """The window of the document in front (Scribus's scripter works on
    that one), or None."""
    area = document_area()
    if area is None:
        return None
    current = area.currentSubWindow()
    if current is None and len(area.subWindowList()) == 1:
        # No window was made active yet (Scribus just started with it).
        current = area.subWindowList()[0]
    return current


def menu_bar_on_screen():
    """Where the main window's title and menu bar lie on the screen, as
    "left top right bottom" in whole pixels; empty when it cannot be told."""
    window = main_window()
    bar = window.menuBar() if window is not None else None
    if bar is None:
        return ""
    frame = window.frameGeometry()
    bottom = bar.mapToGlobal(QtCore.QPoint(0, bar.height())).y()
    if frame.width() <= 0 or bottom <= frame.top():
        return ""
    return "%d %d %d %d" % (frame.left(), frame.top(), frame.left() + frame.width(), bottom)


def scribus_menu(window, title):
    """The menu of Scribus's menu bar of that title (without its "&")."""
    for action in window.menuBar().actions():
        if action.menu() is not None and action.text().replace("&", "") == title:
            return action.menu()
    return None


def main_window():
    for widget in QtWidgets.QApplication.instance().topLevelWidgets():
        if widget.metaObject().className() == "ScribusMainWindow":
            return widget
    return None


def selected_equation_file():
    """The file of the one selected frame when it holds an equation: told by
    the file's own data, whoever placed it (the plug-in, Scribus's own
    import, another program that wrote the document) and whatever its name."""
    if not scribus.haveDoc() or scribus.selectionCount() != 1:
        return None
    name = scribus.getSelectedObject(0)
    if scribus.getObjectType(name) != "ImageFrame":
        return None
    path = absolute_path(scribus.getImageFile(name))
    if not path:
        return None
    try:
        with open(path, "rb") as file:
            head = file.read(EQUATION_HEAD_BYTES)
    except OSError:
        return None
    return path if head.startswith(b"%!PS") and b"\n%%QXFDataBegin" in head.replace(b"\r", b"\n") else None


class QuitGuard(QtCore.QObject):
    """Sees the main window's close, which File > Quit and the window's close
    button both make, before Scribus acts on it."""

    def __init__(self, shim):
        super().__init__()
        self.shim = shim

    def eventFilter(self, watched, event):
        if event.type() != QtCore.QEvent.Close:
            return False
        if self.shim.answering:
            self.shim.put_off_close(watched)
        elif self.shim.quit_allowed():
            return False
        event.ignore()
        return True



class CanvasFilter(QtCore.QObject):
    """Takes a double-click only when it lands on an equation."""

    def __init__(self, shim):
        super().__init__()
        self.shim = shim

    def eventFilter(self, watched, event):
        if event.type() != QtCore.QEvent.MouseButtonDblClick or self.shim.disabled:
            return False
        # Scribus selects the item under the first click of the two.
        if selected_equation_file() is None:
            return False
        self.shim.event("doubleclick", [("doc", str(self.shim.document_number())),
                                        ("x", str(event.pos().x())), ("y", str(event.pos().y()))])
        return True


def install_canvas_filter(window, canvas_filter):
    """On every canvas not yet filtered: Scribus makes one per document view,
    also for documents opened after the start."""
    if window is None:
        return
    for widget in window.findChildren(QtWidgets.QWidget):
        if widget.metaObject().className() == "Canvas" and not widget.property(CANVAS_FILTERED):
            widget.installEventFilter(canvas_filter)
            widget.setProperty(CANVAS_FILTERED, True)


def hook_saves(window, relay):
    """After File > Save and Save As, the watch looks at once."""
    for action in window.findChildren(QtWidgets.QAction):
        text = action.text().replace("&", "")
        if text in ("Save", "Save As..."):
            action.triggered.connect(relay.saving)


class QuitWatcher(QtCore.QObject):
    """Shuts the shim down as the application is told to quit."""

    def __init__(self, shim):
        super().__init__()
        self.shim = shim
        self.reporting = False

    @QtCore.pyqtSlot()
    def quitting(self):
        self.reporting = True
        self.shim.shut_down()


class Relay(QtCore.QObject):
    """The receiver of the signals of Scribus's objects the shim listens to.
    Its slots are Qt slots of an object the shim owns, so that deleting it
    undoes every such connection, whether or not the sender still exists."""

    def __init__(self, shim):
        super().__init__()
        self.shim = shim

    @QtCore.pyqtSlot()
    def menu_shown(self):
        self.shim.event("menushown", [])

    @QtCore.pyqtSlot(QtWidgets.QMdiSubWindow)
    def front_switched(self, unused):
        self.shim.front_switched()

    @QtCore.pyqtSlot()
    def saving(self):
        self.shim.later(0, self.shim.watch_after_save)

    @QtCore.pyqtSlot()
    def entry_chosen(self):
        action = self.sender()
        if isinstance(action, QtWidgets.QAction) and isinstance(action.data(), int):
            self.shim.event("action", [("id", str(action.data()))])


def process_path():
    here = os.path.dirname(os.path.abspath(__file__))
    for candidate in (os.environ.get("VORNE_PAGEHOST_SCRIBUS", ""),
                      os.path.join(here, "..", "..", "..", "bin", PROCESS_NAME)):
        if candidate and os.path.isfile(candidate) and os.access(candidate, os.X_OK):
            return os.path.normpath(candidate)
    return PROCESS_NAME


def run(scenario=None):
    sys.excepthook = log_uncaught

    shim = Shim(process_path())
    if scenario is not None:
        scenario.prepare(shim)
    if not shim.start():
        return None
    if scenario is not None:
        scenario.begin(shim)
    return shim


# Kept at module level so that the menu, the timers and the filter live as
# long as Scribus runs.
if __name__ == "__main__" or "scribus" in sys.modules:
    _scenario = None
    if len(sys.argv) > 1 and sys.argv[1].endswith(".py"):
        # A test scenario named on the command line plays the user.
        import importlib.util
        _spec = importlib.util.spec_from_file_location("vorne_scenario", sys.argv[1])
        _scenario = importlib.util.module_from_spec(_spec)
        _spec.loader.exec_module(_scenario)
    VORNE_SHIM = run(_scenario)
