// The loyalty club: the card number rule, the members form with its
// conditions and the one-holder rule of a card, manual points, the automatic
// assignment's selections and generation, the letter's text and the sheet
// counter, on desktop tables and Firebird.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QDir>
#include <QLocale>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <chrono>
#include <future>
#include <thread>

#include "controls/Entrada.h"
#include "data/LecturaClave.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "platform/db/TablaMemoria.h"
#include "pos/Club.h"
#include "pos/ImpresionClub.h"
#include "pos/TF148.h"
#include "pos/TF149.h"
#include "pos/TF150.h"
#include "pos/TF150A.h"
#include "controls/Tabla.h"
#include "recordbar/Barra.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// A card is 9999, eight digits of number and an EAN-13 check digit. For number 1 the weighted sum
// is 72 for the prefix plus 1 x 3, 75, and 5 completes it to 80. The rule answers with two message
// lines, both empty when the card is right.
TEST(TarjetaClub, ReglaDelNumero) {
    struct Caso {
        const char* tarjeta;
        const char* linea1;
        const char* linea2;
    };
    const char* mal = "El Codigo de la tarjeta es incorrecto";
    // Each wrong card breaks one part of the rule: the check digit 8 instead of 5, a prefix other
    // than 9999 whose check digit does fit, and then 12 and 14 characters. The second line appears
    // just for a wrong length.
    for (const Caso& c : {Caso{"9999000000015", "", ""}, Caso{"9999000000018", mal, ""}, Caso{"1234000000015", mal, ""},
                          Caso{"999900000001", mal, "Deberá tener 13 caracteres"},
                          Caso{"99990000000150", mal, "Deberá tener 13 caracteres"}}) {
        const AvisoTarjeta a = ComprobarTarjetaClub(QString::fromUtf8(c.tarjeta));
        EXPECT_EQ(a.Linea1, QString::fromUtf8(c.linea1)) << c.tarjeta;
        EXPECT_EQ(a.Linea2, QString::fromUtf8(c.linea2)) << c.tarjeta;
    }
    EXPECT_EQ(NumeroTarjetaClub(1), "9999000000015");
    // From 0 to 99999999, the smallest and the largest number that fit in eight digits, what
    // NumeroTarjetaClub builds must pass the check.
    for (int n : {0, 42, 99999999}) EXPECT_TRUE(ComprobarTarjetaClub(NumeroTarjetaClub(n)).Valida()) << n;
}

TEST(TarjetaClub, PuntosDeUnImporteSinTocarLosParametros) {
    struct Caso {
        double importe, porEuro;
        int puntos;
    };
    // The amount loses its cents before it is multiplied: 12.99 at 2 points is 12 x 2 = 24, not
    // 25. Negative amounts are cut towards zero, so -5.50 gives -10, and a rate of 0 counts as 1
    // point per euro.
    for (const Caso& c : {Caso{12.99, 2, 24}, Caso{-5.50, 2, -10}, Caso{7.80, 0, 7}, Caso{0.99, 3, 0}, Caso{10, 1.5, 15}})
        EXPECT_EQ(PuntosDeImporte(c.importe, c.porEuro), c.puntos) << c.importe << " x " << c.porEuro;
}

TEST(TarjetaClub, CumpleanosYVentanas) {
    // A birthday on 29 February falls on the 28th in a common year. A member without birth date
    // gives 0, which callers must not take for a date.
    EXPECT_EQ(CumpleanosEnAno(19800229, 2015), 20150228);
    EXPECT_EQ(CumpleanosEnAno(19800229, 2016), 20160229);
    EXPECT_EQ(CumpleanosEnAno(19800517, 2015), 20150517);
    EXPECT_EQ(CumpleanosEnAno(0, 2015), 0);
    // The birth date is year, month and day, while the window's ends are month and day alone, so
    // 1215 is 15 December. An end of 0 sets no limit.
    struct Caso {
        int nac, ini, fin;
        bool pasa;
    };
    // Without limits a missing birth date passes, but with any window it fails. From 1215 to 115
    // the window crosses the year end: 20 December and 10 January are in, while 14 December and 16
    // January, one day outside, are not.
    for (const Caso& c : {Caso{0, 0, 0, true}, Caso{0, 501, 531, false}, Caso{19800517, 501, 531, true},
                          Caso{19800601, 501, 531, false}, Caso{19801220, 1215, 115, true},
                          Caso{19800110, 1215, 115, true}, Caso{19800116, 1215, 115, false},
                          Caso{19801214, 1215, 115, false}, Caso{19800701, 601, 0, true}})
        EXPECT_EQ(PasaVentanaCumpleanos(c.nac, c.ini, c.fin), c.pasa) << c.nac << " " << c.ini << "-" << c.fin;
}

TEST(TarjetaClub, CuerpoDeLaCarta) {
    // Expected fragments of the letter for one set of parameters. Zeros stand for defaults: 1
    // point per euro, points that do not expire and 0.01 euros per point.
    struct Caso {
        double porEuro;
        int caducidad;
        double eurosPunto, iniciales;
        const char* obtiene;
        const char* canje;
        const char* descuento;
        bool bienvenida;
    };
    const QDate hoy(2015, 3, 7);
    for (const Caso& c :
         {Caso{0, 0, 0, 0, "Obtendrá 1 punto por cada Euro de compra ", "que podrá canjear cuando quiera. ", "0,01€", false},
          Caso{1, 1, 0.05, 0, "Obtendrá 1 punto por cada Euro de compra ",
               "que podrá canjear a lo largo del siguiente mes. ", "0,05€", false},
          Caso{2.5, 12, 0.1, 50, "Obtendrá 2,5 puntos por cada Euro de compra ",
               "que podrá canjear en los siguientes 12 meses. ", "0,1€", true}}) {
        // The parameters are a local object handed to the function, so the letter is composed
        // without touching the program's current ones.
        RParametrosActual p;
        p.PuntosPorEuro = c.porEuro, p.CaducidadPuntos = c.caducidad, p.EurosPorPunto = c.eurosPunto,
        p.PuntosIniciales = c.iniciales;
        const QStringList l = CuerpoCartaCliente(p, "Toledo", "Tienda Sol", hoy);
        EXPECT_EQ(l.first(), "En Toledo, a 07 de marzo de 2015");
        EXPECT_EQ(l.last(), "Tienda Sol");
        const QString todo = l.join('\n');
        // The lines are joined with line breaks, and the two fragments are searched as one text.
        // They must therefore stand in the same paragraph, one right after the other.
        EXPECT_TRUE(todo.contains(QString::fromUtf8(c.obtiene) + QString::fromUtf8(c.canje))) << todo.toStdString();
        EXPECT_TRUE(todo.contains(QString::fromUtf8(c.descuento) + QString::fromUtf8(" en su próxima compra!")))
            << todo.toStdString();
        // Compared with the flag instead of just expected, so the welcome sentence must also be
        // absent when there are no opening points.
        EXPECT_EQ(todo.contains(QString::fromUtf8("¡Además ya cuenta con 50 puntos de bienvenida! Le esperamos.")),
                  c.bienvenida);
        // The signature follows the last paragraph after two empty lines.
        EXPECT_EQ(l[l.size() - 2], "");
        EXPECT_EQ(l[l.size() - 3], "");
    }
    // The last value is the postal code. With 0 the line carries the town alone, and 5001 is
    // filled up to five digits, because the leading zero is lost in a number.
    SocioClub s{"Ana Sol", "Mayor 1", "Toledo", "Toledo", "9999000000015", 0};
    EXPECT_EQ(BloqueDireccionSocio(s)[2], "Toledo");
    s.Postal = 5001;
    EXPECT_EQ(BloqueDireccionSocio(s)[2], "05001 Toledo");
}

// ---------------------------------------------------------------------------
// The members form

class SociosClub : public EmpresaReglas {
protected:
    // Table 9 holds products, 12 families, 13 subfamilies, 16 the counters, 120 the members and
    // 121 their conditions. The parameters are reset because they are shared by the whole program
    // and an earlier test may have changed them.
    void SetUp() override {
        VKT_PREPARAR(9, 12, 13, 16, 120, 121);
        // The card's unique index, as the table check makes it.
        CrearIndicesLectura(*empresa.Conexion, Tabla(120), 120, CamposDeCatalogo(120));
        ParametrosActual() = RParametrosActual{};
        Fila(9, {{"COD", 5}, {"NOM", "Zumo naranja"}});
        Fila(12, {{"COD", 3}, {"NOM", "Bebidas"}});
        Fila(13, {{"FAM", 3}, {"SUB", 4}, {"NOM", "Zumos"}});
        // Member 1 owns the card and the D.N.I. that the tests then type on other members to
        // provoke the clash.
        Fila(120, {{"COD", 1}, {"BAR", "9999000000015"}, {"NOM", "Ana"}, {"NOMCOM", "Ana"}, {"DNI", "11111111H"},
                   {"FEC", 20150101}});
        forma = std::make_unique<TF148>();
        forma->show();
        forma->Barra1->Inicializar(false, false);
    }
    // The form goes first, while the company it works on is still open; the base class closes that
    // afterwards.
    void TearDown() override {
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    TEntrada* C(const char* n) { return forma->Controles[n]; }
    // Stands for the user typing in a field and leaving it: the value, the mark of unsaved changes
    // and the exit handler, if the field has one. The mark matters, since the form asks before
    // leaving a modified record.
    void Teclear(const char* n, const QVariant& v) {
        C(n)->SetValor(v);
        forma->Barra1->HayModificacion = true;
        if (C(n)->OnSalidaconCambio) C(n)->OnSalidaconCambio(C(n));
    }
    // Reads a code that has no row yet, which leaves the form ready for a new member, and enters
    // the name through its own exit handler.
    void Nuevo(int cod, const char* nombre) {
        forma->LeerSocio(cod);
        C("Nombre")->SetText(nombre);
        forma->NombreSalidaconCambio();
    }
    std::unique_ptr<TF148> forma;
};

TEST_P(SociosClub, LaTarjetaSeCompruebaYLaDeOtroSocioLoAbre) {
    Nuevo(2, "Luis");
    struct Caso {
        const char* tarjeta;
        const char* aviso;
    };
    // A message is recorded as its two lines joined by " / ", so one whose second line is empty
    // still ends in the separator.
    for (const Caso& c : {Caso{"9999000000018", "El Codigo de la tarjeta es incorrecto / "},
                          Caso{"1234000000015", "El Codigo de la tarjeta es incorrecto / "},
                          Caso{"999900000001", "El Codigo de la tarjeta es incorrecto / Deberá tener 13 caracteres"}}) {
        avisos.Mensajes.clear();
        Teclear("Barras", c.tarjeta);
        EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8(c.aviso)}) << c.tarjeta;
        // A refused number is also wiped from the field, so it cannot reach the save.
        EXPECT_EQ(C("Barras")->Text(), "") << c.tarjeta;
    }
    avisos.Mensajes.clear();
    Teclear("Barras", "9999000000022");
    EXPECT_EQ(C("Barras")->Text(), "9999000000022");
    EXPECT_TRUE(avisos.Mensajes.isEmpty());

    // Another member's card: with nothing typed it opens that member at once.
    forma->Barra1->Inicializar(false, false);
    Nuevo(3, "Eva");
    // The mark is taken off by hand and the card is set without Teclear, which would put it back.
    // This is the case of a user who has entered nothing worth keeping.
    forma->Barra1->HayModificacion = false;
    C("Barras")->SetValor("9999000000015");
    C("Barras")->OnSalidaconCambio(C("Barras"));
    EXPECT_TRUE(avisos.Preguntas.empty());
    EXPECT_EQ(C("Codigo")->Valor().toInt(), 1);
    EXPECT_EQ(C("Nombre")->Text().trimmed(), "Ana");

    // With unsaved changes it asks first; No keeps the screen.
    forma->Barra1->Inicializar(false, false);
    Nuevo(4, "Pablo");
    // Answers No to the question that follows. The form stays on member 4, and the card that
    // belongs to Ana is removed from the field.
    avisos.Respuesta = false;
    Teclear("Barras", "9999000000015");
    ASSERT_EQ(avisos.Preguntas.size(), 1u);
    EXPECT_EQ(avisos.Preguntas[0].Linea1, QString::fromUtf8("El registro se ha modificado pero no se ha realizado la grabación"));
    EXPECT_EQ(C("Codigo")->Valor().toInt(), 4);
    EXPECT_EQ(C("Barras")->Text(), "");
}

TEST_P(SociosClub, ElDNIDeOtroSocioPreguntaAntes) {
    Nuevo(2, "Luis");
    avisos.Respuesta = false;
    // Unlike the card, a repeated D.N.I. is no error: the form asks whether to open the other
    // member. No leaves the new one on screen, and Yes goes to member 1.
    Teclear("DNI", "11111111H");
    ASSERT_EQ(avisos.Preguntas.size(), 1u);
    EXPECT_EQ(avisos.Preguntas[0].Linea1, "Hay un cliente con el mismo D.N.I.");
    EXPECT_EQ(C("Codigo")->Valor().toInt(), 2);
    avisos.Respuesta = true;
    Teclear("DNI", "11111111H");
    EXPECT_EQ(C("Codigo")->Valor().toInt(), 1);
}

TEST_P(SociosClub, UnaTarjetaTieneUnSoloTitular) {
    Nuevo(2, "Luis");
    Teclear("Barras", "9999000000022");
    C("FechaAlta")->SetValor(20150301);
    // Meanwhile another workstation gives that card to a member of its own.
    Fila(120, {{"COD", 9}, {"BAR", "9999000000022"}, {"NOM", "Otro"}, {"NOMCOM", "Otro"}, {"FEC", 20150301}});
    // The card was free when it was typed, so the check on leaving the field is not enough and the
    // save must look again. It then writes nothing and names the card and its holder.
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_EQ(Contar(120, "COD = 2"), 0);
    ASSERT_FALSE(avisos.Mensajes.isEmpty());
    EXPECT_EQ(avisos.Mensajes.last(), "No se ha podido grabar el registro / La tarjeta 9999000000022 pertenece al cliente 9");
    // Once the other member is gone, the same screen saves without typing anything again, which
    // shows that the refused save lost none of the data.
    Insertar("DELETE FROM " + Tabla(120) + " WHERE COD = 9", {});
    EXPECT_TRUE(forma->Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(Filas("SELECT NOMCOM FROM " + Tabla(120) + " WHERE COD = 2")[0][0].toString().trimmed(), "Luis");
}

// Two workstations saving two members with one card on the server: the
// other's save holds the card while this one saves; this one waits its turn,
// then is told whose card it is, and the card keeps one holder. The engine's
// unique index on the card refuses a second holder whatever writes it.
TEST_P(SociosClub, DosPuestosGrabandoLaMismaTarjeta) {
    if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs two connections to the server";
    // The counter's row must exist before the thread starts, because an UPDATE that finds no row
    // would hold nothing and nobody would wait.
    Fila(16, {{"COD", 2}, {"POS", 41}});
    Nuevo(2, "Luis");
    Teclear("Barras", "9999000000022");
    C("FechaAlta")->SetValor(20150301);
    const auto s = ServidorFirebirdPruebas();
    // Base and table names are copied here, so that the thread does not call into the fixture
    // while the main thread is using it.
    const QString base = empresa.Conexion->Base(), contador = Tabla(16), socios = Tabla(120);
    std::promise<void> dentro;
    // The other workstation's member save: the counter's row first, as
    // this form's, then its member; committed a moment later.
    std::thread otro([&, base, contador, socios] {
        // The connection is created in the thread that uses it and belongs to it alone, as a
        // second workstation's would.
        auto con = db::TConexion::Firebird(base, s.Usuario, s.Clave);
        con->IniciarTransaccion();
        // Setting POS to itself changes no number but holds the row until the transaction ends,
        // and that is what makes the other save wait.
        con->Ejecutar("UPDATE " + contador + " SET POS = POS WHERE COD = 2");
        con->Ejecutar("INSERT INTO " + socios +
                      " (COD, BAR, NOM, NOMCOM, FEC) VALUES (9, '9999000000022', 'Otro', 'Otro', 20150301)");
        dentro.set_value();
        // Long enough for the main thread to start its save and run into the held row.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        con->Confirmar();
    });
    // The save may not start before the other one holds the counter and has inserted its member.
    // Otherwise this workstation could win the card.
    dentro.get_future().wait();
    avisos.Mensajes.clear();
    // An EXPECT and not an ASSERT: leaving the test before the join would destroy a running thread
    // and end the program.
    EXPECT_FALSE(forma->Barra1->Grabacion());
    otro.join();
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"No se ha podido grabar el registro / La tarjeta 9999000000022 pertenece al cliente 9"});
    EXPECT_EQ(Contar(120, "BAR = '9999000000022'"), 1);
    EXPECT_EQ(C("Nombre")->Text().trimmed(), "Luis");  // what was typed stays
    // Written past the form, a second holder is the engine's refusal.
    const auto otroPuesto = OtroPuesto();
    // The insert goes straight to the table with a free member code, so the unique index on BAR is
    // what refuses it.
    EXPECT_THROW(otroPuesto->Ejecutar("INSERT INTO " + socios +
                                      " (COD, BAR, NOM, NOMCOM, FEC) VALUES (10, '9999000000022', 'X', 'X', 20150301)"),
                 db::ErrorBD);
}

TEST_P(SociosClub, CondicionesConSuTextoYLaTarjetaCopiada) {
    forma->LeerSocio(1);
    // Article before family.
    forma->Barra2->NuevoDetalle(false);
    // The line gets both a family and an article. The text names the article alone, and
    // Obligatorio takes the 2 points per euro just entered.
    C("PuntosEuro")->SetValor(2);
    C("Familia")->SetValor(3);
    C("Producto")->SetValor(5);
    forma->FamiliaSalidaconCambio();
    EXPECT_EQ(C("Texto")->Text(), "ART: 5 Zumo naranja");
    EXPECT_EQ(C("Obligatorio")->Valor().toDouble(), 2);
    // Family and subfamily.
    forma->Barra2->NuevoDetalle(false);
    // Points per unit are enough for a line to be kept. With no article, the text is built from
    // the family and the subfamily.
    C("PuntosUnidad")->SetValor(3);
    C("Familia")->SetValor(3);
    C("Subfamilia")->SetValor(4);
    forma->SubfamiliaSalidaconCambio();
    EXPECT_EQ(C("Texto")->Text(), "FAM: 3 Bebidas - SUB: 4 Zumos");
    // A line without points is never stored.
    forma->Barra2->NuevoDetalle(false);
    C("Familia")->SetValor(3);
    forma->FamiliaSalidaconCambio();
    EXPECT_EQ(C("Texto")->Text(), "FAM: 3 Bebidas");
    // Starting a new line stores the one before it, so two are stored while the third is still on
    // screen. The NuevoDetalle that follows drops it for having no points, and the save ends with
    // two rows.
    EXPECT_EQ(forma->Barra1->FicheroDetalle[1]->RecordCount(), 2);
    forma->Barra2->NuevoDetalle(false);

    // Marks the calculation by line. Without the mark, a member with conditions makes the save
    // stop at a question, as the next test shows.
    C("CalculoPorLinea")->SetText("*");
    Teclear("Barras", "9999000000022");
    ASSERT_TRUE(forma->Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
    const auto f = Filas("SELECT BAR, TXT FROM " + Tabla(121) + " WHERE COD = 1 ORDER BY LIN");
    ASSERT_EQ(f.size(), 2u);
    // The card was typed after the lines had been entered, so the save must copy it to the
    // conditions already there.
    for (const auto& r : f) EXPECT_EQ(r[0].toString().trimmed(), "9999000000022");
    EXPECT_EQ(f[0][1].toString().trimmed(), "ART: 5 Zumo naranja");
}

TEST_P(SociosClub, CondicionesSinCalculoPorLineaPreguntan) {
    // The condition goes straight to the table while the member has no mark for the calculation by
    // line, the combination the save asks about.
    Fila(121, {{"COD", 1}, {"LIN", 1}, {"BAR", "9999000000015"}, {"FAM", 3}, {"PUNEUR", 1}, {"TXT", "FAM: 3 Bebidas"}});
    forma->LeerSocio(1);
    // No stops the save. Further down, Yes lets the same record through unchanged, so the question
    // is a warning and not a ban.
    avisos.Respuesta = false;
    forma->Barra1->HayModificacion = true;
    EXPECT_FALSE(forma->Barra1->Grabacion());
    ASSERT_FALSE(avisos.Preguntas.empty());
    EXPECT_EQ(avisos.Preguntas.back().Linea1, "Tiene indicado condiciones Especiales, y no se ha marcado");
    avisos.Respuesta = true;
    EXPECT_TRUE(forma->Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
}

// Function 6 asks the documents before the writes and prints after the commit.
TEST_P(SociosClub, LaImpresionSePreguntaAntesYSeHaceTrasGrabar) {
    Nuevo(2, "Luis");
    C("FechaAlta")->SetValor(20150301);
    Teclear("Barras", "9999000000022");
    avisos.Mensajes.clear();
    // Function 6 saves and prints. Without a printer for the cards it stops before saving, so no
    // member is left stored without the printout that was asked for.
    forma->Barra1Funcion(6);
    EXPECT_EQ(avisos.Mensajes.value(0),
              QString::fromUtf8("No se ha configurado la impresora de impresión de tarjetas de fidelización / "
                                "Deberá configurarla en parámetros"));
    EXPECT_EQ(Contar(120, "COD = 2"), 0);
    ParametrosActual().NomImpresoraTarjetaFidelizacion = "Tarjetas";
    // Starts at -1 to tell a question that was never asked from one asked with 0 members stored.
    int vistas = -1, impreso = 0;
    // Replaces the dialog and counts the rows at the moment of asking. The count must be 0, for a
    // question asked during the writes would keep a transaction open while the user thinks.
    forma->PreguntarImpresion = [&] {
        vistas = Contar(120, "COD = 2");
        return 3;
    };
    // Receives the 3 chosen in the question. The row must already be there, as a printed card
    // cannot be undone if the save fails.
    forma->Imprimir = [&](int tipo) {
        impreso = tipo;
        EXPECT_EQ(Contar(120, "COD = 2"), 1);  // committed already
    };
    forma->Barra1Funcion(6);
    EXPECT_EQ(vistas, 0);
    EXPECT_EQ(impreso, 3);
    EXPECT_EQ(Contar(120, "COD = 2"), 1);
}

VKT_MOTORES(SociosClub);

// ---------------------------------------------------------------------------
// Manual points

class PuntosManuales : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(120, 122);
        ParametrosActual() = RParametrosActual{};
    }
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
};

TEST_P(PuntosManuales, ElImporteDaLosPuntosYElParametroNoCambia) {
    TF150 f;
    f.show();
    f.Barra1->Inicializar(false, false);
    // The card field has to be open for typing as soon as the bar is initialised, since the manual
    // points window starts from it.
    EXPECT_TRUE(f.Controles["ClienteClub"]->isEnabled());
    EXPECT_TRUE(f.Controles["ClienteClub"]->isVisible());
    EXPECT_FALSE(f.Controles["ClienteClub"]->isHidden());
    struct Caso {
        double porEuro, importe;
        int puntos;
    };
    // The same sums as PuntosDeImporte, now through the window. With a rate of 0 the points are
    // counted at 1 per euro, but the 0 itself must stay in the parameters.
    for (const Caso& c : {Caso{2, 12.99, 24}, Caso{2, -5.50, -10}, Caso{0, 7.80, 7}}) {
        ParametrosActual().PuntosPorEuro = c.porEuro;
        f.Controles["Importe"]->SetValor(c.importe);
        f.ImporteSalidaconCambio();
        EXPECT_EQ(f.Controles["Puntos"]->Valor().toInt(), c.puntos) << c.importe;
        EXPECT_EQ(ParametrosActual().PuntosPorEuro, c.porEuro);
    }
}

VKT_MOTORES(PuntosManuales);

// ---------------------------------------------------------------------------
// Automatic assignment

class AsignacionAutomatica : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(9, 120, 122, 407, 408);
        // The members differ in what the criteria look at: birth date, sex and card. Eva has no
        // birth date, member 4 has no card and Luis was born on a 29 February.
        Socio(1, "9999000000015", "Ana", 19850517, 2);
        Socio(2, "9999000000022", "Luis", 19900229, 1);
        Socio(3, "9999000000039", "Eva", 0, 2);
        Socio(4, "", "Sin tarjeta", 19850510, 2);
        Socio(5, "9999000000046", "Pablo", 19701220, 1);
        Fila(9, {{"COD", 1}, {"NOM", "Pan"}, {"FAM", 7}, {"SUBFAM", 1}});
        Fila(9, {{"COD", 2}, {"NOM", "Vino"}, {"FAM", 8}, {"SUBFAM", 1}});
        // Ana: 20 + 15 in the period, one line of family 7; Luis: a return;
        // Eva: bought on 28/02 only; a card without member; Pablo last, 50.
        Tique(1, 20150210, "9999000000015", 20, {{1, 1, 12}, {2, 2, 8}});
        Tique(2, 20150301, "9999000000015", 15, {{1, 2, 15}});
        // A return: Luis has a ticket in the period but a negative total, so he counts as having
        // bought when dates are asked for and not when amounts are.
        Tique(3, 20150305, "9999000000022", -30, {{1, 2, -30}});
        Tique(4, 20150228, "9999000000039", 10, {{1, 2, 10}});
        // No member holds this card, and its 99 is the highest total of all. A selection from 90
        // euros must therefore come out empty.
        Tique(5, 20150220, "9999000000999", 99, {{1, 1, 99}});
        Tique(6, 20150315, "9999000000046", 50, {{1, 2, 50}});
        Tique(7, 20150316, "", 70, {{1, 1, 70}});
    }
    void Socio(int cod, const char* bar, const char* nom, int nac, int sexo) {
        Fila(120, {{"COD", cod}, {"BAR", bar}, {"NOMCOM", nom}, {"NAC", nac}, {"SEXO", sexo}, {"FEC", 20150101}});
    }
    // Writes the ticket's header in 407 and its lines in 408. The date is repeated on the lines,
    // because the selections by family add up lines within a period.
    void Tique(int cod, int fec, const char* club, double tot, std::vector<std::tuple<int, int, double>> lineas) {
        Fila(407, {{"TIE", 1}, {"ANO", 2015}, {"SER", "A"}, {"COD", cod}, {"FEC", fec}, {"CCLUB", club}, {"TOT", tot}});
        for (auto [lin, art, imp] : lineas)
            Fila(408, {{"TIE", 1}, {"ANO", 2015}, {"SER", "A"}, {"COD", cod}, {"LIN", lin}, {"FEC", fec}, {"ART", art},
                       {"CAN", 1}, {"NETLIN", imp}, {"TOT", imp}});
    }
    // Writes the selection as "1=35,3=10". A member whose amount is 0, as in selections without
    // purchases, shows the code alone.
    static QString Codigos(const std::vector<SocioSeleccionado>& l) {
        QStringList r;
        for (const auto& s : l) r << QString::number(s.Codigo) + (s.Importe != 0 ? "=" + QString::number(s.Importe) : "");
        return r.join(',');
    }
};

TEST_P(AsignacionAutomatica, Selecciones) {
    struct Caso {
        const char* nombre;
        std::function<void(CriteriosClub&)> criterios;
        const char* esperado;
    };
    // Ana's 20 and 15 explain most amounts: 35 in all, 15 in March, 12 in family 7 and 8 + 15 = 23
    // in family 8. "Sin compras desde 01/03" leaves Eva, whose ticket is of 28/02, because Luis's
    // return also counts as a ticket.
    const std::vector<Caso> casos = {
        {"todos con tarjeta", [](CriteriosClub&) {}, "1,2,3,5"},
        // Born from 31/12/1985 to 01/01/1995: Ana, of May 1985, is out.
        {"edad 20 a 30", [](CriteriosClub& c) { c.EdadInicial = 20, c.EdadFinal = 30; }, "2"},
        {"desde 20 años sin nacimiento", [](CriteriosClub& c) { c.EdadInicial = 20; }, "1,2,5"},
        {"sexo 2", [](CriteriosClub& c) { c.Sexo = 2; }, "1,3"},
        {"cumpleaños en mayo", [](CriteriosClub& c) { c.CumpleInicial = 501, c.CumpleFinal = 531; }, "1"},
        {"cumpleaños cruzando el año", [](CriteriosClub& c) { c.CumpleInicial = 1215, c.CumpleFinal = 115; }, "5"},
        {"sin compras desde 01/03", [](CriteriosClub& c) { c.FechaUltCompra = 20150301; }, "3"},
        {"periodo de marzo", [](CriteriosClub& c) { c.FecIniCompras = 20150301, c.FecFinCompras = 20150331; },
         "1=15,5=50"},
        {"importe de 30 a 40", [](CriteriosClub& c) { c.ImporteInicial = 30, c.ImporteFinal = 40; }, "1=35"},
        {"tarjeta sin socio", [](CriteriosClub& c) { c.ImporteInicial = 90; }, ""},
        {"familia 7", [](CriteriosClub& c) { c.Familia = 7; }, "1=12"},
        // Ana's lines of family 8 on two tickets; Luis's return leaves him
        // below 0; the card without member gives nothing.
        {"familia 8", [](CriteriosClub& c) { c.Familia = 8; }, "1=23,3=10,5=50"},
        {"familia 8 en marzo",
         [](CriteriosClub& c) { c.Familia = 8, c.FecIniCompras = 20150301, c.FecFinCompras = 20150331; }, "1=15,5=50"},
        {"familia 7 desde 13 euros", [](CriteriosClub& c) { c.Familia = 7, c.ImporteInicial = 13; }, ""},
        {"subfamilia 1 de todas", [](CriteriosClub& c) { c.Subfamilia = 1; }, "1=35,3=10,5=50"},
        {"familia 8, último con cumpleaños", [](CriteriosClub& c) { c.Familia = 8, c.CumpleInicial = 1201; }, "5=50"},
        {"último con cumpleaños", [](CriteriosClub& c) { c.FecIniCompras = 20150301, c.CumpleInicial = 1201; }, "5=50"},
    };
    // In the two cases of the last member, Pablo is the one selected and has the highest card with
    // purchases. His total must not be lost when no further card follows to close it.
    for (const Caso& c : casos) {
        CriteriosClub k;
        // The year is set by hand, so that ages are reckoned for 2015 whatever the day the test
        // runs.
        k.Ano = 2015;
        c.criterios(k);
        EXPECT_EQ(Codigos(CargarSociosClub(k, nullptr)), c.esperado) << c.nombre;
    }
}

TEST_P(AsignacionAutomatica, GeneracionEnCumpleanosEnUnaTransaccion) {
    Fila(122, {{"CLI", "9999000000015"}, {"LIN", 1}, {"FEC", 20150101}, {"HOR", 0}, {"PUN", 5}});
    CriteriosClub k;
    k.Ano = 2015;
    auto l = CargarSociosClub(k, nullptr);
    for (auto& s : l) s.Incluir = true;
    // The date is 0 because the fourth value is in use: with true, each line is dated on the
    // member's birthday in 2015. Four are ticked and three get a line.
    EXPECT_EQ(GenerarAsignacionPuntos(l, 0, true, 2015, 600, 50, "Cumple"), 3);  // Eva has no birth date
    const auto f = Filas("SELECT CLI, LIN, FEC, HOR, PUN, DES FROM " + Tabla(122) + " WHERE DES = 'Cumple' ORDER BY CLI");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0][1].toInt(), 2);  // after the card's own line
    EXPECT_EQ(f[0][2].toInt(), 20150517);
    // Luis comes second by card number, and 2015 is not a leap year.
    EXPECT_EQ(f[1][2].toInt(), 20150228);  // born on 29 February
    EXPECT_EQ(f[2][2].toInt(), 20151220);
    for (const auto& r : f) EXPECT_EQ(r[3].toInt(), 600);
    // Twice: consecutive lines of the same card.
    GenerarAsignacionPuntos(l, 20150401, false, 2015, 601, 10, "Otra");
    // Ana's lines are now 1, 2 and 3: the next number is taken from what the table holds when the
    // run starts, the previous run's line included.
    EXPECT_EQ(Filas("SELECT MAX(LIN) FROM " + Tabla(122) + " WHERE CLI = '9999000000015'")[0][0].toInt(), 3);
    // A refused line undoes the whole run.
    const int antes = Contar(122);
    // The table now refuses the insert for Pablo's card alone. The lines of the other three
    // members must disappear with his.
    RechazarEscritura(122, "INSERT", "NEW.CLI = '9999000000046'");
    EXPECT_ANY_THROW(GenerarAsignacionPuntos(l, 20150402, false, 2015, 602, 10, "Fallida"));
    EXPECT_EQ(Contar(122), antes);
}

// A concept holding "ÿ" is stored whole with the hour and points as given;
// on Firebird, a line another workstation's save holds (not yet committed)
// is its line: the assignment takes the next one and both read back whole.
// On desktop tables another workstation holding the file's write lock for
// 300 ms is waited for, and no line is passed for it.
TEST_P(AsignacionAutomatica, ConceptoEnteroYLineasDeOtroPuesto) {
    CriteriosClub k;
    k.Ano = 2015;
    auto l = CargarSociosClub(k, nullptr);
    for (auto& s : l) s.Incluir = true;
    ASSERT_FALSE(l.empty());
    const bool firebird = GetParam() != MotorPrueba::Escritorio;
    std::shared_ptr<db::TConexion> otro;
    std::thread escritorio;
    if (firebird) {
        otro = OtroPuesto();
        otro->Conectar();
        otro->IniciarTransaccion();
        for (const auto& s : l)
            otro->Ejecutar("INSERT INTO " + Tabla(122) + " (CLI, LIN, FEC, DES, HOR, PUN) VALUES (?, 1, ?, ?, ?, ?)",
                           {s.Tarjeta, 20150301, "Del otro puesto", 5, 7.0});
    } else {
        // A second connection to the same desktop file, which SQLite lets just one connection
        // write at a time.
        otro = db::TConexion::SQLite(empresa.Carpeta.Fichero("EMP") + "/" + db::TConexion::FicheroEscritorio);
        std::promise<void> dentro;
        escritorio = std::thread([&] {
            otro->IniciarTransaccion();
            otro->Ejecutar("INSERT INTO " + Tabla(122) + " (CLI, LIN, FEC, DES) VALUES ('OTRA', 1, 20150301, 'Otro')");
            dentro.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            otro->Deshacer();
        });
        // The assignment begins once the file is really held. Otherwise it could finish before
        // there was anything to wait for.
        dentro.get_future().wait();
    }
    const QString concepto = QString::fromUtf8("Regalo Maÿor");
    // On Firebird the other transaction is still open during this call and is committed
    // afterwards, so the run has to succeed without waiting for its end.
    EXPECT_EQ(GenerarAsignacionPuntos(l, 20150401, false, 2015, 601, 10, concepto), int(l.size()));
    if (escritorio.joinable()) escritorio.join();
    else if (otro) otro->Confirmar();
    for (const auto& s : l) {
        const auto f = Filas("SELECT LIN, FEC, DES, HOR, PUN FROM " + Tabla(122) + " WHERE CLI = ? ORDER BY LIN",
                             {s.Tarjeta});
        // On Firebird both lines remain, the other's as 1 and this one as 2. On desktop tables the
        // other's insert was undone, which leaves one.
        ASSERT_EQ(f.size(), firebird ? 2u : 1u) << s.Tarjeta.toStdString();
        const QVariantList& nuestra = f.back();
        EXPECT_EQ(nuestra[0].toInt(), firebird ? 2 : 1);
        EXPECT_EQ(nuestra[1].toInt(), 20150401);
        EXPECT_EQ(nuestra[2].toString().trimmed(), concepto);
        EXPECT_EQ(nuestra[3].toInt(), 601);
        EXPECT_EQ(nuestra[4].toDouble(), 10.0);
        if (!firebird) continue;
        EXPECT_EQ(f[0][2].toString().trimmed(), "Del otro puesto");
        EXPECT_EQ(f[0][3].toInt(), 5);
        EXPECT_EQ(f[0][4].toDouble(), 7.0);
    }
}

// The window: its bar, criteria, assignment and grid one under another,
// each field inside its group, and the criteria read from what was typed
// (the sex as typed, the file's own numbering).
TEST_P(AsignacionAutomatica, VentanaApiladaYSusCriterios) {
    TF150A f;
    f.show();
    // Positions are final once the pending layout events have been handled, and the measurements
    // below depend on them.
    QApplication::processEvents();
    QGroupBox* criterios = nullptr;
    QGroupBox* asignacion = nullptr;
    // A group with any title but "Asignación" is taken for the criteria, so a third group in the
    // window would need this search changed.
    for (QGroupBox* g : f.findChildren<QGroupBox*>())
        (g->title() == QString::fromUtf8("Asignación") ? asignacion : criterios) = g;
    ASSERT_TRUE(criterios && asignacion);
    EXPECT_LE(f.Barra1->geometry().bottom(), criterios->y());
    EXPECT_LT(criterios->geometry().bottom(), asignacion->y());
    EXPECT_LT(asignacion->geometry().bottom(), f.Tabla1->y());
    EXPECT_TRUE(f.rect().contains(f.Tabla1->geometry()));
    for (QGroupBox* g : {criterios, asignacion})
        for (TEntrada* e : g->findChildren<TEntrada*>())
            if (e->isVisible()) EXPECT_TRUE(g->rect().contains(e->geometry())) << e->objectName().toStdString();
    // Each criterion's caption, under the caption of its group: the nearest
    // group caption at its row or above it, left of it.
    const std::tuple<const char*, const char*, const char*> titulos[] = {
        {"EdadInicial", "Inicial", "Edad"},
        {"EdadFInal", "Final", "Edad"},
        {"FecCumpleIni", "Fecha Inicial", "Cumpleaños"},
        {"FecCumpleFin", "Fecha Final", "Cumpleaños"},
        {"FecIniCompras", "Fecha Inicial", "Importe de Compra en un periodo"},
        {"FecFinCompras", "Fecha Final", "Importe de Compra en un periodo"},
        {"ImporteInicial", "Importe Inicial", "Importe de Compra en un periodo"},
        {"ImporteFinal", "Importe Final", "Importe de Compra en un periodo"},
        {"Familia", "Familia", "Compra de productos"},
        {"Subfamilia", "Subfamilia", "Compra de productos"},
        {"FechaUltCompra", "Fecha", "Sin Compras desde"}};
    for (const auto& [campo, titulo, grupo] : titulos) {
        TEntrada* e = f.Controles[campo];
        EXPECT_EQ(e->Titulo(), QString::fromUtf8(titulo)) << campo;
        const QLabel* cabeza = nullptr;
        // Among the labels placed directly in the group, it takes those that end left of the field
        // and start no more than 4 pixels below its top, and keeps the lowest. The caption inside
        // a field has another parent and does not count.
        for (const QLabel* l : criterios->findChildren<QLabel*>())
            if (l->parentWidget() == criterios && l->geometry().right() < e->x() && l->y() <= e->y() + 4 &&
                (!cabeza || l->y() > cabeza->y()))
                cabeza = l;
        ASSERT_NE(cabeza, nullptr) << campo;
        EXPECT_EQ(cabeza->text(), QString::fromUtf8(grupo)) << campo;
    }
    // The picture is saved when VKT_CAPTURAS names a folder, and a normal run writes none.
    if (!qEnvironmentVariableIsEmpty("VKT_CAPTURAS"))
        f.grab().save(QDir(qEnvironmentVariable("VKT_CAPTURAS")).filePath("tf150a.png"));
    for (const auto& [campo, valor] : std::vector<std::pair<const char*, QVariant>>{
             {"EdadInicial", 20}, {"EdadFInal", 30}, {"Sexo", 2}, {"FecCumpleIni", 501}, {"FecCumpleFin", 531},
             {"FecIniCompras", 20150301}, {"FecFinCompras", 20150331}, {"ImporteInicial", 30.5},
             {"ImporteFinal", 40}, {"Familia", 7}, {"Subfamilia", 1}})
        f.Controles[campo]->SetValor(valor);
    const CriteriosClub c = f.Criterios();
    // Compared as a list in a fixed order. The 0 at the end is the date without purchases, which
    // was not typed and must come through as no limit.
    EXPECT_EQ(std::vector<int>({c.EdadInicial, c.EdadFinal, c.Sexo, c.CumpleInicial, c.CumpleFinal, c.FecIniCompras,
                                c.FecFinCompras, c.Familia, c.Subfamilia, c.FechaUltCompra}),
              std::vector<int>({20, 30, 2, 501, 531, 20150301, 20150331, 7, 1, 0}));
    EXPECT_DOUBLE_EQ(c.ImporteInicial, 30.5);
    EXPECT_DOUBLE_EQ(c.ImporteFinal, 40);
    EXPECT_EQ(c.Ano, QDate::currentDate().year());
}

// The window by keys over three members who bought in February and March
// (Luis's return leaves him out): F5 lists them unticked, F12 ticks them,
// Space on the second row unticks that member (by his code, whatever the
// order), a click on "Nombre" sorts by name and the order stays through F12,
// and F1 writes the points of the ticked members only, which the manual
// points window then shows.
TEST_P(AsignacionAutomatica, PorTeclasMarcaOrdenaYGeneraSoloLosMarcados) {
    // Renamed to Zoe, the first member by code becomes the last by name, so the two orders cannot
    // be confused.
    Insertar("UPDATE " + Tabla(120) + " SET NOMCOM = 'Zoe' WHERE COD = 1", {});
    // The window frees itself when it closes after the generation.
    QPointer<TF150A> forma(new TF150A);
    // The reference is good while the window lives. After the generation the code goes through
    // forma, which turns null when the window is destroyed.
    TF150A& f = *forma;
    f.show();
    QApplication::processEvents();
    f.Controles["FecIniCompras"]->SetValor(20150201);
    f.Controles["FecFinCompras"]->SetValor(20150331);
    TTabla* g = f.Tabla1;
    // Joins one column from top to bottom: 0 is the member's code, 2 the name and 5 the mark. For
    // three unticked rows that gives ",,".
    const auto columna = [g](int c) {
        QStringList r;
        for (int i = 0; i < g->NumeroFilas(); ++i) r << g->TextoCelda(i, c).trimmed();
        return r.join(',');
    };
    // Looks for a visible window with that label, the way to notice a progress window that was
    // left open.
    const auto abierta = [](const QString& texto) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                for (QLabel* l : w->findChildren<QLabel*>())
                    if (l->text() == texto) return true;
        return false;
    };
    g->setFocus();
    QTest::keyClick(g, Qt::Key_F5);
    EXPECT_FALSE(abierta("Cargando clientes....")) << "the progress window stays open";
    EXPECT_EQ(columna(0), "1,3,5");
    EXPECT_EQ(columna(5), ",,");
    QTest::keyClick(g, Qt::Key_F12);
    EXPECT_EQ(columna(5), "*,*,*");
    // The second row, Eva (3).
    g->setFocus();
    // The first row is made current and Down moves to the second, so the key acts on a known
    // member.
    g->setCurrentIndex(g->model()->index(0, 0));
    QTest::keyClick(g, Qt::Key_Down);
    ASSERT_EQ(g->currentIndex().row(), 1);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(columna(5), "*,,*");
    // By name: Eva, Pablo, Zoe; Space on the first row now is Eva again.
    QHeaderView* titulos = g->horizontalHeader();
    // The click lands five pixels inside the title of column 2, away from the border that would
    // resize it.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(titulos->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(columna(2), "Eva,Pablo,Zoe");
    // The marks travelled with their members: Eva, unticked as the second row, is now first and
    // still unticked.
    EXPECT_EQ(columna(5), ",*,*");
    // F12 turns each mark round instead of ticking all: ",*,*" becomes "*,," and the second press
    // brings it back.
    QTest::keyClick(g, Qt::Key_F12);
    EXPECT_EQ(columna(2), "Eva,Pablo,Zoe");
    EXPECT_EQ(columna(5), "*,,");
    QTest::keyClick(g, Qt::Key_F12);
    EXPECT_EQ(columna(5), ",*,*");
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 0));
    // Two presses of Space tick and untick the same member, so the key must leave the current row
    // where it is. If it moved on, the second press would change Pablo.
    QTest::keyClick(g, Qt::Key_Space);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(columna(5), ",*,*");
    EXPECT_EQ(columna(0), "3,5,1");

    f.activateWindow();
    // Typed keys go to the widget with the focus, and there is none for sure until the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Controles["PuntosAsignar"]->Foco();
    QTest::keyClicks(QApplication::focusWidget(), "25");
    f.Controles["Concepto"]->Foco();
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8("CAMPAÑA"));
    // F1 is pressed with the cursor still in the concept, so the text just typed must be taken
    // without leaving the field first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("|").toStdString();
    // The window may already be destroyed or just closed and waiting to be, and both are accepted.
    EXPECT_TRUE(!forma || !forma->isVisible()) << "the window closes after the generation";
    const auto l = Filas("SELECT CLI, PUN, DES FROM " + Tabla(122) + " ORDER BY CLI");
    // Ana and Pablo get 25 points each. Eva was listed but not ticked, so she has no line.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0][0].toString().trimmed(), "9999000000015");
    EXPECT_EQ(l[1][0].toString().trimmed(), "9999000000046");
    for (const auto& r : l) EXPECT_EQ(r[1].toInt(), 25);

    // The manual points window shows Pablo's line.
    TF150 m;
    m.show();
    m.Barra1->Inicializar(false, false);
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.Controles["ClienteClub"]->Foco();
    QTest::keyClicks(QApplication::focusWidget(), "9999000000046");
    // Return leaves the card field, and that is what loads the card's lines into the grid, where
    // column 2 shows the concept.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QStringList lineas;
    for (int i = 0; i < m.Tabla1->NumeroFilas(); ++i) lineas << m.Tabla1->TextoCelda(i, 2).trimmed();
    EXPECT_EQ(lineas, QStringList{QString::fromUtf8("CAMPAÑA")});
    // Frees the window if its own deletion has not happened yet. If it has, the pointer is null
    // and deleting it does nothing.
    delete forma.data();
}

// A load that fails closes its progress window and says why; a user without
// the right to save manual points writes none.
TEST_P(AsignacionAutomatica, LaCargaFallidaCierraSuVentanaYSinDerechoNoSeGraba) {
    TF150A f;
    f.show();
    f.Controles["FecIniCompras"]->SetValor(20150201);
    // The ticket lines are gone, and the family criterion below needs them, so the load is bound
    // to fail.
    Insertar("DROP TABLE " + Tabla(408), {});
    f.Controles["Familia"]->SetValor(7);
    f.Barra1Funcion(5);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            for (QLabel* l : w->findChildren<QLabel*>()) EXPECT_NE(l->text(), "Cargando clientes....");
    ASSERT_EQ(avisos.Mensajes.size(), 1);
    // Just the beginning is compared, as the rest is the reason given by the database and changes
    // with the engine.
    EXPECT_TRUE(avisos.Mensajes[0].startsWith("No se han podido cargar los clientes / ")) << avisos.Mensajes[0].toStdString();
    EXPECT_EQ(f.Tabla1->NumeroFilas(), 0);

    // The list is put into the grid directly, since a load can no longer work: one ticked member
    // with a card, which would be enough to generate points.
    f.MostrarLista({{1, "Ana", "9999000000015", true, 0, 19850517}});
    f.Controles["PuntosAsignar"]->SetValor(10);
    f.Controles["Concepto"]->SetText("Regalo");
    avisos.Mensajes.clear();
    // User 7 may not save manual points (data file 45013 of the common
    // database).
    empresa.App->HayVKTComun = true;
    empresa.App->NumeroUsuario = 7;
    const auto comun = empresa.CrearOtraAplicacion(45, "COM");
    using T = db::TipoDato;
    empresa.CrearTablaOtra(45, 13,
                           {Columna("USU", T::Entero, 0, 1), Columna("PRO", T::Texto, 6, 2), Columna("FIC", T::Entero, 0, 3),
                            Columna("GRA", T::Texto, 1), Columna("BOR", T::Texto, 1)});
    // The row belongs to user 7 and data file 122, the manual points, with its mark in GRA, the
    // saving right.
    comun->Ejecutar("INSERT INTO COM013 (USU, PRO, FIC, GRA, BOR) VALUES (7, 'VKTGES', 122, '*', '')");
    // Concept, points and a ticked member are all there, so the missing right is the one thing
    // left to stop the generation.
    f.Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes, QStringList{"No tiene permiso para grabar en este fichero / Consulte con el administrador del sistema"});
    EXPECT_EQ(Contar(122), 0);
}

VKT_MOTORES(AsignacionAutomatica);

// ---------------------------------------------------------------------------
// Data-collection sheets

class HojasTomaDatos : public EmpresaReglas {
protected:
    void SetUp() override { VKT_PREPARAR(16, 120); }
    int Contador() {
        // The sheets use the counter in row 2, the same one the members form touches when it
        // saves. A result of -1 means that the row does not exist yet.
        const auto f = Filas("SELECT POS FROM " + Tabla(16) + " WHERE COD = 2");
        return f.empty() ? -1 : f[0][0].toInt();
    }
};

TEST_P(HojasTomaDatos, CadaHojaTomaSuNumero) {
    TF149 f;
    QStringList impresas;
    f.ImprimirHoja = [&](const QString& t) { impresas << t; };
    // The table starts without the row: the first sheet creates the counter and gets number 1.
    EXPECT_EQ(f.ImprimirHojas(1, nullptr), 1);
    EXPECT_EQ(impresas, QStringList{NumeroTarjetaClub(1)});
    EXPECT_EQ(Contador(), 1);
    Insertar("UPDATE " + Tabla(16) + " SET POS = 41 WHERE COD = 2", {});
    impresas.clear();
    EXPECT_EQ(f.ImprimirHojas(3, nullptr), 3);
    EXPECT_EQ(impresas, (QStringList{NumeroTarjetaClub(42), NumeroTarjetaClub(43), NumeroTarjetaClub(44)}));
    EXPECT_EQ(Contador(), 44);
    Insertar("UPDATE " + Tabla(16) + " SET POS = 41 WHERE COD = 2", {});
    // The function is asked before each sheet with its position, and true stops the run. Stopping
    // at the third gives two sheets and a counter of 43, so no number is spent on a sheet that is
    // not printed.
    EXPECT_EQ(f.ImprimirHojas(3, [](int hoja) { return hoja == 3; }), 2);
    EXPECT_EQ(Contador(), 43);
}

// A card number a member already holds (typed by hand in the members
// window) is never printed on a sheet: the counter passes over it.
TEST_P(HojasTomaDatos, LasHojasSaltanLasTarjetasDeLosSocios) {
    Fila(16, {{"COD", 2}, {"POS", 41}});
    // Members hold 42 and 44, which lie ahead of the counter, and 40, which is behind it and must
    // make no difference.
    for (const auto& [cod, n] : {std::pair{1, 42}, std::pair{2, 44}, std::pair{3, 40}})
        Fila(120, {{"COD", cod}, {"BAR", NumeroTarjetaClub(n)}, {"NOM", "Socio"}, {"NOMCOM", "Socio"}, {"FEC", 20150301}});
    TF149 f;
    QStringList impresas;
    f.ImprimirHoja = [&](const QString& t) { impresas << t; };
    EXPECT_EQ(f.ImprimirHojas(3, nullptr), 3);
    // From 41 the numbers tried are 42 to 46. The two taken ones are passed over, so three sheets
    // move the counter by five.
    EXPECT_EQ(impresas, (QStringList{NumeroTarjetaClub(43), NumeroTarjetaClub(45), NumeroTarjetaClub(46)}));
    EXPECT_EQ(Contador(), 46);
}

// Another workstation holding the counter: this one never gets its number,
// waits for it through its attempts and is refused only when they are spent
// (told that another workstation is writing); once the other commits it
// takes the next number.
TEST_P(HojasTomaDatos, ElContadorQueOtroPuestoRetieneSeEsperaYLuegoSeRehusa) {
    if (GetParam() == MotorPrueba::Escritorio) GTEST_SKIP() << "one workstation on a desktop file";
    Fila(16, {{"COD", 2}, {"POS", 41}});
    const auto otro = OtroPuesto();
    int suyo = 0;
    {
        db::Transaccion tr(*otro);
        // The increment stays uncommitted while this block lasts, so the row is held and the
        // number 42 is seen by the other workstation alone.
        otro->Ejecutar("UPDATE " + Tabla(16) + " SET POS = POS + 1 WHERE COD = 2");
        suyo = otro->LeerFilas("SELECT POS FROM " + Tabla(16) + " WHERE COD = 2")[0][0].toInt();
        QString motivo;
        try {
            // Must end in an error with its own message and never in a number: returning 42 here
            // would print the other workstation's card twice.
            TomarNumeroHoja();
        } catch (const db::ErrorBD& e) {
            motivo = e.Mensaje();
        }
        EXPECT_EQ(motivo, kOtroPuestoGrabando);
        tr.Confirmar();
    }
    EXPECT_EQ(suyo, 42);
    // After the commit the counter reads 42 and the next number is 43. The refused attempts used
    // up none.
    EXPECT_EQ(TomarNumeroHoja(), 43);
}

// On the server, each workstation on its own connection and thread.
class HojasDosPuestos : public HojasTomaDatos {
protected:
    void SetUp() override {
        if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs two connections to the server";
        HojasTomaDatos::SetUp();
        // The base SetUp may skip as well, and then there is no table to put the counter in.
        if (IsSkipped()) return;
        Fila(16, {{"COD", 2}, {"POS", 41}});
    }
    // The other workstation: on a connection of its own, runs Trabajo in
    // one transaction, says so, and commits Espera milliseconds later.
    std::thread OtroPuestoRetiene(std::function<void(db::TConexion&)> Trabajo, int Espera, std::promise<void>& dentro) {
        const auto s = ServidorFirebirdPruebas();
        const QString base = empresa.Conexion->Base();
        // Everything is copied into the thread except dentro, which is shared by reference. The
        // caller must keep it alive until the signal has been given.
        return std::thread([=, &dentro] {
            auto con = db::TConexion::Firebird(base, s.Usuario, s.Clave);
            con->IniciarTransaccion();
            Trabajo(*con);
            dentro.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(Espera));
            con->Confirmar();
        });
    }
    // Two sheets printed while the other workstation holds Trabajo open
    // for 300 ms: how many were printed, and their numbers in order.
    std::pair<int, QStringList> DosHojasMientrasOtroRetiene(std::function<void(db::TConexion&)> Trabajo) {
        std::promise<void> dentro;
        std::thread otro = OtroPuestoRetiene(std::move(Trabajo), 300, dentro);
        // From here on the other transaction has done its work and holds its rows, so the sheets
        // start against a locked counter.
        dentro.get_future().wait();
        TF149 f;
        QStringList impresas;
        f.ImprimirHoja = [&](const QString& t) { impresas << t; };
        int hechas = 0;
        // The printing is checked for exceptions so that the join below is reached in any case. An
        // exception passing it would destroy a running thread and end the program.
        EXPECT_NO_THROW(hechas = f.ImprimirHojas(2, nullptr));
        otro.join();
        return {hechas, impresas};
    }
};

// A member save held open on the other workstation holds the counter's row
// too: the sheets wait for it and print once it has committed.
TEST_P(HojasDosPuestos, LasHojasEsperanAlSocioQueOtroPuestoGraba) {
    const QString contador = Tabla(16), socios = Tabla(120);
    const auto [hechas, impresas] = DosHojasMientrasOtroRetiene([=](db::TConexion& c) {
        c.Ejecutar("UPDATE " + contador + " SET POS = POS WHERE COD = 2");
        c.Ejecutar("INSERT INTO " + socios + " (COD, BAR, NOM, NOMCOM, FEC) VALUES (9, '9999000000022', 'Otro', 'Otro', 20150301)");
    });
    EXPECT_EQ(hechas, 2);
    // The other's member has card number 2, far from the counter, so the wait costs no number and
    // the sheets get 42 and 43.
    EXPECT_EQ(impresas, (QStringList{NumeroTarjetaClub(42), NumeroTarjetaClub(43)}));
    EXPECT_EQ(Contador(), 43);
}

// The member the other workstation is saving holds the next sheet's number:
// the sheets wait for its save and pass over that number.
TEST_P(HojasDosPuestos, LasHojasSaltanLaTarjetaQueOtroPuestoGraba) {
    const QString contador = Tabla(16), socios = Tabla(120), tarjeta = NumeroTarjetaClub(42);
    const auto [hechas, impresas] = DosHojasMientrasOtroRetiene([=](db::TConexion& c) {
        c.Ejecutar("UPDATE " + contador + " SET POS = POS WHERE COD = 2");
        // The card being saved is number 42, the next one the sheets would take. It becomes
        // visible when the other commits, so the check against the members has to come after the
        // wait.
        c.Ejecutar("INSERT INTO " + socios + " (COD, BAR, NOM, NOMCOM, FEC) VALUES (9, ?, 'Otro', 'Otro', 20150301)",
                   {tarjeta});
    });
    EXPECT_EQ(hechas, 2);
    EXPECT_EQ(impresas, (QStringList{NumeroTarjetaClub(43), NumeroTarjetaClub(44)}));
    EXPECT_EQ(Contador(), 44);
}

// Two workstations printing sheets at once: both print all of theirs, and
// no number is printed twice.
TEST_P(HojasDosPuestos, DosPuestosImprimiendoALaVezNoRepitenNumero) {
    const auto s = ServidorFirebirdPruebas();
    const QString base = empresa.Conexion->Base(), contador = Tabla(16);
    std::vector<int> suyos;
    std::thread otro([&, base, contador] {
        auto con = db::TConexion::Firebird(base, s.Usuario, s.Clave);
        // Written by the thread alone and read by the test after the join, so suyos needs no lock.
        while (suyos.size() < 5) {
            try {
                con->IniciarTransaccion();
                // The update comes before the read: it holds the row, so the number read next
                // cannot be given to anybody else before the commit.
                con->Ejecutar("UPDATE " + contador + " SET POS = POS + 1 WHERE COD = 2");
                const int n = con->LeerFilas("SELECT POS FROM " + contador + " WHERE COD = 2")[0][0].toInt();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                con->Confirmar();
                // Noted after the commit, because a number whose transaction fails is undone and
                // may be given to the other workstation.
                suyos.push_back(n);
            } catch (const db::ErrorBD&) {
                // A clash over the row undoes the attempt, and the pause lets the other side
                // finish before the next try.
                con->Deshacer();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    });
    TF149 f;
    QStringList impresas;
    f.ImprimirHoja = [&](const QString& t) { impresas << t; };
    int hechas = 0;
    EXPECT_NO_THROW(hechas = f.ImprimirHojas(5, nullptr));
    otro.join();
    EXPECT_EQ(hechas, 5);
    QSet<QString> todas(impresas.begin(), impresas.end());
    for (int n : suyos) todas << NumeroTarjetaClub(n);
    // Five sheets from each side make ten different cards. A repeated number would leave the set
    // smaller.
    EXPECT_EQ(todas.size(), 10);
    for (int n = 42; n <= 51; ++n) EXPECT_TRUE(todas.contains(NumeroTarjetaClub(n))) << n;
    // 41 + 10 = 51: together the two took 42 to 51, with no gap left by the failed attempts.
    EXPECT_EQ(Contador(), 51);
}

// GoogleTest ties parameterised tests to their fixture, so this one needs its engines named
// separately even though it derives from HojasTomaDatos.
VKT_MOTORES(HojasDosPuestos);

VKT_MOTORES(HojasTomaDatos);

}  // namespace
