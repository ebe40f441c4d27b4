// Model 16: the sheets of its model file filled in turn, the page list of
// the single run, a footer row per VAT group, the invoice's sheet numbers and discount, the extended
// description across a sheet change, the refusal of a document longer than
// the model, and the purchase delivery note on the screen.
#include "EmpresaCompras.h"
#include "printing/ModelosFirma.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Each test inserts header and line rows, prints through the function under test and then reads
// the calls the backend recorded. Helpers of the base classes write the rows and read the texts,
// while Hojas adds the sheet on which a label was written.
class Modelo16 : public EmpresaCompras {
protected:
    void SetUp() override {
        EmpresaCompras::SetUp();
        // A skip raised in the base SetUp only leaves that function. Without this return the
        // statements below would still run and use the company's connection.
        if (IsSkipped()) return;
        // Tables 25 and 26 hold the header and lines of the purchase delivery note. They are
        // created from the catalogue in the dialect of the current connection, so the same code
        // serves other engines.
        for (int n : {25, 26})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        const report::TProyectoModelos p = report::LeerProyectoModelos(":/modelos/VKTGES016.RAV");
        // The backend learns its elements from the model file itself, so renamed labels there
        // reach the tests. Each report must have at least one page because front() is taken
        // unchecked. Unnamed elements are left out.
        for (const report::TInformeModelo& i : p.Informes)
            for (const report::TElemento& e : i.Paginas.front().Elementos)
                if (!e.Nombre.isEmpty()) motor->Elementos << (e.Tipo == report::TipoElemento::Imagen ? "jpeg:" : "texto:") + e.Nombre;
        // Five sheets of 20 rows give the delivery note room for 100 rows. The test with 101 lines
        // depends on this number.
        motor->Paginas = {"Pagina1", "Pagina2", "Pagina3", "Pagina4", "Pagina5"};
    }
    // The defaults fill two VAT groups and leave the others unset, and the total adds up from
    // them: 100 + 21 + 50 + 5 = 176. Extra columns in mas are appended after the defaults.
    void Albaran(int codigo, const std::vector<std::pair<const char*, QVariant>>& mas = {}) {
        std::vector<std::pair<const char*, QVariant>> c{
            {"ANO", 2024}, {"SER", "A"},       {"COD", codigo}, {"FEC", 20240310}, {"CLI", 42},
            {"NOM", "Construcciones Lopez SA"}, {"DIR", "Avenida Sol 5"}, {"POS", 45001}, {"POB", "Toledo"},
            {"NIF", "A87654321"}, {"PAG", 1}, {"IMPBRU", 100}, {"IMPNET", 100}, {"BIVA1", 100}, {"PIVA1", 21},
            {"CIVA1", 21}, {"BIVA2", 50}, {"PIVA2", 10}, {"CIVA2", 5}, {"TOT", 176}};
        for (const auto& m : mas) c.push_back(m);
        EmpresaReglas::Fila(17, c);
    }
    // The file number chooses the document: 18 for delivery note lines, 20 for invoice lines. The
    // total follows from the fixed figures, 2 x 10 less 5 % = 19. The memo is stored in DESEXT,
    // apart from DES.
    void LineaVenta(int fichero, int codigo, int lin, const QString& des, const QString& memo = {}) {
        EmpresaReglas::Fila(fichero, {{"ANO", 2024}, {"SER", "A"}, {"COD", codigo}, {"LIN", lin}, {"ART", 7},
                                      {"DES", des}, {"DESEXT", memo}, {"IVA", 1}, {"CAN", 2}, {"PREBRU", 10},
                                      {"PORDTO", 5}, {"TOT", 19}});
    }
    // Label -> sheet of every text written, in order ("EtiDES1@Pagina2").
    QStringList Hojas(const QString& prefijo) const {
        QStringList r;
        // Texts written before any page selection are counted on the first sheet.
        QString pagina = "Pagina1";
        for (const QString& o : motor->Operaciones) {
            // The recorded operation ends in report and page joined by a dot, so the part after
            // the last dot is the sheet.
            if (o.startsWith("SeleccionarPagina ")) pagina = o.section('.', -1);
            // The 13 characters dropped are "AsignarTexto " with its space, and the cut at "="
            // removes the value. The match is by prefix: "EtiDES" collects EtiDES1, EtiDES20 and
            // so on.
            if (o.startsWith("AsignarTexto " + prefijo)) r << o.mid(13).section('=', 0, 0) + "@" + pagina;
        }
        return r;
    }
    QStringList Errores() const { return avisos.Mensajes.filter("Error"); }
};

TEST_P(Modelo16, AlbaranLlenaLasHojasEnOrden) {
    struct Caso {
        int lineas;
        const char* paginas;
        const char* ultima;
    };
    const Caso casos[] = {{20, "Pagina1", "EtiDES20@Pagina1"}, {21, "Pagina1,Pagina2", "EtiDES1@Pagina2"}};
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lineas);
        Albaran(++codigo);
        for (int l = 1; l <= c.lineas; ++l) LineaVenta(18, codigo, l, QString("Linea %1").arg(l));
        // Operations pile up between cases, so they are cleared before each run for the counts
        // below to belong to one document.
        motor->Operaciones.clear();
        ImprimirAlbaranModelo16(2024, "A", codigo, true, report::Salida::PDF, {}, {}, {});
        // The page list names just the sheets that were filled, although the model has five.
        EXPECT_EQ(Ops("ListaPaginas").join("|"), QString("ListaPaginas AlbaranModelo16 ") + c.paginas);
        EXPECT_EQ(Hojas("EtiDES").last(), c.ultima);
        EXPECT_EQ(Ops("EjecutarPDF").size(), 1);
        // The header on every sheet; both VAT groups, a row each, on the last.
        EXPECT_EQ(Ops("AsignarTexto EtiAlbaran=A/").size(), c.lineas > 20 ? 2 : 1);
        // A list with a single text also proves that the footer was not repeated on the first
        // sheet when there are two.
        EXPECT_EQ(TextosDe("EtiBase1"), QStringList{"100,00"});
        EXPECT_EQ(TextosDe("EtiBase2"), QStringList{"50,00"});
        EXPECT_EQ(TextosDe("EtiPorcIva2"), QStringList{"10"});
        EXPECT_EQ(TextosDe("EtiCuotaIva2"), QStringList{"5,00"});
        EXPECT_EQ(Hojas("EtiBase").join(","), c.lineas > 20 ? "EtiBase1@Pagina2,EtiBase2@Pagina2"
                                                             : "EtiBase1@Pagina1,EtiBase2@Pagina1");
        EXPECT_TRUE(Ops("AsignarTexto EtiBase3").isEmpty());
        EXPECT_EQ(Hojas("EtiDTO").last(), c.lineas > 20 ? "EtiDTO1@Pagina2" : "EtiDTO20@Pagina1");
    }
    EXPECT_TRUE(Errores().isEmpty()) << Errores().join(" | ").toStdString();
}

TEST_P(Modelo16, MemoDesdeLaFila19PasaDeHoja) {
    ParametrosActual().VentasConMemo = true;
    Albaran(1);
    // With memos on, the text printed is DESEXT and not the "x" in DES. These 18 short memos take
    // a row each and leave rows 19 and 20 free.
    for (int l = 1; l <= 18; ++l) LineaVenta(18, 1, l, "x", QString("Linea %1").arg(l));
    LineaVenta(18, 1, 19, "x",
               "Tornillo de acero inoxidable de cabeza hexagonal con arandela incorporada y rosca metrica fina "
               "para exteriores");
    LineaVenta(18, 1, 20, "x", "");
    LineaVenta(18, 1, 21, "x", "Ultima");
    ImprimirAlbaranModelo16(2024, "A", 1, true, report::Salida::Pantalla, {}, {}, {});
    EXPECT_EQ(Hojas("EtiCOD19").join("|"), "EtiCOD19@Pagina1");
    EXPECT_EQ(Hojas("EtiDES").mid(18).join("|"), "EtiDES19@Pagina1|EtiDES20@Pagina1|EtiDES1@Pagina2|EtiDES3@Pagina2");
    // The figures on the row of the last description line; an empty memo
    // keeps its row for the code and figures, the next line goes below.
    EXPECT_EQ(Hojas("EtiUNI").mid(18).join("|"), "EtiUNI1@Pagina2|EtiUNI2@Pagina2|EtiUNI3@Pagina2");
    EXPECT_EQ(Hojas("EtiCOD").mid(19).join("|"), "EtiCOD2@Pagina2|EtiCOD3@Pagina2");
    EXPECT_TRUE(Errores().isEmpty()) << Errores().join(" | ").toStdString();
}

TEST_P(Modelo16, FacturaHojasDescuentoYLogo) {
    // The figures agree with each other: 105.26 less 5 % (5.26) is 100, and 21 % on it gives 121.
    // An OBR of 0 means no work, while 3 points to the row inserted in file 64.
    auto factura = [&](int codigo, int lineas, int obra) {
        EmpresaReglas::Fila(19, {{"ANO", 2024}, {"SER", "A"}, {"COD", codigo}, {"FEC", 20240315}, {"CLI", 42},
                                 {"NOM", "Construcciones Lopez SA"}, {"PAG", 1}, {"OBR", obra}, {"IMPBRU", 105.26},
                                 {"PORDTO", 5}, {"DTOCLI", 5.26}, {"IMPNET", 100}, {"BIVA1", 100}, {"PIVA1", 21},
                                 {"CIVA1", 21}, {"TOT", 121}});
        for (int l = 1; l <= lineas; ++l) LineaVenta(20, codigo, l, QString("Linea %1").arg(l));
    };
    Fila(64, "COD, NOM", {3, "Reforma local"});
    factura(1, 49, 0);
    factura(2, 48, 3);
    struct Caso {
        int codigo, salida;
        const char* hoja;
        const char* dto;
        const char* logo;
    };
    // The cases change line count, work and output together. 49 lines without a work count as one
    // sheet, whereas 48 lines with a work count as two, so the work adds rows to the reckoning.
    // The count in EtiHoja is separate from the page list, which is Pagina1 in both.
    const Caso casos[] = {{1, 2, "1 de 1", "5%", "CargarGrafico jpeg Logo jpg"},
                          {2, 3, "1 de 2", "5", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        motor->Operaciones.clear();
        ImprimirFacturaModelo16(2024, "A", c.codigo, report::SalidaImpresion(c.salida), {}, {}, {});
        EXPECT_EQ(TextosDe("EtiHoja"), QStringList{c.hoja});
        EXPECT_EQ(TextosDe("EtiPorcDto"), QStringList{c.dto});
        // Joining an empty list gives an empty string, so the empty logo of the second case
        // requires that no graphic is loaded at all.
        EXPECT_EQ(Ops("CargarGrafico").join("|"), c.logo);
        EXPECT_EQ(Ops("ListaPaginas").join("|"), "ListaPaginas FacturaModelo16 Pagina1");
    }
    EXPECT_TRUE(Errores().isEmpty()) << Errores().join(" | ").toStdString();
}

TEST_P(Modelo16, DocumentoMasLargoQueElModeloNoSeImprime) {
    Albaran(1);
    // 101 lines are 5 x 20 + 1 and would need a sixth sheet, which is the number the notice must
    // give.
    for (int l = 1; l <= 101; ++l) LineaVenta(18, 1, l, QString("Linea %1").arg(l));
    ImprimirAlbaranModelo16(2024, "A", 1, true, report::Salida::Impresora, {}, {}, {});
    // The refusal has to come before any label is filled, so the document is measured first and
    // not cut short halfway.
    EXPECT_TRUE(Ops("AsignarTexto ").isEmpty()) << motor->Operaciones.join(" | ").toStdString();
    EXPECT_TRUE(Ops("EjecutarImpresora").isEmpty());
    ASSERT_EQ(avisos.Mensajes.size(), 1);
    EXPECT_TRUE(avisos.Mensajes[0].contains("6 hojas")) << avisos.Mensajes[0].toStdString();
}

TEST_P(Modelo16, AlbaranDeCompraEnPantalla) {
    // The second group is empty, so the third must move up to the second footer row. The groups
    // add up to 132 while TOT is 133.1, which shows that the printed total is read from TOT and
    // not recalculated.
    EmpresaReglas::Fila(25, {{"ANO", 2024}, {"SER", "C"}, {"COD", 4}, {"PRO", 8}, {"FEC", 20240320}, {"TOT", 133.1},
                             {"BIVA1", 100}, {"PIVA1", 21}, {"CIVA1", 21}, {"BIVA2", 0}, {"BIVA3", 10},
                             {"PIVA3", 10}, {"CIVA3", 1}});
    EmpresaReglas::Fila(26, {{"ANO", 2024}, {"SER", "C"}, {"COD", 4}, {"LIN", 1}, {"ART", 7}, {"DES", "Tornillo"},
                             {"CAN", 10}, {"PREBRU", 11}, {"DTO1", 5}, {"TOT", 104.5}});
    // Memos are switched on for sales, yet the purchase line must still print its DES.
    ParametrosActual().VentasConMemo = true;
    // The fourth argument selects the model. With 15 nothing reaches the backend, and with 16 the
    // sheet is filled.
    ImprimirAlbaranCompra(2024, "C", 4, 15, 1, true);
    EXPECT_TRUE(motor->Operaciones.isEmpty()) << motor->Operaciones.join(" | ").toStdString();
    ImprimirAlbaranCompra(2024, "C", 4, 16, 1, true);
    EXPECT_EQ(Ops("CargarGrafico").join("|"), "CargarGrafico jpeg Logo jpg");
    EXPECT_EQ(TextosDe("EtiCliente"), QStringList{"8"});
    // The row in file 25 carries just the supplier's code, so name and town have to be looked up
    // from the supplier 8.
    EXPECT_EQ(TextosDe("EtiNombre"), QStringList{"Suministros Norte SL"});
    EXPECT_EQ(TextosDe("EtiPoblacion"), QStringList{"08001 Barcelona"});
    EXPECT_EQ(TextosDe("EtiAlbaran"), QStringList{"C/4"});
    EXPECT_EQ(TextosDe("EtiDES1"), QStringList{"Tornillo"});
    EXPECT_EQ(TextosDe("EtiDTO1"), QStringList{"5"});
    EXPECT_EQ(TextosDe("EtiIMP1"), QStringList{"104,50"});
    EXPECT_EQ(TextosDe("EtiBase1"), QStringList{"100,00"});
    EXPECT_EQ(TextosDe("EtiBase2"), QStringList{"10,00"});  // its third group, the second in use
    EXPECT_EQ(TextosDe("EtiCuotaIva2"), QStringList{"1,00"});
    EXPECT_EQ(TextosDe("EtiTotal"), QStringList{"133,10"});
    EXPECT_TRUE(TextosDe("EtiImporteNeto").isEmpty());
    // Only the screen: a preview, never the printer.
    EXPECT_TRUE(Ops("EjecutarImpresora").isEmpty());
    EXPECT_TRUE(Errores().isEmpty()) << Errores().join(" | ").toStdString();
}

}  // namespace

VKT_MOTORES(Modelo16);
