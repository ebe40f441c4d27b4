// The invoice of a works certification on models 5, 17 and 18: the rows the
// line-table layouts hand to their data connection and the labels, bands
// and outputs they ask of the recording backend; model 18's print file
// against its golden.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "ElementosModelo.h"
#include "ImpresionTextoPrueba.h"
#include "printing/Certificacion.h"
#include "printing/ProcesosFactura.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Prints works-certification invoices and compares what comes out with fixed expectations. A test
// inserts certifications with Cert and their lines with LineaC, then calls Imprimir, which empties
// the recorder and runs ImprimirFacturaCertificacion on work 12. The recorder is then read back in
// two ways: as the rows of the print (Filas) and as the label texts and operations (TextosDe,
// Ultimo, Ops). Model 18 goes to the form printer instead, so its bytes are read with Impreso. The
// second fixture swaps the recorder for the page canvas and reads the text out of a real PDF.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

class Certificaciones : public ImpresionTextoPrueba {
protected:
    void SetUp() override {
        ImpresionTextoPrueba::SetUp();
        // A skip raised in the base SetUp only leaves that function. Without this check the code
        // below would go on to use a company that may not have been opened.
        if (IsSkipped()) return;
        // Files 96 (certifications) and 97 (their lines) get their tables here, since Cert and
        // LineaC insert into them. It has to come after the base SetUp, which provides the
        // connection and its dialect.
        for (int n : {96, 97})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        // Both names are Qt resource paths, so these layouts come out of the program itself and
        // not out of the company's folder.
        for (const char* f : {":/modelos/VKTGES014.RAV", ":/modelos/VKTGES017.RAV"})
            ConocerElementosModelo(*motor, QString::fromLatin1(f));
        // Cert and LineaC write to work 12, and its name comes back as the heading row "OBRA:
        // Reforma nave". Changing the name here breaks the row lists of models 5 and 17.
        Fila(64, {{"COD", 12}, {"NOM", "Reforma nave"}, {"CLI", 42}});
        Fila(7, {{"COD", 3}, {"NOM", "Banco Uno"}, {"CCC", "21000418450200051332"}});
        // Payment method 5 points through BAN to bank 3 above. That link is what gives the payment
        // text its IBAN, ending in the bank's 20-digit account.
        Fila(6, {{"COD", 5}, {"NOM", "Transferencia"}, {"IMP", 2}, {"BAN", 3}});
    }
    // Certification (12, cod) of customer 42, not invoiced, one VAT group of
    // 100 at 21 %.
    void Cert(int cod, const std::vector<std::pair<const char*, QVariant>>& otros = {}) {
        // The defaults agree with each other: net 100, one VAT base of 100 at 21 % and a total of
        // 121. An override changes one column only, so a test that needs another total has to pass
        // TOT as well.
        std::vector<std::pair<const char*, QVariant>> c{
            {"OBR", 12},  {"COD", cod},   {"CLI", 42},      {"NOM", "Construcciones López SA"},
            {"DIR", "Avenida del Sol 5"}, {"POB", "Toledo"}, {"PRO", "Toledo"}, {"POS", 45001},
            {"NIF", "A87654321"},         {"FEC", 20240310}, {"NOFAC", "*"}, {"PAG", 1},
            {"IMPNET", 100}, {"BIVA1", 100}, {"PIVA1", 21}, {"CIVA1", 21}, {"TOT", 121}};
        for (const auto& o : otros) {
            bool cambiado = false;
            // An override replaces the default of the same name in place, and an unknown column is
            // appended below, so no column is named twice in the INSERT. Cert(1, {{"IMPNET", 40}})
            // turns 100 into 40, while "REF" is added at the end. The names are compared as
            // QString because comparing two const char* would compare addresses.
            for (auto& x : c)
                if (QString::fromLatin1(x.first) == QString::fromLatin1(o.first)) x.second = o.second, cambiado = true;
            if (!cambiado) c.push_back(o);
        }
        Fila(96, c);
    }
    void LineaC(int cod, int lin, const QString& des, double tot = 20, int art = 7) {
        // DES takes the first 50 characters and DESEXT the whole text, so a long description
        // differs between the two columns. The quantity is fixed at 2 and the price is half the
        // total: a total of 20 gives a price of 10.
        Fila(97, {{"OBR", 12}, {"COD", cod}, {"LIN", lin}, {"ART", art}, {"DES", des.left(50)}, {"DESEXT", des},
                  {"CAN", 2}, {"PREBRU", tot / 2}, {"PRE", tot / 2}, {"PORDTO", 0}, {"TOT", tot}});
    }
    void Imprimir(int modelo, int cod, int salida = 2, int copias = 1, const QString& mail = {},
                  const QString& asunto = {}) {
        // The recorder and the notices gather over the whole test. Emptying them before the run
        // makes the counts that follow belong to this print alone, which the loops over cases
        // depend on.
        motor->Operaciones.clear();
        motor->Filas.clear();
        avisos.Mensajes.clear();
        ImprimirFacturaCertificacion(12, cod, modelo, copias, report::SalidaImpresion(salida), mail, asunto, {});
    }
    QStringList Columna(const QString& campo) const {
        QStringList r;
        for (const FilaImpresa& f : motor->Filas) r << f.value(campo);
        return r;
    }
    // The rows written (TEX6 or TEX9 and the amount column), the empty
    // trailing rows of the page left out.
    QStringList Filas(const char* texto, const char* importe) const {
        QStringList r;
        // The amount is trimmed because some layouts pad it on the left. A blank row becomes "|",
        // so it still counts between two written rows, and only the blank rows at the end are
        // taken off.
        for (const FilaImpresa& f : motor->Filas) r << f.value(texto) + "|" + f.value(importe).trimmed();
        while (!r.isEmpty() && r.last() == "|") r.removeLast();
        return r;
    }
    QStringList TextosDe(const QString& etiqueta) const {
        QStringList r;
        // The 14 is the 13 characters of "AsignarTexto " plus the "=". For EtiNumero the cut falls
        // at 9 + 14 = 23, which leaves "A/31". The "=" in the search text keeps EtiBase from
        // matching EtiBase2.
        for (const QString& o : Ops("AsignarTexto " + etiqueta + "=")) r << o.mid(etiqueta.size() + 14);
        return r;
    }
    // A label can be written more than once in a run, and the last text is the one that stands. If
    // it was never written the index is -1, for which value() gives an empty string and not a
    // crash.
    QString Ultimo(const QString& etiqueta) const { return TextosDe(etiqueta).value(TextosDe(etiqueta).size() - 1); }
};

TEST_P(Certificaciones, Modelo5EncabezadosLineasRetencionYCertificacionesAnteriores) {
    Cert(1, {{"IMPNET", 40}, {"FEC", 20240110}});
    // Certification 1 is not invoiced and certification 2 is on invoice 2024/A/15. As deductions
    // they print differently: the first takes one row with its amount, the second a row with the
    // date and another with the invoice number and the amount.
    Cert(2, {{"IMPNET", 60}, {"FEC", 20240210}, {"NOFAC", ""}, {"ANO", 2024}, {"SER", "A"}, {"FAC", 15}});
    Cert(3, {{"REF", "Fase 2"}, {"APLRET", 1}, {"PORRET", 15}, {"BASRET", 100}, {"CUORET", 15}, {"NOFAC", ""},
             {"ANO", 2024}, {"SER", "A"}, {"FAC", 31}});
    LineaC(3, 1, "Tabiqueria");
    LineaC(3, 2, "", 30, 8);  // no description: its row keeps the code and figures
    Imprimir(5, 3);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
    EXPECT_EQ(S(Filas("TEX6", "TEX5")),
              S({"REF.: Fase 2|", "============|", "OBRA: Reforma nave|", "==================|",
                 "3ª CERTIFICACIÓN|", "================|", "Tabiqueria|20,00", "|30,00", "|",
                 "15% DE RETENCIÓN|-15,00", "|", "DESCUENTO CERTIFICACIONES EFECTUADAS:|",
                 "=====================================|", "1ª CERTIFICACIÓN DE FECHA 10/01/2024|-40,00",
                 "2ª CERTIFICACIÓN DE FECHA 10/02/2024|", "   N/FRA.: 2024/A/15|-60,00"}));
    // Row 7 is the line without description: six heading rows (0 to 5) and "Tabiqueria" on row 6
    // come before it.
    EXPECT_EQ(motor->Filas[7].value("TEX1"), "8");
    EXPECT_EQ(motor->Filas[7].value("TEX2"), "2");
    // One page of this layout is 27 rows. The 16 rows listed above are followed by 11 blank ones
    // that Filas leaves out.
    EXPECT_EQ(motor->Filas.size(), 27u);
    // Withholding before the base: the plain footer stays shown.
    EXPECT_EQ(Ops("OcultarBanda"), QStringList{"OcultarBanda BandaPieRetencion"});
    EXPECT_EQ(Ops("EjecutarImpresora"), QStringList{"EjecutarImpresora ModeloEstandar"});
    EXPECT_EQ(Ultimo("EtiTxtDocumento"), "Nº FACTURA:");
    EXPECT_EQ(Ultimo("EtiNumero"), "A/31");
    EXPECT_EQ(Ultimo("EtiTxtBaseImponible"), "BASE IMPONIBLE");
    EXPECT_EQ(Ultimo("EtiSuma"), "100,00");
    // With APLRET 1 the withholding is a row among the lines, "15% DE RETENCIÓN" for -15,00, so
    // the footer label for it is not written at all.
    EXPECT_TRUE(TextosDe("EtiRetencion").isEmpty());
    EXPECT_TRUE(Ops("VisibleGrafico RayaFirma 0").size() == 1);
}

TEST_P(Certificaciones, Modelo5SinLineasRetencionDespuesYGruposIva) {
    // APLRET 2 alone selects the report with the withholding footer, even at 0 %. The title is
    // then written, but neither the percentage nor the amount.
    Cert(1, {{"APLRET", 2}, {"PORRET", 0}});
    Imprimir(5, 1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
    // No lines: no heading rows, one empty page.
    EXPECT_EQ(motor->Filas.size(), 27u);
    EXPECT_TRUE(Filas("TEX6", "TEX5").isEmpty());
    EXPECT_EQ(Ops("EjecutarImpresora"), QStringList{"EjecutarImpresora FacturaEstandarRet"});
    EXPECT_EQ(Ultimo("EtiTxtBaseImponible"), "B. IMPONIBLE");
    EXPECT_EQ(Ultimo("EtiTxtRetencion"), "RETENCIÓN");
    EXPECT_TRUE(TextosDe("EtiPorcRet").isEmpty() && TextosDe("EtiRetencion").isEmpty());
    EXPECT_TRUE(Ops("VisibleGrafico RayaFirma").isEmpty());
    // Our withholding report carries its footer in "BandaPieRetencion".
    EXPECT_EQ(Ops("OcultarBanda"), QStringList{"OcultarBanda BandaPie"});
    EXPECT_EQ(Ultimo("EtiTxtDocumento"), "Nº CERTIFIC.:");
    EXPECT_EQ(Ultimo("EtiNumero"), "1");

    struct Caso {
        int grupos;
        QStringList bases;  // label=value
    };
    // A single VAT group goes under the second label, not the first; with two or more groups the
    // labels fill from the first one on.
    const Caso casos[] = {{1, {"EtiBase2=100,00"}},
                          {2, {"EtiBase1=100,00", "EtiBase2=50,00"}},
                          {4, {"EtiBase1=100,00", "EtiBase2=50,00", "EtiBase3=25,00", "EtiBase4=10,00"}}};
    const double bases[] = {100, 50, 25, 10};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupos);
        // The four bases start at zero because Cert would otherwise leave its default of 100 in
        // BIVA1. The loop then fills the first c.grupos of them.
        std::vector<std::pair<const char*, QVariant>> g{{"BIVA1", 0}, {"BIVA2", 0}, {"BIVA3", 0}, {"BIVA4", 0}};
        static const char* const campos[] = {"BIVA1", "BIVA2", "BIVA3", "BIVA4"};
        for (int i = 0; i < c.grupos; ++i) g[size_t(i)] = {campos[i], bases[i]};
        Cert(10 + c.grupos, g);
        Imprimir(5, 10 + c.grupos);
        QStringList r;
        // Cutting 13 characters takes off "AsignarTexto " and leaves "EtiBase2=100,00". The whole
        // list is compared, so an extra base label fails the case as well as an absent one.
        for (const QString& o : Ops("AsignarTexto EtiBase")) r << o.mid(13);
        EXPECT_EQ(S(r), S(c.bases));
    }
}

TEST_P(Certificaciones, Modelo5SaltoDePaginaPagoYCorreo) {
    Cert(1, {{"PAG", 5}});
    for (int l = 1; l <= 28; ++l) LineaC(1, l, QString("Partida %1").arg(l));
    Imprimir(5, 1);
    // "OBRA" and its underline, then 25 lines on page 1; 9 empty rows; the
    // rest on page 2, completed to 27 rows.
    ASSERT_EQ(motor->Filas.size(), 27u + 9 + 27);
    EXPECT_EQ(motor->Filas[26].value("TEX6"), "Partida 25");
    // The rows between two pages carry a single field. Page 2 therefore starts at row 27 + 9 = 36.
    for (int i = 27; i < 36; ++i) EXPECT_EQ(motor->Filas[size_t(i)].size(), 1) << i;
    EXPECT_EQ(motor->Filas[36].value("TEX6"), "Partida 26");
    EXPECT_EQ(Ops("ListaPaginas"), QStringList{"ListaPaginas ModeloEstandar Pagina1,Pagina2"});
    // Only the start and the end of the payment text are checked; the two IBAN check digits
    // between "ES" and the account are left open.
    EXPECT_TRUE(Ultimo("EtiFormaPago").startsWith("Transferencia - IBAN: ES")) << Ultimo("EtiFormaPago").toStdString();
    EXPECT_TRUE(Ultimo("EtiFormaPago").endsWith("21000418450200051332"));

    // Copies are complete runs; e-mail sends one document per run.
    Imprimir(5, 1, 2, 3);
    EXPECT_EQ(Ops("EjecutarImpresora").size(), 3);
    ParametrosActual().EnvioOutLook = true;
    QStringList adjuntos;
    ServiciosModelosImpresion().EnviarEMailOutlook = [&](const QString&, const QString&, const QString&,
                                                         const QStringList& a, bool) { adjuntos << a; };
    Imprimir(5, 1, 4);
    ASSERT_EQ(adjuntos.size(), 1);
    // The attachment's name is the company prefix, the work and the certification padded to eight
    // digits, the same name NombreCorreoCertificacion builds.
    EXPECT_TRUE(adjuntos.front().endsWith("EMP_12-00000001.PDF")) << adjuntos.front().toStdString();
    EXPECT_EQ(NombreCorreoCertificacion(12, 7), "EMP_12-00000007");
    // Output 12: the PDF in the folder asked for.
    Imprimir(5, 1, 12, 1, "C:\\TEMP", "CERT1");
    EXPECT_EQ(Ops("EjecutarPDF"), QStringList{"EjecutarPDF ModeloEstandar CERT1.PDF"});
}

TEST_P(Certificaciones, DespachoPorModeloYCopias) {
    Cert(1);
    LineaC(1, 1, "Tabiqueria");
    struct Caso {
        int modelo, copias, salida;
        int ejecuciones;
        QString aviso;
    };
    // Models 99 and 14 have no certification layout and print nothing, as do zero copies. None of
    // these cases gives a notice.
    const Caso casos[] = {{5, 2, 2, 2, {}}, {17, 1, 3, 1, {}}, {99, 1, 2, 0, {}}, {5, 0, 2, 0, {}}, {14, 1, 2, 0, {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        Imprimir(c.modelo, 1, c.salida, c.copias);
        // "Ejecutar" matches both EjecutarImpresora and EjecutarPDF, so one count serves the
        // printer and the PDF cases.
        EXPECT_EQ(Ops("Ejecutar").size(), c.ejecuciones) << S(motor->Operaciones);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
    }
    // An output the layouts do not give: told once, nothing printed.
    Imprimir(5, 1, 6, 2);
    EXPECT_EQ(avisos.Mensajes, QStringList{"El modelo de impreso 5 no admite esta salida / "});
    EXPECT_TRUE(Ops("Ejecutar").isEmpty());
    // Model 18 prints on the form printer only: told once, then on paper.
    Imprimir(18, 1, 3, 2);
    EXPECT_EQ(OtrosAvisos(), QStringList{"El modelo de impreso 18 sólo se imprime en la impresora / "});
    EXPECT_TRUE(Ops("Ejecutar").isEmpty());
    // A page header alone is 28 lines, so more than 28 shows that the body was printed too,
    // although output 3 was asked for.
    EXPECT_EQ(Lineas(Impreso()) > 28, true);
}

TEST_P(Certificaciones, Modelo17TotalesAlPieYFormaDePago) {
    struct Caso {
        const char* pago;
        bool filaPropia;
    };
    // The two names are 20 and 21 characters long, the two sides of the limit. Up to 20 the
    // payment method shares the row of the total; from 21 on it takes a row of its own.
    const Caso casos[] = {{"Transferencia 20 car", false}, {"Transferencia 21 cars", true}};
    int cod = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pago);
        ++cod;
        Fila(6, {{"COD", 10 + cod}, {"NOM", c.pago}, {"IMP", 0}});
        Cert(cod, {{"PAG", 10 + cod}});
        LineaC(cod, 1, "Tabiqueria");
        Imprimir(17, cod);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
        // F = base and VAT 2, the rule 1, total 2, and the payment row when
        // it goes apart: the totals end on row 38.
        ASSERT_EQ(motor->Filas.size(), 38u);
        EXPECT_EQ(motor->Filas[0].value("TEX9"), "OBRA: Reforma nave");
        EXPECT_EQ(motor->Filas[2].value("TEX9"), "Tabiqueria");
        EXPECT_EQ(motor->Filas[2].value("TEX1"), "     20,00");
        // The last row has index 37. With the payment on its own row the total moves up to 36, and
        // the rules, VAT and base above it move with it.
        const int total = c.filaPropia ? 36 : 37;
        EXPECT_EQ(motor->Filas[size_t(total)].value("TEX6"), "TOTAL CERTIFICACION");
        EXPECT_EQ(motor->Filas[size_t(total)].value("TEX1"), "    121,00");
        EXPECT_EQ(motor->Filas[size_t(total - 1)].value("TEX1"), QString(16, '='));
        EXPECT_EQ(motor->Filas[size_t(total - 2)].value("TEX6"), "IVA 21%");
        EXPECT_EQ(motor->Filas[size_t(total - 3)].value("TEX6"), "BASE IMPONIBLE");
        EXPECT_EQ(motor->Filas[size_t(total - 4)].value("TEX1"), QString(16, '='));
        EXPECT_EQ(motor->Filas[37].value("TEX8"), QString("F.PAGO: ") + c.pago);
        // On paper the stationery carries the pictures.
        EXPECT_EQ(S(Ops("CargarGrafico")), S({"CargarGrafico jpeg LogoCabecera jpg", "CargarGrafico jpeg LogoMarcaAgua jpg"}));
    }
    // Elsewhere the firm's pictures and letterhead lines are settings; a
    // picture name that would leave the logos folder loads nothing.
    const QString datos = QDir(empresa.Carpeta.Ruta()).filePath("VKT/VKTGES/DATOS");
    QDir().mkpath(datos);
    QFile ajustes(QDir(datos).filePath("INSTALLIMPRESOS.VKT"));
    ASSERT_TRUE(ajustes.open(QIODevice::WriteOnly));
    ajustes.write("CERTIFICACION17_CABECERA=cabecera.jpg\r\nCERTIFICACION17_MARCAAGUA=..\\..\\secreto.jpg\r\n"
                  "CERTIFICACION17_EMPRESA1=Poligono Sur, nave 3\r\n");
    // Closing flushes the buffered text to disk; the print that follows reads the settings from
    // the file.
    ajustes.close();
    Imprimir(17, 1, 3);
    const QStringList graficos = Ops("CargarGrafico");
    ASSERT_EQ(graficos.size(), 2);
    EXPECT_TRUE(graficos[0].endsWith("VKT/VKTGES/LOGOS/cabecera.jpg")) << graficos[0].toStdString();
    // The refused name leaves the same entry as the paper runs above: the picture's label with no
    // path.
    EXPECT_EQ(graficos[1], "CargarGrafico jpeg LogoMarcaAgua jpg");
    EXPECT_EQ(TextosDe("EtiDatosEmpresa1"), QStringList{"Poligono Sur, nave 3"});
}

TEST_P(Certificaciones, Modelo18GoldenYSaltosDePagina) {
    Cert(1, {{"IMPNET", 40}, {"FEC", 20240110}});
    // The second VAT group carries a surcharge: 50 at 10 % is 5 and at 1.4 % is 0.7. Certification
    // 1, inserted before, gives the golden an earlier certification to deduct.
    Cert(7, {{"REF", "Fase 2"}, {"NOFAC", ""}, {"ANO", 2024}, {"SER", "A"}, {"FAC", 31}, {"APLRET", 1},
             {"PORRET", 15}, {"CUORET", 15}, {"BIVA2", 50}, {"PIVA2", 10}, {"CIVA2", 5}, {"PREC2", 1.4}, {"CREC2", 0.7}});
    LineaC(7, 1, "Tabiquería de ladrillo hueco doble en la planta baja, con su enlucido de yeso y pintura");
    LineaC(7, 2, "", 30, 8);
    Imprimir(18, 7);
    EXPECT_TRUE(OtrosAvisos().isEmpty()) << S(OtrosAvisos());
    Golden("CERTIFICACION18");
    // The form printer's own letters: "ó" 162, "í" 161, "ª" 166, "º" 167;
    // capitals lose their accent.
    for (const QByteArray& b : {QByteArray("L\xA2pez"), QByteArray("Tabiquer\xA1" "a"), QByteArray("7\xA6 CERTIFICACION"),
                                QByteArray("Hoja N\xA7 :"), QByteArray("15% DE RETENCION")})
        EXPECT_TRUE(Impreso().contains(b)) << b.toStdString();

    // The body breaks whenever it reaches 38 lines: inside the deductions and
    // before totals that no longer fit; never past the form.
    struct Caso {
        int lineas;     // one-line descriptions
        int anteriores; // earlier certifications
        int paginas;
    };
    // The body holds 38 lines. With 36 descriptions at most two are left, too few for the totals;
    // 30 descriptions and 9 deductions already make 39, so the break falls among the deductions;
    // 31 still fit with their totals; 60 need a second page but not a third.
    const Caso casos[] = {{36, 0, 2}, {30, 9, 2}, {31, 0, 1}, {60, 0, 2}};
    int obra = 30;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.lineas).arg(c.anteriores).toStdString());
        // Each case gets its own work, because the earlier certifications of a work are deducted
        // from the later ones and would leak into the next case.
        ++obra;
        const int cod = c.anteriores + 1;
        for (int a = 1; a <= c.anteriores; ++a)
            Fila(96, {{"OBR", obra}, {"COD", a}, {"NOFAC", "*"}, {"IMPNET", 1}, {"FEC", 20240101}});
        Fila(96, {{"OBR", obra}, {"COD", cod}, {"CLI", 42}, {"NOFAC", "*"}, {"IMPNET", 100},
                  {"BIVA1", 100}, {"PIVA1", 21}, {"CIVA1", 21}, {"TOT", 121}});
        for (int l = 1; l <= c.lineas; ++l)
            Fila(97, {{"OBR", obra}, {"COD", cod}, {"LIN", l}, {"DES", QString("Partida %1").arg(l)}, {"TOT", 1}});
        avisos.Mensajes.clear();
        ImprimirFacturaCertificacion(obra, cod, 18, 1, report::Salida::Impresora, {}, {}, {});
        const QList<QByteArray> lineas = Impreso().split('\n');
        // Pages of 28 header lines, 38 body lines and 2 feed lines; the last
        // page ends with the totals and 4 blank lines.
        int hojas = 0;
        // Each page header prints "Hoja N" once, so the lines holding it count the pages.
        for (const QByteArray& l : lineas)
            if (l.contains("Hoja N")) ++hojas;
        EXPECT_EQ(hojas, c.paginas);
        // Two pages give 56 + 2 + 76 + 4 = 138 lines and one page 28 + 38 + 4 = 70. The feed lines
        // stand only between pages.
        EXPECT_EQ(Lineas(Impreso()), c.paginas * 28 + (c.paginas - 1) * 2 + 38 * c.paginas + 4);
    }
}

VKT_MOTORES(Certificaciones);

}  // namespace

namespace {

// The built-in models drawn on the page canvas: the certification in a real
// PDF, read back.
class CertificacionesPdf : public Certificaciones {
protected:
    void SetUp() override {
        Certificaciones::SetUp();
        if (IsSkipped()) return;
        EstablecerMotorModelos(std::make_unique<TMotorModelosLienzo>());
        // The recorder has just been replaced, so the pointer to it is cleared. Imprimir and the
        // row helpers of the base fixture go through it and cannot be used here; Pdf calls the
        // print routine directly.
        motor = nullptr;
    }
    QString Pdf(int modelo, int cod, const QString& captura) {
        const QDir temp(QDir(empresa.Carpeta.Ruta()).filePath("TEMP"));
        // PDFs of earlier cases are deleted first, so that the file found after the print can only
        // come from this run.
        for (const QString& f : temp.entryList({"*.PDF"})) QFile::remove(temp.filePath(f));
        ImprimirFacturaCertificacion(12, cod, modelo, 1, report::Salida::PDF, {}, {}, {});
        const QStringList pdfs = temp.entryList({"*.PDF"});
        // Unless exactly one PDF came out, the text returned is empty and the caller's searches
        // fail.
        if (pdfs.size() != 1) return {};
        const QString pdf = temp.filePath(pdfs.front());
        // When VKT_CAPTURAS names a folder and pdftoppm is installed, the first page is also saved
        // there as a picture to look at. No check depends on it.
        const QString destino = qEnvironmentVariable("VKT_CAPTURAS");
        if (!destino.isEmpty() && !QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QProcess::execute("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", pdf, QDir(destino).filePath(captura)});
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_P(CertificacionesPdf, ModelosCincoYDiecisieteEnPdf) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    Cert(1, {{"IMPNET", 40}});
    Cert(2, {{"PAG", 5}, {"NOFAC", ""}, {"ANO", 2024}, {"SER", "A"}, {"FAC", 31}});
    // The withholding comes after the VAT here: 121 less 15 gives the total of 106 that the PDF
    // must show.
    Cert(3, {{"APLRET", 2}, {"PORRET", 15}, {"BASRET", 100}, {"CUORET", 15}, {"TOT", 106}});
    for (int c : {2, 3}) LineaC(c, 1, "Tabiqueria de ladrillo");
    struct Caso {
        int modelo, cod;
        const char* captura;
        QStringList textos;
    };
    const Caso casos[] = {
        {5, 2, "certificacion5", {"Nº FACTURA:", "A/31", "2ª CERTIFICACIÓN", "Tabiqueria de ladrillo", "-40,00",
                                  "BASE IMPONIBLE", "121,00", "Transferencia - IBAN: ES"}},
        {5, 3, "certificacion5ret", {"Nº CERTIFIC.:", "B. IMPONIBLE", "RETENCIÓN", "15,00", "106,00"}},
        {17, 2, "certificacion17", {"Nº FACTURA:", "31", "Tabiqueria de ladrillo", "TOTAL CERTIFICACION", "121,00",
                                    "F.PAGO: Transferencia"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.captura);
        const QString texto = Pdf(c.modelo, c.cod, c.captura);
        // The notices are not emptied between these cases, so one raised by the first print fails
        // the later cases too.
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
        for (const QString& t : c.textos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    }
}

// A TEST_P belongs to the fixture it names. The derived fixture needs its own line here and does
// not repeat the tests of Certificaciones.
VKT_MOTORES(CertificacionesPdf);

}  // namespace
