#!/usr/bin/python3
"""Mail server of the tests, on loopback only.

    smtp_servidor.py <port> <certificate> <key> <user> <password> <folder>

Offers STARTTLS with the given certificate and accepts AUTH PLAIN/LOGIN for
one account, only after STARTTLS. A client that sends without signing in is
accepted as well (the tests of unauthenticated mail use it). Every message
received is written to <folder> as a file NNNNNN.eml (written aside and then
renamed, so a reader never sees half a message), with the envelope in a
first block of lines "X-Envelope-From:" / "X-Envelope-To:" / "X-Auth:".
Recipients in the domain "rechazado.example" are refused (550).
"""
import asyncio
import os
import signal
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Almacen:
    def __init__(self, carpeta):
        self.carpeta = carpeta
        self.cerrojo = threading.Lock()
        self.numero = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        # The domain "rechazado.example" stands for a mailbox the server refuses.
        if address.lower().endswith("@rechazado.example"):
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with self.cerrojo:
            self.numero += 1
            nombre = "%06d.eml" % self.numero
        datos_auth = session.auth_data if session.authenticated else None
        usuario = datos_auth.login.decode() if isinstance(datos_auth, LoginPassword) else ""
        cabecera = "X-Envelope-From: %s\r\nX-Envelope-To: %s\r\nX-Auth: %s\r\n" % (
            envelope.mail_from, ",".join(envelope.rcpt_tos), usuario)
        datos = cabecera.encode() + envelope.original_content
        aparte = os.path.join(self.carpeta, "." + nombre + ".tmp")
        with open(aparte, "wb") as f:
            f.write(datos)
        os.rename(aparte, os.path.join(self.carpeta, nombre))
        return "250 OK"


def main():
    puerto, certificado, clave, usuario, password, carpeta = sys.argv[1:7]
    contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    contexto.load_cert_chain(certificado, clave)

    def autenticar(server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        ok = auth_data.login.decode() == usuario and auth_data.password.decode() == password
        return AuthResult(success=ok, handled=False, auth_data=auth_data)

    controlador = Controller(Almacen(carpeta), hostname="127.0.0.1", port=int(puerto),
                             tls_context=contexto, require_starttls=False,
                             authenticator=autenticar, auth_require_tls=True,
                             auth_required=False, server_hostname="localhost")
    controlador.start()
    parar = threading.Event()
    signal.signal(signal.SIGTERM, lambda *a: parar.set())
    signal.signal(signal.SIGINT, lambda *a: parar.set())
    parar.wait()
    controlador.stop()


if __name__ == "__main__":
    main()
