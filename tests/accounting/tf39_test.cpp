// Clearing of accounting links on an offscreen window: what the search lists,
// ticking, clearing and the purge of the ticked documents marked deleted.
#include "accounting/Contabilidad.h"
#include "accounting/PasadasPrueba.h"
#include "accounting/TF39.h"
#include "accounting/TF88.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/RegistroFormularios.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Notes every question and answers it with `respuesta`.
struct Respondiendo : AvisosAnotados {
    bool respuesta = true;
    bool Confirmar(const QString& a, const QString& b, bool si) override {
        Preguntas.push_back({a, b, si});
        return respuesta;
    }
};

class Enlaces : public ConPasadas {
protected:
    void SetUp() override {
        ConPasadas::SetUp();
        if (con) ui::EstablecerServicioAvisos(&resp);
    }
    Respondiendo resp;
    // The work table's rows as "DOC/ASI/BOR/INCLU".
    QStringList Filas(TF39& f) {
        QStringList r;
        for (f.Trabajo->First(); !f.Trabajo->Eof(); f.Trabajo->Next())
            r << QStringList{f.Trabajo->Valor("DOC").toString(), f.Trabajo->Valor("ASI").toString(),
                             f.Trabajo->Valor("BOR").toString(), f.Trabajo->Valor("INCLU").toString()}
                     .join("/");
        return r;
    }
    std::unique_ptr<TF39> Buscar(int tipo) {
        auto f = Abrir<TF39>();
        f->TipoDocumento->SetVe(tipo);
        f->TipoDocumentoSalidaconCambio();
        f->Barra1Funcion(6);
        return f;
    }
    void Factura(int fichero, int cod, int doccon, const char* bor) {
        Campos c{{"ANO", 2008},     {"SER", "A"}, {"COD", cod},        {"FEC", 20080310 + cod}, {fichero == 19 ? "CLI" : "PRO", 1},
                 {"PERCON", 2008}, {"SERCON", "V"}, {"DOCCON", doccon}, {"BOR", bor}};
        if (fichero == 19) c.push_back({"NOM", "Nombre"});
        Fila(fichero, c);
    }
};

TEST_P(Enlaces, LaOpcionYSuCaption) {
    RegistrarFormulariosContabilidad();
    std::unique_ptr<QWidget> w(CrearFormulario(39));
    ASSERT_TRUE(w);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), "Reorganizar datos relacionados en contabilidad");
    auto* f = static_cast<TF39*>(w.get());
    EXPECT_EQ(f->TipoDocumento->Items().size(), 5) << "the till is not in use";
    EXPECT_EQ(f->TipoDocumento->Ve(), 1);
}

// Only posted invoices are listed, each ticked; an unticked one keeps its
// link, a ticked one loses it, a ticked deleted one is purged with its lines.
TEST_P(Enlaces, FacturasEmitidasTicksYPurga) {
    Factura(19, 1, 5, "");
    Factura(19, 2, 0, "");
    Factura(19, 3, 6, "*");
    Factura(19, 4, 7, "");
    for (int cod : {3, 4}) Fila(20, {{"ANO", 2008}, {"SER", "A"}, {"COD", cod}, {"LIN", 1}, {"TOT", 1.0}});
    auto f = Buscar(1);
    EXPECT_EQ(Filas(*f), QStringList({"2008.A.1/2008.V.5//*", "2008.A.3/2008.V.6/*/*", "2008.A.4/2008.V.7//*"}));
    f->Barra1DespuesdeLeer(3);  // unticks invoice 4
    resp.Preguntas.clear();
    f->Barra1Funcion(1);
    ASSERT_EQ(resp.Preguntas.size(), 1u);
    EXPECT_EQ(resp.Preguntas[0].Linea2, " de Las Facturas Emitidas");
    EXPECT_FALSE(resp.Preguntas[0].SiPropuesto);
    EXPECT_EQ(Texto("SELECT COD, PERCON, SERCON, DOCCON FROM F19 ORDER BY COD"),
              QStringList({"1///0", "2/2008/V/0", "4/2008/V/7"}));
    EXPECT_EQ(Texto("SELECT COD FROM F20"), QStringList({"4"}));
    EXPECT_EQ(f->Trabajo->RecordCount(), 0);
    f->Barra1Funcion(6);
    EXPECT_EQ(Filas(*f), QStringList({"2008.A.4/2008.V.7//*"})) << "a cleared invoice is not listed again";
}

// Without the save right on the invoices nothing is cleared; with it but
// without the delete right, a ticked deleted one stops the clearing too.
TEST_P(Enlaces, SinDerechoNoSeBorraNingunEnlace) {
    Factura(19, 1, 5, "");
    Factura(19, 3, 6, "*");
    for (bool sinBorrar : {false, true}) {
        SinDerecho(19, sinBorrar);
        auto f = Buscar(1);
        resp.Lineas.clear();
        resp.Preguntas.clear();
        f->Barra1Funcion(1);
        EXPECT_EQ(resp.Lineas, QStringList({sinBorrar ? QString("No tiene permiso para borrar en este fichero|Consulte "
                                                                "con el administrador del sistema")
                                                      : AvisoSinGrabar()}));
        EXPECT_TRUE(resp.Preguntas.empty()) << "refused before the question";
        EXPECT_EQ(Texto("SELECT COD, DOCCON FROM F19 ORDER BY COD"), QStringList({"1/5", "3/6"}));
    }
}

// A ticked deleted purchase invoice is purged with its expense lines; the
// filters are values, whatever the series holds; a change of kind answered
// No keeps the rows and the kind.
TEST_P(Enlaces, FacturaRecibidaYFiltros) {
    Factura(35, 1, 5, "*");
    Factura(35, 2, 6, "");
    for (int con : {1, 2}) Fila(36, {{"ANO", 2008}, {"SER", "A"}, {"COD", 1}, {"CON", con}, {"IMP", 1.0}});
    Fila(11, {{"COD", 1}, {"NOM", "Proveedor"}});
    auto f = Abrir<TF39>();
    f->TipoDocumento->SetVe(4);
    f->TipoDocumentoSalidaconCambio();
    f->Serie->SetText("A' OR 'X'='X");
    f->Barra1Funcion(6);
    EXPECT_EQ(f->Trabajo->RecordCount(), 0);
    f->Serie->SetText("A");
    f->TipoBorrado->SetVe(2);
    f->TipoBorradoSalidaconCambio();
    f->CodigoIni->SetValor(1);
    f->CodigoFin->SetValor(1);
    f->Barra1Funcion(6);
    EXPECT_EQ(Filas(*f), QStringList({"2008.A.1/2008.V.5/*/*"}));
    resp.respuesta = false;
    f->TipoDocumento->SetVe(1);
    f->TipoDocumentoSalidaconCambio();
    EXPECT_EQ(f->TipoDocumento->Ve(), 4);
    EXPECT_EQ(f->Trabajo->RecordCount(), 1);
    resp.respuesta = true;
    f->Barra1Funcion(1);
    EXPECT_EQ(Texto("SELECT COD FROM F35"), QStringList({"2"}));
    EXPECT_TRUE(Texto("SELECT COD FROM F36").isEmpty());
}

// Receipts inside a remittance are never listed; a purged remittance takes
// its lines and header only; a purged summary its collections and income.
TEST_P(Enlaces, RecibosRemesasYAgrupaciones) {
    Fila(28, {{"ANO", 2008}, {"SER", "A"}, {"FAC", 1}, {"COD", 1}, {"FPAG", 20080401}, {"DOCCON", 3}, {"REM", 0}});
    Fila(28, {{"ANO", 2008}, {"SER", "A"}, {"FAC", 1}, {"COD", 2}, {"FPAG", 20080401}, {"DOCCON", 4}, {"REM", 9}});
    auto f = Buscar(2);
    EXPECT_EQ(Filas(*f), QStringList({"2008.A.1.1/..3//*"}));
    Fila(29, {{"COD", 9}, {"FEC", 20080401}, {"PERCON", 2008}, {"SERCON", "R"}, {"DOCCON", 1}, {"BOR", "*"}});
    Fila(30, {{"COD", 9}, {"LIN", 1}, {"ANO", 2008}, {"SER", "A"}, {"FAC", 1}, {"REC", 2}});
    f.reset();
    f = Buscar(3);
    f->Ano->SetValor(1999);  // remittances have no year
    f->Barra1Funcion(6);
    EXPECT_EQ(Filas(*f), QStringList({"9/2008.R.1/*/*"}));
    f->Barra1Funcion(1);
    EXPECT_TRUE(Texto("SELECT COD FROM F29").isEmpty());
    EXPECT_TRUE(Texto("SELECT COD FROM F30").isEmpty());
    EXPECT_EQ(Texto("SELECT COD, REM FROM F28 ORDER BY COD"), QStringList({"1/0", "2/9"}));

    ParametrosActual().SiUtilizacionTPV = true;
    for (int cod : {1, 2}) {
        Fila(415, {{"TIE", 1}, {"FEC", 20080505}, {"COD", cod}, {"DES", "Cierre"}, {"PERCON", "2008"}, {"SERCON", "V"},
                   {"DOCCON", cod}, {"BOR", cod == 1 ? "*" : ""}});
        Fila(416, {{"TIE", 1}, {"FEC", 20080505}, {"COD", cod}, {"LIN", 1}, {"DOCCON", 5}, {"BOR", ""}});
        Fila(416, {{"TIE", 1}, {"FEC", 20080505}, {"COD", cod}, {"LIN", 2}, {"DOCCON", 6}, {"BOR", "*"}});
        Fila(417, {{"TIE", 1}, {"FEC", 20080505}, {"COD", cod}, {"LIN", 1}, {"IMP", 1.0}});
    }
    f.reset();
    f = Buscar(6);
    EXPECT_EQ(Filas(*f), QStringList({"05/05/2008.1/2008.V.1/*/*", "05/05/2008.2/2008.V.2//*"}));
    f->Barra1Funcion(1);
    EXPECT_EQ(Texto("SELECT COD, DOCCON FROM F415"), QStringList({"2/0"}));
    EXPECT_EQ(Texto("SELECT COD, LIN, DOCCON FROM F416"), QStringList({"2/1/0"}));
    EXPECT_EQ(Texto("SELECT COD FROM F417"), QStringList({"2"}));
}

// A cleared invoice is posted again by the next run, under a new entry.
TEST_P(Enlaces, BorrarEnlaceYContabilizarDeNuevo) {
    Fila(10, {{"COD", 3}, {"NOM", "Cliente Tres"}});
    Fila(19, {{"ANO", 2008}, {"SER", "A"}, {"COD", 1}, {"FEC", 20080315}, {"CLI", 3}, {"NOM", "Cliente Tres"},
              {"BIVA1", 10.0}, {"PIVA1", 21.0}, {"CIVA1", 2.1}, {"TOT", 12.1}, {"DOCCON", 0}});
    Fila(20, {{"ANO", 2008}, {"SER", "A"}, {"COD", 1}, {"LIN", 1}, {"ART", 0}, {"TOT", 10.0}});
    auto e = Abrir<TF88>();
    e->Barra1Funcion(1);
    ASSERT_EQ(Texto("SELECT DOCCON FROM F19"), QStringList({"1"}));
    auto f = Buscar(1);
    f->Barra1Funcion(1);
    e->Barra1Funcion(1);
    EXPECT_EQ(Texto("SELECT DOCCON FROM F19"), QStringList({"2"}));
    EXPECT_EQ(Cuantas("CON006"), 2) << "the old entry stays in the accounting application";
}

VKT_MOTORES_CONTABILIDAD(Enlaces);

}  // namespace
