/*
 * Fills a database with customer orders and reads back what an order print did with them. A test
 * writes a header with Pedido and lines with Linea or Lineas, then runs the output. It checks the
 * recorded operations through TextosDe, the messages through Errores, or a finished PDF through
 * TextoPdf. Header totals do not depend on the lines written.
 */
#pragma once
// A company with customer orders for the order print tests: the order
// tables, an order header and its lines by value, and the recording backend
// told the components of every built-in order model.
#include <QDir>
#include <QProcess>
#include <vector>

#include "EmpresaImpresion.h"
#include "app/ChequeoFicheros.h"
#include "printing/PedidoDatos.h"

namespace vkt::test {

class EmpresaPedidos : public EmpresaImpresion {
protected:
    void SetUp() override {
        EmpresaImpresion::SetUp();
        if (IsSkipped()) return;
        for (int n : {42, 43})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        // Needs the engine that the parent's SetUp installed; the names are added to those of the
        // model it already knows.
        ConocerModelosPedido(*motor);
        // Starts from default print data, so nothing set by an earlier test carries over.
        DatosPedido() = TDatosImpresionPedido{};
    }
    static void ConocerModelosPedido(TMotorModelosGrabacion& m) {
        for (int n : {2, 6, 7, 8, 9, 10, 11, 14, 15, 17, 19}) {
            // The number is padded to three digits: 2 reads VKTGES002.RAV and 15 reads
            // VKTGES015.RAV. The project stays in a named variable because the loop below refers
            // to elements inside it.
            const report::TProyectoModelos p =
                report::LeerProyectoModelos(QStringLiteral(":/modelos/VKTGES%1.RAV").arg(n, 3, 10, QLatin1Char('0')));
            for (const report::TElemento& e : p.Informes.front().Paginas.front().Elementos) {
                if (e.Nombre.isEmpty()) continue;
                // What matches none of the named kinds is taken as a line, horizontal when its
                // height is 0 and vertical otherwise.
                const char* tipo = e.Tipo == report::TipoElemento::Texto    ? "texto"
                                   : e.Tipo == report::TipoElemento::Memo   ? "memo"
                                   : e.Tipo == report::TipoElemento::Caja   ? "caja"
                                   : e.Tipo == report::TipoElemento::Imagen ? (e.Jpeg ? "jpeg" : "imagen")
                                   : e.Tipo == report::TipoElemento::Seccion ? "seccion"
                                   : e.Alto == 0                             ? "lineah"
                                                                             : "lineav";
                m.Elementos << QString::fromLatin1(tipo) + ":" + e.Nombre;
                // A section is listed under both prefixes, seccion and banda, so that either form
                // is known.
                if (e.Tipo == report::TipoElemento::Seccion) m.Elementos << "banda:" + e.Nombre;
            }
        }
    }
    // Order (2024, codigo) of customer 42 with its VAT groups as (base, rate,
    // surcharge rate) and further header fields.
    void Pedido(int codigo, const std::vector<std::tuple<double, double, double>>& grupos = {{100, 21, 0}},
                const std::vector<std::pair<const char*, QVariant>>& otros = {}) {
        std::vector<std::pair<const char*, QVariant>> c{
            {"ANO", 2024}, {"COD", codigo},      {"FEC", 20240310}, {"CLI", 42},       {"NOM", "Construcciones Lopez SA"},
            {"DIR", "Avenida Sol 5"}, {"POS", 45001}, {"POB", "Toledo"}, {"PRO", "Toledo"}, {"NIF", "A87654321"},
            {"PAG", 1}};
        double base = 0, total = 0;
        static const char* const campos[4][5] = {{"BIVA1", "PIVA1", "CIVA1", "PREC1", "CREC1"},
                                                 {"BIVA2", "PIVA2", "CIVA2", "PREC2", "CREC2"},
                                                 {"BIVA3", "PIVA3", "CIVA3", "PREC3", "CREC3"},
                                                 {"BIVA4", "PIVA4", "CIVA4", "PREC4", "CREC4"}};
        // Room for four groups at most. A group of (100, 21, 5.2) writes CIVA1 21 and CREC1 5.2,
        // and adds 126.2 to TOT.
        for (size_t i = 0; i < grupos.size(); ++i) {
            const auto [b, iva, rec] = grupos[i];
            c.push_back({campos[i][0], b});
            c.push_back({campos[i][1], iva});
            c.push_back({campos[i][2], b * iva / 100});
            c.push_back({campos[i][3], rec});
            c.push_back({campos[i][4], b * rec / 100});
            base += b;
            total += b + b * iva / 100 + b * rec / 100;
        }
        c.push_back({"IMPBRU", base});
        c.push_back({"IMPNET", base});
        c.push_back({"TOT", total});
        // Runs last so a test can replace a default or computed field, totals included: a TOT of
        // 50 changes TOT alone and leaves the groups as they were. A known name is replaced in
        // place and a new one appended, so no column is written twice.
        for (const auto& o : otros) {
            bool cambiado = false;
            // Names are compared as text, since comparing the const char pointers would compare
            // addresses.
            for (auto& x : c)
                if (QString::fromLatin1(x.first) == QString::fromLatin1(o.first)) x.second = o.second, cambiado = true;
            if (!cambiado) c.push_back(o);
        }
        // Qualified because the Fila of EmpresaImpresion, which takes a column list, hides this
        // one.
        EmpresaReglas::Fila(42, c);
    }
    void Linea(int codigo, int lin, const QString& des, double can = 1, double pre = 10, double dto = 0) {
        EmpresaImpresion::Fila(43, "ANO, COD, LIN, ART, DES, DESEXT, CAN, PREBRU, PORDTO, TOT, CODBAR",
                               {2024, codigo, lin, 7, des.left(50), des, can, pre, dto, can * pre * (1 - dto / 100),
                                "8412345678905"});
    }
    void Lineas(int codigo, int n) {
        for (int l = 1; l <= n; ++l) Linea(codigo, l, QStringLiteral("Linea %1").arg(l));
    }
    // The texts given to a label, in order.
    QStringList TextosDe(const QString& etiqueta) const {
        QStringList r;
        // The equals sign closes the name, so asking for EtiTot does not also return the texts of
        // EtiTotal.
        const QString p = "AsignarTexto " + etiqueta + "=";
        for (const QString& o : motor->Operaciones)
            if (o.startsWith(p)) r << o.mid(p.size());
        return r;
    }
    QString Ruta(const QString& relativa) const { return QDir(empresa.Carpeta.Ruta()).filePath(relativa); }
    static QString TextoPdf(const QString& pdf) {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        // Waits up to 30 seconds; if the tool cannot start, the result is an empty string.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The messages shown, less the questions.
    QStringList Errores() const {
        QStringList r;
        for (const QString& m : avisos.Mensajes)
            if (m.startsWith("Error")) r << m;
        return r;
    }
};

}  // namespace vkt::test
