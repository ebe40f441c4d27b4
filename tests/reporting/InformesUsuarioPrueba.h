/*
 * Builds a small company on disk and in a database, and gives tests the means to write and read
 * its saved listings. Preparar must run first: it sets the paths, creates and fills the two
 * tables, writes both catalogues and installs the recorder of messages. A test then joins values
 * with LineaInforme, stores the encoded bytes with EscribirIF, runs the code under test and
 * compares LeerIF and the recorded messages with what it expects.
 */
#pragma once
// A company for the user listings: customers (file 10) with a name, a town,
// three codes of payment methods (file 12), a date, an amount and an option
// field, their file and field catalogues, and the data folder the saved
// listings live in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QWidget>

#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Cp1252.h"
#include "platform/ui/Avisos.h"
#include "reporting/InformesUsuario.h"

namespace vkt::test {

// Separates the fields of a line. In Windows-1252 this character is the single byte 0xFF, while
// UTF-8 would make two bytes of it, so lines holding it have to go through the code page encoding.
inline const QString kFF(QChar(0x00FF));

// A window grabbed into the screenshot folder (VKT_CAPTURAS, else the
// temporary folder).
inline QString CapturaInforme(QWidget& w, const QString& nombre) {
    // The folder has to exist, since save creates none. The extension in nombre picks the image
    // format, and the path is returned whatever save answers.
    const QString ruta = qEnvironmentVariable("VKT_CAPTURAS", QDir::tempPath()) + "/" + nombre;
    w.grab().save(ruta);
    return ruta;
}

// The 68 values of a saved listing: APL, COD, NOM, then the given values
// by field code; the rest empty (0 for integers).
inline QString LineaInforme(const QString& apl, const QString& cod, const QString& nom,
                            const QList<std::pair<QString, QString>>& valores = {}) {
    QStringList v;
    // One value per entry of CamposInformesX, in its order, so that a field's index there is also
    // its place in the line.
    for (int i = 0; i < CamposInformesX().size(); ++i) v << (CampoEnteroInformesX(i) ? "0" : "");
    v[0] = apl, v[1] = cod, v[2] = nom;
    // A code must be one of CamposInformesX: for another, indexOf gives -1, which is no valid
    // place. When a code is repeated the last value stays, and APL, COD or NOM given here replace
    // the arguments.
    for (const auto& [campo, valor] : valores) v[int(CamposInformesX().indexOf(campo))] = valor;
    return v.join(kFF);
}

// Messages shown and questions asked, answered with Respuesta (or the
// proposed button when it is not set).
struct AvisosInformes : ui::ServicioAvisos {
    QStringList Lineas, Preguntas;
    // Negative takes the button proposed by the caller, 1 is yes, and another value such as 0 is
    // no.
    int Respuesta = -1;
    void Aviso(const QString& a, const QString& b) override { Lineas << a + "|" + b; }
    bool Confirmar(const QString& a, const QString&, bool si) override {
        Preguntas << a;
        return Respuesta < 0 ? si : Respuesta == 1;
    }
    void CerrarMensaje() override {}
};

class EmpresaInformes {
public:
    bool Preparar(MotorPrueba motor, QString& motivo) {
        if (!empresa.Preparar(motor, motivo)) return false;
        TAplicacion& a = *empresa.App;
        a.Aplicacion = "VKTGES";
        // With RutaRaiz and Aplicacion this gives <folder>/VKT/VKTGES, the path that Catalogo and
        // Datos spell out by hand; change them together.
        a.DiscoDatos = a.DiscoPrograma = empresa.Carpeta.Ruta();
        a.RutaRaiz = "\\VKT";
        a.RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
        a.RutaTemporales = empresa.Carpeta.Fichero("TEMP");
        QDir().mkpath(a.RutaTemporalesC);
        // The index 3 is the LON of EST in the field catalogue below, and the customers hold 1, 2
        // and 1: Activo, Baja, Activo.
        a.Opciones[3][1] = "Activo";
        a.Opciones[3][2] = "Baja";
        using db::Columna;
        using T = db::TipoDato;
        empresa.CrearTabla(10, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40), Columna("POB", T::Texto, 30),
                                Columna("FPA", T::Entero), Columna("FP2", T::Entero), Columna("FP3", T::Entero),
                                Columna("ALT", T::Entero), Columna("SAL", T::Real), Columna("EST", T::Entero)});
        empresa.CrearTabla(12, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)});
        auto& c = *empresa.Conexion;
        c.Ejecutar("INSERT INTO EMP012 (COD, NOM) VALUES (?, ?)", {1, "Contado"});
        c.Ejecutar("INSERT INTO EMP012 (COD, NOM) VALUES (?, ?)", {2, "Giro a 30 dias"});
        // Each customer has payment code 2 in a different field (FP2, FPA, FP3), so links that get
        // mixed up show in the wrong column. The apostrophe breaks SQL built without quoting, ALT
        // 0 is a date left empty, and Sevilla adds up to 107.5 against 20.25 for Cadiz.
        const QList<QVariantList> clientes = {
            {1, "Ferreteria Sur", "Sevilla", 1, 2, 1, 20150310, 100.5, 1},
            {2, "Bazar O'Neill", "Cadiz", 2, 1, 1, 0, 20.25, 2},
            {3, "Drogueria Centro", "Sevilla", 1, 1, 2, 20200101, 7, 1},
        };
        for (const QVariantList& f : clientes)
            c.Ejecutar("INSERT INTO EMP010 (COD, NOM, POB, FPA, FP2, FP3, ALT, SAL, EST) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", f);
        // FIC ORD CAM NOM ETI AYU BUS TIP LON REL FICENL CAMEN1 CAMEN2 CLA CAR
        auto campo = [](const char* fic, const char* ord, const char* cam, const char* bus, const char* tip,
                        const char* lon, const char* ficenl = "", const char* car = "") {
            // Fifteen values in the order listed above; bus fills both NOM and BUS, while ETI and
            // AYU stay empty.
            return QStringList{fic, ord, cam, bus, "", "", bus, tip, lon, "", ficenl, "", "", "", car}.join(kFF);
        };
        Catalogo("VKTGES_F.VKT", {QStringList{"10", "Clientes", "*", "*"}.join(kFF),
                                  QStringList{"12", "Formas de pago", "*", "*"}.join(kFF)});
        // FPA, FP2 and FP3 all link to file 12. OCU has neither a name nor a column in table 10,
        // so there is nothing to read for it.
        Catalogo("VKTGES_C.VKT", {campo("10", "1", "COD", "Código", "2", "0", "", "*"),
                                  campo("10", "2", "NOM", "Nombre", "1", "40", "", "*"),
                                  campo("10", "3", "POB", "Población", "1", "30", "", "*"),
                                  campo("10", "4", "FPA", "Forma de pago", "2", "0", "12"),
                                  campo("10", "5", "FP2", "Segunda forma", "2", "0", "12"),
                                  campo("10", "6", "FP3", "Tercera forma", "2", "0", "12"),
                                  campo("10", "7", "ALT", "Alta", "4", "0"),
                                  campo("10", "8", "SAL", "Saldo", "14", "0"),
                                  campo("10", "9", "EST", "Estado", "6", "3"),
                                  campo("10", "10", "OCU", "", "1", "5"),
                                  campo("12", "1", "COD", "Código", "2", "0"),
                                  campo("12", "2", "NOM", "Nombre", "1", "40")});
        // The service is handed the address of a member, so this object must stay where it is
        // until the destructor withdraws it.
        ui::EstablecerServicioAvisos(&avisos);
        return true;
    }
    ~EmpresaInformes() { ui::EstablecerServicioAvisos(nullptr); }

    void Catalogo(const QString& fichero, const QStringList& lineas) {
        const QString dir = empresa.Carpeta.Ruta() + "/VKT/VKTGES/CONFIG";
        QDir().mkpath(dir);
        EscribirBytes(dir + "/" + fichero, os::CodificarCp1252(lineas.join("\r\n") + "\r\n"));
    }
    QString Datos() const { return empresa.Carpeta.Ruta() + "/VKT/VKTGES/DATOS"; }
    QString FicheroIF() const { return Datos() + "/VKTGESIF.VKT"; }
    // Takes bytes as they are, with no encoding or line ends added, so a test can also store a
    // malformed file.
    void EscribirIF(const QByteArray& bytes) {
        QDir().mkpath(Datos());
        EscribirBytes(FicheroIF(), bytes);
    }
    // A file that is missing and one that is empty both give an empty array.
    QByteArray LeerIF() const {
        QFile f(FicheroIF());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    EmpresaPrueba empresa;
    AvisosInformes avisos;
};

}  // namespace vkt::test
