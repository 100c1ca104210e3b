#!/usr/bin/env python3
"""Runs a command, then waits until FILE is read: opened and closed without
writing, by any process. Uses inotify on FILE's folder, so a FILE replaced
by a rename is followed. A test stops the program under test, edits FILE,
and passes the command that lets the program go on: the read seen is then
the program's own.

Usage: read_after.py FILE SECONDS COMMAND [ARGUMENT...]
Exits with the command's status when it fails, 1 when FILE was not read
within SECONDS of the command's end, else 0.
"""

import ctypes
import os
import select
import struct
import subprocess
import sys
import time

IN_CLOSE_NOWRITE = 0x010
EVENT = struct.Struct("iIII")  # wd, mask, cookie, length of the name


def watch(path):
    libc = ctypes.CDLL(None, use_errno=True)
    fd = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
    folder = os.fsencode(os.path.dirname(os.path.abspath(path)))
    if fd < 0 or libc.inotify_add_watch(fd, folder, IN_CLOSE_NOWRITE) < 0:
        sys.exit(f"read_after.py: inotify: {os.strerror(ctypes.get_errno())}")
    return fd


def names_read(fd):
    """The names of the files read since the last call."""
    data = os.read(fd, 65536)
    offset = 0
    while offset < len(data):
        _, _, _, length = EVENT.unpack_from(data, offset)
        yield data[offset + EVENT.size:offset + EVENT.size + length].rstrip(b"\0")
        offset += EVENT.size + length


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    name = os.fsencode(os.path.basename(sys.argv[1]))
    fd = watch(sys.argv[1])
    status = subprocess.call(sys.argv[3:])
    if status != 0:
        return status
    deadline = time.monotonic() + float(sys.argv[2])
    while True:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            print(f"read_after.py: {sys.argv[1]} was not read", file=sys.stderr)
            return 1
        if name in names_read(fd):
            return 0


if __name__ == "__main__":
    sys.exit(main())
