#!/usr/bin/env python3
"""Reads an exported CSV file with Python's csv module under the regional separators, as a
spreadsheet's import does, and compares it with what the test expects.

Usage: check_csv.py FILE EXPECTED_JSON
EXPECTED_JSON: {"separator": ";", "decimal": ",", and any of: "rows": [[field, ...], ...] (every
row), "header": [field, ...] (the first row), "includes": [[column, text], ...] (some row holds
that text in that column, counted from 0)}. A field is either the exact text read, or
{"number": 1234.5}: a plain number in the regional form (an optional minus, digits, the decimal
separator, no thousands separator) of that value. No field but such a number may be taken for a
formula: none starts, after blanks, with =, +, -, @, a tab or a carriage return. Exits 1, naming
every difference, when the file does not read so."""
import csv
import json
import re
import sys


def looks_like_formula(text):
    for c in text:
        if c in "\t\r":
            return True
        if c.isspace():
            continue
        return c in "=+-@"
    return False


def main():
    path, expected = sys.argv[1], json.loads(sys.argv[2])
    separator, decimal = expected["separator"], expected["decimal"]
    number = re.compile(r"^-?[0-9]+(" + re.escape(decimal) + r"[0-9]+)?$")
    problems = []
    with open(path, "rb") as f:
        if not f.read(3) == b"\xef\xbb\xbf":
            problems.append("the file does not start with the UTF-8 byte order mark")
    with open(path, newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f, delimiter=separator, quotechar='"'))
    if "rows" in expected and len(rows) != len(expected["rows"]):
        problems.append(f"expected {len(expected['rows'])} rows, read {len(rows)}")
    wanted = expected["rows"] if "rows" in expected else [expected["header"]] if "header" in expected else []
    for r, (got, want) in enumerate(zip(rows, wanted), start=1):
        if len(got) != len(want):
            problems.append(f"row {r}: expected {len(want)} fields, read {len(got)}: {got}")
            continue
        for c, (field, w) in enumerate(zip(got, want), start=1):
            where = f"row {r}, field {c}"
            if not isinstance(w, dict):
                if field != w:
                    problems.append(f"{where}: expected {w!r}, read {field!r}")
            elif not number.match(field):
                problems.append(f"{where}: expected a plain regional number, read {field!r}")
            elif abs(float(field.replace(decimal, ".")) - w["number"]) > 1e-9 * max(1.0, abs(w["number"])):
                problems.append(f"{where}: expected {w['number']}, read {field!r}")
    for column, text in expected.get("includes", []):
        if not any(len(row) > column and row[column] == text for row in rows):
            problems.append(f"no row holds {text!r} in field {column + 1}")
    for r, row in enumerate(rows, start=1):
        for c, field in enumerate(row, start=1):
            if looks_like_formula(field) and not number.match(field):
                problems.append(f"row {r}, field {c}: a spreadsheet would evaluate {field!r}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
