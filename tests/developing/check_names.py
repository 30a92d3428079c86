#!/usr/bin/env python3
"""Checks that DEVELOPING.md names only what the tree has.

Every span in backticks is read as one of these, and a fault is reported when
the tree has no such thing:
  a path (it holds a "/" or ends in a file extension): the file or folder,
      or for a pattern with "*" at least one file it matches;
  a name of the code (CamelCase, kName or UPPER_CASE): a whole word of some
      file under src/, tests/, tools/, bench/ or web/, or of the files at the
      root and in .ci/ (the Makefile's variables);
  a CTest name (lower-case words joined by dots): a test some CMakeLists.txt
      adds, its ${...} parts matching anything;
  a GoogleTest name (Suite.Test or Suite.*): a TEST, TEST_F or TEST_P of
      tests/unit.
In the fenced command blocks, every word that starts with one of the tree's
folders is a path; a word holding "<" is a placeholder and is left alone.
Anything else (commands, options, texts) is not checked.

    check_names.py ROOT [DOC]
"""
import pathlib
import re
import sys

CODE_FOLDERS = ("src", "tests", "tools", "bench", "web")
TREE_FOLDERS = CODE_FOLDERS + ("games", "packaging", "man", ".ci")
EXTENSIONS = (".md", ".py", ".cpp", ".h", ".txt", ".case", ".mjs", ".js", ".src", ".walk", ".json", ".toml")
SPAN = re.compile(r"`([^`\n]+)`")
IDENTIFIER = re.compile(r"^(?:[A-Z][a-z0-9]+[A-Z]\w*|k[A-Z]\w*|[A-Z][A-Z0-9]*_[A-Z0-9_]+)$")
CTEST = re.compile(r"^[a-z]+(?:\.[a-z0-9_]+)+$")
GTEST = re.compile(r"^([A-Z]\w*)\.(\*|[A-Z]\w*)$")
ADD_TEST = re.compile(r"add_test\(\s*NAME\s+(\S+)")
GTEST_DEF = re.compile(r"TEST(?:_F|_P)?\(\s*(\w+)\s*,\s*(\w+)\s*\)")


def words_of(path: pathlib.Path) -> set:
    return set(re.findall(r"\w+", path.read_text(encoding="utf-8", errors="replace")))


class Tree:
    def __init__(self, root: pathlib.Path):
        self.root = root
        self._words = None
        self._tests = None
        self._gtests = None

    def has_path(self, name: str) -> bool:
        name = name.rstrip("/")
        if "*" in name:
            return any(self.root.glob(name))
        return (self.root / name).exists()

    def words(self) -> set:
        if self._words is None:
            self._words = set()
            for folder in CODE_FOLDERS:
                for path in (self.root / folder).rglob("*"):
                    if path.is_file() and "node_modules" not in path.parts and path.stat().st_size < 1 << 20:
                        self._words |= words_of(path)
            for path in [*self.root.glob("*"), *(self.root / ".ci").glob("*")]:
                if path.is_file():
                    self._words |= words_of(path)
        return self._words

    def tests(self) -> list:
        if self._tests is None:
            self._tests = []
            for path in self.root.rglob("CMakeLists.txt"):
                if "node_modules" in path.parts:
                    continue
                for name in ADD_TEST.findall(path.read_text(encoding="utf-8")):
                    parts = re.split(r"\$\{[^}]*\}", name)
                    self._tests.append(re.compile("^" + r"[\w.]+".join(map(re.escape, parts)) + "$"))
        return self._tests

    def gtests(self) -> set:
        if self._gtests is None:
            self._gtests = set()
            for path in (self.root / "tests" / "unit").glob("*.cpp"):
                self._gtests |= set(GTEST_DEF.findall(path.read_text(encoding="utf-8")))
        return self._gtests


def is_path(span: str) -> bool:
    return " " not in span and ("/" in span or span.endswith(EXTENSIONS)) and not span.startswith(("-", "build"))


def span_fault(span: str, tree: Tree):
    """What is wrong with one span in backticks, or None."""
    span = span.strip()
    if is_path(span):
        return None if tree.has_path(span) else f"`{span}`: no such file or folder"
    name = span[:-2] if span.endswith("()") else span.rstrip("&")
    if IDENTIFIER.match(name):
        return None if name in tree.words() else f"`{span}`: no such name in the code"
    if CTEST.match(span) and not span.endswith(EXTENSIONS):
        return None if any(t.match(span) for t in tree.tests()) else f"`{span}`: no such test"
    m = GTEST.match(span)
    if m and not span.endswith(EXTENSIONS):
        suite, test = m.groups()
        found = any(s == suite and (test == "*" or t == test) for s, t in tree.gtests())
        return None if found else f"`{span}`: no such unit test"
    return None


def block_faults(line: str, tree: Tree) -> list:
    faults = []
    for word in line.split():
        word = word.strip("'\"()")
        if "<" in word or not word.startswith(tuple(f + "/" for f in TREE_FOLDERS)):
            continue
        if not tree.has_path(word):
            faults.append(f"{word}: no such file or folder")
    return faults


def faults_in(text: str, tree: Tree) -> list:
    faults = []
    in_fence = False
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("```"):
            in_fence = not in_fence
            continue
        if in_fence or line.startswith("    "):
            found = block_faults(line, tree)
        else:
            found = [f for f in (span_fault(s, tree) for s in SPAN.findall(line)) if f]
        faults.extend(f"line {number}: {fault}" for fault in found)
    return faults


def main() -> int:
    root = pathlib.Path(sys.argv[1]).resolve()
    doc = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else root / "DEVELOPING.md"
    if not doc.is_file():
        print(f"{doc}: missing")
        return 1
    faults = faults_in(doc.read_text(encoding="utf-8"), Tree(root))
    for fault in faults:
        print(f"{doc.name}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
