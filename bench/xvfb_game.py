"""What the benchmark scripts beside this file share: running under a private Xvfb, a font
set-up under which the game finds its rounded font (so that it goes on to the menu by itself),
and program folders with topics."""

import os
import pathlib
import subprocess
import sys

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
