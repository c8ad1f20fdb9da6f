#!/usr/bin/env python3
"""CPU and memory of the running launcher, as a user's machine would see them.

    launcher_cpu.py <launcher built with BW_TEST_HOOKS=ON> [seconds]

Runs the launcher on a virtual display (Xvfb, 1280x720) against the local HTTPS test site
(tests/support/https_site.py) with the four built-in games on offer, once with SDL's software
renderer and once with OpenGL (SDL_RENDER_DRIVER), each twice: idle (library shown, the site
checked, nothing moving) and while a game downloads slowly. Over each window of `seconds` (20 by
default) it reads the launcher's user and system time from /proc/<pid>/stat and prints it as per
cent of one core, with the process's peak resident memory (VmHWM) and, for comparison, the X
server's own share in the same window. Targets: idle under 2 %, a download under 15 %.
"""
import hashlib
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SITE = os.path.join(ROOT, "tests", "support", "https_site.py")
LIBRARY = os.path.join(ROOT, "assets", "library.json.in")
TICKS = os.sysconf("SC_CLK_TCK")
TARGETS = {"idle": 2.0, "download": 15.0}
DRIP = (16384, 20)  # bytes every milliseconds: about 800 KB/s
DOWNLOAD_BYTES = 48 << 20  # lasts a minute at that pace, well past the window
INSTALL = (278, 316)  # the INSTALL button of the selected game, in canvas pixels
CLICKS = 18  # three seconds of them: the check of the local site is done well before


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def peak_memory_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def wait_for(condition, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(0.1)
    raise RuntimeError("gave up waiting for " + what)


def make_certificate(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
    return cert, key


def write_zip(path, exe, size):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as z:
        info = zipfile.ZipInfo(exe)
        info.external_attr = 0o100755 << 16
        z.writestr(info, "#!/bin/sh\nexit 0\n")
        with z.open("data/padding.bin", "w") as padding:
            left = size
            while left > 0:
                chunk = os.urandom(min(left, 1 << 20))
                padding.write(chunk)
                left -= len(chunk)


def publish(root, base):
    """The built-in library pointed at the local site, a manifest and a zip for every game."""
    with open(LIBRARY) as f:
        library = json.loads(f.read().replace("@BW_SITE_BASE@", base))
    os.makedirs(os.path.join(root, "launcher"), exist_ok=True)
    with open(os.path.join(root, "launcher", "library.json"), "w") as f:
        json.dump(library, f)
    zips = []
    for i, game in enumerate(library["games"]):
        folder = os.path.join(root, "games", game["id"])
        os.makedirs(folder, exist_ok=True)
        name = game["id"] + "-1.0.zip"
        path = os.path.join(folder, name)
        write_zip(path, game["exe"]["linux"], DOWNLOAD_BYTES if i == 0 else 4096)
        with open(path, "rb") as z:
            digest = hashlib.sha256(z.read()).hexdigest()
        manifest = {"version": "1.0", "zip": name, "sha256": digest, "size": os.path.getsize(path),
                    "exe": game["exe"]["linux"]}
        with open(os.path.join(folder, "latest-linux.json"), "w") as f:
            json.dump(manifest, f)
        zips.append("/games/%s/%s" % (game["id"], name))
    return zips


class Site:
    def __init__(self, work):
        self.root = os.path.join(work, "site")
        self.log = os.path.join(work, "site.log")
        self.faults = os.path.join(work, "faults.tsv")
        os.makedirs(self.root)
        self.cert, key = make_certificate(work)
        self.process = subprocess.Popen(
            [sys.executable, SITE, "--root", self.root, "--cert", self.cert, "--key", key, "--faults", self.faults,
             "--log", self.log], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        port = int(self.process.stdout.readline().split()[1])
        self.base = "https://127.0.0.1:%d/" % port
        self.zips = publish(self.root, self.base)
        with open(self.faults, "w") as f:
            f.write("%s\tdrip\t%d\t%d\n" % (self.zips[0], DRIP[0], DRIP[1]))

    def requested(self, path):
        try:
            with open(self.log) as f:
                return any(line.startswith("REQ\tGET\t" + path) for line in f)
        except FileNotFoundError:
            return False

    def stop(self):
        self.process.stdin.close()
        self.process.wait(10)


class Display:
    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24",
                                         "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.name = ":" + f.readline().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


def measure(launcher, site, display, driver, state, seconds, work):
    home = tempfile.mkdtemp(prefix="home-", dir=work)
    env = dict(os.environ, DISPLAY=display.name, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), SDL_RENDER_DRIVER=driver,
               BW_TEST_SITE_BASE=site.base, BW_TEST_CA_FILE=site.cert,
               BW_TEST_BOX_FILE=os.path.join(home, "boxes.txt"))
    env.pop("WAYLAND_DISPLAY", None)
    if state == "download":
        # Clicks five frames (a sixth of a second) apart until one lands on an INSTALL that the
        # check has enabled; later ones fall on the progress bar, where they do nothing.
        env["BW_TEST_CLICKS"] = ";".join("0:%d,%d" % INSTALL for _ in range(CLICKS))
    app = subprocess.Popen([launcher, "--portable"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if state == "idle":
            # The launcher's own manifest is the check's last question.
            wait_for(lambda: site.requested("/launcher/latest-linux.json"), 60, "the check of the site")
            time.sleep(3)  # its answer, then nothing moves
        else:
            wait_for(lambda: site.requested(site.zips[0]), 60, "the download to start")
            time.sleep(CLICKS / 6.0)  # the script's last clicks, which keep frames coming
        x0, a0, t0 = cpu_ticks(display.process.pid), cpu_ticks(app.pid), time.monotonic()
        time.sleep(seconds)
        x1, a1, t1 = cpu_ticks(display.process.pid), cpu_ticks(app.pid), time.monotonic()
        if app.poll() is not None:
            raise RuntimeError("the launcher ended during the measurement")
        elapsed = t1 - t0
        return (100.0 * (a1 - a0) / TICKS / elapsed, peak_memory_mb(app.pid), 100.0 * (x1 - x0) / TICKS / elapsed)
    finally:
        app.send_signal(signal.SIGTERM)  # SDL turns it into a quit request
        try:
            app.wait(30)
        except subprocess.TimeoutExpired:
            app.kill()
            app.wait()


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip())
        return 2
    launcher = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
    for tool in ("Xvfb", "openssl"):
        if not shutil.which(tool):
            print("%s is not installed" % tool)
            return 1
    work = tempfile.mkdtemp(prefix="bw-cpu-bench-")
    site = display = None
    failed = False
    try:
        site = Site(work)
        display = Display()
        print("%-9s %-9s %8s %9s %8s %7s" % ("renderer", "state", "cpu %", "peak MB", "X cpu %", "target"))
        for driver in ("software", "opengl"):
            for state in ("idle", "download"):
                cpu, peak, xcpu = measure(launcher, site, display, driver, state, seconds, work)
                ok = cpu < TARGETS[state]
                failed = failed or not ok
                print("%-9s %-9s %8.2f %9.1f %8.2f %6s%s" % (driver, state, cpu, peak, xcpu,
                                                           "<%g" % TARGETS[state], "" if ok else "  MISSED"),
                      flush=True)
    finally:
        if display:
            display.stop()
        if site:
            site.stop()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
