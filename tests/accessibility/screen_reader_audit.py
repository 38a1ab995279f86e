#!/usr/bin/python3
"""Reads the registry's windows as a screen reader does, through AT-SPI, and counts what it would
read wrong: controls without a name, two controls of one page with the same name, radio buttons
announced as check boxes or with two items checked, hidden tabs and columns announced, check cells
without a checkable state, top tabs without an Alt letter of their own.

Runs inside a session bus on an X display with the accessibility bus (run_audit.sh sets them up),
starts the host on a new embedded demo database and drives it through AT-SPI actions only.
Prints the counts; ends with 1 when any count is not zero or a window cannot be reached, 3 when
the host found no X server on its display."""
import argparse
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

INTERACTIVE = {
    "push button", "toggle button", "check box", "radio button", "text", "password text",
    "combo box", "spin button", "slider", "page tab", "table", "tree table", "list",
    "table column header",
}
# Roles whose name a page may share with what they hold: a tab names its page.
NOT_COMPARED = {"page tab", "page tab list", "table column header"}
# A pressed button that opens a modal window answers only when the window closes.
SHORT_TIMEOUT_MS = 600

# Groups of radio buttons, by window and group caption, in Portuguese (the demo's language).
RADIO_GROUPS = {
    "list": ["Tipo", "Situação"],
    "detail": ["Tipo", "Forma Classificação", "Modelo de Rastreabilidade"],
}
# The tabs each kind of row shows in the detail window (every other tab is hidden).
SHOWN_TABS = {
    "destination": {"Rastreabilidade Abate", "Rastreabilidade Desossa", "Habilitações Permitidas",
                    "Países", "Contra Marca (Shipping Mark)", "Geral"},
    "origin": {"Rastreabilidade Abate", "Rastreabilidade Desossa", "Ponto de Controle 1", "Geral",
               "Classificação Chile", "Siglas", "Etiqueta Auxiliar"},
}
TOP_TABS = {"Rastreabilidade Abate", "Rastreabilidade Desossa", "Habilitações Permitidas",
            "Ponto de Controle 1", "Países", "Contra Marca (Shipping Mark)"}
# Grids with check columns, by the grid's tab, and the number of check columns.
CHECK_GRIDS = {"Países": 1, "Habilitações Permitidas": 2}
# The columns the list shows while it lists active rows; inactive rows add who and when.
LIST_COLUMNS = ["Sigla", "Descrição", "Tipo"]
INACTIVE_LIST_COLUMNS = LIST_COLUMNS + ["Usuário Inativação", "Data Inativação"]


class DisplayLost(RuntimeError):
    """The host found no X server on the display it was given."""


class Counts:
    NAMES = ["unnamed", "duplicate names", "radio as check box", "radio groups with two checked",
             "hidden tabs announced", "hidden columns announced", "check cells not checkable",
             "top tabs without a letter of their own", "pages not reached",
             "names not in the active language", "shown columns not announced"]

    def __init__(self):
        self.values = {n: 0 for n in self.NAMES}
        self.details = []

    def add(self, what, page, detail):
        self.values[what] += 1
        self.details.append(f"{what}: [{page}] {detail}")


counts = Counts()


def has_letters(text):
    return any(c.isalnum() for c in text or "")


def states(acc):
    try:
        return acc.getState()
    except Exception:
        return None


def showing(acc):
    s = states(acc)
    return s is not None and s.contains(pyatspi.STATE_SHOWING)


def role(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return ""


def children(acc):
    try:
        return [c for c in acc if c is not None]
    except Exception:
        return []


def walk(acc, into_tables=False):
    """Every showing node under acc, tables' cells left out unless asked."""
    for c in children(acc):
        if not showing(c):
            continue
        yield c
        if role(c) in ("table", "tree table") and not into_tables:
            continue
        if role(c) == "combo box":   # its list and edit are the combo's own parts
            continue
        yield from walk(c, into_tables)


def find_all(acc, predicate):
    return [c for c in walk(acc) if predicate(c)]


def press(acc):
    """The first action of acc, without waiting for a modal window it opens to close."""
    action = acc.queryAction()
    pyatspi.setTimeout(SHORT_TIMEOUT_MS, SHORT_TIMEOUT_MS)
    try:
        action.doAction(0)
    except Exception:
        pass   # no answer yet: a modal window is open
    finally:
        pyatspi.setTimeout(25000, 25000)


def wait_for(what, probe, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.3)
    raise RuntimeError(f"{what} did not appear within {timeout} s")


def application(process):
    def probe():
        if process.poll() is not None:
            raise (DisplayLost if process.returncode == 6 else RuntimeError)(
                f"the host ended with {process.returncode} before its window was read")
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Kalvo" and app.childCount:
                return app
    return wait_for("the host's application", probe, 60)


def titled(acc, title):
    """A window is read by its title, or by its title and the program's name."""
    return acc.name == title or acc.name.startswith(title + " – ")


def window(app, title):
    def probe():
        for w in children(app):
            if titled(w, title) and showing(w):
                return w
    return wait_for(f"window '{title}'", probe)


def gone(app, title):
    wait_for(f"closing of '{title}'", lambda: not any(titled(w, title) and showing(w) for w in children(app)))


def button(win, name):
    found = find_all(win, lambda a: role(a) == "push button" and a.name == name)
    if not found:
        raise RuntimeError(f"no button '{name}' in '{win.name}'")
    return found[0]


def key_binding(acc):
    try:
        action = acc.queryAction()
        return action.getKeyBinding(0) if action.nActions else ""
    except NotImplementedError:
        return ""


def audit_page(win, page):
    """Counts what a reader of this page (the window with its current tabs) would hear wrong."""
    nodes = list(walk(win))
    seen = {win.name: "window"} if has_letters(win.name) else {}
    for acc in nodes:
        r = role(acc)
        if r not in INTERACTIVE:
            continue
        if r == "table column header" and not has_letters(acc.name):
            counts.add("unnamed", page, f"column header '{acc.name}'")
            continue
        if not has_letters(acc.name):
            counts.add("unnamed", page, f"{r} (child of {acc.parent.getRoleName()} '{acc.parent.name}')")
            continue
        if r in NOT_COMPARED:
            continue
        if acc.name in seen:
            counts.add("duplicate names", page, f"'{acc.name}': {seen[acc.name]} and {r}")
        else:
            seen[acc.name] = r
    audit_radio_groups(nodes, page)
    audit_tables(nodes, page)


def audit_radio_groups(nodes, page):
    groups = RADIO_GROUPS["detail" if page.startswith("detail") else "list"] if page.startswith(("detail", "list")) else []
    for acc in nodes:
        if role(acc) != "panel" or acc.name not in groups:
            continue
        items = [c for c in children(acc) if role(c) in ("radio button", "check box")]
        for item in items:
            if role(item) != "radio button":
                counts.add("radio as check box", page, f"'{acc.name}' / '{item.name}'")
        checked = [i for i in items if states(i).contains(pyatspi.STATE_CHECKED)]
        if len(checked) > 1:
            counts.add("radio groups with two checked", page, f"'{acc.name}'")


def audit_tables(nodes, page):
    for table in (a for a in nodes if role(a) == "table"):
        try:
            t = table.queryTable()
        except NotImplementedError:
            continue
        # The header cells, as children: an empty grid has no cell to ask a column's header of.
        names = column_headers(table)
        if len(names) != t.nColumns:
            counts.add("hidden columns announced", page, f"'{table.name}': {len(names)} column headers, {t.nColumns} columns")
        for name in names:
            if not has_letters(name):
                counts.add("unnamed", page, f"'{table.name}' column header '{name}'")
        if t.nRows:
            for c in range(t.nColumns):
                cell = t.getAccessibleAt(0, c)
                if cell is not None and not showing(cell):
                    extents = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    if extents.width <= 0:
                        counts.add("hidden columns announced", page, f"'{table.name}' column '{names[c]}'")
        if page == "list" and names != LIST_COLUMNS:
            hidden = [n for n in names if n not in LIST_COLUMNS]
            for n in hidden:
                if not any(d.endswith(f"column '{n}'") and f"[{page}]" in d for d in counts.details):
                    counts.add("hidden columns announced", page, f"'{table.name}' column '{n}'")
        grid_tab = next((tab for tab in CHECK_GRIDS if tab in page), None)
        if grid_tab and t.nRows:
            # Qt 6.4 passes no checkable state to AT-SPI: a check cell is one by its role there.
            checkable = [c for c in range(t.nColumns)
                         if states(t.getAccessibleAt(0, c)).contains(pyatspi.STATE_CHECKABLE)
                         or role(t.getAccessibleAt(0, c)) == "check box"]
            for missing in range(CHECK_GRIDS[grid_tab] - len(checkable)):
                counts.add("check cells not checkable", page, f"'{table.name}' (first row)")


def audit_top_tabs(win, page):
    """Every top tab has an Alt letter, none shared with another caption shown with it."""
    letters = {}
    for acc in walk(win):
        binding = key_binding(acc).lower() if role(acc) in INTERACTIVE else ""
        if binding:
            letters.setdefault(binding, []).append(acc.name)
    for tab in (a for a in walk(win) if role(a) == "page tab" and a.name in TOP_TABS):
        binding = key_binding(tab).lower()
        if not binding or len(letters.get(binding, [])) > 1:
            counts.add("top tabs without a letter of their own", page, f"'{tab.name}' ({binding or 'none'})")


def column_headers(table):
    return [h.name for h in children(table) if role(h) == "table column header"]


def choose(win, group, item):
    panel = next(p for p in find_all(win, lambda a: role(a) == "panel" and a.name == group))
    press(next(c for c in children(panel) if c.name == item))
    time.sleep(1)


def audit_inactive_list(lista):
    """The inactive rows' columns are read once the list shows them."""
    choose(lista, "Situação", "Inativos")
    table = next(a for a in walk(lista) if role(a) == "table")
    if column_headers(table) != INACTIVE_LIST_COLUMNS:
        counts.add("shown columns not announced", "list (inactive)", f"columns read: {column_headers(table)}")
    choose(lista, "Situação", "Ativos")


def tabs_of(win):
    return [a for a in walk(win) if role(a) == "page tab"]


def select_tab(tab):
    press(tab)
    time.sleep(0.4)


def audit_detail(app, kind):
    detail = window(app, "Destino Detalhe")
    time.sleep(1)
    audit_top_tabs(detail, f"detail {kind}")
    # Every tab, nested ones too, reached as a user reaches it: the tabs above it first.
    visited = set()
    pending = [(t.name,) for t in tabs_of(detail)]
    while pending:
        path = pending.pop(0)
        if path in visited:
            continue
        visited.add(path)
        if path[-1] not in SHOWN_TABS[kind]:
            counts.add("hidden tabs announced", f"detail {kind}", f"tab '{path[-1]}'")
            continue
        for name in path:
            tab = next((t for t in tabs_of(detail) if t.name == name), None)
            if tab is None:
                counts.add("pages not reached", f"detail {kind}", f"tab '{' / '.join(path)}'")
                break
            select_tab(tab)
        else:
            audit_page(detail, f"detail {kind} / {' / '.join(path)}")
            known = {p[-1] for p in visited} | {p[-1] for p in pending}
            pending.extend(path + (t.name,) for t in tabs_of(detail) if t.name not in known)
    return detail


def open_and_audit(app, parent, button_name, title, page, close_names):
    press(button(parent, button_name))
    win = window(app, title)
    time.sleep(1)
    audit_page(win, page)
    closer = next((b for n in close_names for b in find_all(win, lambda a, n=n: role(a) == "push button" and a.name == n)), None)
    if closer is None:
        raise RuntimeError(f"no button to close '{title}'")
    press(closer)
    gone(app, title)


def start_host(host, plugin, database, *options):
    """The host with accessibility on, on the X display; a display that does not answer yet (a new
    Xvfb can be slow to take connections) is tried again."""
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb")
    for attempt in range(3):
        process = subprocess.Popen([host, "--plugin", plugin, "--database", database, *options], env=env)
        try:
            return process, application(process)
        except DisplayLost:
            if attempt == 2:
                raise
            time.sleep(2)
        except Exception:
            stop_host(process)
            raise


def stop_host(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()


def run(host, plugin, database):
    process, app = start_host(host, plugin, database)
    try:
        lista = window(app, "Destino")
        time.sleep(1)
        audit_page(lista, "list")
        open_and_audit(app, lista, "Filtro", "Filtro", "filter", ["Cancela", "Cancelar", "Sair", "Fechar"])

        audit_inactive_list(lista)

        for kind, radio in (("destination", "Destino"), ("origin", "Procedência")):
            choose(lista, "Tipo", radio)
            press(button(lista, "Altera"))
            detail = audit_detail(app, kind)
            open_and_audit(app, detail, "Histórico", "Histórico de Alterações", f"history ({kind})", ["Sair", "Ok", "OK"])
            if kind == "origin":
                open_and_audit(app, detail, "Log Ponto Controle", "Log de Alteração das Siglas do Ponto de Controle 1",
                               "change log", ["Ok", "OK", "Sair"])
            press(button(detail, "Sair"))
            gone(app, "Destino Detalhe")
    finally:
        stop_host(process)


def newest_window(app, other_than=()):
    def probe():
        shown = [w for w in children(app) if showing(w) and w.name not in other_than]
        return shown[-1] if shown else None
    return wait_for("a new window", probe)


def run_english(host, plugin, database):
    """The names follow the session's language: the list and a page of lookups in English."""
    process, app = start_host(host, plugin, database, "--language", "3")
    try:
        lista = newest_window(app)
        time.sleep(1)
        audit_page(lista, "english list")
        # Novo, Altera, Exclui: the second opens the first row.
        press(find_all(lista, lambda a: role(a) == "push button")[1])
        detail = newest_window(app, {lista.name})
        time.sleep(1)
        top = max((t for t in walk(detail) if role(t) == "page tab list"), key=lambda t: t.childCount)
        select_tab(top[1])   # the slaughter-floor tab, with its lookups
        audit_page(detail, "english detail")
        lookups = [a.name for a in walk(detail) if role(a) == "push button" and a.name.startswith("Look up ")]
        if not lookups:
            counts.add("names not in the active language", "english detail", "no lookup button named 'Look up ...'")
        for acc in walk(detail):
            if role(acc) in INTERACTIVE and acc.name.startswith(("Pesquisar ", "Lista: ")):
                counts.add("names not in the active language", "english detail", f"'{acc.name}'")
    finally:
        stop_host(process)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--plugin", required=True)
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    failed = None
    with tempfile.TemporaryDirectory(prefix="kalvo-a11y-") as folder:
        try:
            run(args.host, args.plugin, os.path.join(folder, "db"))
            run_english(args.host, args.plugin, os.path.join(folder, "db"))
        except Exception as error:   # a window that cannot be reached fails the run
            failed = error
    for detail in counts.details:
        print(detail)
    for name in Counts.NAMES:
        print(f"{name}: {counts.values[name]}")
    if failed:
        print(f"FAILED: {failed}")
        return 3 if isinstance(failed, DisplayLost) else 1
    return 0 if not any(counts.values.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
