#!/usr/bin/env python3
"""Local HTTPS test site: serves the files of a folder on 127.0.0.1 with byte ranges and scripted faults.

    https_site.py --root DIR --cert CERT.pem --key KEY.pem --faults FILE --log FILE

Prints "port N" once it listens on a free port of 127.0.0.1, and ends when its stdin closes (so it
never outlives the test that started it) or on SIGTERM.

The faults file is read afresh for every request; one line per request path (decoded, no query):
    <path> TAB <fault> [TAB <argument>]...
    ignore-range            answer 200 with the whole file even when a range was asked for
    status CODE             answer CODE with a short text body
    partial-always          answer 206 with the whole file, range or not
    no-length               no Content-Length: the body ends when the connection closes
    cut N                   announce the whole length, send N body bytes, close the connection
    stall N                 send the headers and N body bytes, then nothing more
    silent                  read the request and never answer
    drip N MS               send the body in pieces of N bytes, one every MS milliseconds
    redirect LOCATION       answer 302 with that Location

The log file gets one line per connection ("CONN") and one per request
("REQ", method, raw path, Range header, User-Agent header), tab-separated, written before the answer.
"""
import argparse
import os
import posixpath
import socket
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote

BLOCK = 1 << 20
FOREVER = 3600


class Site(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64

    def __init__(self, options):
        super().__init__(("127.0.0.1", 0), Handler)
        self.options = options
        self.tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        self.tls.load_cert_chain(options.cert, options.key)
        self.log_lock = threading.Lock()

    def log_line(self, *fields):
        line = "\t".join(f.replace("\t", " ").replace("\n", " ") for f in fields) + "\n"
        with self.log_lock, open(self.options.log, "a", encoding="utf-8", errors="replace") as log:
            log.write(line)

    def faults(self):
        table = {}
        try:
            with open(self.options.faults, encoding="utf-8") as lines:
                for line in lines:
                    parts = line.rstrip("\n").split("\t")
                    if len(parts) >= 2:
                        table[parts[0]] = parts[1:]
        except FileNotFoundError:
            pass
        return table


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def setup(self):
        self.server.log_line("CONN")
        self.tls_ok = True
        try:
            self.request.settimeout(FOREVER)
            self.request = self.server.tls.wrap_socket(self.request, server_side=True)
        except (ssl.SSLError, OSError):
            self.tls_ok = False
        super().setup()

    def handle(self):
        if self.tls_ok:
            try:
                super().handle()
            except (ssl.SSLError, OSError):
                pass

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        self.close_connection = True
        self.server.log_line("REQ", self.command, self.path, self.headers.get("Range", ""),
                             self.headers.get("User-Agent", ""))
        path = unquote(self.path.split("?", 1)[0])
        fault = self.server.faults().get(path, [""])
        kind, args = fault[0], fault[1:]
        if kind == "silent":
            time.sleep(FOREVER)
            return
        if kind == "redirect":
            return self.answer(302, b"", {"Location": args[0]})
        if kind == "status":
            code = int(args[0])
            return self.answer(code, b"status %d\n" % code)
        file = self.resolve(path)
        if file is None:
            return self.answer(404, b"no such file\n")
        size = os.path.getsize(file)
        start = None if kind == "ignore-range" else self.range_start()
        if start is not None and start >= size:
            return self.answer(416, b"range not satisfiable\n", {"Content-Range": "bytes */%d" % size})
        if start is None and kind != "partial-always":
            status, start = 200, 0
        else:
            status, start = 206, start or 0
        headers = {"Content-Type": "application/octet-stream"}
        if status == 206:
            headers["Content-Range"] = "bytes %d-%d/%d" % (start, size - 1, size)
        if kind != "no-length":
            headers["Content-Length"] = str(size - start)
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Connection", "close")
        self.end_headers()
        self.send_body(file, start, size - start, kind, args)

    def answer(self, status, body, headers=None):
        self.send_response(status)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)

    def resolve(self, path):
        relative = posixpath.normpath(path).lstrip("/")
        if relative.startswith("..") or "\0" in relative:
            return None
        file = os.path.join(self.server.options.root, relative)
        return file if os.path.isfile(file) else None

    def range_start(self):
        """The first byte of a "bytes=N-" or "bytes=N-M" range, or None when none was asked for."""
        value = self.headers.get("Range", "")
        if not value.startswith("bytes="):
            return None
        first = value[len("bytes="):].split("-", 1)[0]
        return int(first) if first.isdigit() else None

    def send_body(self, file, start, length, kind, args):
        limit = length
        piece, pause = BLOCK, 0.0
        if kind in ("cut", "stall"):
            limit = min(length, int(args[0]))
        elif kind == "drip":
            piece, pause = int(args[0]), int(args[1]) / 1000.0
        with open(file, "rb") as source:
            source.seek(start)
            sent = 0
            while sent < limit:
                block = source.read(min(piece, limit - sent))
                if not block:
                    break
                self.wfile.write(block)
                sent += len(block)
                if pause:
                    time.sleep(pause)
        if kind == "stall":
            time.sleep(FOREVER)
        elif kind == "cut":
            # A plain TCP close without TLS close_notify: the client sees the body end early.
            self.connection.shutdown(socket.SHUT_RDWR)


def watch_stdin():
    sys.stdin.buffer.read()
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    for name in ("--root", "--cert", "--key", "--faults", "--log"):
        parser.add_argument(name, required=True)
    site = Site(parser.parse_args())
    threading.Thread(target=watch_stdin, daemon=True).start()
    print("port %d" % site.server_address[1], flush=True)
    site.serve_forever()


if __name__ == "__main__":
    main()
