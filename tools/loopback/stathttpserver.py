#!/usr/bin/python3
"""A loopback statistics server speaking the HTTP protocol of docs/stathttp.md.

Serves one folder under the statistics area (default "acd") on 127.0.0.1, on
a free port that it prints as "PORT <n>" on its first line of output, until
it is killed. Requests need basic authentication with --user and the
password of the environment variable QRN_HTTP_PASSWORD (never on the command
line). Folder listings use the ISO long-listing form, or with --form words the
form with the date in words; --names-with-folder writes each name after its
folder. The server also answers requests that reach it as a proxy (an
absolute URL in the request line), checking --proxy-user and
QRN_HTTP_PROXY_PASSWORD, so that tests see which way a request came. With
--log, one JSON line per request is appended to that file (method, path,
query, user, proxied, proxy user, trigger; never a password). A trigger
("GET /<any area>/?trigger=<kind>") is answered 200; with --publish-after-trigger
DIR, the first accepted trigger copies DIR's files, with their times, into
"acd_csv_arch/" of the root.
"""

import argparse
import base64
import json
import os
import shutil
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote, urlsplit

from loopback import end_with_parent, report_port


def basic_user(header, expected_user, expected_password):
    """The user of a basic authorization header, and whether it matches."""
    if not header or not header.startswith("Basic "):
        return "", False
    try:
        user, _, password = base64.b64decode(header[6:]).decode("utf-8").partition(":")
    except Exception:
        return "", False
    return user, (user == expected_user and password == expected_password)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--area", default="acd")
    parser.add_argument("--user", default="stat")
    parser.add_argument("--proxy-user", default="")
    parser.add_argument("--form", choices=("iso", "words"), default="iso")
    parser.add_argument("--names-with-folder", action="store_true")
    parser.add_argument("--log", default="")
    parser.add_argument("--publish-after-trigger", default="")
    args = parser.parse_args()
    password = os.environ.get("QRN_HTTP_PASSWORD", "")
    proxy_password = os.environ.get("QRN_HTTP_PROXY_PASSWORD", "")
    root = os.path.realpath(args.root)
    log = open(args.log, "a", buffering=1) if args.log else None

    def listing_line(folder, name, st):
        is_dir = os.path.isdir(os.path.join(folder, name))
        perms = "drwxr-xr-x" if is_dir else "-rw-r--r--"
        local = time.localtime(st.st_mtime)
        shown = (os.path.relpath(os.path.join(folder, name), root) if args.names_with_folder else name)
        if args.form == "words":
            when = time.strftime("%a %b %e %H:%M:%S %Y", local)
        else:
            fraction = "%09d" % (st.st_mtime_ns % 1000000000)
            when = time.strftime("%Y-%m-%d %H:%M:%S", local) + "." + fraction + " " + time.strftime("%z", local)
        return "%s 1 stat stat %d %s %s" % (perms, st.st_size, when, shown)

    published = []

    def publish():
        if not args.publish_after_trigger or published:
            return
        published.append(True)
        target = os.path.join(root, "acd_csv_arch")
        os.makedirs(target, exist_ok=True)
        for name in sorted(os.listdir(args.publish_after_trigger)):
            shutil.copy2(os.path.join(args.publish_after_trigger, name), os.path.join(target, name))

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *a):
            pass

        def reply(self, code, body=b"", content_type="text/plain; charset=utf-8", extra=()):
            self.send_response(code)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            for k, v in extra:
                self.send_header(k, v)
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)

        def do_HEAD(self):
            self.do_GET()

        def do_GET(self):
            target = self.path
            proxied = target.startswith("http://") or target.startswith("https://")
            parts = urlsplit(target)
            path = unquote(parts.path)
            user, user_ok = basic_user(self.headers.get("Authorization", ""), args.user, password)
            proxy_user, proxy_ok = basic_user(self.headers.get("Proxy-Authorization", ""),
                                              args.proxy_user, proxy_password)
            query = parse_qs(parts.query)
            trigger = query.get("trigger", [None])[0] if path.endswith("/") and path.count("/") == 2 else None
            if log is not None:
                log.write(json.dumps({"method": self.command, "path": path, "query": query,
                                      "user": user, "proxied": proxied, "proxy_user": proxy_user,
                                      "trigger": trigger}) + "\n")
            if proxied and args.proxy_user and not proxy_ok:
                return self.reply(407, b"proxy authentication required\r\n",
                                  extra=(("Proxy-Authenticate", 'Basic realm="proxy"'),))
            if not user_ok:
                return self.reply(401, b"authentication required\r\n",
                                  extra=(("WWW-Authenticate", 'Basic realm="statistics"'),))
            if trigger is not None:
                publish()
                return self.reply(200, b"ok\r\n")
            prefix = "/" + args.area + "/"
            if not (path + "/").startswith(prefix):
                return self.reply(404, b"not found\r\n")
            relative = path[len(prefix):]
            local = os.path.realpath(os.path.join(root, relative))
            if local != root and not local.startswith(root + os.sep):
                return self.reply(404, b"not found\r\n")
            if path.endswith("/"):
                if not os.path.isdir(local):
                    return self.reply(404, b"not found\r\n")
                names = sorted(os.listdir(local))
                stats = [(n, os.stat(os.path.join(local, n))) for n in names]
                body = "".join(listing_line(local, n, st) + "\r\n" for n, st in stats)
                return self.reply(200, body.encode("utf-8"))
            if not os.path.isfile(local):
                return self.reply(404, b"not found\r\n")
            with open(local, "rb") as f:
                data = f.read()
            return self.reply(200, data, "application/octet-stream")

    end_with_parent()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    report_port(server.server_address[1])
    server.serve_forever()


if __name__ == "__main__":
    main()
