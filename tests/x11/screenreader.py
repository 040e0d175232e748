#!/usr/bin/python3
# Hears the desktop as a screen reader does and writes what it would read, one line each, on
# standard output: "role: name" for an element that changed what it reads or appeared. On "tree"
# read from standard input it writes every element of every application, then "end".
import sys

import pyatspi
from gi.repository import GLib


def say(line):
    print(line, flush=True)


def read(accessible):
    return "%s: %s" % (accessible.getRoleName(), accessible.name)


def heard(event):
    if event.type.startswith("object:state-changed:showing") and not event.detail1:
        return  # gone from the screen: nothing to read
    try:
        say(read(event.source))
    except Exception as error:  # the element went away before it could be read
        say("unreadable: %s" % error)


# Everything an element tells: its role, name and description, and its text where it has one.
def tell(accessible, depth=0):
    told = [accessible.getRoleName(), accessible.name, accessible.description]
    try:
        text = accessible.queryText()
        told.append(text.getText(0, text.characterCount))
    except NotImplementedError:
        pass
    say("  " * depth + " | ".join(told))
    for child in accessible:
        if child is not None:
            tell(child, depth + 1)


def command(channel, condition):
    line = sys.stdin.readline()
    if not line:
        pyatspi.Registry.stop()
        return False
    if line.strip() == "tree":
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None:
                tell(application)
        say("end")
    return True


pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name",
                                       "object:state-changed:showing")
GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, command)
say("ready")
pyatspi.Registry.start()
