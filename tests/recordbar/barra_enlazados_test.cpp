// The record bar's passes over its bound controls, with one control of every
// class (entry, path, bank account, lookup and memo fields) on a company on
// every engine: the save stops on the first empty mandatory control in the
// class order, a control marked NoGrabar is never written, a read fills and a
// new record empties every class, and a line holding data in a control of
// any class is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>

#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Iban.h"
#include "controls/Memoria.h"
#include "controls/Ruta.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraPruebaComun.h"
#include "recordbar/Formularios.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

struct Clase {
    TTipoEntrada clase;
    const char* nombre;
    const char* campo;
    const char* valor;  // a value the control accepts as typed
};
// The lookup field comes first on the form: the passes go by class, not by
// the form's order.
const Clase kClases[] = {
    {TeConsulta, "consulta", "ART", "T1"},
    {TeMemo, "memo", "OBS", "Notas del registro"},
    {TeIban, "iban", "IBA", "ES9121000418450200051332"},
    {TeRuta, "ruta", "RUT", "/tmp/vkt"},
    {TeEdit, "entrada", "NOM", "Nombre"},
};

// A form with a master bar on file 17 keyed by COD and a bar of its lines on
// file 18 keyed by COD and LIN; each bar has one control of every class.
struct Forma {
    explicit Forma(TAplicacion* app) {
        ventana = new TFormulario;
        ventana->resize(560, 480);
        for (int n : {1, 2}) {
            auto* b = new TBarra(ventana, n);
            b->Aplicacion = app;
            b->Fichero = n == 1 ? 17 : 18;
            b->SetTipoBarra(n == 1 ? TbMaestro : Detalle1);
            barras[n] = b;
            b->resize(560, 30);
            b->move(0, 220 * (n - 1));
            auto* cod = Entrada(n, "COD", 40 + 220 * (n - 1));
            b->SetCampoClave(1, cod);
            int y = 40 + 220 * (n - 1);
            for (const Clase& c : kClases) controles[n][c.clase] = Crear(c, n, y += 30);
        }
        barras[2]->SetCampoClave(2, Entrada(2, "LIN", 40 + 220));
        barras[1]->BarraRelacionada[1] = barras[2];
        barras[2]->BarraRelacionada[1] = barras[1];
        ventana->show();
        ventana->activateWindow();
        QTest::qWaitForWindowActive(ventana);
    }
    ~Forma() { delete ventana.data(); }

    TEntrada* Entrada(int barra, const char* campo, int y) {
        auto* e = new TEntrada(ventana);
        e->SetTipo(QString(campo) == "NOM" ? Texto : Entero);
        e->Field = campo;
        e->SetTitulo(campo);
        e->Barra = barra;
        e->move(QString(campo) == "LIN" ? 250 : 10, y);
        return e;
    }
    ControlEnlazado* Crear(const Clase& c, int barra, int y) {
        ControlEnlazado* r = nullptr;
        switch (c.clase) {
        case TeEdit: r = Entrada(barra, c.campo, y); break;
        case TeRuta: {
            auto* ruta = new TRuta(ventana);
            ruta->SetLongitudEdit(60);
            r = ruta;
        } break;
        case TeIban: r = new TIban(ventana); break;
        case TeConsulta: {
            auto* k = new TEntradaConsulta(ventana);
            k->FicheroSalida = 9;
            k->CampoEntrada1 = "COD";
            k->CampoSalida1 = "NOM";
            r = k;
        } break;
        case TeMemo:
            r = new TMemoria(ventana);
            r->Control()->resize(300, 26);
            break;
        }
        if (auto* e = dynamic_cast<TEntrada*>(r)) e->SetTitulo(c.nombre);
        if (auto* e = dynamic_cast<TRuta*>(r)) e->SetTitulo(c.nombre);
        if (auto* e = dynamic_cast<TIban*>(r)) e->SetTitulo(c.nombre);
        r->Barra = barra;
        r->Field = c.campo;
        r->Control()->setObjectName(c.nombre);
        r->Control()->move(10, y);
        return r;
    }
    void Clave(int barra, int numero, const QVariant& v) {
        auto* e = static_cast<TEntrada*>(barras[barra]->CampoClave(numero));
        e->SetValor(v);
        barras[barra]->SalidaCampoClave(numero, e);
    }
    ControlEnlazado* operator()(int barra, TTipoEntrada clase) { return controles[barra][clase]; }

    QPointer<TFormulario> ventana;
    std::map<int, TBarra*> barras;
    std::map<int, std::map<TTipoEntrada, ControlEnlazado*>> controles;
};

class Enlazados : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(9, {Columna("COD", T::Texto, 10, 1), Columna("NOM", T::Texto, 40)});
        const std::vector<db::DefColumna> datos{Columna("NOM", T::Texto, 40), Columna("RUT", T::Texto, 60),
                                                Columna("IBA", T::Texto, 34), Columna("ART", T::Texto, 10),
                                                Columna("OBS", T::Memo)};
        std::vector<db::DefColumna> maestro{Columna("COD", T::Entero, 0, 1)};
        maestro.insert(maestro.end(), datos.begin(), datos.end());
        std::vector<db::DefColumna> lineas{Columna("COD", T::Entero, 0, 1), Columna("LIN", T::Entero, 0, 2)};
        lineas.insert(lineas.end(), datos.begin(), datos.end());
        empresa.CrearTabla(17, maestro);
        empresa.CrearTabla(18, lineas);
        empresa.Conexion->Ejecutar("INSERT INTO EMP009 (COD, NOM) VALUES ('T1', 'Tornillo')");
        forma = std::make_unique<Forma>(empresa.App.get());
    }
    void Rellenar(int barra) {
        for (const Clase& c : kClases) (*forma)(barra, c.clase)->PonerValorControl(c.valor);
    }
    // The stored master row 1, column by column ("" for Null); empty when none.
    std::map<QString, QString> Fila() {
        const auto filas = empresa.Conexion->LeerFilas("SELECT NOM, RUT, IBA, ART, OBS FROM EMP017 WHERE COD=1");
        std::map<QString, QString> r;
        if (filas.empty()) return r;
        int i = 0;
        for (const char* campo : {"NOM", "RUT", "IBA", "ART", "OBS"}) r[campo] = filas[0].value(i++).toString();
        return r;
    }

    test::EmpresaPrueba empresa;
    test::AvisosFormulario avisos;
    std::unique_ptr<Forma> forma;
};

TEST_P(Enlazados, LaGrabacionSeDetieneEnElPrimerObligatorioVacioPorClase) {
    auto& f = *forma;
    f.Clave(1, 1, 1);
    for (const Clase& c : kClases) f(1, c.clase)->Obligatorio = true;
    // Each save stops on the first empty one of the classes in order (the
    // memo is never checked), which is then filled for the next save.
    for (TTipoEntrada esperado : {TeEdit, TeRuta, TeIban, TeConsulta}) {
        SCOPED_TRACE(int(esperado));
        avisos.mensajes.clear();
        EXPECT_FALSE(f.barras[1]->Grabacion());
        EXPECT_EQ(avisos.mensajes, QStringList{"Faltan datos para grabar registro"});
        ControlEnlazado* foco = f(1, esperado);
        EXPECT_TRUE(foco->Control()->isAncestorOf(QApplication::focusWidget()))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        EXPECT_TRUE(Fila().empty());
        for (const Clase& c : kClases)
            if (c.clase == esperado) foco->PonerValorControl(c.valor);
    }
    // A control of another bar never stops the save.
    EXPECT_TRUE(f(2, TeEdit)->TextoControl().isEmpty());
    f(2, TeEdit)->Obligatorio = true;
    avisos.mensajes.clear();
    EXPECT_TRUE(f.barras[1]->Grabacion());
    EXPECT_EQ(avisos.mensajes, QStringList{});
    EXPECT_EQ(Fila()["OBS"], "");
}

TEST_P(Enlazados, NoGrabarDejaElCampoSinEscribirYLaLecturaRellenaCadaClase) {
    auto& f = *forma;
    for (const Clase& sin : kClases) {
        SCOPED_TRACE(sin.nombre);
        empresa.Conexion->Ejecutar("DELETE FROM EMP017");
        f.barras[1]->Inicializar(false, false);
        f.Clave(1, 1, 1);
        for (const Clase& c : kClases) f(1, c.clase)->NoGrabar = c.clase == sin.clase;
        Rellenar(1);
        EXPECT_EQ(avisos.mensajes, QStringList{});
        ASSERT_TRUE(f.barras[1]->Grabacion());
        // The new record that follows the save shows every class empty.
        for (const Clase& c : kClases) EXPECT_EQ(f(1, c.clase)->TextoControl().trimmed(), "") << c.nombre;
        const auto fila = Fila();
        ASSERT_FALSE(fila.empty());
        for (const Clase& c : kClases)
            EXPECT_EQ(fila.at(c.campo), c.clase == sin.clase ? QString() : QString(c.valor)) << c.nombre;
        // Reading the record back fills every class from its column.
        f.Clave(1, 1, 1);
        for (const Clase& c : kClases)
            EXPECT_EQ(f(1, c.clase)->ValorControl().toString(), c.clase == sin.clase ? QString() : QString(c.valor))
                << c.nombre;
    }
    if (qEnvironmentVariableIsSet("VKT_CAPTURAS") && GetParam() == test::MotorPrueba::Escritorio)
        EXPECT_TRUE(f.ventana->grab().save(qEnvironmentVariable("VKT_CAPTURAS") + "/barra_enlazados.png"));
}

TEST_P(Enlazados, UnaLineaConDatosEnCualquierClaseSeGuarda) {
    auto& f = *forma;
    f.Clave(1, 1, 1);
    db::TTablaMemoria& lineas = *f.barras[1]->FicheroDetalle[1];
    // A line holding nothing but its keys is not a line.
    f.Clave(2, 2, 1);
    f.barras[2]->SalidaCampoDetalle(f(2, TeEdit)->Control(), false);
    EXPECT_EQ(lineas.RecordCount(), 0);
    int lin = 0;
    for (const Clase& c : kClases) {
        SCOPED_TRACE(c.nombre);
        f.Clave(2, 2, ++lin);
        f(2, c.clase)->PonerValorControl(c.valor);
        f.barras[2]->SalidaCampoDetalle(f(2, c.clase)->Control(), false);
        ASSERT_EQ(lineas.RecordCount(), lin);
        ASSERT_TRUE(lineas.Locate({"COD", "LIN"}, {1, lin}));
        EXPECT_EQ(lineas.Texto(c.campo), c.valor);
        // Reading the line back shows it in its control.
        f(2, c.clase)->VaciarControl();
        EXPECT_EQ(f(2, c.clase)->TextoControl().trimmed(), "");
        f.Clave(2, 2, lin);
        EXPECT_EQ(f(2, c.clase)->ValorControl().toString(), c.valor);
        f(2, c.clase)->VaciarControl();
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Enlazados,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
