#!/usr/bin/env python3
"""A local HTTPS server for the update client's tests.

Serves ROOT over TLS on 127.0.0.1 with basic authentication, plus a few paths that misbehave on
purpose. With --proxy it also runs an HTTP CONNECT proxy that wants its own credentials and writes
every tunnel it opens to the file PROXY_LOG. Prints "PORT PROXYPORT" once it listens.
"""
import argparse
import base64
import http.server
import os
import select
import socket
import ssl
import sys
import threading
import time


def make_handler(root, credentials):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def log_message(self, *args):
            pass

        def do_GET(self):
            expected = "Basic " + base64.b64encode(credentials.encode()).decode()
            if self.headers.get("Authorization") != expected:
                self.send_response(401)
                self.send_header("WWW-Authenticate", 'Basic realm="update"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if self.path.startswith("/hang"):
                time.sleep(30)
                return
            if self.path.startswith("/loop"):
                step = int("0" + "".join(c for c in self.path if c.isdigit()))
                self.redirect("/loop" + str(step + 1))
                return
            if self.path.startswith("/away"):
                self.redirect("https://localhost.invalid/T4200SIM.INF")
                return
            if self.path.startswith("/endless/"):
                # An answer that never ends, of the status named in the path.
                self.send_response(int(self.path.split("/")[2]))
                self.end_headers()
                chunk = b"x" * 65536
                while True:
                    self.wfile.write(chunk)
            if self.path.startswith("/trickle"):
                # One byte every 100 ms for ever: never idle, never done.
                self.send_response(200)
                self.end_headers()
                while True:
                    self.wfile.write(b"x")
                    self.wfile.flush()
                    time.sleep(0.1)
            if self.path.startswith("/slowloop"):
                # Each hop takes 3.5 s, trickling its body, then redirects to the next.
                step = int("0" + "".join(c for c in self.path if c.isdigit()))
                self.send_response(302)
                self.send_header("Location", "/slowloop" + str(step + 1))
                self.send_header("Content-Length", "35")
                self.end_headers()
                for _ in range(35):
                    self.wfile.write(b"x")
                    self.wfile.flush()
                    time.sleep(0.1)
                return
            if self.path.startswith("/status/"):
                code = int(self.path.split("/")[2])
                self.send_response(code)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            super().do_GET()

        def redirect(self, target):
            self.send_response(302)
            self.send_header("Location", target)
            self.send_header("Content-Length", "0")
            self.end_headers()

    return Handler


def make_proxy_handler(credentials, log_path):
    class Proxy(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_CONNECT(self):
            expected = "Basic " + base64.b64encode(credentials.encode()).decode()
            if self.headers.get("Proxy-Authorization") != expected:
                self.send_response(407)
                self.send_header("Proxy-Authenticate", 'Basic realm="proxy"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            with open(log_path, "a") as log:
                log.write("CONNECT " + self.path + "\n")
            host, port = self.path.rsplit(":", 1)
            upstream = socket.create_connection((host, int(port)))
            self.send_response(200)
            self.end_headers()
            sockets = [self.connection, upstream]
            while True:
                readable, _, _ = select.select(sockets, [], [], 30)
                if not readable:
                    break
                for source in readable:
                    data = source.recv(65536)
                    if not data:
                        upstream.close()
                        return
                    (upstream if source is self.connection else self.connection).sendall(data)

    return Proxy


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--credentials", required=True, help="user:password")
    parser.add_argument("--proxy-credentials", default="proxyuser:proxypass")
    parser.add_argument("--proxy-log", default=os.devnull)
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(args.root, args.credentials))
    server.daemon_threads = True
    # Clients that hang up on purpose (time-outs, cancels) are no news.
    server.handle_error = lambda *args: None
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    proxy = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), make_proxy_handler(args.proxy_credentials, args.proxy_log))
    proxy.daemon_threads = True
    proxy.handle_error = lambda *args: None
    threading.Thread(target=proxy.serve_forever, daemon=True).start()
    print(server.server_address[1], proxy.server_address[1], flush=True)
    # The test ends the server by closing its standard input.
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
