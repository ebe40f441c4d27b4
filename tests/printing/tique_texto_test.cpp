// The 40-column till tickets against their golden files: the simplified
// invoice, the voucher and the invoice of a till sale. Accented letters reach
// the file as the printer's bytes: "º" 0xA7, "ó" 0xA2.
#include <gtest/gtest.h>

#include "TiquePrueba.h"
#include "printing/Tique.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {
namespace {

struct GrupoTique {
    int Grupo;
    double Base, PorIva, PorRec = 0;
};

class TiqueTexto : public TiquePrueba {
protected:
    void SetUp() override {
        TiquePrueba::SetUp();
        if (IsSkipped()) return;
        RParametrosActual& p = ParametrosActual();
        p.DatosEmpresa.Direccion = "Calle Mayor 1";
        p.DatosEmpresa.Postal = 28001;
        p.DatosEmpresa.Poblacion = "Madrid";
        p.DatosEmpresa.Provincia = "Madrid";
        p.DatosEmpresa.Telefono = "910000000";
    }

public:
    void Tique(int Codigo, const std::vector<GrupoTique>& Grupos, std::vector<std::pair<const char*, QVariant>> Mas = {},
               int Tienda = 1) {
        double total = 0;
        std::vector<std::pair<const char*, QVariant>> c = {
            {"TIE", Tienda}, {"ANO", 2015}, {"SER", "T"}, {"COD", Codigo}, {"FEC", 20150131}, {"HOR", 545},
            {"VEN", 3}, {"CLI", 42}, {"FIS", "Construcciones López SA"}, {"NOM", "Construcciones López SA"},
            {"DIR", "Avenida del Sol 5"}, {"POS", 45001}, {"POB", "Toledo"}, {"PRO", "Toledo"}, {"CIF", "A87654321"}};
        for (const GrupoTique& g : Grupos) {
            const QByteArray n = QByteArray::number(g.Grupo);
            static std::vector<QByteArray> nombres;  // the keys outlive the row
            for (const char* f : {"BIVA", "PIVA", "CIVA", "PREC", "CREC"}) nombres.push_back(f + n);
            const size_t k = nombres.size() - 5;
            c.push_back({nombres[k].constData(), g.Base});
            c.push_back({nombres[k + 1].constData(), g.PorIva});
            c.push_back({nombres[k + 2].constData(), g.Base * g.PorIva / 100});
            c.push_back({nombres[k + 3].constData(), g.PorRec});
            c.push_back({nombres[k + 4].constData(), g.Base * g.PorRec / 100});
            total += std::round(g.Base * (100 + g.PorIva + g.PorRec)) / 100;
        }
        c.push_back({"TOT", total});
        for (auto& m : Mas) c.push_back(m);
        Fila(407, c);
    }
    void LineaTique(int Codigo, int Lin, const QString& Des, double Can, double Neto, double Pre = 0, double Dto = 0,
                    int Tienda = 1) {
        Fila(408, {{"TIE", Tienda}, {"ANO", 2015}, {"SER", "T"}, {"COD", Codigo}, {"LIN", Lin}, {"ART", 7},
                   {"DES", Des}, {"CAN", Can}, {"NETLIN", Neto}, {"PRE", Pre}, {"PORDTO", Dto}, {"TOT", Can * Pre}});
    }
};

// The simplified invoice: each case a ticket, the switches it prints with and
// its golden file.
TEST_P(TiqueTexto, FacturaSimplificadaTexto) {
    struct Caso {
        const char* Golden;
        std::function<void(TiqueTexto&)> Preparar;
        bool SinImportes;
        int Codigo, Tienda = 1;
    };
    const std::vector<Caso> casos = {
        // One shop, no club; VAT only in groups 2 and 3; 1.5 + 2 counted as
        // 4, the returned line not; a 30-character description cut to 23; a
        // commercial name of 40 characters from column 0.
        {"TIQ_GRUPOS_2_3",
         [](TiqueTexto& t) {
             ParametrosActual().DatosEmpresa.NombreComercial = QString(40, QLatin1Char('N'));
             ParametrosActual().ImpresionTicket.NArticulos = true;
             ParametrosActual().ImpresionTicket.VendedorTicket = true;
             ParametrosActual().ImpresionTicket.Notas = {"Abierto de 9 a 14", "  ", "Devoluciones 15 días"};
             t.Tique(1, {{2, 10, 10}, {3, 20, 21}}, {{"PORDTO", 5}, {"DTOCLI", 1.58}, {"CCLUB", "9999"}});
             t.LineaTique(1, 1, "Destornillador de estrella 6mm", 1.5, 11);
             t.LineaTique(1, 2, "Clavos", 2, 24.2);
             t.LineaTique(1, 3, "Devolución", -1, -1.2);
         },
         false, 1},
        // Several shops, the club on with card and points, without amounts:
        // quantities, discounts and the card block stay; a 6-character
        // commercial name centred at column 17.
        {"TIQ_MULTITIENDA_CLUB_SIN_IMPORTES",
         [](TiqueTexto& t) {
             ParametrosActual().DatosEmpresa.NombreComercial = "Ferret";
             ParametrosActual().SiMultiTienda = true;
             ParametrosActual().SiUtilizacionTarjetaFidelizacion = true;
             ParametrosActual().ImpresionTicket.Telefono = true;
             t.Tique(2, {{1, 100, 21}},
                     {{"DTOTAR", 2}, {"IDTOT", 2.42}, {"CCLUB", "4000123"}, {"PCON", 12}, {"IMPPUN", 3}}, 2);
             t.LineaTique(2, 1, "Martillo", 1, 121, 0, 0, 2);
         },
         true, 2, 2},
        // Four VAT groups, each on a line of its own.
        {"TIQ_CUATRO_GRUPOS",
         [](TiqueTexto& t) {
             t.Tique(3, {{1, 10, 21}, {2, 10, 10}, {3, 10, 4}, {4, 10, 0.5}});
             t.LineaTique(3, 1, "Varios", 4, 35.5);
         },
         false, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Golden);
        const RParametrosActual guardados = ParametrosActual();
        c.Preparar(*this);
        ImprimirFacturaSimplificadaTexto(c.Tienda, 2015, "T", c.Codigo, c.SinImportes);
        Golden(c.Golden);
        EXPECT_EQ(avisos.Mensajes.filter("no existe").size(), 0) << avisos.Mensajes.join(" | ").toStdString();
        EXPECT_TRUE(OtrosAvisos().isEmpty()) << OtrosAvisos().join(" | ").toStdString();
        avisos.Mensajes.clear();
        ParametrosActual() = guardados;
    }
}

TEST_P(TiqueTexto, TiqueInexistenteNoImprimeYLoDice) {
    ImprimirFacturaSimplificada(1, 2015, "T", 99, false, 5, 2);
    EXPECT_FALSE(QFileInfo::exists(Temp()));
    ASSERT_EQ(OtrosAvisos().size(), 1);  // one message, not one per copy
    EXPECT_TRUE(OtrosAvisos()[0].contains("1/2015.T/99"));
    ImprimirValeImporte(1, 2015, "T", 99, QString());
    EXPECT_FALSE(QFileInfo::exists(Temp()));
    EXPECT_EQ(OtrosAvisos().size(), 2);
}

TEST_P(TiqueTexto, CopiasDeTextoIgualesYCeroNada) {
    Tique(1, {{1, 10, 21}});
    LineaTique(1, 1, "Tornillo", 1, 12.1);
    ImprimirFacturaSimplificada(1, 2015, "T", 1, false, 5, 0);
    EXPECT_FALSE(QFileInfo::exists(Temp()));
    ImprimirFacturaSimplificada(1, 2015, "T", 1, false, 5, 2);
    EXPECT_EQ(avisos.Mensajes.count(), 2);  // two jobs refused by the absent spooler
    const QByteArray uno = Impreso();
    ImprimirFacturaSimplificadaTexto(1, 2015, "T", 1, false);
    EXPECT_EQ(Impreso(), uno);
}

// The voucher: validity 0 and 1 month (31/01/2015 gives 28/02/2015), model 4
// without the tax-id line, the cut string as the last bytes.
TEST_P(TiqueTexto, Vale) {
    Tique(5, {{1, 10, 21}});
    Fila(406, {{"TIE", 1}, {"ANO", 2015}, {"SER", "T"}, {"COD", 8}, {"CVEN", 5}, {"FEC", 20150201}, {"HOR", 600},
               {"IMP", 1234.5}});
    const QString corte = QString(QChar(27)) + "i";
    struct Caso {
        const char* Golden;
        int Validez, Modelo;
        bool MultiTienda;
        QString Corte;
    };
    for (const Caso& c : {Caso{"VALE_SIN_VALIDEZ", 0, 5, false, QString()},
                          Caso{"VALE_UN_MES_MODELO4_CORTE", 1, 4, true, corte}}) {
        SCOPED_TRACE(c.Golden);
        ParametrosActual().ValidezVales = c.Validez;
        ParametrosActual().ModeloImpreso = c.Modelo;
        ParametrosActual().SiMultiTienda = c.MultiTienda;
        ImprimirValeImporte(1, 2015, "T", 8, c.Corte);
        Golden(c.Golden);
        const QByteArray b = Impreso();
        if (c.Corte.isEmpty())
            EXPECT_TRUE(b.endsWith("Gracias por su visita\r\n" + QByteArray("\r\n").repeated(10)));
        else
            EXPECT_TRUE(b.endsWith(QByteArray("\r\n\x1bi")));
        EXPECT_EQ(b.contains("Valido hasta el 28/02/2015"), c.Validez == 1);
        EXPECT_EQ(b.contains("B12345678"), c.Modelo != 4);
    }
}

// The voucher loads its letterhead itself: nothing is left from an earlier
// print in the fiscal-name and town lines.
TEST_P(TiqueTexto, ValeCargaSuMembrete) {
    Tique(5, {{1, 10, 21}});
    Fila(406, {{"TIE", 1}, {"ANO", 2015}, {"SER", "T"}, {"COD", 8}, {"CVEN", 5}, {"FEC", 20150201}, {"IMP", 5}});
    EstadoTique().DatosEmpresa.PoblacionEmpresa = "Otro sitio";
    ImprimirValeImporte(1, 2015, "T", 8, QString());
    const QByteArray b = Impreso();
    EXPECT_TRUE(b.contains("28001 Madrid\r\n"));
    EXPECT_TRUE(b.contains("Ferreteria Ejemplo SL\r\n"));
    EXPECT_FALSE(b.contains("Otro sitio"));
}

// The invoice of a till sale as a text ticket: 10 less 12.5 % shows 8,75,
// a group with surcharge adds the "Rec.Eq. " line, equal names print once,
// quantities 2 and -1 count 1.
TEST_P(TiqueTexto, FacturaTicketTexto) {
    empresa.Conexion->Ejecutar(QString("UPDATE %1 SET NUMART='*'").arg(empresa.App->NombreTabla(16)));
    Tique(6, {{1, 10.5, 21, 5.2}}, {{"PORDTO", 0}});
    LineaTique(6, 1, "Llave inglesa", 2, 0, 10, 12.5);
    LineaTique(6, 2, "Devolución tuerca", -1, 0, 7, 0);
    ImprimirTicketTexto(1, 2015, "T", 6, QString(QChar(27)) + "m");
    Golden("TIQ_FACTURA_RECARGO");
    const QByteArray b = Impreso();
    EXPECT_TRUE(b.contains("8,75"));
    EXPECT_TRUE(b.contains(" Rec.Eq. 5,2% :"));
    EXPECT_EQ(b.count("Construcciones L"), 1);
    EXPECT_TRUE(b.contains(" N\xA7 de articulos: 1\r\n"));
    EXPECT_TRUE(b.endsWith("\x1bm"));
}

TEST_P(TiqueTexto, FacturaTicketModeloTextoNoImprimeYLoDice) {
    Tique(6, {{1, 10, 21}});
    ParametrosActual().ModeloImpreso = 5;
    EXPECT_FALSE(ImprimirFacturaTicket(1, 2015, "T", 6, 2));
    EXPECT_FALSE(QFileInfo::exists(Temp()));
    ASSERT_EQ(OtrosAvisos().size(), 1);
    EXPECT_TRUE(OtrosAvisos()[0].contains("5"));
}

TEST_P(TiqueTexto, CaracteresDeControlComoTrabajoPropio) {
    EXPECT_FALSE(EnviarCaracteresTicket(QString()));
    EXPECT_FALSE(QFileInfo::exists(Temp()));
    EnviarCaracteresTicket(QString(QChar(27)) + "p" + QChar(0) + QChar(25));
    EXPECT_EQ(Impreso(), QByteArray("\x1bp\x00\x19", 4));
}

VKT_MOTORES(TiqueTexto);

}  // namespace
}  // namespace vkt::test
