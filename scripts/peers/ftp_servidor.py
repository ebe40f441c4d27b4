#!/usr/bin/python3
"""FTP server of the tests, on loopback only.

    ftp_servidor.py <port> <user> <password> <folder>

One account whose home is <folder>, with every right on it; passive ports
are taken from the system. Anonymous sign-in is refused.
"""
import signal
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    puerto, usuario, password, carpeta = sys.argv[1:5]
    autorizador = DummyAuthorizer()
    autorizador.add_user(usuario, password, carpeta, perm="elradfmwMT")
    manejador = FTPHandler
    manejador.authorizer = autorizador
    manejador.masquerade_address = None
    manejador.permit_foreign_addresses = False
    servidor = FTPServer(("127.0.0.1", int(puerto)), manejador)
    signal.signal(signal.SIGTERM, lambda *a: servidor.close_all())
    servidor.serve_forever()


if __name__ == "__main__":
    main()
