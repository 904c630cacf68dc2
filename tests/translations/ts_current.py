#!/usr/bin/env python3
"""The .ts files are current and complete: lupdate run on the programs' sources finds no new
and no vanished source text, and every text has a finished translation.

Usage: ts_current.py LUPDATE SRC_DIR NAME=SOURCES_LIST=TS[,TS...] ...
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from copy_translations import text_of  # noqa: E402


def messages(path):
    """(context, source, comment) -> translation element, for the live messages of a .ts file."""
    found = {}
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            translation = message.find('translation')
            if translation is not None and translation.get('type') in ('vanished', 'obsolete'):
                continue
            key = (name, text_of(message.find('source')), message.findtext('comment') or '')
            found[key] = translation
    return found


def main():
    lupdate, src = sys.argv[1], sys.argv[2]
    failures = []
    for program in sys.argv[3:]:
        name, sources, ts_list = program.split('=')
        ts_files = ts_list.split(',')
        with tempfile.TemporaryDirectory() as work:
            copies = []
            for ts in ts_files:
                copy = os.path.join(work, os.path.basename(ts))
                shutil.copyfile(ts, copy)
                copies.append(copy)
            run = subprocess.run([lupdate, '-silent', '-locations', 'none', '-no-obsolete',
                                  '-I', src, '@' + sources, '-ts'] + copies,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                failures.append(f'{name}: lupdate failed: {run.stderr.strip()}')
                continue
            for ts, copy in zip(ts_files, copies):
                kept, current = messages(ts), messages(copy)
                label = os.path.basename(ts)
                for key in sorted(set(current) - set(kept)):
                    failures.append(f'{label}: new text not in the file: {key[0]}: {key[1]!r}')
                for key in sorted(set(kept) - set(current)):
                    failures.append(f'{label}: text no longer in the sources: {key[0]}: {key[1]!r}')
                for key, translation in sorted(kept.items()):
                    if key in current and (translation is None or
                                           translation.get('type') == 'unfinished' or
                                           not text_of(translation).strip()):
                        failures.append(f'{label}: not translated: {key[0]}: {key[1]!r}')
    for line in failures:
        print('FAIL:', line)
    print(f'{len(failures)} problems')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
