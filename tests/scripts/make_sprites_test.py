#!/usr/bin/env python3
"""scripts/make-sprites redraws only the lines of the sprite table that changed, and what it keeps
is byte for byte what a full draw of the same table writes.

A scratch assets folder with a small table is drawn, then one line is changed, one removed and one
added; the second run must draw only those, delete the removed line's PNG, and leave a folder
identical to a fresh full draw of the new table. A copy of the script that differs in one byte
redraws everything. Without PIL or the colour emoji font the script draws nothing: skipped (77).
Usage: make_sprites_test.py <repository root>
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "make-sprites")

TABLE = """# scratch table
Sprites/T/Disc       disc@48      🔥   #aa3322,#331111
Sprites/T/Tile       tile:waves   -    #3366aa
Sprites/T/Thing      thing        🌲   #226633
Sprites/T/Portrait   portrait     🧙   #553366,#221122
Sprites/T/Gone       square       💎   #2288aa
"""
# One line's colour changed, one removed, one added; the others only realigned.
CHANGED = """# scratch table, edited
Sprites/T/Disc    disc@48      🔥   #aa3322,#331111
Sprites/T/Tile    tile:waves   -    #3366ff
Sprites/T/Thing   thing        🌲   #226633
Sprites/T/Portrait   portrait  🧙   #553366,#221122
Sprites/T/New     hex          ⚡   #886622
"""


def run(script, assets):
    r = subprocess.run([script, assets], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit("make-sprites failed:\n" + r.stdout + r.stderr)
    return r.stdout + r.stderr


def drawn(out):
    m = re.search(r"drew (\d+), kept (\d+)", out)
    return (int(m.group(1)), int(m.group(2))) if m else (0, None)


def pngs(assets):
    found = {}
    for base, _, files in os.walk(os.path.join(assets, "Sprites")):
        for f in files:
            if f.endswith(".png"):
                p = os.path.join(base, f)
                with open(p, "rb") as fh:
                    found[os.path.relpath(p, assets)] = fh.read()
    return found


def scratch(parent, name, table):
    d = os.path.join(parent, name)
    os.makedirs(d)
    with open(os.path.join(d, "SpriteTable.txt"), "w", encoding="utf-8") as f:
        f.write(table)
    return d


def main():
    failures = []

    def expect(ok, what):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as tmp:
        a = scratch(tmp, "a", TABLE)
        out = run(SCRIPT, a)
        if "placeholders" in out or not pngs(a):
            print("make-sprites draws nothing here (no PIL or no font): " + out.strip())
            return 77
        expect(drawn(out) == (5, 0), "first run draws every line: " + out)
        expect(run(SCRIPT, a) == "", "an unchanged table draws nothing and says nothing")

        with open(os.path.join(a, "SpriteTable.txt"), "w", encoding="utf-8") as f:
            f.write(CHANGED)
        out = run(SCRIPT, a)
        expect(drawn(out) == (2, 3), "only the changed and the added line are drawn: " + out)
        expect(not os.path.exists(os.path.join(a, "Sprites/T/Gone.png")), "the removed line's PNG is deleted")

        full = scratch(tmp, "full", CHANGED)
        run(SCRIPT, full)
        got, want = pngs(a), pngs(full)
        expect(sorted(got) == sorted(want), "the same PNGs as a full draw: %s vs %s" % (sorted(got), sorted(want)))
        for name in sorted(set(got) & set(want)):
            expect(got[name] == want[name], name + " differs from a full draw")

        # A changed script redraws every line, even with the table untouched.
        edited = os.path.join(tmp, "make-sprites")
        shutil.copy2(SCRIPT, edited)
        with open(edited, "a", encoding="utf-8") as f:
            f.write("\n# changed\n")
        out = run(edited, a)
        expect(drawn(out) == (5, 0), "a changed script redraws all: " + out)

    for f in failures:
        print("FAIL: " + f)
    if not failures:
        print("make-sprites: changed lines only, identical to a full draw")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
