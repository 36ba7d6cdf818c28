#!/usr/bin/python3
# A screen reader's view of one program on the desktop's accessibility bus.
#
#   atspi_tree.py APP   prints, as JSON, every showing window of APP with the
#                       showing objects under it
#
# Each object: role, name, description, text (of a text object), states.

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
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


def main():
    app = application(sys.argv[1])
    if app is None:
        print("[]")
        return 1
    print(json.dumps(tree(app)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
