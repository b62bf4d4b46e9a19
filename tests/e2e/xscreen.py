"""What a person does and sees on an X screen: windows found by name, real keys and clicks through
xdotool, and each window's own picture.

A window's picture is read with one GetImage request on that window. xwd assembles its picture from
every window over the same area when they use two visuals (GTK takes a GL-capable visual for its
windows, the window manager and the root keep the default one), and reads some of the area from a
window lying under the dialog, which the server returns black: a drawn dialog then comes out black or
drawn depending on where it stands. Only the window's own request shows what was drawn in it.
"""
import ctypes
import ctypes.util
import os
import re
import struct
import subprocess
import time
import zlib

# Generous for a loaded two-core machine: a wait ends as soon as its condition holds.
DEADLINE_S = float(os.environ.get("RAVELUND_E2E_DEADLINE", "90"))


class Failure(Exception):
    pass


def wait_for(condition, what, deadline_s=DEADLINE_S):
    """Polls the condition until it returns something true; fails naming what was awaited."""
    end = time.monotonic() + deadline_s
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("waited %.0f s for %s" % (deadline_s, what))
        time.sleep(0.05)


def xdotool(*args):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    return result.stdout.strip()


def visible_windows(pid):
    """The program's viewable top-level windows that the window manager manages, by id."""
    ids = xdotool("search", "--onlyvisible", "--pid", pid, "--name", "")
    return [int(w) for w in ids.split()] if ids else []


def window_name(window):
    return xdotool("getwindowname", window)


def window_type(window):
    out = subprocess.run(["xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE"], capture_output=True,
                         text=True).stdout
    found = re.search(r"_NET_WM_WINDOW_TYPE_(\w+)", out)
    return found.group(1) if found else ""


def is_dialog_window(window):
    return window_type(window) == "DIALOG"


def key(*keys):
    xdotool("key", "--clearmodifiers", *keys)


def type_text(text):
    xdotool("type", "--delay", "40", text)


def click(window, x, y, button=1):
    xdotool("mousemove", "--window", window, x, y, "click", button)


def geometry(window):
    out = xdotool("getwindowgeometry", window)
    pos = re.search(r"Position: (-?\d+),(-?\d+)", out)
    size = re.search(r"Geometry: (\d+)x(\d+)", out)
    return (int(pos.group(1)), int(pos.group(2)), int(size.group(1)), int(size.group(2)))


class _Picture(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class _Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class Screen:
    """One connection to the X server, for the pictures."""

    def __init__(self):
        self.x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_Attributes)]
        self.x.XGetImage.restype = ctypes.POINTER(_Picture)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                                 ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
        # A window that went away between the look and the read is no picture, not a crash.
        self._on_error = _ERROR_HANDLER(lambda display, event: 0)
        self.x.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
        self.x.XSetErrorHandler(self._on_error)
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise Failure("no X display to read pictures from")

    def picture(self, window):
        """(width, height, rows of RGB bytes) of the window's own picture, or None."""
        attributes = _Attributes()
        if not self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return None
        if attributes.map_state != 2 or attributes.width <= 0 or attributes.height <= 0:  # IsViewable
            return None
        # The server gives only what lies on the screen: a window reaching past its edge is read to the edge.
        screen = _Attributes()
        self.x.XGetWindowAttributes(self.display, attributes.root, ctypes.byref(screen))
        left, top, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x.XTranslateCoordinates(self.display, window, attributes.root, 0, 0, ctypes.byref(left),
                                     ctypes.byref(top), ctypes.byref(child))
        x0, y0 = max(0, -left.value), max(0, -top.value)
        width = min(attributes.width, screen.width - left.value) - x0
        height = min(attributes.height, screen.height - top.value) - y0
        if width <= 0 or height <= 0:
            return None
        pointer = self.x.XGetImage(self.display, window, x0, y0, width, height, 0xFFFFFFFF, 2)  # AllPlanes, ZPixmap
        self.x.XSync(self.display, 0)
        if not pointer:
            return None
        image = pointer.contents
        if image.bits_per_pixel != 32:
            raise Failure("pictures of %d bits a pixel are not read" % image.bits_per_pixel)
        data = ctypes.string_at(image.data, image.bytes_per_line * image.height)
        width, height, stride = image.width, image.height, image.bytes_per_line
        self.x.XFree(image.data)
        self.x.XFree(pointer)
        rows = []
        for y in range(height):
            line = data[y * stride:y * stride + 4 * width]
            row = bytearray(3 * width)
            row[0::3] = line[2::4]
            row[1::3] = line[1::4]
            row[2::3] = line[0::4]
            rows.append(bytes(row))
        return width, height, rows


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
