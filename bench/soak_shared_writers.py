#!/usr/bin/env python3
"""Soak of a shared table: N writers run `velorin-db append` and `replace`
in loops on one table (three tags, a memo field) while a killer sends SIGKILL
to a random running command now and then. At the end one more append lets
the engine repair what the last kill left, then the table is checked.

Every append carries an identifier of its own. An append that reports
failure is tried again with the same identifier, so a failure that stored
the record shows up as a duplicate; an append that was killed is not
retried (its outcome is unknown: present once or not at all).

Prints: kills, successes, reported failures, records found, lost (reported
as appended but missing), duplicated (an identifier found more than once),
the index check, and the longest stall (the longest run of one command).

Not part of CTest. Example:
  bench/soak_shared_writers.py --velorin-db build/release/bin/velorin-db \\
      --writers 8 --seconds 600
"""

import argparse
import collections
import csv
import io
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

FIELDS = "ID,C,16,0\nNAME,C,30,0\nNUM,N,8,0\nNOTES,M,10,0\n"
TAGS = "BYID,F,F,ID\n\nBYNAME,F,F,UPPER(NAME)\n\nBYNUM,F,F,NUM\n\n"


class Soak:
    def __init__(self, tool, table, wait):
        self.tool = tool
        self.table = table
        self.wait = wait
        self.lock = threading.Lock()
        self.running = set()          # Popen objects that may be killed
        self.stop = threading.Event()
        self.kills = 0
        self.appended = {}            # identifier -> record number reported
        self.unknown = set()          # identifiers of killed appends
        self.replaces = 0
        self.failures = collections.Counter()  # first line of the error
        self.longest = 0.0
        self.longest_what = ""
        self.highest_recno = 0

    def run(self, args):
        """Runs one command; returns (returncode, stdout, stderr, seconds)."""
        start = time.monotonic()
        proc = subprocess.Popen([self.tool] + args, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        with self.lock:
            self.running.add(proc)
        out, err = proc.communicate()
        with self.lock:
            self.running.discard(proc)
        seconds = time.monotonic() - start
        with self.lock:
            if seconds > self.longest:
                self.longest = seconds
                self.longest_what = " ".join(args[:1]) + f" (exit {proc.returncode})"
        return proc.returncode, out, err, seconds

    def note_failure(self, err):
        first = (err.strip().splitlines() or ["(no message)"])[0][:100]
        with self.lock:
            self.failures[first] += 1

    def writer(self, number, seed):
        rng = random.Random(seed)
        sequence = 0
        pending = None  # identifier to try again after a reported failure
        while not self.stop.is_set():
            with self.lock:
                highest = self.highest_recno
            if pending is None and highest > 0 and rng.random() < 0.3:
                recno = rng.randint(1, highest)
                code, _, err, _ = self.run(
                    ["replace", f"--wait={self.wait}", self.table, str(recno),
                     f"NAME=R{number} {rng.randint(0, 99999)}",
                     f"NUM={rng.randint(0, 9999999)}"])
                if code == 0:
                    with self.lock:
                        self.replaces += 1
                elif code > 0:
                    self.note_failure(err)
                continue
            if pending is None:
                sequence += 1
                pending = f"W{number}-{sequence}"
            identifier = pending
            code, out, err, _ = self.run(
                ["append", f"--wait={self.wait}", self.table, f"ID={identifier}",
                 f"NAME=N{number} {rng.randint(0, 99999)}",
                 f"NUM={rng.randint(0, 9999999)}",
                 f"NOTES=notes of {identifier}\r\nsecond line"])
            if code == 0:
                recno = int(out.strip() or "0")
                with self.lock:
                    self.appended[identifier] = recno
                    self.highest_recno = max(self.highest_recno, recno)
                pending = None
            elif code < 0:
                with self.lock:
                    self.unknown.add(identifier)
                pending = None
            else:
                self.note_failure(err)  # tried again with the same identifier

    def killer(self, mean_interval, seed):
        rng = random.Random(seed)
        while not self.stop.wait(rng.uniform(0, 2 * mean_interval)):
            with self.lock:
                victims = [p for p in self.running if p.poll() is None]
            if not victims:
                continue
            victim = rng.choice(victims)
            try:
                victim.send_signal(signal.SIGKILL)
                with self.lock:
                    self.kills += 1
            except ProcessLookupError:
                pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--velorin-db", default="build/release/bin/velorin-db")
    parser.add_argument("--writers", type=int, default=8)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--kill-interval", type=float, default=0.5,
                        help="mean seconds between two kills")
    parser.add_argument("--wait", type=int, default=30, help="--wait of every command")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--folder", help="where the table goes (default: a new temporary folder)")
    args = parser.parse_args()

    tool = os.path.abspath(args.velorin_db)
    folder = args.folder or tempfile.mkdtemp(prefix="velorin-soak-")
    table = os.path.join(folder, "soak.dbf")
    with open(os.path.join(folder, "fields.txt"), "w") as f:
        f.write(FIELDS)
    with open(os.path.join(folder, "tags.txt"), "w") as f:
        f.write(TAGS)
    for command in (["create", "--force", table, os.path.join(folder, "fields.txt")],
                    ["reindex", table, os.path.join(folder, "tags.txt")]):
        result = subprocess.run([tool] + command, capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"setup failed: {command[0]}: {result.stderr}")

    soak = Soak(tool, table, args.wait)
    threads = [threading.Thread(target=soak.writer, args=(n, args.seed * 1000 + n))
               for n in range(1, args.writers + 1)]
    threads.append(threading.Thread(target=soak.killer,
                                    args=(args.kill_interval, args.seed)))
    started = time.monotonic()
    for t in threads:
        t.start()
    time.sleep(args.seconds)
    soak.stop.set()
    for t in threads:
        t.join()
    elapsed = time.monotonic() - started

    # One more writer after the last kill: it repairs what that kill left.
    code, out, err, final_seconds = soak.run(
        ["append", f"--wait={args.wait}", table, "ID=FINAL", "NAME=FINAL", "NUM=0"])
    if code == 0:
        soak.appended["FINAL"] = int(out.strip() or "0")
    check = subprocess.run([tool, "check", table], capture_output=True, text=True)
    dump = subprocess.run([tool, "dump", table], capture_output=True, text=True)
    rows = list(csv.reader(io.StringIO(dump.stdout)))[1:]
    found = collections.Counter(row[1] for row in rows if len(row) > 1)
    lost = sorted(i for i in soak.appended if found[i] == 0)
    duplicated = sorted(i for i, n in found.items() if n > 1)
    unknown_present = sum(1 for i in soak.unknown if found[i] == 1)

    print(f"writers {args.writers}, {elapsed:.0f} s, load average "
          f"{' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    print(f"kills                 {soak.kills}")
    print(f"appends reported      {len(soak.appended)}")
    print(f"replaces reported     {soak.replaces}")
    print(f"failures reported     {sum(soak.failures.values())}")
    for text, n in soak.failures.most_common(5):
        print(f"  {n:6d}  {text}")
    print(f"killed appends        {len(soak.unknown)} ({unknown_present} of them stored)")
    print(f"records found         {len(rows)}")
    print(f"lost                  {len(lost)} {lost[:10]}")
    print(f"duplicated            {len(duplicated)} {duplicated[:10]}")
    print(f"longest stall         {soak.longest:.2f} s ({soak.longest_what})")
    print(f"final append          exit {code}, {final_seconds:.2f} s")
    print(f"check                 {check.stdout.strip()[:300]}")
    print(f"table                 {table}")
    ok = not lost and not duplicated and check.returncode == 0 and code == 0
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
