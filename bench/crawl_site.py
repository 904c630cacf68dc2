#!/usr/bin/env python3
"""Serves a picture site on 127.0.0.1 with a fixed delay before every response.

Generated site: three levels, the start page links BRANCH pages, each of those links BRANCH*2
pages of the third level; every page shows PICS small JPEG pictures of its own.
  crawl_site.py PORT [BRANCH] [PICS] [DELAY_MS]
A folder of files instead (a real manual), served as it lies:
  crawl_site.py PORT --dir FOLDER [DELAY_MS]
Prints "pages N pictures M" on its first line, then serves until killed.
  crawl_site.py --write FOLDER [BRANCH] [PICS]
writes the generated site (with GALLERY=1, its galleries) into FOLDER instead, for a real web
server to serve, prints the same line and ends.
With GALLERY=1 in the environment, each page of the generated site is a gallery: its pictures
are small thumbnails (/thumb/) each linking to the full picture (/pic/), as on gallery sites.
The full pictures are then 1 MB, sent in pieces through a small send buffer, so that a client
that stops reading after a picture's header is sent little more than it read. GET /__counts
answers "picture_requests N picture_kb K thumbnail_requests M": the requests for those
pictures and the bytes of full pictures sent since the last such call, then starts again.

Every response (status line, headers and body) leaves in one write, so that keep-alive clients
are not held up by delayed acknowledgements between a small header write and the body.
"""
import mimetypes
import os
import socket
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

WRITE = None
if sys.argv[1] == "--write":
    WRITE = sys.argv[2]
    sys.argv = [sys.argv[0], "0"] + sys.argv[3:] + ["0"] * (len(sys.argv) < 5)
PORT = int(sys.argv[1])
FOLDER = None
if len(sys.argv) > 2 and sys.argv[2] == "--dir":
    FOLDER = os.path.realpath(sys.argv[3])
    DELAY = (int(sys.argv[4]) if len(sys.argv) > 4 else 0) / 1000.0
else:
    BRANCH = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    PICS = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    DELAY = (int(sys.argv[4]) if len(sys.argv) > 4 else 100) / 1000.0

pages = {}
PICTURE_EXT = (".jpg", ".jpeg", ".gif", ".png", ".bmp")


GALLERY = os.environ.get("GALLERY") == "1"
counts = {"pic": 0, "thumb": 0, "bytes": 0}


def page(path, links, name):
    if GALLERY:
        imgs = "".join(f'<a href="/pic/{name}-{i}.jpg"><img src="/thumb/{name}-{i}.jpg"></a>'
                       for i in range(PICS))
    else:
        imgs = "".join(f'<img src="/pic/{name}-{i}.jpg">' for i in range(PICS))
    anchors = "".join(f'<a href="{l}">{l}</a> ' for l in links)
    pages[path] = f"<!DOCTYPE html><html><body>{anchors}{imgs}</body></html>".encode()


if FOLDER is None:
    second = [f"/s{i}.html" for i in range(BRANCH)]
    page("/index.html", second, "root")
    for i, s in enumerate(second):
        third = [f"/t{i}-{j}.html" for j in range(BRANCH * 2)]
        page(s, third + ["/index.html"], f"s{i}")
        for j, t in enumerate(third):
            page(t, [s], f"t{i}-{j}")
    summary = f"pages {len(pages)} pictures {len(pages) * PICS}"
else:
    html = pics = 0
    for root, _, files in os.walk(FOLDER):
        for f in files:
            low = f.lower()
            html += low.endswith((".html", ".htm"))
            pics += low.endswith(PICTURE_EXT)
    summary = f"pages {html} pictures {pics}"

# A baseline JPEG frame header with a 64 by 48 size, padded to about 2 KB.
JPEG = b"\xff\xd8\xff\xc0\x00\x11\x08\x00\x30\x00\x40" + b"x" * 2048 + b"\xff\xd9"
BIG_JPEG = JPEG[:-2] + b"x" * (1024 * 1024 - len(JPEG)) + b"\xff\xd9"


def write_site(folder):
    """Every page and picture of the generated site as files under folder."""
    for path, body in pages.items():
        with open(os.path.join(folder, path.lstrip("/")), "wb") as f:
            f.write(body)
    for sub in ("pic", "thumb"):
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
    for path, body in pages.items():
        for src in (b'src="/thumb/', b'src="/pic/', b'href="/pic/'):
            for part in body.split(src)[1:]:
                name = part.split(b'"')[0].decode()
                sub = "thumb" if b"thumb" in src else "pic"
                big = GALLERY and sub == "pic"
                with open(os.path.join(folder, sub, name), "wb") as f:
                    f.write(BIG_JPEG if big else JPEG)


if WRITE is not None:
    os.makedirs(WRITE, exist_ok=True)
    write_site(WRITE)
    print(summary, flush=True)
    sys.exit(0)


def from_folder(path):
    """The file under FOLDER that path names, or None; never a file outside it."""
    local = os.path.realpath(os.path.join(FOLDER, urllib.parse.unquote(path).lstrip("/")))
    if os.path.isdir(local):
        local = os.path.join(local, "index.html")
    if not (local == FOLDER or local.startswith(FOLDER + os.sep)) or not os.path.isfile(local):
        return None
    with open(local, "rb") as f:
        body = f.read()
    kind = mimetypes.guess_type(local)[0] or "application/octet-stream"
    return body, kind


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_HEAD(self):
        self.do_GET(head=True)

    def answer(self, status, kind, body, head):
        reason = {200: "OK", 404: "Not Found"}[status]
        lines = [
            f"HTTP/1.1 {status} {reason}",
            f"Content-Type: {kind}",
            f"Content-Length: {len(body)}",
            "",
            "",
        ]
        self.wfile.write("\r\n".join(lines).encode() + (b"" if head else body))

    def do_GET(self, head=False):
        if DELAY:
            time.sleep(DELAY)
        path = self.path.split("?")[0]
        found = None
        if FOLDER is not None:
            found = from_folder(path)
        else:
            if path == "/":
                path = "/index.html"
            if path in pages:
                found = pages[path], "text/html"
            elif GALLERY and path.startswith("/pic/") and path.endswith(".jpg"):
                counts["pic"] += 1
                self.send_counted(BIG_JPEG, head)
                return
            elif path.startswith(("/pic/", "/thumb/")) and path.endswith(".jpg"):
                counts["thumb" if GALLERY else "pic"] += 1
                found = JPEG, "image/jpeg"
            elif path == "/__counts":
                text = (f"picture_requests {counts['pic']} picture_kb {counts['bytes'] // 1024} "
                        f"thumbnail_requests {counts['thumb']}")
                counts["pic"] = counts["thumb"] = counts["bytes"] = 0
                found = text.encode(), "text/plain"
        if found is None:
            self.answer(404, "text/plain", b"not found", head)
        else:
            self.answer(200, found[1], found[0], head)

    def send_counted(self, body, head):
        """Sends body in pieces, counting what the client took before it went away."""
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 16384)
        lines = ["HTTP/1.1 200 OK", "Content-Type: image/jpeg", f"Content-Length: {len(body)}",
                 "", ""]
        self.wfile.write("\r\n".join(lines).encode())
        if head:
            return
        try:
            for at in range(0, len(body), 16384):
                self.wfile.write(body[at:at + 16384])
                self.wfile.flush()
                counts["bytes"] += min(16384, len(body) - at)
        except OSError:
            self.close_connection = True

    def log_message(self, *args):
        pass


class Server(ThreadingHTTPServer):
    # The default backlog of 5 drops the connections of a client that opens ten or more at once,
    # which then wait a second for the retry: a real server listens with a longer queue.
    request_queue_size = 128

    def handle_error(self, request, client_address):
        pass  # a client closing a kept-alive connection (the browser does) is no error


server = Server(("127.0.0.1", PORT), Handler)
server.daemon_threads = True
print(summary, flush=True)
server.serve_forever()
