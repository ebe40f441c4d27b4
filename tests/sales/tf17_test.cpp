// The customer orders form on desktop tables and Firebird: a new order and
// its header rules (customer, notice, works, date), an order typed and saved
// with its lines and totals, the save and delete rules (served order, locked
// month, credit-insurance limit, the quotation taken into the order, a fifth
// VAT type), previous and next, the served mark set by hand, the output of
// F5 through a recording print routine, and a number taken meanwhile by
// another workstation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "comun/GrabadoAlLeer.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/TablasFichero.h"
#include "masters/PiezasMaestros.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "sales/DocumentoVentaPrueba.h"
#include "rules/ParametrosActual.h"
#include "sales/FormularioAvisos.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF17.h"

using namespace vkt;
using namespace vkt::test;

namespace {

using Campos = std::vector<std::pair<const char*, QVariant>>;

class FormularioPedidos : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        // The stock files too: the stock warnings read them.
        if (!Preparar({4, 6, 9, 10, 14, 15, 16, 17, 18, 21, 22, 40, 41, 42, 43, 45, 46, 54, 64, 111, 124, 47, 48, 25, 26, 56,
                       58, 408, 70, 34, 102, 112, 113, 114, 27}))
            GTEST_SKIP() << motivo_;
        empresa.App->Moneda = MoEuros;
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}, {"REC1", 5.2}});
        Fila(4, {{"COD", 2}, {"NOM", "Reducido"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 10.0}, {"REC1", 1.4}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}});
        Fila(10, {{"COD", 1}, {"NOM", "Ferretería Sol"}, {"NIF", "B12345678"}, {"PAG", 1}, {"REGFIS", 0}, {"TAR", 1},
                  {"DTO", 0.0}, {"RIESGO", 0.0}, {"AVI", "-*"}});
        Fila(10, {{"COD", 2}, {"NOM", "Bazar Luna"}, {"PAG", 1}, {"TAR", 1}, {"NOACT", "*"}, {"AVI", "*"}});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"PRE1", 2.5}, {"IVA", 1}});
        Fila(9, {{"COD", 2}, {"NOM", "Libro"}, {"PRE1", 10.0}, {"IVA", 2}, {"DTOVTA", 10.0}});
        Fila(64, {{"COD", 5}, {"NOM", "Nave del polígono"}, {"CLI", 2}});
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET TXTAVI = ? WHERE COD = 1",
                                   {QStringLiteral("Pagos por adelantado")});
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET TXTAVI = ? WHERE COD = 2",
                                   {QStringLiteral("Solo en facturas")});
        const QStringList portes{"Portes pagados", "Portes en factura", "Portes debidos"};
        const QStringList estados{"Pendiente", "Servido parcialmente", "Servido"};
        for (int k = 0; k < 3; ++k) {
            empresa.App->Opciones[14][size_t(k + 1)] = portes[k];
            empresa.App->Opciones[17][size_t(k + 1)] = estados[k];
        }
        ui::EstablecerServicioAvisos(&av);
        RegistrarPedidos();
        Abrir();
    }
    void TearDown() override {
        forma.reset();
        EstablecerImprimirPedido(nullptr);
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    void Abrir() {
        forma.reset(static_cast<TF17*>(CrearFormulario(17)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    int Numero() const { return forma->Codigo->Valor().toInt(); }

    // The user types the customer and the lines (article, units) of the
    // order on screen; the notice window, if any, is closed and its text kept.
    void Cliente(int cliente) { TeclearClienteDocumento(*forma, cliente, avisosCliente); }
    void Lineas(const std::vector<std::pair<QString, double>>& lineas) { TeclearLineasDocumento(*forma, lineas); }
    void Teclear(int cliente, const std::vector<std::pair<QString, double>>& lineas) {
        Cliente(cliente);
        Lineas(lineas);
    }
    void Leer(int codigo) {
        forma->Codigo->SetValor(codigo);
        forma->Barra1->SalidaCampoClave(2, forma->Codigo);
    }
    // An order of customer 1 stored through the form; its number.
    int Guardado(const std::vector<std::pair<QString, double>>& lineas = {{"1", 4}}) {
        const int n = Numero();
        Teclear(1, lineas);
        EXPECT_TRUE(forma->Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
        return n;
    }

    struct Respuestas : AvisosEnLista {
        bool Confirmar(const QString& l1, const QString& l2, bool si) override {
            Anotar(l1, l2, si);
            return porPregunta.value(l1, respuesta);
        }
        bool respuesta = true;
        QHash<QString, bool> porPregunta;
    } av;
    QStringList avisosCliente;
    std::unique_ptr<TF17> forma;
};

TEST_P(FormularioPedidos, AbreUnPedidoNuevoYAplicaLasReglasDeLaCabecera) {
    TF17& f = *forma;
    EXPECT_EQ(f.windowTitle(), "Introducción de Pedidos de clientes");
    EXPECT_EQ(F17(), &f);
    EXPECT_EQ(f.Ano->Valor().toInt(), AnoActual());
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(f.Fecha->Valor().toInt(), Hoy());
    EXPECT_EQ(f.Estado->Valor().toInt(), 1);
    EXPECT_EQ(f.AnoPresupuesto->Valor().toInt(), AnoActual());

    // An unknown customer is refused.
    Cliente(99);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 0);
    EXPECT_TRUE(av.Mensajes.contains("Cliente no codificado / "));
    // An inactive customer is asked for; No leaves none.
    av.porPregunta["El cliente seleccionado no se encuentra activo"] = false;
    Cliente(2);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 0);
    // Yes takes it, with all its data; its notice is for invoices only ("*").
    av.porPregunta.clear();
    Cliente(2);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 2);
    EXPECT_EQ(f.NombreCliente->Text(), "Bazar Luna");
    EXPECT_TRUE(avisosCliente.isEmpty());
    // Customer 1's notice is for orders ("-*").
    Cliente(1);
    EXPECT_EQ(avisosCliente, QStringList{"Pagos por adelantado"});
    EXPECT_EQ(f.NIFCliente->Text(), "B12345678");
    EXPECT_EQ(f.FormaPago->Valor().toInt(), 1);
    EXPECT_EQ(static_cast<TEntradaConsulta*>(f.FormaPago)->ValorSalida, "Contado");

    // The works of another customer is refused.
    f.Obra->SetValor(5);
    f.ObraSalidaconCambio();
    EXPECT_EQ(f.Obra->Valor().toInt(), 0);
    EXPECT_TRUE(av.Mensajes.contains("La obra indicada no pertenece al cliente / "));
    // A date of another year is refused; a date typed is proposed for the next order.
    f.Fecha->SetValor(20100105);
    f.FechaSalidaconCambio();
    EXPECT_EQ(f.Fecha->Valor().toInt(), 0);
    EXPECT_TRUE(av.Mensajes.contains("La fecha no se encuentra dentro del año indicado / "));
    const int fecha = AnoActual() * 10000 + 102;
    f.Fecha->SetValor(fecha);
    f.FechaSalidaconCambio();
    f.Barra1->NuevoMaestro();
    EXPECT_EQ(f.Fecha->Valor().toInt(), fecha);
    // A past year leaves the date to the user.
    f.Ano->SetValor(AnoActual() - 1);
    f.Barra1->SalidaCampoClave(1, f.Ano);
    EXPECT_EQ(f.Fecha->Valor().toInt(), 0);
}

// The next number is stored by another workstation between the bar's read
// and the form's handlers: the screen still holds a new document dated
// today, and its save moves it to the next free number.
TEST_P(FormularioPedidos, NumeroGrabadoPorOtroPuestoMientrasSeLee) {
    auto otro = OtroPuesto();
    const int n = Guardado();
    GrabarAlLeerNuevo(*forma->Barra1, [&] {
        otro->Ejecutar("INSERT INTO " + Tabla(42) + " (ANO, COD, CLI, FEC) VALUES (?, ?, 1, 20200101)",
                       {AnoActual(), Numero()});
    });
    Leer(n + 1);
    EXPECT_TRUE(forma->Barra1->Insertar);
    EXPECT_EQ(forma->Fecha->Valor().toInt(), Hoy());
    EXPECT_EQ(forma->AnoPresupuesto->Valor().toInt(), AnoActual());
    Teclear(1, {{"1", 2}});
    ASSERT_TRUE(forma->Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const auto docs = Filas("SELECT COD, FEC FROM " + Tabla(42) + " WHERE ANO = ? ORDER BY COD", {AnoActual()});
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(EnteroDe(docs[1][1]), 20200101);
    EXPECT_EQ(EnteroDe(docs[2][0]), n + 2);
    EXPECT_EQ(EnteroDe(docs[2][1]), Hoy());
}

TEST_P(FormularioPedidos, GrabaElPedidoConSusLineasYLoLeeIgual) {
    TF17& f = *forma;
    Teclear(1, {{"1", 4}, {"2", 3}});
    // 4 x 2.50 at 21 %, 3 x 10.00 less 10 % at 10 %.
    EXPECT_DOUBLE_EQ(f.ImporteBruto->Valor().toDouble(), 40);
    EXPECT_DOUBLE_EQ(f.DescuentoLineas->Valor().toDouble(), 3);
    EXPECT_DOUBLE_EQ(f.Base[0]->Valor().toDouble(), 27);  // the larger base first
    EXPECT_DOUBLE_EQ(f.Base[1]->Valor().toDouble(), 10);
    EXPECT_DOUBLE_EQ(f.TotalIVA->Valor().toDouble(), 4.8);
    EXPECT_DOUBLE_EQ(f.TotalDocumento->Valor().toDouble(), 41.8);
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();

    const auto cab = Filas("SELECT CLI, TOT, TOTIVA, NOM, EST FROM " + Tabla(42) + " WHERE ANO = ? AND COD = 1",
                           {AnoActual()});
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][1]), 41.8);
    EXPECT_EQ(TextoDe(cab[0][3]), "Ferretería Sol");
    EXPECT_EQ(EnteroDe(cab[0][4]), 1);
    const auto lin = Filas("SELECT LIN, ART, CAN, TOT, FEC, CLI, DES, IVA FROM " + Tabla(43) +
                               " WHERE ANO = ? AND COD = 1 ORDER BY LIN",
                           {AnoActual()});
    ASSERT_EQ(lin.size(), 2u);
    EXPECT_DOUBLE_EQ(RealDe(lin[1][3]), 27);
    EXPECT_EQ(EnteroDe(lin[1][4]), Hoy());
    EXPECT_EQ(EnteroDe(lin[1][5]), 1);
    EXPECT_EQ(TextoDe(lin[1][6]), "Libro");
    EXPECT_EQ(EnteroDe(lin[1][7]), 2);
    EXPECT_EQ(Numero(), 2);  // the form moves on to a new order

    // Read back, as another form opens it: the same lines and totals.
    EXPECT_EQ(AbrirFormularioDocumento(17, {AnoActual(), 1}, 2, nullptr), forma.get());
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(f.LineasMemoria()->RecordCount(), 2);
    EXPECT_DOUBLE_EQ(f.TotalDocumento->Valor().toDouble(), 41.8);
    EXPECT_DOUBLE_EQ(f.Base[0]->Valor().toDouble(), 27);

    // A line inserted before line 2 takes its number; the others move up.
    f.Linea->SetValor(2);
    f.Barra2->SalidaCampoClave(3, f.Linea);
    f.InsertarLinea();
    Lineas({{"1", 1}});
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const auto tras = Filas("SELECT LIN, ART FROM " + Tabla(43) + " WHERE COD = 1 ORDER BY LIN");
    ASSERT_EQ(tras.size(), 3u);
    EXPECT_EQ(EnteroDe(tras[0][1]), 1);
    EXPECT_EQ(EnteroDe(tras[1][1]), 1);
    EXPECT_EQ(EnteroDe(tras[2][0]), 3);
    EXPECT_EQ(EnteroDe(tras[2][1]), 2);
}

TEST_P(FormularioPedidos, ReglasDeGrabacionYBorrado) {
    TF17& f = *forma;
    const int n = Guardado();
    // A served order asks before changing or deleting; No keeps it.
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(42) + " SET ALB = '*' WHERE COD = ?", {n});
    Leer(n);
    av.porPregunta["El Pedido esta Servido"] = false;
    f.DescuentoCliente->SetValor(5.0);
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_TRUE(av.Mensajes.contains("El Pedido esta Servido / Desea Modificarlo"));
    EXPECT_FALSE(f.Barra1->BorradoMaestro(false));
    EXPECT_TRUE(av.Mensajes.contains("El Pedido esta Servido / Desea borrarlo"));
    EXPECT_EQ(Contar(42), 1);
    // A new order is never asked about it.
    av.Mensajes.clear();
    f.Barra1->NuevoMaestro();
    Guardado();
    EXPECT_FALSE(av.Mensajes.join("|").contains("Servido"));
    av.porPregunta.clear();

    // A locked month refuses the save.
    const int mes = QDate::currentDate().month();
    Fila(16, {{"COD", AnoActual()}, {"PRO", QString(mes - 1, u'-') + u'*'}});
    ParametrosActual().SiRiesgos = true;
    Teclear(1, {{"1", 4}});
    av.Mensajes.clear();
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_TRUE(av.Mensajes.join("|").contains("esta bloqueada")) << av.Mensajes.join("|").toStdString();
    empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(16));

    // The credit-insurance limit: equal saves, above asks (No refuses).
    Fila(16, {{"COD", 1}, {"CRECAU", 12.1}});
    av.Mensajes.clear();
    EXPECT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    EXPECT_TRUE(av.Mensajes.isEmpty());
    av.porPregunta["Se ha superado el importe de riesgo indicado para Credito y Caución"] = false;
    Teclear(1, {{"1", 5}});
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_TRUE(av.Mensajes.contains("Se ha superado el importe de riesgo indicado para Credito y Caución /  ¿Continuar Grabando?"));
    EXPECT_EQ(Contar(42), 3);
}

TEST_P(FormularioPedidos, ElPresupuestoSeMarcaYDesmarcaDentroDeLaGrabacion) {
    TF17& f = *forma;
    const int ano = AnoActual();
    for (int c : {1, 2}) Fila(40, {{"ANO", ano}, {"COD", c}, {"CLI", 1}, {"EST", 2}, {"FEC", Hoy()}});
    Teclear(1, {{"1", 4}});
    f.Presupuesto->SetValor(1);
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    EXPECT_EQ(Filas("SELECT PED FROM " + Tabla(40) + " WHERE COD = 1")[0][0].toString(), "*");

    // Quotation A changed to B: A is free again and B taken.
    Leer(1);
    f.Presupuesto->SetValor(2);
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    EXPECT_NE(Filas("SELECT PED FROM " + Tabla(40) + " WHERE COD = 1")[0][0].toString(), "*");
    EXPECT_EQ(Filas("SELECT PED FROM " + Tabla(40) + " WHERE COD = 2")[0][0].toString(), "*");

    // A refused save leaves the marks as they were.
    Leer(1);
    f.Presupuesto->SetValor(1);
    const int mes = QDate::currentDate().month();
    Fila(16, {{"COD", ano}, {"PRO", QString(mes - 1, u'-') + u'*'}});
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_EQ(Filas("SELECT PED FROM " + Tabla(40) + " WHERE COD = 2")[0][0].toString(), "*");
    empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(16));

    // Deleting the order frees its quotation.
    Leer(1);
    ASSERT_TRUE(f.Barra1->BorradoMaestro(false));
    EXPECT_NE(Filas("SELECT PED FROM " + Tabla(40) + " WHERE COD = 2")[0][0].toString(), "*");
}

// An order made from a quotation (the quotation marked inside the save): a
// failure at a step before the commit leaves the order, its lines, the
// quotation and the queue as they were, and prints nothing; on a delete too;
// a failure of the queue or the print after the commit leaves the order saved
// with that message alone.
TEST_P(FormularioPedidos, UnFalloEnCadaPasoDeLaGrabacionYElBorrado) {
    const int ano = AnoActual();
    Fila(40, {{"ANO", ano}, {"COD", 1}, {"CLI", 1}, {"EST", 2}, {"FEC", Hoy()}});
    const auto foto = [&] {
        QStringList r;
        for (int n : {40, 42, 43})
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
    const auto grabarEnCola = [this](int tipo, int fichero, const QStringList& claves) {
        empresa.Subidas.push_back({tipo, fichero, claves});
    };
    ParametrosActual().ModeloImpreso = 5;
    ParametrosActual().CopiasPED = 1;
    const struct {
        const char* paso;
        bool borrar, despues, cola;
        const char* aviso;
        bool imprimir = false;        // saved by F5, printed after the commit
        bool fallaImpresion = false;  // and the print fails
    } casos[] = {
        {"before the after-save processes", false, false, false, "No se ha podido grabar el registro / fallo inyectado"},
        {"after the quotation was marked", false, true, false, "No se ha podido grabar el registro / fallo inyectado"},
        {"the delete's last write handler", true, true, false, "No se ha podido borrar el registro / fallo inyectado"},
        {"the queue after the save", false, false, true, "El registro se ha grabado, pero no se ha podido anotar para la web / fallo inyectado"},
        {"after the quotation was marked, on a save to print", false, true, false,
         "No se ha podido grabar el registro / fallo inyectado", true},
        {"the print after the save", false, false, false, "El pedido se ha grabado, pero no se ha podido imprimir / fallo inyectado",
         true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paso);
        int impresos = 0;
        EstablecerImprimirPedido([&](int, int, int, int, bool, report::Salida, const QString&, const QString&,
                                     const QString&) -> bool {
            ++impresos;
            if (c.fallaImpresion) throw db::ErrorBD(QStringLiteral("fallo inyectado"));
            return true;
        });
        forma.reset();
        Abrir();
        TF17& f = *forma;
        f.DialogoSalida = [](TFormularioDocumentos_2015& d) { d.TipoSalida = 2; };
        if (c.borrar) {
            const int n = Guardado();
            Leer(n);
        } else {
            Teclear(1, {{"1", 4}});
            f.Presupuesto->SetValor(1);
        }
        const QStringList antes = foto();
        av.Mensajes.clear();
        if (c.fallaImpresion) {
            // nothing fails before the print
        } else if (c.cola) {
            empresa.App->Servicios.SubirOperacionaWeb = [](int, int, const QStringList&) {
                throw db::ErrorBD(QStringLiteral("fallo inyectado"));
            };
        } else if (c.borrar) {
            const auto original = f.Barra1->OnBorrar;
            f.Barra1->OnBorrar = [original, fallo](QObject* o) {
                if (original) original(o);
                fallo(o);
            };
        } else {
            const auto original = f.Barra1->OnOtrosProcesos;
            const bool despues = c.despues;
            f.Barra1->OnOtrosProcesos = [original, fallo, despues](QObject* o) {
                if (despues) original(o);
                fallo(o);
            };
        }
        bool hecho = false;
        const int pedidos = Contar(42);
        if (c.imprimir) {
            f.Barra1->Iconos[5]->click();
            hecho = Contar(42) == pedidos + 1;
        } else {
            hecho = c.borrar ? f.Barra1->BorradoMaestro(false) : f.Barra1->Grabacion();
        }
        empresa.App->Servicios.SubirOperacionaWeb = grabarEnCola;
        const bool posterior = c.cola || c.fallaImpresion;
        EXPECT_EQ(hecho, posterior);
        EXPECT_EQ(av.Mensajes.join("\n").toStdString(), c.aviso);
        EXPECT_FALSE(empresa.Conexion->EnTransaccion());
        EXPECT_EQ(impresos, c.imprimir && posterior ? 1 : 0);
        if (!posterior) {
            EXPECT_EQ(foto(), antes);
        } else {
            EXPECT_EQ(Filas("SELECT PED FROM " + Tabla(40) + " WHERE COD = 1")[0][0].toString(), "*");
            EXPECT_EQ(Contar(42), pedidos + 1);
        }
    }
    EstablecerImprimirPedido(nullptr);
}

TEST_P(FormularioPedidos, UnPresupuestoPasaAlPedidoConSuCabeceraYSusLineas) {
    TF17& f = *forma;
    const int ano = AnoActual();
    Fila(40, {{"ANO", ano}, {"COD", 7}, {"CLI", 1}, {"EST", 3}, {"FEC", 20250304}, {"NOM", "Sol del presupuesto"},
              {"PORDTO", 5.0}, {"PAG", 1}});
    for (int l = 1; l <= 3; ++l)
        Fila(41, {{"ANO", ano}, {"COD", 7}, {"LIN", l}, {"ART", 1}, {"DES", QString("Linea %1").arg(l)},
                  {"CAN", double(l)}, {"PREBRU", 10.0}, {"PRENET", 10.0}, {"IMPBRU", 10.0 * l}, {"TOT", 10.0 * l},
                  {"IVA", 1}, {"NUMCLA", "1"}});
    Fila(40, {{"ANO", ano}, {"COD", 8}, {"CLI", 2}, {"EST", 2}});
    Fila(40, {{"ANO", ano}, {"COD", 9}, {"CLI", 1}, {"EST", 2}, {"PED", "*"}});
    const auto dar = [&](int p) {
        av.Mensajes.clear();
        f.Presupuesto->SetValor(p);
        f.PresupuestoSalidaconCambio();
    };
    // Refused, each with its message; the number is cleared.
    const std::pair<int, const char*> rehusados[] = {
        {5, "Presupuesto inexistente / "}, {9, "El presupuesto indicado ya esta realizado el pedido / "}};
    for (const auto& [p, mensaje] : rehusados) {
        dar(p);
        EXPECT_TRUE(av.Mensajes.contains(mensaje)) << p << av.Mensajes.join("|").toStdString();
        EXPECT_EQ(f.Presupuesto->Valor().toInt(), 0);
    }
    // A rejected quotation answered No loads nothing.
    av.porPregunta["El Presupuesto indicado Esta Rechazado"] = false;
    dar(7);
    EXPECT_EQ(f.Presupuesto->Valor().toInt(), 0);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 0);
    av.porPregunta.clear();
    // With Yes: the order without a customer takes the quotation's, and its lines after a heading.
    Lineas({{"2", 1}});  // typed before: given way to the quotation's
    dar(7);
    EXPECT_TRUE(av.Mensajes.contains("El Presupuesto indicado Esta Rechazado / ¿Confirma Continuar?, se pasará a estado aceptado"));
    EXPECT_EQ(f.Cliente->Valor().toInt(), 1);
    EXPECT_EQ(f.NombreCliente->Text(), "Sol del presupuesto");
    EXPECT_DOUBLE_EQ(f.DescuentoCliente->Valor().toDouble(), 5);
    db::TTablaMemoria& d = *f.LineasMemoria();
    ASSERT_EQ(d.RecordCount(), 4);
    d.First();
    EXPECT_EQ(d.Valor("LIN").toInt(), 1);
    EXPECT_EQ(d.Valor("DES").toString(), QString("Presupuesto Nº %1/7 Fecha: 04/03/2025").arg(ano));
    d.Last();
    EXPECT_EQ(d.Valor("LIN").toInt(), 4);
    EXPECT_EQ(d.Valor("DES").toString(), "Linea 3");
    EXPECT_EQ(d.Valor("PRESU").toInt(), 7);
    // 60,00 less 5 % at 21 %.
    EXPECT_DOUBLE_EQ(f.TotalDocumento->Valor().toDouble(), 68.97);
    // Accepted at once, today; ordered only when the order is saved.
    auto q = Filas("SELECT EST, FECACE, PED FROM " + Tabla(40) + " WHERE COD = 7");
    EXPECT_EQ(EnteroDe(q[0][0]), 2);
    EXPECT_EQ(EnteroDe(q[0][1]), Hoy());
    EXPECT_NE(TextoDe(q[0][2]), "*");
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    EXPECT_EQ(Contar(43, "PRESU = 7"), 4);
    EXPECT_EQ(Filas("SELECT PED FROM " + Tabla(40) + " WHERE COD = 7")[0][0].toString(), "*");
    // Another customer's quotation is refused.
    Cliente(1);
    dar(8);
    EXPECT_TRUE(av.Mensajes.contains("El cliente del presupuesto no es el mismo que el cliente indicado / "));
    EXPECT_EQ(f.Presupuesto->Valor().toInt(), 0);
}

// The header of a stored order or quotation comes into the document on
// screen by its kind: both give the customer's block (a field the source
// leaves empty reads as empty or 0), an order also its representative and,
// with transport in use, its carriage; a document not stored changes nothing.
TEST_P(FormularioPedidos, LaCabeceraDeUnPedidoOUnPresupuestoLlegaSegunSuClase) {
    TF17& f = *forma;
    ParametrosActual().SiTransporte = true;
    const int ano = AnoActual();
    Fila(21, {{"COD", 4}, {"NOM", "Luis Gil"}, {"PORCOM", 3.0}});
    Fila(111, {{"COD", 2}, {"NOM", "Transportes Sur"}});
    Fila(42, {{"ANO", ano}, {"COD", 3}, {"CLI", 1}, {"NIF", "B12345678"}, {"NOM", "Sol del pedido"},
              {"DIR", "Calle Mayor 1"}, {"POS", 44001}, {"POB", "Teruel"}, {"PAG", 1}, {"PORDTO", 2.5}, {"REP", 4},
              {"COMREP", 4.5}, {"AGETRA", 2}, {"BULTOS", 3}, {"TIPPOR", 2}, {"IMPPOR", 12.0}, {"IVAPOR", 1}});
    Fila(40, {{"ANO", ano}, {"COD", 3}, {"CLI", 1}, {"NOM", "Sol del presupuesto"}, {"DIR", "Plaza Vieja 3"},
              {"PAG", 1}});
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(42) + " SET DIREXT = ? WHERE COD = 3", {QStringLiteral("Nave 2")});
    struct Caso {
        ClaseDocumento clase;
        int codigo;
        bool cargado;
        const char *nombre, *direccion, *extensa;
        double descuento;
        int representante, bultos;
        double portes;
    };
    const Caso casos[] = {
        {tdPedido, 3, true, "Sol del pedido", "Calle Mayor 1", "Nave 2", 2.5, 4, 3, 12.0},
        // What a quotation does not hold stays as the order on screen had it.
        {tdPresupuesto, 3, true, "Sol del presupuesto", "Plaza Vieja 3", "", 0.0, 9, 7, 1.5},
        {tdPedido, 99, false, "En pantalla", "Plaza Vieja 3", "", 0.0, 9, 7, 1.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase * 100 + c.codigo);
        f.NombreCliente->SetValor(QStringLiteral("En pantalla"));
        f.DescuentoCliente->SetValor(0.0);
        f.Representante->SetValor(9);
        f.Controles["Bultos"]->SetValor(7);
        f.ImportePortes->SetValor(1.5);
        EXPECT_EQ(f.CargarCabeceraDocumento(c.clase, ano, c.codigo), c.cargado);
        EXPECT_EQ(f.NombreCliente->Text(), c.nombre);
        EXPECT_EQ(f.DireccionCliente->Text().trimmed(), c.direccion);
        EXPECT_EQ(f.DireccionExtensa->Text(), c.extensa);
        EXPECT_DOUBLE_EQ(f.DescuentoCliente->Valor().toDouble(), c.descuento);
        EXPECT_EQ(f.Representante->Valor().toInt(), c.representante);
        EXPECT_EQ(f.Controles["Bultos"]->Valor().toInt(), c.bultos);
        EXPECT_DOUBLE_EQ(f.ImportePortes->Valor().toDouble(), c.portes);
        if (c.cargado) EXPECT_EQ(f.Cliente->Valor().toInt(), 1);
    }
    // The order's carriage type carries an amount: its box is shown.
    EXPECT_FALSE(f.ImportePortes->isHidden());
}

TEST_P(FormularioPedidos, AvisoDeExistenciasAlSubirLasUnidades) {
    TF17& f = *forma;
    Fila(45, {{"COD", 1}});
    Fila(48, {{"COD", 1}, {"NUM", 1}, {"LIN", 1}, {"ART", 1}, {"ALM", 1}, {"FEC", 20000101}, {"UNI", 1.0}});
    Guardado({{"1", 5}});
    f.ComprobarStock = true;
    Leer(1);
    const auto unidades = [&](double q) {
        f.Linea->SetValor(1);
        f.Barra2->SalidaCampoClave(3, f.Linea);
        av.Mensajes.clear();
        f.Cantidad->SetValor(q);
        f.CantidadSalidaconCambio();
    };
    // Stored 5, now 3: the order takes 2 fewer, stock 1 is enough.
    unidades(3);
    EXPECT_TRUE(av.Mensajes.isEmpty()) << av.Mensajes.join("|").toStdString();
    // Raised to 7: 2 more than stored against a stock of 1; No leaves 0 units.
    av.porPregunta["Unidades por debajo de las existencias del producto"] = false;
    unidades(7);
    EXPECT_TRUE(av.Mensajes.contains("Unidades por debajo de las existencias del producto / ¿Confirma continuar la venta?"));
    EXPECT_DOUBLE_EQ(f.Cantidad->Valor().toDouble(), 0);
    EXPECT_DOUBLE_EQ(f.TotalDetalle->Valor().toDouble(), 0);
    // With the warnings off nothing is asked.
    f.ComprobarStock = false;
    unidades(7);
    EXPECT_TRUE(av.Mensajes.isEmpty());
    EXPECT_DOUBLE_EQ(f.Cantidad->Valor().toDouble(), 7);
}

TEST_P(FormularioPedidos, UnQuintoTipoDeIVANoSeGraba) {
    for (int t = 3; t <= 5; ++t) {
        Fila(4, {{"COD", t}, {"NOM", "Tipo"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", double(t)}});
        Fila(9, {{"COD", t}, {"NOM", "Otro"}, {"PRE1", 1.0}, {"IVA", t}});
    }
    Teclear(1, {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}});
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_TRUE(av.Mensajes.join("|").contains("más de cuatro tipos de I.V.A.")) << av.Mensajes.join("|").toStdString();
    EXPECT_EQ(Contar(42), 0);
    EXPECT_EQ(Contar(43), 0);
}

TEST_P(FormularioPedidos, AnteriorSiguienteYServidoAMano) {
    TF17& f = *forma;
    Guardado();
    Guardado();
    Leer(1);
    f.Barra1Funcion(9);  // previous on the first order stays
    EXPECT_EQ(Numero(), 1);
    f.Barra1Funcion(11);
    EXPECT_EQ(Numero(), 2);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 1);
    f.Barra1Funcion(11);  // no next: stays
    EXPECT_EQ(Numero(), 2);

    // Served by hand and saved: state 3 and the mark; back to pending.
    EXPECT_TRUE(f.Barra1->Iconos[13]->isEnabled());
    f.Barra1Funcion(13);
    EXPECT_EQ(f.Estado->Valor().toInt(), 3);
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    auto fila = Filas("SELECT EST, ALBMAN FROM " + Tabla(42) + " WHERE COD = 2");
    EXPECT_EQ(EnteroDe(fila[0][0]), 3);
    EXPECT_EQ(TextoDe(fila[0][1]), "*");
    Leer(2);
    EXPECT_TRUE(f.Barra1->Iconos[13]->isEnabled());
    f.Barra1Funcion(13);
    EXPECT_TRUE(av.Mensajes.contains("Confirma Poner en estado Pendiente el Pedido / "));
    ASSERT_TRUE(f.Barra1->Grabacion());
    fila = Filas("SELECT EST, ALBMAN FROM " + Tabla(42) + " WHERE COD = 2");
    EXPECT_EQ(EnteroDe(fila[0][0]), 1);
    EXPECT_EQ(TextoDe(fila[0][1]), "");
    // A new order cannot be marked.
    f.Barra1->NuevoMaestro();
    EXPECT_FALSE(f.Barra1->Iconos[13]->isEnabled());
}

TEST_P(FormularioPedidos, LaCargaEDIPideProveedorYCarpetaAntesDelFichero) {
    TF17& f = *forma;
    QStringList carpetas;
    f.DialogoFicheroEDI = [&](const QString& c) {
        carpetas << c;
        return QString();
    };
    f.Barra1Funcion(7);
    EXPECT_TRUE(av.Mensajes.contains("No se ha configurado el Proveedor de Servicios EDI / Revise los parametros"));
    Fila(16, {{"COD", 1}, {"PROEDI", 1}, {"RUTPED", "C:\\EDI\\ENTRADA"}, {"RPIMP", "C:\\EDI\\IMPORTADOS"}});
    av.Mensajes.clear();
    f.Barra1Funcion(7);
    EXPECT_TRUE(av.Mensajes.contains("la ruta para los pedidos importado no existe / Revise los parametros"));
    EXPECT_TRUE(carpetas.isEmpty());
    // With both folders the file is asked for in the incoming one.
    QDir(empresa.Carpeta.Ruta()).mkpath("EDI/ENTRADA");
    QDir(empresa.Carpeta.Ruta()).mkpath("EDI/IMPORTADOS");
    f.Barra1Funcion(7);
    ASSERT_EQ(carpetas.size(), 1);
    EXPECT_TRUE(carpetas[0].endsWith("EDI/ENTRADA")) << carpetas[0].toStdString();
    EXPECT_EQ(f.EmpresaServiciosEdi, 1);
}

TEST_P(FormularioPedidos, NumeroTomadoPorOtroPuestoSeRenumera) {
    TF17& f = *forma;
    Teclear(1, {{"1", 4}});
    ASSERT_EQ(Numero(), 1);
    const std::shared_ptr<db::TConexion> otro = OtroPuesto();
    // Another workstation stores order 1 meanwhile, on its own connection.
    otro->Ejecutar("INSERT INTO " + Tabla(42) + " (ANO, COD, CLI, TOT, FEC) VALUES (?, 1, 1, 99, ?)",
                   {AnoActual(), Hoy()});
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const auto cab = Filas("SELECT COD, TOT FROM " + Tabla(42) + " ORDER BY COD");
    ASSERT_EQ(cab.size(), 2u);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][1]), 99);
    EXPECT_EQ(EnteroDe(cab[1][0]), 2);
    EXPECT_DOUBLE_EQ(RealDe(cab[1][1]), 12.1);
    EXPECT_EQ(Contar(43, "COD = 2"), 1);
    EXPECT_EQ(Contar(43, "COD = 1"), 0);
}

// Every question of the form proposes its button; each is answered No here,
// as Escape would, and No leaves the order as it was.
TEST_P(FormularioPedidos, CadaPreguntaProponeSuBoton) {
    TF17& f = *forma;
    av.respuesta = false;
    Fila(9, {{"COD", 3}, {"NOM", "Baja"}, {"PRE1", 1.0}, {"IVA", 1}, {"NOACT", "*"}});
    Fila(9, {{"COD", 4}, {"NOM", "Escaso"}, {"PRE1", 1.0}, {"IVA", 1}, {"SMIN", 2.0}});
    Fila(40, {{"ANO", AnoActual()}, {"COD", 1}, {"CLI", 1}, {"EST", 1}});
    Fila(40, {{"ANO", AnoActual()}, {"COD", 2}, {"CLI", 1}, {"EST", 3}});
    Cliente(2);  // inactive
    EXPECT_EQ(f.Cliente->Valor().toInt(), 0);
    Teclear(1, {{"3", 1}});  // inactive article
    EXPECT_EQ(f.Producto->Valor().toInt(), 0);
    f.ComprobarStock = f.ComprobarStockMIN = true;
    Lineas({{"4", 5}});  // no stock, below the minimum
    f.ComprobarStock = f.ComprobarStockMIN = false;
    for (int p : {1, 2}) {
        f.Presupuesto->SetValor(p);
        f.PresupuestoSalidaconCambio();
        EXPECT_EQ(f.Presupuesto->Valor().toInt(), 0);
    }
    // Unsaved changes: search, EDI import, previous and next stay.
    f.Barra1->HayModificacion = true;  // the order typed is not saved
    for (int funcion : {6, 7, 9, 11}) f.Barra1Funcion(funcion);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 1);

    f.Barra1->NuevoMaestro();
    const int n = Guardado();
    // Served by hand: asked, and No marks nothing.
    Leer(n);
    f.Barra1Funcion(13);
    EXPECT_EQ(f.Estado->Valor().toInt(), 1);
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(42) + " SET ALBMAN = '*', EST = 3 WHERE COD = ?", {n});
    Leer(n);
    f.Barra1Funcion(13);
    EXPECT_EQ(f.Estado->Valor().toInt(), 3);
    // A served order is neither changed nor deleted.
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(42) + " SET ALB = '*' WHERE COD = ?", {n});
    Leer(n);
    f.DescuentoCliente->SetValor(5.0);
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_FALSE(f.Barra1->BorradoMaestro(false));
    EXPECT_DOUBLE_EQ(RealDe(Filas("SELECT PORDTO FROM " + Tabla(42) + " WHERE COD = ?", {n})[0][0]), 0);
    // Over the credit-insurance limit: not saved.
    ParametrosActual().SiRiesgos = true;
    Fila(16, {{"COD", 1}, {"CRECAU", 1.0}});
    f.Barra1->NuevoMaestro();
    Teclear(1, {{"1", 4}});
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_EQ(Contar(42), 1);

    ComprobarBotonesPropuestos(
        av.Preguntas,
        {{"El cliente seleccionado no se encuentra activo", "¿Desea seleccionarlo de todos modos?", false},
         {"El artículo seleccionado no se encuentra activo", "¿Desea seleccionarlo de todos modos?", false},
         {"Unidades por debajo de las existencias del producto", "¿Confirma continuar la venta?", false},
         {"Unidades por debajo del stock mínimo del producto", "¿Confirma continuar la venta?", false},
         {"El Presupuesto indicado No esta Aceptado", "¿Confirma Continuar?, se pasará a estado aceptado", false},
         {"El Presupuesto indicado Esta Rechazado", "¿Confirma Continuar?, se pasará a estado aceptado", false},
         {"El registro se ha modificado pero no se ha realizado la grabación", "¿Desea Continuar?", false},
         {"El registro se ha modificado y no ha realizar la grabación",
          "¿Confirma continuar con el proceso de importación?", false},
         {"El Registro se ha modificado y no ha realizar la grabación", "¿Confirma ir al registro anterior?", false},
         {"El Registro se ha modificado y no ha realizar la grabación", "¿Confirma ir al registro Siguiente?", false},
         {"Confirma Poner en estado Servido el Pedido", "", true},
         {"Confirma Poner en estado Pendiente el Pedido", "", false},
         {"El Pedido esta Servido", "Desea Modificarlo", false},
         {"El Pedido esta Servido", "Desea borrarlo", false},
         {"Se ha superado el importe de riesgo indicado para Credito y Caución", " ¿Continuar Grabando?", false}});
}

// ---------------------------------------------------------------- output

class SalidaPedidos : public FormularioPedidos {
protected:
    struct Impresion {
        int ano, codigo, modelo, copias;
        bool valorado;
        int salida;
        QString mail, asunto;
        bool enTransaccion;
    };
    void SetUp() override {
        FormularioPedidos::SetUp();
        if (IsSkipped()) return;
        ParametrosActual().ModeloImpreso = 5;
        ParametrosActual().CopiasPED = 2;
        ParametrosActual().PedidoValorado = true;
        EstablecerImprimirPedido([this](int a, int c, int m, int co, bool v, report::Salida s, const QString& mail,
                                        const QString& asunto, const QString&) {
            impresiones.push_back({a, c, m, co, v, report::NumeroImpresion(s), mail, asunto, empresa.Conexion->EnTransaccion()});
            return true;
        });
        forma->DialogoSalida = [this](TFormularioDocumentos_2015& d) {
            dialogos << d.Asunto;
            d.TipoSalida = salidaElegida;
        };
    }
    std::vector<Impresion> impresiones;
    QStringList dialogos;
    int salidaElegida = 2;
};

TEST_P(SalidaPedidos, F5GrabaElPedidoNuevoYLoImprimeUnaVez) {
    TF17& f = *forma;
    Teclear(1, {{"1", 4}});
    f.Barra1->Iconos[5]->click();
    ASSERT_EQ(Contar(42), 1) << av.Mensajes.join("|").toStdString();
    EXPECT_EQ(f.Barra1->BarraListar, nullptr);  // the form's print, not the bar's listing
    ASSERT_EQ(impresiones.size(), 1u);
    EXPECT_EQ(impresiones[0].codigo, 1);
    EXPECT_FALSE(impresiones[0].enTransaccion);
    EXPECT_EQ(impresiones[0].copias, 2);
    EXPECT_TRUE(impresiones[0].valorado);
    EXPECT_EQ(dialogos, QStringList{"Pedido - " + QString::number(AnoActual()) + "/1"});
    EXPECT_EQ(Numero(), 2);

    // A vetoed save prints nothing.
    impresiones.clear();
    Teclear(1, {{"1", 4}});
    const int mes = QDate::currentDate().month();
    Fila(16, {{"COD", AnoActual()}, {"PRO", QString(mes - 1, u'-') + u'*'}});
    f.Barra1Funcion(5);
    EXPECT_TRUE(impresiones.empty());
    EXPECT_EQ(Contar(42), 1);
}

TEST_P(SalidaPedidos, F8GrabaElPedidoYLuegoOfreceLaSalidaDelInforme) {
    TF17& f = *forma;
    bool enTransaccion = true;
    int sinCorreo = 0;
    f.DialogoSalida = [&](TFormularioDocumentos_2015& d) {
        enTransaccion = empresa.Conexion->EnTransaccion();
        sinCorreo += d.NoMail && d.NoCopias;
        d.TipoSalida = 0;
    };
    Teclear(1, {{"1", 4}});
    f.Barra1Funcion(8);
    EXPECT_EQ(Contar(42), 1) << av.Mensajes.join("|").toStdString();
    EXPECT_EQ(sinCorreo, 1);
    EXPECT_FALSE(enTransaccion);
    EXPECT_TRUE(impresiones.empty());
}

TEST_P(SalidaPedidos, ElClienteInvierteElValoradoYPDFOCorreoSonUnaCopia) {
    TF17& f = *forma;
    Fila(42, {{"ANO", 2025}, {"COD", 12}, {"CLI", 1}, {"FEC", 20250310}, {"TOT", 10.0}});
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET PEDVAL = '*', COPPED = 3, MAIL = 'sol@vkt.example'");
    const struct {
        int elegida, salida, copias;
    } casos[] = {{2, 2, 3}, {3, 3, 1}, {4, 4, 1}, {1, 9, 1}, {0, -1, 0}};
    for (const auto& c : casos) {
        impresiones.clear();
        salidaElegida = c.elegida;
        f.SalidaPedido(2025, 12);
        EXPECT_EQ(f.Asunto, "Pedido - 2025/12");
        if (c.salida < 0) {
            EXPECT_TRUE(impresiones.empty());
            continue;
        }
        ASSERT_EQ(impresiones.size(), 1u) << c.elegida;
        EXPECT_EQ(impresiones[0].salida, c.salida);
        EXPECT_EQ(impresiones[0].copias, c.copias) << c.elegida;
        EXPECT_FALSE(impresiones[0].valorado);  // the customer inverts the default
        EXPECT_EQ(impresiones[0].ano, 2025);
    }
    // Without the dialog (another model and no e-mail) the order goes to the printer.
    ParametrosActual().ModeloImpreso = 7;
    impresiones.clear();
    dialogos.clear();
    f.SalidaPedido(2025, 12);
    ASSERT_EQ(impresiones.size(), 1u);
    EXPECT_EQ(impresiones[0].salida, 2);
    EXPECT_TRUE(dialogos.isEmpty());
    // No model: nothing, with its message.
    ParametrosActual().ModeloImpreso = 0;
    impresiones.clear();
    f.Barra1Funcion(5);
    EXPECT_TRUE(impresiones.empty());
    EXPECT_TRUE(av.Mensajes.contains("No se ha configurado el modelo de impreso / "));
}

INSTANTIATE_TEST_SUITE_P(Motores, FormularioPedidos,
                         testing::Values(MotorPrueba::Escritorio, MotorPrueba::FirebirdEmbebido,
                                         MotorPrueba::FirebirdServidor),
                         NombreMotorPrueba);
INSTANTIATE_TEST_SUITE_P(Motores, SalidaPedidos, testing::Values(MotorPrueba::Escritorio, MotorPrueba::FirebirdEmbebido),
                         NombreMotorPrueba);

}  // namespace
