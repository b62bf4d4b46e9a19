#!/usr/bin/env python3
"""Waits until the openbox of the given process id manages the screen of $DISPLAY: it has named
itself on the root window (_OPENBOX_PID), then set its theme (_OB_THEME) and its client list
(_NET_CLIENT_LIST_STACKING). The root window's properties are watched through one X connection
(PropertyNotify), and the manager's process through a pidfd, so the wait sleeps until one of them
changes: on a crowded machine it takes nothing from the manager it waits for.

Fails, saying what the root window held, when the manager ends first, or after the deadline
(seconds, default 600: longer than a start on a busy two-core machine takes; ctest's own timeout
comes first for most tests) or when stopped.
Usage: await-window-manager.py PID [DEADLINE_S]
"""
import ctypes
import os
import select
import signal
import sys
import time

from xlib_declared import properties_xlib

WATCHED = ("_OPENBOX_PID", "_OB_THEME", "_NET_CLIENT_LIST_STACKING")
PROPERTY_CHANGE_MASK = 1 << 22
ANY_PROPERTY_TYPE = 0


class Root:
    def __init__(self):
        lib = properties_xlib()
        self.lib = lib
        lib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        lib.XConnectionNumber.argtypes = [ctypes.c_void_p]
        lib.XPending.argtypes = [ctypes.c_void_p]
        lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        self.display = lib.XOpenDisplay(None)
        if not self.display:
            sys.exit("await-window-manager: cannot open the display %s" % os.environ.get("DISPLAY", "(none)"))
        self.root = lib.XDefaultRootWindow(self.display)
        self.atoms = {name: lib.XInternAtom(self.display, name.encode(), False) for name in WATCHED}

    def watch(self):
        self.lib.XSelectInput(self.display, self.root, PROPERTY_CHANGE_MASK)
        self.lib.XFlush(self.display)
        return self.lib.XConnectionNumber(self.display)

    def drain(self):
        """Takes the events that came in; the properties are read again after them."""
        event = ctypes.create_string_buffer(256)  # an XEvent is 24 longs
        while self.lib.XPending(self.display):
            self.lib.XNextEvent(self.display, event)

    def read(self, name):
        """The property as (type name, values), or None where the root window has none."""
        kind, form, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        if self.lib.XGetWindowProperty(self.display, self.root, self.atoms[name], 0, 1024, False,
                                       ANY_PROPERTY_TYPE, ctypes.byref(kind), ctypes.byref(form),
                                       ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0:
            return None
        try:
            if kind.value == 0:
                return None
            pointer = self.lib.XGetAtomName(self.display, kind.value)
            type_name = ctypes.string_at(pointer).decode() if pointer else "?"
            if pointer:
                self.lib.XFree(pointer)
            if form.value == 32:
                values = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value])
            elif form.value == 8:
                values = [ctypes.string_at(data, count.value).decode(errors="replace")]
            else:
                values = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ushort))[:count.value])
            return type_name, values
        finally:
            if data:
                self.lib.XFree(data)

    def seen(self):
        return {name: self.read(name) for name in WATCHED}


def managing(seen, pid):
    return (seen["_OPENBOX_PID"] == ("CARDINAL", [pid]) and seen["_OB_THEME"] is not None
            and seen["_NET_CLIENT_LIST_STACKING"] is not None)


def described(seen):
    return "; ".join("%s %s" % (name, "absent" if value is None else "= %s %s" % value)
                     for name, value in seen.items())


def main():
    pid = int(sys.argv[1])
    deadline_s = float(sys.argv[2]) if len(sys.argv) > 2 else 600.0
    root = Root()
    started = time.monotonic()

    def fail(why):
        print("await-window-manager: openbox %d %s after %.1f s; the root window held: %s"
              % (pid, why, time.monotonic() - started, described(root.seen())), file=sys.stderr, flush=True)
        sys.exit(1)

    signal.signal(signal.SIGTERM, lambda *_: fail("was still awaited when the wait was stopped"))
    try:
        manager = os.pidfd_open(pid)
    except ProcessLookupError:
        fail("had ended before the wait")
    connection = root.watch()
    # Watched before the first read: a change between the two still wakes the wait.
    while True:
        # Events Xlib queued while it waited for the replies are taken too: select would not see them.
        root.drain()
        if managing(root.seen(), pid):
            return
        left = deadline_s - (time.monotonic() - started)
        if left <= 0:
            fail("did not manage the screen within %.0f s" % deadline_s)
        if root.lib.XPending(root.display):
            continue
        ready, _, _ = select.select([connection, manager], [], [], left)
        if manager in ready:
            fail("ended before it managed the screen")


if __name__ == "__main__":
    main()
