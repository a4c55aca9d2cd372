#!/usr/bin/python3
# Test-only HTTP server on 127.0.0.1 for the fetch and update tests: serves
# the files of a root folder the test made, at a port the system chooses
# (printed as the first line of standard output), plus a few answers of its
# own below /_test/:
#   /_test/echo          the request line and headers, as the body
#   /_test/redirect      301 to /_test/echo
#   /_test/short         Content-Length 1000, 500 bytes, then the connection closes
#   /_test/status/N      status N with a short body
# and hostile answers for any path P whose file is missing but a marker
# beside it exists:
#   P.endless            200 without a length, bytes until the client goes
#   P.huge               200 with the Content-Length the marker holds (a
#                        decimal), and that many bytes
#   P.trickle            200 with the marker's bytes as the body, one byte
#                        every 0.2 seconds
# Every request path is appended to --log as it arrived, one line each.
import argparse
import os
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = "."
    log_path = None

    def log_message(self, format, *args):
        pass

    def answer(self, status, body, headers=()):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.log_path:
            with open(self.log_path, "a", encoding="latin-1") as f:
                f.write(self.path + "\n")
        path = self.path.split("?", 1)[0]
        if path == "/_test/echo":
            text = self.requestline + "\r\n" + str(self.headers)
            self.answer(200, text.encode("latin-1", "replace"))
            return
        if path == "/_test/redirect":
            self.answer(301, b"moved", [("Location", "/_test/echo")])
            return
        if path == "/_test/short":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"s" * 500)
            self.wfile.flush()
            self.close_connection = True
            return
        if path.startswith("/_test/status/"):
            self.answer(int(path.rsplit("/", 1)[1]), b"status body")
            return
        name = urllib.parse.unquote_to_bytes(path)
        parts = [p for p in name.split(b"/") if p not in (b"", b".")]
        if b".." in parts:
            self.answer(403, b"forbidden")
            return
        full = os.path.join(os.fsencode(self.root), *parts) if parts else os.fsencode(self.root)
        if not os.path.isfile(full):
            if not self.hostile(full):
                self.answer(404, b"not found")
            return
        with open(full, "rb") as f:
            body = f.read()
        self.answer(200, body, [("Content-Type", "application/octet-stream")])


    def hostile(self, full):
        try:
            if os.path.isfile(full + b".endless"):
                self.send_response(200)
                self.send_header("Connection", "close")
                self.end_headers()
                self.close_connection = True
                chunk = b"e" * 65536
                while True:
                    self.wfile.write(chunk)
            if os.path.isfile(full + b".huge"):
                with open(full + b".huge", "rb") as f:
                    size = int(f.read().strip() or b"0")
                self.send_response(200)
                self.send_header("Content-Length", str(size))
                self.end_headers()
                chunk = b"h" * 65536
                while size > 0:
                    self.wfile.write(chunk[:min(size, len(chunk))])
                    size -= min(size, len(chunk))
                return True
            if os.path.isfile(full + b".trickle"):
                with open(full + b".trickle", "rb") as f:
                    body = f.read()
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                for i in range(len(body)):
                    self.wfile.write(body[i:i + 1])
                    self.wfile.flush()
                    time.sleep(0.2)
                return True
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True
            return True
        return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log")
    args = parser.parse_args()
    Handler.root = args.root
    Handler.log_path = args.log
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    sys.stdout.write("%d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
