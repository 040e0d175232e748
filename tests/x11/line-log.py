#!/usr/bin/python3
# Usage: line-log.py FILE
# Makes a terminal whose every line goes to FILE as soon as it is written, and prints the
# terminal's path; runs until it is stopped. A program writing its log into a terminal writes it
# a line at a time: Orca writes its debug log to a plain file in blocks of several kilobytes,
# which would keep its last words back for as long as it has nothing more to log.
import os
import pty
import sys
import tty

leader, follower = pty.openpty()
tty.setraw(follower)  # the lines as written: no carriage returns added
print(os.ttyname(follower), flush=True)
with open(sys.argv[1], "ab", buffering=0) as log:
    while chunk := os.read(leader, 65536):
        log.write(chunk)
