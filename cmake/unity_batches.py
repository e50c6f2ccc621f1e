#!/usr/bin/env python3
"""Splits a target's sources into unity batches that compile together.

A unity batch is one translation unit, so two files of a batch may not both define the same name
at namespace scope: helpers in anonymous namespaces (State, LogState, FightPanel() ...), file
`static`s and internal constants are private to a file alone, not to a batch, and neither are two
headers that each define a class of one name. This reads the namespace-scope definitions of each
file and of the tree's headers it includes (roughly: comments, strings and bodies are skipped)
and puts files whose names clash into different batches, so nothing needs renaming.

A file with a `using namespace` or a macro, which change the files after it, comes last in its
batch (or among files that open the same namespaces); a file that still clashes is named in cmake/UnitySkip.txt and compiles
on its own.

Usage: unity_batches.py BATCH_SIZE SKIP_FILE SOURCE...
Prints one line per source: "<batch>|<path>", batch "-" for a file left out of unity.
"""
import os
import re
import sys

TOKEN = re.compile(r"""
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<rawstr>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<str>"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
  | (?P<pp>^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<word>[A-Za-z_]\w*)
  | (?P<op>::|[{}()\[\];=<>,~:])
""", re.S | re.M | re.X)

KEYWORDS = {
    "const", "constexpr", "consteval", "constinit", "static", "inline", "extern", "auto", "void",
    "int", "unsigned", "signed", "long", "short", "char", "bool", "float", "double", "volatile",
    "typename", "template", "operator", "return", "noexcept", "override", "final", "decltype",
    "struct", "class", "enum", "union", "using", "namespace", "typedef", "thread_local", "friend",
    "mutable", "virtual", "explicit", "sizeof", "alignas", "requires",
}


# Functions every file overloads for its own types (json conversion, gtest's printer, the enums' sizes).
OVERLOADS = {"from_json", "to_json", "PrintTo", "CgEnumCount"}


def tokens(text):
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        if kind in ("comment", "str", "rawstr", "delim"):
            if kind in ("str", "rawstr"):
                yield ("str", "")
            continue
        if kind == "pp":
            yield ("pp", m.group(0).strip())
            continue
        yield (kind, m.group(0))


def statement_name(stmt):
    """The name a namespace-scope statement (its tokens before '{' or ';') defines, or None."""
    words = [v for k, v in stmt]
    if not words:
        return None
    if words[:3] == ["template", "<", ">"]:
        return None  # a specialisation: keyed by its arguments
    if words[0] == "template":
        # template<...> head: drop it up to the matching '>'.
        depth = 0
        for i, w in enumerate(words):
            if w == "<":
                depth += 1
            elif w == ">":
                depth -= 1
                if depth == 0:
                    words = words[i + 1:]
                    break
    if not words:
        return None
    if words[0] in ("struct", "class", "union", "enum"):
        rest = [w for w in words[1:] if w not in ("class", "struct", "final")]
        # "struct A : B", "enum class E : int", "struct A" (a forward declaration is no clash)
        if rest and re.match(r"[A-Za-z_]\w*$", rest[0]) and (len(rest) == 1 or rest[1] in (":", "{")):
            return rest[0]
        return None
    if words[0] == "using":
        if len(words) >= 3 and words[2] == "=":
            return words[1]
        return None
    if words[0] == "typedef":
        ids = [w for w in words if re.match(r"[A-Za-z_]\w*$", w)]
        return ids[-1] if ids else None
    if words[0] in ("namespace", "extern", "friend", "static_assert"):
        return None
    # A function (name before the first '(' outside templates) or a variable (name before '=', '{',
    # '[' or the end).
    depth = 0
    prev = None
    prev_prev = None
    for w in words:
        if w == "<":
            depth += 1
        elif w == ">":
            depth = max(0, depth - 1)
        elif depth == 0 and w in ("(", "=", "[", "{", ";"):
            break
        prev_prev, prev = prev, w
    else:
        prev_prev = prev_prev
    if prev is None or not re.match(r"[A-Za-z_]\w*$", prev) or prev in KEYWORDS:
        return None
    if prev_prev == "::":
        # Out-of-class member definition (Type::Name): no new name here.
        return None
    if prev_prev == "operator" or prev in OVERLOADS:
        return None
    return prev


def scan(path, declared=None):
    """(names, leaks): namespace-scope names the file defines; what it does to the files after it
    (the namespaces it opens with `using namespace`, a macro it defines)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    names = set()
    leaks = set()
    # Stack of scopes: "ns:<name>" for a namespace, "other" for any other brace.
    stack = []
    stmt = []
    toks = list(tokens(text))
    i = 0
    while i < len(toks):
        kind, val = toks[i]
        i += 1
        in_ns_scope = all(s.startswith("ns:") for s in stack)
        if (in_ns_scope and not stmt and kind == "word" and re.match(r"[A-Z][A-Z0-9_]+$", val)
                and i < len(toks) and toks[i][1] == "("):
            # A macro's use (CG_RECORD(Type, ...)): what it defines is keyed by its arguments.
            depth = 0
            while i < len(toks):
                v = toks[i][1]
                i += 1
                if v == "(":
                    depth += 1
                elif v == ")":
                    depth -= 1
                    if depth == 0:
                        break
            if i < len(toks) and toks[i][1] == ";":
                i += 1
            continue
        if kind == "pp":
            if in_ns_scope and re.match(r"#\s*define\b", val):
                leaks.add("define:" + path)
            continue
        if not in_ns_scope:
            if val == "{":
                stack.append("other")
            elif val == "}":
                stack.pop()
            continue
        if val == "{":
            words = [v for k, v in stmt]
            if words and words[0] == "namespace":
                stack.append("ns:" + "".join(words[1:]))
            elif words and words[0] == "extern" and len(words) == 2:
                stack.append("ns:extern")  # extern "C" {
            else:
                name = statement_name(stmt)
                if name:
                    names.add(qualify(stack, name))
                stack.append("other")
            stmt = []
        elif val == "}":
            if stack:
                stack.pop()
            stmt = []
        elif val == ";":
            words = [v for k, v in stmt]
            if words[:2] == ["using", "namespace"]:
                leaks.add("using:" + qualify(stack, "".join(words[2:])))
            elif words[:1] and words[0] in ("struct", "class", "union", "enum", "template", "friend"):
                pass  # a forward declaration
            elif words[:1] == ["using"] and "=" not in words:
                # using a::b; brings a name into this scope
                if words and re.match(r"[A-Za-z_]\w*$", words[-1]):
                    names.add(qualify(stack, words[-1]))
            else:
                name = statement_name(stmt)
                if name and declared is not None and not (words and words[0] == "extern"):
                    declared.add(qualify(stack, name))
                if name and ("=" in words or "{" in words or "(" not in words):
                    # A variable with a value, or a declaration without parameters (a variable).
                    if not (words and words[0] in ("extern",)):
                        names.add(qualify(stack, name))
            stmt = []
        else:
            stmt.append((kind, val))
    return names, frozenset(leaks)


def qualify(stack, name):
    # Anonymous namespaces ("ns:") share their enclosing namespace's names.
    parts = [s[3:] for s in stack if s.startswith("ns:") and s != "ns:" and s != "ns:extern"]
    return "::".join(parts + [name])


USING = re.compile(r"\busing\s+namespace\s+([A-Za-z_][\w:]*)\s*;")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


class Reader:
    """Each file's names with where they come from: the file itself or a header of the tree it
    includes. Two files clash when one name comes from different places (a helper of one file
    and a class of a header the other includes, or two headers that both define it)."""

    def __init__(self, root):
        self.root = root
        self.search = [root, os.path.join(root, "tests")]
        self.headers = {}

    def header(self, path):
        if path not in self.headers:
            self.headers[path] = ({}, set())  # against include cycles
            declared = set()
            names, _ = scan(path, declared)
            own = {n: path for n in names}
            declared |= names
            for inc in self.includes(path):
                inc_own, inc_declared = self.header(inc)
                for n, origin in inc_own.items():
                    own.setdefault(n, origin)
                declared |= inc_declared
            self.headers[path] = (own, declared)
        return self.headers[path]

    def includes(self, path):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        found = []
        for inc in INCLUDE.findall(text):
            for base in [os.path.dirname(path)] + self.search:
                cand = os.path.normpath(os.path.join(base, inc))
                if os.path.isfile(cand):
                    found.append(cand)
                    break
        return found

    def source(self, path):
        names, leaks = scan(path)
        origins = {}
        declared = set()
        for inc in self.includes(path):
            inc_own, inc_declared = self.header(inc)
            for n, origin in inc_own.items():
                origins.setdefault(n, origin)
            declared |= inc_declared
        # A name a header already defines is that header's, though the file defines its members
        # or its body (`void GameObject::Destroy()`): only the file's own names are its own.
        for n in names:
            origins.setdefault(n, path)
        # `using namespace N` brings every name of N the headers declare (functions too) into the
        # files after it, or (inside a function) into the enclosing namespace's lookup, where one
        # of them meets another file's helper of the same name.
        with open(path, encoding="utf-8", errors="replace") as f:
            used = {"using:" + m for m in USING.findall(f.read())}
        for leak in set(leaks) | used:
            if leak.startswith("using:"):
                ns = leak[len("using:"):].split("::")[-1] + "::"
                for n in declared:
                    short = n.split("::")[-1]
                    if n.startswith(ns) or ("::" + ns) in n:
                        origins.setdefault(short, leak)
        return origins, leaks


def clashes(a, b):
    small, large = (a, b) if len(a) < len(b) else (b, a)
    return any(n in large and large[n] != origin for n, origin in small.items())


def main():
    batch_size = int(sys.argv[1])
    skip_file = sys.argv[2]
    sources = sys.argv[3:]
    skip = set()
    if os.path.exists(skip_file):
        with open(skip_file, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    skip.add(line)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    reader = Reader(root)
    batches = []  # each: {"files": [...], "names": {name: origin}, "leaks": frozenset(), "id": n}
    out = []
    for src in sources:
        rel = os.path.relpath(src, root)
        if rel in skip:
            out.append(("-", src))
            continue
        names, leaks = reader.source(src)
        placed = None
        # The newest open batch first, so neighbouring files (which share headers) go together.
        for b in reversed(batches):
            if len(b["files"]) >= batch_size or clashes(names, b["names"]):
                continue
            # After a file that opens namespaces only files that open the same ones (and see
            # nothing new); after a macro's definition, nothing.
            if b["leaks"] and (b["leaks"] != leaks or any(x.startswith("define:") for x in leaks)):
                continue
            placed = b
            break
        if placed is None:
            placed = {"files": [], "names": {}, "leaks": frozenset(), "id": len(batches)}
            batches.append(placed)
        placed["files"].append(src)
        for n, origin in names.items():
            placed["names"].setdefault(n, origin)
        if leaks:
            placed["leaks"] = leaks
        out.append((placed["id"], src))
    for batch, src in out:
        print(f"{batch}|{src}")


if __name__ == "__main__":
    main()
