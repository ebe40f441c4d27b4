// The sales-invoice form on a company over desktop tables and Firebird: the
// form opened for a new invoice, the key and date rules, the line amounts, an
// invoice typed and saved with its lines and receipts, the refusals for
// collected receipts and customer risk, and a number taken meanwhile by
// another workstation.
#include <gtest/gtest.h>

#include <QDate>
#include <QTest>

#include "controls/Entrada.h"
#include "einvoice/FicherosFactura.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/security/ClaveSegura.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "sales/TF16.h"

using namespace vkt;
using namespace vkt::test;

namespace {

using Campos = std::vector<std::pair<const char*, QVariant>>;

class FormularioFacturas : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(4, 6, 9, 10, 14, 15, 16, 17, 19, 20, 28, 46, 54);
        empresa.App->Moneda = MoEuros;
        // Article fields the form reads, while the dictionary lacks them.
        const bool sqlite = GetParam() == MotorPrueba::Escritorio;
        const auto anadir = [&](int n, const char* c, const char* tipo) {
            for (const db::DefColumna& col : empresa.Conexion->Columnas(Tabla(n)))
                if (col.Nombre.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return;
            empresa.Conexion->Ejecutar("ALTER TABLE " + Tabla(n) + (sqlite ? " ADD COLUMN " : " ADD ") + c + " " + tipo);
        };
        anadir(9, "IVA", "INTEGER");
        anadir(9, "DTOVTA", "DOUBLE PRECISION");
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}, {"REC1", 5.2}});
        Fila(4, {{"COD", 2}, {"NOM", "Reducido"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 10.0}, {"REC1", 1.4}});
        Fila(6, {{"COD", 1}, {"NOM", "30 y 60"}, {"FP1", 30}, {"FP2", 60}});
        Fila(10, {{"COD", 1}, {"NOM", "Ferretería Sol"}, {"NIF", "B12345678"}, {"PAG", 1}, {"REGFIS", 0},
                  {"TAR", 1}, {"RIESGO", 0.0}});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"PRE1", 2.5}, {"IVA", 1}});
        Fila(9, {{"COD", 2}, {"NOM", "Libro"}, {"PRE1", 10.0}, {"IVA", 2}, {"DTOVTA", 10.0}});
        Fila(15, {{"COD", "A"}, {"TIP", 2}, {"IVA", "*"}});
        Fila(15, {{"COD", "P"}, {"TIP", 1}, {"IVA", "*"}});
        ParametrosActual().SerieFacturasClientes = "A";
        ui::EstablecerServicioAvisos(&av);
        RegistrarVentas();
        Abrir();
    }
    void TearDown() override {
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    void Abrir() {
        forma.reset(static_cast<TF16*>(CrearFormulario(16)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    void Fila(int fichero, const Campos& campos) {
        QStringList nombres, marcas;
        QVariantList v;
        for (const auto& [n, valor] : campos) {
            nombres << QString::fromLatin1(n);
            marcas << "?";
            v << valor;
        }
        Insertar("INSERT INTO " + Tabla(fichero) + " (" + nombres.join(", ") + ") VALUES (" + marcas.join(", ") + ")",
                 v);
    }
    std::vector<QVariantList> Filas(const QString& sql, const QVariantList& v = {}) {
        return empresa.Conexion->LeerFilas(sql, v);
    }
    static int Hoy() {
        const QDate d = QDate::currentDate();
        return d.year() * 10000 + d.month() * 100 + d.day();
    }
    static int AnoActual() { return QDate::currentDate().year(); }

    // The user types the customer and the lines (article, quantity) of the
    // new invoice on screen.
    void Teclear(int cliente, const std::vector<std::pair<int, double>>& lineas) {
        TF16& f = *forma;
        f.Cliente->SetValor(cliente);
        f.ClienteSalidaconCambio();
        for (const auto& [art, can] : lineas) {
            f.ProductoAux->SetValor(QString::number(art));
            f.ProductoAuxSalidaconCambio();
            f.Cantidad->SetValor(can);
            f.CantidadSalidaconCambio();
            f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
        }
    }
    int Numero() const { return forma->Codigo->Valor().toInt(); }

    struct Respuestas : AvisosGrabados {
        bool Confirmar(const QString& l1, const QString& l2, bool) override {
            Mensajes << l1 + " / " + l2;
            return respuesta;
        }
        bool respuesta = true;
    } av;
    std::unique_ptr<TF16> forma;
};

TEST_P(FormularioFacturas, AbreUnaFacturaNuevaYAplicaLasReglasDeClaveYFecha) {
    TF16& f = *forma;
    EXPECT_EQ(f.windowTitle(), "Introducción de Facturas");
    EXPECT_EQ(f.Ano->Valor().toInt(), AnoActual());
    EXPECT_EQ(f.Serie->Text(), "A");
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(f.Fecha->Valor().toInt(), Hoy());
    EXPECT_EQ(f.Clave340->Valor().toInt(), 1);

    // A date of another year is refused and cleared.
    f.Fecha->SetValor(20100105);
    f.FechaSalidaconCambio();
    EXPECT_EQ(f.Fecha->Valor().toInt(), 0);
    EXPECT_TRUE(av.Mensajes.contains("La fecha no se encuentra dentro del año indicado / "));
    // A date typed is proposed for the next new invoice.
    const int fecha = AnoActual() * 10000 + 102;
    f.Fecha->SetValor(fecha);
    f.FechaSalidaconCambio();
    f.Barra1Nuevo();
    EXPECT_EQ(f.Fecha->Valor().toInt(), fecha);
    // Another year leaves the date to the user.
    f.Ano->SetValor(2010);
    f.Barra1->SalidaCampoClave(1, f.Ano);
    f.AnoSalidaconCambio();
    EXPECT_EQ(f.Fecha->Valor().toInt(), 0);
    // A series of another type is only taken after the question.
    av.Mensajes.clear();
    f.Serie->SetValor("P");
    f.SerieSalidaconCambio();
    EXPECT_EQ(av.Mensajes.value(0), "La Serie Indicada no es de Tipo Facturas / ¿Desea Continuar?");
    EXPECT_EQ(f.Serie->Text(), "P");
}

TEST_P(FormularioFacturas, ImportesDeLaLinea) {
    const struct {
        double precio, cantidad, descuento, neto, bruto, dto, total;
    } casos[] = {
        {1.005, 3, 0, 1.005, 3.015, 0, 3.02},
        {10, 2, 10, 9, 20, 2, 18},
        {2.5, -4, 0, 2.5, -10, 0, -10},
        {3.333, 3, 15, 2.833, 9.999, 1.5, 8.5},
    };
    TF16& f = *forma;
    for (const auto& c : casos) {
        f.PrecioBruto->SetValor(c.precio);
        f.Cantidad->SetValor(c.cantidad);
        f.DescuentoDetalle->SetValor(c.descuento);
        f.CalcularLinea();
        EXPECT_DOUBLE_EQ(f.PrecioNeto->Valor().toDouble(), c.neto) << c.precio;
        EXPECT_DOUBLE_EQ(f.BrutoDetalle->Valor().toDouble(), c.bruto) << c.precio;
        EXPECT_NEAR(f.ImporteDescuentoDetalle->Valor().toDouble(), c.dto, 1e-9) << c.precio;
        EXPECT_DOUBLE_EQ(f.TotalDetalle->Valor().toDouble(), c.total) << c.precio;
    }
}

TEST_P(FormularioFacturas, GrabaLaFacturaSusLineasYSusRecibos) {
    TF16& f = *forma;
    Teclear(1, {{1, 4}, {2, 3}});
    // 4 x 2.50 at 21 %, 3 x 10.00 less 10 % at 10 %.
    EXPECT_EQ(f.NombreCliente->Text(), "Ferretería Sol");
    EXPECT_DOUBLE_EQ(f.ImporteBruto->Valor().toDouble(), 40);
    EXPECT_DOUBLE_EQ(f.DescuentoLineas->Valor().toDouble(), 3);
    EXPECT_DOUBLE_EQ(f.Base[0]->Valor().toDouble() + f.Base[1]->Valor().toDouble(), 37);
    EXPECT_DOUBLE_EQ(f.TotalIVA->Valor().toDouble(), 4.8);
    EXPECT_DOUBLE_EQ(f.Totalfactura->Valor().toDouble(), 41.8);

    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const int ano = AnoActual();
    const auto cab = Filas("SELECT CLI, TOT, TOTIVA, NOM FROM " + Tabla(19) + " WHERE ANO = ? AND SER = 'A' AND COD = 1",
                           {ano});
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][1]), 41.8);
    EXPECT_EQ(TextoDe(cab[0][3]), "Ferretería Sol");
    const auto lin = Filas("SELECT LIN, ART, CAN, TOT, FEC, CLI FROM " + Tabla(20) +
                               " WHERE ANO = ? AND SER = 'A' AND COD = 1 ORDER BY LIN",
                           {ano});
    ASSERT_EQ(lin.size(), 2u);
    EXPECT_DOUBLE_EQ(RealDe(lin[1][3]), 27);
    EXPECT_EQ(EnteroDe(lin[1][4]), Hoy());
    EXPECT_EQ(EnteroDe(lin[1][5]), 1);
    const auto rec = Filas("SELECT TOT FROM " + Tabla(28) + " WHERE ANO = ? AND SER = 'A' AND FAC = 1 ORDER BY COD",
                           {ano});
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_DOUBLE_EQ(RealDe(rec[0][0]) + RealDe(rec[1][0]), 41.8);
    // The form shows the next number, empty.
    EXPECT_EQ(Numero(), 2);
    EXPECT_EQ(f.Barra1->FicheroDetalle[1]->RecordCount(), 0);

    // Read back, it shows the same totals; a change saved again rewrites
    // the receipts, no more.
    f.Codigo->SetValor(1);
    f.Barra1->SalidaCampoClave(3, f.Codigo);
    EXPECT_DOUBLE_EQ(f.Totalfactura->Valor().toDouble(), 41.8);
    EXPECT_DOUBLE_EQ(f.TotalIVA->Valor().toDouble(), 4.8);
    EXPECT_EQ(f.Modificada->Text(), "*");
    ASSERT_TRUE(f.Barra1->Grabacion());
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(28))[0][0].toInt(), 2);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(20))[0][0].toInt(), 2);
}

TEST_P(FormularioFacturas, RecibosCobradosImpidenGrabarYBorrar) {
    TF16& f = *forma;
    Teclear(1, {{1, 4}});
    ASSERT_TRUE(f.Barra1->Grabacion());
    const int ano = AnoActual();
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(28) + " SET IMPCOB = 5 WHERE FAC = 1 AND COD = 1");
    f.Codigo->SetValor(1);
    f.Barra1->SalidaCampoClave(3, f.Codigo);
    f.Cliente->SetValor(1);
    av.Mensajes.clear();
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_TRUE(av.Mensajes.contains("La factura tiene recibos cobrados, no se podrá modificar. / Deberá borrar los recibos"));
    av.Mensajes.clear();
    EXPECT_FALSE(f.Barra1->BorradoMaestro(false));
    EXPECT_EQ(av.Mensajes.value(0), "La factura tiene recibos cobrados, no se podrá borrar. / Deberá borrar los recibos");
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(19) + " WHERE ANO = ?", {ano})[0][0].toInt(), 1);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(28))[0][0].toInt(), 2);

    // Without collections the delete takes the invoice, its lines and receipts.
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(28) + " SET IMPCOB = 0");
    EXPECT_TRUE(f.Barra1->BorradoMaestro(false)) << av.Mensajes.join("|").toStdString();
    for (int n : {19, 20, 28}) EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(n))[0][0].toInt(), 0) << n;
}

TEST_P(FormularioFacturas, RiesgoDelClienteConContrasenaOPregunta) {
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET RIESGO = 20");
    ParametrosActual().SiRiesgos = true;
    QString tecleada;
    empresa.App->Servicios.FormularioContrasena = [&](int) { return std::optional<QString>(tecleada); };
    struct Caso {
        const char* nombre;
        QString contrasena, tecleada;
        bool respuesta, grabada;
    };
    const Caso casos[] = {
        {"contraseña errónea", security::CifrarClave("riesgo"), "otra", true, false},
        {"contraseña correcta", security::CifrarClave("riesgo"), "riesgo", true, true},
        {"pregunta: no", "", "", false, false},
        {"pregunta: sí", "", "", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(28));
        ParametrosActual().ContrasenaRiesgo = c.contrasena;
        tecleada = c.tecleada;
        av.respuesta = c.respuesta;
        const int numero = Numero();
        Teclear(1, {{2, 3}});  // 29.70 over a risk of 20
        av.Mensajes.clear();
        EXPECT_EQ(forma->Barra1->Grabacion(), c.grabada);
        const QString primero = c.contrasena.isEmpty()
                                    ? "Se ha superado el riesgo, Riesgo Maximo : 20,00 / Riesgo Actual: 0,00, ¿Continuar Grabando?"
                                    : "Se ha superado el riesgo, Riesgo Maximo : 20,00 - Riesgo Actual: 0,00 / Indique contraseña para continuar grabando";
        EXPECT_EQ(av.Mensajes.value(0), primero);
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(19) + " WHERE COD = ?", {numero})[0][0].toInt(),
                  c.grabada ? 1 : 0);
        if (!c.grabada) forma->Barra1->NuevoMaestro();
    }
}

TEST_P(FormularioFacturas, NumeroTomadoPorOtroPuestoSeRenumeraConSusRecibos) {
    TF16& f = *forma;
    Teclear(1, {{1, 4}});
    ASSERT_EQ(Numero(), 1);
    // Another workstation stores invoice 1 meanwhile, on its own connection.
    std::shared_ptr<db::TConexion> otro;
    if (GetParam() == MotorPrueba::Escritorio) otro = db::TConexion::Escritorio(empresa.Carpeta.Fichero("EMP"));
    else if (GetParam() == MotorPrueba::FirebirdEmbebido)
        otro = db::TConexion::Firebird(empresa.Conexion->Base(), "SYSDBA", "masterkey");
    else {
        const auto s = ServidorFirebirdPruebas();
        otro = db::TConexion::Firebird(empresa.Conexion->Base(), s.Usuario, s.Clave);
    }
    otro->Ejecutar("INSERT INTO " + Tabla(19) + " (ANO, SER, COD, CLI, TOT, PAG, FEC) VALUES (?, 'A', 1, 1, 99, 1, ?)",
                   {AnoActual(), Hoy()});
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const auto cab = Filas("SELECT COD, TOT FROM " + Tabla(19) + " ORDER BY COD");
    ASSERT_EQ(cab.size(), 2u);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][1]), 99);
    EXPECT_EQ(EnteroDe(cab[1][0]), 2);
    EXPECT_DOUBLE_EQ(RealDe(cab[1][1]), 12.1);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(20) + " WHERE COD = 2")[0][0].toInt(), 1);
    const auto rec = Filas("SELECT SUM(TOT) FROM " + Tabla(28) + " WHERE FAC = 2");
    EXPECT_DOUBLE_EQ(RealDe(rec[0][0]), 12.1);
    EXPECT_EQ(Numero(), 3);
}

TEST_P(FormularioFacturas, UnaFacturaContabilizadaBorradaQuedaComoMarcaYSuNumeroHeredaElAsiento) {
    TF16& f = *forma;
    Teclear(1, {{1, 4}});
    ASSERT_TRUE(f.Barra1->Grabacion());
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(19) + " SET PERCON = 2026, SERCON = 'V', DOCCON = 77");
    f.Codigo->SetValor(1);
    f.Barra1->SalidaCampoClave(3, f.Codigo);
    ASSERT_EQ(f.DocumentoCon->Valor().toInt(), 77);
    EXPECT_FALSE(f.Barra1->BorradoMaestro(false));
    const auto marca = Filas("SELECT BOR, MOD, DOCCON FROM " + Tabla(19) + " WHERE COD = 1");
    ASSERT_EQ(marca.size(), 1u);
    EXPECT_EQ(TextoDe(marca[0][0]), "*");
    EXPECT_EQ(TextoDe(marca[0][1]), "");
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(20))[0][0].toInt(), 1);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(28))[0][0].toInt(), 0);

    // The number typed again is a new invoice that takes the posting over.
    f.Codigo->SetValor(1);
    f.Barra1->SalidaCampoClave(3, f.Codigo);
    EXPECT_TRUE(f.Barra1->NoLeer);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 0);
    Teclear(1, {{2, 1}});
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const auto nueva = Filas("SELECT BOR, MOD, PERCON, SERCON, DOCCON, TOT FROM " + Tabla(19) + " WHERE COD = 1");
    ASSERT_EQ(nueva.size(), 1u);
    EXPECT_EQ(TextoDe(nueva[0][0]), "");
    EXPECT_EQ(TextoDe(nueva[0][1]), "*");
    EXPECT_EQ(EnteroDe(nueva[0][2]), 2026);
    EXPECT_EQ(TextoDe(nueva[0][3]), "V");
    EXPECT_EQ(EnteroDe(nueva[0][4]), 77);
    EXPECT_DOUBLE_EQ(RealDe(nueva[0][5]), 9.9);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(28))[0][0].toInt(), 2);
}

TEST_P(FormularioFacturas, UnQuintoTipoDeIVAOUnArticuloDesconocidoNoSeGraban) {
    TF16& f = *forma;
    for (int n = 3; n <= 5; ++n) Fila(9, {{"COD", n}, {"NOM", "Otro"}, {"PRE1", 1.0}, {"IVA", n}});
    Teclear(1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    EXPECT_FALSE(f.Totales.Correcto());
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(19))[0][0].toInt(), 0);
    EXPECT_TRUE(av.Mensajes.contains(MensajeQuintoTipoIVA(5) + " / "));

    av.Mensajes.clear();
    f.ProductoAux->SetValor("XYZ");
    f.ProductoAuxSalidaconCambio();
    EXPECT_EQ(av.Mensajes.value(0), "Producto no codificado / ");
    EXPECT_EQ(f.Producto->Valor().toInt(), 0);
    EXPECT_EQ(f.ProductoAux->Text(), "");
}

VKT_MOTORES(FormularioFacturas);

}  // namespace
