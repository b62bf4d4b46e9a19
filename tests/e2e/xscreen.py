"""What a person does and sees on an X screen: windows found by name, real keys and clicks through
xdotool, and each window's own picture as `xwd -id` reads it.

GTK may give the program's windows another visual than the root's and the window manager's (a
GL-capable one); xwd then builds a window's picture from every window over its area and reads the
parts of a window lying under others, which the server gives black. A program that leaves its windows
on the screen's default visual is read whole. A capture of the root instead would show the area on
screen, not what was drawn in the window itself.
"""
import ctypes
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from xlib_declared import properties_xlib  # noqa: E402

# Generous for a loaded two-core machine: a wait ends as soon as its condition holds.
DEADLINE_S = float(os.environ.get("RAVELUND_E2E_DEADLINE", "90"))


class Failure(Exception):
    pass


def wait_for(condition, what, deadline_s=DEADLINE_S):
    """Polls the condition until it returns something true; fails naming what was awaited. Most of
    what a step waits for comes within a few milliseconds: the polls start 5 ms apart and go on 50 ms
    apart, so that a short wait ends near its event and a long one costs no more looks."""
    end = time.monotonic() + deadline_s
    pause = 0.005
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("waited %.0f s for %s" % (deadline_s, what))
        time.sleep(pause)
        pause = min(2 * pause, 0.05)


class _Xdotool:
    """One xdotool for the whole run, reading its commands line by line from a pipe: started afresh
    for each key and click, its start (the program loaded, a connection, the keyboard map read) cost
    more processor time than the program it drives. After each command it reports the current
    desktop, a property read from the server: once that answer is read, the server has made the keys
    and clicks before it, as when a separate xdotool had ended. Not the pointer's place: that fills
    xdotool's window stack, and its keys then go to that window as sent events, not through XTest."""

    def __init__(self):
        # Its complaints go to a file: a pipe nobody reads would stop it once full.
        self.complaints = tempfile.TemporaryFile()
        self.process = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.complaints, text=True, bufsize=1)

    def run(self, *args):
        words = [str(a) for a in args]
        # A script line is split at spaces, but for a word in double quotes, and reads $, # and backslash
        # itself: a word holding them would be something else than what the test says.
        for word in words:
            if not word or any(c in '"$#\\' or (c.isspace() and c != " ") for c in word):
                raise Failure("xdotool cannot be given %r on a line of its script" % word)
        words = ['"%s"' % word if " " in word else word for word in words]
        try:
            self.process.stdin.write(" ".join(words) + "\nget_desktop\n")
            self.process.stdin.flush()
            answer = self.process.stdout.readline()
        except BrokenPipeError:
            answer = ""
        # A command it cannot do it says so on its standard error, and goes on with the next.
        said = os.fstat(self.complaints.fileno()).st_size
        if not answer.strip().isdigit() or said:
            raise Failure("xdotool failed on '%s': %s" %
                          (" ".join(words), os.pread(self.complaints.fileno(), said, 0).decode(errors="replace").strip()))


_xdotool_process = None


def xdotool(*args):
    global _xdotool_process
    if _xdotool_process is None:
        _xdotool_process = _Xdotool()
    _xdotool_process.run(*args)


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_IS_VIEWABLE = 2
_BUTTON1_MASK = 1 << 8
_ANY_PROPERTY_TYPE = 0


class _Screen:
    """The X screen read in this process through Xlib: a look at the windows is a few requests on one
    connection rather than a program started for each window, which on a loaded machine cost more
    than all the rest of a test. A window gone between two requests reads as having nothing."""

    def __init__(self):
        self.lib = properties_xlib()
        lib = self.lib
        lib.XGetWindowAttributes.restype = ctypes.c_int
        lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_WindowAttributes)]
        lib.XTranslateCoordinates.restype = ctypes.c_int
        lib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                              ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
        lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.XQueryPointer.restype = ctypes.c_int
        lib.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint)]
        lib.XQueryTree.restype = ctypes.c_int
        lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        # An error (a window destroyed meanwhile) is noted, not the end of the process. Every request
        # made here waits for its reply, and Xlib hands the request's error to the handler before the
        # call returns: no further round trip is needed to see it.
        self.failed = False
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

        def on_error(display, event):
            self.failed = True
            return 0
        self.handler = handler_type(on_error)
        lib.XSetErrorHandler.argtypes = [handler_type]
        lib.XSetErrorHandler(self.handler)
        self.display = lib.XOpenDisplay(None)
        if not self.display:
            raise Failure("no X display at DISPLAY=%r" % os.environ.get("DISPLAY"))
        self.root = lib.XDefaultRootWindow(self.display)
        self.atoms = {}

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.lib.XInternAtom(self.display, name.encode(), 0)
        return self.atoms[name]

    def atom_name(self, atom):
        pointer = self.lib.XGetAtomName(self.display, atom)
        if not pointer:
            return ""
        name = ctypes.string_at(pointer).decode()
        self.lib.XFree(pointer)
        return name

    def property(self, window, name):
        """(format, bytes) of the window's property, None when it has none or is gone."""
        kind, form, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        self.failed = False
        status = self.lib.XGetWindowProperty(self.display, window, self.atom(name), 0, 1 << 20, 0,
                                             _ANY_PROPERTY_TYPE, ctypes.byref(kind), ctypes.byref(form),
                                             ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        if status != 0 or self.failed or not data.value:
            return None
        # Items of format 32 are C longs in memory.
        size = {8: 1, 16: 2, 32: ctypes.sizeof(ctypes.c_long)}[form.value] * count.value
        raw = ctypes.string_at(data.value, size)
        self.lib.XFree(data)
        return form.value, raw

    def numbers(self, window, name):
        found = self.property(window, name)
        if not found or found[0] != 32:
            return []
        step = ctypes.sizeof(ctypes.c_long)
        return [int.from_bytes(found[1][i:i + step], sys.byteorder) for i in range(0, len(found[1]), step)]

    def text(self, window, name):
        found = self.property(window, name)
        return found[1].decode("utf-8", "replace") if found and found[0] == 8 else None

    def parent(self, window):
        """The window's parent; None when it is gone."""
        root, parent, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
        listed = ctypes.POINTER(ctypes.c_ulong)()
        self.failed = False
        status = self.lib.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                     ctypes.byref(listed), ctypes.byref(count))
        if listed:
            self.lib.XFree(listed)
        return parent.value if status and not self.failed else None

    def pointer_within(self, window):
        """(x, y) of the pointer in the window, as the server places the window now."""
        root, child = ctypes.c_ulong(), ctypes.c_ulong()
        x, y, inside_x, inside_y, mask = ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_uint()
        self.lib.XQueryPointer(self.display, window, ctypes.byref(root), ctypes.byref(child), ctypes.byref(x),
                               ctypes.byref(y), ctypes.byref(inside_x), ctypes.byref(inside_y), ctypes.byref(mask))
        return inside_x.value, inside_y.value

    def _query_pointer(self):
        root, child = ctypes.c_ulong(), ctypes.c_ulong()
        x, y, inside_x, inside_y, mask = ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_uint()
        self.lib.XQueryPointer(self.display, self.root, ctypes.byref(root), ctypes.byref(child), ctypes.byref(x),
                               ctypes.byref(y), ctypes.byref(inside_x), ctypes.byref(inside_y), ctypes.byref(mask))
        return x.value, y.value, child.value, mask.value

    def buttons(self):
        """The pointer's buttons held down, as the server has made their presses and releases."""
        return self._query_pointer()[3]

    def pointer(self):
        """(x, y) of the pointer on the screen, and the window of the root it lies over (a frame the
        window manager put around a window, or a pop-up), 0 for the root itself."""
        return self._query_pointer()[:3]

    def children(self, window):
        """The window's children, bottom first; none when it is gone."""
        root, parent, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
        listed = ctypes.POINTER(ctypes.c_ulong)()
        self.failed = False
        status = self.lib.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                     ctypes.byref(listed), ctypes.byref(count))
        if not status or self.failed:
            return []
        found = [listed[i] for i in range(count.value)]
        if listed:
            self.lib.XFree(listed)
        return found

    def attributes(self, window):
        attributes = _WindowAttributes()
        self.failed = False
        status = self.lib.XGetWindowAttributes(self.display, window, ctypes.byref(attributes))
        return attributes if status and not self.failed else None


_screen = None


def _the_screen():
    global _screen
    if _screen is None:
        _screen = _Screen()
    return _screen


def visible_windows(pid):
    """The program's viewable top-level windows that the window manager manages, by id."""
    x = _the_screen()
    found = []
    for window in x.numbers(x.root, "_NET_CLIENT_LIST"):
        if x.numbers(window, "_NET_WM_PID") != [int(pid)]:
            continue
        attributes = x.attributes(window)
        if attributes and attributes.map_state == _IS_VIEWABLE:
            found.append(window)
    return found


def viewable_windows_of_class(name):
    """Every viewable window of the screen whose class (WM_CLASS) holds the name, in any case: the
    windows the window manager manages and the pop-ups (menus, lists), which it leaves unframed on the
    root, as are windows not yet taken in hand. Read on the test's own connection: a look costs a few
    requests, where a program started for each look cost a tenth of a second on a loaded machine, and
    the waits on pop-ups look hundreds of times a run."""
    x = _the_screen()
    wanted = name.lower()
    found = []
    for window in dict.fromkeys(x.children(x.root) + x.numbers(x.root, "_NET_CLIENT_LIST")):
        hint = x.property(window, "WM_CLASS")
        if not hint or hint[0] != 8:
            continue
        # Two texts ended by a zero: the instance, then the class.
        parts = hint[1].split(b"\0")
        if len(parts) < 2 or wanted not in parts[1].decode("utf-8", "replace").lower():
            continue
        attributes = x.attributes(window)
        if attributes and attributes.map_state == _IS_VIEWABLE:
            found.append(window)
    return found


def window_name(window):
    x = _the_screen()
    name = x.text(window, "_NET_WM_NAME")
    return name if name is not None else (x.text(window, "WM_NAME") or "")


def window_type(window):
    x = _the_screen()
    kinds = [x.atom_name(atom) for atom in x.numbers(window, "_NET_WM_WINDOW_TYPE")]
    return kinds[0][len("_NET_WM_WINDOW_TYPE_"):] if kinds else ""


def is_dialog_window(window):
    return window_type(window) == "DIALOG"


def window_manager_pid():
    """The window manager of this screen (the openbox whose DISPLAY is ours)."""
    display = os.environ.get("DISPLAY", "").encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/comm" % entry, "rb") as comm:
                if comm.read().strip() != b"openbox":
                    continue
            with open("/proc/%s/environ" % entry, "rb") as environ:
                if b"DISPLAY=" + display in environ.read().split(b"\0"):
                    return int(entry)
        except OSError:
            continue
    raise Failure("no window manager runs on DISPLAY=%s" % display.decode())


def active_window():
    x = _the_screen()
    active = x.numbers(x.root, "_NET_ACTIVE_WINDOW")
    return active[0] if active else 0


def published(window):
    """What the program publishes of the window (RAVELUND_PUBLISH_CONTROLS set at its start): its
    shown controls, each a dict of kind, label, name, x, y, width, height (from the window's own
    origin) and enabled, in the order the window made them; and its menu bar's items, each a dict
    of menu (the path of labels), label, enabled and kind (item, separator or submenu); a control's
    focused is whether it has the keyboard."""
    text = _the_screen().text(window, "_RAVELUND_CONTROLS") or ""
    controls, menus = [], []
    for line in text.splitlines():
        fields = line.split("\t")
        if fields[0] == "control" and len(fields) == 10:
            controls.append({"kind": fields[1], "label": fields[2], "name": fields[3], "x": int(fields[4]),
                             "y": int(fields[5]), "width": int(fields[6]), "height": int(fields[7]),
                             "enabled": fields[8] == "1", "focused": fields[9] == "1"})
        elif fields[0] == "menu" and len(fields) == 5:
            menus.append({"menu": fields[1], "label": fields[2], "enabled": fields[3] == "1", "kind": fields[4]})
    return controls, menus


def menus_on(window):
    """Whether every menu of the window's menu bar, as the program publishes them, is on: the main
    window turns them on once its start has shown an account."""
    text = _the_screen().text(window, "_RAVELUND_CONTROLS") or ""
    bar = [fields[2] == "1" for fields in (line.split("\t") for line in text.splitlines())
           if fields[0] == "menubar" and len(fields) == 3]
    return bool(bar) and all(bar)


def has_published(window):
    """Whether the window says what it holds yet: a window of the program once it has listed its
    controls, a message box or file chooser of the toolkit from its mapping."""
    return _the_screen().text(window, "_RAVELUND_CONTROLS") is not None


def key(*keys):
    xdotool("key", "--clearmodifiers", *keys)


def type_text(text):
    xdotool("type", "--delay", "40", text)


def _on_screen(window):
    """The window of the root that holds the window: its frame, or the window itself when unframed."""
    x = _the_screen()
    while True:
        parent = x.parent(window)
        if parent is None:
            raise Failure("the window %d is gone" % window)
        if parent == x.root:
            return window
        window = parent


def point(window, x, y):
    """Moves the pointer to (x, y) in the window, awaited until the server has it there. A window
    the window manager moved meanwhile (one just shown) has the pointer moved after it: a move is
    no press."""
    def there():
        if _the_screen().pointer_within(window) == (x, y):
            return True
        xdotool("mousemove", "--window", window, x, y)
        return False
    wait_for(there, "the pointer at (%d, %d) of window %d" % (x, y, window))


def click(window, x, y, button=1):
    """A press, then the release, at (x, y) in the window, made once that place shows the window.
    A pop-up of the program lying there (a button's tooltip, shown below where the pointer rested)
    would take a press made with the move: GTK takes it away only once it has read the move, after
    the press already went to it. A person's hand, slower, never beats it.
    Each half is awaited until the server has made it: the window manager holds a press on a window
    until it has done its own part (focus, raise) and lets it through, and keys are held by nothing,
    so keys sent at once overtook the click on a busy machine (Shift+F10 opened the row's menu, and
    the click, arriving after it, closed it). A person's finger is on the button far longer."""
    point(window, x, y)
    holder = _on_screen(window)

    def uncovered():
        return _the_screen().pointer()[2] == holder
    try:
        wait_for(uncovered, "(%d, %d) of window %d to show that window" % (x, y, window))
    except Failure as failure:
        over = _the_screen().pointer()[2]
        raise Failure("%s: it lies under window %d '%s' (%s)" % (failure, over, window_name(over), window_type(over)))
    held = _BUTTON1_MASK << (button - 1)
    xdotool("mousedown", button)
    wait_for(lambda: _the_screen().buttons() & held, "the press of button %d on window %d to be made" % (button, window))
    xdotool("mouseup", button)
    wait_for(lambda: not _the_screen().buttons() & held,
             "the release of button %d on window %d to be made" % (button, window))


def geometry(window):
    """(x, y, width, height) of the window on the screen, its frame left out."""
    x = _the_screen()
    attributes = x.attributes(window)
    if not attributes:
        raise Failure("the window %d is gone" % window)
    left, top, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    x.lib.XTranslateCoordinates(x.display, window, x.root, 0, 0, ctypes.byref(left), ctypes.byref(top),
                                ctypes.byref(child))
    return left.value, top.value, attributes.width, attributes.height


def frame_extents(window):
    """(left, right, top, bottom) of the window manager's frame around the window; zeros when unframed."""
    extents = _the_screen().numbers(window, "_NET_FRAME_EXTENTS")
    return tuple(extents) if len(extents) == 4 else (0, 0, 0, 0)


def framed_geometry(window):
    """(x, y, width, height) of the window with the window manager's frame around it."""
    x, y, width, height = geometry(window)
    left, right, top, bottom = frame_extents(window)
    return x - left, y - top, width + left + right, height + top + bottom


def screen_size():
    x = _the_screen()
    attributes = x.attributes(x.root)
    return attributes.width, attributes.height


# The XWD file's header: 25 numbers of 32 bits, most significant byte first.
_XWD_FIELDS = ("header_size", "file_version", "pixmap_format", "pixmap_depth", "pixmap_width", "pixmap_height",
               "xoffset", "byte_order", "bitmap_unit", "bitmap_bit_order", "bitmap_pad", "bits_per_pixel",
               "bytes_per_line", "visual_class", "red_mask", "green_mask", "blue_mask", "bits_per_rgb",
               "colormap_entries", "ncolors", "window_width", "window_height", "window_x", "window_y",
               "window_bdrwidth")
_XWD_HEADER = struct.Struct(">25I")
_XWD_COLOUR = 12  # pixel (32 bits), red, green, blue (16 each), flags and a pad byte
_ZPIXMAP = 2


def read_xwd(data):
    """(width, height, rows of RGB bytes) of an XWD file holding a ZPixmap of 24 or 32 bits a pixel."""
    if len(data) < _XWD_HEADER.size:
        raise Failure("an XWD file of %d bytes has no header" % len(data))
    header = dict(zip(_XWD_FIELDS, _XWD_HEADER.unpack_from(data)))
    if header["file_version"] != 7 or header["header_size"] < _XWD_HEADER.size:
        raise Failure("not an XWD file of version 7 (version %d)" % header["file_version"])
    if header["pixmap_format"] != _ZPIXMAP or header["bits_per_pixel"] not in (24, 32):
        raise Failure("XWD pictures of format %d at %d bits a pixel are not read" %
                      (header["pixmap_format"], header["bits_per_pixel"]))
    width, height, stride = header["pixmap_width"], header["pixmap_height"], header["bytes_per_line"]
    step = header["bits_per_pixel"] // 8
    if width * step > stride:
        raise Failure("an XWD line of %d bytes cannot hold %d pixels" % (stride, width))
    start = header["header_size"] + header["ncolors"] * _XWD_COLOUR
    if len(data) < start + stride * height:
        raise Failure("the XWD file is cut: %d bytes for %dx%d" % (len(data), width, height))
    masks = [header[m] for m in ("red_mask", "green_mask", "blue_mask")]
    if any(m == 0 for m in masks):
        raise Failure("the XWD picture has no colour masks (visual class %d)" % header["visual_class"])
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    spans = [m >> s for m, s in zip(masks, shifts)]
    little = header["byte_order"] == 0
    # Each channel a whole byte of the pixel (as on a screen of 24 bits): the bytes are taken by slices.
    whole_bytes = all(span == 0xFF and shift % 8 == 0 for span, shift in zip(spans, shifts))
    places = [shift // 8 if little else step - 1 - shift // 8 for shift in shifts]
    rows = []
    for y in range(height):
        line = data[start + y * stride:start + y * stride + width * step]
        row = bytearray(3 * width)
        if whole_bytes:
            for c in range(3):
                row[c::3] = line[places[c]::step]
        else:
            for x in range(width):
                pixel = int.from_bytes(line[x * step:(x + 1) * step], "little" if little else "big")
                for c in range(3):
                    row[3 * x + c] = ((pixel & masks[c]) >> shifts[c]) * 255 // spans[c]
        rows.append(bytes(row))
    return width, height, rows


def window_picture(window):
    """The window's own picture as `xwd -id` reads it, or None when the window is gone or unmapped."""
    result = subprocess.run(["xwd", "-silent", "-id", str(window)], capture_output=True)
    if result.returncode != 0 or not result.stdout:
        return None
    return read_xwd(result.stdout)


def colours(picture):
    """The number of colours in the picture, counted up to a few."""
    _, _, rows = picture
    seen = set()
    for row in rows:
        for i in range(0, len(row), 3):
            seen.add(row[i:i + 3])
            if len(seen) > 8:
                return len(seen)
    return len(seen)


def save_png(picture, path):
    width, height, rows = picture
    raw = b"".join(b"\0" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
