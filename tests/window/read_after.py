#!/usr/bin/env python3
"""Runs a command that rewrites FILE, then waits until FILE is read again:
opened and closed without writing, after its last write or rename into
place. Another process watching FILE (the program under test) has then
read what the command left. Uses inotify on FILE's folder, so a writer
that renames a new file over FILE is followed.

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

IN_CLOSE_WRITE = 0x008
IN_CLOSE_NOWRITE = 0x010
IN_MOVED_TO = 0x080
IN_CREATE = 0x100
WRITTEN = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE
EVENT = struct.Struct("iIII")  # wd, mask, cookie, length of the name


class Watch:
    def __init__(self, path):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.name = os.fsencode(os.path.basename(path))
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        folder = os.fsencode(os.path.dirname(os.path.abspath(path)))
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, folder, WRITTEN | IN_CLOSE_NOWRITE) < 0:
            sys.exit(f"read_after.py: inotify: {os.strerror(ctypes.get_errno())}")
        self.read_since_written = False

    def take(self, seconds):
        """Takes the events that come within seconds (none waited for: 0)."""
        if not select.select([self.fd], [], [], max(seconds, 0))[0]:
            return
        data = os.read(self.fd, 65536)
        offset = 0
        while offset < len(data):
            _, mask, _, length = EVENT.unpack_from(data, offset)
            name = data[offset + EVENT.size:offset + EVENT.size + length].rstrip(b"\0")
            offset += EVENT.size + length
            if name != self.name:
                continue
            if mask & WRITTEN:
                self.read_since_written = False
            elif mask & IN_CLOSE_NOWRITE:
                self.read_since_written = True


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    watch = Watch(sys.argv[1])
    status = subprocess.call(sys.argv[3:])
    if status != 0:
        return status
    watch.take(0)  # the command's own reads and writes
    deadline = time.monotonic() + float(sys.argv[2])
    while not watch.read_since_written:
        left = deadline - time.monotonic()
        if left <= 0:
            print(f"read_after.py: {sys.argv[1]} was not read again", file=sys.stderr)
            return 1
        watch.take(left)
    return 0


if __name__ == "__main__":
    sys.exit(main())
