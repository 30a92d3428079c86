#!/usr/bin/env python3
"""Lists the tests a CTest run skipped, each with its reason on one line: the
last line the test printed (the skipping tests say there what they lack).
Reads the JUnit file of `ctest --output-junit FILE`; prints nothing when no
test was skipped. `make test` runs it after CTest.

    list_skipped.py FILE
"""

import sys
import xml.etree.ElementTree as ET


def reason(case):
    out = case.findtext("system-out") or ""
    lines = [line.strip() for line in out.splitlines() if line.strip()]
    if lines:
        last = lines[-1]
        return last[len("skipped: ") :] if last.lower().startswith("skipped: ") else last
    skipped = case.find("skipped")
    message = skipped.get("message", "") if skipped is not None else ""
    return message or "no reason given"


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        cases = ET.parse(sys.argv[1]).getroot().iter("testcase")
    except (OSError, ET.ParseError) as e:
        print(f"list_skipped: {e}", file=sys.stderr)
        return 1
    skipped = [(c.get("name", "?"), reason(c)) for c in cases if c.find("skipped") is not None]
    if skipped:
        print(f"\nSkipped tests ({len(skipped)}), each with its reason:")
        for name, why in skipped:
            print(f"  {name}: {why}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
