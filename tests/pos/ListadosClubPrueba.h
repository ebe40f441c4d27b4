/*
 * Lets a test seed a company, open a form by number and read back what a listing produced without
 * showing or opening anything. SetUp swaps the listing services for lambdas that write into the
 * fixture's fields, the row helpers fill the tables, Abrir shows the form, and the test then
 * compares those fields, with Filas turning the captured rows into text. The fields keep the
 * latest output, while vistas counts previews.
 */
#pragma once
// The company of the loyalty listings' tests: cardholders, manual points,
// till tickets and their lines, articles with families and subfamilies;
// the listing's outputs replaced by recorders (the work table as the preview
// receives it, the PDF and spreadsheet files written) and put back after.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <memory>

#include "app/Aplicacion.h"
#include "platform/db/TablaMemoria.h"
#include "pos/TPV.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {

using CamposFila = std::vector<std::pair<const char*, QVariant>>;

class ListadosClubPrueba : public EmpresaReglas {
protected:
    void SetUp() override {
        // ParametrosActual() hands out shared settings, so they are reset here and in TearDown to
        // keep one test's values from reaching the next.
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(1, 9, 12, 13, 15, 101, 120, 122, 407, 408);
        RegistrarTPV();
        empresa.App->Moneda = MoEuros;
        empresa.App->BDatos = "EMP";
        empresa.App->RutaTemporalesC = "C:\\LOCAL\\TEMP";
        QDir(empresa.Carpeta.Ruta()).mkpath("LOCAL/TEMP");
        ServiciosListados().Previsualizar = [this](const report::TDocumento&, TInforme& i) {
            ++vistas;
            titulo = i.Titulo;
            lineas = QStringList{i.Linea1, i.Linea2, i.Linea3, i.Linea4};
            filas.clear();
            // A report without a work table still counts as a preview and leaves filas empty, not
            // holding the previous rows.
            if (!i.FicheroDataSet) return;
            db::TTablaMemoria& t = *i.FicheroDataSet;
            for (t.First(); !t.Eof(); t.Next()) {
                std::map<QString, QVariant> f;
                for (int k = 0; k < t.FieldCount(); ++k) f[t.Campo(k).Nombre] = t.Valor(k);
                filas.push_back(f);
            }
        };
        ServiciosListados().MostrarPDF = [this](const QString& f, const QString&) { pdf = f; };
        ServiciosListados().AbrirFichero = [this](const QString& f) {
            hoja = f;
            return true;
        };
    }
    void TearDown() override {
        // The lambdas capture this, so they must be dropped before the fixture is destroyed.
        ServiciosListados() = {};
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    void Socio(int cod, const QString& bar, const QString& nom, int alta, const CamposFila& extra = {}) {
        CamposFila c{{"COD", cod}, {"BAR", bar}, {"NOMCOM", nom}, {"FEC", alta}};
        // Extra fields are appended, not merged: a name already in the fixed four would appear
        // twice in the list.
        c.insert(c.end(), extra.begin(), extra.end());
        Fila(120, c);
    }
    void Manual(const QString& cli, int lin, int fec, int hor, double imp, double pun, const QString& des = "Regalo") {
        Fila(122, {{"CLI", cli}, {"LIN", lin}, {"FEC", fec}, {"HOR", hor}, {"IMP", imp}, {"PUN", pun}, {"DES", des}});
    }
    void Tique(int tie, int ano, const QString& ser, int cod, int fec, int hor, const QString& club, double tot,
               double pcon, double pcan = 0, double imppun = 0) {
        Fila(407, {{"TIE", tie}, {"ANO", ano}, {"SER", ser}, {"COD", cod}, {"FEC", fec}, {"HOR", hor}, {"CCLUB", club},
                   {"TOT", tot}, {"PCON", pcon}, {"PCAN", pcan}, {"IMPPUN", imppun}});
    }
    void LineaTique(int tie, int ano, const QString& ser, int cod, int lin, int fec, int art, double can, double net) {
        // The same net amount goes into NETLIN and TOT, so these lines cannot tell the two apart.
        Fila(408, {{"TIE", tie}, {"ANO", ano}, {"SER", ser}, {"COD", cod}, {"LIN", lin}, {"FEC", fec}, {"ART", art},
                   {"CAN", can}, {"NETLIN", net}, {"TOT", net}});
    }
    template <class T>
    void Abrir(int Numero, std::unique_ptr<T>& forma) {
        // A form of another type casts to null and fails the assertion below. That assertion ends
        // only Abrir, not the calling test, which must not use forma afterwards.
        forma.reset(dynamic_cast<T*>(CrearFormulario(Numero)));
        ASSERT_TRUE(forma) << Numero;
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    // The rows the preview received, the fields named each joined by "|".
    QStringList Filas(const QStringList& campos) const {
        QStringList r;
        for (const auto& f : filas) {
            QStringList v;
            for (const QString& c : campos) {
                const auto i = f.find(c);
                // A field the row lacks becomes empty text, so the columns keep their places: A,
                // missing, B gives "A||B".
                const QVariant x = i == f.end() ? QVariant() : i->second;
                // Doubles get at most six significant digits and no trailing zeros: 12.50 reads
                // "12.5" and 1234.567 reads "1234.57".
                v << (x.typeId() == QMetaType::Double ? QString::number(x.toDouble()) : x.toString());
            }
            r << v.join('|');
        }
        return r;
    }

    int vistas = 0;
    QString titulo, pdf, hoja;
    QStringList lineas;
    std::vector<std::map<QString, QVariant>> filas;
};

}  // namespace vkt::test
