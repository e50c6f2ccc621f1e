#!/usr/bin/env python3
"""scripts/check-layers passes on the tree and fails, naming the chain, on each planted fault.

Each case copies engine/ and game/ into a temporary folder, adds one include line and runs the
check on the copy. Usage: check_layers_test.py <repository root>
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers")

# (what is planted, file that gets the include, included header, text the report must hold)
CASES = [
    ("header cycle across subsystems", "game/map/BornParam.h", "game/creatures/ActorActs.h",
     "game/creatures/ActorActs.h -> game/map/BornParam.h -> game/creatures/ActorActs.h"),
    # (The planted edge is also a header reaching a later subsystem; the indented line is the
    # cycle's report.)
    ("subsystem cycle through different headers", "game/persistence/AchievementDefineConfSO.h",
     "game/run/ChaosDefinesSO.h",
     "\n    game/persistence/AchievementDefineConfSO.h -> game/run/ChaosDefinesSO.h"),
    ("engine includes game", "engine/core/Fields.h", "game/core/Crdnt.h",
     "engine/core/Fields.h -> game/core/Crdnt.h"),
    ("core reaches another game folder", "game/core/EventManager.cpp", "game/map/Map64Ctrl.h",
     "game/core/EventManager.cpp -> game/map/Map64Ctrl.h"),
    ("header outside boot includes boot", "game/run/NormalModeCtrl.h", "game/boot/GameScenes.h",
     "game/run/NormalModeCtrl.h -> game/boot/GameScenes.h"),
    ("source outside boot includes boot", "game/run/NormalModeCtrl.cpp", "game/boot/AppInitCtrl.h",
     "game/run/NormalModeCtrl.cpp -> game/boot/AppInitCtrl.h"),
    ("header includes a later subsystem", "game/persistence/GameProfileData.h", "game/run/RunConfAssets.h",
     "(persistence is built before run): game/persistence/GameProfileData.h -> game/run/RunConfAssets.h"),
]


def run(root):
    r = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


def copy_tree(dst):
    for top in ("engine", "game"):
        shutil.copytree(os.path.join(ROOT, top), os.path.join(dst, top),
                        ignore=shutil.ignore_patterns("*.o", "build"))


def planted(tmp, name, texts):
    """A copy of the tree with each text appended to its file (made when missing), and the check's
    exit status and report on it."""
    case_root = os.path.join(tmp, name)
    copy_tree(case_root)
    for rel, text in texts.items():
        path = os.path.join(case_root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "a", encoding="utf-8") as f:
            f.write(text)
    code, out = run(case_root)
    return case_root, code, out


def main():
    failures = []
    code, out = run(ROOT)
    if code != 0:
        failures.append("the tree itself fails:\n" + out)

    with tempfile.TemporaryDirectory() as tmp:
        for name, target, header, expected in CASES:
            case_root = os.path.join(tmp, name.replace(" ", "_"))
            copy_tree(case_root)
            path = os.path.join(case_root, target)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            with open(path, "w", encoding="utf-8") as f:
                f.write(text + f'\n#include "{header}"\n')
            code, out = run(case_root)
            if code == 0:
                failures.append(f"{name}: the check passed")
            elif expected not in out:
                failures.append(f"{name}: the report lacks \"{expected}\":\n{out}")

        # Two cycles at once: neither hides the other.
        case_root = os.path.join(tmp, "two_cycles")
        copy_tree(case_root)
        for target, header in [CASES[0][1:3], CASES[1][1:3]]:
            with open(os.path.join(case_root, target), "a", encoding="utf-8") as f:
                f.write(f'\n#include "{header}"\n')
        code, out = run(case_root)
        if code == 0 or CASES[0][3] not in out or CASES[1][3] not in out:
            failures.append("two planted cycles: not both reported:\n" + out)

        # A chain hidden in a block comment is no include.
        case_root = os.path.join(tmp, "commented")
        copy_tree(case_root)
        with open(os.path.join(case_root, "engine/core/Fields.h"), "a", encoding="utf-8") as f:
            f.write('\n/*\n#include "game/core/Crdnt.h"\n*/\n')
        code, out = run(case_root)
        if code != 0:
            failures.append("an include inside a block comment counted:\n" + out)

        # A source may reach a later subsystem where a rule needs it; the listing counts it.
        case_root, code, out = planted(tmp, "upward_source",
                                       {"game/map/Map64Ctrl.cpp": '\n#include "game/run/NormalModeCtrl.h"\n'})
        if code != 0:
            failures.append("a .cpp reaching a later subsystem failed the check:\n" + out)
        listed = subprocess.run([sys.executable, SCRIPT, "--list-upward", case_root], capture_output=True, text=True)
        if "game/map/Map64Ctrl.cpp -> game/run/NormalModeCtrl.h" not in listed.stdout:
            failures.append("the listing of upward sources lacks the planted one:\n" + listed.stdout)

        # A new folder must take its place in the order of building.
        _, code, out = planted(tmp, "unplaced_folder",
                               {"game/newfolder/Thing.h": '#pragma once\n#include "game/core/Crdnt.h"\n'})
        if code == 0 or "game/newfolder has no place in the order of building" not in out:
            failures.append("a folder outside the order of building passed:\n" + out)

    for failure in failures:
        print("FAIL " + failure)
    print(f"{len(CASES) + 5 - len(failures)} of {len(CASES) + 5} checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
