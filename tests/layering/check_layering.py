#!/usr/bin/env python3
"""Checks the include rules that keep the floors and the subsystems apart.

1. Floors, from the bottom: platform/, common/, settings/, link/ and objectstore/ (the bottom
   layer, its own library); lists/ and host/ (what every subsystem stands on); the subsystems (every
   other folder: config/, console/, phonebook/, sms/, ...); mainwindow/; app/. A file
   includes headers of its own floor or of floors below it, never of one above: so the
   bottom layer includes no window and nothing of the host, no subsystem includes the
   main window, and only app/ includes mainwindow/.
2. The folders include each other without a circle (a subsystem may include a lower
   subsystem, e.g. files/ the alarm slots, but then that one never includes it back).
3. Windows stay with their folder. A window header is a header that declares a class
   derived from QWidget, QDialog or QMainWindow, directly or through another class
   declared so in the repository (shared controls such as ReportList derive from
   QTreeWidget and friends and are not windows). Outside its own folder a window header
   may be included only by app/ (which builds the start and the main window) and by
   tests/<its folder>/; tests/support/MainWindowFixture.h counts as the main window's
   window header, so subsystem tests cannot reach the main window through it.
Rules 1 and 2 are about the program's folders; tests/ and tools/ are held to rule 3 only.

Usage: check_layering.py SOURCE_DIR      check the tree, list every broken rule
       check_layering.py --self-test     check that the rules catch what they should
"""
import os
import re
import sys
import tempfile

# Floor of each folder named here; every other top folder with sources is a subsystem.
FLOORS = {'platform': 0, 'common': 1, 'settings': 2, 'link': 3, 'objectstore': 3, 'lists': 4, 'host': 4, 'mainwindow': 6, 'app': 7}
SUBSYSTEM_FLOOR = 5
NOT_PROGRAM = {'tests', 'tools', 'bench', 'fuzz', 'scripts', 'resources', 'build'}
FLOOR_NAMES = {0: 'platform', 1: 'common', 2: 'settings', 3: 'link', 4: 'lists and host', 5: 'subsystem',
               6: 'main window', 7: 'app'}
WINDOW_BASES = {'QWidget', 'QDialog', 'QMainWindow'}
FIXTURE = 'tests/support/MainWindowFixture.h'

# Circles that are still being taken apart (none left).
KNOWN_CIRCLES = set()

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
CLASS = re.compile(r'\bclass\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{')
BASE = re.compile(r'(?:public|protected|private)?\s*(?:virtual\s+)?([\w:]+)')


def sources(root):
    for top in sorted(os.listdir(root)):
        if top.startswith('.') or top.startswith('build') or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if not d.startswith('.') and d != 'build']
            for name in files:
                if name.endswith(('.h', '.hpp', '.cpp', '.cc')):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root).replace(os.sep, '/')


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def program_folder(path):
    """The top folder of a program file, None for tests, tools and the like."""
    top = path.split('/')[0]
    return None if top in NOT_PROGRAM or '/' not in path else top


def floor(folder):
    return FLOORS.get(folder, SUBSYSTEM_FLOOR)


def circles(graph):
    """Each set of folders that include each other round a circle, as one path a -> ... -> a."""
    found = []
    seen = set()
    for start in sorted(graph):
        for first in sorted(graph[start]):
            path = shortest_path(graph, first, start)
            if path and frozenset(path) not in seen:
                seen.add(frozenset(path))
                found.append([start] + path)
    return found


def shortest_path(graph, start, goal):
    paths = {start: [start]}
    todo = [start]
    while todo:
        node = todo.pop(0)
        if node == goal:
            return paths[node]
        for nxt in sorted(graph.get(node, ())):
            if nxt not in paths:
                paths[nxt] = paths[node] + [nxt]
                todo.append(nxt)
    return None


def resolve(root, including, name):
    """The repository path an include names: beside the including file, else from the root."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name)).replace(os.sep, '/')
    if os.path.isfile(os.path.join(root, beside)):
        return beside
    if os.path.isfile(os.path.join(root, name)):
        return os.path.normpath(name).replace(os.sep, '/')
    for prefix in ('tests/',):  # tests include "support/…" relative to tests/
        if os.path.isfile(os.path.join(root, prefix + name)):
            return prefix + name
    return None


def window_headers(root, files, texts):
    declared = {}  # class name -> (header, bases)
    for path in files:
        if path.endswith(('.h', '.hpp')):
            for match in CLASS.finditer(texts[path]):
                bases = [BASE.match(b.strip()).group(1).split('::')[-1] for b in match.group(2).split(',') if b.strip()]
                declared[match.group(1)] = (path, bases)
    windows = set(WINDOW_BASES)
    changed = True
    while changed:
        changed = False
        for name, (_, bases) in declared.items():
            if name not in windows and any(b in windows for b in bases):
                windows.add(name)
                changed = True
    headers = {path for name, (path, _) in declared.items() if name in windows and name not in WINDOW_BASES}
    if os.path.isfile(os.path.join(root, FIXTURE)):
        headers.add(FIXTURE)
    return headers


def owner(path):
    """The folder a file belongs to: its top folder, or for tests/X/… the folder X."""
    parts = path.split('/')
    if parts[0] == 'tests' and len(parts) > 2:
        return 'mainwindow' if path == FIXTURE else parts[1]
    return parts[0]


def check(root):
    files = sorted(sources(root))
    texts = {}
    for path in files:
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            texts[path] = strip_comments(f.read())
    windows = window_headers(root, files, texts)
    problems = []
    graph = {}
    for path in files:
        for name in INCLUDE.findall(texts[path]):
            target = resolve(root, path, name)
            if target is None:
                continue  # a Qt or system header, or one generated by the build
            source, included = program_folder(path), program_folder(target)
            if source and included and source != included:
                graph.setdefault(source, set()).add(included)
                if floor(included) > floor(source):
                    problems.append('%s: includes "%s" of %s/, a floor above (%s over %s)'
                                    % (path, name, included, FLOOR_NAMES[floor(included)],
                                       FLOOR_NAMES[floor(source)]))
            if target in windows and owner(target) != owner(path) and path.split('/')[0] != 'app':
                problems.append('%s: includes the window header "%s" of %s/' % (path, name, owner(target)))
    for circle in circles(graph):
        if frozenset(circle) not in KNOWN_CIRCLES:
            problems.append('folders in a circle: ' + ' -> '.join(circle))
    return problems


def self_test():
    cases = {
        # file -> its text; the complaints expected follow.
        'platform/Clock.h': '#include "host/MainState.h"\n',
        'common/ListTypes.h': '// #include "sms/SmsWindow.h" in a comment is fine\n#include "platform/Clock.h"\n',
        'settings/SettingsRecord.h': '#include "config/SettingsDialog.h"\n',
        'link/ATEngine.cpp': '#include "settings/SettingsRecord.h"\n#include "common/ListTypes.h"\n',
        'link/Console.cpp': '#include "lists/ReportList.h"\n',
        'lists/ReportList.h': 'class ReportList : public QTreeWidget {};\n',
        'lists/ListRowItems.cpp': '#include "lists/ReportList.h"\n#include "host/MainState.h"\n',
        'host/MainState.h': '#include "lists/ReportList.h"\n',
        'host/MainWindowHost.h': '#include "phonebook/Book.cpp"\n',
        'config/SettingsDialog.h': 'class SettingsDialog : public QDialog {};\n',
        'mainwindow/MainWindow.h': 'class MainWindow : public QMainWindow, public Host {};\n',
        'mainwindow/MainWindowLoad.cpp': '#include "sms/SmsCompose.h"\n#include "host/MainWindowHost.h"\n',
        'mainwindow/Panels.h': '',
        'sms/SmsWindow.h': 'class SmsBase : public QWidget {};\n',
        'sms/SmsCompose.h': '#include "SmsWindow.h"\nclass SmsCompose final : public SmsBase {};\n',
        'sms/InstallSms.cpp': '#include "mainwindow/Panels.h"\n#include "lists/ReportList.h"\n#include "SmsCompose.h"\n',
        'sms/SmsFiles.cpp': '#include "files/Files.h"\n',
        'files/Files.h': '',
        'files/Files.cpp': '#include "alarms/Slots.h"\n',
        'alarms/Slots.h': '',
        'alarms/Slots.cpp': '#include "sms/SmsRules.h"\n',
        'sms/SmsRules.h': '',
        'phonebook/Book.cpp': '#include "transfer/Steps.h"\n',
        'transfer/Steps.h': '#include "phonebook/Book.cpp"\n',
        'app/main.cpp': '#include "mainwindow/MainWindow.h"\n',
        'tests/support/MainWindowFixture.h': '#include "mainwindow/MainWindow.h"\n',
        'tests/mainwindow/tst_a.cpp': '#include "support/MainWindowFixture.h"\n#include "mainwindow/Panels.h"\n',
        'tests/sms/tst_b.cpp': '#include "sms/SmsCompose.h"\n#include "support/MainWindowFixture.h"\n',
    }
    expected = sorted([
        'platform/Clock.h: includes "host/MainState.h" of host/, a floor above (lists and host over platform)',
        'settings/SettingsRecord.h: includes "config/SettingsDialog.h" of config/, a floor above (subsystem over settings)',
        'settings/SettingsRecord.h: includes the window header "config/SettingsDialog.h" of config/',
        'link/Console.cpp: includes "lists/ReportList.h" of lists/, a floor above (lists and host over link)',
        'host/MainWindowHost.h: includes "phonebook/Book.cpp" of phonebook/, a floor above (subsystem over lists and host)',
        'sms/InstallSms.cpp: includes "mainwindow/Panels.h" of mainwindow/, a floor above (main window over subsystem)',
        'mainwindow/MainWindowLoad.cpp: includes the window header "sms/SmsCompose.h" of sms/',
        'tests/sms/tst_b.cpp: includes the window header "support/MainWindowFixture.h" of mainwindow/',
        'folders in a circle: alarms -> sms -> files -> alarms',
        'folders in a circle: host -> lists -> host',
        'folders in a circle: mainwindow -> sms -> mainwindow',
        'folders in a circle: phonebook -> transfer -> phonebook',
    ])
    with tempfile.TemporaryDirectory() as root:
        for path, text in cases.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as f:
                f.write(text)
        found = sorted(check(root))
    if found != expected:
        print('self-test: the rules found\n  ' + '\n  '.join(found) + '\nbut should find\n  ' + '\n  '.join(expected))
        return 1
    print('self-test: every planted break was found, nothing else')
    return 0


def main(argv):
    if argv[1:] == ['--self-test']:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    problems = check(argv[1])
    for problem in problems:
        print(problem)
    if problems:
        print('%d include(s) break the layering rules (see tests/layering/check_layering.py)' % len(problems))
        return 1
    print('layering: every include keeps to the rules')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
