#!/usr/bin/env python3
"""Loopback HTTP server for the download tests: serves files and faults by path.

Usage: http_test_server.py DOCROOT [SECONDS]. Binds 127.0.0.1 on a free port, prints the port
on its first line of standard output, and ends by itself after SECONDS (120) at the latest. Every
request's path is appended to DOCROOT/.requests, and a line to DOCROOT/.connections for every
connection accepted.

  /files/NAME            the file DOCROOT/NAME (NAME percent-decoded) with its Content-Length;
                         a file DOCROOT/NAME.fault holding "500", "cut" or "stall" answers
                         with that status, half the body then a closed connection, or the
                         headers then nothing
  /status/CODE           that status with a short body
  /short/DECLARED/SENT   Content-Length DECLARED, SENT bytes, then the connection closes
  /reset/SENT            Content-Length SENT*2, SENT bytes, then a connection reset
  /stall                 headers (Content-Length 100), then nothing until the client leaves
  /endless               a body without Content-Length that never ends
  /lying/DECLARED        Content-Length DECLARED, then a body that never ends
  /trickle/MS            Content-Length 10^6, then one byte every MS milliseconds
The fault file may also hold "endless", "lying" (Content-Length 10^12, an endless body) or
"trickle MS" (one byte every MS milliseconds): the file's name is then all that counts.
  /redirect?to=URL       302 to URL
"""
import http.server
import os
import socket
import struct
import sys
import threading
import time
import urllib.parse

DOCROOT = sys.argv[1] if len(sys.argv) > 1 else "."
LIFETIME_SECONDS = int(sys.argv[2]) if len(sys.argv) > 2 else 120


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # keep-alive

    def log_message(self, *args):
        pass

    def head(self, code, length, extra=()):
        self.send_response(code)
        self.send_header("Content-Length", str(length))
        for key, value in extra:
            self.send_header(key, value)
        self.end_headers()

    def setup(self):
        super().setup()
        # Headers and body are two writes: without this, Nagle's algorithm holds the body
        # back until the client's delayed acknowledgement of the headers.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        with open(os.path.join(DOCROOT, ".connections"), "a", encoding="utf-8") as log:
            log.write("connection\n")

    def stall(self):
        self.head(200, 100)
        self.wfile.flush()
        self.connection.settimeout(30)
        try:
            self.connection.recv(1)  # returns when the client goes away
        except OSError:
            pass
        self.close_connection = True

    def endless(self, declared=None):
        """Sends zero bytes until the client leaves; without `declared` the body ends only
        with the connection."""
        self.send_response(200)
        if declared is None:
            self.send_header("Connection", "close")
        else:
            self.send_header("Content-Length", str(declared))
        self.end_headers()
        block = bytes(64 * 1024)
        try:
            while True:
                self.wfile.write(block)
        except OSError:
            pass
        self.close_connection = True

    def trickle(self, interval_ms):
        """One byte every `interval_ms` until the client leaves."""
        self.head(200, 1000000)
        self.wfile.flush()
        try:
            while True:
                self.wfile.write(b"t")
                self.wfile.flush()
                time.sleep(interval_ms / 1000.0)
        except OSError:
            pass
        self.close_connection = True

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        kind = parts[0]
        with open(os.path.join(DOCROOT, ".requests"), "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        if kind == "files" and len(parts) == 2:
            path = os.path.join(DOCROOT, urllib.parse.unquote(parts[1]))
            fault = ""
            if os.path.isfile(path + ".fault"):
                with open(path + ".fault", encoding="ascii") as f:
                    fault = f.read().strip()
            if fault == "500":
                self.head(500, 5)
                self.wfile.write(b"error")
                return
            if fault == "stall":
                self.stall()
                return
            if fault == "endless":
                self.endless()
                return
            if fault == "lying":
                self.endless(10 ** 12)
                return
            if fault.startswith("trickle"):
                self.trickle(int(fault.split()[1]))
                return
            if not os.path.isfile(path):
                self.head(404, 9)
                self.wfile.write(b"not found")
                return
            with open(path, "rb") as f:
                body = f.read()
            self.head(200, len(body))
            if fault == "cut":
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            self.wfile.write(body)
        elif kind == "status":
            body = b"status page"
            self.head(int(parts[1]), len(body))
            self.wfile.write(body)
        elif kind == "short":
            declared, sent = int(parts[1]), int(parts[2])
            self.head(200, declared)
            self.wfile.write(b"x" * sent)
            self.wfile.flush()
            self.close_connection = True
        elif kind == "reset":
            sent = int(parts[1])
            self.head(200, sent * 2)
            self.wfile.write(b"y" * sent)
            self.wfile.flush()
            # Linger 0: close sends RST instead of FIN.
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                                       struct.pack("ii", 1, 0))
            self.connection.close()
            self.close_connection = True
        elif kind == "stall":
            self.stall()
        elif kind == "endless":
            self.endless()
        elif kind == "lying":
            self.endless(int(parts[1]))
        elif kind == "trickle":
            self.trickle(int(parts[1]))
        elif kind == "redirect":
            target = urllib.parse.parse_qs(url.query).get("to", [""])[0]
            self.head(302, 0, [("Location", target)])
        else:
            self.head(400, 0)


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Timer(LIFETIME_SECONDS, lambda: os._exit(0)).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
