#!/usr/bin/env python3
"""What a screen reader finds in the desktop program, asked over the accessibility bus.

Usage: accessibility_bus_check.py BIN_DIR LANGUAGE

Copies the program with its data into a folder of its own, sets LANGUAGE (English, Chinese),
starts it under a virtual display with its own session bus and accessibility bus, opens every
window a user opens from the menus (by their access keys, as the language file gives them),
and lists each control that takes the keyboard but has no name. Exits 1 when it lists any,
77 (skipped) when the bus, the display or the Python bindings cannot be had, 0 otherwise.
With RK_A11Y_DISPLAY (":62") it runs on that display instead of starting one.
"""

import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77

# The windows and how a user opens them: the menu and the item, by their names in the language
# file, then whether the window is modal (closed by Escape) or an MDI child (left open).
# The channel grid is open from the start and is checked with the main window.
WINDOWS = [
    ("nEdit", "E1", False),
    ("nEdit", "RI0", False),
    ("nEdit", "E12", False),
    ("nSetup", "N4", True),
    ("nSetup", "C2", True),
    ("nSetup", "nLanguage", True),
    ("nHelp", "nAbout", True),
]

CONTROL_ROLES = {
    "push button", "check box", "radio button", "combo box", "text", "spin button", "slider",
    "table", "tree", "tree table", "list", "page tab list", "toggle button", "password text",
    "entry",
}


def access_key(caption):
    i = caption.find("&")
    while i >= 0 and i + 1 < len(caption):
        if caption[i + 1] != "&":
            return caption[i + 1].lower()
        i = caption.find("&", i + 2)
    return None


def key(display, *keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], env=dict(os.environ, DISPLAY=display),
                   check=False)
    time.sleep(0.6)


def find_app(pyatspi, names, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and any(n in (app.name or "") for n in names):
                return app
        time.sleep(0.5)
    return None


def unnamed(pyatspi, node, where, out, depth=0):
    """Adds the unnamed controls below `node` to `out`; returns how many controls it saw."""
    if node is None or depth > 60:
        return 0
    seen = 0
    try:
        role = node.getRoleName()
        states = node.getState()
        showing = states.contains(pyatspi.STATE_SHOWING)
        focusable = states.contains(pyatspi.STATE_FOCUSABLE)
        if showing and focusable and role in CONTROL_ROLES:
            seen += 1
            if not (node.name or "").strip():
                out.add("%s: %s" % (where, role))
        for i in range(node.childCount):
            seen += unnamed(pyatspi, node.getChildAtIndex(i), where, out, depth + 1)
    except Exception:  # a control that went away while it was being read
        pass
    return seen


def run_inside(bin_dir, language):
    try:
        import pyatspi  # noqa: F401  (python3-pyatspi)
    except ImportError:
        print("skipped: python3-pyatspi is not installed for %s" % sys.executable)
        return SKIP
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print("skipped: %s is not installed" % tool)
            return SKIP

    work = tempfile.mkdtemp(prefix="rk5100-a11y-")
    shutil.copytree(bin_dir, os.path.join(work, "bin"))
    app_dir = os.path.join(work, "bin")
    sysinfo = os.path.join(app_dir, "SysInfo.Ini")
    ini = configparser.ConfigParser(strict=False, interpolation=None)
    ini.optionxform = str
    ini.read(sysinfo, encoding="utf-8")
    languages = ini.get("SysInfo", "Language", fallback="Chinese|English").split("|")
    if language not in languages:
        print("error: %s is not one of the languages %s" % (language, languages))
        return 2
    ini.set("SysInfo", "DefaultLanguage", str(languages.index(language)))
    with open(sysinfo, "w", encoding="utf-8") as f:
        ini.write(f, space_around_delimiters=False)
    texts = configparser.ConfigParser(strict=False, interpolation=None)
    texts.optionxform = str
    texts.read(os.path.join(app_dir, language + ".Ini"), encoding="utf-8")

    # A display given in RK_A11Y_DISPLAY is used as it is; otherwise Xvfb takes a free one and
    # says which, so runs beside other displays on the machine never collide.
    display = os.environ.get("RK_A11Y_DISPLAY", "")
    xvfb = None
    if not display:
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=(write_end,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number.isdigit() or xvfb.poll() is not None:
            print("skipped: the virtual display could not start")
            xvfb.kill()
            xvfb.wait()
            return SKIP
        display = ":" + number
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # A window manager gives the program's windows the keyboard as a desktop does.
    manager = None
    if xvfb is not None and shutil.which("openbox"):
        manager = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
    # The registry starts on the first question; a program that starts before it has nobody to
    # announce itself to and never appears.
    os.environ["DISPLAY"] = display
    pyatspi.Registry.getDesktop(0)
    time.sleep(1)
    program = subprocess.Popen([os.path.join(app_dir, "rk5100")], env=env, cwd=app_dir,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        os.environ["DISPLAY"] = display
        app = find_app(pyatspi, ("rk5100", "RK-5100"))
        if app is None:
            print("skipped: the program did not appear on the accessibility bus")
            return SKIP
        time.sleep(2)
        # The main window takes the keyboard, as when the user clicks it.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(program.pid),
                        "windowactivate", "--sync"], env=dict(os.environ, DISPLAY=display),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20, check=False)
        found = set()
        before = unnamed(pyatspi, app, "main window", found)
        print("main window: %d controls" % before)
        for menu, item, modal in WINDOWS:
            menu_key = access_key(texts.get("fMainFrm", menu + ".Caption", fallback=""))
            item_key = access_key(texts.get("fMainFrm", item + ".Caption", fallback=""))
            if not menu_key or not item_key:
                found.add("%s/%s: no access key to open it" % (menu, item))
                continue
            key(display, "alt+" + menu_key)
            key(display, item_key)
            time.sleep(1.5)
            now = unnamed(pyatspi, app, item, found)
            print("%s: %d controls" % (item, now))
            # A window that opened brings controls of its own; none new means it did not open.
            if now <= before:
                found.add("%s/%s: the window did not open" % (menu, item))
            if modal:
                key(display, "Escape")  # back to the main window and its children as they were
            else:
                before = now
        for line in sorted(found):
            print("found:", line)
        print("%d found (%s): unnamed controls or windows that did not open" % (len(found), language))
        return 1 if found else 0
    finally:
        program.kill()
        program.wait()
        if manager is not None:
            manager.kill()
            manager.wait()
        if xvfb is not None:
            xvfb.kill()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


def has_pyatspi(python):
    return subprocess.run([python, "-c", "import pyatspi"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, check=False).returncode == 0


# The bindings come with the distribution's Python; an interpreter of another installation
# (a virtual environment, pyenv) does not see them, so the system one runs the check instead.
SYSTEM_PYTHON = "/usr/bin/python3"


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    python = sys.executable
    if not has_pyatspi(python) and os.path.exists(SYSTEM_PYTHON) and has_pyatspi(SYSTEM_PYTHON):
        python = SYSTEM_PYTHON
    if os.environ.get("RK_A11Y_INSIDE") != "1":
        # A session bus of its own, so the accessibility bus starts with it and goes with it.
        if shutil.which("dbus-run-session") is None:
            print("skipped: dbus-run-session is not installed")
            return SKIP
        env = dict(os.environ, RK_A11Y_INSIDE="1")
        return subprocess.run(["dbus-run-session", "--", python, *sys.argv], env=env,
                              check=False).returncode
    return run_inside(sys.argv[1], sys.argv[2])


if __name__ == "__main__":
    sys.exit(main())
