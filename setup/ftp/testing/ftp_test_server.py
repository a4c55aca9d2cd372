#!/usr/bin/python3
# Test-only FTP server on 127.0.0.1 for the FTP client tests: serves a root
# folder the test made, at a port the system chooses (printed as the first
# line of standard output), for one user whose password the test writes as
# the first line of standard input (never on the command line).  With
# --tls it offers explicit TLS (AUTH TLS) with a certificate made at start
# for 127.0.0.1 (written to --cert as PEM so a test can trust it); with
# --tls-required it refuses USER and PASS before TLS.  Every command it
# receives is logged to --log, one line each, the argument of PASS hidden.
# With --trickle N (plain FTP) the data channel sends no more than N bytes a
# second, as a server that trickles does; with --list-trickle N only the
# listings do.  With --hijack-from ADDRESS a third party at that loopback
# address connects to the client's data port on every PORT or EPRT and sends
# "HIJACKED-DATA!" before the server's own data connection comes.
import argparse
import datetime
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def make_certificate(path):
    from OpenSSL import crypto
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(int.from_bytes(os.urandom(8), "big"))
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(86400)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1, DNS:localhost"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    with open(path, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    keypath = path + ".key"
    fd = os.open(keypath, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    return keypath


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--tls", action="store_true")
    p.add_argument("--tls-required", action="store_true")
    p.add_argument("--cert")
    p.add_argument("--trickle", type=int, default=0)
    p.add_argument("--list-trickle", type=int, default=0)
    p.add_argument("--hijack-from", default="")
    a = p.parse_args()
    password = sys.stdin.readline().rstrip("\n")

    authorizer = DummyAuthorizer()
    authorizer.add_user(a.user, password, a.root, perm="elradfmwMT")
    log = open(a.log, "a", buffering=1)

    base = FTPHandler
    if a.tls or a.tls_required:
        from pyftpdlib.handlers import TLS_FTPHandler
        base = TLS_FTPHandler

    def hijack(cmd, arg):
        import socket
        try:
            if cmd == "PORT":
                parts = arg.split(",")
                host, port = ".".join(parts[:4]), int(parts[4]) * 256 + int(parts[5])
            else:
                fields = arg.split(arg[0])
                host, port = fields[2], int(fields[3])
            third = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            third.bind((a.hijack_from, 0))
            third.settimeout(5)
            third.connect((host, port))
            third.sendall(b"HIJACKED-DATA!")
            third.close()
            log.write("hijacked from " + a.hijack_from + "\n")
        except (OSError, ValueError, IndexError) as e:
            log.write("hijack failed: " + str(e) + "\n")

    class LoggingHandler(base):
        def pre_process_command(self, line, cmd, arg):
            shown = cmd + " ******" if cmd == "PASS" else line
            log.write(shown + "\n")
            if a.hijack_from and cmd in ("PORT", "EPRT") and arg:
                hijack(cmd, arg)
            return super().pre_process_command(line, cmd, arg)

    handler = LoggingHandler
    handler.authorizer = authorizer
    handler.banner = "test server ready"
    handler.passive_ports = None
    if base is not FTPHandler:
        cert = a.cert or os.path.join(a.root, "..", "server.pem")
        handler.certfile = cert
        handler.keyfile = make_certificate(cert)
        from pyftpdlib.handlers import TLS_DTPHandler

        class HandshakingDTP(TLS_DTPHandler):
            # A client that opens the data connection before it sends the
            # transfer command (curl does) is in its TLS handshake: that
            # is no hang-up, which the library's data channel takes it for.
            def readable(self):
                if self._ssl_accepting or self._ssl_want_read:
                    return True
                return super().readable()

        handler.dtp_handler = HandshakingDTP
        handler.tls_control_required = a.tls_required
        handler.tls_data_required = a.tls_required

    if a.trickle > 0 and base is FTPHandler:
        from pyftpdlib.handlers import ThrottledDTPHandler

        class TricklingDTP(ThrottledDTPHandler):
            write_limit = a.trickle

        handler.dtp_handler = TricklingDTP

    if a.list_trickle > 0 and base is FTPHandler:
        from pyftpdlib.handlers import DTPHandler, ThrottledDTPHandler

        class TricklingListings(ThrottledDTPHandler):
            # Listings go out sixteen bytes at a time at the rate asked;
            # files as fast as they go.
            def send(self, data):
                if self.cmd not in ("MLSD", "LIST"):
                    return DTPHandler.send(self, data)
                sent = DTPHandler.send(self, data[:16])
                self._throttle_bandwidth(sent, a.list_trickle)
                return sent

        handler.dtp_handler = TricklingListings

    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
