// Stock warnings of an order line and the needs report of a stored customer
// order, on a company with warehouses, stock counts, kits and order lines
// written directly; the report is written as a PDF and read back.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <iostream>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "reporting/Informe.h"
#include "rules/MovimientosStock.h"
#include "rules/ParametrosActual.h"
#include "sales/NecesidadesPedido.h"

using namespace vkt;
using namespace vkt::test;

namespace {

constexpr int kFecha = 20240510;

class NecesidadesPedido : public EmpresaStock {
protected:
    void SetUp() override {
        VKT_PREPARAR(VKT_FICHEROS_STOCK, 42, 43);
        ParametrosActual() = RParametrosActual{};
        Almacenes({1, 2});
        empresa.App->RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
        anterior_ = ServiciosListados().MostrarPDF;
        ServiciosListados().MostrarPDF = [this](const QString& f, const QString&) { pdf_ << f; };
    }
    void TearDown() override {
        ServiciosListados().MostrarPDF = anterior_;
        ParametrosActual() = RParametrosActual{};
        EmpresaStock::TearDown();
    }
    void Art(int cod, const QString& nom, bool kit = false, double smin = 0) {
        Insertar("INSERT INTO " + Tabla(9) + " (COD, NOM, KIT, SMIN) VALUES (?,?,?,?)",
                 {cod, nom, kit ? "*" : "", smin});
    }
    // Kit 20 "Juego": 2 of "Pieza A" (21) and 1 of "Pieza B" (22) a kit.
    void Kit() {
        Art(20, "Juego", true);
        Art(21, "Pieza A");
        Art(22, "Pieza B");
        Componente(20, 21, 2);
        Componente(20, 22, 1);
    }
    // A stock count of `uni` units of the article in the warehouse before the order date.
    void Stock(int art, int alm, double uni) { Poner({Mov::Inv, art, alm, kFecha - 10, uni, 0, 1}); }
    void Pedido(int ano, int cod) {
        Insertar("INSERT INTO " + Tabla(42) + " (ANO, COD, FEC) VALUES (?,?,?)", {ano, cod, kFecha});
    }
    void Linea(int ano, int cod, int lin, int art, double can) {
        Insertar("INSERT INTO " + Tabla(43) + " (ANO, COD, LIN, ART, CAN) VALUES (?,?,?,?,?)", {ano, cod, lin, art, can});
    }
    // The needs report of the order as a PDF, read back with its layout.
    QString Informe(int ano, int cod, const char* captura) {
        pdf_.clear();
        EXPECT_TRUE(InformeNecesidades(ano, cod, report::Salida::PDF));
        EXPECT_EQ(pdf_.size(), 1);
        if (pdf_.isEmpty()) return QString();
        if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty() && GetParam() == MotorPrueba::Escritorio) {
            const QString copia = qEnvironmentVariable("VKT_CAPTURAS") + "/" + captura + ".pdf";
            QFile::remove(copia);
            QFile::copy(pdf_.front(), copia);
            std::cout << "needs report: " << copia.toStdString() << std::endl;
        }
        return TextoPdf(pdf_.front());
    }
    // The line of the text that starts with the article code and name.
    static QString LineaTexto(const QString& texto, const QString& inicio) {
        const QRegularExpression re("^\\s*" + QRegularExpression::escape(inicio).replace("\\ ", "\\s+") + "\\b.*$",
                                    QRegularExpression::MultilineOption);
        return re.match(texto).captured(0);
    }
    static QString Fila(const QString& texto, const QString& inicio) { return LineaTexto(texto, inicio).simplified(); }
    // Where the n-th word (0-based) of that line ends, in the text's columns.
    static int FinPalabra(const QString& texto, const QString& inicio, int n) {
        auto palabras = QRegularExpression("\\S+").globalMatch(LineaTexto(texto, inicio));
        for (int k = 0; palabras.hasNext(); ++k) {
            const QRegularExpressionMatch m = palabras.next();
            if (k == n) return int(m.capturedEnd());
        }
        return -1;
    }

    QStringList pdf_;
    std::function<void(const QString&, const QString&)> anterior_;
};

bool HayOpenpyxl() {
    QProcess p;
    p.start("/usr/bin/python3", {"-c", "import openpyxl"});
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

// The rows of the first sheet of a spreadsheet file, each as its cells joined
// by "|" (numbers without a needless ".0", empty cells empty).
QStringList FilasHoja(const QString& fichero) {
    static const char* programa = R"(
import sys, openpyxl
def texto(v):
    if v is None: return ""
    if isinstance(v, float) and v.is_integer(): return str(int(v))
    return str(v)
for fila in openpyxl.load_workbook(sys.argv[1]).worksheets[0].iter_rows(values_only=True):
    print("|".join(texto(v) for v in fila))
)";
    QProcess p;
    p.start("/usr/bin/python3", {"-c", programa, fichero});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

#define VKT_CON_PDFTOTEXT() \
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed"

TEST_P(NecesidadesPedido, AvisosDeExistenciasDeUnaLinea) {
    ParametrosActual().SiKIT = true;
    Art(7, "Tornillo");
    Art(8, "Tuerca");
    Art(9, "Arandela", false, 3);
    Kit();
    Stock(7, 1, 1);
    Stock(9, 1, 2.5);
    Stock(9, 2, 1.5);
    Stock(21, 1, 10);
    Stock(22, 2, 3);  // kit stock: min(10 / 2, 3 / 1) = 3 whole kits
    // Order 2024/1 holds 5 units of article 7 in two lines and 5 of article 8;
    // the other orders do not count.
    Pedido(2024, 1);
    Linea(2024, 1, 1, 7, 2.5);
    Linea(2024, 1, 2, 8, 5);
    Linea(2024, 1, 3, 7, 2.5);
    Linea(2024, 2, 1, 7, 100);
    Linea(2023, 1, 1, 7, 50);
    EXPECT_DOUBLE_EQ(UnidadesGuardadasPedido(2024, 1, 7), 5);
    EXPECT_DOUBLE_EQ(UnidadesGuardadasPedido(2024, 1, 8), 5);
    EXPECT_DOUBLE_EQ(UnidadesGuardadasPedido(2024, 1, 9), 0);
    EXPECT_DOUBLE_EQ(ExistenciasVenta(20, kFecha, true), 3);
    EXPECT_DOUBLE_EQ(ExistenciasVenta(9, kFecha, false), 4);

    struct Caso {
        const char* nombre;
        int art;
        bool kit;
        double documento, guardadas;
        bool stock, minimo;
        bool bajoExistencias, bajoMinimo;
    };
    const Caso casos[] = {
        {"stored 5 raised to 7 with stock 1: 1 - 2 < 0", 7, false, 7, 5, true, false, true, false},
        {"stored 5 lowered to 3 with stock 1", 7, false, 3, 5, true, false, false, false},
        {"stored 5 lowered to 3 with stock 0", 8, false, 3, 5, true, false, false, false},
        {"stored 5 kept at 5 with stock 0: 0 is not below", 8, false, 5, 5, true, false, false, false},
        {"new line of 2 against stock 4 and minimum 3", 9, false, 2, 0, true, true, false, true},
        {"new line of 1 leaves the minimum exactly", 9, false, 1, 0, true, true, false, false},
        {"the minimum is not checked without its switch", 9, false, 2, 0, true, false, false, false},
        {"below 0 is not checked without its switch", 7, false, 7, 0, false, true, false, true},
        {"an article not found has minimum 0", 99, false, 1, 0, false, true, false, true},
        {"kit of 3 against the kit stock 3", 20, true, 3, 0, true, false, false, false},
        {"kit of 4 against the kit stock 3", 20, true, 4, 0, true, false, true, false},
        {"the same article without its kit flag has no stock", 20, false, 3, 0, true, false, true, false},
    };
    for (const Caso& c : casos) {
        const AvisoExistencias a =
            ComprobarExistenciasLinea(c.art, kFecha, c.kit, c.documento, c.guardadas, c.stock, c.minimo);
        EXPECT_EQ(a.BajoExistencias, c.bajoExistencias) << c.nombre;
        EXPECT_EQ(a.BajoMinimo, c.bajoMinimo) << c.nombre;
    }

    // Neither switch on, or no article: nothing is read (the files may be gone).
    empresa.Conexion->Ejecutar("DROP TABLE " + Tabla(48));
    empresa.Conexion->Ejecutar("DROP TABLE " + Tabla(9));
    AvisoExistencias a;
    EXPECT_NO_THROW(a = ComprobarExistenciasLinea(7, kFecha, false, 100, 0, false, false));
    EXPECT_FALSE(a.BajoExistencias || a.BajoMinimo);
    EXPECT_NO_THROW(a = ComprobarExistenciasLinea(0, kFecha, false, 100, 0, true, true));
    EXPECT_FALSE(a.BajoExistencias || a.BajoMinimo);
    EXPECT_THROW(ComprobarExistenciasLinea(7, kFecha, false, 100, 0, true, false), db::ErrorBD);
}

TEST_P(NecesidadesPedido, InformeDeUnPedidoSinKits) {
    VKT_CON_PDFTOTEXT();
    Art(7, "Tornillo");
    Art(8, "Tuerca");
    Art(9, "Arandela");
    Art(10, "Clavo");
    Stock(7, 1, 2);
    Stock(8, 1, 6);
    Stock(8, 2, 4);
    Stock(9, 2, 6);
    Pedido(2024, 5);
    Linea(2024, 5, 1, 7, 2);
    Linea(2024, 5, 2, 8, 4);
    Linea(2024, 5, 3, 7, 3.5);  // summed with line 1
    Linea(2024, 5, 4, 9, 6);
    Linea(2024, 5, 5, 99, 1);   // an article that is not in the file: no row
    Linea(2024, 6, 1, 10, 1);   // other orders are not listed
    Linea(2023, 5, 1, 10, 1);

    const QString texto = Informe(2024, 5, "necesidades_sin_kits");
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Informe Necesidad - Pedido Nº: 2024.5")));
    for (const char* titulo : {"Articulo", "Descripción", "Cantidad", "Existencias", "Necesidad"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(titulo))) << titulo;
    // Units, stock and need; a need of 0 prints empty.
    EXPECT_EQ(Fila(texto, "7 Tornillo"), "7 Tornillo 5,5 2 3,5");
    EXPECT_EQ(Fila(texto, "8 Tuerca"), "8 Tuerca 4 10");    // stock above the units
    EXPECT_EQ(Fila(texto, "9 Arandela"), "9 Arandela 6 6");  // stock equal to the units
    EXPECT_EQ(texto.count("Tornillo"), 1);
    EXPECT_FALSE(texto.contains("Clavo"));
    EXPECT_FALSE(texto.contains(QRegularExpression("^\\s*99\\b", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(texto.indexOf("Tornillo") < texto.indexOf("Tuerca") && texto.indexOf("Tuerca") < texto.indexOf("Arandela"));

    // An order that is not stored lists nothing.
    pdf_.clear();
    EXPECT_FALSE(InformeNecesidades(2024, 77, report::Salida::PDF));
    EXPECT_TRUE(pdf_.isEmpty());
    EXPECT_TRUE(avisos.Mensajes.isEmpty());

    // A data file that fails is shown once and lists nothing; the order is
    // stored, so the answer is not the one of an order missing.
    empresa.Conexion->Ejecutar("DROP TABLE " + Tabla(43));
    EXPECT_TRUE(InformeNecesidades(2024, 5, report::Salida::PDF));
    EXPECT_TRUE(pdf_.isEmpty());
    EXPECT_EQ(avisos.Mensajes.size(), 1);
}

TEST_P(NecesidadesPedido, InformeDeUnPedidoConKits) {
    VKT_CON_PDFTOTEXT();
    ParametrosActual().SiKIT = true;
    Art(7, "Tornillo");
    Kit();
    Stock(7, 1, 2);
    Stock(21, 1, 10);
    Stock(22, 1, 1);  // one whole kit
    Pedido(2024, 6);
    Linea(2024, 6, 1, 20, 2);
    Linea(2024, 6, 2, 7, 3);

    const QString texto = Informe(2024, 6, "necesidades_kits");
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Informe Necesidad - Pedido Nº: 2024.6")));
    EXPECT_TRUE(texto.contains("Cant./unidad"));
    // The kit's group line: its units, its own stock and need; then one line
    // per component with units per kit, units needed, stock and need.
    EXPECT_EQ(Fila(texto, "20 Juego"), "20 Juego 2 1 1");
    EXPECT_EQ(Fila(texto, "21 Pieza A"), "21 Pieza A 2 4 10");
    EXPECT_EQ(Fila(texto, "22 Pieza B"), "22 Pieza B 1 2 1 1");
    // The article that is not a kit shows on its group line, with no empty
    // component line under it.
    EXPECT_EQ(Fila(texto, "7 Tornillo"), "7 Tornillo 3 2 1");
    // The figures of a group line stand under their titles, right-aligned
    // like the component figures of the same titles.
    EXPECT_NEAR(FinPalabra(texto, "7 Tornillo", 2), FinPalabra(texto, "21 Pieza A", 4), 1);
    EXPECT_NEAR(FinPalabra(texto, "20 Juego", 3), FinPalabra(texto, "21 Pieza A", 5), 1);
    EXPECT_FALSE(texto.contains(QRegularExpression("^\\s*0\\s*$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(texto.indexOf("Tornillo") < texto.indexOf("Juego"));
    EXPECT_TRUE(texto.indexOf("Pieza A") < texto.indexOf("Pieza B"));

    // The spreadsheet has no group lines: it keeps the row of the article
    // that is not a kit beside the component rows.
    if (HayOpenpyxl()) {
        QString hoja;
        auto abrir = ServiciosListados().AbrirFichero;
        ServiciosListados().AbrirFichero = [&hoja](const QString& f) {
            hoja = f;
            return true;
        };
        EXPECT_TRUE(InformeNecesidades(2024, 6, report::Salida::Hoja));
        ServiciosListados().AbrirFichero = abrir;
        const QStringList filas = FilasHoja(hoja);
        EXPECT_EQ(filas.filter(QRegularExpression("^7\\|Tornillo\\|3\\|2\\|1\\|0\\|")).size(), 1) << filas.join("\n").toStdString();
        EXPECT_EQ(filas.filter(QRegularExpression("^20\\|Juego\\|2\\|1\\|1\\|21\\|Pieza A\\|2\\|4\\|10\\|")).size(), 1);
        EXPECT_EQ(filas.filter(QRegularExpression("^20\\|\\|.*\\|22\\|Pieza B\\|1\\|2\\|1\\|1$")).size(), 1);
    }

    // Without any kit in the order the column of units per kit has no title.
    Pedido(2024, 7);
    Linea(2024, 7, 1, 7, 1);
    const QString sinKits = Informe(2024, 7, "necesidades_kits_sin_kit");
    ASSERT_FALSE(sinKits.isEmpty());
    EXPECT_FALSE(sinKits.contains("Cant./unidad"));
    EXPECT_EQ(Fila(sinKits, "7 Tornillo"), "7 Tornillo 1 2");
    EXPECT_TRUE(avisos.Mensajes.isEmpty());
}

VKT_MOTORES(NecesidadesPedido);

}  // namespace
