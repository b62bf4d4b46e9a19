"""What a person does and sees on an X screen: windows found by name, real keys and clicks through
xdotool, and each window's own picture as `xwd -id` reads it.

GTK may give the program's windows another visual than the root's and the window manager's (a
GL-capable one); xwd then builds a window's picture from every window over its area and reads the
parts of a window lying under others, which the server gives black. A program that leaves its windows
on the screen's default visual is read whole. A capture of the root instead would show the area on
screen, not what was drawn in the window itself.
"""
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
    """(x, y, width, height) of the window on the screen, its frame left out."""
    out = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True).stdout
    value = lambda label: int(re.search(label + r":\s*(-?\d+)", out).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))


def frame_extents(window):
    """(left, right, top, bottom) of the window manager's frame around the window; zeros when unframed."""
    out = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], capture_output=True,
                         text=True).stdout
    found = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
    return tuple(int(v) for v in found.groups()) if found else (0, 0, 0, 0)


def framed_geometry(window):
    """(x, y, width, height) of the window with the window manager's frame around it."""
    x, y, width, height = geometry(window)
    left, right, top, bottom = frame_extents(window)
    return x - left, y - top, width + left + right, height + top + bottom


def screen_size():
    width, height = xdotool("getdisplaygeometry").split()
    return int(width), int(height)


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
