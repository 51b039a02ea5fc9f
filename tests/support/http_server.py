#!/usr/bin/env python3
"""HTTP and HTTPS test server on loopback for the download tests.

  http_server.py start --state-dir DIR   start in the background, wait until ready
  http_server.py stop  --state-dir DIR   stop the server started in DIR
  http_server.py serve --state-dir DIR   run in the foreground (what start runs)

The server picks free ports itself and writes them to DIR/ports as
name=value lines (http, https, refused). "refused" is a port bound but never
listening, so connecting to it is refused. The HTTPS side uses a
self-signed certificate made at start in DIR/cert.pem (for 127.0.0.1 and
localhost). A server left over from a killed run is stopped by the next
start, and every server ends by itself after MAX_LIFETIME seconds.

Paths:
  /file.json       a JSON file with Content-Length
  /redirect        302 to /file.json
  /redirect2       302 to /redirect
  /chunked?n=N     N chunks of JSON text, chunked transfer encoding
  /missing         404
  /slow            announces a long body, sends a little, then waits
  /empty           an empty body with Content-Length 0
  /useragent       the request's User-Agent header line as the body
  /stall           announces a body, sends a little, then nothing at all
  /endless         a chunked body that never ends
  /tohttp          302 to /file.json on the plain HTTP port
"""

import argparse
import http.server
import os
import signal
import socket
import ssl
import subprocess
import sys
import threading
import time

MAX_LIFETIME = 3600
START_TIMEOUT = 30
SLOW_WAIT = 120

FILE_BODY = b'[{"id": 1, "name": "alpha"}, {"id": 2, "name": "beta"}]\n'


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))

    def send_body(self, status, body, content_type="application/json"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, location):
        body = b"moved\n"
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path, _, query = self.path.partition("?")
        params = dict(p.partition("=")[::2] for p in query.split("&") if p)
        if path == "/file.json":
            self.send_body(200, FILE_BODY)
        elif path == "/redirect":
            self.redirect("/file.json")
        elif path == "/redirect2":
            self.redirect("/redirect")
        elif path == "/chunked":
            self.send_chunked(int(params.get("n", "30")))
        elif path == "/slow":
            self.send_slow()
        elif path == "/empty":
            self.send_body(200, b"")
        elif path == "/stall":
            self.send_stall()
        elif path == "/endless":
            self.send_endless()
        elif path == "/tohttp":
            self.redirect("http://127.0.0.1:%d/file.json" % PORTS["http"])
        elif path == "/useragent":
            line = next((l for l in self.headers.as_string().splitlines()
                         if l.lower().startswith("user-agent:")), "")
            self.send_body(200, line.encode("utf-8"), "text/plain")
        else:
            self.send_body(404, b"not found\n", "text/plain")

    def send_chunked(self, count):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        for i in range(count):
            piece = b'{"n": %d}\n' % i
            self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.flush()
        self.wfile.write(b"0\r\n\r\n")

    def send_slow(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(1000000))
        self.end_headers()
        try:
            self.wfile.write(b"[" + b" " * 999)
            self.wfile.flush()
            # The client gives up long before; a closed socket ends the wait.
            deadline = time.monotonic() + SLOW_WAIT
            while time.monotonic() < deadline:
                time.sleep(0.2)
                self.wfile.write(b" ")
                self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass
        self.close_connection = True


    def send_stall(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(1000))
        self.end_headers()
        try:
            self.wfile.write(b"[")
            self.wfile.flush()
            time.sleep(SLOW_WAIT)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass
        self.close_connection = True

    def send_endless(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        piece = b" " * 65536
        deadline = time.monotonic() + SLOW_WAIT
        try:
            while time.monotonic() < deadline:
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass
        self.close_connection = True


# The ports the servers listen on, for redirects from one to the other.
PORTS = {}


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = False


def make_certificate(state_dir):
    cert = os.path.join(state_dir, "cert.pem")
    key = os.path.join(state_dir, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
         "-keyout", key, "-out", cert, "-subj", "/CN=localhost",
         "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def write_atomically(path, text):
    temp = path + ".tmp"
    with open(temp, "w") as f:
        f.write(text)
    os.replace(temp, path)


def serve(state_dir):
    cert, key = make_certificate(state_dir)
    http_server = Server(("127.0.0.1", 0), Handler)
    https_server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    https_server.socket = context.wrap_socket(https_server.socket, server_side=True)
    refused = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    refused.bind(("127.0.0.1", 0))

    PORTS["http"] = http_server.server_address[1]
    for server in (http_server, https_server):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    write_atomically(os.path.join(state_dir, "ports"),
                     "http=%d\nhttps=%d\nrefused=%d\n" % (
                         http_server.server_address[1], https_server.server_address[1],
                         refused.getsockname()[1]))

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    stop.wait(MAX_LIFETIME)
    for server in (http_server, https_server):
        server.shutdown()
    refused.close()


def pid_file(state_dir):
    return os.path.join(state_dir, "server.pid")


def is_our_server(pid, state_dir):
    """True when pid runs this script in serve mode for this state folder."""
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            args = f.read().split(b"\0")
    except OSError:
        return False
    return (any(a.endswith(b"http_server.py") for a in args) and b"serve" in args
            and os.fsencode(state_dir) in args)


def stop_server(state_dir):
    try:
        with open(pid_file(state_dir)) as f:
            pid = int(f.read().strip())
    except (OSError, ValueError):
        return
    if is_our_server(pid, state_dir):
        os.kill(pid, signal.SIGTERM)
        for _ in range(100):
            if not is_our_server(pid, state_dir):
                break
            time.sleep(0.05)
    os.remove(pid_file(state_dir))


def start(state_dir):
    os.makedirs(state_dir, exist_ok=True)
    stop_server(state_dir)
    ports = os.path.join(state_dir, "ports")
    if os.path.exists(ports):
        os.remove(ports)
    # Detached, with no handle on ctest's pipes, so the start step ends
    # while the server runs on.
    with open(os.path.join(state_dir, "server.log"), "ab") as log:
        process = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__), "serve", "--state-dir", state_dir],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
    write_atomically(pid_file(state_dir), "%d\n" % process.pid)
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline:
        if os.path.exists(ports):
            return 0
        if process.poll() is not None:
            sys.stderr.write("http server ended with %d; see server.log\n" % process.returncode)
            return 1
        time.sleep(0.05)
    sys.stderr.write("http server did not start\n")
    return 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("command", choices=["start", "stop", "serve"])
    parser.add_argument("--state-dir", required=True)
    args = parser.parse_args()
    state_dir = os.path.abspath(args.state_dir)
    if args.command == "start":
        return start(state_dir)
    if args.command == "stop":
        stop_server(state_dir)
        return 0
    serve(state_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
