#!/usr/bin/python3
"""Serves the browser build's folder over HTTP: web-serve.py FOLDER [--host HOST] [--port PORT].

Hands out the gzip copy beside a file (FILE.gz) with Content-Encoding: gzip when the browser takes it, so a
phone downloads the compressed bytes. Only files inside FOLDER are served. Listens on 127.0.0.1 unless told
another address (0.0.0.0 opens it to the local network, for a phone on the same Wi-Fi).
"""
import argparse
import functools
import http.server
import os
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
                      '.json': 'application/json', '.html': 'text/html; charset=utf-8'}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        gz = path + '.gz'
        if 'gzip' in self.headers.get('Accept-Encoding', '') and os.path.isfile(path) and os.path.isfile(gz):
            try:
                f = open(gz, 'rb')
            except OSError:
                return super().send_head()
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
            self.end_headers()
            return f
        return super().send_head()

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get('TILEWISE_WEB_QUIET') != '1':
            super().log_message(fmt, *args)


def main():
    ap = argparse.ArgumentParser(description='Serves the browser build.')
    ap.add_argument('folder')
    ap.add_argument('--host', default='127.0.0.1')
    ap.add_argument('--port', type=int, default=8080)
    args = ap.parse_args()
    handler = functools.partial(Handler, directory=os.path.abspath(args.folder))
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    port = server.server_address[1]
    shown = 'localhost' if args.host in ('127.0.0.1', '0.0.0.0') else args.host
    print(f'Tilewise in the browser: http://{shown}:{port}/', flush=True)
    if args.host == '0.0.0.0':
        try:
            print(f'From a phone on the same network: http://{socket.gethostbyname(socket.gethostname())}:{port}/',
                  flush=True)
        except OSError:
            pass
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
