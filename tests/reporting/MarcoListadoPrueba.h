#pragma once
// What the tests of the listing forms share: a company of the general-rules
// fixture with a workstation temporary folder, the three outputs a run can
// reach recorded (the preview with the component's state and its printed
// lines, the PDF shown, the spreadsheet opened), and readers of those files
// (pdftotext, python3-openpyxl).
#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QProcess>
#include <QTest>
#include <map>

#include "controls/Entrada.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Lienzo.h"
#include "reporting/Informe.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {

// What the preview received of one run.
struct RunListado {
    QString Titulo, Lineas;  // Lineas: Linea1..4 joined by "|"
    QStringList Filtrado;
    QStringList Filas;        // printed lines, texts joined by " | "
    QStringList Tabla;        // the work table listed: each row's fields joined by "|"
    QStringList CamposTabla;  // its field names
    // Field Campo of row Fila of the work table.
    QString Campo(int Fila, const QString& Campo) const { return Tabla.value(Fila).section('|', int(CamposTabla.indexOf(Campo)), int(CamposTabla.indexOf(Campo))); }
};

// The printed lines of a listing: the texts of each line, left to right
// (what stands beyond the page's edge is not seen, and left out).
inline QStringList LineasDocumento(const report::TDocumento& d) {
    QStringList r;
    for (const report::TPagina& p : d.Paginas) {
        std::map<long, std::map<double, QString>> lineas;
        for (const report::TElemento& e : p.Elementos)
            if (e.Tipo == report::TipoElemento::Texto && e.Visible && !e.Texto.isEmpty() && e.X < p.Ancho)
                lineas[std::lround(e.Y * 2)][e.X] += e.Texto;
        for (const auto& [y, textos] : lineas) {
            QStringList l;
            for (const auto& [x, t] : textos) l << t;
            r << l.join(" | ");
        }
    }
    return r;
}

// The text of a PDF file (pdftotext), blanks folded.
inline QString TextoPDF(const QString& fichero) {
    QProcess p;
    p.start("pdftotext", {"-layout", fichero, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// The rows of the first sheet of an .xlsx file read back with openpyxl:
// the values of each row joined by " | " (empty cells left out, numbers as
// Python prints them); one entry "ERROR ..." when it cannot be read.
inline QStringList FilasHoja(const QString& fichero) {
    QProcess p;
    p.start("/usr/bin/python3",
            {"-c",
             "import sys, openpyxl\n"
             "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
             "for r in ws.iter_rows(values_only=True):\n"
             "    print(' | '.join(str(v) for v in r if v is not None and str(v) != ''))\n",
             fichero});
    p.waitForFinished(30000);
    if (p.exitCode() != 0) return {"ERROR " + QString::fromUtf8(p.readAllStandardError())};
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class MarcoListadoPrueba : public EmpresaReglas {
protected:
    bool PrepararListado(std::initializer_list<int> ficheros) {
        ParametrosActual() = RParametrosActual{};
        if (!Preparar(ficheros)) return false;
        empresa.App->Moneda = MoEuros;
        empresa.App->BDatos = "EMP";
        empresa.App->RutaTemporalesC = "C:\\LOCAL\\TEMP";
        QDir(empresa.Carpeta.Ruta()).mkpath("LOCAL/TEMP");
        ServiciosListados().Previsualizar = [this](const report::TDocumento& d, TInforme& i) {
            RunListado r;
            r.Titulo = i.Titulo;
            r.Lineas = QStringList{i.Linea1, i.Linea2, i.Linea3, i.Linea4}.join("|");
            r.Filtrado = i.Filtrado;
            r.Filas = LineasDocumento(d);
            if (db::TTablaMemoria* t = i.FicheroDataSet) {
                r.CamposTabla = t->NombresCampos();
                for (t->First(); !t->Eof(); t->Next()) {
                    QStringList campos;
                    for (int k = 0; k < t->FieldCount(); ++k) campos << t->Valor(k).toString();
                    r.Tabla << campos.join("|");
                }
            }
            runs.push_back(r);
        };
        ServiciosListados().MostrarPDF = [this](const QString& f, const QString&) { pdf = f; };
        ServiciosListados().AbrirFichero = [this](const QString& f) {
            hoja = f;
            return true;
        };
        return true;
    }
    // Temporary data file n in the workstation's store of temporary files,
    // with its columns from the dictionary source.
    void PrepararTemporal(int n) {
        TAplicacion& app = *empresa.App;
        if (!app.ConexionTemporales)
            app.ConexionTemporales = db::TConexion::SQLite(empresa.Carpeta.Fichero("temporales.db3"));
        app.FicherosTemporalesSqlIte.push_back(n);
        auto f = std::make_unique<TFichero>();
        f->Numero = n;
        f->Nombre = app.NombreTabla(n);
        f->Temporal = true;
        for (const CampoCatalogo& c : CamposDeCatalogo(n)) f->AnadirCampo(c.Campo, QString(), c.Tipo, c.Clave, c.Longitud, c.Orden);
        app.DefinicionFichero.push_back(std::move(f));
        app.NumeroDefinicionesFicheros = int(app.DefinicionFichero.size());
        for (const QString& sql : SentenciasCrearTabla(app.ConexionTemporales->Dialecto(), app.NombreTabla(n), CamposDeCatalogo(n)))
            app.ConexionTemporales->Ejecutar(sql);
    }
    void TearDown() override {
        ServiciosListados() = {};
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // The last run's printed rows that hold Texto.
    QStringList FilasCon(const QString& texto) const {
        QStringList r;
        if (runs.empty()) return r;
        for (const QString& f : runs.back().Filas)
            if (f.contains(texto)) r << f;
        return r;
    }
    template <class T>
    static void Mostrar(T& forma) {
        forma.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&forma));
    }
    std::vector<RunListado> runs;
    QString pdf, hoja;
};

// The groups of a listing window as it is shown: each whole inside the
// window, none covering another, and the fields shown in a group whole
// inside it, none covering another.
inline void GruposSinSolapar(QWidget& Ventana) {
    const QList<QGroupBox*> grupos = Ventana.findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const QRect g = grupos[i]->geometry();
        const std::string nombre = grupos[i]->title().toStdString();
        EXPECT_TRUE(Ventana.rect().contains(g)) << nombre << " outside the window";
        for (qsizetype j = i + 1; j < grupos.size(); ++j)
            EXPECT_FALSE(g.intersects(grupos[j]->geometry())) << nombre << " covers " << grupos[j]->title().toStdString();
        QList<TEntrada*> campos;
        for (TEntrada* e : grupos[i]->findChildren<TEntrada*>(QString(), Qt::FindDirectChildrenOnly))
            if (e->isVisibleTo(grupos[i])) campos << e;
        for (qsizetype a = 0; a < campos.size(); ++a) {
            EXPECT_TRUE(grupos[i]->rect().contains(campos[a]->geometry()))
                << campos[a]->objectName().toStdString() << " outside " << nombre;
            for (qsizetype b = a + 1; b < campos.size(); ++b)
                EXPECT_FALSE(campos[a]->geometry().intersects(campos[b]->geometry()))
                    << campos[a]->objectName().toStdString() << " covers " << campos[b]->objectName().toStdString();
        }
    }
}

}  // namespace vkt::test
