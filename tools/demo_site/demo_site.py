#!/usr/bin/env python3
"""The studio's site in miniature, on this machine, for trying the launcher without the real one.

    demo_site.py --folder DIR --game PROGRAM

Makes a certificate for 127.0.0.1 in DIR, serves DIR/site over HTTPS on a free port of 127.0.0.1
(through tests/support/https_site.py) and fills it with what the launcher reads: the library with the
four built-in games (assets/library.json.in, pointed at this site) and, for each game, its linux
manifest and a real zip holding PROGRAM under the game's program name, data/title.txt and a README.
The games start at version 1.0.0; once a game's zip has been fetched, the site releases the next
version of that game (1.0.1, 1.0.2, ...), so a later check offers an UPDATE. There is no launcher
manifest: the launcher says the site doesn't offer launcher updates yet.

Prints "base https://127.0.0.1:<port>/" and "ca <certificate file>" once it serves, one line each,
and a line on stderr for each release. Ends when its stdin closes, or on SIGTERM.
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import zipfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
SERVER = REPO / "tests" / "support" / "https_site.py"
LIBRARY_TEMPLATE = REPO / "assets" / "library.json.in"
FIRST_VERSION = (1, 0, 0)
# Fixed entry times: the same program and version always give the same zip, byte for byte.
ZIP_TIME = (2024, 1, 1, 0, 0, 0)
ZIP_PATH = re.compile(r"^/games/([a-z0-9_.-]+)/([a-z0-9_.-]+)-(\d+\.\d+\.\d+)\.zip$")


def version_text(version):
    return "%d.%d.%d" % version


def make_certificate(folder):
    cert, key = folder / "cert.pem", folder / "key.pem"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", str(key), "-out", str(cert), "-days", "30", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def write_whole(path, data):
    """Writes a file through a temporary name, so a request never meets half of it."""
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(path.name + ".tmp")
    temporary.write_bytes(data)
    os.replace(temporary, path)


def zip_entry(name, mode):
    entry = zipfile.ZipInfo(name, ZIP_TIME)
    entry.create_system = 3  # made on Unix: the launcher restores the execute bits
    entry.external_attr = (0o100000 | mode) << 16
    entry.compress_type = zipfile.ZIP_DEFLATED
    return entry


class DemoSite:
    def __init__(self, root, base, program):
        self.root = root
        self.base = base
        self.program = program.read_bytes()
        self.games = {}  # id -> (title, program name, manifest path under the root, offered version)
        self.lock = threading.Lock()

    def publish_library(self):
        text = LIBRARY_TEMPLATE.read_text(encoding="utf-8").replace("@BW_SITE_BASE@", self.base)
        library = json.loads(text)
        for game in library["games"]:
            # The demo has no web pages: no SITE button that would lead nowhere.
            game["page"] = ""
            manifest = game["manifest"]["linux"]
            self.games[game["id"]] = [game["title"], game["exe"]["linux"], manifest[len(self.base):], None]
        write_whole(self.root / "launcher" / "library.json", (json.dumps(library, indent=2) + "\n").encode())
        for game_id in self.games:
            self.release(game_id, FIRST_VERSION)

    def game_zip(self, game_id, version):
        title, program_name, _, _ = self.games[game_id]
        readme = ("%s %s\n\nA stand-in from the launcher's demo site: %s opens a window for a few seconds "
                  "and closes.\n" % (title, version_text(version), program_name))
        path = self.root / "zips.tmp"
        with zipfile.ZipFile(path, "w") as archive:
            archive.writestr(zip_entry(program_name, 0o755), self.program)
            archive.writestr(zip_entry("data/title.txt", 0o644), "%s\n%s\n" % (title, version_text(version)))
            archive.writestr(zip_entry("README.txt", 0o644), readme)
        data = path.read_bytes()
        path.unlink()
        return data

    def release(self, game_id, version):
        """Puts the version's zip on the site, then points the game's manifest at it."""
        _, program_name, manifest_path, _ = self.games[game_id]
        data = self.game_zip(game_id, version)
        zip_name = "%s-%s.zip" % (game_id, version_text(version))
        manifest_file = self.root / manifest_path
        write_whole(manifest_file.parent / zip_name, data)
        manifest = {"version": version_text(version), "zip": zip_name, "sha256": hashlib.sha256(data).hexdigest(),
                    "size": len(data), "exe": program_name}
        write_whole(manifest_file, (json.dumps(manifest, indent=2) + "\n").encode())
        self.games[game_id][3] = version

    def fetched(self, path):
        """A zip on offer was fetched: the studio releases that game's next version."""
        match = ZIP_PATH.match(path)
        if not match or match.group(1) != match.group(2) or match.group(1) not in self.games:
            return
        game_id = match.group(1)
        with self.lock:
            offered = self.games[game_id][3]
            if match.group(3) != version_text(offered):
                return
            newer = (offered[0], offered[1], offered[2] + 1)
            self.release(game_id, newer)
        title = self.games[game_id][0].removeprefix("BRAMWICK: ")
        print("demo site: %s %s is out (a check offers the UPDATE)" % (title, version_text(newer)),
              file=sys.stderr, flush=True)


def watch_requests(site, log_path, server):
    """Follows the server's request log and acts on every zip fetched."""
    done = 0
    while server.poll() is None:
        with open(log_path, "rb") as log:
            log.seek(done)
            data = log.read()
        complete = data[:data.rfind(b"\n") + 1]  # a line being written waits for the next look
        done += len(complete)
        for line in complete.decode("utf-8", errors="replace").splitlines():
            fields = line.split("\t")
            if len(fields) >= 3 and fields[0] == "REQ" and fields[1] == "GET":
                site.fetched(fields[2])
        time.sleep(0.2)
    os._exit(1)  # the server is gone: so is the site


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--folder", required=True, type=Path)
    parser.add_argument("--game", required=True, type=Path)
    options = parser.parse_args()

    folder = options.folder.resolve()
    root = folder / "site"
    shutil.rmtree(root, ignore_errors=True)
    root.mkdir(parents=True)
    cert, key = make_certificate(folder)
    faults, log = folder / "faults.tsv", folder / "requests.tsv"
    faults.write_text("")
    log.write_text("")

    # The server ends when this process's pipe to it closes, so it never outlives the site.
    server = subprocess.Popen([sys.executable, str(SERVER), "--root", str(root), "--cert", str(cert), "--key",
                               str(key), "--faults", str(faults), "--log", str(log)],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    answer = server.stdout.readline().decode().split()
    if len(answer) != 2 or answer[0] != "port":
        sys.exit("demo site: the HTTPS server didn't start")
    base = "https://127.0.0.1:%s/" % answer[1]

    site = DemoSite(root, base, options.game)
    site.publish_library()
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    threading.Thread(target=watch_requests, args=(site, log, server), daemon=True).start()
    print("base %s\nca %s" % (base, cert), flush=True)
    sys.stdin.buffer.read()
    os._exit(0)


if __name__ == "__main__":
    main()
