#!/usr/bin/python3
# A screen reader's view of one program on the desktop's accessibility bus.
#
#   atspi_tree.py APP            prints, as JSON, every showing window of APP
#                                with the showing objects under it
#   atspi_tree.py APP --listen   prints "ready" once it listens, then one
#                                JSON line for each name change and focus
#                                move of APP's objects, until its standard
#                                input ends
#
# Each object: role, name, description, text (of a text object), states.

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

STATES = {
    "focusable": pyatspi.STATE_FOCUSABLE,
    "focused": pyatspi.STATE_FOCUSED,
    "enabled": pyatspi.STATE_ENABLED,
    "checked": pyatspi.STATE_CHECKED,
    "showing": pyatspi.STATE_SHOWING,
}


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def describe(acc):
    state = acc.getState()
    out = {
        "role": acc.getRoleName(),
        "name": acc.name or "",
        "description": acc.description or "",
        "states": [k for k, v in STATES.items() if state.contains(v)],
    }
    if acc.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
        try:
            text = acc.queryText()
            out["text"] = text.getText(0, text.characterCount)
        except NotImplementedError:
            pass
    return out


def walk(acc, out):
    if acc is None:
        return
    node = describe(acc)
    if "showing" not in node["states"]:
        return
    out.append(node)
    for i in range(acc.childCount):
        walk(acc.getChildAtIndex(i), out)


def tree(app):
    windows = []
    for i in range(app.childCount):
        win = app.getChildAtIndex(i)
        if win is None:
            continue
        nodes = []
        walk(win, nodes)
        if nodes:
            windows.append({"window": win.name or "", "nodes": nodes})
    return windows


def listen(name):
    def heard(event):
        try:
            source = event.source
            if source.getApplication().name != name:
                return
            if event.type.startswith("object:state-changed:focused") and not event.detail1:
                return
            print(json.dumps({"type": event.type, "role": source.getRoleName(),
                              "name": source.name or ""}), flush=True)
        except Exception:  # an object gone meanwhile
            pass

    def ended(*_):
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(
        heard, "object:property-change:accessible-name", "object:state-changed:focused")
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR, ended)
    print("ready", flush=True)
    pyatspi.Registry.start()


def main():
    name = sys.argv[1]
    if len(sys.argv) > 2 and sys.argv[2] == "--listen":
        listen(name)
        return 0
    app = application(name)
    if app is None:
        print("[]")
        return 1
    print(json.dumps(tree(app)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
