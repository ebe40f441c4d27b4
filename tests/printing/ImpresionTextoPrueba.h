/*
 * Writes documents of four kinds into a test database, lets the plain-text layouts print them and
 * checks the resulting bytes. SetUp creates the tables, saves the current print routines and
 * registers the plain-text ones; TearDown puts the saved ones back, because they outlive the test.
 * A test writes a CabeceraTexto with Cabecera, adds lines in the next file number (18 for 17, 41
 * for 40), runs the print and calls Golden. The printed text is read from VKT/TEMP.TXT under the
 * company's folder.
 */
#pragma once
// A company for the plain-text layouts: documents built field by field, the
// print file read back byte for byte and compared with the golden files of
// tests/printing/goldens (VKT_GOLDENS=1 in the environment writes them
// instead, for review).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "EmpresaImpresion.h"
#include "comun/Entorno.h"
#include "comun/Fuentes.h"
#include "printing/ImpresionTexto.h"
#include "rules/DatosImpresion.h"

namespace vkt::test {

// A VAT group of a document header: base, rate and surcharge rate.
struct GrupoIva {
    // PorRec may be left out: {100, 21} means no surcharge.
    double Base, PorIva, PorRec = 0;
};

// The header of a delivery note (17), an invoice (19), a quotation (40) or a
// customer order (42).
struct CabeceraTexto {
    int Fichero = 17;
    QString Serie = "A";
    int Codigo = 1;
    // ANO is written as 2024 whatever the date here.
    int Fecha = 20240310;
    int Postal = 45001;
    QString Poblacion = "Toledo";
    int Obra = 0;
    double PorDescuento = 0;        // customer discount
    double DtoLineas = 0;           // DTOART
    std::vector<GrupoIva> Grupos = {{100, 21}};
    // Lowers TOT whatever the file, while its own columns are written for invoices alone, so leave
    // it at 0 elsewhere.
    double PorRetencion = 0;        // invoices
    QString Entregado, Proforma;    // ENT; PROFOR of a quotation
    QString Observaciones;          // DESEXT of a quotation
    bool SinIva = false;
};

// Both forms of Fila are brought into scope, because the one in EmpresaImpresion would otherwise
// hide the one in EmpresaReglas that takes pairs of name and value.
class ImpresionTextoPrueba : public EmpresaImpresion {
protected:
    using EmpresaImpresion::Fila;
    using EmpresaReglas::Fila;
    void SetUp() override {
        EmpresaImpresion::SetUp();
        if (IsSkipped()) return;
        for (int n : {40, 41, 42, 43})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        empresa.App->IMatricialIndice = -1;
        // The copies must be taken before RegistrarImpresionTexto runs, or TearDown would restore
        // the routines of this test.
        albaran_ = RutinasAlbaran();
        factura_ = RutinasFactura();
        presupuesto_ = RutinasPresupuesto();
        registrado_ = true;
        RegistrarImpresionTexto();
        Fila(10, {{"COD", 7}, {"NOM", "Droguería Núñez"}, {"REGFIS", 3}});
        Fila(6, {{"COD", 2}, {"NOM", "Recibo 30 días"}, {"IMP", 0}});
    }

    void TearDown() override {
        // TearDown runs even when SetUp skipped; without the flag, members never filled would
        // overwrite the routines in use.
        if (registrado_) {
            RutinasAlbaran() = albaran_;
            RutinasFactura() = factura_;
            RutinasPresupuesto() = presupuesto_;
        }
        EmpresaImpresion::TearDown();
    }

    // Writes the header with totals that agree with its VAT groups.
    void Cabecera(const CabeceraTexto& c, int Cliente = 42) {
        double base = 0, iva = 0, rec = 0;
        for (const GrupoIva& g : c.Grupos) {
            base += g.Base;
            iva += g.Base * g.PorIva / 100;
            rec += g.Base * g.PorRec / 100;
        }
        // The base is already net of the customer discount, so the discount is worked back from it
        // and rounded to cents: base 90 at 10 % gives 10, and a gross of 100. The percentage must
        // stay below 100.
        const double dtocli =
            c.PorDescuento == 0 ? 0 : std::round(base * c.PorDescuento / (100 - c.PorDescuento) * 100) / 100;
        const double bruto = base + dtocli + c.DtoLineas;
        // TOT adds VAT and surcharge and takes off the retention: base 100, VAT 21 % and retention
        // 15 % give 106.
        std::vector<std::pair<const char*, QVariant>> campos = {
            {"ANO", 2024}, {"COD", c.Codigo}, {"FEC", c.Fecha}, {"CLI", Cliente},
            {"NOM", "Construcciones López SA"}, {"DIR", "Avenida del Sol 5, 2º"}, {"POS", c.Postal},
            {"POB", c.Poblacion}, {"PRO", "Toledo"}, {"NIF", "A87654321"}, {"OBR", c.Obra}, {"PAG", 1},
            {"IMPBRU", bruto}, {"DTOART", c.DtoLineas}, {"PORDTO", c.PorDescuento}, {"DTOCLI", dtocli},
            {"IMPNET", base}, {"TOTBAS", base}, {"TOTIVA", iva}, {"TOTREC", rec},
            {"TOT", base + iva + rec - base * c.PorRetencion / 100}};
        const bool conSerie = c.Fichero == 17 || c.Fichero == 19;
        if (conSerie) campos.push_back({"SER", c.Serie});
        if (c.Fichero == 19 && c.PorRetencion != 0) {
            campos.push_back({"PORRET", c.PorRetencion});
            campos.push_back({"BASRET", base});
            campos.push_back({"CUORET", base * c.PorRetencion / 100});
        }
        if (conSerie) campos.push_back({"ENT", c.Entregado});
        if (c.Fichero == 40) {
            campos.push_back({"PROFOR", c.Proforma});
            campos.push_back({"DESEXT", c.Observaciones});
            campos.push_back({"SINIVA", c.SinIva ? "*" : ""});
        }
        static const char* const nombres[4][5] = {{"BIVA1", "PIVA1", "CIVA1", "PREC1", "CREC1"},
                                                  {"BIVA2", "PIVA2", "CIVA2", "PREC2", "CREC2"},
                                                  {"BIVA3", "PIVA3", "CIVA3", "PREC3", "CREC3"},
                                                  {"BIVA4", "PIVA4", "CIVA4", "PREC4", "CREC4"}};
        // Four groups at most, the size of the name table.
        for (size_t i = 0; i < c.Grupos.size(); ++i) {
            const GrupoIva& g = c.Grupos[i];
            campos.push_back({nombres[i][0], g.Base});
            campos.push_back({nombres[i][1], g.PorIva});
            campos.push_back({nombres[i][2], g.Base * g.PorIva / 100});
            campos.push_back({nombres[i][3], g.PorRec});
            campos.push_back({nombres[i][4], g.Base * g.PorRec / 100});
        }
        Fila(c.Fichero, campos);
    }

    // A document line of file 18, 20, 41 or 43 (DES holds the first 50
    // characters, DESEXT the whole text).
    void Linea(int Fichero, int Codigo, int Lin, const QString& Des, double Can = 1, double Pre = 10,
               double Dto = 0, const QString& Serie = "A", std::vector<std::pair<const char*, QVariant>> Mas = {}) {
        std::vector<std::pair<const char*, QVariant>> campos = {
            {"ANO", 2024}, {"COD", Codigo}, {"LIN", Lin}, {"ART", 7}, {"DES", Des.left(50)}, {"DESEXT", Des},
            {"IVA", 1}, {"CAN", Can}, {"PREBRU", Pre}, {"PORDTO", Dto},
            {"TOT", Can * Pre * (1 - Dto / 100)}};
        if (Fichero == 18 || Fichero == 20) campos.push_back({"SER", Serie});
        // Mas adds columns and does not replace them, so it should name columns not yet in the
        // list.
        for (auto& m : Mas) campos.push_back(m);
        Fila(Fichero, campos);
    }
    void Lineas(int Fichero, int Codigo, int n, const QString& Serie = "A") {
        for (int l = 1; l <= n; ++l) Linea(Fichero, Codigo, l, QString("Artículo número %1").arg(l), l, 2.5, 0, Serie);
    }

    QString Temp() const { return QDir(empresa.Carpeta.Ruta()).filePath("VKT/TEMP.TXT"); }
    // Left as raw bytes, because Golden looks for single byte values and compares line ends.
    QByteArray Impreso() const { return LeerBytes(Temp()); }
    // The messages other than the refused send of a test without a print
    // server.
    QStringList OtrosAvisos() const {
        QStringList r;
        for (const QString& m : avisos.Mensajes)
            if (!m.startsWith("No se ha podido imprimir el documento")) r << m;
        return r;
    }
    // Counts line ends, so text after the last CR LF does not add to the number.
    static int Lineas(const QByteArray& b) { return int(b.count("\r\n")); }

    TRutinasImpresion albaran_, factura_, presupuesto_;
    bool registrado_ = false;

    // The print file against golden Nombre.
    void Golden(const QString& Nombre) {
        const QString ruta = Fuentes() + "/tests/printing/goldens/" + Nombre + ".TXT";
        const QByteArray impreso = Impreso();
        // The variable counts as set even when empty. The fresh file is then compared with itself,
        // but the byte check below still applies.
        if (qEnvironmentVariableIsSet("VKT_GOLDENS")) {
            QDir().mkpath(QFileInfo(ruta).path());
            EscribirBytes(ruta, impreso);
        }
        // A failure here leaves Golden but not the test that called it.
        ASSERT_TRUE(QFileInfo::exists(ruta)) << ruta.toStdString();
        // No letter of the printer's conversion table reaches the file as
        // its Windows-1252 byte (0xA1, "¡", is also the printer's "í").
        for (const char c : QByteArray("\xE1\xE9\xED\xF3\xFA\xF1\xC1\xC9\xCD\xD3\xDA\xD1\xAA\xBA\xDC\xFC\xBF\xAB\xBB"))
            EXPECT_FALSE(impreso.contains(c)) << Nombre.toStdString() << ": unconverted byte " << int(uchar(c));
        const QByteArray esperado = LeerBytes(ruta);
        if (impreso == esperado) return;
        ADD_FAILURE() << Nombre.toStdString() << " differs; messages: " << avisos.Mensajes.join(" | ").toStdString();
        // Splitting at LF leaves the CR at the end of a piece, so a difference in line ends alone
        // still shows up as a differing line.
        const QList<QByteArray> a = impreso.split('\n'), b = esperado.split('\n');
        for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
            // The shorter text is filled up with a marker, so surplus lines on either side are
            // reported.
            const QByteArray x = i < a.size() ? a[i] : "<none>", y = i < b.size() ? b[i] : "<none>";
            if (x != y) {
                // Stops at the first difference, as one extra line would shift those after it.
                ADD_FAILURE() << Nombre.toStdString() << " line " << i + 1 << "\n printed: [" << x.toStdString()
                              << "]\n golden:  [" << y.toStdString() << "]";
                return;
            }
        }
    }
};

}  // namespace vkt::test
