#!/usr/bin/env python3
"""Writes the page's stores of versions 1 to 4 as the browser test loads
them (store-v1.json ... store-v4.json), from saves and autosaves made by the
plain-stream yarne of the same release (the page makes the same bytes from
the same keys: the browser test's save-to-terminal scenario checks it).

    make_stores.py --yarne build/yarne --game-dir build/games/lantern \
                   --second-game build/tests/web/postern [--out DIR]

Run once, with the release whose stores they are; the files are kept in the
tree and never made again: a file already there is left as it is.

Each file: {"version": N, "stores": {NAME: KEY_PATH}, "records": {NAME: [...]},
"expect": [...]}. A record's byte fields are {"base64": ...}. Each
expectation names the shelf entry (the demo, or a shelved game by its base
name; one not on the shelf is opened from its files), a save and where
RESTORE of it stands (room, score, moves), or its autosave and where the
resume stands.
"""
import argparse
import base64
import hashlib
import json
import os
import shutil
import subprocess
import tempfile

TO_THE_HOUND = ["E", "W", "N", "E", "GET BREAD", "W", "S", "E", "FEED HOUND"]


def play(yarne, game_dir, base, keys, autosave=False):
    """Plays `keys` in a copy of the game; the files the run wrote."""
    with tempfile.TemporaryDirectory() as work:
        game_files = set()
        for f in os.listdir(game_dir):
            if not f.upper().endswith(".$AV"):
                shutil.copy(os.path.join(game_dir, f), work)
                game_files.add(f)
        args = [yarne] + (["--autosave"] if autosave else []) + [base]
        run = subprocess.run(
            args, cwd=work, input=keys.encode(), capture_output=True, env={**os.environ, "YARNE_SEED": "1"}
        )
        if run.returncode != 0:
            raise SystemExit(f"yarne ended with {run.returncode}: {run.stderr}")
        return {f: open(os.path.join(work, f), "rb").read() for f in os.listdir(work) if f not in game_files}


def blob(data):
    return {"base64": base64.b64encode(data).decode()}


def game_files(game_dir, rename=lambda f: f):
    return [
        {"name": rename(f), "bytes": blob(open(os.path.join(game_dir, f), "rb").read())}
        for f in sorted(os.listdir(game_dir))
        if not f.upper().endswith(".$AV")
    ]


def shelf_entry(game_dir, base, title, rename=lambda f: f):
    files = game_files(game_dir, rename)
    size = sum(len(base64.b64decode(f["bytes"]["base64"])) for f in files)
    return {"key": base.upper(), "base": base, "title": title, "size": size, "files": files}


def digest(game_dir, base):
    """The game's digest, the key of version 4: SHA-256 over each of its
    files in this order that it has, as the extension, a blank, the length
    and a line feed, then the bytes."""
    found = {f.upper(): f for f in os.listdir(game_dir)}
    sha = hashlib.sha256()
    for extension in ["DAT", "TTL", "INS", "DA1", "DA2", "DA3", "DA4", "DA5", "D$$"]:
        name = found.get(f"{base}.{extension}".upper())
        if name:
            data = open(os.path.join(game_dir, name), "rb").read()
            sha.update(f"{extension} {len(data)}\n".encode() + data)
    return sha.hexdigest()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--game-dir", required=True)
    parser.add_argument("--second-game", required=True)
    parser.add_argument("--out", default=os.path.dirname(os.path.abspath(__file__)))
    args = parser.parse_args()
    args.yarne = os.path.abspath(args.yarne)

    lantern = lambda keys, autosave=False: play(args.yarne, args.game_dir, "LANTERN", keys, autosave)
    yard = lantern("\nn\nGET LAMP\nNORTH\nSAVE\nyard\n")["YARD.$AV"]
    kennel = lantern("\nn\n" + "\n".join(["GET LAMP", "NORTH", *TO_THE_HOUND, "SAVE", "kennel"]) + "\n")["KENNEL.$AV"]
    kept = lantern("\nn\nGET LAMP\nNORTH\nW\n", autosave=True)["LANTERN.AUTOSAVE"]
    postern = play(args.yarne, args.second_game, "POSTERN", "\nSAVE\nlane1\nN\n", autosave=True)

    saves = [
        {"game": "LANTERN", "name": "YARD.$AV", "bytes": blob(yard)},
        {"game": "LANTERN", "name": "KENNEL.$AV", "bytes": blob(kennel)},
    ]
    lane = {"game": "POSTERN", "name": "LANE1.$AV", "bytes": blob(postern["LANE1.$AV"])}
    demo_saves = [
        {"entry": "demo", "save": "YARD", "room": "Courtyard", "score": 0, "moves": 3},
        {"entry": "demo", "save": "KENNEL", "room": "Stable", "score": 5, "moves": 12},
    ]
    lane_save = {"entry": "postern", "save": "LANE1", "room": "Back Lane", "score": 0, "moves": 1}
    # The demo's files opened from the demo's folder, as a second entry of
    # the same name: version 3 kept one set of saves for both.
    copy = shelf_entry(args.game_dir, "LANTERN", "L A N T E R N")
    copy_saves = [dict(e, entry="LANTERN") for e in demo_saves]
    lower = lambda f: f.lower()
    stores = {
        1: {
            "stores": {"saves": ["game", "name"]},
            "records": {"saves": saves + [lane]},
            # A game opened from files had no shelf yet: its saves wait
            # for it to be opened again.
            "expect": demo_saves + [lane_save],
        },
        2: {
            "stores": {"saves": ["game", "name"], "games": "key"},
            "records": {"saves": saves + [lane], "games": [shelf_entry(args.second_game, "postern", "", lower)]},
            "expect": demo_saves + [lane_save],
        },
        3: {
            "stores": {"saves": ["game", "name"], "games": "key", "autosaves": ["game", "name"]},
            "records": {
                "saves": saves + [lane],
                "games": [shelf_entry(args.second_game, "postern", "", lower), copy],
                "autosaves": [
                    {"game": "LANTERN", "name": "LANTERN.AUTOSAVE", "bytes": blob(kept)},
                    {"game": "POSTERN", "name": "POSTERN.AUTOSAVE", "bytes": blob(postern["POSTERN.AUTOSAVE"])},
                ],
            },
            "expect": demo_saves
            + copy_saves
            + [
                lane_save,
                {"entry": "demo", "autosave": True, "room": "Chapel", "score": 0, "moves": 3},
                {"entry": "LANTERN", "autosave": True, "room": "Chapel", "score": 0, "moves": 3},
                {"entry": "postern", "autosave": True, "room": "Walled Garden", "score": 0, "moves": 2},
            ],
        },
    }
    # Version 4: every record keyed by its game's digest, and the demo's
    # digest kept under "demo".
    demo, second = digest(args.game_dir, "LANTERN"), digest(args.second_game, "POSTERN")
    stores[4] = {
        "stores": {"saves": ["game", "name"], "games": "key", "autosaves": ["game", "name"]},
        "records": {
            "saves": [dict(r, game=demo) for r in saves] + [dict(lane, game=second)],
            "games": [
                dict(shelf_entry(args.second_game, "postern", "", lower), key=second),
                {"key": "demo", "digest": demo, "base": "LANTERN"},
            ],
            "autosaves": [
                {"game": demo, "name": "LANTERN.AUTOSAVE", "bytes": blob(kept)},
                {"game": second, "name": "POSTERN.AUTOSAVE", "bytes": blob(postern["POSTERN.AUTOSAVE"])},
            ],
        },
        "expect": demo_saves
        + [
            lane_save,
            {"entry": "demo", "autosave": True, "room": "Chapel", "score": 0, "moves": 3},
            {"entry": "postern", "autosave": True, "room": "Walled Garden", "score": 0, "moves": 2},
        ],
    }
    for version, store in stores.items():
        path = os.path.join(args.out, f"store-v{version}.json")
        if os.path.exists(path):
            continue
        with open(path, "w") as out:
            json.dump({"version": version, **store}, out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
