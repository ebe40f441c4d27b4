/*
 * Prepares an isolated company per test and turns the printed listing of a run into plain text
 * that assertions can compare. SetUp builds on the accounting fixture, creates the company tables,
 * seeds a few master rows and replaces the global notice and preview services. A run previewed
 * through those services leaves its titles and lines in Titulos and Listado, and Grupo picks one
 * section out of them. Rows of either database are flattened to strings, so one expected text
 * serves each storage kind.
 */
#pragma once
// A company with its accounting database and the documents of the posting
// runs (invoices, receipts, remittances, till summaries, purchase invoices
// and payments), the recorded listing of each run and the rows to compare.
#include <QApplication>

#include "accounting/ContabPrueba.h"
#include "app/ChequeoFicheros.h"
#include "comun/AvisosPrueba.h"
#include "masters/ListadosPrueba.h"
#include "reporting/Informe.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {

class ConPasadas : public ConContabilidad {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        ConContabilidad::SetUp();
        // A skip in the base SetUp returns only from that function, so a null con is the sign that
        // there is no database to fill.
        if (!con) return;
        ui::EstablecerServicioAvisos(&avisos);
        for (int n : {3, 7, 9, 10, 11, 12, 15, 16, 19, 20, 28, 29, 30, 35, 36, 38, 39, 103, 109, 110, 415, 416, 417, 460})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        // The preview hook set next captures this, so the former services are kept for TearDown to
        // put back.
        anterior_ = ServiciosListados();
        ServiciosListados().Previsualizar = [this](const report::TDocumento& d, TInforme& i) {
            Titulos << i.Titulo;
            // The first two lines, the totals and the page lines are dropped; the rest is
            // appended, so a test with several runs clears Listado between them to see one alone.
            const QStringList l = LineasListado(d);
            for (int k = 2; k < l.size(); ++k)
                if (!l[k].startsWith("Total (") && !l[k].startsWith(QString::fromUtf8("Página"))) Listado << l[k];
        };
        Fila(16, {{"COD", 1}, {"NOM", "Empresa"}, {"SERREM", "R"}, {"SERCOB", "C"}, {"SERPAG", "P"}});
        Fila(15, {{"COD", "A"}, {"SER", "V"}, {"CTA", "700"}, {"TIPFAC", 1}});
        Fila(7, {{"COD", 1}, {"NOM", "Banco"}, {"CTACON", "572"}});
        // Bank 2 has no account, and the customers below have an empty one and "0", so runs meet
        // absent accounts too.
        Fila(7, {{"COD", 2}, {"NOM", "Sin cuenta"}, {"CTACON", ""}});
        Fila(10, {{"COD", 1}, {"NOM", "Cliente Uno"}, {"NIF", "B11111111"}, {"CTA", ""}});
        Fila(10, {{"COD", 12}, {"NOM", "Cliente Doce"}, {"NIF", "B12121212"}, {"CTA", "0"}});
        con->Ejecutar("UPDATE CON020 SET DEF = '*' WHERE COD = '2008'");
    }
    void TearDown() override {
        ServiciosListados() = anterior_;
        // The service holds a pointer to a member of this fixture and must let go of it before the
        // fixture is destroyed.
        ui::EstablecerServicioAvisos(nullptr);
        ParametrosActual() = RParametrosActual{};
    }
    using Campos = std::vector<std::pair<const char*, QVariant>>;
    void Fila(int fichero, const Campos& campos) {
        QStringList nombres, marcas;
        QVariantList v;
        for (const auto& [n, valor] : campos) nombres << n, marcas << "?", v << valor;
        empresa.Conexion->Ejecutar("INSERT INTO " + empresa.App->NombreTabla(fichero) + " (" + nombres.join(", ") +
                                       ") VALUES (" + marcas.join(", ") + ")",
                                   v);
    }
    // The values in v bind first to the marks in set, then to those in donde.
    void Cambiar(int fichero, const QString& set, const QString& donde, const QVariantList& v = {}) {
        empresa.Conexion->Ejecutar("UPDATE " + empresa.App->NombreTabla(fichero) + " SET " + set + " WHERE " + donde, v);
    }
    // The rows as "a/b/c" texts, trimmed, null as empty.
    static QStringList Textos(const std::vector<QVariantList>& filas) {
        QStringList r;
        for (const auto& f : filas) {
            QStringList c;
            for (const QVariant& v : f) c << (v.isNull() ? QString() : v.toString().trimmed());
            r << c.join("/");
        }
        return r;
    }
    // A statement on the company database, "F28 " naming data file 28.
    std::vector<QVariantList> Empresa(const QString& sql, const QVariantList& v = {}) {
        // The added space lets a file name that ends the statement match; "F28," or "F28)" stays
        // unreplaced.
        QString s = sql + " ";
        for (int n : {19, 20, 28, 29, 30, 35, 36, 38, 103, 109, 415, 416, 417, 460})
            s.replace(QString("F%1 ").arg(n), empresa.App->NombreTabla(n) + " ");
        return empresa.Conexion->LeerFilas(s, v);
    }
    QStringList Texto(const QString& sql, const QVariantList& v = {}) { return Textos(Empresa(sql, v)); }
    QStringList Contab(const QString& sql, const QVariantList& v = {}) { return Textos(con->Filas(sql, v)); }
    template <class F>
    std::unique_ptr<F> Abrir() {
        auto f = std::make_unique<F>();
        f->show();
        QApplication::processEvents();
        return f;
    }
    // The listing's lines of one group heading: those after it up to the next
    // line without " | ".
    QStringList Grupo(const QString& tipo, const QString& operacion) const {
        // An operation counts only under its own type. With COBROS, X, "a | b", PAGOS, X, "c | d",
        // asking for COBROS and X gives just "a | b", because PAGOS clears both flags and the
        // second X cannot set enOp.
        QStringList r;
        bool enTipo = false, enOp = false;
        for (const QString& l : Listado) {
            if (!l.contains(" | ")) {
                if (l == tipo) enTipo = true, enOp = false;
                else if (l == operacion) enOp = enTipo;
                else if (l == "FACTURAS" || l == "REMESAS" || l == "COBROS" || l == "PAGOS" ||
                         l == "AGRUPACIONES DE TICKET")
                    enTipo = enOp = false;
                else enOp = false;
                continue;
            }
            if (enTipo && enOp) r << l;
        }
        return r;
    }
    AvisosAnotados avisos;
    ServiciosInforme anterior_;
    QStringList Titulos, Listado;
};

}  // namespace vkt::test
