// The receipts form on screen: option 31 opens it, the list loads, and the
// operations chosen on a line are saved through the record bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include "banking/TF31.h"
#include "controls/Entrada.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {
namespace {

class TF31Prueba : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(6, 7, 10, 15, 16, 17, 19, 28, 29, 103);
        empresa.App->Moneda = MoEuros;
        Fila(16, {{"COD", 1}, {"BANCOB", 3}});
        Fila(7, {{"COD", 3}, {"NOM", "Banco"}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}, {"TIP", 2}});
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}});
        Fila(10, {{"COD", 7}, {"NOM", "Ana Ruiz"}, {"PAG", 1}});
        Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 1}, {"CLI", 7}, {"TOT", 150.0}});
        for (auto [cod, tot, fvto] : {std::tuple{1, 100.0, 20260110}, {2, 50.0, 20260210}})
            Fila(28, {{"ANO", 2026}, {"SER", "A"}, {"FAC", 1}, {"COD", cod}, {"CLI", 7}, {"TOT", tot}, {"IMPPEN", tot},
                      {"FVTO", fvto}, {"PAG", 1}});
        RegistrarRecibos();
        forma.reset(static_cast<TF31*>(CrearFormulario(31)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    void TearDown() override {
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    TEntrada* E(const char* n) { return forma->Controles[n]; }
    void Cargar() {
        forma->Busqueda.Ano = 2026;
        forma->Busqueda.Condicion = 5;
        forma->VisualizarRecibos();
    }
    void Leer(int lin) {
        E("Linea")->SetVe(lin);
        forma->Barra1->SalidaCampoClave(1, E("Linea"));
    }
    QVariantList Recibo(int cod, const QString& campos) {
        const auto f = Filas("SELECT " + campos + " FROM " + Tabla(28) + " WHERE COD = ?", {cod});
        return f.empty() ? QVariantList() : f[0];
    }
    void Captura(const char* nombre) {
        const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS");
        const QString ruta = carpeta.isEmpty() ? empresa.Carpeta.Fichero(QString::fromLatin1(nombre) + ".png")
                                               : QDir(carpeta).filePath(QString::fromLatin1(nombre) + ".png");
        EXPECT_TRUE(forma->grab().save(ruta));
    }
    std::unique_ptr<TF31> forma;
};

TEST_P(TF31Prueba, LaOpcion31AbreLosRecibosYCobraUnoCompleto) {
    EXPECT_EQ(forma->windowTitle(), "Acceso a Recibos");
    // Nothing is loaded until asked; the year search starts at this year.
    EXPECT_EQ(forma->FicBarra->RecordCount(), 0);
    EXPECT_EQ(E("Anogeneral")->Ve(), AnoActual());
    Cargar();
    ASSERT_EQ(forma->FicBarra->RecordCount(), 2);
    Leer(1);
    EXPECT_EQ(E("Recibo")->Ve(), 1);
    // A pending line offers the collections, not the return.
    EXPECT_TRUE(forma->Operaciones[0]->isEnabled());
    EXPECT_FALSE(forma->Operaciones[6]->isEnabled());
    forma->Barra1Funcion(6);
    EXPECT_EQ(forma->Elegida(), OperacionRecibo::Completo);
    EXPECT_DOUBLE_EQ(E("TotalCobrado")->V(), 100.0);
    EXPECT_EQ(E("CuentaCobro")->Ve(), 3);
    Captura("tf31_cobro_completo");
    forma->Barra1->Grabacion();
    EXPECT_EQ(Recibo(1, "COB, IMPCOB, IMPPEN, BAN, MOD, MODIMP"),
              (QVariantList{"*", 100.0, 0.0, 3, "*", "*"}));
    EXPECT_EQ(Filas("SELECT BLOCK FROM " + Tabla(19))[0][0].toString(), "*");
    // The list was reloaded and no operation stays chosen.
    EXPECT_EQ(forma->Elegida(), OperacionRecibo::Ninguna);
    EXPECT_EQ(forma->FicBarra->RecordCount(), 2);
}

TEST_P(TF31Prueba, LaAlturaEsLaDeSuDisposicionEnCadaPantalla) {
    // 573 on a screen of 768 with the ribbon; the grid takes what is left
    // and the panels under it stay whole.
    struct Caso {
        int alto;
        bool ribbon;
        int esperado;
    } casos[] = {{768, true, 573}, {800, true, 607}, {1080, true, 796}, {768, false, 614}};
    for (const Caso& c : casos) {
        empresa.App->AlturaPantalla = c.alto;
        empresa.App->MenuoRibbon = c.ribbon;
        std::unique_ptr<QWidget> f(CrearFormulario(31));
        ASSERT_TRUE(f);
        f->show();
        QApplication::processEvents();
        EXPECT_EQ(f->height(), c.esperado) << c.alto << " " << c.ribbon;
        for (const char* g : {"GrupoRecibo", "GrupoCobro", "GrupoSeleccion"}) {
            QWidget* w = f->findChild<QWidget*>(g);
            ASSERT_NE(w, nullptr) << g;
            EXPECT_LE(w->mapTo(f.get(), QPoint(0, w->height())).y(), f->height()) << g << " at " << c.alto;
        }
        QWidget* tabla = f->findChild<QWidget*>("TablaRecibos");
        ASSERT_NE(tabla, nullptr);
        EXPECT_GE(tabla->height(), 100) << c.alto;
    }
}

TEST_P(TF31Prueba, ElCobroParcialCreaElRestoYSeColocaEnEl) {
    Cargar();
    Leer(1);
    forma->Barra1Funcion(7);
    E("TotalCobrado")->SetV(40);
    E("TotalCobrado")->OnSalidaconCambio(nullptr);
    EXPECT_DOUBLE_EQ(E("TotalPendiente")->V(), 60.0);
    forma->Barra1->Grabacion();
    EXPECT_EQ(Recibo(3, "TOT, IMPPEN, PAR, MOD"), (QVariantList{60.0, 60.0, "*", "*"}));
    EXPECT_EQ(Recibo(1, "TOT, IMPCOB, COB"), (QVariantList{40.0, 40.0, "*"}));
    // The reloaded list stands on the remainder with its conditions to change.
    EXPECT_EQ(E("Recibo")->Ve(), 3);
    EXPECT_EQ(forma->Elegida(), OperacionRecibo::Cambio);
    Captura("tf31_resto_parcial");
}

// A partial collection (the receipt collected, its remainder created and
// queued): a failure before the commit leaves the receipts, the invoice and
// the queue as they were; a failure of the queue after it leaves the
// collection saved with that message alone.
TEST_P(TF31Prueba, UnFalloEnCadaPasoDelCobro) {
    const auto foto = [&] {
        QStringList r;
        for (int n : {28, 19, 103})
            for (const QVariantList& f : Filas("SELECT * FROM " + Tabla(n))) {
                QStringList c;
                for (const QVariant& v : f) c << v.toString();
                r << QString::number(n) + ":" + c.join('|');
            }
        r.sort();
        for (const auto& s : empresa.Subidas) r << QStringLiteral("cola:%1:%2:%3").arg(s.Tipo).arg(s.Fichero).arg(s.Claves.join('.'));
        return r;
    };
    const auto fallo = [](QObject*) { throw db::ErrorBD(QStringLiteral("fallo inyectado")); };
    const struct {
        const char* paso;
        bool despues;  // the failure comes after the form's writes
        bool cola;     // the queue fails after the commit
        bool motor;    // the engine refuses the invoice's update, after the receipt's writes
        const char* aviso;
    } casos[] = {
        {"before the form's writes", false, false, false, "No se ha podido grabar el registro / fallo inyectado"},
        {"after the form's writes", true, false, false, "No se ha podido grabar el registro / fallo inyectado"},
        {"the invoice refused by the engine", false, false, true, "No se ha podido grabar el registro / "},
        {"the queue after the commit", false, true, false,
         "El registro se ha grabado, pero no se ha podido anotar para la web / fallo inyectado"},
    };
    const auto grabarEnCola = [this](int tipo, int fichero, const QStringList& claves) {
        empresa.Subidas.push_back({tipo, fichero, claves});
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paso);
        Cargar();
        Leer(1);
        forma->Barra1Funcion(7);
        E("TotalCobrado")->SetV(40);
        E("TotalCobrado")->OnSalidaconCambio(nullptr);
        const QStringList antes = foto();
        avisos.Mensajes.clear();
        const auto original = forma->Barra1->OnOtrosProcesos;
        if (c.motor)
            RechazarEscritura(19, "UPDATE");
        else if (!c.cola)
            forma->Barra1->OnOtrosProcesos = [&, original](QObject* o) {
                if (c.despues) original(o);
                fallo(o);
            };
        else
            empresa.App->Servicios.SubirOperacionaWeb = [](int, int, const QStringList&) {
                throw db::ErrorBD(QStringLiteral("fallo inyectado"));
            };
        const bool hecho = forma->Barra1->Grabacion();
        forma->Barra1->OnOtrosProcesos = original;
        if (c.motor) AdmitirEscritura(19, "UPDATE");
        empresa.App->Servicios.SubirOperacionaWeb = grabarEnCola;
        EXPECT_EQ(hecho, c.cola);
        if (c.motor)
            EXPECT_TRUE(avisos.Mensajes.join("\n").startsWith(c.aviso)) << avisos.Mensajes.join("\n").toStdString();
        else
            EXPECT_EQ(avisos.Mensajes.join("\n").toStdString(), c.aviso);
        EXPECT_FALSE(empresa.Conexion->EnTransaccion());
        if (!c.cola) {
            EXPECT_EQ(foto(), antes);
        } else {
            EXPECT_EQ(Recibo(3, "TOT, IMPPEN, PAR"), (QVariantList{60.0, 60.0, "*"}));
            EXPECT_EQ(Recibo(1, "TOT, COB"), (QVariantList{40.0, "*"}));
        }
    }
}

TEST_P(TF31Prueba, SinOperacionNoSeGrabaYUnAlbaranNoSeDevuelve) {
    Cargar();
    Leer(2);
    EXPECT_FALSE(forma->Barra1->Grabacion() && Recibo(2, "MOD")[0].toString() == "*");
    EXPECT_TRUE(avisos.Mensajes.filter("Seleccione el tipo de cobro").size() == 1);
    EXPECT_NE(Recibo(2, "MOD")[0].toString(), "*");
}

TEST_P(TF31Prueba, LasTeclasF6aF11LleganALaFormaYEligenSuOperacion) {
    // The buttons that carry F6 to F11 are hidden; the keys still reach the
    // form's function handler with their own code.
    for (int n = 6; n <= 11; ++n) EXPECT_FALSE(forma->Barra1->Iconos[size_t(n)]->isVisible()) << n;
    std::vector<int> codigos;
    const auto original = forma->Barra1->OnFuncion;
    forma->Barra1->OnFuncion = [&](QObject* s, unsigned char f) {
        codigos.push_back(f);
        original(s, f);
    };
    Cargar();
    Leer(1);
    // The keys go where the user's keyboard goes: the focused field.
    QApplication::setActiveWindow(forma.get());
    E("ClienteGeneral")->Foco();
    const auto foco = [this] { return QApplication::focusWidget() ? QApplication::focusWidget() : forma.get(); };
    QTest::keyClick(foco(), Qt::Key_F6);
    EXPECT_EQ(forma->Elegida(), OperacionRecibo::Completo);
    EXPECT_TRUE(forma->Operaciones[0]->isChecked());
    for (Qt::Key tecla : {Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11}) QTest::keyClick(foco(), tecla);
    EXPECT_EQ(codigos, (std::vector<int>{6, 7, 8, 9, 10, 11}));
}

// The view and the order of the search are chosen in their lists with the
// arrow keys, the cursor staying there; leaving the list with Enter or Tab
// applies the choice and takes the cursor back to the customer.
TEST_P(TF31Prueba, VisualizacionYOrdenSeEligenConFlechasYAlSalirVuelvenAlCliente) {
    Cargar();
    Leer(1);
    QApplication::setActiveWindow(forma.get());
    const auto foco = [] { return QApplication::focusWidget(); };
    const struct {
        const char* campo;
        Qt::Key salida;
        int elegido;  // after Home (the empty entry) and two Downs
    } casos[] = {{"Condiciones", Qt::Key_Return, 2}, {"Orden", Qt::Key_Tab, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        TEntrada* lista = E(c.campo);
        ASSERT_NE(lista->ComboBox, nullptr);
        lista->Foco();
        ASSERT_EQ(foco(), lista->ComboBox);
        const int linea = E("Linea")->Ve();
        QTest::keyClick(foco(), Qt::Key_Home);
        for (int i = 0; i < 2; ++i) QTest::keyClick(foco(), Qt::Key_Down);
        EXPECT_EQ(foco(), lista->ComboBox);
        EXPECT_EQ(E("Linea")->Ve(), linea);
        EXPECT_EQ(lista->Ve(), c.elegido);
        QTest::keyClick(foco(), c.salida);
        EXPECT_EQ(foco(), E("ClienteGeneral")->Edicion);
    }
    // Both choices were applied: the collected receipts (none), by the
    // collection date.
    EXPECT_EQ(forma->Busqueda.Condicion, 2);
    EXPECT_EQ(forma->Busqueda.Orden, 2);
    EXPECT_EQ(forma->FicBarra->RecordCount(), 0);
}

// The receipt's amount takes the original total's place on an ordinary
// receipt and moves aside for the original total and the cost of a returned
// one, however the line comes (read, or being returned), and back again;
// nothing shown on the receipt's panel covers another field.
TEST_P(TF31Prueba, ElImporteCambiaDeSitioConLaDevolucionSinTaparOtroCampo) {
    Fila(28, {{"ANO", 2026}, {"SER", "A"}, {"FAC", 1}, {"COD", 3}, {"CLI", 7}, {"TOT", 60.0}, {"IMPPEN", 60.0},
              {"FVTO", 20260310}, {"PAG", 1}, {"DEV", "*"}, {"TORIG", 50.0}, {"COSDEV", 10.0}});
    Fila(28, {{"ANO", 2026}, {"SER", "A"}, {"FAC", 1}, {"COD", 4}, {"CLI", 7}, {"TOT", 30.0}, {"IMPCOB", 30.0},
              {"FVTO", 20260410}, {"FPAG", 20260410}, {"PAG", 1}, {"COB", "*"}});
    Cargar();
    const auto leerRecibo = [&](int cod) {
        for (int lin = 1; lin <= forma->FicBarra->RecordCount(); ++lin) {
            Leer(lin);
            if (E("Recibo")->Ve() == cod) return true;
        }
        return false;
    };
    const auto solapados = [&] {
        QStringList r;
        QList<TEntrada*> vistos;
        for (TEntrada* e : forma->GrupoRecibo->findChildren<TEntrada*>(Qt::FindDirectChildrenOnly))
            if (e->isVisibleTo(forma->GrupoRecibo)) vistos << e;
        for (int i = 0; i < vistos.size(); ++i)
            for (int j = i + 1; j < vistos.size(); ++j)
                if (vistos[i]->geometry().intersects(vistos[j]->geometry()))
                    r << vistos[i]->objectName() + "/" + vistos[j]->objectName();
        return r;
    };
    const struct {
        const char* caso;
        int recibo;
        bool devolver;  // the return chosen on the line read
        bool devuelto;  // the original total and the cost shown
    } casos[] = {{"ordinario", 1, false, false},
                 {"devuelto", 3, false, true},
                 {"vuelta al ordinario", 2, false, false},
                 {"devolviéndose", 4, true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        forma->InicializarChecks();
        ASSERT_TRUE(leerRecibo(c.recibo));
        if (c.devolver) {
            ASSERT_TRUE(forma->Operaciones[6]->isEnabled());
            forma->Elegir(OperacionRecibo::Devuelto);
        }
        EXPECT_EQ(E("TotalOriginal")->isVisibleTo(forma->GrupoRecibo), c.devuelto);
        EXPECT_EQ(E("CosteDevolucion")->isVisibleTo(forma->GrupoRecibo), c.devuelto);
        EXPECT_EQ(E("ImporteRecibo")->pos() == E("TotalOriginal")->pos(), !c.devuelto);
        EXPECT_EQ(E("ImporteRecibo")->isEnabledTo(forma->GrupoRecibo), !c.devuelto);
        EXPECT_TRUE(solapados().isEmpty()) << solapados().join(", ").toStdString();
    }
    Captura("tf31_devolucion");
}

VKT_MOTORES(TF31Prueba);

}  // namespace
}  // namespace vkt::test
