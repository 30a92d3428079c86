#!/usr/bin/env python3
"""yarne-build --web, --web-zip and --web-single from the command line, with
a site put together from the page's sources (a stand-in program in place of
the one emscripten builds): the folder, the archive and the single file
hold what the page needs to play the one game, and nothing names a file by
an absolute address; without a site, each says how to get one and exits 1.

    publish_test.py --builder <yarne-build> --web <web sources> --game-dir <built demo>
                    --site-from-program <the site's folder relative to bin>
"""

import argparse
import base64
import hashlib
import html.parser
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile
import zlib

SOURCE = """game LITTLE
room hall
  Name Hall
  Description
  | A bare hall.
"""
MODES = [("--web", "folder"), ("--web-zip", "little.zip"), ("--web-single", "little.html")]
# What the site alone has: its service worker, what installs it, its icons.
SITE_ONLY = ("sw.js", "manifest.webmanifest", "icons/")


def make_site(web, game_dir, folder):
    """The site as the browser build lays it out, with a stand-in program."""
    shutil.copytree(game_dir, os.path.join(folder, "games", "LANTERN"))
    modules = sorted(f for f in os.listdir(web) if f.endswith(".js") and f not in ("boot.js", "sw.js"))
    for name in modules + ["style.css", "sw.js", "manifest.webmanifest"]:
        shutil.copy(os.path.join(web, name), folder)
    shutil.copytree(os.path.join(web, "icons"), os.path.join(folder, "icons"))
    with open(os.path.join(web, "boot.js")) as f:
        boot = f.read().strip()
    with open(os.path.join(web, "index.html")) as f:
        page = f.read()
    page = (
        page.replace("@YARNE_BOOT_SCRIPT@", boot)
        .replace("@YARNE_BOOT_HASH@", "x")
        .replace(
            "@YARNE_DEMO_PRELOADS@", '<link rel="preload" href="games/LANTERN/LANTERN.DAT" as="fetch" crossorigin>\n'
        )
        .replace("@YARNE_MODULE_PRELOADS@", "".join(f'<link rel="modulepreload" href="{m}">\n' for m in modules))
        .replace("@YARNE_DEMO_MANIFEST@", '{"base": "LANTERN", "files": ["LANTERN.DAT"]}')
    )
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write(page)
    with open(os.path.join(folder, "yarne.js"), "w") as f:
        f.write("var createYarne = () => Promise.resolve({});\n")
    # Bytes that deflate finds matches in, near and far, and bytes it does not.
    rng = random.Random(7)
    block = bytes(rng.randrange(256) for _ in range(5000))
    program = b"\0asm" + block + b"abc" * 700 + bytes(rng.randrange(256) for _ in range(40000)) + block * 3
    with open(os.path.join(folder, "yarne.wasm"), "wb") as f:
        f.write(program)


def files_under(folder):
    found = {}
    for d, _, names in os.walk(folder):
        for n in names:
            with open(os.path.join(d, n), "rb") as f:
                found[os.path.relpath(os.path.join(d, n), folder).replace(os.sep, "/")] = f.read()
    return found


class Page(html.parser.HTMLParser):
    """The scripts, styles, links and policy of a page."""

    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.scripts, self.styles, self.urls, self.policy, self.title = [], [], [], None, None
        self._in = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        self.urls += [a[k] for k in ("src", "href") if k in a]
        if tag == "meta" and a.get("http-equiv") == "Content-Security-Policy":
            self.policy = a["content"]
        if tag in ("script", "style", "title"):
            self._in = (tag, a)
            if tag == "script":
                self.scripts.append((a, ""))
            elif tag == "style":
                self.styles.append("")

    def handle_data(self, data):
        if not self._in:
            return
        tag = self._in[0]
        if tag == "script":
            a, text = self.scripts[-1]
            self.scripts[-1] = (a, text + data)
        elif tag == "style":
            self.styles[-1] += data
        else:
            self.title = (self.title or "") + data

    def handle_endtag(self, tag):
        self._in = None


def parse(text):
    page = Page()
    page.feed(text)
    return page


def policy_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def manifest(page):
    return json.loads(next(t for a, t in page.scripts if a.get("id") == "published-game"))


def run(builder, *arguments, cwd):
    return subprocess.run([builder, *arguments], cwd=cwd, capture_output=True, text=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--builder", required=True)
    ap.add_argument("--web", required=True)
    ap.add_argument("--game-dir", required=True)
    ap.add_argument("--site-from-program", required=True)
    opts = ap.parse_args()
    faults = []

    def check(condition, message):
        if not condition:
            faults.append(message)
        return condition

    demo = os.path.join(os.path.abspath(opts.game_dir), "LANTERN")
    game_files = {f: b for f, b in files_under(opts.game_dir).items() if not f.upper().endswith(".$AV")}
    with tempfile.TemporaryDirectory(prefix="yarne-publish-") as tmp:
        with open(os.path.join(tmp, "little.src"), "w") as f:
            f.write(SOURCE)

        # No site: each form says how to get one, and writes nothing.
        bare = os.path.join(tmp, "bare", "bin")
        os.makedirs(bare)
        shutil.copy(opts.builder, bare)
        builder = os.path.join(bare, os.path.basename(opts.builder))
        for mode, out in MODES:
            done = run(builder, mode, out, demo, cwd=tmp)
            check(
                done.returncode == 1 and "make web" in done.stderr and "share/yarne/web" in done.stderr,
                f"{mode} with no site: status {done.returncode}:\n{done.stderr}",
            )
            check(not os.path.exists(os.path.join(tmp, out)), f"{mode} with no site wrote {out}")

        # A site where an installed yarne-build looks for it.
        prefix = os.path.join(tmp, "prefix")
        os.makedirs(os.path.join(prefix, "bin"))
        shutil.copy(opts.builder, os.path.join(prefix, "bin"))
        builder = os.path.join(prefix, "bin", os.path.basename(opts.builder))
        site = os.path.normpath(os.path.join(prefix, "bin", opts.site_from_program))
        make_site(opts.web, opts.game_dir, site)
        site_files = files_under(site)
        limit = sum(len(b) for b in site_files.values()) + sum(len(b) for b in game_files.values())
        digest = run(builder, "--digest", demo, cwd=tmp).stdout.strip()

        # The folder.
        done = run(builder, "--web", "folder", demo, cwd=tmp)
        check(done.returncode == 0, f"--web: status {done.returncode}:\n{done.stderr}")
        folder = files_under(os.path.join(tmp, "folder"))
        check(sum(len(b) for b in folder.values()) <= limit, "the folder is larger than the site and the game")
        expected = {n for n in site_files if not n.startswith(("games/",) + SITE_ONLY)}
        expected |= {"game/" + n.upper() for n in game_files}
        check(set(folder) == expected, f"the folder holds {sorted(folder)}, not {sorted(expected)}")
        for name, data in site_files.items():
            if name in expected and name != "index.html":
                check(folder.get(name) == data, f"{name} is not the site's")
        for name, data in game_files.items():
            check(folder.get("game/" + name.upper()) == data, f"the game's {name} is not as built")
        text = folder["index.html"].decode()
        page = parse(text)
        check('<html lang="en" data-published="folder">' in text, "the folder's page is not marked published")
        check(page.title == "L A N T E R N", f"the folder's page is titled {page.title!r}")
        absolute = [u for u in page.urls if re.match(r"(/|[a-z]+:)", u, re.I) and u != "data:,"]
        check(not absolute, f"the folder's page names absolute addresses: {absolute}")
        check(not any(u.startswith("games/") for u in page.urls), "the folder's page still loads the demo")
        site_only = [u for u in page.urls if u.startswith(SITE_ONLY)]
        check(not site_only, f"the folder's page names what the site alone has: {site_only}")
        check("game/LANTERN.D%24%24" in page.urls, f"the game's files are not preloaded: {page.urls}")
        found = manifest(page)
        check(found["digest"] == digest and found["base"] == "LANTERN", f"the manifest: {found}")
        check(found["dir"] == "game/" and found["files"][0] == "LANTERN.DAT", f"the manifest's files: {found}")
        check(not any(a.get("id") == "demo-game" for a, _ in page.scripts), "the demo's manifest is still there")

        # The archive: the same folder.
        done = run(builder, "--web-zip", "little.zip", demo, cwd=tmp)
        check(done.returncode == 0, f"--web-zip: status {done.returncode}:\n{done.stderr}")
        with zipfile.ZipFile(os.path.join(tmp, "little.zip")) as z:
            check(z.testzip() is None, "a damaged member in the archive")
            zipped = {i.filename: z.read(i) for i in z.infolist()}
            check(z.namelist()[0] == "index.html", f"the archive starts with {z.namelist()[0]}")
        check(zipped == folder, f"the archive differs from the folder: {sorted(set(zipped) ^ set(folder))}")

        # The single file: every script and the style inline, allowed by
        # their hashes, and the program and the game carried in it.
        done = run(builder, "--web-single", "little.html", demo, cwd=tmp)
        check(done.returncode == 0, f"--web-single: status {done.returncode}:\n{done.stderr}")
        with open(os.path.join(tmp, "little.html"), encoding="utf-8") as f:
            text = f.read()
        check(len(text.encode()) <= limit, "the single file is larger than the site and the game")
        page = parse(text)
        check('<html lang="en" data-published="single">' in text, "the single file is not marked published")
        check(page.title == "L A N T E R N", f"the single file is titled {page.title!r}")
        check(page.urls == ["data:,"], f"the single file loads {page.urls}")
        code = [t for a, t in page.scripts if "type" not in a]
        check(len(code) == 3 and len(page.styles) == 1, f"{len(code)} scripts and {len(page.styles)} styles inline")
        rules = dict((r.split(" ", 1) + [""])[:2] for r in (page.policy or "").split("; "))
        check(rules.get("default-src") == "'none'", f"the single file's policy: {page.policy}")
        wanted = " ".join(["'wasm-unsafe-eval'"] + [policy_hash(t) for t in code])
        check(rules.get("script-src") == wanted, f"script-src {rules.get('script-src')}, not {wanted}")
        check(rules.get("style-src") == " ".join(policy_hash(t) for t in page.styles), "style-src")
        check(re.search(r"^\s*(import|export)\b", code[2], re.M) is None, "the joined script imports or exports")
        found = manifest(page)
        data = next(t for a, t in page.scripts if a.get("id") == "published-data")
        carried = zlib.decompress(base64.b64decode(data), -15)
        pieces = [site_files["yarne.wasm"]] + [folder["game/" + n] for n in found["files"]]
        check(found["sizes"] == [len(p) for p in pieces], f"the sizes carried: {found['sizes']}")
        check(carried == b"".join(pieces), "the carried bytes are not the program and the game")

        # A source is built first; a game with no title line is titled by its name.
        done = run(builder, "--web", "from-source", "little.src", cwd=tmp)
        check(done.returncode == 0, f"--web from a source: status {done.returncode}:\n{done.stderr}")
        built = os.path.join(tmp, "from-source", "game", "LITTLE.DAT")
        if check(os.path.isfile(built), "the source's game is not in the folder"):
            with open(os.path.join(tmp, "from-source", "index.html")) as f:
                page = parse(f.read())
            check(page.title == "LITTLE", f"a game with no title line is titled {page.title!r}")

        # A game that is not there.
        done = run(builder, "--web", "nothing", os.path.join(tmp, "MISSING"), cwd=tmp)
        check(done.returncode == 1 and "MISSING.DAT" in done.stderr, f"a missing game: {done.stderr}")
        check(not os.path.exists(os.path.join(tmp, "nothing")), "a missing game wrote a folder")

    for fault in faults:
        print("FAILED:", fault)
    if faults:
        return 1
    print("publish: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
