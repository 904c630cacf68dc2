#!/usr/bin/env python3
"""Runs a command and reports the peak of the resident memory of its whole process tree (the
command and every process it starts, such as a browser engine's helpers), sampled every 20 ms.
  tree_rss.py OUTFILE CMD [ARGS...]   writes "seconds peak_kb cpu_seconds" to OUTFILE, the CPU
being the user and system time of the command and every process it waited for; exits as CMD
does.
"""
import os
import resource
import subprocess
import sys
import time


def children():
    kids = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            kids.setdefault(int(fields[1]), []).append(int(pid))
        except OSError:
            pass
    return kids


def tree_rss_kb(root):
    kids, total, todo = children(), 0, [root]
    while todo:
        pid = todo.pop()
        todo.extend(kids.get(pid, []))
        try:
            with open(f"/proc/{pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


out = sys.argv[1]
before = resource.getrusage(resource.RUSAGE_CHILDREN)
start = time.monotonic()
proc = subprocess.Popen(sys.argv[2:])
peak = 0
while proc.poll() is None:
    peak = max(peak, tree_rss_kb(proc.pid))
    time.sleep(0.02)
elapsed = time.monotonic() - start
after = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
with open(out, "w") as f:
    f.write(f"{elapsed:.3f} {peak} {cpu:.3f}\n")
sys.exit(proc.returncode)
