// The price processes of a VAT change over a company on desktop tables and
// on Firebird: the change of VAT type on the articles (TF103) and the update
// of the tariffs to the rates of the day (TF143), with their listings, their
// single transaction and the types without a rate valid today.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "masters/TF103.h"
#include "masters/TF143.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosIVA.h"

using namespace vkt;
using namespace vkt::test;

namespace {

constexpr int kHoy = 20240601;

class PreciosIVA : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(4, 9);
        guardados = ParametrosActual();
        ParametrosActual().DecimalesBrutoDefecto = 2;
        ParametrosActual().DecimalesPVPDefecto = 2;
        // 1 reduced 10 %, 2 general 21 %, 3 exempt, 4 rated but only until
        // 2020, 5 two periods valid today (10 % and then 21 %).
        Tipo(1, "Reducido", {{0, 0, 10, 1.4}});
        Tipo(2, "General", {{0, 0, 21, 5.2}});
        Tipo(3, "Exento", {});
        Tipo(4, "Antiguo", {{20100101, 20200101, 18, 4}});
        Tipo(5, "Dos periodos", {{20000101, 0, 10, 1.4}, {20200101, 0, 21, 5.2}});
    }
    void TearDown() override {
        ParametrosActual() = guardados;
        EmpresaReglas::TearDown();
    }
    struct Periodo {
        int ini, fin;
        double iva, rec;
    };
    void Tipo(int cod, const char* nom, std::vector<Periodo> p) {
        p.resize(3);
        Fila(4, {{"COD", cod}, {"NOM", nom}, {"FINI1", p[0].ini}, {"FFIN1", p[0].fin}, {"IVA1", p[0].iva},
                 {"REC1", p[0].rec}, {"FINI2", p[1].ini}, {"FFIN2", p[1].fin}, {"IVA2", p[1].iva},
                 {"REC2", p[1].rec}, {"FINI3", p[2].ini}, {"FFIN3", p[2].fin}, {"IVA3", p[2].iva},
                 {"REC3", p[2].rec}});
    }
    // An article with its VAT type, tariff 1 and retail price 1 and decimals.
    void Articulo(int cod, int iva, double pre, double pvp, int decbru = 2, int decpvp = 2) {
        Fila(9, {{"COD", cod}, {"NOM", QStringLiteral("Artículo %1").arg(cod)}, {"IVA", iva}, {"PRE1", pre},
                 {"PVP1", pvp}, {"DECBRU", decbru}, {"DECPVP", decpvp}});
    }
    // IVA, PRE1, PVP1 of an article.
    std::vector<double> Precios(int cod) {
        const QVariantList f = Filas("SELECT IVA, PRE1, PVP1 FROM " + Tabla(9) + " WHERE COD = ?", {cod}).at(0);
        return {f[0].toDouble(), f[1].toDouble(), f[2].toDouble()};
    }
    RParametrosActual guardados;
};

// Answers every question with Yes and runs Al on the closing question of
// TF103 (to look at the database while it is asked).
struct Respuestas : AvisosEnLista {
    std::function<void()> Al;
    bool Confirmar(const QString& l1, const QString& l2, bool si) override {
        if (l1 == "Procesos terminado" && Al) Al();
        Mensajes << l1 + " / " + l2;
        return true;
    }
};

TEST_P(PreciosIVA, ElCambioDeTipoRecalculaLosPVPYListaLosArticulosTrasGrabar) {
    ParametrosActual().DecimalesPVPDefecto = 3;
    Articulo(1, 1, 10, 11);
    Articulo(2, 1, 10.123, 11.14, 2, 0);  // DECPVP 0: the parameter's 3 decimals
    Articulo(3, 2, 50, 60.5);             // another type: untouched
    Respuestas r;
    std::vector<double> visto;
    auto otro = OtroPuesto();
    r.Al = [&] {
        const QVariantList f = otro->LeerFilas("SELECT IVA, PVP1 FROM " + Tabla(9) + " WHERE COD = 1").at(0);
        visto = {f[0].toDouble(), f[1].toDouble()};
    };
    ui::EstablecerServicioAvisos(&r);
    TF103 f;
    f.Hoy = kHoy;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Controles["IvaActual"]->SetVe(1);
    f.Controles["IVANuevo"]->SetVe(2);
    f.SalidaListado = 26;
    f.Informe1->RutaPDF = empresa.Carpeta.Fichero("cambios.pdf");
    f.Barra1Funcion(1);
    EXPECT_EQ(Precios(1), (std::vector<double>{2, 10, 12.1}));
    EXPECT_EQ(Precios(2), (std::vector<double>{2, 10.123, 12.249}));
    EXPECT_EQ(Precios(3), (std::vector<double>{2, 50, 60.5}));
    // Another workstation already saw the change when the question came.
    EXPECT_EQ(visto, (std::vector<double>{2, 12.1})) << r.Mensajes.join("|").toStdString();
    const QString texto = TextoPdf(f.Informe1->RutaPDF);
    for (const char* t : {"Relación de Productos que se ha cambiado el tipo de I.V.A.", "I.V.A. Actual: Reducido",
                          "I.V.A. Nuevo: General", "Artículo 1", "Artículo 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("Artículo 3"));

    // Keeping the retail prices, the same type: the tariffs follow.
    f.Controles["IvaActual"]->SetVe(2);
    f.Controles["MantenerPVP"]->SetText("*");
    f.SalidaListado = 26;
    f.Barra1Funcion(1);
    EXPECT_EQ(Precios(1), (std::vector<double>{2, 10, 12.1}));
    EXPECT_EQ(Precios(3), (std::vector<double>{2, 50, 60.5}));
    ui::EstablecerServicioAvisos(&avisos);
}

TEST_P(PreciosIVA, ElCambioSeNiegaSinTiposOConUnTipoSinPorcentajeVigente) {
    Articulo(1, 1, 10, 11);
    avisos.Respuesta = true;
    TF103 f;
    f.Hoy = kHoy;
    f.SalidaListado = 26;
    f.Informe1->RutaPDF = empresa.Carpeta.Fichero("exento.pdf");
    struct Caso {
        int actual, nuevo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {0, 2, "Deberá indicar el tipo de I.V.A. Actual de los productos"},
        {1, 0, "Deberá indicar el tipo de I.V.A. Nuevo de los productos"},
        {1, 4, "El tipo de I.V.A. Nuevo no tiene ningún porcentaje vigente hoy"},
        {2, 1, "No hay productos con el tipo de I.V.A. indicado"},
    };
    for (const Caso& c : casos) {
        avisos.Mensajes.clear();
        f.Controles["IvaActual"]->SetVe(c.actual);
        f.Controles["IVANuevo"]->SetVe(c.nuevo);
        f.Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.join("|").contains(QString::fromUtf8(c.mensaje))) << c.mensaje;
        EXPECT_EQ(Precios(1), (std::vector<double>{1, 10, 11})) << c.mensaje;
    }
    // An exempt type has no rated period: 0 % applies.
    f.Controles["IvaActual"]->SetVe(1);
    f.Controles["IVANuevo"]->SetVe(3);
    f.Barra1Funcion(1);
    EXPECT_EQ(Precios(1), (std::vector<double>{3, 10, 10}));
}

TEST_P(PreciosIVA, LaActualizacionDeTarifasSigueElTipoVigenteDeCadaArticulo) {
    ParametrosActual().DecimalesBrutoDefecto = 0;
    ParametrosActual().DecimalesPVPDefecto = 0;
    Articulo(1, 2, 10, 10);           // PVP kept: 8.26 gives back 9.99
    Articulo(2, 2, 0, 12.1);          // reachable: not listed
    Articulo(3, 2, 0, 10, 0, 0);      // decimals 0 and parameters 0: 2
    Articulo(4, 4, 5, 7);             // rated, none valid today: unchanged
    Articulo(5, 5, 0, 24.2);          // two periods valid: the later, 21 %
    Articulo(6, 3, 0, 10);            // exempt: 0 %
    const std::vector<PVPMovido> m = ActualizarTarifasIVA(true, kHoy);
    EXPECT_EQ(Precios(1), (std::vector<double>{2, 8.26, 9.99}));
    EXPECT_EQ(Precios(2), (std::vector<double>{2, 10, 12.1}));
    EXPECT_EQ(Precios(3), (std::vector<double>{2, 8.26, 9.99}));
    EXPECT_EQ(Precios(4), (std::vector<double>{4, 5, 7}));
    EXPECT_EQ(Precios(5), (std::vector<double>{5, 20, 24.2}));
    EXPECT_EQ(Precios(6), (std::vector<double>{3, 10, 10}));
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].Codigo, 1);
    EXPECT_EQ(m[0].Tarifa, 1);
    EXPECT_DOUBLE_EQ(m[0].Antes, 10);
    EXPECT_DOUBLE_EQ(m[0].Despues, 9.99);
    EXPECT_EQ(m[1].Codigo, 3);

    // From the tariffs: PRE 10.00 at 21 % gives 12.10.
    ActualizarTarifasIVA(false, kHoy);
    EXPECT_EQ(Precios(2), (std::vector<double>{2, 10, 12.1}));
    EXPECT_EQ(Precios(4), (std::vector<double>{4, 5, 7}));
    EXPECT_EQ(Precios(5), (std::vector<double>{5, 20, 24.2}));
}

TEST_P(PreciosIVA, LaActualizacionDesdeElFormularioListaLosPVPMovidos) {
    Articulo(1, 2, 10, 10);
    avisos.Respuesta = true;
    TF143 f;
    f.Hoy = kHoy;
    f.Controles["MantenerPVP"]->SetText("*");
    f.SalidaListado = 26;
    f.Informe1->RutaPDF = empresa.Carpeta.Fichero("movidos.pdf");
    f.Barra1Funcion(1);
    EXPECT_EQ(Precios(1), (std::vector<double>{2, 8.26, 9.99}));
    const QString texto = TextoPdf(f.Informe1->RutaPDF);
    for (const char* t : {"Relación de Productos que se ha incrementado el PVP en un centimo por redondeos",
                          "P.V.P. Anterior", "P.V.P. Nuevo"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The moved price, before and after.
    EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8("Artículo 1 +10 +9,99\\n")))) << texto.toStdString();
}

TEST_P(PreciosIVA, UnFalloAMitadDeLaActualizacionNoCambiaNada) {
    for (int c = 1; c <= 3; ++c) Articulo(c, 2, 10, 0);
    // The engine refuses the update of the second article.
    if (GetParam() == MotorPrueba::Escritorio) {
        Insertar("CREATE TRIGGER FALLO BEFORE UPDATE ON " + Tabla(9) +
                     " WHEN NEW.COD = 2 BEGIN SELECT RAISE(ABORT, 'fallo'); END",
                 {});
    } else {
        Insertar("CREATE EXCEPTION E_FALLO 'fallo'", {});
        Insertar("CREATE TRIGGER FALLO FOR " + Tabla(9) +
                     " BEFORE UPDATE AS BEGIN IF (NEW.COD = 2) THEN EXCEPTION E_FALLO; END",
                 {});
    }
    avisos.Respuesta = true;
    TF143 f;
    f.Hoy = kHoy;
    EXPECT_FALSE(f.Proceso());
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(Precios(c), (std::vector<double>{2, 10, 0})) << c;
    EXPECT_FALSE(avisos.Mensajes.join("|").contains("Procesos terminado"));
    Articulo(4, 1, 10, 0);
    TF103 g;
    g.Hoy = kHoy;
    g.Controles["IvaActual"]->SetVe(2);
    g.Controles["IVANuevo"]->SetVe(1);
    EXPECT_FALSE(g.Proceso());
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(Precios(c), (std::vector<double>{2, 10, 0})) << c;
}

TEST_P(PreciosIVA, SeCapturanParaRevision) {
    TF103 a;
    TF143 b;
    for (QWidget* w : {static_cast<QWidget*>(&a), static_cast<QWidget*>(&b)}) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->grab().save(empresa.Carpeta.Fichero(w->objectName() + ".png"));
        const QByteArray dir = qgetenv("VKT_CAPTURAS");
        if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + w->objectName() + ".png");
    }
}

VKT_MOTORES(PreciosIVA);

}  // namespace
