#!/usr/bin/python3
"""FTP servers of the tests, on loopback only.

    ftp_servidor.py <port> <user> <password> <folder> <certificate> <key> <plain port>

One account whose home is <folder>, with every right on it; passive ports
are taken from the system. Anonymous sign-in is refused. <port> speaks TLS
only (AUTH TLS required on the control and the data connections, with the
certificate and key given); <plain port> serves the same account without
TLS, as a server that does not offer it. An uploaded file whose name starts
with "truncado" is kept with half its bytes, as a server that loses the end
of a transfer and still reports it complete.
"""
import os
import signal
import sys

from OpenSSL import SSL
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    puerto, usuario, password, carpeta, certificado, clave, puerto_plano = sys.argv[1:8]
    autorizador = DummyAuthorizer()
    autorizador.add_user(usuario, password, carpeta, perm="elradfmwMT")

    class DatosTLS(TLS_DTPHandler):
        # A client may start the handshake of a data connection before it
        # sends the command that uses it; the handshake must be read then, not
        # taken for a closed connection.
        def readable(self):
            return self._ssl_accepting or super().readable()

    class Truncador:
        def on_file_received(self, fichero):
            if os.path.basename(fichero).startswith("truncado"):
                with open(fichero, "r+b") as f:
                    f.truncate(os.path.getsize(fichero) // 2)

    class ManejadorTLS(Truncador, TLS_FTPHandler):
        dtp_handler = DatosTLS

    class ManejadorPlano(Truncador, FTPHandler):
        pass

    for manejador in (ManejadorTLS, ManejadorPlano):
        manejador.authorizer = autorizador
        manejador.masquerade_address = None
        manejador.permit_foreign_addresses = False
    # The data connections resume the session of the control connection, as
    # clients do: the context needs a session id of its own for that.
    contexto = SSL.Context(SSL.TLS_METHOD)
    contexto.use_certificate_chain_file(certificado)
    contexto.use_privatekey_file(clave)
    contexto.set_session_id(b"vkt-ftp-pruebas")
    ManejadorTLS.certfile = certificado
    ManejadorTLS.keyfile = clave
    ManejadorTLS.ssl_context = contexto
    ManejadorTLS.tls_control_required = True
    ManejadorTLS.tls_data_required = True

    # Both servers run on the same event loop.
    plano = FTPServer(("127.0.0.1", int(puerto_plano)), ManejadorPlano)
    servidor = FTPServer(("127.0.0.1", int(puerto)), ManejadorTLS)

    def cerrar(*_):
        plano.close_all()
        servidor.close_all()

    signal.signal(signal.SIGTERM, cerrar)
    servidor.serve_forever()


if __name__ == "__main__":
    main()
