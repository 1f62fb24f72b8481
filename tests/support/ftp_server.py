#!/usr/bin/python3
"""Loopback FTP server for the FTP client tests, over pyftpdlib.

Usage: ftp_server.py ROOT CONTROL [SECONDS]. Binds 127.0.0.1 on a free port, prints the port on
its first line of standard output, and ends by itself after SECONDS (120) at the latest, or
when the process that started it has gone.

Users, all in ROOT:
  full / fullpw      may do everything
  reader / readpw    may list and download only
  anonymous          may list and download only

Names travel byte for byte (undecodable bytes are kept as surrogates), as a controller's
CP932 names do. Before every data transfer the file CONTROL/hook is read; it may hold
  enospc N   an upload fails as a full disk once N bytes have arrived
  cut N      both connections close once N bytes have moved (the hook is then removed)
  die N      the server process ends once N bytes have moved
"""
import errno
import logging
import os
import socket
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, _FileReadWriteError
from pyftpdlib.servers import FTPServer

ROOT = sys.argv[1]
CONTROL = sys.argv[2]
LIFETIME_SECONDS = int(sys.argv[3]) if len(sys.argv) > 3 else 120
HOOK = os.path.join(CONTROL, "hook")


def read_hook():
    try:
        with open(HOOK) as f:
            kind, count = f.read().split()
            return kind, int(count)
    except (OSError, ValueError):
        return None


class FaultyDTP(DTPHandler):
    def __init__(self, sock, cmd_channel):
        super().__init__(sock, cmd_channel)
        self._hook = read_hook()

    def _moved(self, count):
        if self._hook is None or count < self._hook[1]:
            return
        kind = self._hook[0]
        if kind == "die":
            os._exit(3)
        if kind == "cut":
            self._hook = None
            try:
                os.remove(HOOK)
            except OSError:
                pass
            for channel in (self.cmd_channel, self):
                try:
                    channel.socket.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
            self.cmd_channel.close()
        elif kind == "enospc" and self.receive:
            self._hook = None
            raise _FileReadWriteError(OSError(errno.ENOSPC, os.strerror(errno.ENOSPC)))

    def handle_read(self):
        super().handle_read()
        self._moved(self.tot_bytes_received)

    handle_read_event = handle_read

    def send(self, data):
        sent = super().send(data)
        self._moved(self.tot_bytes_sent)
        return sent


def watch_parent(parent):
    started = time.monotonic()
    while time.monotonic() - started < LIFETIME_SECONDS and os.getppid() == parent:
        time.sleep(0.2)
    os._exit(0)


def main():
    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user("full", "fullpw", ROOT, perm="elradfmwMT")
    authorizer.add_user("reader", "readpw", ROOT, perm="elr")
    authorizer.add_anonymous(ROOT, perm="elr")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.dtp_handler = FaultyDTP
    handler.use_sendfile = False  # every byte passes FaultyDTP.send
    handler.unicode_errors = "surrogateescape"
    handler.banner = "test server ready"
    handler.auth_failed_timeout = 0  # a refused login answers at once
    server = FTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=watch_parent, args=(os.getppid(),), daemon=True).start()
    print(server.address[1], flush=True)
    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    main()
