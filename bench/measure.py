#!/usr/bin/env python3
"""The measurements of bench/run.sh, one table row a line ("measure|game|baseline|ratio|target|met").

    measure.py window GAME BASELINE [PAIRS]   on the X display in $DISPLAY: time and instructions
                                              to the first paint, resident memory once idle, CPU
                                              time and wake-ups while idle
    measure.py guard GAME BASELINE [RUNS]     on the X display in $DISPLAY: fails when the game's
                                              instructions to the first paint are above
                                              INSTRUCTIONS_LIMIT times the baseline's
    measure.py logic REPORT.json              Google Benchmark's report of wordrop_benchgame
    measure.py table < ROWS                   the rows as a Markdown table
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

IDLE_SECONDS = 5
# Instructions to the first paint, the game against the baseline. Counted, not timed: callgrind's
# count moves by about 0.1% from run to run, whatever else the machine is doing.
INSTRUCTIONS_LIMIT = 1.01


def environment(mode):
    env = dict(os.environ)
    env["WORDROP_FIRST_PAINT"] = mode
    return env


def first_paint_ns(program):
    """Nanoseconds from just before exec to the end of the first paint of the window, and the
    CPU time the program used by then (all its threads, user and system)."""
    start = time.monotonic_ns()
    proc = subprocess.Popen([program], env=environment("exit"), stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise RuntimeError("%s ended with %d" % (program, proc.returncode))
    return int(out.split()[1]) - start, int((usage.ru_utime + usage.ru_stime) * 1e9)


def instructions(program):
    with tempfile.TemporaryDirectory() as tmp:
        profile = os.path.join(tmp, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + profile,
                        program], env=environment("exit"), capture_output=True, check=True)
        with open(profile) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
    raise RuntimeError("no total in the callgrind profile of " + program)


def instruction_counts(game, baseline, runs):
    """The medians of `runs` counts of each, the two programs taking turns."""
    counts = {game: [], baseline: []}
    for i in range(runs):  # fontconfig and hashing vary the count a little from run to run
        for program in ((game, baseline) if i % 2 == 0 else (baseline, game)):
            counts[program].append(instructions(program))
    return tuple(statistics.median(counts[p]) for p in (game, baseline))


def tasks(pid):
    return os.listdir("/proc/%d/task" % pid)


def cpu_and_wakeups(pid):
    """CPU nanoseconds and context switches (voluntary and not) summed over every thread."""
    cpu = switches = 0
    for task in tasks(pid):
        with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
            cpu += int(f.read().split()[0])
        with open("/proc/%d/task/%s/status" % (pid, task)) as f:
            for line in f:
                if "ctxt_switches:" in line:
                    switches += int(line.split()[1])
    return cpu, switches


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def idle(program, focused):
    """Resident memory once idle, then CPU time and wake-ups over IDLE_SECONDS of idleness."""
    proc = subprocess.Popen([program], env=environment("report"), stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    try:
        proc.stdout.readline()  # the first paint
        if focused:
            window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(proc.pid)],
                                    capture_output=True, text=True, check=True).stdout.split()
            subprocess.run(["xdotool", "windowfocus", "--sync", window[-1]], check=True)
        time.sleep(1)  # settled
        rss = resident_kib(proc.pid)
        cpu0, switches0 = cpu_and_wakeups(proc.pid)
        time.sleep(IDLE_SECONDS)
        cpu1, switches1 = cpu_and_wakeups(proc.pid)
        return rss, cpu1 - cpu0, switches1 - switches0
    finally:
        proc.kill()
        proc.wait()


def row(name, game, baseline, ratio, target, met):
    verdict = "-" if met is None else "yes" if met else "NO"
    print("|".join([name, game, baseline, ratio, target, verdict]), flush=True)


def window(game, baseline, pairs):
    for program in (game, baseline) * 3:  # warm the caches of both
        first_paint_ns(program)

    wall = {game: [], baseline: []}
    cpu = {game: [], baseline: []}
    wall_ratios, cpu_ratios = [], []
    for i in range(pairs):
        order = (game, baseline) if i % 2 == 0 else (baseline, game)
        pair = {program: first_paint_ns(program) for program in order}
        for program in order:
            wall[program].append(pair[program][0])
            cpu[program].append(pair[program][1])
        wall_ratios.append(pair[game][0] / pair[baseline][0])
        cpu_ratios.append(pair[game][1] / pair[baseline][1])
    ratio = statistics.median(wall_ratios)
    row("exec to first paint, ms (median of %d alternating pairs)" % pairs,
        "%.1f" % (statistics.median(wall[game]) / 1e6),
        "%.1f" % (statistics.median(wall[baseline]) / 1e6),
        "%.3f" % ratio, "<= 1.00", round(ratio, 2) <= 1.00)
    ratio = statistics.median(cpu_ratios)
    row("CPU time to first paint, ms (same runs)",
        "%.1f" % (statistics.median(cpu[game]) / 1e6),
        "%.1f" % (statistics.median(cpu[baseline]) / 1e6),
        "%.3f" % ratio, "-", None)

    game_ir, baseline_ir = instruction_counts(game, baseline, 5)
    row("instructions to first paint, millions (callgrind, median of 5)",
        "%.2f" % (game_ir / 1e6), "%.2f" % (baseline_ir / 1e6), "%.4f" % (game_ir / baseline_ir),
        "<= %.2f" % INSTRUCTIONS_LIMIT, game_ir / baseline_ir <= INSTRUCTIONS_LIMIT)

    for focused in (False, True):
        samples = {game: [], baseline: []}
        for i in range(3):
            for program in ((game, baseline) if i % 2 == 0 else (baseline, game)):
                samples[program].append(idle(program, focused))
        rss = [statistics.median(s[0] for s in samples[p]) for p in (game, baseline)]
        cpu = [max(s[1] for s in samples[p]) for p in (game, baseline)]
        wakeups = [max(s[2] for s in samples[p]) for p in (game, baseline)]
        if not focused:
            row("resident memory once idle, KiB (median of 3)", "%d" % rss[0], "%d" % rss[1],
                "%.3f" % (rss[0] / rss[1]), "<= 1.05", rss[0] / rss[1] <= 1.05)
            row("CPU time over %d s idle, ms (most of 3)" % IDLE_SECONDS,
                "%.2f" % (cpu[0] / 1e6), "%.2f" % (cpu[1] / 1e6), "-", "0", cpu[0] == 0)
            row("wake-ups over %d s idle (most of 3)" % IDLE_SECONDS,
                "%d" % wakeups[0], "%d" % wakeups[1], "-", "0", wakeups[0] == 0)
        else:
            # A focused text box blinks its cursor: Qt's timer, the baseline's as much as the game's.
            row("wake-ups over %d s idle, window focused: the cursor blinks (most of 3)"
                % IDLE_SECONDS, "%d" % wakeups[0], "%d" % wakeups[1],
                "%.2f" % (wakeups[0] / max(wakeups[1], 1)), "as the baseline",
                wakeups[0] <= wakeups[1] * 1.25 + 2)


def guard(game, baseline, runs):
    """Prints both counts and their ratio; false above the limit."""
    for program in (game, baseline):  # the first run of each may fill fontconfig's caches
        first_paint_ns(program)
    game_ir, baseline_ir = instruction_counts(game, baseline, runs)
    ratio = game_ir / baseline_ir
    met = ratio <= INSTRUCTIONS_LIMIT
    print("instructions to first paint (callgrind, median of %d): game %.2f M, baseline %.2f M:"
          " %.4f times the baseline's, limit %.2f: %s"
          % (runs, game_ir / 1e6, baseline_ir / 1e6, ratio, INSTRUCTIONS_LIMIT,
             "met" if met else "ABOVE THE LIMIT"), flush=True)
    return met


def logic(report):
    """Rows from Google Benchmark's JSON report of bench_game."""
    with open(report) as f:
        results = json.load(f)["benchmarks"]
    median = {}
    for result in results:
        if result.get("aggregate_name") == "median":
            name, games = result["run_name"].split("/")[:2]
            median[(name, int(games.split(":")[1]))] = (result["real_time"], result["games"])
    for name, title, limit in (("guess", "one guess (type a letter, click ENTER)", 50),
                               ("newGame", "one New Game set-up", 200)):
        (early, early_games), (late, late_games) = sorted(
            (v for k, v in median.items() if k[0] == name), key=lambda v: v[1])
        row("%s, us (median of 25 x 200, from game %d)" % (title, early_games), "%.1f" % early,
            "-", "-", "< %d" % limit, early < limit)
        row("%s, us, from game %d: growth" % (title, late_games), "%.1f" % late, "-",
            "%.2f" % (late / early), "none (<= 1.10)", late < limit and late / early <= 1.10)


def table(rows):
    lines = ["| Measure | Wordrop | Baseline | Ratio | Target | Met |",
             "|---|---:|---:|---:|---|---|"]
    lines += ["| " + " | ".join(r.split("|")) + " |" for r in rows if r.strip()]
    print("\n".join(lines))


def main():
    command = sys.argv[1]
    if command == "window":
        window(sys.argv[2], sys.argv[3], int(sys.argv[4]) if len(sys.argv) > 4 else 201)
    elif command == "guard":
        sys.exit(0 if guard(sys.argv[2], sys.argv[3],
                            int(sys.argv[4]) if len(sys.argv) > 4 else 3) else 1)
    elif command == "logic":
        logic(sys.argv[2])
    elif command == "table":
        table(sys.stdin.read().splitlines())
    else:
        sys.exit("usage: measure.py window GAME BASELINE [PAIRS] | guard GAME BASELINE [RUNS]"
                 " | logic REPORT.json | table")


if __name__ == "__main__":
    main()
