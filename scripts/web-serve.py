#!/usr/bin/env python3
"""Serves the browser build on the loopback address only.

Sends the pre-compressed copy of a file when the browser accepts gzip, with the types the
browser insists on (application/wasm streams only with its own type).
"""
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        extension = os.path.splitext(path)[1]
        gz = path + ".gz"
        if not os.path.isfile(path) or extension not in TYPES:
            self.send_error(404, "Not found")
            return None
        use_gz = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(gz)
        served = gz if use_gz else path
        handle = open(served, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES[extension])
        self.send_header("Content-Length", str(os.path.getsize(served)))
        self.send_header("Cache-Control", "no-cache")
        if use_gz:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        return handle

    def log_message(self, format, *args):
        if os.environ.get("DELVORA_WEB_QUIET") != "1":
            super().log_message(format, *args)


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    os.chdir(folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    print(f"web-serve: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
