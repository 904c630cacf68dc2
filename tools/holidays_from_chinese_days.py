#!/usr/bin/env python3
"""Converts the days off and make-up work days published by the npm package chinese-days
(MIT License) into data/holidays.dat, the programs' own line-based file.

Usage: npm pack chinese-days && tar xzf chinese-days-*.tgz
       tools/holidays_from_chinese_days.py package > data/holidays.dat
"""
import datetime
import json
import pathlib
import sys


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    package = pathlib.Path(sys.argv[1])
    meta = json.loads((package / "package.json").read_text(encoding="utf-8"))
    data = json.loads((package / "dist" / "chinese-days.json").read_text(encoding="utf-8"))
    licence = (package / "LICENSE").read_text(encoding="utf-8").splitlines()
    copyright_line = next((line for line in licence if line.startswith("Copyright")), "")

    days = {}
    for kind, key in (("off", "holidays"), ("work", "workdays")):
        for date, description in data[key].items():
            datetime.date.fromisoformat(date)  # refuses anything but a real date
            # "English name,中文名,number": the Chinese name is the one the calendar shows.
            parts = description.split(",")
            name = parts[1] if len(parts) > 1 else parts[0]
            name = "".join(name.split())
            if date in days and days[date][0] != kind:
                raise SystemExit(f"{date} is both a day off and a work day")
            days[date] = (kind, name)

    years = sorted({d[:4] for d in days})
    out = sys.stdout
    out.reconfigure(newline="\r\n")
    print("# Official days off and make-up work days, by region. UTF-8, one day a line:", file=out)
    print("#   REGION YYYY-MM-DD off|work [NAME]", file=out)
    print("# A region covers the years for which it has lines; others are not marked.", file=out)
    print("# CN: the arrangements announced for the People's Republic of China,", file=out)
    print(f"# {years[0]}-{years[-1]}, converted from the npm package {meta['name']} "
          f"{meta['version']}", file=out)
    print(f"# ({meta.get('license', 'MIT')} License, {copyright_line}) by "
          "tools/holidays_from_chinese_days.py.", file=out)
    print(f"version {datetime.date.today().isoformat()}", file=out)
    for date in sorted(days):
        kind, name = days[date]
        print(f"CN {date} {kind} {name}".rstrip(), file=out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
