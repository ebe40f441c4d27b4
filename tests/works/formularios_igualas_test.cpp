// The contract windows: captions, the checks and the run of the monthly
// process window with its pending listing, the contract listing filtered
// through the customer's fields, and the price update of concepts and lines.
#include <gtest/gtest.h>

#include "recordbar/Barra.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Importes.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/RegistroFormularios.h"
#include "works/EmpresaIgualas.h"
#include "works/Igualas.h"
#include "works/Obras.h"
#include "works/TF139.h"
#include "works/TF140.h"
#include "works/TF141.h"
#include "works/TF142.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Each test starts from the same three contract lines: customer 7 has MANT at 10 x 2 = 20.00 and
// LIMP at 0.15 x 4 = 0.60, customer 8 has MANT at 10 x 1 = 10.00. Nearly every expected count and
// amount below follows from these, so a change here moves the results of several tests.
class FormulariosIgualas : public EmpresaIgualas {
protected:
    void SetUp() override {
        EmpresaIgualas::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be asked
        // about again here before any row is written.
        if (IsSkipped()) return;
        RegistrarIgualas();
        TiposIVA();
        Fila(1, {{"COD", 1}, {"NOM", "Norte"}});
        Fila(2, {{"COD", 4}, {"NOM", "Talleres"}});
        Fila(3, {{"COD", 2}, {"NOM", "Empresa"}});
        Fila(21, {{"COD", 5}, {"NOM", "Ana"}});
        // Customer 7 carries the codes of the four rows above (zone 1, activity 4, type 2,
        // representative 5), while customer 8 has none of them. That difference is what lets each
        // customer filter of the listing tell the two apart.
        Fila(10, {{"COD", 7}, {"NOM", "Ferretería Sol"}, {"PAG", 1}, {"ZON", 1}, {"ACT", 4}, {"TIP", 2}, {"REP", 5}});
        Fila(10, {{"COD", 8}, {"NOM", "Bazar Luna"}, {"PAG", 1}});
        Fila(115, {{"COD", "MANT"}, {"TIT", "Mantenimiento"}, {"PRE", 10.0}, {"IVA", 1}});
        Fila(115, {{"COD", "LIMP"}, {"TIT", "Limpieza"}, {"PRE", 0.15}, {"IVA", 2}});
        Fila(15, {{"COD", "A"}, {"TIP", 1}, {"IVA", "*"}});
        Linea(7, 1, "MANT", 10, 2);
        Linea(7, 2, "LIMP", 0.15, 4);
        Linea(8, 1, "MANT", 10, 1);
    }
    // Writes one contract line, marked for months 3 and 4 only, which is why the process tests ask
    // for March. The title "Servicio cli.lin" is unique for each line, so a listing can be checked
    // by counting or searching it.
    void Linea(int cli, int lin, const char* igu, double pre, double can) {
        Fila(116, {{"COD", cli}, {"LIN", lin}, {"IGU", igu}, {"TIT", QString("Servicio %1.%2").arg(cli).arg(lin)},
                   {"PRE", pre}, {"CAN", can}, {"TOT", RedondearImporte(pre * can)}, {"TIPDIA", 1},
                   {"FECINI", 20250101}, {"MES3", "*"}, {"MES4", "*"}});
    }
    template <class T>
    std::unique_ptr<T> Abrir(int numero) {
        // A number that gives a window of another class makes the cast null, and so the result;
        // callers assert it before use. The returned pointer owns the window and destroys it when
        // the test ends.
        std::unique_ptr<T> f(dynamic_cast<T*>(CrearFormulario(numero)));
        if (f) Mostrar(*f);
        return f;
    }
};

TEST_P(FormulariosIgualas, CadaOpcionAbreSuVentana) {
    const std::pair<int, const char*> casos[] = {{139, "Igualas de Servicios"},
                                                 {140, "Procesos de Albaranado"},
                                                 {141, "Listado de Clientes"},
                                                 {142, "Actualización Precios"}};
    for (auto [n, titulo] : casos) {
        std::unique_ptr<QWidget> f(CrearFormulario(n));
        ASSERT_TRUE(f) << n;
        f->show();
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(titulo));
    }
    // The concepts' description only when sales carry memos.
    for (bool memo : {false, true}) {
        // Set before opening, and a new window is opened for each value, so what is checked is the
        // state the window takes on as it opens.
        ParametrosActual().VentasConMemo = memo;
        auto f = Abrir<TF139>(139);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Controles.Grupo("GrupoDescripcion")->isVisible(), memo);
    }
}

TEST_P(FormulariosIgualas, ProcesoComprueba) {
    // Has to come before the window opens, because the first activation takes the series from
    // here.
    ParametrosActual().SerieAlbaranesClientes = "A";
    auto f = Abrir<TF140>(140);
    ASSERT_TRUE(f);
    // The first activation: this year and month, the series of the parameters
    // and its next number.
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(f->AnoIgualas->Valor().toInt(), hoy.year());
    EXPECT_EQ(f->Mes->Valor().toInt(), hoy.month());
    f->Mes->SetValor(3);
    f->Mes->LeerFichero();
    EXPECT_EQ(f->Mes->Salida->text().trimmed(), "Marzo");
    EXPECT_EQ(f->Serie->Valor().toString(), "A");
    // No document exists yet in the series, so its numbering starts at 1.
    EXPECT_EQ(f->Albaran->Valor().toInt(), 1);
    // Each case blanks one field and names the single message expected for it. The lambdas hold
    // the window by reference and act on it only when called in the loop.
    struct {
        std::function<void()> vaciar;
        const char* mensaje;
    } casos[] = {
        {[&] { f->AnoIgualas->SetValor(0); }, "Deberá indicar el año de las igualas a albaranar / "},
        {[&] { f->Mes->SetValor(0); }, "Deberá indicar el mes de las igualas a albaranar / "},
        {[&] { f->Ano->SetValor(0); }, "Deberá indicar el año de los albaranes a generar / "},
        {[&] { f->Serie->SetValor(QString()); }, "Deberá indicar la serie de los albaranes a generar / "},
    };
    for (const auto& c : casos) {
        // All four fields are filled again each round, since the previous case left one blank;
        // otherwise the next run would start with two fields missing.
        f->AnoIgualas->SetValor(2026);
        f->Mes->SetValor(3);
        f->Ano->SetValor(2026);
        f->Serie->SetValor("A");
        c.vaciar();
        avisos.Mensajes.clear();
        f->Barra1Funcion140(1);
        EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8(c.mensaje)});
        // A refused run must leave no document header behind.
        EXPECT_EQ(Contar(17), 0);
    }
}

TEST_P(FormulariosIgualas, ProcesoYListadoDePendientes) {
    // With number 4 already taken in series A of 2026, the next one offered is 5.
    Fila(17, {{"ANO", 2026}, {"SER", "A"}, {"COD", 4}});
    auto f = Abrir<TF140>(140);
    ASSERT_TRUE(f);
    f->AnoIgualas->SetValor(2026);
    f->Mes->SetValor(3);
    f->Ano->SetValor(2026);
    f->Serie->SetValor("A");
    // The change handler is called by hand after the year and series are set; the proposed number
    // is then checked against the new series.
    f->SerieSalidaconCambio();
    EXPECT_EQ(f->Albaran->Valor().toInt(), 5);

    // The pending lines of customer 7, with the heading of the customer.
    f->Cliente->SetValor(7);
    // Function 5 lists what is pending and function 1 carries out the run. Listing first also
    // shows that it uses nothing up, as the run below still bills both lines of customer 7.
    f->Barra1Funcion140(5);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Lineas, "Cliente: 7 Ferretería Sol|||");
    ASSERT_EQ(runs[0].Tabla.size(), 2u);
    EXPECT_EQ(runs[0].Campo(0, "FEC"), "20260301");
    // 0.15 x 4 = 0.60, printed without the trailing zero.
    EXPECT_EQ(runs[0].Campo(1, "TOT"), "0.6");
    EXPECT_FALSE(FilasCon("Cliente: 7").isEmpty());

    // Customer 0 lifts the filter, so the run covers customers 7 and 8.
    f->Cliente->SetValor(0);
    f->Barra1Funcion140(1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    // One document per customer: 5 for customer 7 and 6 for customer 8. The field ends on the last
    // number written, not on the next free one.
    EXPECT_EQ(f->Albaran->Valor().toInt(), 6);
    // Both lines of customer 7 go into one document: 20.00 + 0.60 = 20.60 before tax.
    EXPECT_DOUBLE_EQ(Real(17, "IMPBRU", {2026, "A", 5}), 20.6);
    EXPECT_DOUBLE_EQ(Real(17, "TOT", {2026, "A", 5}), 24.86);
    EXPECT_EQ(Real(17, "CLI", {2026, "A", 6}), 8);

    // Nothing left pending; a second run writes nothing and says so.
    runs.clear();
    f->Barra1Funcion140(5);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].Tabla.isEmpty());
    avisos.Mensajes.clear();
    f->Barra1Funcion140(1);
    EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8("No hay igualas pendientes de albaranar / ")});
    EXPECT_EQ(f->Albaran->Valor().toInt(), 6);
    // The header seeded with number 4 plus the two generated; table 18 holds the three lines, as
    // none was seeded there.
    EXPECT_EQ(Contar(17), 3);
    EXPECT_EQ(Contar(18), 3);
}

TEST_P(FormulariosIgualas, ListadoPorCamposDelCliente) {
    auto f = Abrir<TF141>(141);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Agrupado->Ve(), 1);
    struct Caso {
        const char* nombre;
        std::function<void()> elegir;
        int filas;
    } casos[] = {
        {"todo", [] {}, 3},
        {"zona", [&] { f->Zona->SetValor(1); }, 2},
        {"actividad", [&] { f->Actividad->SetValor(4); }, 2},
        {"tipo", [&] { f->TipoCliente->SetValor(2); }, 2},
        {"representante", [&] { f->Representante->SetValor(5); }, 2},
        {"concepto", [&] { f->Concepto->SetValor("MANT"); }, 2},
        {"cliente", [&] { f->Cliente->SetValor(8); }, 1},
        {"zona y concepto", [&] { f->Zona->SetValor(1); f->Concepto->SetValor("LIMP"); }, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Filters stay in the window between cases, so each one starts from empty: 0 for the
        // numeric codes and an empty text for the concept.
        for (TEntradaConsulta* e : {f->Zona, f->Actividad, f->TipoCliente, f->Representante, f->Cliente}) e->SetValor(0);
        f->Concepto->SetValor(QString());
        c.elegir();
        runs.clear();
        f->Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        ASSERT_EQ(runs.size(), 1u);
        // Every contract line has a title beginning "Servicio ", so this counts detail rows and
        // leaves out headings.
        EXPECT_EQ(FilasCon("Servicio ").size(), c.filas);
    }
    // By customer with its name; a cleared grouping lists the same way.
    for (int agrupado : {1, 0}) {
        // Only the concept is cleared: zone 1 from the last case still applies, so these listings
        // hold just the two lines of customer 7.
        f->Concepto->SetValor(QString());
        f->Agrupado->SetVe(agrupado);
        runs.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u);
        // One heading for the customer although two lines stand under it.
        EXPECT_EQ(FilasCon("Cliente: 7").size(), 1) << agrupado;
        EXPECT_EQ(FilasCon("Ferretería Sol").size(), 1) << agrupado;
    }
    // By concept: the concepts in code order, their customers under them.
    f->Agrupado->SetVe(2);
    runs.clear();
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    // Both groups come from customer 7, whose lines cover the two concepts while zone 1 is still
    // set.
    const QStringList grupos = FilasCon("Iguala: ");
    ASSERT_EQ(grupos.size(), 2);
    EXPECT_TRUE(grupos[0].contains("LIMP"));
    EXPECT_TRUE(grupos[1].contains("MANT"));
}

// A user without the save right on the files a run writes: the run asks
// before it starts, shows the rights message and writes nothing.
TEST_P(FormulariosIgualas, SinDerechoDeGrabarLosProcesosNoEscriben) {
    using T = db::TipoDato;
    empresa.App->HayVKTComun = true;
    empresa.App->NumeroUsuario = 7;
    auto comun = empresa.CrearOtraAplicacion(45, "COM");
    empresa.CrearTablaOtra(45, 13,
                           {Columna("USU", T::Entero, 0, 1), Columna("PRO", T::Texto, 6, 2),
                            Columna("FIC", T::Entero, 0, 3), Columna("GRA", T::Texto, 1), Columna("BOR", T::Texto, 1)});
    // An asterisk in GRA takes the save right away rather than granting it. Files 17 and 18
    // concern the monthly process, 115 the price update.
    for (int fichero : {17, 18, 115})
        comun->Ejecutar("INSERT INTO COM013 (USU, PRO, FIC, GRA, BOR) VALUES (?, ?, ?, ?, ?)",
                        {7, "VKTGES", fichero, "*", ""});
    const QString sinGrabar =
        QStringLiteral("No tiene permiso para grabar en este fichero / Consulte con el administrador del sistema");

    auto f = Abrir<TF140>(140);
    ASSERT_TRUE(f);
    f->AnoIgualas->SetValor(2026);
    f->Mes->SetValor(3);
    f->Ano->SetValor(2026);
    f->Serie->SetValor("A");
    f->SerieSalidaconCambio();
    avisos.Mensajes.clear();
    f->Barra1Funcion140(1);
    // Just one message, although both 17 and 18 are barred: the run stops at the first refusal.
    EXPECT_EQ(avisos.Mensajes, QStringList{sinGrabar});
    EXPECT_EQ(Contar(17), 0);
    EXPECT_EQ(Contar(18), 0);
    EXPECT_EQ(Contar(117), 0);

    auto p = Abrir<TF142>(142);
    ASSERT_TRUE(p);
    p->Barra1Funcion(6);
    p->IncrementoGeneral->SetValor(3);
    p->IncrementoGeneralSalidaconCambio();
    avisos.Mensajes.clear();
    p->Barra1Funcion(8);
    // The confirmation question is missing from the list, so the rights are checked before the
    // user is asked to confirm.
    EXPECT_EQ(avisos.Mensajes, QStringList{sinGrabar});
    EXPECT_DOUBLE_EQ(Real(115, "PRE", {"MANT"}), 10);
    // A refused update keeps the loaded rows, whereas a completed one empties them.
    EXPECT_EQ(p->FIcBarra->RecordCount(), 2);
    empresa.App->HayVKTComun = false;
    empresa.App->NumeroUsuario = 0;
}

TEST_P(FormulariosIgualas, ActualizacionDePrecios) {
    auto f = Abrir<TF142>(142);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->TipoActualizacion->Ve(), 1);
    // Concepts: 3 % on 10.00 and on 0.15.
    f->Barra1Funcion(6);
    ASSERT_EQ(f->FIcBarra->RecordCount(), 2);
    f->IncrementoGeneral->SetValor(3);
    f->IncrementoGeneralSalidaconCambio();
    f->Barra1Funcion(6);  // loading again adds nothing
    EXPECT_EQ(f->FIcBarra->RecordCount(), 2);
    // Another general percentage is asked for; No keeps 3 % everywhere.
    avisos.Respuesta = false;
    f->IncrementoGeneral->SetValor(5);
    f->IncrementoGeneralSalidaconCambio();
    // Answering No puts the earlier percentage back in the field, so it still matches the rows.
    EXPECT_EQ(f->IncrementoGeneral->Valor().toDouble(), 3);
    avisos.Respuesta = true;
    avisos.Mensajes.clear();
    f->Barra1Funcion(8);
    EXPECT_EQ(avisos.Mensajes, QStringList{"¿Confirma Actualizar los precios? / "});
    EXPECT_DOUBLE_EQ(Real(115, "PRE", {"MANT"}), 10.30);
    // 0.15 x 1.03 = 0.1545, which rounds back to 0.15: a small price can come through a rise
    // unchanged.
    EXPECT_DOUBLE_EQ(Real(115, "PRE", {"LIMP"}), 0.15);
    EXPECT_DOUBLE_EQ(Real(116, "PRE", {7, 1}), 10);  // the contract lines keep theirs
    EXPECT_EQ(f->FIcBarra->RecordCount(), 0);

    // Contract lines of customer 7: the total from the quantity at confirmation.
    avisos.Mensajes.clear();
    f->TipoActualizacion->SetVe(2);
    f->TipoActualizacionSalidaconCambio();
    f->ClienteBusqueda->SetValor(7);
    f->Barra1Funcion(6);
    ASSERT_EQ(f->FIcBarra->RecordCount(), 2);
    // Changing the type with rows loaded asks; No keeps type and rows.
    avisos.Respuesta = false;
    f->TipoActualizacion->SetVe(1);
    f->TipoActualizacionSalidaconCambio();
    EXPECT_EQ(f->TipoActualizacion->Ve(), 2);
    EXPECT_EQ(f->FIcBarra->RecordCount(), 2);
    avisos.Respuesta = true;
    IncrementarPrecios(*f->FIcBarra, 20);
    // The quantity goes from 2 to 3 after the rows were loaded. The total must be 12 x 3 = 36;
    // with the quantity read at loading it would be 24.
    Insertar("UPDATE " + Tabla(116) + " SET CAN = 3 WHERE COD = 7 AND LIN = 1", {});
    f->Barra1Funcion(8);
    EXPECT_DOUBLE_EQ(Real(116, "PRE", {7, 1}), 12);
    EXPECT_DOUBLE_EQ(Real(116, "TOT", {7, 1}), 36);
    EXPECT_DOUBLE_EQ(Real(116, "PRE", {7, 2}), 0.18);
    // 0.15 x 1.20 = 0.18, and the total is 0.18 x 4 = 0.72 with its quantity unchanged.
    EXPECT_DOUBLE_EQ(Real(116, "TOT", {7, 2}), 0.72);
    // Customer 8 was outside the search, so its line for the same concept keeps its price.
    EXPECT_DOUBLE_EQ(Real(116, "PRE", {8, 1}), 10);
}

TEST_P(FormulariosIgualas, PrecioFilaAFilaYFilaQuitada) {
    auto f = Abrir<TF142>(142);
    ASSERT_TRUE(f);
    f->Barra1Funcion(6);
    ASSERT_EQ(f->FIcBarra->RecordCount(), 2);  // LIMP row 1, MANT row 2
    // Row 2 read by its number, raised 50 % by hand and saved.
    TEntrada* linea = f->Controles["linea"];
    linea->SetValor(2);
    // Leaving the key field is what brings the row of that number into the edit fields; setting
    // the value is only the first half.
    f->Barra1->SalidaCampoClave(1, linea);
    EXPECT_DOUBLE_EQ(f->PrecioAnterior->Valor().toDouble(), 10);
    f->Incremento->SetValor(50);
    f->IncrementoSalidaconCambio();
    EXPECT_DOUBLE_EQ(f->NuevoPrecio->Valor().toDouble(), 15);
    // The new price has to be saved into the row before another row is read into the same fields.
    ASSERT_TRUE(f->Barra1->Grabacion());
    // Row 1 deleted: it stays out of the update.
    linea->SetValor(1);
    f->Barra1->SalidaCampoClave(1, linea);
    ASSERT_TRUE(f->Barra1->BorradoMaestro(false));
    EXPECT_EQ(f->FIcBarra->RecordCount(), 1);
    f->Barra1Funcion(8);
    // The list also holds the confirmation question, so only messages with "Error" are looked for
    // instead of expecting it empty.
    EXPECT_TRUE(avisos.Mensajes.filter("Error").isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(Real(115, "PRE", {"MANT"}), 15);
    EXPECT_DOUBLE_EQ(Real(115, "PRE", {"LIMP"}), 0.15);
}

TEST_P(FormulariosIgualas, ListadoEnHojaSinPrefijos) {
    auto f = Abrir<TF141>(141);
    ASSERT_TRUE(f);
    // Function 4 sends the listing to a sheet, where the "Cliente: " prefix of the printed
    // headings must not appear while the detail rows remain.
    f->Barra1Funcion(4);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList filas = FilasHoja(hoja);
    EXPECT_TRUE(filas.filter("Cliente: ").isEmpty()) << filas.join("\n").toStdString();
    EXPECT_FALSE(filas.filter("Servicio 7.1").isEmpty()) << filas.join("\n").toStdString();
}

VKT_MOTORES(FormulariosIgualas);

}  // namespace
