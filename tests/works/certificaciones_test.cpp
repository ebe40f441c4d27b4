// Certifications of works (TF93) on desktop tables and on Firebird: the
// header arithmetic, a certification's invoice read back (only the lines that
// changed, the type-1 retention line lowering the base, its receipts), a save
// after posting that the posting run takes again, the refusals, the print
// after the commit; and the retention of delivery notes (TF82).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <future>
#include <thread>

#include "comun/CorreoPrueba.h"
#include "comun/GrabadoAlLeer.h"
#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "printing/EmpresaImpresion.h"
#include "recordbar/Barra.h"
#include "reporting/EnvioCorreo.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "rules/ParametrosActual.h"
#include "works/Certificaciones.h"
#include "works/Obras.h"
#include "works/TF82.h"
#include "works/TF93.h"

using namespace vkt;
using namespace vkt::test;

namespace {

std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

TEST(TotalesCertificacion, CasosDeLaCabecera) {
    struct Caso {
        const char* nombre;
        DatosCertificacion d;
        double neto, cuotaIva, cuotaRec, cuotaRet, basRet, total;
    };
    // Gross 1000, no line discount, 21 % VAT with a 5.2 surcharge.
    const auto d = [](double anterior, int regimen, int ret, double porRet) {
        DatosCertificacion x;
        x.ImporteBruto = 1000;
        x.CertificadoAnterior = anterior;
        x.RegimenFiscal = regimen;
        x.TipoRetencion = ret;
        x.PorRetencion = porRet;
        x.PorIVA = 21;
        x.PorRecargo = 5.2;
        return x;
    };
    const Caso casos[] = {
        {"primera", d(0, 0, 0, 0), 1000, 210, 0, 0, 0, 1210},
        {"segunda", d(600, 1, 0, 0), 400, 84, 0, 0, 0, 484},
        {"recargo", d(600, 2, 0, 0), 400, 84, 20.8, 0, 0, 504.8},
        {"exento", d(600, 3, 0, 0), 400, 0, 0, 0, 0, 400},
        // Type 1 is worked on the amount to date; nothing new leaves the net at 0.
        {"antes", d(600, 0, 1, 10), 300, 63, 0, 100, 0, 363},
        {"antes sin periodo", d(1000, 0, 1, 15), 0, 0, 0, 150, 0, 0},
        {"despues", d(600, 0, 2, 15), 400, 84, 0, 60, 400, 424},
    };
    for (const Caso& c : casos) {
        const TotalesCertificacion t = CalcularTotalesCertificacion(c.d);
        EXPECT_DOUBLE_EQ(t.TotalCertificado, 1000) << c.nombre;
        EXPECT_DOUBLE_EQ(t.ImporteNeto, c.neto) << c.nombre;
        EXPECT_DOUBLE_EQ(t.CuotaIVA, c.cuotaIva) << c.nombre;
        EXPECT_DOUBLE_EQ(t.CuotaRecargo, c.cuotaRec) << c.nombre;
        EXPECT_DOUBLE_EQ(t.CuotaRetencion, c.cuotaRet) << c.nombre;
        EXPECT_DOUBLE_EQ(t.BaseRetencion, c.basRet) << c.nombre;
        EXPECT_DOUBLE_EQ(t.Total, c.total) << c.nombre;
    }
    LineaCertificacion l{3, 12.5, 10};
    CalcularLineaCertificacion(l);
    EXPECT_DOUBLE_EQ(l.PrecioNeto, 11.25);
    EXPECT_DOUBLE_EQ(l.ImporteBruto, 37.5);
    EXPECT_DOUBLE_EQ(l.ImporteDescuento, 3.75);
    EXPECT_DOUBLE_EQ(l.Importe, 33.75);
}

class Certificaciones : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 4, 6, 7, 9, 10, 12, 14, 15, 16, 17, 19, 20, 28, 40, 46, 54, 64, 96, 97}))
            GTEST_SKIP() << motivo_;
        RegistrarObras();
        ParametrosActual().SerieFacturasClientes = "A";
        ParametrosActual().TipoIVADefecto = 1;
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"IVA1", 21.0}, {"REC1", 5.2}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}});
        Fila(10, {{"COD", 7}, {"NOM", "Construcciones Norte"}, {"NIF", "B11111111"}, {"PAG", 1}, {"TAR", 1}, {"MAIL", "obras@norte.example"}});
        Fila(15, {{"COD", "A"}, {"IVA", "*"}});
        Fila(16, {{"COD", 1}, {"NOM", "Empresa"}, {"CTARET", "4730"}});
        Fila(64, {{"COD", 5}, {"NOM", "Nave del puerto"}, {"CLI", 7}});
        Fila(9, {{"COD", 100}, {"NOM", "Tabique"}, {"PRE1", 10.0}});
        Fila(9, {{"COD", 200}, {"NOM", "Solado"}, {"PRE1", 20.0}});
    }
    void TearDown() override {
        forma.reset();
        MarcoListadoPrueba::TearDown();
    }
    void Abrir() {
        forma.reset(dynamic_cast<TF93*>(CrearFormulario(93)));
        ASSERT_TRUE(forma) << S(avisos.Mensajes);
        Mostrar(*forma);
        forma->Barra1->Inicializar(false, false);
    }
    TEntrada* C(const char* n) const { return forma->Controles[n]; }
    void Clave(TBarra* b, const char* n, const QVariant& v) {
        C(n)->SetValor(v);
        b->SalidaCampoClave(C(n)->NumerodeClave, C(n));
    }
    // A new certification of work 5 dated 2026-03-31.
    void Nueva(int cod) {
        forma->Barra1->NuevoMaestro(false);
        C("Obra")->SetValor(5);
        forma->ObraSalidaconCambio();
        Clave(forma->Barra1, "Codigo", cod);
        C("Fecha")->SetVf(20260331);
        EXPECT_EQ(C("Cliente")->Ve(), 7);
    }
    void Leer(int cod) {
        forma->Barra1->NuevoMaestro(false);
        C("Obra")->SetValor(5);
        Clave(forma->Barra1, "Codigo", cod);
    }
    // A line (new, or the one numbered lin) with its units and gross price.
    void Linea(int lin, const char* articulo, double unidades, double precio = -1) {
        if (lin == 0) {
            forma->Barra2->NuevoDetalle(false);
        } else {
            Clave(forma->Barra2, "Linea", lin);
        }
        if (articulo) {
            C("ProductoAux")->SetValor(articulo);
            forma->ProductoAuxSalidaconCambio();
        }
        C("Cantidad")->SetV(unidades);
        if (precio >= 0) C("PrecioBruto")->SetV(precio);
        forma->CalcularLinea();
        forma->CalcularTotales();
    }
    QStringList LineasFactura(int fac) {
        QStringList r;
        for (const QVariantList& f : Filas("SELECT DES, CAN, PREBRU, TOT FROM " + Tabla(20) +
                                               " WHERE ANO = ? AND SER = ? AND COD = ? ORDER BY LIN",
                                           {2026, "A", fac}))
            r << f[0].toString().trimmed() + " " + QString::number(f[1].toDouble()) + " x " +
                     QString::number(f[2].toDouble()) + " = " + QString::number(f[3].toDouble());
        return r;
    }
    QVariant Factura(int fac, const char* campo) {
        const auto f = Filas("SELECT " + QString::fromLatin1(campo) + " FROM " + Tabla(19) +
                                 " WHERE ANO = ? AND SER = ? AND COD = ?",
                             {2026, "A", fac});
        return f.empty() ? QVariant() : f[0].value(0);
    }
    // Two certifications: the first of 10 partitions and 5 floors, the second
    // raising the floors to 8 with the first line unchanged.
    void DosCertificaciones(int retencion = 0, double porcentaje = 0) {
        Nueva(1);
        C("TipoRetencion")->SetVe(retencion);
        C("PorcentajeRetencion")->SetV(porcentaje);
        Linea(0, "100", 10);
        Linea(0, "200", 5);
        ASSERT_TRUE(forma->Barra1->Grabacion()) << S(avisos.Mensajes);
        Nueva(2);
        forma->Barra1Funcion(8);
        EXPECT_DOUBLE_EQ(C("CertificadoAnterior")->V(), retencion == 1 ? 200 - 200 * porcentaje / 100 : 200);
        Linea(2, nullptr, 8);
        ASSERT_TRUE(forma->Barra1->Grabacion()) << S(avisos.Mensajes);
    }
    std::unique_ptr<TF93> forma;
};

TEST_P(Certificaciones, LaFacturaLlevaSoloLasLineasCambiadas) {
    Abrir();
    EXPECT_EQ(forma->windowTitle(), QString::fromUtf8("Introducción de certificaciones"));
    DosCertificaciones();
    // First: every line with its whole units and its amount as price.
    EXPECT_EQ(S(LineasFactura(1)), S({"Tabique 10 x 100 = 100", "Solado 5 x 100 = 100"}));
    EXPECT_DOUBLE_EQ(Factura(1, "IMPNET").toDouble(), 200);
    EXPECT_DOUBLE_EQ(Factura(1, "TOT").toDouble(), 242);
    // Second: the floors only, the units added at the line's price.
    EXPECT_EQ(S(LineasFactura(2)), S({"Solado 3 x 20 = 60"}));
    EXPECT_DOUBLE_EQ(Factura(2, "IMPNET").toDouble(), 60);
    EXPECT_EQ(Factura(2, "CERTI").toInt(), 2);
    EXPECT_EQ(Factura(2, "OBR").toInt(), 5);
    EXPECT_EQ(Contar(28, "ANO = 2026 AND SER = 'A' AND FAC = 2"), 1);
    EXPECT_DOUBLE_EQ(Filas("SELECT TOT FROM " + Tabla(28) + " WHERE FAC = 2", {})[0][0].toDouble(), 72.6);
    // The certification points to its invoice; its lines carry the header's data.
    EXPECT_EQ(Filas("SELECT FAC FROM " + Tabla(96) + " WHERE OBR = 5 AND COD = 2", {})[0][0].toInt(), 2);
    EXPECT_EQ(Contar(97, "OBR = 5 AND COD = 2 AND FEC = 20260331 AND CLI = 7 AND IVA = 1"), 2);

    // Read again, the amount before is that of the first.
    Leer(2);
    EXPECT_DOUBLE_EQ(C("CertificadoAnterior")->V(), 200);
    EXPECT_DOUBLE_EQ(C("ImporteNeto")->V(), 60);
    // Saved again without a change: the invoice is rebuilt, not doubled.
    ASSERT_TRUE(forma->Barra1->Grabacion()) << S(avisos.Mensajes);
    EXPECT_EQ(Contar(19), 2);
    EXPECT_EQ(Contar(28), 2);
    EXPECT_EQ(S(LineasFactura(2)), S({"Solado 3 x 20 = 60"}));

    // F9 and F11 walk the work's certifications and stop at its ends.
    Leer(1);
    forma->Barra1Funcion(9);
    EXPECT_EQ(C("Codigo")->Ve(), 1);
    forma->Barra1Funcion(11);
    EXPECT_EQ(C("Codigo")->Ve(), 2);
    forma->Barra1Funcion(11);
    EXPECT_EQ(C("Codigo")->Ve(), 2);
    // F8 copies only into a new certification.
    avisos.Mensajes.clear();
    forma->Barra1Funcion(8);
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("Para generar una certificación se debe tratar de una factura nueva"))
        << S(avisos.Mensajes);
}

// The number typed is stored by another workstation between the bar's read
// and the form's handlers: the screen still holds a new certification dated
// today, with the invoice year of today.
TEST_P(Certificaciones, NumeroGrabadoPorOtroPuestoMientrasSeLee) {
    Abrir();
    auto otro = OtroPuesto();
    GrabarAlLeerNuevo(*forma->Barra1, [&] {
        otro->Ejecutar("INSERT INTO " + Tabla(96) + " (OBR, COD, FEC) VALUES (5, ?, 20200101)", {C("Codigo")->Ve()});
    });
    forma->Barra1->NuevoMaestro(false);
    C("Obra")->SetValor(5);
    forma->ObraSalidaconCambio();
    Clave(forma->Barra1, "Codigo", 1);
    EXPECT_TRUE(forma->Barra1->Insertar);
    EXPECT_EQ(C("Fecha")->Vf(), Hoy());
    EXPECT_EQ(C("AnoFactura")->Ve(), AnoActual());
}

TEST_P(Certificaciones, RetencionAntesDeLaBase) {
    Abrir();
    Nueva(1);
    C("TipoRetencion")->SetVe(1);
    C("PorcentajeRetencion")->SetV(15);
    Linea(0, "100", 100);  // 1000.00
    EXPECT_DOUBLE_EQ(C("ImporteRetencion")->V(), 150);
    EXPECT_DOUBLE_EQ(C("ImporteNeto")->V(), 850);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << S(avisos.Mensajes);
    EXPECT_EQ(S(LineasFactura(1)), S({"Tabique 100 x 1000 = 1000", "15% DE RETENCION 1 x -150 = -150"}));
    EXPECT_DOUBLE_EQ(Factura(1, "BIVA1").toDouble(), 850);
    EXPECT_DOUBLE_EQ(Factura(1, "CIVA1").toDouble(), 178.5);
    EXPECT_DOUBLE_EQ(Factura(1, "TOT").toDouble(), 1028.5);
    EXPECT_EQ(Factura(1, "TIPRET").toInt(), 0);
}

TEST_P(Certificaciones, RetencionDespuesDeLaBaseEnLaCabecera) {
    Abrir();
    Nueva(1);
    C("TipoRetencion")->SetVe(2);
    C("PorcentajeRetencion")->SetV(15);
    Linea(0, "100", 100);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << S(avisos.Mensajes);
    EXPECT_EQ(LineasFactura(1).size(), 1);
    EXPECT_EQ(Factura(1, "TIPRET").toInt(), 2);
    EXPECT_EQ(Factura(1, "CTARET").toString().trimmed(), "4730");
    EXPECT_DOUBLE_EQ(Factura(1, "CUORET").toDouble(), 150);
    EXPECT_DOUBLE_EQ(Factura(1, "TOT").toDouble(), 1060);
}

TEST_P(Certificaciones, GrabarDespuesDeContabilizarVuelveAContabilizarse) {
    Abrir();
    DosCertificaciones();
    // As the posting run leaves a posted invoice.
    Insertar("UPDATE " + Tabla(19) + " SET PERCON = ?, SERCON = ?, DOCCON = ?, MOD = ? WHERE COD = 2",
             {"2026", "V", 77, ""});
    Leer(2);
    Linea(2, nullptr, 9);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << S(avisos.Mensajes);
    EXPECT_EQ(Contar(19, "COD = 2"), 1);
    EXPECT_EQ(Factura(2, "DOCCON").toInt(), 77);
    EXPECT_EQ(Factura(2, "PERCON").toString().trimmed(), "2026");
    EXPECT_EQ(Factura(2, "BOR").toString().trimmed(), "");
    // What the posting run takes: deleted, changed or never posted.
    EXPECT_EQ(Factura(2, "MOD").toString().trimmed(), "*");
    EXPECT_EQ(S(LineasFactura(2)), S({"Solado 4 x 20 = 80"}));
}

TEST_P(Certificaciones, GrabacionesRechazadas) {
    Abrir();
    // An invoice number taken by another invoice.
    Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 1}, {"CLI", 7}});
    Nueva(1);
    C("NumeroFactura")->SetVe(1);
    Linea(0, "100", 1);
    avisos.Mensajes.clear();
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("Existe una factura con el código asignado")) << S(avisos.Mensajes);
    // Not to be invoiced, the number taken still refuses a new certification.
    C("NoFacturar")->SetValor("*");
    avisos.Mensajes.clear();
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("Existe una factura con el código asignado")) << S(avisos.Mensajes);
    C("NoFacturar")->SetValor("");
    // No invoice number.
    C("NumeroFactura")->SetVe(0);
    avisos.Mensajes.clear();
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("Se debe de especificar el Nº de la Factura a generar"));
    EXPECT_EQ(Contar(96), 0);
    // Collected: the certification is frozen, even for a change of reference.
    C("NumeroFactura")->SetVe(2);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << S(avisos.Mensajes);
    Insertar("UPDATE " + Tabla(19) + " SET BLOCK = ? WHERE COD = 2", {"*"});
    Leer(1);
    C("Referencia")->SetValor("Fase 2");
    avisos.Mensajes.clear();
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("La Factura de la certificación Tiene Realizado Cobros"));
    EXPECT_FALSE(forma->Barra1->BorradoMaestro(false));
    EXPECT_EQ(Contar(19, "COD = 2"), 1);
    // "No facturar" writes no invoice, and deleting removes the invoice with it.
    Insertar("UPDATE " + Tabla(19) + " SET BLOCK = ? WHERE COD = 2", {""});
    Leer(1);
    ASSERT_TRUE(forma->Barra1->BorradoMaestro(false)) << S(avisos.Mensajes);
    EXPECT_EQ(Contar(19, "COD = 2"), 0);
    EXPECT_EQ(Contar(28), 0);
    Nueva(3);
    C("NoFacturar")->SetValor("*");
    Linea(0, "100", 1);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << S(avisos.Mensajes);
    EXPECT_EQ(Contar(19), 1);
}

// The engine refuses each write of the save in turn (receipts, invoice lines,
// invoice header, certification lines, certification): the save fails whole,
// nothing of the certification, its invoice or its receipts is stored, and
// one message says so with the engine's reason.
TEST_P(Certificaciones, UnaEscrituraRechazadaNoDejaNadaGrabado) {
    Abrir();
    const std::vector<int> ficheros{96, 97, 19, 20, 28};
    // Added from the last write backwards: each new refusal is met first.
    for (const int fichero : {28, 20, 19, 97, 96}) {
        SCOPED_TRACE(fichero);
        const QString nombre = QStringLiteral("RECHAZO%1").arg(fichero);
        if (GetParam() == MotorPrueba::Escritorio) {
            Insertar("CREATE TRIGGER " + nombre + " BEFORE INSERT ON " + Tabla(fichero) + " BEGIN SELECT RAISE(ABORT, '" +
                         nombre + "'); END",
                     {});
        } else {
            Insertar("CREATE EXCEPTION " + nombre + " '" + nombre + "'", {});
            Insertar("CREATE TRIGGER " + nombre + " FOR " + Tabla(fichero) + " BEFORE INSERT AS BEGIN EXCEPTION " + nombre +
                         "; END",
                     {});
        }
        Nueva(1);
        Linea(0, "100", 10);
        Linea(0, "200", 5);
        avisos.Mensajes.clear();
        EXPECT_FALSE(forma->Barra1->Grabacion());
        for (const int f : ficheros) EXPECT_EQ(Contar(f), 0) << "file " << f;
        ASSERT_EQ(avisos.Mensajes.size(), 1) << S(avisos.Mensajes);
        EXPECT_TRUE(avisos.Mensajes[0].startsWith("No se ha podido grabar el registro")) << S(avisos.Mensajes);
        EXPECT_TRUE(avisos.Mensajes[0].contains(nombre)) << S(avisos.Mensajes);
    }
}

// VAT rates that cannot be read leave no certification at 0 %: the save is
// refused naming the VAT type.
TEST_P(Certificaciones, SinIVALegibleNoSeGraba) {
    // A table dropped under an open connection: the desktop engine allows it.
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "desktop tables only";
    Abrir();
    Nueva(1);
    Linea(0, "100", 10);
    Insertar("DROP TABLE " + Tabla(4), {});
    empresa.App->CerrarFichero(4);
    avisos.Mensajes.clear();
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("No se ha podido leer el tipo de IVA 1")) << S(avisos.Mensajes);
    for (const int f : {96, 97, 19, 20, 28}) EXPECT_EQ(Contar(f), 0) << "file " << f;
}

TEST_P(Certificaciones, NumeroTomadoPorOtroPuesto) {
    Abrir();
    Nueva(1);
    Linea(0, "100", 1);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << S(avisos.Mensajes);
    // The certification is saved again after another workstation took the
    // number it was moved to: on the server, through a connection of its own.
    if (GetParam() == MotorPrueba::FirebirdServidor) {
        const auto s = ServidorFirebirdPruebas();
        auto otra = db::TConexion::Firebird(empresa.Conexion->Base(), s.Usuario, s.Clave);
        otra->Conectar();
        otra->Ejecutar("INSERT INTO " + Tabla(19) + " (ANO, SER, COD, CLI) VALUES (?, ?, ?, ?)", {2026, "A", 5, 9});
    } else {
        Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 5}, {"CLI", 9}});
    }
    Leer(1);
    C("NumeroFactura")->SetVe(5);
    avisos.Mensajes.clear();
    ASSERT_TRUE(forma->Barra1->Grabacion()) << S(avisos.Mensajes);
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("la Factura indicada ha sido creada por otro terminal")) << S(avisos.Mensajes);
    EXPECT_EQ(Filas("SELECT FAC FROM " + Tabla(96) + " WHERE COD = 1", {})[0][0].toInt(), 6);
    EXPECT_EQ(Factura(5, "CLI").toInt(), 9);
    EXPECT_EQ(Factura(6, "CERTI").toInt(), 1);
    EXPECT_EQ(Contar(19, "COD = 1"), 0);
    // The posted marker of another work's invoice lends it nothing.
    Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 8}, {"BOR", "*"}, {"DOCCON", 33}, {"OBR", 9}, {"CERTI", 1}});
    Leer(1);
    C("NumeroFactura")->SetVe(8);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << S(avisos.Mensajes);
    EXPECT_EQ(Filas("SELECT FAC FROM " + Tabla(96) + " WHERE COD = 1", {})[0][0].toInt(), 9);
    EXPECT_EQ(Factura(8, "DOCCON").toInt(), 33);
    EXPECT_EQ(Factura(9, "DOCCON").toInt(), 0);
}

// Another workstation's save holds the invoice number the certification is
// about to take (its insert not yet committed): the certification's invoice
// and lines go under the next number, with the message of a number taken,
// and the other's invoice reads back as it wrote it once it commits.
TEST_P(Certificaciones, NumeroRetenidoPorOtroPuesto) {
    if (GetParam() == MotorPrueba::Escritorio) GTEST_SKIP() << "one workstation on a desktop file";
    Abrir();
    Nueva(1);
    Linea(0, "100", 1);
    const int numero = 5;
    C("NumeroFactura")->SetVe(numero);
    auto otro = OtroPuesto();
    otro->Conectar();
    // The other workstation's save runs on a thread of its own, as a program
    // of its own would.
    std::promise<void> insertado, seguir;
    const QString t19 = Tabla(19);
    std::thread puesto([&] {
        otro->IniciarTransaccion();
        otro->Ejecutar("INSERT INTO " + t19 + " (ANO, SER, COD, CLI, NOM) VALUES (?, ?, ?, ?, ?)",
                       {2026, "A", numero, 9, "Del otro puesto"});
        insertado.set_value();
        seguir.get_future().wait();
        otro->Confirmar();
    });
    insertado.get_future().wait();
    avisos.Mensajes.clear();
    const bool hecho = forma->Barra1->Grabacion();
    seguir.set_value();
    puesto.join();
    ASSERT_TRUE(hecho) << S(avisos.Mensajes);
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("la Factura indicada ha sido creada por otro terminal"))
        << S(avisos.Mensajes);
    EXPECT_EQ(Factura(numero, "CLI").toInt(), 9);
    EXPECT_EQ(Factura(numero, "NOM").toString().trimmed(), "Del otro puesto");
    EXPECT_EQ(Factura(numero, "CERTI").toInt(), 0);
    EXPECT_EQ(Contar(20, "COD = " + QString::number(numero)), 0);
    EXPECT_EQ(Factura(numero + 1, "CERTI").toInt(), 1);
    EXPECT_EQ(LineasFactura(numero + 1).size(), 1);
    EXPECT_EQ(Filas("SELECT FAC FROM " + Tabla(96) + " WHERE COD = 1", {})[0][0].toInt(), numero + 1);
}

TEST_P(Certificaciones, ArticuloDeLaLinea) {
    Fila(9, {{"COD", 300}, {"NOM", "Ladrillo"}, {"BAR", "8412345678905"}, {"PRE1", 1.5}, {"DTOVTA", 5.0}});
    Fila(9, {{"COD", 400}, {"NOM", "Yeso"}, {"REF", "100"}});  // a reference that is another article's code
    Abrir();
    Nueva(1);
    std::vector<int> ofrecidos;
    const auto ventana = TEntradaConsulta::VentanaConsulta;
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) {
        if (d.FicheroDataSet)
            for (d.FicheroDataSet->First(); !d.FicheroDataSet->Eof(); d.FicheroDataSet->Next())
                ofrecidos.push_back(d.FicheroDataSet->Valor("ART").toInt());
    };
    struct Caso {
        const char* texto;
        int articulo;
        double precio, descuento;
        std::vector<int> lista;
    };
    const Caso casos[] = {{"8412345678905", 300, 1.5, 5, {}}, {"200", 200, 20, 0, {}}, {"100", 0, 0, 0, {100, 400}},
                          {"99", 0, 0, 0, {}}};
    for (const Caso& c : casos) {
        forma->Barra2->NuevoDetalle(false);
        ofrecidos.clear();
        avisos.Mensajes.clear();
        C("DescuentoDetalle")->SetV(0);
        C("ProductoAux")->SetValor(c.texto);
        forma->ProductoAuxSalidaconCambio();
        EXPECT_EQ(C("Producto")->Ve(), c.articulo) << c.texto;
        EXPECT_EQ(ofrecidos, c.lista) << c.texto;
        if (c.articulo) EXPECT_DOUBLE_EQ(C("PrecioBruto")->V(), c.precio) << c.texto;
        if (c.articulo) EXPECT_DOUBLE_EQ(C("DescuentoDetalle")->V(), c.descuento) << c.texto;
        EXPECT_EQ(avisos.Mensajes.join("|").contains("Producto no codificado"), std::string(c.texto) == "99") << c.texto;
    }
    TEntradaConsulta::VentanaConsulta = ventana;
    // A lookup that fails is told as such, not as an unknown article (the
    // desktop tables drop at once; the servers would wait for the open form).
    if (GetParam() != MotorPrueba::Escritorio) return;
    try {
        empresa.Conexion->Ejecutar("DROP TABLE " + Tabla(9));
    } catch (const db::ErrorBD&) {
        GTEST_SKIP() << "the articles cannot be removed on this engine";
    }
    forma->Barra2->NuevoDetalle(false);
    avisos.Mensajes.clear();
    C("ProductoAux")->SetValor("200");
    forma->ProductoAuxSalidaconCambio();
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("No se ha podido buscar el artículo")) << S(avisos.Mensajes);
    EXPECT_FALSE(avisos.Mensajes.join("|").contains("Producto no codificado"));
}

TEST_P(Certificaciones, ElImpresoSigueALaGrabacion) {
    Abrir();
    ParametrosActual().ModeloImpreso = 5;
    std::vector<QString> asuntos;
    forma->DialogoSalida = [&](TFormularioDocumentos_2015& d) {
        asuntos.push_back(d.Asunto);
        d.TipoSalida = 0;
    };
    // A refused save asks for no output.
    Nueva(1);
    C("NumeroFactura")->SetVe(0);
    Linea(0, "100", 1);
    forma->Barra1Funcion(5);
    EXPECT_TRUE(asuntos.empty());
    EXPECT_EQ(Contar(96), 0);
    // A save asks after its commit, with the invoice's own number.
    C("NumeroFactura")->SetVe(4);
    forma->Barra1Funcion(5);
    ASSERT_EQ(asuntos.size(), 1u) << S(avisos.Mensajes);
    EXPECT_EQ(asuntos[0], "Factura - 2026/A/4");
    EXPECT_EQ(Contar(19, "COD = 4"), 1);
    // A collected invoice prints as stored, and nothing is saved.
    Insertar("UPDATE " + Tabla(19) + " SET BLOCK = ? WHERE COD = 4", {"*"});
    Leer(1);
    C("Referencia")->SetValor("Fase 2");
    forma->Barra1Funcion(5);
    EXPECT_EQ(asuntos.size(), 2u);
    EXPECT_EQ(Filas("SELECT REF FROM " + Tabla(96) + " WHERE COD = 1", {})[0][0].toString().trimmed(), "");
    // Without an invoice the subject names the certification.
    Insertar("UPDATE " + Tabla(19) + " SET BLOCK = ? WHERE COD = 4", {""});
    Nueva(2);
    C("NoFacturar")->SetValor("*");
    Linea(0, "100", 2);
    forma->Barra1Funcion(5);
    ASSERT_EQ(asuntos.size(), 3u) << S(avisos.Mensajes);
    EXPECT_EQ(asuntos[2], QString::fromUtf8("Certificación - 5/2"));
}

TEST_P(Certificaciones, RetencionDeAlbaranes) {
    Fila(64, {{"COD", 6}, {"NOM", "Otra obra"}, {"CLI", 8}});
    const struct {
        int cod, cli, obr, fac;
        const char* rete;
    } notas[] = {{1, 7, 5, 0, ""}, {2, 7, 5, 0, "*"}, {3, 7, 0, 0, ""}, {4, 7, 5, 9, ""}, {5, 8, 6, 0, ""}};
    for (const auto& n : notas)
        Fila(17, {{"ANO", 2026}, {"SER", "A"}, {"COD", n.cod}, {"CLI", n.cli}, {"OBR", n.obr}, {"FAC", n.fac},
                  {"RETE", n.rete}, {"FEC", 20260300 + n.cod}, {"TOT", 10.0 * n.cod}});
    std::unique_ptr<TF82> f(dynamic_cast<TF82*>(CrearFormulario(82)));
    ASSERT_TRUE(f) << S(avisos.Mensajes);
    Mostrar(*f);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Retención de Albaranes"));
    const auto lista = [&] {
        QStringList r;
        for (f->FicTemporal->First(); !f->FicTemporal->Eof(); f->FicTemporal->Next())
            r << f->FicTemporal->Valor("COD").toString() + f->FicTemporal->Valor("INCLU").toString().trimmed();
        return r.join(",");
    };
    // By keys: the state opens on "Todos"; F6 loads with the option shown,
    // the arrow keys choose another and F3 brings "Todos" back.
    TEntrada* estado = f->Controles["Estado"];
    EXPECT_EQ(estado->Ve(), 1);
    EXPECT_EQ(estado->ComboBox->currentText(), "Todos");
    estado->ComboBox->setFocus();
    QApplication::processEvents();
    // The arrows on the state's list (a load leaves the cursor in the grid),
    // the function keys where the cursor is.
    const auto tecla = [&](Qt::Key k) {
        if (k == Qt::Key_Down) estado->ComboBox->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
    };
    tecla(Qt::Key_F6);
    EXPECT_EQ(lista(), "1,2*,3,5");
    tecla(Qt::Key_Down);
    EXPECT_EQ(estado->ComboBox->currentText(), "Retenidos");
    tecla(Qt::Key_F6);
    EXPECT_EQ(lista(), "2*");
    tecla(Qt::Key_Down);
    EXPECT_EQ(estado->ComboBox->currentText(), "No Retenidos");
    tecla(Qt::Key_F6);
    EXPECT_EQ(lista(), "1,3,5");
    tecla(Qt::Key_F3);
    EXPECT_EQ(lista(), "");
    EXPECT_EQ(estado->Ve(), 1);
    EXPECT_EQ(estado->ComboBox->currentText(), "Todos");

    struct Caso {
        FiltroRetencion filtro;
        const char* notas;
    };
    const Caso casos[] = {{{}, "1,2*,3,5"},
                          {{.Estado = 2}, "2*"},
                          {{.Estado = 3}, "1,3,5"},
                          {{.Cliente = 7, .Obra = 5}, "1,2*"},
                          {{.FechaInicial = 20260302, .FechaFinal = 20260303}, "2*,3"},
                          {{.Serie = "B"}, ""}};
    for (const Caso& c : casos) {
        CargarAlbaranesRetencion(*f->FicTemporal, c.filtro);
        EXPECT_EQ(lista().toStdString(), c.notas);
    }
    // Inverting twice leaves the marks; marking 1 and releasing 2.
    CargarAlbaranesRetencion(*f->FicTemporal, {.Cliente = 7});
    InvertirRetencion(*f->FicTemporal);
    InvertirRetencion(*f->FicTemporal);
    EXPECT_EQ(lista(), "1,2*,3");
    CambiarRetencion(*f->FicTemporal, 1);
    CambiarRetencion(*f->FicTemporal, 2);
    EXPECT_EQ(lista(), "1*,2,3");
    // Meanwhile another workstation invoices note 1: it is named, not retained.
    Insertar("UPDATE " + Tabla(17) + " SET FAC = ? WHERE COD = 1", {12});
    avisos.Respuesta = true;
    avisos.Mensajes.clear();
    f->Barra1Funcion(1);
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("El albarán nº 2026.A.1 no se puede poner en estado retenido"))
        << S(avisos.Mensajes);
    EXPECT_EQ(Filas("SELECT COD FROM " + Tabla(17) + " WHERE RETE = '*' ORDER BY COD", {}).size(), 0u);
    EXPECT_EQ(f->FicTemporal->RecordCount(), 0);
    // A work of another customer is refused in the filter.
    f->Controles["Cliente"]->SetVe(7);
    f->Controles["ObraFiltro"]->SetVe(6);
    avisos.Mensajes.clear();
    f->ObraFiltroSalidaconCambio();
    EXPECT_EQ(f->Controles["ObraFiltro"]->Ve(), 0);
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("La obra Indicada no pertenece al cliente"));
}

TEST_P(Certificaciones, PdfYCorreoDeLaFactura) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    ServiciosModelosPrueba servicios;
    empresa.App->Aplicacion = "VKTGES";
    empresa.App->RutaTemporales = empresa.App->RutaTemporalesC = "C:\\TEMP";
    QDir(empresa.Carpeta.Ruta()).mkpath("TEMP");
    const QString carpeta = QDir(empresa.Carpeta.Ruta()).filePath("VKT/VKTGES");
    QDir().mkpath(carpeta);
    QFile::copy(":/modelos/VKTGES.RAV", carpeta + "/VKTGES.RAV");
    ParametrosActual().ModeloImpreso = 5;
    Abrir();
    Nueva(1);
    C("NumeroFactura")->SetVe(7);
    Linea(0, "100", 100);
    forma->DialogoSalida = [](TFormularioDocumentos_2015& d) { d.TipoSalida = 3; };
    forma->Barra1Funcion(5);
    EXPECT_EQ(Contar(19, "COD = 7"), 1) << S(avisos.Mensajes);
    QString texto;
    QDirIterator it(empresa.Carpeta.Ruta(), {"*.PDF", "*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) texto += TextoPdf(it.next());
    for (const char* t : {"A/7", "1.000,00", "1.210,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString() << S(avisos.Mensajes);

    const BuzonPrueba buzon("certificacion");
    if (!buzon.Disponible()) GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
    UsarServidorCorreo(*empresa.App, buzon.Origen);
    EnvioSilencioso = true;
    Leer(1);
    forma->DialogoSalida = [](TFormularioDocumentos_2015& d) { d.TipoSalida = 4; };
    forma->Barra1Funcion(5);
    const QList<QByteArray> m = buzon.Nuevos(0, 1);
    EnvioSilencioso = false;
    net::EstablecerFicheroCACorreo(QString());
    ASSERT_EQ(m.size(), 1) << S(avisos.Mensajes);
    EXPECT_TRUE(m[0].contains("Subject: Factura - 2026/A/7")) << m[0].left(2000).toStdString();
    EXPECT_TRUE(m[0].contains("X-Envelope-To: obras@norte.example"));
}

VKT_MOTORES(Certificaciones);

}  // namespace
