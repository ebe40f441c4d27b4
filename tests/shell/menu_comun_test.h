/*
 * Sets up a temporary program folder with a menu definition, and a settings file when a test asks
 * for one, and points an application object at it. Code under test reaches the files through that
 * object's disk, root and name fields, so a test steers it by rewriting a file or changing a
 * field. Files are written as Windows-1252 with CRLF ends. A message service takes the user's
 * place: it is registered globally while it lives, records each text and answers questions with a
 * preset value.
 */
#pragma once
// A program folder with a menu definition and the workstation settings file,
// and an application object on it, for the tests of the menu definition, the
// ribbon, the quick-access buttons and their settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "platform/os/Cp1252.h"
#include "platform/ui/Avisos.h"

namespace vkt::test {

// Fields 0 to 11 of a menu line.
inline QString LineaMenu(const QStringList& campos) { return campos.join(QChar(0x00FF)); }

// Ficheros (group Clientes: two large and three small options; group
// Proveedores), Ventas (group Facturas), Compras (group Pedidos).
inline QStringList MenuPrueba() {
    // Tests rely on these exact numbers. Entry 3 is option 2: fields 5 and 6 give it slot 1 and
    // graphic 10 on the ribbon, fields 10 and 11 slot 1 and graphic 5 in menu mode.
    return {
        LineaMenu({"1", "1", "Ficheros", "300"}),
        LineaMenu({"2", "2", "Clientes", "301"}),
        LineaMenu({"3", "3", "Clientes", "2", "Fichero de clientes", "1", "10", "", "Clientes fav", "Clientes", "1", "5"}),
        LineaMenu({"4", "3", "Artículos", "3", "Fichero de artículos", "2", "11", "", "Artículos", "Artículos", "2", "6"}),
        LineaMenu({"5", "3", "Zonas", "1", "Zonas", "", "12", "*", "", "Zonas", "3", "7"}),
        LineaMenu({"6", "3", "Formas de pago del cliente", "4", "Formas de pago", "", "13", "*", "", "Formas", "", ""}),
        LineaMenu({"7", "3", "Bancos", "5", "Bancos", "", "14", "*"}),
        LineaMenu({"8", "2", "Proveedores", "302"}),
        LineaMenu({"9", "3", "Proveedores", "6", "Fichero de proveedores", "", "15", "", "", "Proveedores", "5", "8"}),
        LineaMenu({"10", "1", "Ventas", "303"}),
        LineaMenu({"11", "2", "Facturas", "304"}),
        LineaMenu({"12", "3", "Facturas emitidas", "7", "Facturas emitidas", "3", "16", "", "Facturas", "Facturas", "", ""}),
        LineaMenu({"13", "1", "Compras", "305"}),
        LineaMenu({"14", "2", "Pedidos", "306"}),
        LineaMenu({"15", "3", "Pedidos a proveedores", "8", "Pedidos a proveedores", "", "17", "", "", "Pedidos", "", ""}),
    };
}

class ProgramaPrueba {
public:
    ProgramaPrueba() {
        QDir().mkpath(Raiz() + "/VKT/VKTGES/CONFIG");
        app.DiscoPrograma = carpeta.Ruta();
        // Both disks are the same folder and both roots the same path, so program files and the
        // workstation's CONFIG.VKT share one VKT folder.
        app.DiscoLocal = carpeta.Ruta();
        app.RutaRaiz = "\\VKT";
        app.RutaRaizLocal = "\\VKT";
        app.Aplicacion = "VKTGES";
        EscribirMenu("VKTGES_R.VKT", MenuPrueba());
    }
    QString Raiz() const { return carpeta.Ruta(); }
    void EscribirMenu(const QString& nombre, const QStringList& lineas) {
        EscribirBytes(Raiz() + "/VKT/VKTGES/CONFIG/" + nombre, os::CodificarCp1252(lineas.join("\r\n") + "\r\n"));
    }
    QString FicheroConfig() const { return Raiz() + "/VKT/CONFIG.VKT"; }
    void EscribirConfig(const QStringList& lineas) {
        // An empty list gives an empty file, not a lone line end.
        EscribirBytes(FicheroConfig(), os::CodificarCp1252(lineas.join("\r\n") + (lineas.isEmpty() ? "" : "\r\n")));
    }
    QStringList LeerConfig() const {
        // A missing file reads the same as an empty one: no lines.
        if (!QFileInfo::exists(FicheroConfig())) return {};
        QStringList r;
        for (QString l : os::DecodificarCp1252(LeerBytes(FicheroConfig())).split('\n')) {
            if (l.endsWith('\r')) l.chop(1);
            if (!l.isEmpty()) r << l;
        }
        return r;
    }
    CarpetaTemporal carpeta;
    TAplicacion app;
};

// The messages shown and the answer to questions.
struct AvisosPrueba : ui::ServicioAvisos {
    QStringList Textos;
    bool Respuesta = true;
    AvisosPrueba() { ui::EstablecerServicioAvisos(this); }
    // Unregistered on destruction, so the global service does not keep a pointer to a dead object.
    ~AvisosPrueba() override { ui::EstablecerServicioAvisos(nullptr); }
    void Aviso(const QString& l1, const QString& l2) override { Textos << l1 + (l2.isEmpty() ? "" : " / " + l2); }
    bool Confirmar(const QString& l1, const QString& l2, bool) override {
        Textos << l1 + " / " + l2;
        return Respuesta;
    }
    void CerrarMensaje() override {}
};

}  // namespace vkt::test
