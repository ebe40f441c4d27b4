// The letter-style quotation layouts of model 112: a quotation printed on
// the built-in model file through the recording backend, which lists the
// labels, pages and bands and takes a copy of the four work tables on their
// data connections when the output runs; then the same model drawn into a
// real PDF, read back with pdftotext and turned into a picture, and mailed
// to the local SMTP peer.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <map>

#include "../comun/CorreoPrueba.h"
#include "ElementosModelo.h"
#include "EmpresaPedidos.h"
#include "platform/os/Rutas.h"
#include "printing/Despachadores.h"
#include "printing/ImpresionPresupuestoCarta.h"

using namespace vkt;
using namespace vkt::test;

namespace {

std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// The recording backend with a copy of every letter table when the output
// runs, by connection.
class MotorCarta : public TMotorModelosGrabacion {
public:
    // A connection without a table has no key, while an empty table has a key with no rows.
    std::map<QString, std::vector<FilaImpresa>> Tablas;
    // The copy goes before the base call, and the PDF output does the same, so either way the
    // tables are caught while they are still attached to their connections.
    void EjecutarImpresora(const QString& i) override {
        Copiar();
        TMotorModelosGrabacion::EjecutarImpresora(i);
    }
    void EjecutarPDF(const QString& i, const QString& f) override {
        Copiar();
        TMotorModelosGrabacion::EjecutarPDF(i, f);
    }

private:
    // Starts from an empty map, so the copy describes the latest output alone. Walking the rows
    // leaves the cursor of each table at its end.
    void Copiar() {
        Tablas.clear();
        // The connections are held as functions and called inside the loop, which reads the
        // DataSet they have at that moment.
        const std::pair<const char*, TConexionDatos& (*)()> c[] = {
            {"M1", ConexionPFotM1}, {"D1", ConexionPFotD1}, {"D2", ConexionPFotD2}, {"M2", ConexionPFotM2}};
        for (const auto& [n, f] : c) {
            db::TDataSet* ds = f().DataSet;
            if (!ds) continue;
            auto& filas = Tablas[QString::fromLatin1(n)];
            for (ds->First(); !ds->Eof(); ds->Next()) {
                FilaImpresa fila;
                // Empty fields are not stored. A lookup then gives an empty text both for a blank
                // field and for one the table does not have.
                for (int i = 0; i < ds->FieldCount(); ++i)
                    if (!ds->Texto(ds->Campo(i).Nombre).isEmpty())
                        fila[ds->Campo(i).Nombre] = ds->Texto(ds->Campo(i).Nombre);
                filas.push_back(fila);
            }
        }
    }
};

// Fixture for the recorded runs: SetUp installs the engine and a letter model, Presupuesto and
// LineaP write the data, Imprimir makes one run, and Columna, TextosDe and OpsDe read what carta
// recorded from it.
class PresupuestoCarta : public EmpresaPedidos {
protected:
    void SetUp() override {
        EmpresaPedidos::SetUp();
        // Without this the code below would go on after a skip in the base SetUp, where the
        // company may not be ready.
        if (IsSkipped()) return;
        // The statements are built from the catalogue in the dialect of the open connection, so
        // the same fixture serves the different database engines. The tests fill 40 with
        // quotations, 41 with their lines and 118 with the M2 rows.
        for (int n : {11, 23, 40, 41, 118})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        // The setting keeps its Windows form while the folder is created under the test company's
        // directory. Tests write pictures through Ruta and expect the program to find them from
        // the Windows path.
        empresa.App->RutaImagenes = "C:\\DATOS\\IMAGENES\\";
        QDir(empresa.Carpeta.Ruta()).mkpath("DATOS/IMAGENES");
        auto m = std::make_unique<MotorCarta>();
        carta = m.get();
        // The engine is prepared while this function still owns it; after the move it can be
        // reached only through carta.
        ConocerElementosModelo(*m, Fuente());
        m->Paginas << "Pagina2";
        EstablecerMotorModelos(std::move(m));
        // The inherited pointer is cleared so that these tests read their operations from carta
        // alone.
        motor = nullptr;
        Modelo(20);
        // These values make up the page footer checked below. The fax is left unset, which is why
        // the expected footer has nothing after "Fax:".
        RDatosEmpresa& d = ParametrosActual().DatosEmpresa;
        d.Direccion = "Calle Mayor 1";
        d.Postal = 28001;
        d.Poblacion = "Madrid";
        d.Telefono = "910000000";
        d.Web = "www.ferreteria.example";
        d.Mail = "info@ferreteria.example";
    }
    // The letter body and signer of the company parameters.
    void Carta(const QString& cuerpo, const QString& firma) {
        // The Insertar helper is used for an UPDATE with bound values. It changes the row with COD
        // 1, which must already exist.
        Insertar("UPDATE " + Tabla(16) + " SET DESPRE=?, NOMFIR=? WHERE COD=1", {cuerpo, firma});
    }
    static QString Fuente() { return QString(VKT_FUENTES) + "/resources/modelos/VKTGES112.RAV"; }
    // The built-in model 112 with its layout code and, when given, the
    // layout numbers of its reports.
    void Modelo(int codigo, int numeros = 0) {
        report::TProyectoModelos p = report::LeerProyectoModelos(Fuente());
        p.Codigo = codigo;
        // Every report gets the same number, so a call without the second argument also resets the
        // tags to 0.
        for (report::TInformeModelo& i : p.Informes) i.Codigo = numeros;
        report::EscribirProyectoModelos(p, os::RutaReal(RutaInformeRave(112)));
    }
    // Quotation (2015, codigo) of customer 42, one VAT group of 100 at 21 %.
    void Presupuesto(int codigo, const std::vector<std::pair<const char*, QVariant>>& otros = {}) {
        // Default columns of the quotation. The figures agree with each other: 100 net plus 21 of
        // tax is 121.
        std::vector<std::pair<const char*, QVariant>> c{
            {"ANO", 2015},  {"COD", codigo}, {"FEC", 20150310}, {"CLI", 42},    {"NOM", "Construcciones Lopez SA"},
            {"PAG", 1},     {"IMPBRU", 100}, {"IMPNET", 100},   {"BIVA1", 100}, {"PIVA1", 21},
            {"CIVA1", 21},  {"TOT", 121}};
        // A column given by the caller replaces the default of the same name, and an unknown one
        // is appended, so no column appears twice in the insert. PORDTO is appended, for instance,
        // while TOT would replace the 121.
        for (const auto& o : otros) {
            bool cambiado = false;
            // Names are compared as QString because comparing the char pointers would compare
            // addresses and not text.
            for (auto& x : c)
                if (QString::fromLatin1(x.first) == QString::fromLatin1(o.first)) x.second = o.second, cambiado = true;
            if (!cambiado) c.push_back(o);
        }
        EmpresaReglas::Fila(40, c);
    }
    // A line; cab marks a chapter header.
    void LineaP(int codigo, int lin, const QString& des, bool cab = false, int art = 7, double tot = 10) {
        // A chapter header carries no article, quantity or amounts. Other lines have quantity 2
        // and half the total as price, so the default total of 10 is 2 units at 5.
        EmpresaImpresion::Fila(41, "ANO, COD, LIN, CAB, ART, DES, DESEXT, CAN, PRENET, PORDTO, TOT",
                               {2015, codigo, lin, cab ? "*" : "", cab ? 0 : art, des, des, cab ? 0 : 2,
                                cab ? 0 : tot / 2, 0, cab ? 0 : tot});
    }
    // One run per call: operations, tables and messages are emptied first, so what a test reads
    // afterwards comes from this run. The default output 2 is the one that ends in
    // EjecutarImpresora.
    void Imprimir(int codigo, bool foto = false, int salida = 2) {
        carta->Operaciones.clear();
        carta->Tablas.clear();
        avisos.Mensajes.clear();
        if (foto)
            ImprimirPresupuestoCartaFoto(2015, codigo, false, report::SalidaImpresion(salida), {}, {}, {});
        else
            ImprimirPresupuestoCarta(2015, codigo, false, report::SalidaImpresion(salida), {}, {}, {});
    }
    // Gives one text per row in table order. A table that was not copied and a table without rows
    // both give an empty list.
    QStringList Columna(const QString& tabla, const QString& campo) const {
        QStringList r;
        auto it = carta->Tablas.find(tabla);
        if (it != carta->Tablas.end())
            for (const FilaImpresa& f : it->second) r << f.value(campo);
        return r;
    }
    // The 14 skipped besides the label are the 13 characters of "AsignarTexto " and the equals
    // sign, which leaves the assigned text. A label assigned on two pages gives two entries, in
    // the order of assignment.
    QStringList TextosDe(const QString& etiqueta) const {
        QStringList r;
        for (const QString& o : OpsDe("AsignarTexto " + etiqueta + "=")) r << o.mid(etiqueta.size() + 14);
        return r;
    }
    // Matches by prefix and keeps the recorded order, so a short prefix such as "Ejecutar"
    // collects the operations of several kinds of output.
    QStringList OpsDe(const QString& prefijo) const {
        QStringList r;
        for (const QString& o : carta->Operaciones)
            if (o.startsWith(prefijo)) r << o;
        return r;
    }
    // Not owned. It is null in the PDF fixture below, where Imprimir, Columna, TextosDe and OpsDe
    // therefore cannot be used.
    MotorCarta* carta = nullptr;
};

// The letter is the option the model's layout code declares (tens digit 2:
// codes 20 and 21); the layout numbers are the tag of the report printed,
// whatever the model's code.
TEST_P(PresupuestoCarta, CartaYPaginasSegunElCodigoDelInforme) {
    // The body ends in two line breaks that the memo checked below must no longer have.
    Carta("Estimado cliente:\r\nLe enviamos el presupuesto.\r\n\r\n", "Ana Perez");
    Presupuesto(1);
    LineaP(1, 1, "Puerta");
    struct Caso {
        int codigo;
        bool foto;
        QString paginas;
        bool carta;
    };
    // Codes 20 and 21 have 2 as tens digit and bring the letter; 10 has 1, and 0, 1 and 100000000
    // have 0, so they do not. Without the letter the page left depends on the report: Pagina2 for
    // the plain one, Pagina1 for the one with photos.
    const Caso casos[] = {{20, false, "Pagina1,Pagina2", true},  {0, false, "Pagina2", false},
                          {20, true, "Pagina1,Pagina2", true},   {10, true, "Pagina1", false},
                          {21, false, "Pagina1,Pagina2", true},  {100000000, false, "Pagina2", false},
                          {1, false, "Pagina2", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.codigo).arg(c.foto).toStdString());
        Modelo(c.codigo);
        Imprimir(1, c.foto);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
        const QString informe = c.foto ? "PresupuestoFoto" : "PresupuestoSinFoto";
        EXPECT_EQ(S(OpsDe("ListaPaginas")), S({"ListaPaginas " + informe + " " + c.paginas}));
        EXPECT_EQ(OpsDe("EjecutarImpresora"), QStringList{"EjecutarImpresora " + informe});
        // Without the letter the signer's label must not be assigned at all: an empty list is
        // expected, not one blank text.
        EXPECT_EQ(TextosDe("EtiNombreFirmaPresupuesto"), c.carta ? QStringList{"Ana Perez"} : QStringList{});
        if (!c.carta) continue;
        EXPECT_TRUE(carta->Operaciones.contains(
            "AsignarMemo MemoCuerpoCarta=Estimado cliente:\r\nLe enviamos el presupuesto."));
        // The town comes from the company data and the date from the quotation's FEC, 20150310,
        // written out in words.
        EXPECT_EQ(TextosDe("EtiPobFechaLarga"), QStringList{"Madrid,10 de Marzo de 2015"});
        // No signature file: the picture collapses.
        EXPECT_EQ(OpsDe("CargarGrafico jpeg FirmaPresupuesto"), QStringList{"CargarGrafico jpeg FirmaPresupuesto JPG"});
        EXPECT_EQ(S(OpsDe("AsignarMemo MemoPie")),
                  S({"AsignarMemo MemoPie=Ferreteria Ejemplo SL Calle Mayor 1 28001, Madrid • Tfn: 910000000 / "
                     "Fax:  • www.ferreteria.example • info@ferreteria.example"}));
        // The letter's document texts are plain; the quotation page's first
        // one names the project.
        EXPECT_EQ(TextosDe("EtiTxtDocumento1").first().startsWith("PROYECTO"), false);
        EXPECT_TRUE(TextosDe("EtiTxtDocumento1").last().startsWith("PROYECTO Nº: "));
    }
    // The signature picture, when its file is there.
    QFile firma(Ruta("DATOS/IMAGENES/EMP_FIRPRE_1.JPG"));
    ASSERT_TRUE(firma.open(QIODevice::WriteOnly));
    // A real JPEG is written, small but valid. The file has to be closed before printing so that
    // its content is on disk.
    QImage(4, 4, QImage::Format_RGB32).save(&firma, "JPG");
    firma.close();
    // The last case left a model with code 1, which has no letter and so no signature to load.
    Modelo(20);
    Imprimir(1);
    EXPECT_EQ(OpsDe("CargarGrafico jpeg FirmaPresupuesto"),
              QStringList{"CargarGrafico jpeg FirmaPresupuesto " + firma.fileName()});

    // A report whose tag gives detail lines but no description width is
    // refused with its message, the model's letter code notwithstanding.
    Modelo(20, 18000000);
    // The refusal must come before any output: one message, with the line break shown as " / ",
    // and no run recorded.
    Imprimir(1);
    EXPECT_EQ(S(avisos.Mensajes), S({"No se ha indicado el nº caracteres de descripción del impreso / "}));
    EXPECT_TRUE(OpsDe("EjecutarImpresora").isEmpty());
}

TEST_P(PresupuestoCarta, CapitulosLineasSeparacionesYDescuentos) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<QString, bool>> lineas;  // description, chapter header
        double porDto, impDto;
        // Expected columns: capitulos and nogru are DES and NOGRU of the chapter table M1, desext
        // and tot are DESEXT and TOT of the row table D2.
        QStringList capitulos, nogru, desext, tot;
    };
    // Lines without a header fall in one unnamed chapter marked "*". A blank row separates the
    // lines but does not follow the last, so three lines give five rows. The discount row closes
    // every chapter: "Uno" has no lines and gets just that row, "Dos" gets its line, a blank and
    // the discount, four rows in all. A percentage with no amount still has its row, with an empty
    // total.
    const Caso casos[] = {
        {"tres lineas sin capitulo", {{"A", false}, {"B", false}, {"C", false}}, 0, 0, {""}, {"*"},
         {"A", "", "B", "", "C"}, {"10,00 €", "", "10,00 €", "", "10,00 €"}},
        {"empieza con capitulo", {{"Obra", true}, {"A", false}}, 0, 0, {"Obra"}, {""}, {"A"}, {"10,00 €"}},
        {"dos cabeceras seguidas y descuento",
         {{"Uno", true}, {"Dos", true}, {"A", false}},
         10, 2, {"Uno", "Dos"}, {"", ""},
         {"10% Descuento", "A", "", "10% Descuento"}, {"-2,00 €", "10,00 €", "", "-2,00 €"}},
        {"descuento sin importe", {{"A", false}}, 5, 0, {""}, {"*"}, {"A", "", "5% Descuento"}, {"10,00 €", "", ""}},
    };
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new quotation number per case keeps the lines of earlier cases, which stay in the
        // table, out of this run.
        ++codigo;
        Presupuesto(codigo, {{"PORDTO", c.porDto}, {"DTOCLI", c.impDto}});
        int lin = 0;
        // Headers and lines share one numbering, and the position of a header in it decides which
        // lines belong to its chapter.
        for (const auto& [des, cab] : c.lineas) LineaP(codigo, ++lin, des, cab);
        Imprimir(codigo);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
        EXPECT_EQ(S(Columna("M1", "DES")), S(c.capitulos));
        EXPECT_EQ(S(Columna("M1", "NOGRU")), S(c.nogru));
        EXPECT_EQ(S(Columna("D2", "DESEXT")), S(c.desext));
        EXPECT_EQ(S(Columna("D2", "TOT")), S(c.tot));
        // Rows are numbered over the whole quotation; DES is never written.
        QStringList numeros;
        // With two chapters the numbers go on from one to the next: the four rows of the third
        // case are 1 to 4.
        for (int i = 1; i <= int(c.desext.size()); ++i) numeros << QString::number(i);
        EXPECT_EQ(S(Columna("D2", "LIN")), S(numeros));
        EXPECT_EQ(Columna("D2", "DES").join(""), "");
    }
    // A line row's figures.
    codigo = 10;
    Presupuesto(codigo);
    // The figures agree: 1500 at 1.5 is 2250, and 10 % less leaves 2025.
    EmpresaImpresion::Fila(41, "ANO, COD, LIN, ART, DES, CAN, PRENET, PORDTO, TOT",
                           {2015, codigo, 1, 7, "Bisagra", 1500, 1.5, 10, 2025});
    Imprimir(codigo);
    // Stops here when the row is missing, since front() on an empty vector is undefined.
    ASSERT_EQ(carta->Tablas["D2"].size(), 1u);
    const FilaImpresa f = carta->Tablas["D2"].front();
    EXPECT_EQ(f.value("ART"), "7");
    EXPECT_EQ(f.value("CAN"), "1.500");
    EXPECT_EQ(f.value("PRE"), "1,50");
    EXPECT_EQ(f.value("DTO"), "10");
    EXPECT_EQ(f.value("TOT"), "2.025,00 €");
    EXPECT_EQ(f.value("TOTR").toDouble(), 2025);
}

TEST_P(PresupuestoCarta, TotalOcultoObservacionesYSalidasSinImpresion) {
    // NIMPT hides the band with the total. This quotation has no DESEXT either, so the
    // observations expected are the standard terms, with the 21 of PIVA1 in the first.
    Presupuesto(1, {{"NIMPT", "*"}});
    LineaP(1, 1, "A");
    Imprimir(1);
    EXPECT_EQ(OpsDe("OcultarBanda"), QStringList{"OcultarBanda BandaPieDetalle"});
    EXPECT_EQ(S(OpsDe("AsignarMemo PiePreObservaciones")),
              S({"AsignarMemo PiePreObservaciones=- 21% de IVA no incluido\r\n- Validez del Presupuesto: 60 días\r\n"
                 "- Plazo de instalación: reducido\r\n- Forma de pago: al finalizar obra"}));

    // A DESEXT of its own replaces the standard terms completely, and without NIMPT no band is
    // hidden.
    Presupuesto(2, {{"DESEXT", "Montaje incluido"}});
    LineaP(2, 1, "A");
    Imprimir(2);
    EXPECT_TRUE(OpsDe("OcultarBanda").isEmpty());
    EXPECT_EQ(S(OpsDe("AsignarMemo PiePreObservaciones")), S({"AsignarMemo PiePreObservaciones=Montaje incluido"}));

    // These output values must end without any run, neither to the printer nor to PDF, which the
    // common prefix "Ejecutar" covers.
    for (int salida : {0, 5, 6}) {
        SCOPED_TRACE(salida);
        Imprimir(2, false, salida);
        EXPECT_TRUE(OpsDe("Ejecutar").isEmpty()) << S(carta->Operaciones);
    }
}

TEST_P(PresupuestoCarta, TitulosYFondoSoloSinFotos) {
    Presupuesto(1);
    LineaP(1, 1, "A");
    Modelo(0);
    Imprimir(1, false);
    // Joining the list checks the order of the operations as well as their content.
    EXPECT_EQ(S(OpsDe("AsignarTextosPrefijo")),
              S({"AsignarTextosPrefijo Eti*=", "AsignarTextosPrefijo TituloPedido*=",
                 "AsignarTextosPrefijo TituloAlbaran*=", "AsignarTextosPrefijo TituloFactura*=",
                 "AsignarTextosPrefijo TituloProveedor*=", "AsignarTextosPrefijo TituloProforma*=",
                 "AsignarTextosPrefijo TitProforma*=", "AsignarTextosPrefijo Fondo*="}));
    // With photos just three prefixes are blanked: the titles of the other documents and the
    // background are left as they are in the design.
    Imprimir(1, true);
    EXPECT_EQ(S(OpsDe("AsignarTextosPrefijo")),
              S({"AsignarTextosPrefijo Eti*=", "AsignarTextosPrefijo TituloProforma*=",
                 "AsignarTextosPrefijo TitProforma*="}));
}

TEST_P(PresupuestoCarta, FotoUnaFilaPorArticuloYCapitulo) {
    // The three articles cover the choice of text. Article 8 has a blank TIT, so its NOM is
    // printed, and its DESCAR loses the trailing line breaks. Article 9 is marked in ARTMAN and
    // must get no photo row. Article 10 has a TIT, which wins over NOM and is printed without its
    // outer spaces.
    EmpresaReglas::Fila(9, {{"COD", 8}, {"NOM", "Bisagra"}, {"TIT", "  "}, {"DESCAR", "Acero\r\n\r\n"}});
    EmpresaReglas::Fila(9, {{"COD", 9}, {"NOM", "Manual"}, {"ARTMAN", "*"}});
    EmpresaReglas::Fila(9, {{"COD", 10}, {"NOM", "Pomo"}, {"TIT", " Pomo de laton "}});
    QFile foto(Ruta("DATOS/IMAGENES/EMP_ART_10.JPG"));
    ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
    // The content does not matter here, as the test checks the path of the photo and not its
    // picture. Article 8 has no file and must get an empty path.
    foto.write("x");
    foto.close();
    Presupuesto(1);
    int lin = 0;
    // In "Cocina" article 8 comes twice and gives one row, while 9 is marked and 55 has no article
    // record, so neither gives any. "Baño" starts afresh: 8 appears again, followed by 10. That
    // makes groups 1, 2, 2, with LIN running on from 1 to 3.
    LineaP(1, ++lin, "Cocina", true);
    LineaP(1, ++lin, "Bisagra", false, 8);
    LineaP(1, ++lin, "Bisagra otra vez", false, 8);
    LineaP(1, ++lin, "Manual", false, 9);
    LineaP(1, ++lin, "Desaparecido", false, 55);
    LineaP(1, ++lin, "Baño", true);
    LineaP(1, ++lin, "Bisagra", false, 8);
    LineaP(1, ++lin, "Pomo", false, 10);
    Imprimir(1, true);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
    EXPECT_EQ(S(Columna("D1", "GRU")), S({"1", "2", "2"}));
    EXPECT_EQ(S(Columna("D1", "LIN")), S({"1", "2", "3"}));
    EXPECT_EQ(S(Columna("D1", "ART")), S({"8", "8", "10"}));
    EXPECT_EQ(S(Columna("D1", "DES")), S({"Bisagra", "Bisagra", "Pomo de laton"}));
    EXPECT_EQ(S(Columna("D1", "DESEXT")), S({"Acero", "Acero", ""}));
    // The table keeps the Windows form of the path, although the file was created under the test
    // folder.
    EXPECT_EQ(Columna("D1", "RUTA").value(2), "C:\\DATOS\\IMAGENES\\EMP_ART_10.JPG");
    EXPECT_EQ(Columna("D1", "RUTA").value(0), "");
    // No separating rows in the photo layout.
    EXPECT_EQ(S(Columna("D2", "DESEXT")), S({"Bisagra", "Bisagra otra vez", "Manual", "Desaparecido", "Bisagra", "Pomo"}));
}

TEST_P(PresupuestoCarta, IgualasConElModulo) {
    // The M2 table depends on this setting, so the test prints the same quotation with it on and
    // then off.
    ParametrosActual().SiIgualas = true;
    Presupuesto(1);
    LineaP(1, 1, "A");
    // The price ends up in TOT as formatted text, 120 as "120,00 €" and 0 as an empty text, while
    // PRE and CAN stay empty.
    EmpresaImpresion::Fila(118, "ANO, COD, LIN, IGU, DES, PRE", {2015, 1, 1, "IG1", "Mantenimiento anual", 120});
    EmpresaImpresion::Fila(118, "ANO, COD, LIN, IGU, DES, PRE", {2015, 1, 2, "IG2", "Revision", 0});
    Imprimir(1);
    EXPECT_EQ(S(Columna("M2", "COD")), S({"IG1", "IG2"}));
    EXPECT_EQ(S(Columna("M2", "TOT")), S({"120,00 €", ""}));
    EXPECT_EQ(S(Columna("M2", "DESEXT")), S({"Mantenimiento anual", "Revision"}));
    EXPECT_EQ(Columna("M2", "PRE").join("") + Columna("M2", "CAN").join(""), "");
    ParametrosActual().SiIgualas = false;
    Imprimir(1);
    // The rows are still in table 118, so an empty result here comes from the setting and not from
    // the data.
    EXPECT_TRUE(Columna("M2", "COD").isEmpty());
}

TEST_P(PresupuestoCarta, ElDespachadorLlevaElModelo112ALaCarta) {
    // The second quotation is marked in PROFOR, to see that such a quotation also reaches the
    // photo report.
    Presupuesto(1);
    LineaP(1, 1, "A");
    Presupuesto(2, {{"PROFOR", "*"}});
    LineaP(2, 1, "A");
    // The dispatcher is called directly and not through Imprimir, so the record has to be emptied
    // by hand.
    carta->Operaciones.clear();
    // The 2 after the model number is the number of copies: one EjecutarImpresora is expected for
    // each.
    EXPECT_TRUE(ProcesosPresupuesto::ImprimirPresupuesto(2015, 1, 112, 2, 0, report::Salida::Impresora, {}, {}, {}));
    EXPECT_EQ(OpsDe("EjecutarImpresora").size(), 2);
    // Together with the count above this shows that both runs used the report without photos.
    EXPECT_TRUE(OpsDe("EjecutarImpresora PresupuestoSinFoto").size() == 2);
    carta->Operaciones.clear();
    EXPECT_TRUE(ProcesosPresupuesto::ImprimirPresupuestoFoto(2015, 2, 112, 1, 0, report::Salida::Impresora, {}, {}, {}));
    EXPECT_EQ(OpsDe("EjecutarImpresora"), QStringList{"EjecutarImpresora PresupuestoFoto"});
}

VKT_MOTORES(PresupuestoCarta);

// The built-in model drawn on the page canvas: the letter and the
// quotation in one PDF, with chapters, lines, the observations and a
// total that counts the discount once; and the same mailed.
class PresupuestoCartaPdf : public PresupuestoCarta {
protected:
    void SetUp() override {
        PresupuestoCarta::SetUp();
        if (IsSkipped()) return;
        // The real drawing engine replaces the recorder installed by the parent SetUp, so carta is
        // cleared along with it.
        EstablecerMotorModelos(std::make_unique<TMotorModelosLienzo>());
        carta = nullptr;
        Carta("Estimado cliente: le remitimos nuestro presupuesto para la reforma.", "Ana Perez");
        // Two chapters with one line each, 20 and 10, make 30. Taking off the discount of 3 once
        // leaves the 27,00 € looked for in the PDF; taking it off for each chapter would give
        // 24,00 €.
        Presupuesto(1, {{"PORDTO", 10}, {"DTOCLI", 3}});
        int lin = 0;
        LineaP(1, ++lin, "Cocina", true);
        LineaP(1, ++lin, "Encimera de granito", false, 7, 20);
        LineaP(1, ++lin, "Baño", true);
        LineaP(1, ++lin, "Plato de ducha", false, 7, 10);
    }
};

TEST_P(PresupuestoCartaPdf, CartaYPresupuestoEnUnPdf) {
    // The text of the PDF is read with an external program, so the test is skipped where it is not
    // installed.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    ImprimirPresupuestoCarta(2015, 1, false, report::Salida::PDF, {}, {}, {});
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
    const QStringList pdfs = QDir(Ruta("TEMP")).entryList({"*.PDF", "*.pdf"});
    // Exactly one file proves that letter and quotation went into the same PDF, and it makes the
    // call to front() below valid.
    ASSERT_EQ(pdfs.size(), 1) << S(QDir(Ruta("TEMP")).entryList());
    const QString pdf = Ruta("TEMP/" + pdfs.front());
    const QString texto = TextoPdf(pdf);
    for (const char* t : {"Estimado cliente: le remitimos", "Ana Perez", "PRESUPUESTO", "Cocina", "Encimera de granito",
                          "Baño", "Plato de ducha", "10% Descuento", "TOTAL PRESUPUESTO", "27,00 €",
                          "Validez del Presupuesto"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The discount shows on each chapter (its row) but the total counts it once.
    EXPECT_FALSE(texto.contains("24,00 €")) << texto.toStdString();
    // Two pages are expected, one for the letter and one for the quotation. The output is read
    // after the process has finished, so it is complete.
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2")));
    // The picture is an extra: without pdftoppm this part is left out and the test can still pass.
    if (!QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
        const QString png = Ruta("carta");
        // execute waits for the program to end. The name passed is a prefix to which pdftoppm adds
        // the page number, hence the "carta*.png" pattern below.
        QProcess::execute("pdftoppm", {"-png", "-r", "50", pdf, png});
        const QString destino = qEnvironmentVariable("VKT_CAPTURAS");
        for (const QString& f : QDir(empresa.Carpeta.Ruta()).entryList({"carta*.png"})) {
            EXPECT_FALSE(QImage(Ruta(f)).isNull());
            // QFile::copy does not overwrite, so a picture of the same name already in the
            // captures folder stays as it was.
            if (!destino.isEmpty()) QFile::copy(Ruta(f), QDir(destino).filePath("presupuesto_" + f));
        }
    }
}

TEST_P(PresupuestoCartaPdf, CorreoAlServidorLocal) {
    const BuzonPrueba buzon("carta");
    // Needs the local mail peer; without it the test is skipped and does not fail.
    if (!buzon.Disponible()) GTEST_SKIP() << "local mail server not started (scripts/peers/smtp.sh)";
    UsarServidorCorreo(*empresa.App, buzon.Origen);
    ImprimirPresupuestoCarta(2015, 1, false, report::Salida::Correo, "cliente@example.com", "Presupuesto 1", "Adjunto el presupuesto");
    net::EstablecerFicheroCACorreo(QString());
    // Success is also announced through the messages, so this list is compared with the exact
    // notice and not expected to be empty.
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"Se ha enviado correctamente el correo electrónico a la cuenta / cliente@example.com"});
    const QList<QByteArray> m = buzon.Nuevos(0, 1);
    // The message must exist before it is indexed below.
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains("X-Envelope-To: cliente@example.com"));
    // The attachment is named after the company, the year and the quotation number, padded to
    // eight digits: quotation 1 of 2015 is 2015-00000001.
    EXPECT_TRUE(m[0].contains("EMP_2015-00000001.PDF"));
}

VKT_MOTORES(PresupuestoCartaPdf);

}  // namespace
