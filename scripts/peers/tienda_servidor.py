#!/usr/bin/env python3
"""Mock online shop for the tests of the shop client, on loopback only.

    tienda_servidor.py TLS_PORT PLAIN_PORT CERT KEY

Serves the same shop on TLS_PORT (HTTPS with CERT/KEY) and on PLAIN_PORT
(plain HTTP). Each test works in a session of its own, the first segment of
the path: the shop's address is 127.0.0.1:<port>/<session>, so its requests
reach /<session>/api/...

A test programs its session's answers and reads what the shop received
through /_control/<session>/...:

    POST   /_control/<s>/reglas    a JSON rule or list of rules, appended:
             {"metodo": "GET", "ruta": "/api/products/7",
              "consulta": "schema=blank"   (optional: the decoded query must
                                            equal it; ws_key is left out),
              "estado": 200, "cuerpo": "<prestashop>...</prestashop>",
              "retraso": 0        seconds to wait before answering,
              "roto": false       announce more body than is sent and hang up,
              "veces": 0          answer this many times only (0: always)}
    GET    /_control/<s>/registro  the requests received, in order, as JSON:
             {"metodo", "ruta", "consulta" (decoded, without ws_key), "cruda" (the
              query as sent), "ws_key", "autorizacion", "tipo",
              "cuerpo", "partes": [{"nombre", "fichero", "tipo", "tam"}],
              "estado" (the status answered)}
    DELETE /_control/<s>           forgets the session

The first rule that matches a request answers it; a request that no rule
matches gets 404 with an error list.
"""
import email.parser
import email.policy
import json
import socket
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

CERROJO = threading.Lock()
SESIONES = {}

NO_HAY = (b'<?xml version="1.0" encoding="UTF-8"?>\n'
          b'<prestashop xmlns:xlink="http://www.w3.org/1999/xlink">\n'
          b'<errors>\n<error>\n<code><![CDATA[404]]></code>\n'
          b'<message><![CDATA[No existe el recurso pedido]]></message>\n'
          b'</error>\n</errors>\n</prestashop>\n')


def sesion(nombre):
    return SESIONES.setdefault(nombre, {"reglas": [], "registro": []})


def consulta_sin_clave(crudo):
    """The decoded query without its ws_key pair, and the ws_key value."""
    pares = []
    clave = None
    for trozo in crudo.split("&") if crudo else []:
        nombre, _, valor = trozo.partition("=")
        if urllib.parse.unquote(nombre) == "ws_key":
            clave = urllib.parse.unquote(valor)
            continue
        pares.append(urllib.parse.unquote(trozo))
    return "&".join(pares), clave


def partes_multipart(tipo, cuerpo):
    if not tipo.lower().startswith("multipart/"):
        return []
    try:
        mensaje = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            b"Content-Type: " + tipo.encode("latin-1") + b"\r\n\r\n" + cuerpo)
        lista = list(mensaje.iter_parts())
    except Exception:  # a broken body is recorded without parts
        return []
    partes = []
    for p in lista:
        datos = p.get_payload(decode=True) or b""
        partes.append({
            "nombre": p.get_param("name", header="content-disposition"),
            "fichero": p.get_filename(),
            "tipo": str(p.get("Content-Type", "")),
            "tam": len(datos),
        })
    return partes


class Manejador(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def leer_cuerpo(self):
        largo = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(largo) if largo > 0 else b""

    def responder(self, estado, cuerpo, tipo="text/xml;charset=utf-8"):
        self.send_response(estado)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(cuerpo)))
        self.end_headers()
        self.wfile.write(cuerpo)

    def control(self, ruta, cuerpo):
        trozos = ruta.split("/")  # "", "_control", session, what
        nombre = trozos[2] if len(trozos) > 2 else ""
        que = trozos[3] if len(trozos) > 3 else ""
        with CERROJO:
            if self.command == "DELETE":
                SESIONES.pop(nombre, None)
                return self.responder(200, b"{}", "application/json")
            s = sesion(nombre)
            if self.command == "POST" and que == "reglas":
                reglas = json.loads(cuerpo.decode("utf-8"))
                s["reglas"].extend(reglas if isinstance(reglas, list) else [reglas])
                return self.responder(200, b"{}", "application/json")
            if self.command == "GET" and que == "registro":
                return self.responder(200, json.dumps(s["registro"]).encode("utf-8"), "application/json")
        self.responder(400, b"{}", "application/json")

    def tienda(self, ruta, crudo, cuerpo):
        trozos = ruta.split("/", 2)  # "", session, rest
        nombre = trozos[1] if len(trozos) > 1 else ""
        resto = "/" + trozos[2] if len(trozos) > 2 else "/"
        consulta, clave = consulta_sin_clave(crudo)
        tipo = self.headers.get("Content-Type", "")
        regla = None
        with CERROJO:
            s = sesion(nombre)
            entrada = {
                "metodo": self.command,
                "ruta": resto,
                "consulta": consulta,
                "cruda": crudo,
                "ws_key": clave,
                "autorizacion": self.headers.get("Authorization", ""),
                "tipo": tipo,
                "cuerpo": cuerpo.decode("utf-8", "replace") if not tipo.startswith("multipart/") else "",
                "partes": partes_multipart(tipo, cuerpo),
            }
            s["registro"].append(entrada)
            for r in s["reglas"]:
                if r.get("metodo", "GET") != self.command or r.get("ruta") != resto:
                    continue
                if "consulta" in r and r["consulta"] != consulta:
                    continue
                if r.get("veces", 0) < 0:
                    continue
                if r.get("veces", 0) > 0:
                    r["veces"] -= 1
                    if r["veces"] == 0:
                        r["veces"] = -1
                regla = dict(r)
                break
            entrada["estado"] = int(regla.get("estado", 200)) if regla is not None else 404
        if regla is None:
            return self.responder(404, NO_HAY)
        if regla.get("retraso"):
            time.sleep(float(regla["retraso"]))
        datos = regla.get("cuerpo", "").encode("utf-8")
        if regla.get("roto"):
            self.send_response(int(regla.get("estado", 200)))
            self.send_header("Content-Type", "text/xml;charset=utf-8")
            self.send_header("Content-Length", str(len(datos) + 1000))
            self.end_headers()
            self.wfile.write(datos[: len(datos) // 2])
            self.wfile.flush()
            self.close_connection = True
            try:
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            return
        self.responder(int(regla.get("estado", 200)), datos)

    def atender(self):
        partes = urllib.parse.urlsplit(self.path)
        cuerpo = self.leer_cuerpo()
        if partes.path.startswith("/_control/"):
            return self.control(partes.path, cuerpo)
        return self.tienda(partes.path, partes.query, cuerpo)

    do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = atender


class Servidor(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    puerto, plano, cert, clave = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
    seguro = Servidor(("127.0.0.1", puerto), Manejador)
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(cert, clave)
    seguro.socket = contexto.wrap_socket(seguro.socket, server_side=True)
    sin_cifrar = Servidor(("127.0.0.1", plano), Manejador)
    threading.Thread(target=sin_cifrar.serve_forever, daemon=True).start()
    seguro.serve_forever()


if __name__ == "__main__":
    main()
