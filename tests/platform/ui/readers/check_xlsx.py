#!/usr/bin/env python3
"""Reads an exported workbook with openpyxl (Debian's python3-openpyxl), a reader this project
did not write, and compares what it finds with what the test expects.

Usage: check_xlsx.py FILE EXPECTED_JSON
EXPECTED_JSON may name: "sheet" (the only sheet's name), "freeze" (the top-left cell of the
scrolling part, e.g. "A3"), "merged" (every merged range, e.g. ["B1:C1"]), "rows" (the last row
written) and "cells": {"B3": {"type": "n"|"s"|"b"|"d"|"empty", "value": ..., "format": ...}}.
A date's value is written "YYYY-MM-DD HH:MM:SS". Exits 1, naming every difference, when the
file does not read as expected."""
import datetime
import json
import sys

import openpyxl


def check_cell(ws, ref, want, problems):
    cell = ws[ref]
    kind = want.get("type")
    if kind == "empty":
        if cell.value is not None:
            problems.append(f"{ref}: expected empty, read {cell.value!r}")
        return
    got_kind = {"n": "n", "s": "s", "b": "b", "d": "d"}.get(cell.data_type, cell.data_type)
    if cell.is_date:
        got_kind = "d"
    if got_kind != kind:
        problems.append(f"{ref}: expected a cell of type {kind}, read type {cell.data_type} ({cell.value!r})")
        return
    if "value" in want:
        value = want["value"]
        if kind == "n":
            ok = isinstance(cell.value, (int, float)) and abs(cell.value - value) <= 1e-9 * max(1.0, abs(value))
        elif kind == "d":
            ok = isinstance(cell.value, datetime.datetime) and cell.value.strftime("%Y-%m-%d %H:%M:%S") == value
        else:
            ok = cell.value == value
        if not ok:
            problems.append(f"{ref}: expected {value!r}, read {cell.value!r}")
    if "format" in want and cell.number_format != want["format"]:
        problems.append(f"{ref}: expected the number format {want['format']!r}, read {cell.number_format!r}")


def main():
    path, expected = sys.argv[1], json.loads(sys.argv[2])
    book = openpyxl.load_workbook(path)
    problems = []
    if len(book.worksheets) != 1:
        problems.append(f"expected one sheet, read {book.sheetnames}")
    ws = book.worksheets[0]
    if "sheet" in expected and ws.title != expected["sheet"]:
        problems.append(f"sheet: expected {expected['sheet']!r}, read {ws.title!r}")
    if "freeze" in expected and ws.freeze_panes != expected["freeze"]:
        problems.append(f"frozen panes: expected {expected['freeze']!r}, read {ws.freeze_panes!r}")
    if "merged" in expected:
        merged = sorted(str(r) for r in ws.merged_cells.ranges)
        if merged != sorted(expected["merged"]):
            problems.append(f"merged cells: expected {sorted(expected['merged'])}, read {merged}")
    if "rows" in expected and ws.max_row != expected["rows"]:
        problems.append(f"rows: expected {expected['rows']}, read {ws.max_row}")
    for ref, want in expected.get("cells", {}).items():
        check_cell(ws, ref, want, problems)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
