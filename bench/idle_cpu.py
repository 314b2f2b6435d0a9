#!/usr/bin/env python3
"""Idle cost of the running game as a process: CPU time over a stretch of seconds at the title
(nothing moves), in the building (the lift and figures moving out of view, then a ride with the
view scrolling) and in the intro's animation, and the time from exec to the first present. Not a
test: it prints figures.

    bench/idle_cpu.py [--seconds 10] [--settle 14] [--starts 5] [--scenes title,building]
                      [--no-first-present] [--renderer unset|software] PROGRAM [PROGRAM...]
    xvfb-run -a -s "-screen 0 1280x1024x24" bench/idle_cpu.py build/quenbo

Without DISPLAY the dummy video driver with the software renderer is measured; with DISPLAY the
x11 driver, once with SDL_RENDER_DRIVER unset (SDL's choice, OpenGL on a software GL under Xvfb)
and once with the software renderer. Several programs (an older build beside the current one,
see bench/README.md) are measured in turns in the same run, so their figures compare.
Per cent are of one core: the whole process (all threads) and its main thread.
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TICKS = os.sysconf("SC_CLK_TCK")

# The intro runs until a key: a key nothing after it answers ('-'), pressed every half second
# from the end of its pause for some seconds, ends it as a player would. The title is then
# still; the building scene starts a new game and leaves the boss's review for the building
# (room 0), where the lift and the figures move.
INTRO_PRESSES = ",".join(f"{ms}:-" for ms in range(5500, 12000, 500))

SCENES = {
    "title": {"QUENBO_STARTKEYS": INTRO_PRESSES},
    "building": {"QUENBO_STARTKEYS": INTRO_PRESSES, "QUENBO_NEWGAME": "1", "QUENBO_ROOM": "0"},
    "ride": {"QUENBO_STARTKEYS": INTRO_PRESSES, "QUENBO_NEWGAME": "1", "QUENBO_ROOM": "0"},
    "intro": {},
}
# Seconds after the start at which a scene is measured (--settle for the others). In the
# building the new game's human first waits for the lift, while the lift and the rivals move
# out of view; from about 25 s it rides up to the boss with the view scrolling after it, every
# row of the building in motion.
SETTLE = {"ride": 26.0}


def cpu_ticks(path):
    """utime + stime of a /proc stat file, in clock ticks."""
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def environment(base, render, scene, save):
    env = dict(os.environ)
    env.update(base)
    env["SDL_AUDIODRIVER"] = "dummy"
    env["QUENBO_SAVEDIR"] = save
    env.pop("SDL_RENDER_DRIVER", None)
    if render:
        env["SDL_RENDER_DRIVER"] = render
    env.update(SCENES[scene])
    return env


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def measure_cpu(program, env, settle, seconds):
    """Per cent of a core for the process and for its main thread."""
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        if process.poll() is not None:
            return None
        stat = f"/proc/{process.pid}/stat"
        main = f"/proc/{process.pid}/task/{process.pid}/stat"
        t0, p0, m0 = time.monotonic(), cpu_ticks(stat), cpu_ticks(main)
        time.sleep(seconds)
        t1, p1, m1 = time.monotonic(), cpu_ticks(stat), cpu_ticks(main)
        wall = (t1 - t0) * TICKS
        return 100.0 * (p1 - p0) / wall, 100.0 * (m1 - m0) / wall
    finally:
        stop(process)


def first_present_ms(program, env):
    """Milliseconds from exec to the first present's frame-log line."""
    env = dict(env, QUENBO_FRAMELOG="1")
    start = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    seen = []

    def read():
        for line in process.stderr:
            if line.startswith("P ") and not seen:
                seen.append(time.monotonic())
    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    deadline = start + 10
    while not seen and time.monotonic() < deadline and process.poll() is None:
        time.sleep(0.002)
    stop(process)
    reader.join(timeout=2)
    return (seen[0] - start) * 1000.0 if seen else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--settle", type=float, default=14.0)
    parser.add_argument("--starts", type=int, default=5)
    parser.add_argument("--scenes", default=",".join(SCENES),
                        help="comma-separated, of: " + ", ".join(SCENES))
    parser.add_argument("--no-first-present", action="store_true")
    parser.add_argument("--renderer", choices=["unset", "software"],
                        help="under X, only this renderer setting")
    args = parser.parse_args()

    if os.environ.get("DISPLAY"):
        setups = [("x11", {"SDL_VIDEODRIVER": "x11"}, None),
                  ("x11", {"SDL_VIDEODRIVER": "x11"}, "software")]
    else:
        setups = [("dummy", {"SDL_VIDEODRIVER": "dummy"}, "software")]
    if args.renderer:
        setups = [s for s in setups if (s[2] or "unset") == args.renderer]

    with tempfile.TemporaryDirectory() as save:
        print(f"{'driver':7} {'renderer':9} {'scene':9} {'process %':>9} {'main %':>7}  program")
        for driver, base, render in setups:
            for scene in args.scenes.split(","):
                for program in args.programs:
                    env = environment(base, render, scene, save)
                    r = measure_cpu(program, env, SETTLE.get(scene, args.settle), args.seconds)
                    figures = f"{r[0]:9.1f} {r[1]:7.1f}" if r else f"{'exited':>17}"
                    print(f"{driver:7} {render or 'unset':9} {scene:9} {figures}  {program}",
                          flush=True)
        if args.no_first_present:
            return 0
        print(f"\n{'driver':7} {'renderer':9} first present ms (median of {args.starts})  program")
        for driver, base, render in setups:
            for program in args.programs:
                env = environment(base, render, "title", save)
                times = [first_present_ms(program, env) for _ in range(args.starts)]
                times = [t for t in times if t is not None]
                median = f"{statistics.median(times):8.1f}" if times else "    none"
                print(f"{driver:7} {render or 'unset':9} {median}  {program}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
