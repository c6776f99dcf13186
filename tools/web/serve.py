#!/usr/bin/env python3
"""Serves the browser build's folder over HTTP and prints its address.

  serve.py SITE_DIR [--port N] [--host ADDRESS]

Only this machine can reach the default address (127.0.0.1); --host 0.0.0.0 lets a phone on the
same network in, at this machine's own network address.
"""

import argparse
import sys
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer


class Handler(SimpleHTTPRequestHandler):
    extensions_map = {**SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # A rebuilt game must reach the phone on its next reload, not a cached older one.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        parser.error("--port takes a number from 0 to 65535")
    try:
        server = ThreadingHTTPServer((args.host, args.port), partial(Handler, directory=args.site))
    except OSError as e:
        print(f"strikeline: cannot serve on {args.host}:{args.port}: {e.strerror}", file=sys.stderr)
        return 1
    host, port = server.server_address[:2]
    print(f"Strikeline is served at http://{host}:{port}/ (Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
