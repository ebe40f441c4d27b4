// The e-invoice records: the value conversions, the codes of the
// enumerations both ways, and the defaults of a new invoice.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>

#include "einvoice/ProcesosFacturaE.h"

using namespace vkt;

namespace {

// Three tables, one per conversion: date to text, text to date, number to text. The integer dates
// pack year, month and day as digits, so 20150310 is 10 March 2015.
TEST(FacturaeConversiones, FechasYNumeros) {
    // The year is padded to four digits: 9991231 splits into 999, 12 and 31 and gives
    // "0999-12-31". Zero and negative values mean no date and give an empty text.
    const struct {
        int fecha;
        const char* texto;
    } fechas[] = {{0, ""}, {-5, ""}, {20150310, "2015-03-10"}, {9991231, "0999-12-31"}};
    for (const auto& c : fechas) {
        // The text starts as "x" so that the empty results show that the function clears what it
        // was given.
        QString t = QStringLiteral("x");
        FechaATextoXML(c.fecha, t);
        EXPECT_EQ(t, QString::fromLatin1(c.texto)) << c.fecha;
    }
    // The separators are dropped and the digits kept in the order they come: " 10/03/2015 " gives
    // 10032015, with the day still in front. Text with a month name gives 0.
    const struct {
        const char* texto;
        int fecha;
    } lecturas[] = {{"2015-03-10", 20150310}, {" 10/03/2015 ", 10032015}, {"2015.03.10", 20150310}, {"", 0}, {"10 marzo", 0}};
    for (const auto& c : lecturas) EXPECT_EQ(FechaDeTextoXML(QString::fromLatin1(c.texto)), c.fecha) << c.texto;

    // Halves round away from zero as the decimal number is written: 1.005 gives "1.01" although
    // its binary value lies just below the half. A negative that rounds to zero keeps its sign, as
    // in "-0.00".
    const struct {
        int decimales;
        double x;
        const char* texto;
    } numeros[] = {{2, 2.5, "2.50"},          {2, -0.004, "-0.00"},  {6, 10.00005, "10.000050"}, {3, 0, "0.000"},
                   {2, 1234.5678, "1234.57"}, {2, 1.005, "1.01"},    {2, -2.345, "-2.35"},       {0, 2.5, "3"},
                   {4, 1.123456, "1.1235"},   {2, 1e9 + 0.125, "1000000000.13"}};
    for (const auto& c : numeros) {
        QString t;
        NumeroATextoXML(c.decimales, t, c.x);
        EXPECT_EQ(t, QString::fromLatin1(c.texto)) << c.decimales << " " << c.x;
    }
}

// XML numbers use "." whatever the user's locale.
TEST(FacturaeConversiones, RealesEnCualquierLocale) {
    const QLocale antes;
    for (const char* nombre : {"es_ES", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(nombre)));
        // Qt's default locale and the C library's numeric one are separate settings, so both
        // change before the same texts are read.
        std::setlocale(LC_NUMERIC, nombre[0] == 'C' ? "C" : "es_ES.UTF-8");
        EXPECT_DOUBLE_EQ(RealDeTextoXML(QStringLiteral("1234.56")), 1234.56) << nombre;
        EXPECT_DOUBLE_EQ(RealDeTextoXML(QStringLiteral(" -0.5 ")), -0.5) << nombre;
        EXPECT_DOUBLE_EQ(RealDeTextoXML(QStringLiteral("1234,56")), 1234.56) << nombre;
        // A lone comma counts as the decimal point, but a text with both a dot and a comma gives
        // 0.
        EXPECT_EQ(RealDeTextoXML(QStringLiteral("1.234,56")), 0) << nombre;
        EXPECT_DOUBLE_EQ(RealDeTextoXML(QStringLiteral("1e3")), 1000) << nombre;
        EXPECT_EQ(RealDeTextoXML(QString()), 0) << nombre;
        EXPECT_EQ(RealDeTextoXML(QStringLiteral("abc")), 0) << nombre;
    }
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(antes);
}

TEST(FacturaeConversiones, CodigosEnAmbosSentidos) {
    // Value i has code codigos[i], and the code gives the value back.
    const auto ambos = [](const QStringList& codigos, auto codigo, auto deCodigo) {
        using T = decltype(deCodigo(QString()));
        // The cast from the index ties the enumerators to consecutive values from 0, with the
        // empty code at 0. "FA" at index 2 must be value 2, so reordering an enumeration breaks
        // this loop.
        for (int i = 0; i < codigos.size(); ++i) {
            EXPECT_EQ(codigo(T(i)), codigos[i]);
            EXPECT_EQ(deCodigo(codigos[i]), T(i)) << codigos[i].toStdString();
        }
    };
    ambos({"", "F", "J"}, CodigoTipoPersona, TipoPersonaDeCodigo);
    ambos({"", "R", "E", "U"}, CodigoTipoResidencia, TipoResidenciaDeCodigo);
    ambos({"", "FC", "FA"}, CodigoTipoFactura, TipoFacturaDeCodigo);
    ambos({"", "OO", "OR", "OC", "CO", "CR", "CC"}, CodigoClaseFactura, ClaseFacturaDeCodigo);
    // Codes are case sensitive, and an unknown one gives the "None" value.
    EXPECT_EQ(TipoPersonaDeCodigo("f"), tpNone);
    EXPECT_EQ(ClaseFacturaDeCodigo("XX"), tcfacNone);
    EXPECT_EQ(CodigoMetodoRectificacion(tmrNone), "");
    EXPECT_EQ(CodigoMetodoRectificacion(tmrAutorizadas), "04");
    EXPECT_EQ(CodigoRolCentro(trolNone), "");
    EXPECT_EQ(CodigoRolCentro(trolFiscal), "01");
    EXPECT_EQ(CodigoRolCentro(trolEmisor), "09");
}

TEST(FacturaeRegistros, FacturaNuevaYErrores) {
    TFacturaE f;
    // Fields are filled first, so the checks below show that initialising replaces old contents.
    f.CabeceraFacturae.Numero = "7";
    f.CabeceraFacturae.Impuesto.resize(2);
    f.DetalleFacturae.resize(3);
    InicializarFactura(f);
    const TCabFacturaE& c = f.CabeceraFacturae;
    EXPECT_EQ(c.Numero, "");
    EXPECT_TRUE(c.Impuesto.empty());
    EXPECT_TRUE(f.DetalleFacturae.empty());
    EXPECT_EQ(c.TipoDocumento, tfacturaCompleta);
    EXPECT_EQ(c.ClaseFactura, tcfacOriginal);
    EXPECT_EQ(c.Moneda, "EUR");
    EXPECT_EQ(c.MonedaImpuesto, "EUR");
    EXPECT_EQ(c.Idioma, "es");

    TDatosFirmaFacturaE d;
    d.Operacion = tOpfValidar;
    d.MensajeError = {"x"};
    d.HoraFirma = 600;
    InicializarDatosFirma(d);
    EXPECT_EQ(d.Operacion, tOpfFirmar);
    EXPECT_EQ(d.TipoFirma, tfIndividual);
    EXPECT_TRUE(d.MensajeError.isEmpty());
    EXPECT_EQ(d.HoraFirma, 0);

    TErrores e;
    AnadirError("uno", e);
    EXPECT_EQ(e, QStringList{"uno"});
}

}  // namespace
