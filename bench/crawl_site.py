#!/usr/bin/env python3
"""Serves a generated picture site on 127.0.0.1 with a fixed delay before every response.

Three levels: the start page links BRANCH pages, each of those links BRANCH*2 pages of the third
level; every page shows PICS small JPEG pictures of its own. Usage:
  crawl_site.py PORT [BRANCH] [PICS] [DELAY_MS]
Prints "pages N pictures M" on its first line, then serves until killed.
"""
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PORT = int(sys.argv[1])
BRANCH = int(sys.argv[2]) if len(sys.argv) > 2 else 10
PICS = int(sys.argv[3]) if len(sys.argv) > 3 else 15
DELAY = (int(sys.argv[4]) if len(sys.argv) > 4 else 100) / 1000.0

pages = {}


def page(path, links, name):
    imgs = "".join(f'<img src="/pic/{name}-{i}.jpg">' for i in range(PICS))
    anchors = "".join(f'<a href="{l}">{l}</a> ' for l in links)
    pages[path] = f"<!DOCTYPE html><html><body>{anchors}{imgs}</body></html>".encode()


second = [f"/s{i}.html" for i in range(BRANCH)]
page("/index.html", second, "root")
for i, s in enumerate(second):
    third = [f"/t{i}-{j}.html" for j in range(BRANCH * 2)]
    page(s, third + ["/index.html"], f"s{i}")
    for j, t in enumerate(third):
        page(t, [s], f"t{i}-{j}")

# A baseline JPEG frame header with a 64 by 48 size, padded to about 2 KB.
JPEG = b"\xff\xd8\xff\xc0\x00\x11\x08\x00\x30\x00\x40" + b"x" * 2048 + b"\xff\xd9"


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_HEAD(self):
        self.do_GET(head=True)

    def do_GET(self, head=False):
        time.sleep(DELAY)
        path = self.path.split("?")[0]
        if path == "/":
            path = "/index.html"
        if path in pages:
            body, kind = pages[path], "text/html"
        elif path.startswith("/pic/") and path.endswith(".jpg"):
            body, kind = JPEG, "image/jpeg"
        else:
            body, kind = b"not found", "text/plain"
            self.send_response(404)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if not head:
                self.wfile.write(body)
            return
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def log_message(self, *args):
        pass


server = ThreadingHTTPServer(("127.0.0.1", PORT), Handler)
server.daemon_threads = True
print(f"pages {len(pages)} pictures {len(pages) * PICS}", flush=True)
server.serve_forever()
