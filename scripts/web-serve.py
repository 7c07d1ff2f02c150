#!/usr/bin/python3
"""Serves the browser build's site over HTTP: web-serve.py FOLDER [--host HOST] [--port PORT].

Serves as docs/web.md asks of any host: the gzip copy beside a file (FILE.gz) with Content-Encoding: gzip when
the browser takes it; the files named by their content (under v/) with long-lived immutable caching; the page,
its worker and the manifest with no-cache and an ETag, so a return visit costs a revalidation (304) each. Only
files inside FOLDER are served. Listens on 127.0.0.1 unless told another address (0.0.0.0 opens it to the local
network, for a phone on the same Wi-Fi).

With TILEWISE_WEB_COUNT=1 it prints "served BYTES PATH" after every answer, headers included (the browser test
counts what a visit costs on the wire).
"""
import argparse
import email.utils
import functools
import hashlib
import http.server
import os
import socket
import sys

IMMUTABLE = 'public, max-age=31536000, immutable'


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
                      '.json': 'application/json', '.html': 'text/html; charset=utf-8',
                      '.webmanifest': 'application/manifest+json', '.jpg': 'image/jpeg', '.png': 'image/png'}

    def send_head(self):
        self.sent_body = 0
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split('?', 1)[0].endswith('/'):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path) or os.path.basename(path).startswith('_'):
            self.send_error(404, 'File not found')
            return None
        gz = path + '.gz'
        zipped = 'gzip' in self.headers.get('Accept-Encoding', '') and os.path.isfile(gz)
        served = gz if zipped else path
        try:
            f = open(served, 'rb')
        except OSError:
            self.send_error(404, 'File not found')
            return None
        st = os.fstat(f.fileno())
        # The content's own tag: the same bytes give the same tag, whenever and wherever they were written.
        with open(path, 'rb') as whole:
            tag = '"%s%s"' % (hashlib.sha256(whole.read()).hexdigest()[:20], '-gz' if zipped else '')
        immutable = '/v/' in self.path.split('?', 1)[0]
        if tag in [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]:
            f.close()
            self.send_response(304)
            self.send_caching(tag, immutable)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        if zipped:
            self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(st.st_size))
        self.send_header('Last-Modified', email.utils.formatdate(st.st_mtime, usegmt=True))
        self.send_caching(tag, immutable)
        self.end_headers()
        return f

    def send_caching(self, tag, immutable):
        self.send_header('ETag', tag)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Cache-Control', IMMUTABLE if immutable else 'no-cache')

    def copyfile(self, source, outputfile):
        data = source.read()
        outputfile.write(data)
        self.sent_body = len(data)

    def end_headers(self):
        self.sent_head = sum(len(b) for b in getattr(self, '_headers_buffer', [])) + 2
        super().end_headers()

    def do_GET(self):
        self.sent_head = self.sent_body = 0
        super().do_GET()
        if os.environ.get('TILEWISE_WEB_COUNT') == '1':
            print('served %d %s' % (self.sent_head + self.sent_body, self.path), flush=True)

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
