// The designed simplified invoice of a till ticket and of a delivery note,
// through the print-model runner on the recording backend: the labels and
// bands reaching the page, the rows on the data connection and the page
// height of the model copy the run prints from.
#include <gtest/gtest.h>

#include <QLockFile>
#include <QStandardPaths>

#include "TiquePrueba.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "printing/DisenoConfigurable.h"
#include "printing/Tique.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {
namespace {

report::TElemento Elemento(report::TipoElemento t, const QString& nombre, double alto = 0) {
    report::TElemento e;
    e.Tipo = t;
    e.Nombre = nombre;
    e.Alto = alto;
    return e;
}
constexpr auto kTexto = report::TipoElemento::Texto;
constexpr auto kBanda = report::TipoElemento::Seccion;

class TiqueDisenado : public TiquePrueba {
protected:
    void SetUp() override {
        TiquePrueba::SetUp();
        if (IsSkipped()) return;
        auto m = std::make_unique<MotorConFilas>([] { return Conexion6().DataSet; }, true);
        motor = m.get();
        EstablecerMotorModelos(std::move(m));
        ParametrosActual().NomImpresoraTicket = "Tiques";
    }

    // Model 131 with the report "FacturaSimplificada": its own bands
    // (header 1.2, detail 0.15, footer 1.0), the seller's band and labels.
    void Modelo(std::vector<report::TElemento> extra = {}, const QString& informe = "FacturaSimplificada") {
        std::vector<report::TElemento> e = {Elemento(kBanda, "BandaCabecera", 1.2),
                                            Elemento(kBanda, "BandaDetalle", 0.15),
                                            Elemento(kBanda, "BandaPie", 1.0),
                                            Elemento(kBanda, "BandaVendedor", 0.45),
                                            Elemento(kBanda, "Region1", 0)};
        for (const char* n : {"EtiCopia", "EtiTextoTotal1", "EtiTextoTotal2", "EtiTextoTotal3", "EtiImporteTotal1",
                              "EtiImporteTotal2", "EtiImporteTotal3", "EtiNotas1", "EtiBaseIva1", "EtiCuotaIva1",
                              "EtiBaseIva2", "EtiCuotaIva2"})
            e.push_back(Elemento(kTexto, n));
        for (auto& x : extra) e.push_back(x);
        motor->Elementos.clear();
        for (const auto& x : e)
            motor->Elementos << QString(x.Tipo == kBanda ? "banda:" : "texto:") + x.Nombre;
        report::TProyectoModelos p;
        report::TInformeModelo i;
        i.Nombre = informe;
        i.Paginas.emplace_back();
        i.Paginas.back().Nombre = "Pagina1";
        i.Paginas.back().Alto = 297;
        i.Paginas.back().Elementos = e;
        p.Informes.push_back(i);
        report::EscribirProyectoModelos(p, os::RutaReal(RutaInformeRave(131)));
    }
    // A ticket of n lines; groups as (base, rate).
    void Tique(int n, std::vector<std::pair<double, double>> grupos, double PorDto = 0) {
        double base = 0, iva = 0;
        std::vector<std::pair<const char*, QVariant>> c = {{"TIE", 1},   {"ANO", 2015}, {"SER", "T"}, {"COD", 1},
                                                           {"FEC", 20150131}, {"HOR", 545}, {"VEN", 3},
                                                           {"DOCEMI", 1}};
        static const char* const nombres[3][3] = {
            {"BIVA1", "PIVA1", "CIVA1"}, {"BIVA2", "PIVA2", "CIVA2"}, {"BIVA3", "PIVA3", "CIVA3"}};
        for (size_t g = 0; g < grupos.size(); ++g) {
            c.push_back({nombres[g][0], grupos[g].first});
            c.push_back({nombres[g][1], grupos[g].second});
            c.push_back({nombres[g][2], grupos[g].first * grupos[g].second / 100});
            base += grupos[g].first;
            iva += grupos[g].first * grupos[g].second / 100;
        }
        const double suma = PorDto == 0 ? base : base / (1 - PorDto / 100);
        for (auto& x : std::vector<std::pair<const char*, QVariant>>{
                 {"PORDTO", PorDto}, {"DTOCLI", suma - base}, {"IMPBRU", suma}, {"IMPNET", suma},
                 {"TOTBAS", base}, {"TOTIVA", iva}, {"TOT", base + iva}})
            c.push_back(x);
        Fila(407, c);
        for (int l = 1; l <= n; ++l)
            Fila(408, {{"TIE", 1}, {"ANO", 2015}, {"SER", "T"}, {"COD", 1}, {"LIN", l}, {"ART", l == 1 ? 0 : 7},
                       {"DES", QString("Línea %1").arg(l)}, {"CAN", 1}, {"PRE", 10}, {"TOT", 10}, {"PVP", 12.1},
                       {"NETLIN", 12.1}});
    }
    QStringList Imprimir(int Copias = 1) {
        motor->Operaciones.clear();
        avisos.Mensajes.clear();
        ImprimirFacturaSimplificada(1, 2015, "T", 1, false, 131, Copias);
        return motor->Operaciones;
    }
    // The page height of the model copy the run printed from.
    double AltoPagina() const {
        QString fichero;
        for (const QString& o : motor->Operaciones)
            if (o.startsWith("AbrirProyecto ")) fichero = o.section(' ', 1, 1);
        const report::TProyectoModelos p = report::LeerProyectoModelos(fichero);
        return p.Informes.front().Paginas.front().Alto;
    }
    QStringList Asignado(const QString& prefijo) const { return Ops("AsignarTexto " + prefijo); }
};

TEST_P(TiqueDisenado, CopiasNumeradasYAltoDePagina) {
    Modelo();
    Tique(10, {{100, 21}});
    ParametrosActual().ImpresionTicket.VendedorTicket = true;
    Imprimir(3);
    EXPECT_EQ(Asignado("EtiCopia="), (QStringList{"AsignarTexto EtiCopia=Copia cliente",
                                                   "AsignarTexto EtiCopia=Copia establecimiento",
                                                   "AsignarTexto EtiCopia=Copia establecimiento"}));
    EXPECT_EQ(Ops("Impresora ").value(0), "Impresora FacturaSimplificada Tiques");
    EXPECT_EQ(Ops("EjecutarImpresora").size(), 3);
    EXPECT_NEAR(AltoPagina(), 0.1 + 1.2 + 1.5 + 1.0 + 0.45, 1e-9);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join(" | ").toStdString();
    // Rows: the article code 0 is an empty code column.
    ASSERT_EQ(motor->Filas.size(), 10u);
    EXPECT_FALSE(motor->Filas[0].contains("ART"));
    EXPECT_EQ(motor->Filas[1].value("ART"), "7");
    EXPECT_EQ(motor->Filas[1].value("IMPIVA"), "12,10");

    ParametrosActual().ImpresionTicket.VendedorTicket = false;
    Imprimir();
    EXPECT_NEAR(AltoPagina(), 3.8, 1e-9);
    EXPECT_EQ(Ops("OcultarBanda BandaVendedor").size(), 1);
}

// Where the VAT groups go: one group into the labels numbered 2 when the
// page has them; a discount and two groups fill totals rows 1 to 3 with the
// discount and group 1, group 2 only in its own labels.
TEST_P(TiqueDisenado, GruposDeIva) {
    Modelo();
    Tique(1, {{100, 21}});
    Imprimir();
    EXPECT_EQ(Asignado("EtiBaseIva2="), QStringList{"AsignarTexto EtiBaseIva2=100,00"});
    EXPECT_TRUE(Asignado("EtiBaseIva1=").isEmpty());

    empresa.Conexion->Ejecutar("DELETE FROM " + empresa.App->NombreTabla(407));
    empresa.Conexion->Ejecutar("DELETE FROM " + empresa.App->NombreTabla(408));
    Tique(1, {{100, 21}, {50, 10}}, 10);
    Imprimir();
    EXPECT_TRUE(Asignado("EtiTextoTotal1=").value(0).startsWith("AsignarTexto EtiTextoTotal1=DTO. 10% s/ "));
    EXPECT_EQ(Asignado("EtiTextoTotal2="), QStringList{"AsignarTexto EtiTextoTotal2=BASE IMPONIBLE"});
    EXPECT_EQ(Asignado("EtiImporteTotal2="), QStringList{"AsignarTexto EtiImporteTotal2=100,00"});
    EXPECT_EQ(Asignado("EtiTextoTotal3="), QStringList{"AsignarTexto EtiTextoTotal3=IVA 21%"});
    EXPECT_EQ(Asignado("EtiImporteTotal3="), QStringList{"AsignarTexto EtiImporteTotal3=21,00"});
    EXPECT_EQ(Asignado("EtiBaseIva2="), QStringList{"AsignarTexto EtiBaseIva2=50,00"});
    EXPECT_EQ(Asignado("EtiCuotaIva2="), QStringList{"AsignarTexto EtiCuotaIva2=5,00"});
    EXPECT_TRUE(Asignado("EtiTextoTotal4").isEmpty());

    // A ticket of a series without VAT groups: one base and the whole VAT,
    // with no rate beside it.
    empresa.Conexion->Ejecutar("DELETE FROM " + empresa.App->NombreTabla(407));
    empresa.Conexion->Ejecutar("DELETE FROM " + empresa.App->NombreTabla(408));
    Tique(1, {{16.13, 0}});
    empresa.Conexion->Ejecutar("UPDATE " + empresa.App->NombreTabla(407) + " SET CIVA1 = 2.07, TOTIVA = 2.07, TOT = 18.2");
    Imprimir();
    EXPECT_EQ(Asignado("EtiTextoTotal2="), QStringList{"AsignarTexto EtiTextoTotal2=IVA"});
    EXPECT_EQ(Asignado("EtiImporteTotal2="), QStringList{"AsignarTexto EtiImporteTotal2=2,07"});
    EXPECT_TRUE(Asignado("EtiPorIva").isEmpty());
}

// Nothing printed and nothing said: a model without the report; nothing on
// the delivery note's hook with model 5.
TEST_P(TiqueDisenado, SinInformeOModeloNoDisenadoNadaImpreso) {
    Modelo({}, "Factura");
    Tique(1, {{100, 21}});
    Imprimir();
    EXPECT_TRUE(Ops("EjecutarImpresora").isEmpty());
    EXPECT_TRUE(avisos.Mensajes.isEmpty());
    motor->Operaciones.clear();
    EXPECT_FALSE(ProcesosAlbaran::ImprimirFacturaSimplificadaAlbaran(2024, "A", 1, 5, 2));
    EXPECT_TRUE(motor->Operaciones.isEmpty());
}

// A delivery note's prices with VAT by the customer's regime: 2 adds VAT
// and surcharge, 3 none.
TEST_P(TiqueDisenado, AlbaranPreciosPorRegimen) {
    Modelo();
    CabeceraTexto c;
    Cabecera(c);
    Linea(18, 1, 1, "Tornillo", 2, 10, 0, "A", {{"CLI", 42}, {"PRENET", 10}});
    for (const auto& [regimen, precio, importe] :
         std::vector<std::tuple<int, QString, QString>>{{2, "12,73", "25,46"}, {3, "10,00", "20,00"}}) {
        SCOPED_TRACE(regimen);
        empresa.Conexion->Ejecutar(
            QString("UPDATE %1 SET REGFIS=%2 WHERE COD=42").arg(empresa.App->NombreTabla(10)).arg(regimen));
        motor->Operaciones.clear();
        EXPECT_TRUE(ProcesosAlbaran::ImprimirFacturaSimplificadaAlbaran(2024, "A", 1, 131, 1));
        ASSERT_EQ(motor->Filas.size(), 1u);
        EXPECT_EQ(motor->Filas[0].value("PREIVA"), precio);
        EXPECT_EQ(motor->Filas[0].value("IMPIVA"), importe);
        EXPECT_EQ(Asignado("TitTxtTotal="), QStringList{"AsignarTexto TitTxtTotal=TOTAL ALBARAN"});
    }
}

// The invoice of a till sale on a designed model: "FacturaTicket" before
// "Factura", the report's copies set to the invoice copies.
TEST_P(TiqueDisenado, FacturaTicketDisenada) {
    report::TProyectoModelos p;
    for (const char* n : {"Factura", "FacturaTicket"}) {
        report::TInformeModelo i;
        i.Nombre = n;
        i.Paginas.emplace_back();
        i.Paginas.back().Nombre = "Pagina1";
        p.Informes.push_back(i);
    }
    report::EscribirProyectoModelos(p, os::RutaReal(RutaInformeRave(120)));
    Tique(2, {{100, 21}});
    ParametrosActual().ModeloImpreso = 120;
    EXPECT_TRUE(ImprimirFacturaTicket(1, 2015, "T", 1, 2)) << avisos.Mensajes.join(" | ").toStdString();
    EXPECT_EQ(Ops("Copias "), QStringList{"Copias FacturaTicket 2"});
    EXPECT_EQ(Ops("EjecutarImpresora"), QStringList{"EjecutarImpresora FacturaTicket"});
    ASSERT_EQ(motor->Filas.size(), 2u);
    EXPECT_EQ(motor->Filas[1].value("DESEXT"), "Línea 2");
    EXPECT_EQ(motor->Filas[1].value("TOT"), "10,00");
    motor->Operaciones.clear();
    EXPECT_FALSE(ImprimirFacturaTicket(1, 2015, "T", 1, 0));
    EXPECT_TRUE(motor->Operaciones.isEmpty());
}

// Form 114 prints one form of a two-group ticket and refuses one of three.
TEST_P(TiqueDisenado, FacturaTicketFormulario114) {
    ParametrosActual().ModeloImpreso = 114;
    Tique(2, {{100, 21}, {50, 10}});
    EXPECT_TRUE(ImprimirFacturaTicket(1, 2015, "T", 1, 3));
    const QByteArray b = Impreso();
    EXPECT_EQ(b.count("N\xA7 FACTURA"), 1);  // one form, whatever the copies
    EXPECT_TRUE(b.contains("L\xA1nea 2"));
    EXPECT_TRUE(b.contains("100,00"));

    empresa.Conexion->Ejecutar("DELETE FROM " + empresa.App->NombreTabla(407));
    Tique(0, {{100, 21}, {50, 10}, {20, 4}});
    avisos.Mensajes.clear();
    QFile::remove(Temp());
    EXPECT_FALSE(ImprimirFacturaTicket(1, 2015, "T", 1, 1));
    EXPECT_FALSE(QFileInfo::exists(Temp()));
    EXPECT_EQ(avisos.Mensajes, QStringList{"El modelo de impreso 114 sólo admite 2 tipos de I.V.A. / "});
}

// The shipped model 131 through the real runner to the ticket printer, the
// raw queue of the local CUPS server: the job is a PDF of the ticket.
TEST_P(TiqueDisenado, ModeloDeTiqueEnLaColaDeImpresion) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    const auto cups = ServidorImpresionPruebas();
    if (!cups.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start)";
    const auto cerrojo = test::ReservarCola(cups.Cola);
    ASSERT_TRUE(cerrojo);
    const QString modelo = os::RutaReal(RutaInformeRave(131));
    QFile::remove(modelo);
    ASSERT_TRUE(QFile::copy(QString(VKT_FUENTES) + "/resources/modelos/VKTGES131.RAV", modelo));
    EstablecerMotorModelos(nullptr);
    RegistrarConexionDatos("Conexion6", [] { return Conexion6().DataSet; });
    Tique(3, {{30, 21}});
    ParametrosActual().NomImpresoraTicket = cups.Cola;
    ParametrosActual().ImpresionTicket.NArticulos = true;
    QFile::resize(cups.Salida, 0);
    ImprimirFacturaSimplificada(1, 2015, "T", 1, false, 131, 1);
    ASSERT_TRUE(EsperarColaVacia(cups.Cola));
    const QString trabajo = QDir(empresa.Carpeta.Ruta()).filePath("tique.pdf");
    ASSERT_TRUE(QFile::copy(cups.Salida, trabajo));
    ASSERT_TRUE(LeerBytes(trabajo).startsWith("%PDF")) << avisos.Mensajes.join(" | ").toStdString();
    const QString texto = TextoPdf(trabajo);
    for (const char* t : {"Ferretería Pepe", "Línea 1", "Línea 3", "36,30", "Copia cliente"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    if (qEnvironmentVariableIsSet("VKT_CAPTURAS"))
        QFile::copy(trabajo, QDir(qEnvironmentVariable("VKT_CAPTURAS")).filePath("tique131.pdf"));
}

VKT_MOTORES(TiqueDisenado);

}  // namespace
}  // namespace vkt::test
