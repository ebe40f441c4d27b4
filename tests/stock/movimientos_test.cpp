// The warehouse windows on desktop tables and Firebird: the warehouses form
// and its listing; the captions and the single-warehouse layout; the article
// typed on the lines of the three movement windows (a table of texts); the
// entries' save rules; the exits' lot and stock checks (the message table);
// and the transfers' checks, lot help and print after the save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include "comun/GrabadoAlLeer.h"
#include "comun/Entorno.h"
#include "controls/Tabla.h"
#include "data/TablasFichero.h"
#include "reporting/Informe.h"
#include "stock/MovimientosPrueba.h"
#include "stock/TF51.h"
#include "stock/TF52.h"
#include "stock/TF84.h"
#include "stock/TF85.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class Almacenes : public EmpresaAlmacen {};

TEST_P(Almacenes, VentanasConSusTitulosYUnSoloAlmacen) {
    const std::pair<int, const char*> casos[] = {{84, "Almacenes"},
                                                 {51, "Introducción de Entradas de Almacén"},
                                                 {52, "Introducción de Salidad de Almacén"},
                                                 {85, "Traspaso entre Almacenes"}};
    for (const auto& [n, titulo] : casos) {
        SCOPED_TRACE(n);
        forma.reset(CrearFormulario(n));
        ASSERT_TRUE(forma);
        EXPECT_EQ(forma->windowTitle(), QString::fromUtf8(titulo));
    }
    // With one warehouse entries and exits hide it and carry the default;
    // transfers always show both.
    ParametrosActual().SiMultialmacen = false;
    ParametrosActual().AlmacenDefecto = 2;
    for (int n : {51, 52}) {
        SCOPED_TRACE(n);
        TF51& f = Abrir<TF51>(n);
        EXPECT_TRUE(f.Almacen->isHidden());
        EXPECT_EQ(f.Almacen->Valor().toInt(), 2);
        EXPECT_EQ(f.Fecha->Valor().toInt(), Hoy());
        f.Barra1->NuevoMaestro();
        EXPECT_EQ(f.Almacen->Valor().toInt(), 2);
    }
    TF85& t = Abrir<TF85>(85);
    EXPECT_FALSE(t.AlmacenOrigen->isHidden());
    EXPECT_FALSE(t.AlmacenDestino->isHidden());
}

TEST_P(Almacenes, FichaDeAlmacenesYSuListado) {
    TF84& f = Abrir<TF84>(84);
    // Three digits at most; a warehouse without a name is not saved.
    f.Entrada1->Edicion->setFocus();
    QTest::keyClicks(f.Entrada1->Edicion, "1234");
    EXPECT_EQ(f.Entrada1->Edicion->text(), "123");
    f.Entrada1->SetValor(7);
    f.Barra1->SalidaCampoClave(1, f.Entrada1);
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_EQ(Contar(45, "COD = 7"), 0);
    f.Entrada2->SetValor("Sur");
    EXPECT_TRUE(f.Barra1->Grabacion());
    EXPECT_EQ(Contar(45, "COD = 7"), 1);
    // Every warehouse lookup of the movement windows opens this card.
    TF85& t = Abrir<TF85>(85);
    EXPECT_EQ(t.AlmacenOrigen->FichaAcceso, 84);
    EXPECT_EQ(t.AlmacenDestino->FichaAcceso, 84);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    TF84& g = Abrir<TF84>(84);
    QString pdf;
    ServiciosListados().MostrarPDF = [&pdf](const QString& ruta, const QString&) { pdf = ruta; };
    g.Informe1->Inicializar();
    g.Informe1->Listar(3, "COD");
    ServiciosListados().MostrarPDF = nullptr;
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPdf(pdf);
    for (const char* t : {"Listado de Zonas", "Código", "Nombre Zona", "Central", "Norte", "Sur"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// The article a typed text names on each movement window.
TEST_P(Almacenes, ArticuloTecleadoEnLasTresVentanas) {
    struct Caso {
        const char* texto;
        int articulo;        // 0: none
        const char* aviso;   // the message shown, or ""
        int eleccion = 0;    // the row chosen in the selection list (several answers)
    };
    const Caso casos[] = {
        {"0012", 12, ""},
        {"T-12", 12, ""},                       // a reference
        {"12", 20, "", 2},                      // code 12 and the reference "12": the list, 20 chosen
        {"XYZ", 0, "Producto no codificado / "},  // letters never match a code
        {"O'BRIEN", 21, ""},                    // the apostrophe is searched literally
        {"O'", 0, "Producto no codificado / "},
        {"KIT1", 0, "Producto no codificado / "},  // a kit is never found
        {"50", 0, "Producto no codificado / "},
    };
    for (int n : {51, 52, 85}) {
        TMovimientoAlmacen& f = Abrir<TMovimientoAlmacen>(n);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::to_string(n) + " " + c.texto);
            av.Mensajes.clear();
            f.Barra2->NuevoDetalle(true);
            if (c.eleccion) ElegirEnLista(c.eleccion);
            Articulo(f, QString::fromUtf8(c.texto));
            TEntradaConsulta::VentanaConsulta = nullptr;
            EXPECT_EQ(f.Producto->Valor().toInt(), c.articulo);
            EXPECT_EQ(Mensajes(), QString::fromUtf8(c.aviso));
            if (c.articulo == 12) EXPECT_EQ(f.Controles.Consulta("Producto")->Salida->text(), "Tornillo");
            if (c.eleccion) {
                EXPECT_EQ(ofrecidos, (QStringList{"1", "2"}));
                EXPECT_EQ(f.ProductoAux->Text(), QString::number(c.articulo));
            }
        }
    }
    // A typed article already on a line: entries and exits open that line,
    // transfers add one.
    for (int n : {51, 52, 85}) {
        SCOPED_TRACE(n);
        TMovimientoAlmacen& f = Abrir<TMovimientoAlmacen>(n);
        if (n == 85) {
            f.Controles.Consulta("AlmacenOrigen")->SetValor(1);
            f.Controles.Consulta("AlmacenDestino")->SetValor(2);
        }
        f.Barra2->NuevoDetalle(true);
        Articulo(f, "T-12");
        f.CantidadLinea->SetValor(2.0);
        f.Barra2->SalidaCampoDetalle(f.CantidadLinea, false);
        ASSERT_EQ(f.LineasMemoria()->RecordCount(), 1);
        f.Barra2->NuevoDetalle(true);
        EXPECT_EQ(f.Linea->Valor().toInt(), 2);
        Articulo(f, "12 ");  // code 12 or reference "12": two answers ...
        Articulo(f, "0012");
        EXPECT_EQ(f.Linea->Valor().toInt(), n == 85 ? 2 : 1);
        if (n != 85) EXPECT_DOUBLE_EQ(f.CantidadLinea->Valor().toDouble(), 2.0);
    }
}

// The line's article by keys, as a user types it: Enter from the date
// reaches it on a fresh window, Enter on an unknown code says so and keeps
// the cursor there, and F12 there opens the article lookup.
TEST_P(Almacenes, ArticuloDesconocidoYConsultaPorTeclado) {
    ParametrosActual().SiMultialmacen = false;
    for (int n : {51, 52, 85}) {
        SCOPED_TRACE(n);
        TMovimientoAlmacen& f = Abrir<TMovimientoAlmacen>(n);
        QApplication::setActiveWindow(&f);
        av.Mensajes.clear();
        if (n == 85) {
            f.Controles.Consulta("AlmacenOrigen")->SetValor(1);
            f.Controles.Consulta("AlmacenDestino")->SetValor(2);
            f.ProductoAux->Foco();
        } else {
            f.Fecha->Foco();
            ASSERT_TRUE(f.Fecha->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QApplication::processEvents();
        ASSERT_TRUE(f.ProductoAux->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), "779");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Mensajes(), "Producto no codificado / ");
        EXPECT_TRUE(f.ProductoAux->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(f.ProductoAux->Text(), "");
        int consultas = 0, fichero = 0;
        TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta& c, DatosVentanaConsulta&) {
            ++consultas;
            fichero = c.FicheroSalida;
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        QApplication::processEvents();
        TEntradaConsulta::VentanaConsulta = nullptr;
        EXPECT_EQ(consultas, 1);
        EXPECT_EQ(fichero, 9);
    }
}

TEST_P(Almacenes, InactivoYKitDesdeLaConsulta) {
    for (int n : {51, 52}) {
        SCOPED_TRACE(n);
        TMovimientoAlmacen& f = Abrir<TMovimientoAlmacen>(n);
        av.Mensajes.clear();
        f.Producto->SetValor(50);
        f.ProductoSalidaconCambio();
        EXPECT_EQ(f.Producto->Valor().toInt(), 0);
        EXPECT_EQ(f.ProductoAux->Text(), "");
        EXPECT_EQ(Mensajes(), n == 51 ? "el producto indicado en un \"kit\" / no se puede realizar ajuste de almacen de estos productos"
                                      : "el producto indicado en un \"KIT\" / no se puede realizar ajuste de almacen de estos productos");
        av.Mensajes.clear();
        av.respuesta = false;
        f.Producto->SetValor(31);
        f.ProductoSalidaconCambio();
        EXPECT_EQ(f.Producto->Valor().toInt(), 0);
        EXPECT_EQ(Mensajes(), "El artículo seleccionado no se encuentra activo / ¿Desea seleccionarlo de todos modos?");
        av.respuesta = true;
        // A lot-tracked article chosen there opens its lot fields.
        f.Producto->SetValor(30);
        f.ProductoSalidaconCambio();
        EXPECT_EQ(f.SILotes->Text(), "*");
        EXPECT_TRUE(f.Lote->isEnabled());
    }
}

// ---------------------------------------------------------------- entries

TEST_P(Almacenes, EntradaSinLineasFechaCopiadaYCaducidadDelLote) {
    Entrada(1, 30, 5, 2, "L1", 20301231);
    TF51& f = Abrir<TF51>(51);
    f.Barra1->NuevoMaestro();
    const int cod = f.Codigo->Valor().toInt();
    EXPECT_EQ(cod, 2);
    f.Almacen->SetValor(1);
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_EQ(Mensajes(), "No ha inidicado ningun producto / ");
    EXPECT_EQ(Contar(55), 1);
    // A known lot proposes its expiry only into an empty field.
    f.Barra2->NuevoDetalle(true);
    Articulo(f, "30");
    EXPECT_TRUE(f.Lote->isEnabled());
    f.Unidades->SetValor(3.0);
    f.FechaCaducidad->SetValor(20291111);
    f.Lote->SetValor("L1");
    f.LoteSalidaconCambio();
    EXPECT_EQ(f.FechaCaducidad->Valor().toInt(), 20291111);
    f.FechaCaducidad->SetValor(0);
    f.LoteSalidaconCambio();
    EXPECT_EQ(f.FechaCaducidad->Valor().toInt(), 20301231);
    f.Barra2->SalidaCampoDetalle(f.Observaciones, false);
    f.Barra2->NuevoDetalle(true);
    EXPECT_FALSE(f.Lote->isEnabled());
    Articulo(f, "T-12");
    EXPECT_FALSE(f.Lote->isEnabled());
    f.Unidades->SetValor(4.0);
    f.Barra2->SalidaCampoDetalle(f.Observaciones, false);
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    const QString donde = "COD = " + QString::number(cod);
    EXPECT_EQ(Contar(56, donde + " AND FEC = " + QString::number(Hoy()) + " AND ALM = 1"), 2);
    // Changing only the header's date and warehouse rewrites every line.
    Leer(f, cod);
    ASSERT_EQ(f.Almacen->Valor().toInt(), 1);
    f.Fecha->SetValor(20250102);
    f.Almacen->SetValor(2);
    f.Barra1->HayModificacion = true;
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Contar(56, donde + " AND FEC = 20250102 AND ALM = 2"), 2);
    EXPECT_EQ(Contar(56, donde + " AND LOTE = 'L1' AND FCAD = 20301231 AND SILOTE = '*'"), 1);
    // Previous and next: the lowest and highest numbers stay where they are.
    Leer(f, cod);
    f.Barra1Funcion(11);
    EXPECT_EQ(f.Codigo->Valor().toInt(), cod);
    f.Barra1Funcion(9);
    EXPECT_EQ(f.Codigo->Valor().toInt(), 1);
    f.Barra1Funcion(9);
    EXPECT_EQ(f.Codigo->Valor().toInt(), 1);
    f.Barra1Funcion(11);
    EXPECT_EQ(f.Codigo->Valor().toInt(), cod);
}

// ---------------------------------------------------------------- exits

class Salidas : public EmpresaAlmacen {
protected:
    TF52& Salida(bool avisos) {
        if (avisos) Insertar("UPDATE " + Tabla(16) + " SET AVIEXI = '*', AVISMI = '*' WHERE COD = 1", {});
        TF52& f = Abrir<TF52>(52);
        f.Almacen->SetValor(1);
        f.Barra2->NuevoDetalle(true);
        av.Mensajes.clear();
        return f;
    }
    // A line typed: units, then the lot; true when a line of the article
    // with those units is held. With Consulta the article comes from the
    // lookup, which adds a line even for an article already on one.
    bool Linea(TF52& f, const QString& art, double uni, const QString& lote = QString(), bool Consulta = false) {
        if (Consulta) {
            f.Producto->SetValor(art.toInt());
            f.ProductoSalidaconCambio();
        } else {
            Articulo(f, art);
        }
        f.Unidades->SetValor(uni);
        f.UnidadesSalidaconCambio();
        if (!lote.isEmpty()) {
            f.Lote->SetValor(lote);
            f.LoteSalidaconCambio();
        }
        const int lin = f.Linea->Valor().toInt();
        f.Barra2->SalidaCampoDetalle(f.Observaciones, true);
        db::TTablaMemoria* d = f.LineasMemoria();
        return d && d->Locate({"LIN"}, {lin}) && d->Valor("UNI").toDouble() == uni;
    }
};

// The lot checks of an exit line: one row per case.
TEST_P(Salidas, ComprobacionesDelLote) {
    Entrada(1, 30, 10, 1, "A", 20301231);
    Entrada(1, 30, 4, 1, "B", 20301231);
    Entrada(3, 30, -4, 1, "B", 20301231);  // all of it gone
    Entrada(2, 30, -3, 1, "N", 0);  // a lot left negative
    Entrada(4, 30, 5, 2, "C", 0);
    struct Caso {
        const char* lote;
        double unidades;
        const char* aviso;
        bool queda;
    };
    const Caso casos[] = {
        {"ZZ", 1, "El lote indicado no existe / ", false},
        {"B", 1, "No hay existencias disponibles / ", false},
        {"C", 1, "El lote indicado no existe / ", false},  // only in the other warehouse
        {"A", 11, "No hay suficientes existencias disponibles. / Existencias actuales: 10", false},
        {"N", 1, "No hay suficientes existencias disponibles. / Existencias actuales: -3", false},
        {"N", 0, "", true},
        {"A", 10, "", true},
    };
    TF52& f = Salida(false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.lote) + " " + std::to_string(c.unidades));
        av.Mensajes.clear();
        f.Barra2->NuevoDetalle(true);
        Articulo(f, "30");
        EXPECT_TRUE(f.Lote->Obligatorio);
        f.Unidades->SetValor(c.unidades);
        f.Lote->SetValor(QString::fromLatin1(c.lote));
        f.LoteSalidaconCambio();
        EXPECT_EQ(Mensajes(), QString::fromUtf8(c.aviso));
        EXPECT_EQ(f.Lote->Text(), c.queda ? QString::fromLatin1(c.lote) : QString());
        if (c.queda) EXPECT_EQ(f.FechaCaducidad->Valor().toInt(), QString(c.lote) == "A" ? 20301231 : 0);
    }
}

// Stored lines of 3 and 2 of a lot of 10: a new line of 5 passes, a further
// line of 1 does not; nor does a lot typed before the article.
TEST_P(Salidas, DosLineasNoSacanMasDeLoQueTieneElLote) {
    Entrada(1, 30, 10, 1, "A", 20301231);
    TF52& f = Salida(false);
    ASSERT_TRUE(Linea(f, "30", 3, "A"));
    f.Barra2->NuevoDetalle(true);
    ASSERT_TRUE(Linea(f, "30", 2, "A", true));
    const int cod = f.Codigo->Valor().toInt();
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    Leer(f, cod);
    f.Barra2->NuevoDetalle(true);
    av.Mensajes.clear();
    EXPECT_TRUE(Linea(f, "30", 5, "A", true));
    EXPECT_EQ(Mensajes(), "");
    f.Barra2->NuevoDetalle(true);
    EXPECT_FALSE(Linea(f, "30", 1, "A", true));
    EXPECT_EQ(Mensajes(), "No hay existencias disponibles / ");
    // Re-editing a stored line keeps its lot (the lot gives back its 3).
    LeerLinea(f, 1);
    av.Mensajes.clear();
    f.Unidades->SetValor(3.0);
    f.Lote->SetValor("");
    f.Lote->SetValor("A");
    f.LoteSalidaconCambio();
    EXPECT_EQ(Mensajes(), "");
    f.Barra2->NuevoDetalle(true);
    av.Mensajes.clear();
    f.Lote->SetValor("A");
    f.LoteSalidaconCambio();
    EXPECT_EQ(Mensajes(), "Deberá indicar un producto / ");
    EXPECT_EQ(f.Lote->Text(), "");
}

// The stock and minimum-stock questions of the units.
TEST_P(Salidas, UnidadesFrenteAExistenciasYMinimo) {
    Entrada(1, 12, 10, 1);
    Entrada(1, 12, 10, 2);
    Fila(125, {{"COD", 12}, {"ALM", 1}, {"SMIN", 6.0}});
    const QString stock = "Unidades por debajo de las existencias del producto / ¿Confirma continuar la salida?";
    const QString minimo = "Unidades por debajo del stock mínimo del producto / ¿Confirma continuar la venta?";
    struct Caso {
        double unidades;
        QString preguntas;
    };
    const Caso casos[] = {{4, ""}, {5, minimo}, {11, stock + " | " + minimo}};
    {
        TF52& f = Salida(true);
        EXPECT_TRUE(f.ComprobarStock);
        EXPECT_TRUE(f.ComprobarStockMIN);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.unidades);
            av.Mensajes.clear();
            av.respuesta = false;
            Articulo(f, "T-12");
            f.Unidades->SetValor(c.unidades);
            f.UnidadesSalidaconCambio();
            EXPECT_EQ(Mensajes(), c.preguntas);
            EXPECT_DOUBLE_EQ(f.Unidades->Valor().toDouble(), c.preguntas.isEmpty() ? c.unidades : 0.0);
        }
        // A stored line of 3 is already inside the stock: taking it to 4
        // takes only 1 more, and the minimum is still met.
        av.respuesta = true;
        LeerLinea(f, 1);
        ASSERT_TRUE(Linea(f, "T-12", 3));
        const int cod = f.Codigo->Valor().toInt();
        ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
        Leer(f, cod);
        av.Mensajes.clear();
        LeerLinea(f, 1);
        f.Unidades->SetValor(4.0);
        f.UnidadesSalidaconCambio();
        EXPECT_EQ(Mensajes(), "");
        f.Unidades->SetValor(8.0);
        f.UnidadesSalidaconCambio();
        EXPECT_EQ(Mensajes(), minimo);
        av.Mensajes.clear();
        // Without a warehouse nothing can be checked.
        f.Almacen->SetValor(0);
        f.UnidadesSalidaconCambio();
        EXPECT_EQ(Mensajes(), "No se puede chequear las existencias. / Deberá indicar antes el almacén");
    }
    // A stock already negative is not warned of.
    Entrada(2, 12, -30, 1);
    {
        TF52& f = Salida(false);
        f.ComprobarStock = f.ComprobarStockMIN = true;
        Articulo(f, "T-12");
        f.Unidades->SetValor(1.0);
        f.UnidadesSalidaconCambio();
        EXPECT_EQ(Mensajes(), "");
    }
    // With one warehouse the minimum is the article's.
    ParametrosActual().SiMultialmacen = false;
    Entrada(3, 30, 10, 1, "A", 20301231);
    {
        TF52& f = Salida(false);
        f.ComprobarStockMIN = true;
        av.respuesta = false;
        Articulo(f, "30");
        f.Unidades->SetValor(7.0);
        f.UnidadesSalidaconCambio();
        EXPECT_EQ(Mensajes(), minimo);
    }
}

// A lot left by the keyboard is checked before the line is stored: a
// refused one never reaches the line.
TEST_P(Salidas, LoteRechazadoNoLlegaALaLinea) {
    Entrada(1, 30, 10, 1, "A", 20301231);
    TF52& f = Salida(false);
    Articulo(f, "30");
    f.Unidades->SetValor(2.0);
    QApplication::setActiveWindow(&f);
    f.Lote->Edicion->setFocus();
    QTest::keyClicks(f.Lote->Edicion, "ZZ");
    f.Observaciones->Edicion->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Mensajes(), "El lote indicado no existe / ");
    EXPECT_EQ(f.Lote->Text(), "");
    if (db::TTablaMemoria* d = f.LineasMemoria())
        for (d->First(); !d->Eof(); d->Next()) EXPECT_NE(d->Valor("LOTE").toString(), "ZZ");
}

TEST_P(Salidas, LotesCaducadosSinLotesNoHaceNada) {
    ParametrosActual().SiTrazabilidad = false;
    TF52& f = Salida(false);
    int llamadas = 0;
    f.CargarLotesCaducados = [&llamadas](TF52&) { ++llamadas; };
    f.Barra1Funcion(7);
    EXPECT_EQ(llamadas, 0);
    EXPECT_FALSE(f.Barra1->Iconos[7]->isEnabled());
    ParametrosActual().SiTrazabilidad = true;
    TF52& g = Salida(false);
    EXPECT_TRUE(g.Barra1->Iconos[7]->isEnabled());
    g.Fecha->SetValor(0);
    g.Barra1Funcion(7);
    EXPECT_EQ(Mensajes(), "Deberá indicar la fecha de la salida / ");
}

// ---------------------------------------------------------------- transfers

class Traspasos : public EmpresaAlmacen {
protected:
    TF85& Traspaso() {
        TF85& f = Abrir<TF85>(85);
        f.AlmacenOrigen->SetValor(1);
        f.AlmacenDestino->SetValor(2);
        f.Barra2->NuevoDetalle(true);
        av.Mensajes.clear();
        return f;
    }
    // A line of the lot-tracked article with its lot, as typed.
    void Linea(TF85& f, double can, const QString& lote) {
        Articulo(f, "30");
        f.Cantidad->SetValor(can);
        f.CantidadExit();
        f.Lote->SetValor(lote);
        f.LoteSalidaconCambio();
        f.Barra2->SalidaCampoDetalle(f.FechaCaducidad, true);
    }
    // The lots the help window offers, "lot=stock".
    QStringList Ayuda(TF85& f) {
        QStringList r;
        TEntradaConsulta::VentanaConsulta = [&r](TEntradaConsulta&, DatosVentanaConsulta& d) {
            for (d.FicheroDataSet->First(); !d.FicheroDataSet->Eof(); d.FicheroDataSet->Next())
                r << d.FicheroDataSet->Valor("LOTE").toString() + "=" +
                         QString::number(d.FicheroDataSet->Valor("EXI").toDouble());
        };
        f.BotonAyudaLotesClick();
        TEntradaConsulta::VentanaConsulta = nullptr;
        return r;
    }
};

TEST_P(Traspasos, AlmacenesIgualesNoSeAdmiten) {
    TF85& f = Traspaso();
    f.AlmacenOrigen->SetValor(2);
    f.AlmacenOrigenSalidaconCambio();
    EXPECT_EQ(f.AlmacenOrigen->Valor().toInt(), 0);
    f.AlmacenOrigen->SetValor(1);
    f.AlmacenDestino->SetValor(1);
    f.AlmacenDestinoSalidaconCambio();
    EXPECT_EQ(f.AlmacenDestino->Valor().toInt(), 0);
    EXPECT_EQ(Mensajes(), "El almacén origen y destino no pueden ser iguales /  | "
                          "El almacén origen y destino no pueden ser iguales / ");
    // However they came to be equal, such a transfer is not stored nor printed.
    int impresos = 0;
    ServiciosListados().Imprimir = [&impresos](const report::TDocumento&, const QString&) { ++impresos; };
    f.AlmacenDestino->SetValor(1);
    av.Mensajes.clear();
    f.Barra1Funcion(6);
    EXPECT_FALSE(f.Barra1->Grabacion());
    ServiciosListados().Imprimir = nullptr;
    EXPECT_EQ(Contar(33), 0);
    EXPECT_EQ(impresos, 0);
    EXPECT_TRUE(Mensajes().startsWith("El almacén origen y destino no pueden ser iguales")) << Mensajes().toStdString();
}

// The number typed is stored by another workstation between the bar's read
// and the form's handlers: the screen still holds a new transfer dated today.
TEST_P(Traspasos, NumeroGrabadoPorOtroPuestoMientrasSeLee) {
    TF85& f = Abrir<TF85>(85);
    auto otro = OtroPuesto();
    GrabarAlLeerNuevo(*f.Barra1, [&] {
        otro->Ejecutar("INSERT INTO " + Tabla(33) + " (COD, FEC, ALMO, ALMD) VALUES (?, 20200101, 1, 2)",
                       {f.Codigo->Valor().toInt()});
    });
    f.Fecha->SetValor(20200505);
    f.Codigo->SetValor(9);
    f.Barra1->SalidaCampoClave(1, f.Codigo);
    EXPECT_TRUE(f.Barra1->Insertar);
    EXPECT_EQ(f.Fecha->Valor().toInt(), Hoy());
}

TEST_P(Traspasos, AyudaDeLotesYCantidadCero) {
    Entrada(1, 30, 10, 1, "A", 20301231);
    Entrada(1, 30, 6, 1, "B", 20311231);
    Entrada(1, 30, 9, 2, "C", 20311231);
    TF85& f = Traspaso();
    EXPECT_EQ(Ayuda(f), QStringList{} );  // no article yet: no lots
    Articulo(f, "30");
    EXPECT_EQ(Ayuda(f), (QStringList{"A=10", "B=6"}));
    // Quantity 0 takes the lot's whole stock, and the line is stored.
    f.Lote->SetValor("B");
    f.LoteSalidaconCambio();
    EXPECT_DOUBLE_EQ(f.Cantidad->Valor().toDouble(), 6.0);
    EXPECT_EQ(f.FechaCaducidad->Valor().toInt(), 20311231);
    ASSERT_EQ(f.LineasMemoria()->RecordCount(), 1);
    // The other lines on screen are netted: B is gone, A partly.
    f.Barra2->NuevoDetalle(true);
    Linea(f, 4, "A");
    f.Barra2->NuevoDetalle(true);
    Articulo(f, "30");
    EXPECT_EQ(Ayuda(f), QStringList{"A=6"});
    // Above the lot's stock: Yes caps it.
    f.Cantidad->SetValor(8.0);
    av.respuesta = true;
    f.Lote->SetValor("A");
    f.LoteSalidaconCambio();
    EXPECT_DOUBLE_EQ(f.Cantidad->Valor().toDouble(), 6.0);
    EXPECT_EQ(Mensajes(), "No hay Suficiente Existencias, Disponibles: 6 / ¿Confirma Traspasar la existencias disponibles?");
    // The article's stock in the origin is checked when the quantity is left.
    f.Barra2->NuevoDetalle(true);
    av.Mensajes.clear();
    av.respuesta = false;
    Articulo(f, "30");
    f.Cantidad->SetValor(1.0);
    f.CantidadExit();
    EXPECT_EQ(Mensajes(), "No hay suficientes unidades para realizar el traspaso / Existencias: 0, ¿Desea Continuar?");
    EXPECT_DOUBLE_EQ(f.Cantidad->Valor().toDouble(), 0.0);
}

// Without expiry dates the lot closes the line: typed and left by the
// keyboard it is checked first, and quantity 0 takes the lot's stock.
TEST_P(Traspasos, ElLoteCierraLaLineaSinCaducidad) {
    ParametrosActual().SiFechaCadLotes = false;
    Entrada(1, 30, 10, 1, "A", 0);
    TF85& f = Traspaso();
    Articulo(f, "30");
    QApplication::setActiveWindow(&f);
    f.Lote->Edicion->setFocus();
    QTest::keyClicks(f.Lote->Edicion, "ZZ");
    f.Tabla1->setFocus();  // the lot left
    QApplication::processEvents();
    EXPECT_EQ(Mensajes(), "El lote indicado no existe / ");
    EXPECT_EQ(f.LineasMemoria() ? f.LineasMemoria()->RecordCount() : 0, 0);
    av.Mensajes.clear();
    f.Lote->Edicion->setFocus();
    QTest::keyClicks(f.Lote->Edicion, "A");
    f.Tabla1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Mensajes(), "");
    db::TTablaMemoria* d = f.LineasMemoria();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->RecordCount(), 1);
    d->First();
    EXPECT_EQ(d->Valor("LOTE").toString(), "A");
    EXPECT_DOUBLE_EQ(d->Valor("UNI").toDouble(), 10.0);
    EXPECT_EQ(f.Linea->Valor().toInt(), 2);  // the next line is open
}

// A stored transfer that moved a lot's whole stock reopened: its own lot is
// offered with its full stock and accepted when typed again.
TEST_P(Traspasos, TraspasoReabiertoAceptaSuLote) {
    Entrada(1, 30, 10, 1, "A", 20301231);
    TF85& f = Traspaso();
    Linea(f, 10, "A");
    const int cod = f.Codigo->Valor().toInt();
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Contar(34, "COD = " + QString::number(cod) + " AND ALMO = 1 AND ALMD = 2 AND UNI = 10 AND LOTE = 'A'"), 1);
    TF85& g = Abrir<TF85>(85);
    Leer(g, cod);
    EXPECT_EQ(g.Fecha->Valor().toInt(), Hoy());
    LeerLinea(g, 1);
    av.Mensajes.clear();
    EXPECT_EQ(Ayuda(g), QStringList{"A=10"});
    g.Lote->SetValor("");
    g.Lote->SetValor("A");
    g.LoteSalidaconCambio();
    g.CantidadExit();
    EXPECT_EQ(Mensajes(), "");
    EXPECT_EQ(g.Lote->Text(), "A");
    EXPECT_DOUBLE_EQ(g.Cantidad->Valor().toDouble(), 10.0);
}

// F6 saves and prints after the commit; F1 prints nothing.
TEST_P(Traspasos, ImprimirTrasGrabar) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    Entrada(1, 30, 10, 1, "A", 20301231);
    for (bool caducidad : {true, false}) {
        SCOPED_TRACE(caducidad);
        ParametrosActual().SiFechaCadLotes = caducidad;
        QStringList impresos;
        bool guardado = false;
        ServiciosListados().Imprimir = [&](const report::TDocumento& d, const QString&) {
            // What is printed was committed before.
            guardado = Contar(33) > 0;
            const QString pdf = empresa.Carpeta.Fichero("traspaso.pdf");
            report::EscribirPDF(d, pdf);
            impresos << TextoPdf(pdf);
        };
        TF85& f = Traspaso();
        Linea(f, 2, "A");
        ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();  // function 1
        f.Barra1Funcion(1);
        EXPECT_TRUE(impresos.isEmpty());
        EXPECT_EQ(Contar(33), 1);
        f.Barra1->NuevoMaestro();
        f.AlmacenOrigen->SetValor(1);
        f.AlmacenDestino->SetValor(2);
        f.Barra2->NuevoDetalle(true);
        Linea(f, 3, "A");
        const int cod = f.Codigo->Valor().toInt();
        f.Barra1Funcion(6);
        ServiciosListados().Imprimir = nullptr;
        ASSERT_EQ(impresos.size(), 1);
        EXPECT_TRUE(guardado);
        const QString t = impresos[0].simplified();
        QString fecha = QDate::currentDate().toString("dd/MM/yyyy");
        for (const QString& s : {"Informe Traspaso Nº: " + QString::number(cod) + " de fecha " + fecha,
                                 QString("Almacen Origen: 1 Central"), QString("Almacen Destino: 2 Norte"), QString("Yogur"),
                                 QString("Nº Lote")})
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
        EXPECT_EQ(t.contains("Fec. Caducidad"), caducidad) << t.toStdString();
        // F5: the same save, then the preview.
        int vistas = 0;
        ServiciosListados().Previsualizar = [&vistas](const report::TDocumento&, TInforme& i) {
            vistas += i.Titulo.startsWith(QString::fromUtf8("Informe Traspaso Nº: ")) ? 1 : 0;
        };
        f.AlmacenOrigen->SetValor(1);
        f.AlmacenDestino->SetValor(2);
        f.Barra2->NuevoDetalle(true);
        Linea(f, 1, "A");
        f.Barra1Funcion(5);
        ServiciosListados().Previsualizar = nullptr;
        EXPECT_EQ(vistas, 1) << Mensajes().toStdString();
        EXPECT_EQ(Contar(33), 3);
        Insertar("DELETE FROM " + Tabla(34), {});
        Insertar("DELETE FROM " + Tabla(33), {});
    }
}

VKT_MOTORES(Almacenes);
VKT_MOTORES(Salidas);
VKT_MOTORES(Traspasos);

}  // namespace
