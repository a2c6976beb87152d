"""What the loopback servers of the tests and the benchmark share: they end
with the process that started them, and tell it their port on their first
line of output."""

import os
import sys
import threading
import time


def end_with_parent():
    """Ends this server when the test or benchmark that started it is gone,
    even when it could not stop it (a crash)."""
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()


def report_port(port):
    """Prints "PORT <n>", which the starter waits for."""
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()
