# gdb script: counts the changes of top-level folder (game/<folder>, engine/<folder>) along one
# causal path of the game, cut into the stack segments it runs on (a flight of cards ends in a
# later frame than the tap that started it). Run by tools/folder-crossings, which sets
# CG_CROSS_BREAKS: the stops, in the order they must be reached, comma-separated, each
#   func          a segment: the stack from its outermost frame in game/ down to func
#   func@from     a segment: the stack from the innermost frame naming `from` down to func
#   ~func         a milestone: must be reached in turn, adds no frames
# The path is the segments joined in order; the last stop ends the run and prints
# "CROSSINGS <n>": the changes of folder between consecutive frames of the path. Frames of
# the standard library, the engine and the test itself are left out: only game/ is counted.
import os
import re

import gdb

# The repository root is where this script lies, one folder up.
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__))) if "__file__" in globals() else os.getcwd()
FOLDER = re.compile(r"^(?:\.\./)*(game)/([^/]+)/")


def folder_of(frame):
    sal = frame.find_sal()
    if sal is None or sal.symtab is None:
        return None
    name = sal.symtab.filename
    if name.startswith(ROOT + "/"):
        name = name[len(ROOT) + 1:]
    m = FOLDER.match(name)
    return m.group(1) + "/" + m.group(2) if m else None


def where(frame):
    sal = frame.find_sal()
    name = frame.name() or "??"
    if sal is None or sal.symtab is None:
        return name
    return "%s (%s:%d)" % (name, re.sub(r"^(\.\./)+", "", sal.symtab.filename), sal.line)


def segment(start_name):
    frames = []
    f = gdb.newest_frame()
    while f is not None:
        frames.append(f)
        f = f.older()
    frames.reverse()  # outermost first
    start = None
    if start_name:
        for i in range(len(frames) - 1, -1, -1):
            if start_name in (frames[i].name() or ""):
                start = i
                break
    if start is None:
        for i, fr in enumerate(frames):
            fo = folder_of(fr)
            if fo and fo.startswith("game/"):
                start = i
                break
    if start is None:
        return []
    out = []
    for fr in frames[start:]:
        fo = folder_of(fr)
        if fo:
            out.append((fo, where(fr)))
    return out


class Stop(gdb.Breakpoint):
    def __init__(self, chain, index, func, start_name, milestone):
        super().__init__(func)
        self.chain, self.index, self.func = chain, index, func
        self.start_name, self.milestone = start_name, milestone

    def stop(self):
        if self.chain["next"] != self.index:
            return False
        # A call into a shared library stops first in its jump slot: wait for the function.
        if (gdb.newest_frame().name() or "").endswith("@plt"):
            return False
        print("-- reached %s" % self.func)
        if not self.milestone:
            self.chain["path"].append(("segment", self.func))
            self.chain["path"].extend(segment(self.start_name))
        self.chain["next"] += 1
        if self.chain["next"] == self.chain["count"]:
            report(self.chain["path"])
            gdb.execute("kill")
            gdb.execute("quit 0")
        return False


def report(path):
    changes, prev, frames = 0, None, 0
    folders = set()
    for fo, w in path:
        if fo == "segment":
            print("== segment ending in %s" % w)
            continue
        frames += 1
        folders.add(fo)
        mark = ""
        if prev is not None and fo != prev:
            changes += 1
            mark = "   <- change %d" % changes
        print("   %-20s %s%s" % (fo, w, mark))
        prev = fo
    print("== %d frames, %d folders (%s)" % (frames, len(folders), ", ".join(sorted(folders))))
    print("CROSSINGS %d" % changes)


gdb.execute("set breakpoint pending on")
gdb.execute("set pagination off")
gdb.execute("set print frame-arguments none")
entries = [e.strip() for e in os.environ.get("CG_CROSS_BREAKS", "").split(",") if e.strip()]
chain = {"next": 0, "count": len(entries), "path": []}
for i, e in enumerate(entries):
    milestone = e.startswith("~")
    e = e.lstrip("~")
    func, _, start_name = e.partition("@")
    Stop(chain, i, func, start_name, milestone)
gdb.execute("run")
print("CROSSINGS none: the path was not reached")
