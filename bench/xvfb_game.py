"""What the benchmark scripts beside this file share: running under a private Xvfb, a font
set-up under which the game finds its rounded font (so that it goes on to the menu by itself),
and program folders with topics."""

import os
import pathlib
import subprocess
import sys
import time

FONT_CONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <cachedir>{cache}</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <match target="scan">
    <test name="family"><string>Quicksand</string></test>
    <edit name="family" mode="assign_replace"><string>Arial Rounded MT Bold</string></edit>
  </match>
</fontconfig>
"""


def rerun_inside_xvfb(script, arguments):
    """Runs the script again under its own Xvfb unless it already is; returns when inside."""
    if "--inside-xvfb" in arguments:
        arguments.remove("--inside-xvfb")
        return
    xvfb = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"]
    sys.exit(subprocess.call(xvfb + [sys.executable, script, "--inside-xvfb"] + arguments))


def use_rounded_font(work):
    """The free Quicksand named "Arial Rounded MT Bold", for this process and its children only."""
    work = pathlib.Path(work)
    (work / "fonts.conf").write_text(FONT_CONFIG.format(cache=work / "font-cache"))
    os.environ["FONTCONFIG_FILE"] = str(work / "fonts.conf")
    os.environ.setdefault("XDG_RUNTIME_DIR", str(work))


def make_topics(folder, count):
    """count topic files of 51 lines (the name line and 50 phrases) in folder/Temas."""
    topics = pathlib.Path(folder) / "Temas"
    topics.mkdir(parents=True, exist_ok=True)
    for t in range(count):
        lines = ["TEMA %05d [espa\xf1ol]" % t] + ["frase numero %d del tema %d" % (p, t) for p in range(1, 51)]
        (topics / ("T%05d.txt" % t)).write_bytes(("\r\n".join(lines) + "\r\n").encode("cp1252"))


def wait_for_window(name, other_than=None, seconds=20):
    """A visible window whose title matches the pattern name, other than the one given."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                               capture_output=True, text=True).stdout.split()
        found = [w for w in found if w != other_than]
        if found:
            return found[0]
        time.sleep(0.1)
    raise RuntimeError("no window named %r" % name)


def key(window, name):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    subprocess.run(["xdotool", "key", name], check=True)


def settings_with_sounds_off(folder, transition):
    """A fresh player's folder with three topics and the sounds off, the colour drift on or off."""
    folder = pathlib.Path(folder)
    folder.mkdir()
    make_topics(folder, 3)
    # design, sounds, Wikipedia, hidden letters, hard, infinite, clock, first letter,
    # selection way, colour transition, last topic
    settings = [0, 0, 0, 0, 0, 0, 0, 1, 0, 1 if transition else 0, 0]
    (folder / "QX-Config.ini").write_bytes(b"".join(b"%d\r\n" % v for v in settings))


def reach_game_screen(slowness=1):
    """From the start-up window of a game just started: through the menu (key A) to a game in
    progress (Return, Return on the topic). slowness stretches every wait (under valgrind)."""
    menu = wait_for_window("Inicio", seconds=20 * slowness)
    key(menu, "a")
    time.sleep(1.0 * slowness)
    game_window = wait_for_window("Quorvix", other_than=menu, seconds=20 * slowness)
    key(game_window, "Return")
    time.sleep(1.0 * slowness)
    # The topic selection (the manual way: the settings screen was not opened in this run)
    # takes the focus; Return accepts the first topic and the game starts.
    key(wait_for_window(".", other_than=game_window, seconds=20 * slowness), "Return")
    time.sleep(2.0 * slowness)  # the start of the game: its sound request, the board laid out
