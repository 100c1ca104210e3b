#!/usr/bin/env python3
"""Exits 0 when a system tray runs on the display: a window owns the
_NET_SYSTEM_TRAY_S<screen> selection (the freedesktop.org system tray
protocol). Qt docks its icon only then. DISPLAY from the environment.
"""

import ctypes
import ctypes.util
import sys


def main():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultScreen.argtypes = [ctypes.c_void_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetSelectionOwner.restype = ctypes.c_ulong
    xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("tray_ready.py: cannot open the display")
    selection = f"_NET_SYSTEM_TRAY_S{xlib.XDefaultScreen(display)}".encode()
    owner = xlib.XGetSelectionOwner(display, xlib.XInternAtom(display, selection, 0))
    xlib.XCloseDisplay(display)
    return 0 if owner else 1


if __name__ == "__main__":
    sys.exit(main())
