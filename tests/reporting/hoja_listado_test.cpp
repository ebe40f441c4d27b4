// A listing written as a spreadsheet on each engine, read back by openpyxl: where the
// header lines, the title, the column titles, the records and the totals
// land, their looks, the totals the form's event gives, and a cancelled run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QToolButton>

#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "platform/LibroOpenpyxl.h"
#include "platform/report/VentanaPreview.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

class HojaListado : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        if (!test::HayOpenpyxl()) GTEST_SKIP() << "python3-openpyxl not installed";
        empresa.CrearTabla(28, {Columna("FAC", T::Entero, 0, 1), Columna("NOM", T::Texto, 30), Columna("FVTO", T::Entero),
                                Columna("TOT", T::Real), Columna("IVA", T::Real), Columna("ART", T::Entero),
                                Columna("POS", T::Entero)});
        auto& c = *empresa.Conexion;
        const QList<QVariantList> filas = {{15, "Ferreteria Sur", 20150310, 1234.5, 259.25, 7, 8001},
                                           {16, "=Bazar Norte", 0, 12.5, 2.63, 8, 0},
                                           {17, "Droguería Centro", 20261227, 100, 21, 9, 41001}};
        for (const QVariantList& f : filas)
            c.Ejecutar("INSERT INTO EMP028 (FAC, NOM, FVTO, TOT, IVA, ART, POS) VALUES (?, ?, ?, ?, ?, ?, ?)", f);
        empresa.App->RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
        empresa.App->RutaTemporales = empresa.Carpeta.Fichero("TEMP");
        inf.Aplicacion = empresa.App.get();
        inf.Fichero = 28;
        inf.Titulo = "Facturas de marzo";
        inf.Cabecera = QStringList{"{1}1{4}FAC{5}Factura{7}1{9}2",
                                   "{1}1{4}ART{5}Articulo{7}2000{9}2",
                                   "{1}1{4}NOM{5}Cliente{7}100{9}1",
                                   "{1}1{4}FVTO{5}Vencimiento{7}300{9}4",
                                   "{1}1{4}TOT{5}Importe{7}400{9}14{25}*",
                                   "{1}1{4}IVA{5}Cuota{7}500{9}14{25}*"};
        anterior = ServiciosListados();
        ServiciosListados().AbrirFichero = [this](const QString& f) {
            abiertos << f;
            return true;
        };
        ui::EstablecerServicioAvisos(&avisos);
    }
    void TearDown() override {
        ServiciosListados() = anterior;
        ui::EstablecerServicioAvisos(nullptr);
    }
    QString Fichero() const { return QDir::cleanPath(empresa.App->RutaTemporalesC + "/Facturas de marzo.xlsx"); }

    test::EmpresaPrueba empresa;
    TInforme inf;
    ServiciosInforme anterior;
    test::AvisosAnotados avisos;
    QStringList abiertos;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, HojaListado,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

TEST_P(HojaListado, CabeceraTituloColumnasRegistrosYTotales) {
    QStringList vistos;
    inf.OnListaLinea = [&](report::TCelda& c, QString& v) {
        // The hidden column is in the row buffer the events read.
        if (c.Tag == 1) vistos << v + "/" + inf.CampoInforme("ART").toString();
    };
    // The form's totals: a formula of its own with the total row in it, and
    // an answer without "=" that the sheet leaves for its own sum.
    inf.OnListaTotales = [](report::TCelda& c, QString& v) {
        if (c.Tag == 105) v = "=D#NL#*0+SUM(D8:D10)-#NL#+#NL#";
        if (c.Tag == 106) v = "282,88";
    };
    inf.Inicializar();
    inf.Linea1 = "Desde el 01/03/2015";
    inf.Linea3 = "Serie A";
    inf.Listar(4, "FAC");
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << avisos.Lineas.join(";").toStdString();
    EXPECT_EQ(vistos, (QStringList{"15/7", "16/8", "17/9"}));
    ASSERT_EQ(abiertos, QStringList{Fichero()});
    const test::LibroOpenpyxl libro(Fichero());
    ASSERT_EQ(libro.Hojas, QStringList{"Datos"});
    const QString h = "Datos";
    struct Caso {
        const char* ref;
        const char* valor;
    };
    const Caso casos[] = {
        // The two header lines given in F1 and F2, the title two rows below.
        {"F1", "str:Desde el 01/03/2015"}, {"F2", "str:Serie A"}, {"A3", "NoneType:"}, {"A4", "str:Facturas de marzo"},
        // Column titles two rows further; the hidden column takes none.
        {"A6", "str:Factura"}, {"B6", "str:Cliente"}, {"C6", "str:Vencimiento"}, {"D6", "str:Importe"},
        {"E6", "str:Cuota"}, {"F6", "NoneType:"}, {"A7", "NoneType:"},
        // The first record in row 8; a text that begins with "=" stays a text,
        // a date of 0 leaves its cell empty.
        {"A8", "int:15"}, {"B8", "str:Ferreteria Sur"}, {"C8", "datetime:2015-03-10 00:00:00"}, {"D8", "float:1234.5"},
        {"E8", "float:259.25"}, {"B9", "str:=Bazar Norte"}, {"C9", "NoneType:"}, {"B10", "str:Droguería Centro"},
        // Totals two rows below the last record.
        {"D11", "NoneType:"}, {"D12", "str:=D12*0+SUM(D8:D10)-12+12"}, {"E12", "str:=SUM(E8:E10)"}, {"A12", "NoneType:"},
    };
    for (const Caso& c : casos) EXPECT_EQ(libro.Celda(h, c.ref), c.valor) << c.ref;
    EXPECT_EQ(libro.Filas(h), 12);
    EXPECT_EQ(libro.Propiedades(h, "B9")["tipo"].toString(), "s");
    EXPECT_EQ(libro.Propiedades(h, "D12")["tipo"].toString(), "f");

    const QJsonObject titulo = libro.Propiedades(h, "A4"), columna = libro.Propiedades(h, "D6");
    EXPECT_TRUE(titulo["negrita"].toBool());
    EXPECT_EQ(titulo["tamano"].toDouble(), 14);
    EXPECT_EQ(titulo["color"].toString(), "FF0000FF");  // blue
    EXPECT_TRUE(columna["negrita"].toBool() && columna["cursiva"].toBool() && columna["subrayado"].toBool());
    EXPECT_EQ(columna["color"].toString(), "FFFF0000");  // red
    EXPECT_EQ(libro.Formato(h, "C8"), "dd/mm/yyyy");
    EXPECT_EQ(libro.Formato(h, "D8"), "#,##0.00");
    EXPECT_NEAR(libro.Ancho(h, "A"), 8, 1);
    EXPECT_NEAR(libro.Ancho(h, "B"), 30, 1);
    EXPECT_NEAR(libro.Ancho(h, "D"), 12, 1);
    EXPECT_EQ(libro.Hoja(h)["seleccion"].toString(), "A1");
}

TEST_P(HojaListado, SinLineasDeCabeceraNiRegistros) {
    inf.Inicializar();
    inf.Filtrado << "FAC>100";
    inf.Listar(25, "FAC");
    const test::LibroOpenpyxl libro(Fichero());
    // The title in A2, the titles in row 4, the totals two rows below the
    // place of the first record.
    EXPECT_EQ(libro.Celda("Datos", "A2"), "str:Facturas de marzo");
    EXPECT_EQ(libro.Celda("Datos", "A4"), "str:Factura");
    EXPECT_EQ(libro.Celda("Datos", "D7"), "str:=SUM(D6:D5)");
}

TEST_P(HojaListado, CancelarNoDejaFichero) {
    int finales = 0, filas = 0;
    inf.OnChequeoLinea = [&](bool&) {
        // The cancel button of the progress window, pressed on the second record.
        if (++filas == 2) {
            ASSERT_NE(MensajeAbierto(), nullptr);
            EXPECT_EQ(MensajeAbierto()->Mensaje1, QString::fromUtf8("Generando hoja de cálculo Excel"));
            if (QWidget* w = MensajeAbierto()->Ventana()) {
                const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS").isEmpty() ? QDir::tempPath()
                                                                                       : qEnvironmentVariable("VKT_CAPTURAS");
                w->grab().save(carpeta + "/hoja_listado_progreso.png");
            }
            MensajeAbierto()->CancelacionPulsada();
        }
    };
    inf.OnFinalInforme = [&] { ++finales; };
    inf.Inicializar();
    inf.Listar(4, "FAC");
    EXPECT_EQ(filas, 2);
    EXPECT_EQ(finales, 1);
    EXPECT_EQ(MensajeAbierto(), nullptr);
    EXPECT_FALSE(QFile::exists(Fichero()));
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(avisos.Lineas.isEmpty());
    EXPECT_FALSE(inf.Inicializado);
}

TEST_P(HojaListado, ElBotonDeHojaDeLaVistaPreviaLaEscribeYLaAbre) {
    bool pulsado = false;
    QTimer::singleShot(200, [&] {
        auto* v = qobject_cast<report::TVentanaPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        auto* boton = v->findChild<QToolButton*>("BotonExcel");
        ASSERT_NE(boton, nullptr);
        EXPECT_TRUE(boton->isVisible());
        pulsado = true;
        boton->click();
    });
    inf.Inicializar();
    inf.Listar(10, "FAC");
    EXPECT_TRUE(pulsado);
    ASSERT_EQ(abiertos, QStringList{Fichero()});
    EXPECT_EQ(inf.TipoSalida, report::Salida::Pantalla);  // back to the run's own
    const test::LibroOpenpyxl libro(Fichero());
    EXPECT_EQ(libro.Hojas, QStringList{"Datos"});
    EXPECT_EQ(libro.Celda("Datos", "B6"), "str:Ferreteria Sur");
    EXPECT_EQ(libro.Celda("Datos", "D10"), "str:=SUM(D6:D8)");
}

// A linked name read by the value and a key source: another field of the
// record (the name kept as a text), a constant after "_" (the name taken as
// the sheet reads it) or none.
TEST_P(HojaListado, NombresEnlazadosPorSuFuente) {
    empresa.CrearTabla(12, {Columna("NUM", T::Entero, 0, 1), Columna("COD", T::Texto, 30, 2), Columna("NOM", T::Texto, 40)});
    empresa.CrearTabla(11, {Columna("COD", T::Texto, 30, 1), Columna("NOM", T::Texto, 40)});
    auto& c = *empresa.Conexion;
    for (const QVariantList& f : QList<QVariantList>{{15, "Ferreteria Sur", "12345"}, {16, "=Bazar Norte", "Norte 16"},
                                                     {16, "Ferreteria Sur", "99"}})
        c.Ejecutar("INSERT INTO EMP012 (NUM, COD, NOM) VALUES (?, ?, ?)", f);
    c.Ejecutar("INSERT INTO EMP011 (COD, NOM) VALUES (?, ?)", {QString::fromUtf8("Droguería Centro"), "Centro"});
    inf.Cabecera = QStringList{"{1}1{4}FAC{5}Factura{7}1{9}2",
                               "{1}1{4}NOM{5}Cliente{7}100{9}1{13}12{14}NOM{15}FAC",
                               "{1}1{4}NOM{5}Serie B{7}200{9}1{13}12{14}NOM{15}_16",
                               "{1}1{4}NOM{5}Codigo{7}300{9}1{13}11{14}NOM"};
    inf.Inicializar();
    inf.Listar(4, "FAC");
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << avisos.Lineas.join(";").toStdString();
    const test::LibroOpenpyxl libro(Fichero());
    struct Caso {
        const char* ref;
        const char* valor;
    };
    const Caso casos[] = {
        // A link's own column has no title.
        {"A4", "str:Factura"}, {"B4", "str:Cliente"}, {"C4", "NoneType:"}, {"D4", "str:Serie B"}, {"E4", "NoneType:"},
        {"F4", "str:Codigo"}, {"G4", "NoneType:"},
        // Keyed by the invoice number of the record.
        {"C6", "str:12345"}, {"C7", "str:Norte 16"}, {"C8", "NoneType:"},
        // Keyed by the constant 16.
        {"E6", "int:99"}, {"E7", "str:Norte 16"}, {"E8", "NoneType:"},
        // By the value alone.
        {"G6", "NoneType:"}, {"G8", "str:Centro"},
    };
    for (const Caso& k : casos) EXPECT_EQ(libro.Celda("Datos", k.ref), k.valor) << k.ref;
    EXPECT_NEAR(libro.Ancho("Datos", "C"), 35, 1);
}

TEST_P(HojaListado, MasDeCincuentaEntradasNoSeEscriben) {
    // 26 columns, each with its linked name: 52 entries.
    QStringList diseno;
    for (int i = 0; i < 26; ++i) diseno << "{1}1{4}FAC{5}F{7}1{9}2{13}11{14}NOM";
    inf.Cabecera = diseno;
    inf.Inicializar();
    EXPECT_THROW(inf.Listar(4, "FAC"), db::ErrorBD);
    EXPECT_FALSE(QFile::exists(Fichero()));
    EXPECT_EQ(MensajeAbierto(), nullptr);
}

// An integer padded with zeros by marker 8 reaches the sheet as the text
// shown in the listing, zeros and all, a 0 too; a postcode of 0 is none and
// leaves its cell empty; an unpadded integer stays a number.
TEST_P(HojaListado, UnCodigoRellenoDeCerosVaComoTexto) {
    inf.Inicializar();
    inf.Cabecera = QStringList{"{1}1{4}FAC{5}Factura{7}1{9}2", "{1}1{4}ART{5}Codigo{7}100{8}5{9}2",
                               "{1}1{4}FVTO{5}Vencimiento{7}200{9}2", "{1}1{4}ART{5}Dia{7}300{8}4{9}10",
                               "{1}1{4}FVTO{5}Codigo{7}400{8}8{9}2", "{1}1{4}POS{5}C.Postal{7}500{8}5{9}2"};
    inf.Listar(4, "FAC");
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << avisos.Lineas.join(";").toStdString();
    ASSERT_EQ(abiertos, QStringList{Fichero()});
    const test::LibroOpenpyxl libro(Fichero());
    // The first record in row 6 (no header lines).
    EXPECT_EQ(libro.Celda("Datos", "A6"), "int:15");
    EXPECT_EQ(libro.Celda("Datos", "B6"), "str:00007");
    EXPECT_EQ(libro.Celda("Datos", "B8"), "str:00009");
    EXPECT_EQ(libro.Celda("Datos", "C6"), "int:20150310");
    // A padded month-day keeps its zeros too, and a padded 0 shows its zeros.
    EXPECT_EQ(libro.Celda("Datos", "D6"), "str:0007");
    EXPECT_EQ(libro.Celda("Datos", "E6"), "str:20150310");
    EXPECT_EQ(libro.Celda("Datos", "E7"), "str:00000000");
    // The postcodes: five digits, and a 0 is an empty cell.
    EXPECT_EQ(libro.Celda("Datos", "F6"), "str:08001");
    EXPECT_EQ(libro.Celda("Datos", "F7"), "NoneType:");
    EXPECT_EQ(libro.Celda("Datos", "F8"), "str:41001");
}
