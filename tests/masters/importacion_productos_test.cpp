// The product import over a company on desktop tables and on Firebird: the
// sheets of a workbook written here, the rows read with their texts cut and
// trimmed and matched to the articles, a cancelled reading, and the import
// of the marked rows into the articles and one tariff, with the eco-tax, each
// row in one transaction of its own.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QProcess>
#include <QTest>
#include <chrono>
#include <future>
#include <thread>

#include "comun/DerechosPrueba.h"
#include "masters/TF134.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "rules/EmpresaReglas.h"
#include "rules/ImportacionArticulos.h"
#include "platform/db/Conexion.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

using Hoja = std::pair<const char*, std::vector<std::vector<QVariant>>>;

void EscribirLibro(const QString& ruta, const std::vector<Hoja>& hojas) {
    lxw_workbook* libro = workbook_new(ruta.toUtf8().constData());
    ASSERT_NE(libro, nullptr);
    for (const auto& [nombre, filas] : hojas) {
        lxw_worksheet* h = workbook_add_worksheet(libro, nombre);
        for (size_t f = 0; f < filas.size(); ++f)
            for (size_t c = 0; c < filas[f].size(); ++c) {
                const QVariant& v = filas[f][c];
                if (v.typeId() == QMetaType::QString)
                    worksheet_write_string(h, lxw_row_t(f), lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
                else if (v.isValid())
                    worksheet_write_number(h, lxw_row_t(f), lxw_col_t(c), v.toDouble(), nullptr);
            }
    }
    ASSERT_EQ(workbook_close(libro), LXW_NO_ERROR);
}

QVariant T(const char* t) { return QString::fromUtf8(t); }

class Importacion : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(4, 8, 9, 11, 12, 13, 27);
        empresa.App->Moneda = MoEuros;
        guardados = ParametrosActual();
        ParametrosActual().DecimalesBrutoDefecto = 2;
        ParametrosActual().DecimalesPVPDefecto = 2;
        Fila(4, {{"COD", 2}, {"NOM", "General"}, {"FINI1", 0}, {"FFIN1", 0}, {"IVA1", 21}, {"REC1", 5.2}});
        forma = std::make_unique<TF134>();
        forma->Hoy = 20240601;
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
        forma->Barra1->Inicializar(false, false);
        avisos.Respuesta = true;
    }
    void TearDown() override {
        forma.reset();
        ParametrosActual() = guardados;
        EmpresaReglas::TearDown();
    }
    TEntrada* C(const char* n) const { return forma->Controles[n]; }
    // Opens the workbook and reads rows Primera to Ultima of sheet Hoja.
    void Leer(const QString& libro, int hoja, int primera, int ultima) {
        C("NombreFIchero")->SetText(libro);
        ASSERT_TRUE(forma->NombreFIcheroSalidaconCambio()) << avisos.Mensajes.join("|").toStdString();
        C("HojaImportar")->SetVe(hoja);
        C("Lineadatos1")->SetVe(primera);
        C("UltimaLinea")->SetVe(ultima);
        forma->Barra1Funcion(1);
    }
    // Column letters to list values ("A" is 2).
    void Columna(const char* lista, char letra) { C(lista)->SetVe(letra - 'A' + 2); }
    // The rows of the work table: field values joined by "|".
    QStringList Filas134(const QStringList& campos) {
        QStringList r;
        auto c = forma->FicBarra->ClonarCursor();
        for (c->First(); !c->Eof(); c->Next()) {
            QStringList v;
            for (const QString& k : campos) v << c->Valor(k).toString();
            r << v.join("|");
        }
        return r;
    }
    std::vector<QVariantList> Articulos() {
        return Filas("SELECT COD, NOM, PRE1, PVP1, PORECO FROM " + Tabla(9) + " ORDER BY COD");
    }
    RParametrosActual guardados;
    std::unique_ptr<TF134> forma;
};

TEST_P(Importacion, LasFilasSeLeenCortadasYRecortadasYSeEmparejanConLosArticulos) {
    Fila(9, {{"COD", 1}, {"NOM", T("CAMIÓN")}, {"BAR", "111"}});
    Fila(9, {{"COD", 2}, {"NOM", T("Grúa")}, {"BAR", "222"}});
    Fila(9, {{"COD", 3}, {"NOM", T("Grúa bis")}, {"BAR", "222"}, {"DECPVP", 3}});
    const QString libro = empresa.Carpeta.Fichero("tarifa.xlsx");
    std::vector<std::vector<QVariant>> filas{{T("Ref"), T("Descripción"), T("Barras"), T("Precio")},
                                             {QString(29, ' ') + "XY", T("Camión"), T("222"), 10.5},
                                             {T("R2"), T("  Grúa  "), T("999"), T("7,25")},
                                             {T("R3"), T("Volquete"), QVariant(), QVariant()}};
    EscribirLibro(libro, {{"Articulos", filas}, {"Otra", {}}, {"Tercera", {}}});
    Columna("ReferenciaArt", 'A');
    Columna("Descripcion", 'B');
    Columna("CodigoBarras", 'C');
    Columna("PrecioVenta", 'D');
    C("SiChequear")->SetText("*");
    C("CampoChequeo")->SetVe(ChDescripcion);
    Leer(libro, 1, 2, 4);
    EXPECT_EQ(C("HojaImportar")->Items(), (QStringList{"Articulos", "Otra", "Tercera"}));
    const QStringList campos{"LIN", "EXISTE", "COD", "REF", "NOM", "PVP", "DECPVP"};
    EXPECT_EQ(Filas134(campos), (QStringList{QString::fromUtf8("1|*|1|X|Camión|10.5|2"),
                                             QString::fromUtf8("2|*|2|R2|Grúa|7.25|2"),
                                             QString::fromUtf8("3||0|R3|Volquete|0|2")}))
        << avisos.Mensajes.join("|").toStdString();

    // By barcode: the first of two articles with the same one.
    C("CampoChequeo")->SetVe(ChBarras);
    forma->Barra1Funcion(1);
    EXPECT_EQ(Filas134({"LIN", "EXISTE", "COD"}), (QStringList{"1|*|2", "2||0", "3||0"}));

    // A first row after the last reads nothing.
    C("Lineadatos1")->SetVe(4);
    C("UltimaLinea")->SetVe(2);
    forma->Barra1Funcion(1);
    EXPECT_TRUE(Filas134({"LIN"}).isEmpty());

    // The checks before reading, in order.
    struct Caso {
        std::function<void()> preparar;
        const char* mensaje;
    };
    const Caso casos[] = {
        {[&] { C("CampoChequeo")->SetVe(0); }, "Debe indicar el campo por el que chequear la existencia de los productos"},
        {[&] { C("CampoChequeo")->SetVe(ChReferencia), C("ReferenciaArt")->SetVe(1); },
         "Debe indicar la columna del datos de Referencia del Articulo"},
        {[&] { C("SiChequear")->SetText(""), C("Lineadatos1")->SetVe(0); }, "Debe indicar la primera línea de datos"},
        {[&] { C("Lineadatos1")->SetVe(2), C("UltimaLinea")->SetVe(0); }, "Debe indicar la ultima Linea de datos"},
    };
    for (const Caso& c : casos) {
        avisos.Mensajes.clear();
        c.preparar();
        EXPECT_FALSE(forma->LeerFicheroExcel()) << c.mensaje;
        EXPECT_TRUE(avisos.Mensajes.join("|").startsWith(QString::fromUtf8(c.mensaje))) << avisos.Mensajes.join("|").toStdString();
    }
}

TEST_P(Importacion, UnaLecturaCanceladaConservaLasFilasLeidasYUnXlsSeLeeIgual) {
    std::vector<std::vector<QVariant>> filas;
    for (int k = 1; k <= 30; ++k) filas.push_back({QString("Producto %1").arg(k)});
    const QString libro = empresa.Carpeta.Fichero("largo.xlsx");
    EscribirLibro(libro, {{"Largo", filas}});
    Columna("Descripcion", 'A');
    forma->Cancelado = [](int fila) { return fila > 10; };
    Leer(libro, 1, 1, 30);
    EXPECT_EQ(Filas134({"LIN"}).size(), 10);

    if (QProcess::execute("/usr/bin/python3", {"-c", "import xlwt"}) != 0) GTEST_SKIP() << "python3-xlwt not installed";
    const QString xls = empresa.Carpeta.Fichero("viejo.xls");
    const QString script = QString::fromUtf8(
        "import sys, xlwt\n"
        "w = xlwt.Workbook(encoding='utf-8')\n"
        "w.add_sheet('Primera'); s = w.add_sheet('Segunda')\n"
        "s.write(0, 0, 'Camión'); s.write(1, 0, 'Grúa')\n"
        "w.save(sys.argv[1])\n");
    ASSERT_EQ(QProcess::execute("/usr/bin/python3", {"-c", script, xls}), 0);
    forma->Cancelado = nullptr;
    Leer(xls, 2, 1, 2);
    EXPECT_EQ(C("HojaImportar")->Items(), (QStringList{"Primera", "Segunda"}));
    EXPECT_EQ(Filas134({"NOM"}), (QStringList{QString::fromUtf8("Camión"), QString::fromUtf8("Grúa")}));
}

TEST_P(Importacion, LasFilasMarcadasCreanArticulosConSuTarifaYEcotasa) {
    ParametrosActual().SiEcotasa = true;
    ParametrosActual().TipoEcotasa = 2;
    forma = std::make_unique<TF134>();  // the eco-tax lists show with the parameter
    forma->Hoy = 20240601;
    const QString libro = empresa.Carpeta.Fichero("precios.xlsx");
    EscribirLibro(libro, {{"Precios",
                           {{T("Nuevo A"), 100, 1},
                            {QString(), 50, 0},
                            {T("Nuevo B"), 121, 0},
                            {T("Nuevo C"), 0, 0},
                            {T("Inexistente"), 10, 0},
                            {T("NUEVO A"), 200, 0}}}});
    Columna("Descripcion", 'A');
    Columna("PrecioVenta", 'B');
    Columna("EcotasaPorcentaje", 'C');
    C("TipoIVA")->SetVe(2);
    C("NumeroTarifa")->SetVe(1);
    C("TipoTarifa")->SetVe(1);
    Leer(libro, 1, 1, 2);
    avisos.Mensajes.clear();
    EXPECT_FALSE(forma->Importar());
    EXPECT_EQ(avisos.Mensajes.value(0), "No se han indicado productos a importar / ");
    forma->BtnInvertirClick();
    avisos.Mensajes.clear();
    ASSERT_TRUE(forma->Importar()) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(avisos.Mensajes, QStringList{"Importación productos finalizada / Se ha grabado 1 fila"});
    // Gross 100 with 1 % eco-tax at 21 %: 122.21; the row without a name stays.
    ASSERT_EQ(Articulos().size(), 1u);
    EXPECT_EQ(Articulos()[0], (QVariantList{1, "Nuevo A", 100.0, 122.21, 1.0}));
    EXPECT_EQ(Filas134({"LIN", "IMPORT"}), (QStringList{"2|*"}));

    // Retail prices: 121 gives 100; a price of 0 gives 0 and 0.
    C("TipoTarifa")->SetVe(2);
    Leer(libro, 1, 3, 4);
    forma->BtnInvertirClick();
    ASSERT_TRUE(forma->Importar());
    ASSERT_EQ(Articulos().size(), 3u);
    EXPECT_EQ(Articulos()[1], (QVariantList{2, "Nuevo B", 100.0, 121.0, 0.0}));
    EXPECT_EQ(Articulos()[2], (QVariantList{3, "Nuevo C", 0.0, 0.0, 0.0}));

    // Only the tariffs: an unmatched row writes nothing and leaves; a matched one takes its price.
    C("TipoImportacion")->SetVe(2);
    forma->TipoImportacionChange();
    EXPECT_EQ(C("SiChequear")->Text(), "*");
    C("CampoChequeo")->SetVe(ChDescripcion);
    C("TipoTarifa")->SetVe(1);
    C("EcotasaPorcentaje")->SetVe(1);
    Leer(libro, 1, 5, 6);
    EXPECT_EQ(Filas134({"EXISTE", "COD"}), (QStringList{"|0", "*|1"}));
    forma->MarcarFila(1);
    forma->MarcarFila(2);
    avisos.Mensajes.clear();
    ASSERT_TRUE(forma->Importar());
    // The unmatched row stored nothing: one row is said stored.
    EXPECT_EQ(avisos.Mensajes, QStringList{"Importación productos finalizada / Se ha grabado 1 fila"});
    EXPECT_TRUE(Filas134({"LIN"}).isEmpty());
    ASSERT_EQ(Articulos().size(), 3u);
    EXPECT_EQ(Articulos()[0], (QVariantList{1, "Nuevo A", 200.0, 244.42, 1.0}));
}

// A supplier's cost that the engine refuses: each row is a unit of work of
// its own, so the row before it stays stored and queued, the refused row
// leaves no article, no cost and no queue row and stays in the list, the row
// after it is stored, and the end says how many were stored and which not.
TEST_P(Importacion, UnCosteRechazadoDejaFueraSoloSuFila) {
    Fila(11, {{"COD", 5}, {"NOM", "Proveedor"}});
    const QString libro = empresa.Carpeta.Fichero("costes.xlsx");
    EscribirLibro(libro, {{"Costes", {{T("Primero"), 10}, {T("Segundo"), 20}, {T("Tercero"), 30}}}});
    Columna("Descripcion", 'A');
    Columna("PrecioCoste", 'B');
    C("Proveedor")->SetVe(5);
    RechazarEscritura(27, "UPDATE", "NEW.PRE = 20");
    Leer(libro, 1, 1, 3);
    forma->BtnInvertirClick();
    avisos.Mensajes.clear();
    empresa.Subidas.clear();
    EXPECT_FALSE(forma->Importar());
    ASSERT_EQ(avisos.Mensajes.size(), 2) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(avisos.Mensajes[0],
              "Importación productos finalizada / Se han grabado 2 filas; no se ha podido importar la fila 2");
    EXPECT_TRUE(avisos.Mensajes[1].startsWith("No se ha podido importar la fila 2, producto 2: coste del proveedor 5 / "))
        << avisos.Mensajes[1].toStdString();
    EXPECT_TRUE(avisos.Mensajes[1].contains("rechazada")) << avisos.Mensajes[1].toStdString();
    // The refused row's code went back: the third row took it.
    EXPECT_EQ(Filas("SELECT COD, NOM FROM " + Tabla(9) + " ORDER BY COD"),
              (std::vector<QVariantList>{{1, "Primero"}, {2, "Tercero"}}));
    EXPECT_EQ(Filas("SELECT ART, PRO, PRE FROM " + Tabla(27) + " ORDER BY ART"),
              (std::vector<QVariantList>{{1, 5, 10.0}, {2, 5, 30.0}}));
    QStringList subidas;
    for (const auto& u : empresa.Subidas) subidas << QString::number(u.Fichero) + ":" + u.Claves.value(0);
    EXPECT_EQ(subidas, (QStringList{"9:1", "27:1", "9:2", "27:2"}));
    EXPECT_EQ(Filas134({"LIN", "IMPORT"}), (QStringList{"2|*"}));
    // Once the engine takes it, the row left imports whole.
    AdmitirEscritura(27, "UPDATE");
    avisos.Mensajes.clear();
    ASSERT_TRUE(forma->Importar()) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(avisos.Mensajes, QStringList{"Importación productos finalizada / Se ha grabado 1 fila"});
    EXPECT_EQ(Filas("SELECT COD, NOM FROM " + Tabla(9) + " WHERE COD = 3"), (std::vector<QVariantList>{{3, "Segundo"}}));
    EXPECT_EQ(Filas("SELECT PRE FROM " + Tabla(27) + " WHERE ART = 3"), (std::vector<QVariantList>{{20.0}}));
    EXPECT_TRUE(Filas134({"LIN"}).isEmpty());
}

// Another workstation creating articles while the import runs: a code it
// holds (its save not yet committed) or has committed is its article, read
// back as it wrote it; the import's articles all take other codes.
TEST_P(Importacion, LosArticulosDeOtroPuestoNoSeSobrescriben) {
    if (GetParam() == MotorPrueba::Escritorio) GTEST_SKIP() << "desktop tables take one writer at a time";
    auto otra = OtroPuesto();
    otra->Conectar();
    Fila(9, {{"COD", 1}, {"NOM", "Existente"}, {"PRE1", 1.0}});
    const QString libro = empresa.Carpeta.Fichero("otro.xlsx");
    std::vector<std::vector<QVariant>> hoja;
    for (int i = 1; i <= 6; ++i) hoja.push_back({QString("Importado %1").arg(i), 10.0 * i});
    EscribirLibro(libro, {{"Articulos", hoja}});
    Columna("Descripcion", 'A');
    Leer(libro, 1, 1, 6);
    forma->BtnInvertirClick();
    DatosImportacion d;
    d.Tipo = 1;
    d.Columnas.Descripcion = 1;
    d.Hoy = 20240601;
    const QString t9 = Tabla(9);
    const QString alta = "INSERT INTO " + t9 + " (COD, NOM, PRE1) VALUES (?, ?, ?)";
    std::vector<std::pair<int, QString>> suyos;
    int fila = 0;
    const ResultadoImportacion r = ImportarProductos(*forma->FicBarra, d, [&](const QString&) {
        ++fila;
        // Before row 2 (row 1 stored as code 2) the other workstation's save
        // takes code 3, the one the import reads as its next, and commits it
        // only before row 3: the import passes it.
        if (fila == 2) {
            otra->IniciarTransaccion();
            otra->Ejecutar(alta, {3, "Del otro puesto 3", 33.0});
            suyos.push_back({3, "Del otro puesto 3"});
        }
        if (fila == 3) otra->Confirmar();
        // The code the import reads as its next, committed just now by the
        // other workstation.
        if (fila == 4) {
            const int n = Filas("SELECT MAX(COD) FROM " + t9)[0][0].toInt() + 1;
            otra->Ejecutar(alta, {n, QString("Del otro puesto %1").arg(n), 1.0 * n});
            suyos.push_back({n, QString("Del otro puesto %1").arg(n)});
        }
    });
    EXPECT_EQ(r.Grabadas, 6);
    EXPECT_TRUE(r.Rechazadas.empty());
    for (const auto& [cod, nom] : suyos)
        EXPECT_EQ(Filas("SELECT NOM FROM " + t9 + " WHERE COD = ?", {cod}), (std::vector<QVariantList>{{nom}})) << cod;
    EXPECT_EQ(Filas("SELECT NOM FROM " + t9 + " WHERE COD = 1"), (std::vector<QVariantList>{{"Existente"}}));
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(Contar(9, QString("NOM = 'Importado %1'").arg(i)), 1) << i;
    EXPECT_EQ(Contar(9), 1 + 6 + int(suyos.size()));
}

// A row the engine refuses: the import says which row and product (and the
// field the engine names) above the engine's own words; the other rows are
// stored, the refused one leaves nothing and stays in the list.
TEST_P(Importacion, UnaFilaRechazadaDiceFilaYProducto) {
    const QString libro = empresa.Carpeta.Fichero("rechazo.xlsx");
    EscribirLibro(libro, {{"Filas", {{T("Primero"), T("R-1")}, {T("Segundo"), T("R-2")}, {T("Tercero"), T("R-3")}}}});
    Columna("Descripcion", 'A');
    Columna("ReferenciaArt", 'B');
    RechazarEscritura(9, "UPDATE", "NEW.REF = 'R-2'");
    Leer(libro, 1, 1, 3);
    forma->BtnInvertirClick();
    avisos.Mensajes.clear();
    empresa.Subidas.clear();
    EXPECT_FALSE(forma->Importar());
    ASSERT_EQ(avisos.Mensajes.size(), 2) << avisos.Mensajes.join("|").toStdString();
    EXPECT_TRUE(avisos.Mensajes[1].startsWith("No se ha podido importar la fila 2, producto 2 / "))
        << avisos.Mensajes[1].toStdString();
    EXPECT_TRUE(avisos.Mensajes[1].contains("rechazada")) << avisos.Mensajes[1].toStdString();
    EXPECT_EQ(Filas("SELECT NOM, REF FROM " + Tabla(9) + " ORDER BY COD"),
              (std::vector<QVariantList>{{"Primero", "R-1"}, {"Tercero", "R-3"}}));
    EXPECT_EQ(empresa.Subidas.size(), 2u);
    EXPECT_EQ(Filas134({"LIN", "IMPORT"}), (QStringList{"2|*"}));
    // The engine names the field: so does the refusal.
    AdmitirEscritura(9, "UPDATE");
    const QString t = Tabla(9);
    if (GetParam() == MotorPrueba::Escritorio) {
        Insertar("CREATE TRIGGER CAMPO_REF BEFORE UPDATE ON " + t +
                     " WHEN NEW.REF = 'R-2' BEGIN SELECT RAISE(ABORT, 'valor no admitido en REF'); END",
                 {});
    } else {
        Insertar("CREATE EXCEPTION E_CAMPO_REF 'valor no admitido en REF'", {});
        Insertar("CREATE TRIGGER CAMPO_REF FOR " + t +
                     " BEFORE UPDATE AS BEGIN IF (NEW.REF = 'R-2') THEN EXCEPTION E_CAMPO_REF; END",
                 {});
    }
    avisos.Mensajes.clear();
    EXPECT_FALSE(forma->Importar());
    ASSERT_EQ(avisos.Mensajes.size(), 2);
    EXPECT_TRUE(avisos.Mensajes[1].startsWith("No se ha podido importar la fila 2, producto 3, campo REF / "))
        << avisos.Mensajes[1].toStdString();
    EXPECT_EQ(Contar(9), 2);
}

// On desktop tables, another workstation holding a write for 300 ms (its
// save not yet committed): the import waits for it, row by row, and stores
// every row; the number of no row is passed.
TEST_P(Importacion, OtroPuestoGrabandoEnEscritorioSeEspera) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "the lock of a shared desktop file";
    const QString libro = empresa.Carpeta.Fichero("espera.xlsx");
    std::vector<std::vector<QVariant>> hoja;
    for (int i = 1; i <= 5; ++i) hoja.push_back({QString("Fila %1").arg(i)});
    EscribirLibro(libro, {{"Filas", hoja}});
    Columna("Descripcion", 'A');
    Leer(libro, 1, 1, 5);
    forma->BtnInvertirClick();
    auto otro = db::TConexion::SQLite(empresa.Carpeta.Fichero("EMP") + "/" + db::TConexion::FicheroEscritorio);
    otro->Ejecutar("CREATE TABLE OTRO_PUESTO (N INTEGER)");
    std::promise<void> dentro;
    std::thread puesto([&] {
        otro->IniciarTransaccion();
        otro->Ejecutar("INSERT INTO OTRO_PUESTO (N) VALUES (1)");
        dentro.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        otro->Confirmar();
    });
    dentro.get_future().wait();
    avisos.Mensajes.clear();
    const bool hecho = forma->Importar();
    puesto.join();
    EXPECT_TRUE(hecho) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(avisos.Mensajes, QStringList{"Importación productos finalizada / Se han grabado 5 filas"});
    EXPECT_EQ(Filas("SELECT MIN(COD), MAX(COD), COUNT(*) FROM " + Tabla(9)), (std::vector<QVariantList>{{1, 5, 5}}));
}

// A value holding the list separator "ÿ" is stored whole, and every later
// field takes its own value.
TEST_P(Importacion, UnNombreConSeparadorSeGuardaEntero) {
    Fila(12, {{"COD", 3}, {"NOM", "Familia"}});
    const QString libro = empresa.Carpeta.Fichero("nombres.xlsx");
    EscribirLibro(libro, {{"Nombres", {{T("Café Maÿor"), T("REF-1")}}}});
    Columna("Descripcion", 'A');
    Columna("ReferenciaArt", 'B');
    C("Familia")->SetVe(3);
    Leer(libro, 1, 1, 1);
    forma->BtnInvertirClick();
    ASSERT_TRUE(forma->Importar()) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(Filas("SELECT NOM, REF, FAM FROM " + Tabla(9)),
              (std::vector<QVariantList>{{QString::fromUtf8("Café Maÿor"), "REF-1", 3}}));
}

// A user without the save right on the articles or on the suppliers' costs:
// the import shows the rights message, writes nothing and keeps its rows.
TEST_P(Importacion, SinDerechoDeGrabarNoImportaNada) {
    Fila(11, {{"COD", 5}, {"NOM", "Proveedor"}});
    const QString libro = empresa.Carpeta.Fichero("derechos.xlsx");
    EscribirLibro(libro, {{"Costes", {{T("Primero"), 10}, {T("Segundo"), 20}}}});
    Columna("Descripcion", 'A');
    Columna("PrecioCoste", 'B');
    C("Proveedor")->SetVe(5);
    Leer(libro, 1, 1, 2);
    forma->BtnInvertirClick();
    auto comun = SinDerechoDeGrabar(empresa, {});
    for (int fichero : {9, 27}) {
        SCOPED_TRACE(fichero);
        QuitarDerechoDeGrabar(*comun, {fichero});
        avisos.Mensajes.clear();
        empresa.Subidas.clear();
        EXPECT_FALSE(forma->Importar());
        EXPECT_EQ(avisos.Mensajes, QStringList{kAvisoSinGrabar});
        EXPECT_EQ(Contar(9), 0);
        EXPECT_EQ(Contar(27), 0);
        EXPECT_TRUE(empresa.Subidas.empty());
        EXPECT_EQ(Filas134({"LIN", "IMPORT"}), (QStringList{"1|*", "2|*"}));
    }
}

TEST_P(Importacion, SeCapturaParaRevision) {
    forma->grab().save(empresa.Carpeta.Fichero("F134.png"));
    const QByteArray dir = qgetenv("VKT_CAPTURAS");
    if (!dir.isEmpty()) forma->grab().save(QString::fromLocal8Bit(dir) + "/F134.png");
}

VKT_MOTORES(Importacion);

}  // namespace
