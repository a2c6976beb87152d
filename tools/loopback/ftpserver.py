#!/usr/bin/python3
"""A loopback FTP server for the transfer tests, the benchmark and the
demonstration (scripts/run serves the bundled sample day files with it).

Serves one folder to one account on 127.0.0.1, on a free port that it prints
as "PORT <n>" on its first line of output, until it is killed. The password
comes from the environment variable QRN_FTP_PASSWORD, never from the command
line. With --log, every command the server receives is appended to that file,
one per line (the password of PASS left out), so that a test can count the
listings and the transfers the client asked for.
"""

import argparse
import logging
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

from loopback import end_with_parent, report_port


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", default="stat")
    parser.add_argument("--log", default="")
    parser.add_argument("--idle-timeout", type=float, default=0,
                        help="seconds after which an idle control connection is dropped")
    parser.add_argument("--no-mlsd", action="store_true",
                        help="answer MLSD and MLST as unknown commands")
    args = parser.parse_args()

    password = os.environ.get("QRN_FTP_PASSWORD", "")
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, password, args.root, perm="elradfmwMT")

    log = open(args.log, "a", buffering=1) if args.log else None

    class Handler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            if log is not None:
                log.write(cmd + ("" if cmd == "PASS" or not arg else " " + arg) + "\n")
            super().pre_process_command(line, cmd, arg)
            if args.idle_timeout > 0 and not self._closed:
                # Restart the idle timer afresh after each command: the
                # library's own restart does not fire again once a command
                # has been read.
                if self._idler is not None and not self._idler.cancelled:
                    self._idler.cancel()
                self._idler = self.ioloop.call_later(args.idle_timeout, self.handle_timeout,
                                                     _errback=self.handle_error)

    Handler.authorizer = authorizer
    Handler.banner = "loopback statistics server ready"
    Handler.passive_ports = None
    if args.idle_timeout > 0:
        Handler.timeout = args.idle_timeout
    else:
        Handler.timeout = None
    if args.no_mlsd:
        Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}

    end_with_parent()
    logging.basicConfig(level=logging.ERROR)
    server = FTPServer(("127.0.0.1", 0), Handler)
    server.max_cons = 64
    report_port(server.socket.getsockname()[1])
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
