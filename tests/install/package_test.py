#!/usr/bin/env python3
"""Makes the Debian package with CPack into a temporary folder, unpacks it
into a scratch root with `dpkg-deb -x` and plays the installed demo there:
the files where Debian keeps them, the version from the project, the
programs stripped, the manual pages naming /usr, and, where lintian is
installed, no error from it.

    package_test.py --cpack <cpack> --build-dir <build folder> --version <version>

Exits with 77 (skipped) without dpkg-deb or dpkg-shlibdeps (dpkg-dev).
"""

import argparse
import gzip
import os
import shutil
import subprocess
import sys
import tempfile

WALK = "\nn\nGET LAMP\nSAVE\nHERE\nNORTH\nQUIT\nY\n"

# lintian takes the static position-independent player for a shared library
# without its dependencies: the only complaint it may make.
STATIC_LINK_TAGS = {"shared-library-lacks-prerequisites", "statically-linked-binary"}


def check(condition, message):
    if not condition:
        raise SystemExit("FAILED: " + message)


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def make_package(cpack, build_dir, out):
    done = run([cpack, "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", out])
    check(done.returncode == 0, f"cpack failed:\n{done.stdout}{done.stderr}")
    debs = [f for f in os.listdir(out) if f.endswith(".deb")]
    check(len(debs) == 1, f"cpack made {debs}")
    return os.path.join(out, debs[0])


def check_fields(deb, version):
    fields = {}
    for name in ("Package", "Version", "Section", "Depends", "Maintainer"):
        fields[name] = run(["dpkg-deb", "-f", deb, name]).stdout.strip()
    check(fields["Package"] == "yarne", f"package name {fields['Package']!r}")
    check(fields["Version"] == version, f"version {fields['Version']!r}, not {version}")
    check(os.path.basename(deb).startswith(f"yarne_{version}_"), f"file name {deb}")
    # The player needs nothing; the builder needs the C and C++ runtimes.
    for lib in ("libc6", "libstdc++6"):
        check(lib in fields["Depends"], f"Depends lacks {lib}: {fields['Depends']!r}")
    check(fields["Maintainer"], "no Maintainer")


def is_stripped(path):
    if not shutil.which("readelf"):
        return True
    sections = run(["readelf", "-S", "-W", path]).stdout
    return ".debug_info" not in sections and ".symtab" not in sections


def check_files(root, site):
    expected = [
        "usr/games/yarne",
        "usr/bin/yarne-build",
        "usr/bin/yarne-test",
        "usr/share/man/man6/yarne.6.gz",
        "usr/share/man/man1/yarne-build.1.gz",
        "usr/share/man/man1/yarne-test.1.gz",
        "usr/share/doc/yarne/copyright",
        "usr/share/doc/yarne/changelog.gz",
        "usr/share/doc/yarne/README.md",
        "usr/share/doc/yarne/guide.md",
        "usr/share/yarne/lantern/ORDERFRM.QEX",
    ]
    expected += [
        f"usr/share/yarne/lantern/LANTERN.{ext}"
        for ext in ("DAT", "TTL", "INS", "DA1", "DA2", "DA3", "DA4", "DA5", "D$$")
    ]
    # The browser version's site, when the build made it, which yarne-build
    # publishes games with.
    if os.path.isfile(os.path.join(site, "index.html")):
        expected += [
            os.path.join("usr/share/yarne/web", os.path.relpath(os.path.join(d, f), site))
            for d, _, files in os.walk(site)
            for f in files
        ]
    installed = sorted(os.path.relpath(os.path.join(d, f), root) for d, _, files in os.walk(root) for f in files)
    missing = [name for name in expected if name not in installed]
    check(not missing, f"the package lacks {missing}; it holds {installed}")
    # Everything else is the authors' documents, in the package's own folder.
    others = [name for name in installed if name not in expected and not name.startswith("usr/share/doc/yarne/")]
    check(not others, f"the package also holds {others}")
    for name in ("usr/games/yarne", "usr/bin/yarne-build", "usr/bin/yarne-test"):
        check(is_stripped(os.path.join(root, name)), f"{name} is not stripped")
    with open(os.path.join(root, "usr/share/doc/yarne/copyright")) as f:
        copyright_text = f.read()
    check(
        copyright_text.startswith("Format: https://www.debian.org/doc/packaging-manuals/" "copyright-format/1.0/"),
        "copyright file format",
    )
    # Every file is under the MIT (Expat) licence, whose text stands in full.
    check(
        "Files: *\nCopyright: 2026 The YARNE developers\nLicense: Expat\n" in copyright_text,
        "the copyright file does not give Files: * the Expat licence",
    )
    check(
        "\nLicense: Expat\n Permission is hereby granted" in copyright_text,
        "the copyright file lacks the Expat licence's text",
    )
    # The manual pages name the files where the package puts them.
    pages = {
        "usr/share/man/man6/yarne.6.gz": "/usr/share/yarne/lantern/LANTERN",
        "usr/share/man/man1/yarne-build.1.gz": "/usr/share/doc/yarne/guide.md",
    }
    for page, path in pages.items():
        with gzip.open(os.path.join(root, page), "rt") as f:
            text = f.read()
        files = text[text.index(".SH FILES\n") :]
        check(f".TP\n.I {path}\n" in files, f"{page} does not name {path}")
        check("/usr/local" not in text, f"{page} names /usr/local")


def play(root, version):
    yarne = os.path.join(root, "usr", "games", "yarne")
    shown = run([yarne, "--version"])
    check(shown.returncode == 0 and shown.stdout.strip() == f"yarne {version}", f"yarne --version: {shown.stdout!r}")
    home = os.path.join(root, "home")
    os.mkdir(home)
    env = {k: v for k, v in os.environ.items() if k != "YARNE_PRINTER"}
    env["YARNE_SEED"] = "1"
    game = os.path.join(root, "usr", "share", "yarne", "lantern", "LANTERN")
    done = subprocess.run([yarne, game], cwd=home, env=env, input=WALK.encode(), capture_output=True, timeout=60)
    out = done.stdout.decode("utf-8", errors="replace")
    check(done.returncode == 0, f"exit status {done.returncode}:\n{out}")
    for needle in (
        "You are in the gatehouse",
        "You are now carrying the brass lamp.",
        "Courtyard",
        "Your score is 0 out of a possible 65 points.",
    ):
        check(needle.lower() in out.lower(), f"the packaged demo did not show {needle!r}:\n{out}")
    check(os.listdir(home) == ["HERE.$AV"], f"saved where? {os.listdir(home)}")


def check_lintian(deb):
    if not shutil.which("lintian"):
        print("install.package: lintian not installed, not run")
        return
    done = run(["lintian", "--no-tag-display-limit", deb])
    errors = [line for line in done.stdout.splitlines() if line.startswith("E:")]
    others = [e for e in errors if not any(f" {tag}" in e for tag in STATIC_LINK_TAGS)]
    check(not others, "lintian reports:\n" + "\n".join(others))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cpack", required=True)
    ap.add_argument("--build-dir", required=True)
    ap.add_argument("--version", required=True)
    opts = ap.parse_args()
    # dpkg-shlibdeps (dpkg-dev) works out the package's dependencies.
    missing = [t for t in ("dpkg-deb", "dpkg-shlibdeps") if not shutil.which(t)]
    if missing:
        print(f"skipped: {' and '.join(missing)} not installed (dpkg-dev): " "the Debian package is not tested")
        return 77
    work = tempfile.mkdtemp(prefix="yarne-package-")
    try:
        deb = make_package(opts.cpack, opts.build_dir, os.path.join(work, "out"))
        check_fields(deb, opts.version)
        root = os.path.join(work, "root")
        done = run(["dpkg-deb", "-x", deb, root])
        check(done.returncode == 0, f"dpkg-deb -x: {done.stderr}")
        check_files(root, os.path.join(opts.build_dir, "site"))
        play(root, opts.version)
        check_lintian(deb)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("install.package: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
