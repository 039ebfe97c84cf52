#!/usr/bin/env python3
"""The app's web services on loopback, over HTTPS, for the tests.

The first segment of a request's path picks how the service behaves ("ok", "status0", "notjson",
"emptymessage", "version-1.2.3", "slow", "badlink", "markup", "http500"), optionally followed by
"~" and a tag that keeps one test's requests apart from another's. Everything received is
recorded under that segment and read back with GET /_received/<segment>. GET /_file/<name>?path=...
serves a file of the test's own.

Hostile modes: "echo" sends the form back in its message; "redirect" answers 307 to the same path
under "echo" on a second port, another origin; "huge" declares a body of 3 GB and streams it until
the client gives up, "hugenotjson" streams 200 MB of forged log lines without declaring a length;
"trickle" sends one byte every few seconds; "hugemessage" is a JSON reply with an 8 MB message;
"longmessage" and "forgedlines" put many forged log lines and control characters in a message and
in a non-JSON body short enough to be read.
"""
import argparse
import email.parser
import email.policy
import json
import os
import ssl
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

SLOW_REPLY_SECONDS = 5
TRICKLE_SECONDS = 2
STREAM_CHUNK = b"x" * 65536
FORGED_LINE = "\n[Error] forged line\r\x1b]0;retitled\x07"
STREAMED_MODES = ("huge", "hugenotjson", "trickle")
ENDPOINTS = {
    "/marvisto/api/mailer.php": "mailer",
    "/marvisto/api/cvnupload.php": "upload",
    "/marvisto/api/version.php": "version",
    "/collect": "collector",
}

received = {}
received_lock = threading.Lock()
upload_count = [0]


def parse_form(content_type, body):
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode() + b"\r\n\r\n" + body)
    parts = []
    if not message.is_multipart():
        return parts
    for part in message.iter_parts():
        payload = part.get_payload(decode=True) or b""
        parts.append({
            "name": part.get_param("name", header="content-disposition"),
            "filename": part.get_param("filename", header="content-disposition"),
            "contentType": part.get_content_type() if part.get("content-type") else "",
            "value": payload.decode("utf-8", "replace"),
        })
    return parts


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def send_body(self, status, body, content_type="application/json"):
        data = body.encode()
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def split_path(self):
        path = urllib.parse.urlsplit(self.path).path
        segment, _, rest = path.lstrip("/").partition("/")
        return urllib.parse.unquote(segment), "/" + rest

    def record(self, segment, endpoint, body):
        content_type = self.headers.get("Content-Type", "")
        entry = {"method": self.command, "endpoint": endpoint, "contentType": content_type.split(";")[0]}
        self.last_form = []
        if content_type.startswith("multipart/form-data"):
            entry["parts"] = self.last_form = parse_form(content_type, body)
        else:
            entry["body"] = body.decode("utf-8", "replace")
        with received_lock:
            received.setdefault(segment, []).append(entry)

    def do_GET(self):
        self.answer(b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.answer(self.rfile.read(length))

    def send_file(self):
        # GET /_file/<name>?path=<absolute path>: a test's own media, with byte ranges, for link tests.
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        try:
            with open(query["path"][0], "rb") as media:
                data = media.read()
        except (KeyError, OSError):
            return self.send_body(404, json.dumps({"status": 404, "message": "no such file"}))
        first = 0
        wanted = self.headers.get("Range", "")
        if wanted.startswith("bytes=") and wanted[6:].split("-")[0].isdigit():
            first = min(int(wanted[6:].split("-")[0]), len(data))
        self.send_response(206 if wanted else 200)
        self.send_header("Content-Type", "video/mp4")
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("Content-Length", str(len(data) - first))
        if wanted:
            self.send_header("Content-Range", f"bytes {first}-{len(data) - 1}/{len(data)}")
        self.end_headers()
        self.wfile.write(data[first:])

    def answer(self, body):
        segment, rest = self.split_path()
        if segment == "_file":
            return self.send_file()
        if segment == "_received":
            with received_lock:
                records = received.get(urllib.parse.unquote(rest.lstrip("/")), [])
                return self.send_body(200, json.dumps(records))
        endpoint = ENDPOINTS.get(rest)
        if endpoint is None:
            return self.send_body(404, json.dumps({"status": 404, "message": "no such endpoint"}))
        self.record(segment, endpoint, body)
        mode, _, tag = segment.partition("~")
        if mode == "redirect":
            return self.redirect_elsewhere(tag, rest)
        if mode in STREAMED_MODES:
            return self.stream(mode)
        if mode == "slow":
            time.sleep(SLOW_REPLY_SECONDS)
        status, reply = self.reply_for(mode, endpoint)
        self.send_body(status, reply if isinstance(reply, str) else json.dumps(reply))

    def redirect_elsewhere(self, tag, rest):
        self.send_response(307)
        self.send_header("Location", f"https://127.0.0.1:{self.server.other_port}/echo~{tag}{rest}")
        self.send_header("Content-Length", "0")
        self.end_headers()

    def stream(self, mode):
        # Made as it is sent: nothing of this size is ever held here.
        self.close_connection = True
        try:
            self.send_response(200)
            if mode == "hugenotjson":
                self.send_header("Content-Type", "text/html")
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                line = (FORGED_LINE * 2000).encode()
                for _ in range(200 * 1024 * 1024 // len(line)):
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(line), line))
                self.wfile.write(b"0\r\n\r\n")
                return
            self.send_header("Content-Type", "application/json")
            if mode == "huge":
                self.send_header("Content-Length", str(3 * 1024 ** 3))
                self.end_headers()
                for _ in range(3 * 1024 ** 3 // len(STREAM_CHUNK)):
                    self.wfile.write(STREAM_CHUNK)
                return
            body = json.dumps({"status": 200, "message": "Mail sent."}).encode()
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            for byte in body:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(TRICKLE_SECONDS)
        except OSError:
            # The client gave up, as it should.
            pass

    def reply_for(self, mode, endpoint):
        if mode == "echo":
            form = {part["name"]: part["value"] for part in self.last_form}
            return 200, {"status": 500, "message": "You sent " + json.dumps(form)}
        if mode == "hugemessage":
            return 200, {"status": 500, "message": "m" * (8 * 1024 * 1024)}
        if mode == "longmessage":
            return 200, {"status": 500, "message": "Quota" + FORGED_LINE * 15000}
        if mode == "forgedlines":
            return 200, "<html>" + FORGED_LINE * 15000
        if mode == "status0":
            return 200, {"status": 0, "message": "Server error"}
        if mode == "notjson":
            return 200, "<html><body>Service unavailable</body></html>"
        if mode == "emptymessage":
            return 200, {"status": 200, "message": ""}
        if mode == "markup":
            return 200, {"status": 500, "message": "<b>Quota</b> exceeded"}
        if mode == "http500":
            return 500, {"status": 500, "message": "Internal error"}
        if mode.startswith("version-"):
            return 200, {"status": 200, "message": mode[len("version-"):]}
        if endpoint == "upload":
            if mode == "badlink":
                return 200, {"status": 200, "message": "javascript:alert(1)"}
            with received_lock:
                upload_count[0] += 1
                number = upload_count[0]
            host, port = self.server.server_address[:2]
            return 200, {"status": 200, "message": f"https://{host}:{port}/shared/{number}.cvn"}
        if endpoint == "version":
            return 200, {"status": 200, "message": "1.10.0"}
        return 200, {"status": 200, "message": "Mail sent."}


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # Clients that give up (time-outs, refused certificates) are part of the tests.
        pass


def serve_tls(context):
    server = Server(("127.0.0.1", 0), Handler)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    return server


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--port-file", required=True)
    arguments = parser.parse_args()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(arguments.cert, arguments.key)
    server = serve_tls(context)
    # The same service on another port: another origin, for redirects to lead to.
    elsewhere = serve_tls(context)
    server.other_port = elsewhere.server_address[1]
    elsewhere.other_port = server.server_address[1]
    threading.Thread(target=elsewhere.serve_forever, daemon=True).start()
    with open(arguments.port_file + ".part", "w") as port_file:
        port_file.write(str(server.server_address[1]))
    os.replace(arguments.port_file + ".part", arguments.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
