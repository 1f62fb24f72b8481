#!/usr/bin/env python3
"""Per-case start-up cost of the test executables, as ctest runs them.

For every test executable registered in BUILD_DIR this takes the case that ctest's last run
found cheapest (Testing/Temporary/CTestCostData.txt), runs it five times exactly as ctest does
(the registered command: launcher, executable, --gtest_filter=<case>, ...) under
/usr/bin/time, and prints the median user + system seconds and the peak resident size.

  bench/ci/case_overhead.py BUILD_DIR [--runs N] [--display]

Cases that need a display (run through tests/support/display_launcher.sh) start their own
Xvfb in the launcher, as a plain ctest run would; --display instead gives them a running
server (DISPLAY taken from the environment), as scripts/test does.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile


def registered_tests(build_dir):
    out = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"],
                         check=True, capture_output=True, text=True).stdout
    tests = {}
    for test in json.loads(out)["tests"]:
        command = test.get("command")
        if not command:
            continue
        env = {}
        for prop in test.get("properties", []):
            if prop["name"] == "ENVIRONMENT":
                for item in prop["value"]:
                    key, _, value = item.partition("=")
                    env[key] = value
        tests[test["name"]] = (command, env)
    return tests


def costs(build_dir):
    path = os.path.join(build_dir, "Testing", "Temporary", "CTestCostData.txt")
    result = {}
    if not os.path.exists(path):
        return result
    with open(path) as f:
        for line in f:
            parts = line.rsplit(" ", 2)
            if len(parts) == 3:
                try:
                    result[parts[0]] = float(parts[2])
                except ValueError:
                    pass
    return result


def executable_of(command):
    # The test executable is the first argument ending in "_tests" (after a launcher, if any).
    for arg in command:
        if os.path.basename(arg).endswith("_tests"):
            return arg
    return command[0]


def measure(command, env, runs, display):
    samples = []
    peak = 0
    run_env = dict(os.environ)
    run_env.update(env)
    if not display:
        run_env.pop("DISPLAY", None)
    elif "DISPLAY" in run_env and command and command[0].endswith("display_launcher.sh"):
        number = run_env["DISPLAY"].lstrip(":")
        run_env["CTEST_RESOURCE_GROUP_0_DISPLAYS"] = f"id:{number},slots:1"
    for _ in range(runs):
        with tempfile.NamedTemporaryFile("r") as out:
            subprocess.run(["/usr/bin/time", "-o", out.name, "-f", "%U %S %M"] + command,
                           env=run_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            fields = out.read().split()[-3:]
        user, system, rss = float(fields[0]), float(fields[1]), int(fields[2])
        samples.append((user + system, user, system))
        peak = max(peak, rss)
    samples.sort()
    return samples[len(samples) // 2], peak


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--display", action="store_true")
    args = parser.parse_args()

    tests = registered_tests(args.build_dir)
    cost = costs(args.build_dir)
    cheapest = {}
    for name, (command, env) in tests.items():
        exe = executable_of(command)
        c = cost.get(name, float("inf"))
        if exe not in cheapest or c < cheapest[exe][0]:
            cheapest[exe] = (c, name, command, env)

    print(f"{'executable':32} {'user+sys s':>10} {'user':>6} {'sys':>6} {'peak MB':>8}  case")
    for exe in sorted(cheapest):
        _, name, command, env = cheapest[exe]
        (total, user, system), peak = measure(command, env, args.runs, args.display)
        print(f"{os.path.basename(exe):32} {total:10.2f} {user:6.2f} {system:6.2f} "
              f"{peak / 1024:8.0f}  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
