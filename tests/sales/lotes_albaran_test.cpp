// Lots of delivery-note lines: automatic assignment by entry and expiry
// dates, the note's own stored lots, lots shared by several lines, manual
// entry, the help list, loaded order lines and the check that a line's lots
// add up to its quantity; on a company with purchases by lot written directly.
#include <gtest/gtest.h>

#include "platform/db/TablaBD.h"
#include "rules/MovimientosStock.h"
#include "rules/ParametrosActual.h"
#include "recordbar/Dialogos.h"
#include "sales/LotesAlbaran.h"

using namespace vkt;
using namespace vkt::test;
namespace LA = vkt::LotesAlbaran;

namespace {

constexpr int kFecha = 20240601;  // the note's date, and today
constexpr int kArt = 7;

class LotesAlbaran : public EmpresaStock {
protected:
    void SetUp() override {
        VKT_PREPARAR(VKT_FICHEROS_STOCK, 419);
        ParametrosActual() = RParametrosActual{};
        Almacenes({1, 2});
        trabajo_ = LA::CrearTablaTrabajo();
        trabajo_->Open();
        reglas_.SiFechaCadLotes = true;
        reglas_.SiLotesAutomaticos = true;
        reglas_.MetodoAsignacionLotes = 1;
        reglas_.FechaMinimaCaducidad = 20240701;
    }
    void TearDown() override {
        trabajo_.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaStock::TearDown();
    }
    // A purchase of a lot: its entry date is the purchase's.
    void Compra(const QString& lote, int fent, double can, int fcad = 0, int alm = 1) {
        Insertar("INSERT INTO " + Tabla(112) +
                     " (ANO, SER, COD, LIN, ART, ALM, LOTE, FEC, CAN, FCAD) VALUES (2024,'C',1,?,?,?,?,?,?,?)",
                 {++lin_, kArt, alm, lote, fent, can, fcad});
    }
    // A stored lot line of delivery note (2024, ser, cod) in warehouse 1.
    void Guardado(const QString& ser, int cod, int lin, const QString& lote, double can, int fcad = 0, int fent = 0) {
        Insertar("INSERT INTO " + Tabla(113) +
                     " (ANO, SER, COD, LIN, LOTE, ART, ALM, FEC, CAN, FCAD, FENT) VALUES (2024,?,?,?,?,?,1,?,?,?,?)",
                 {ser, cod, lin, lote, kArt, kFecha - 1, can, fcad, fent});
    }
    LA::Albaran Nota(int cod = 5, const QString& ser = "A") const { return {2024, ser, cod, 1, kFecha}; }
    static LA::Linea Linea(int n, double can) { return {n, kArt, can}; }
    static QString Texto(const LA::LotesLinea& l) {
        QStringList r;
        for (const LA::LoteLinea& x : l) r << x.Lote + " " + QString::number(x.Cantidad);
        return r.join(", ");
    }
    QString Ayuda(const LA::Linea& l, const LA::LotesLinea& barra = {}, const QString& enCurso = {}) {
        auto t = LA::CrearTablaAyuda();
        LA::LlenarAyudaLotes(*t, Nota(), l, *trabajo_, barra, enCurso);
        QStringList r;
        for (t->First(); !t->Eof(); t->Next()) {
            QString s = t->Texto("LOTE");
            if (l.Cantidad >= 0) s += " " + QString::number(t->Real("EXI"));
            r << s;
        }
        return r.join(", ");
    }
    QString Asignar(const LA::Linea& l, bool* cubierto = nullptr, const LA::Albaran* nota = nullptr) {
        LA::LotesLinea barra{{"VIEJO", 1}};
        const bool c = LA::AsignarLotesLinea(nota ? *nota : Nota(), l, *trabajo_, reglas_, barra);
        if (cubierto) *cubierto = c;
        return Texto(barra);
    }

    std::unique_ptr<db::TTablaMemoria> trabajo_;
    LA::Reglas reglas_;
};

// A entered first, D second, B third (expiring within the window), C last
// (no expiry date); 5 units each.
TEST_P(LotesAlbaran, MetodosDeAsignacionYPlazoDeCaducidad) {
    Compra("A", 20240101, 5, 20241001);
    Compra("D", 20240115, 5, 20251231);
    Compra("B", 20240201, 5, 20240620);
    Compra("C", 20240301, 5, 0);
    struct Caso {
        int metodo;
        bool caducidad;
        const char* lotes;
        bool cubierto;
    };
    const Caso casos[] = {
        {1, true, "A 5, D 2", true},
        {2, true, "C 5, D 2", true},   // B, newer than D, expires too soon
        {3, true, "C 5, A 2", true},   // no expiry date comes first
        {2, false, "C 5, B 2", true},  // without expiry dates B is a candidate
        {0, true, "VIEJO 1", false},   // not set: nothing assigned
        {4, true, "VIEJO 1", false},   // no order of its own: not set
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo);
        reglas_.MetodoAsignacionLotes = c.metodo;
        reglas_.SiFechaCadLotes = c.caducidad;
        bool cubierto = !c.cubierto;
        EXPECT_EQ(Asignar(Linea(1, 7), &cubierto), c.lotes);
        EXPECT_EQ(cubierto, c.cubierto);
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty());

    // The window comes from DIACAD of the company parameters.
    Insertar("INSERT INTO " + Tabla(16) + " (COD, DIACAD) VALUES (1, 30)", {});
    EXPECT_EQ(LA::FechaMinimaCaducidad(kFecha), 20240701);
    EXPECT_EQ(LA::SumarDias(20240131, 1), 20240201);
    EXPECT_EQ(LA::SumarDias(20241231, 1), 20250101);
    EXPECT_EQ(LA::SumarDias(20240229, 0), 20240229);
    EXPECT_EQ(LA::SumarDias(20240229, -3), 20240229);
}

// Editing a stored note: its own lot lines count as available again, those of
// other notes (another number or series) do not; a note without number yet
// takes back nothing.
TEST_P(LotesAlbaran, LosLotesGuardadosDeLaNotaVuelvenADisponerse) {
    Compra("A", 20240101, 5);
    Compra("D", 20240115, 5);
    Guardado("A", 5, 1, "A", 5, 0, 20240101);
    Guardado("A", 6, 1, "D", 3);
    Guardado("B", 5, 1, "D", 1);
    EXPECT_EQ(Asignar(Linea(1, 5)), "A 5");
    bool cubierto = true;
    EXPECT_EQ(Asignar(Linea(1, 8), &cubierto), "A 5, D 1");
    EXPECT_FALSE(cubierto);
    EXPECT_EQ(Ayuda(Linea(1, 8)), "A 5, D 1");
    const LA::Albaran nueva = Nota(0);
    EXPECT_EQ(Asignar(Linea(1, 5), nullptr, &nueva), "D 1");
}

// Lines of one article share each lot: what one line holds in the work table
// the others cannot take, and a line does not count its own rows against itself.
TEST_P(LotesAlbaran, DosLineasNuncaTomanMasDeUnLote) {
    Compra("A", 20240101, 5);
    Compra("D", 20240115, 5);
    LA::LotesLinea barra;
    ASSERT_TRUE(LA::AsignarLotesLinea(Nota(), Linea(1, 4), *trabajo_, reglas_, barra));
    LA::GuardarLotesLinea(*trabajo_, 1, kArt, barra);
    ASSERT_TRUE(LA::AsignarLotesLinea(Nota(), Linea(2, 4), *trabajo_, reglas_, barra));
    EXPECT_EQ(Texto(barra), "A 1, D 3");
    LA::GuardarLotesLinea(*trabajo_, 2, kArt, barra);
    EXPECT_EQ(Asignar(Linea(1, 4)), "A 4");  // line 1 again: its own 4 are free
    // A third line: A is down to 0, still a candidate with a row of 0.
    bool cubierto = true;
    EXPECT_EQ(Asignar(Linea(3, 3), &cubierto), "A 0, D 2");
    EXPECT_FALSE(cubierto);
    // Its help list leaves the lot at 0 out, and the lot bar's other rows count.
    EXPECT_EQ(Ayuda(Linea(3, 3)), "D 2");
    EXPECT_EQ(Ayuda(Linea(3, 3), {{"D", 1.5}}), "D 0.5");
    EXPECT_EQ(Ayuda(Linea(3, 3), {{"D", 1.5}}, "D"), "D 2");
    // Another article's rows take nothing from this one.
    LA::GuardarLotesLinea(*trabajo_, 4, kArt + 1, {{"D", 2}});
    EXPECT_EQ(Ayuda(Linea(3, 3)), "D 2");
}

// The lot step after the quantity: covered goes on to the price; short keeps
// the lots taken and warns; without a method the lots are left to the user.
TEST_P(LotesAlbaran, PasoTrasLaCantidad) {
    Compra("A", 20240101, 5);
    Compra("D", 20240115, 5);
    struct Caso {
        int metodo;
        double cantidad;
        LA::Foco foco;
        const char* lotes;
        QString aviso;
    };
    const Caso casos[] = {
        {1, 6, LA::Foco::PrecioBruto, "A 5, D 1", ""},
        {1, 20, LA::Foco::Lote, "A 5, D 5", "No hay sificientes unidades en el almacen / "},
        {4, 6, LA::Foco::Lote, "", "Deberá indicar en paramentros el metodo de asignación de lotes / "},
        {1, -2, LA::Foco::Lote, "", ""},  // a return is never assigned
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cantidad);
        avisos.Mensajes.clear();
        reglas_.MetodoAsignacionLotes = c.metodo;
        LA::LotesLinea barra;
        EXPECT_EQ(LA::PasoLotesCantidad(Nota(), Linea(1, c.cantidad), *trabajo_, reglas_, barra), c.foco);
        EXPECT_EQ(Texto(barra), c.lotes);
        EXPECT_EQ(avisos.Mensajes, c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
    }
    // Without automatic lots: lots that add up leave the focus alone.
    reglas_.SiLotesAutomaticos = false;
    LA::LotesLinea barra{{"A", 2}, {"D", 1}};
    EXPECT_EQ(LA::PasoLotesCantidad(Nota(), Linea(1, 3), *trabajo_, reglas_, barra), LA::Foco::Ninguno);
    EXPECT_EQ(LA::PasoLotesCantidad(Nota(), Linea(1, 4), *trabajo_, reglas_, barra), LA::Foco::Lote);
    EXPECT_EQ(Texto(barra), "A 2, D 1");
}

TEST_P(LotesAlbaran, EntradaManualDeUnLote) {
    Compra("A", 20240101, 5, 20241001);
    Compra("CERO", 20240102, 2);
    Insertar("INSERT INTO " + Tabla(113) +
                 " (ANO, SER, COD, LIN, LOTE, ART, ALM, FEC, CAN) VALUES (2024,'A',9,1,'CERO',?,1,?,2)",
             {kArt, kFecha - 1});
    Compra("OTRO", 20240103, 5, 20250505, 2);
    reglas_.SiMultialmacen = true;
    struct Caso {
        const char* nombre;
        LA::Albaran nota;
        LA::Linea linea;
        QString lote;
        LA::LotesLinea barra;
        bool aceptado;
        double cantidad;
        QString aviso;
    };
    LA::Albaran sinAlmacen = Nota();
    sinAlmacen.Almacen = 0;
    const Caso casos[] = {
        {"sin artículo", Nota(), {1, 0, 3}, "A", {}, false, 0, "Deberá ondicar un producto / "},
        {"sin almacén", sinAlmacen, Linea(1, 3), "A", {}, false, 0, "Deberá indicar el almacén / "},
        {"en otro almacén", Nota(), Linea(1, 3), "OTRO", {}, false, 0, "El lote indicado no existe / "},
        {"sin existencias", Nota(), Linea(1, 3), "CERO", {}, false, 0, "No hay existencias disponibles / "},
        {"resto de la línea", Nota(), Linea(1, 7), "A", {{"X", 4}}, true, 3, ""},
        {"tope del lote", Nota(), Linea(1, 10), "A", {}, true, 5, ""},
        {"línea ya cubierta", Nota(), Linea(1, 2), "A", {{"X", 4}}, true, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.Mensajes.clear();
        const LA::EntradaLote e = LA::ComprobarLote(c.nota, c.linea, c.lote, c.barra, reglas_);
        EXPECT_EQ(e.Aceptado, c.aceptado);
        EXPECT_EQ(avisos.Mensajes, c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        if (!c.aceptado) continue;
        EXPECT_TRUE(e.HayCantidad);
        EXPECT_DOUBLE_EQ(e.Cantidad, c.cantidad);
        EXPECT_EQ(e.FCAD, 20241001);
        EXPECT_EQ(e.FENT, 20240101);
    }
    // Chosen from the help list: the remainder, capped at the row's units.
    LA::EntradaLote e = LA::LoteElegido(Nota(), Linea(1, 7), {{"X", 4}}, "A", 2.5, 20241001, 20240101);
    EXPECT_DOUBLE_EQ(e.Cantidad, 2.5);
    e = LA::LoteElegido(Nota(), Linea(1, 7), {{"X", 4}}, "A", 5, 20241001, 20240101);
    EXPECT_DOUBLE_EQ(e.Cantidad, 3);
    EXPECT_EQ(e.FCAD, 20241001);
}

// A return takes any lot: a lot of another warehouse brings its dates, an
// unknown one none; no quantity is proposed, and its help list offers every
// lot the article had.
TEST_P(LotesAlbaran, UnaDevolucionTomaCualquierLote) {
    Compra("A", 20240101, 5, 20241001);
    Compra("OTRO", 20240103, 5, 20250505, 2);
    Guardado("A", 3, 1, "VENDIDO", 1);
    const struct {
        QString lote;
        int fcad, fent;
    } casos[] = {{"OTRO", 20250505, 20240103}, {"NUNCA", 0, 0}};
    for (const auto& c : casos) {
        const LA::EntradaLote e = LA::ComprobarLote(Nota(), Linea(1, -2), c.lote, {}, reglas_);
        EXPECT_TRUE(e.Aceptado);
        EXPECT_FALSE(e.HayCantidad);
        EXPECT_EQ(e.FCAD, c.fcad) << c.lote.toStdString();
        EXPECT_EQ(e.FENT, c.fent) << c.lote.toStdString();
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty());
    QStringList lotes = Ayuda(Linea(1, -2)).split(", ");
    lotes.sort();
    EXPECT_EQ(lotes, QStringList({"A", "OTRO"}));
    const LA::EntradaLote e = LA::LoteElegido(Nota(), Linea(1, -3), {{"A", -1}}, "OTRO", 0, 0, 20240103);
    EXPECT_DOUBLE_EQ(e.Cantidad, -2);
    EXPECT_EQ(e.FCAD, 20250505);
    EXPECT_EQ(LA::ColumnasAyudaLotes(false, true).Columnas, "LOTE(200/Nº de Lote)");
}

// Lines loaded from an order write into the work table, replacing the line's
// rows, and warn when the stock falls short.
TEST_P(LotesAlbaran, LineaCargadaDeUnPedido) {
    Compra("A", 20240101, 5, 20241001);
    Compra("D", 20240115, 5);
    LA::GuardarLotesLinea(*trabajo_, 1, kArt, {{"A", 2}});
    LA::GuardarLotesLinea(*trabajo_, 2, kArt, {{"VIEJO", 9}});
    LA::AsignarLotesLineaPedido(*trabajo_, Nota(), Linea(2, 9), "Tornillo", reglas_);
    EXPECT_EQ(Texto(LA::LotesDeLinea(*trabajo_, 2)), "A 3, D 5");
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"No se ha asignado todos los lotes al producto / Tornillo, asignelos manualmente"});
    ASSERT_TRUE(trabajo_->Locate({"LIN", "LOTE"}, {2, "A"}));
    EXPECT_EQ(trabajo_->Entero("ART"), kArt);
    EXPECT_EQ(trabajo_->Entero("FCAD"), 20241001);
    EXPECT_EQ(trabajo_->Entero("FENT"), 20240101);
    avisos.Mensajes.clear();
    LA::AsignarLotesLineaPedido(*trabajo_, Nota(), Linea(3, 0), "Nada", reglas_);
    EXPECT_TRUE(LA::LotesDeLinea(*trabajo_, 3).empty());
    EXPECT_TRUE(avisos.Mensajes.isEmpty());
}

// The stored lot lines come into the work table; a line's rows go to the lot
// bar on file 419 and back, and a deleted line loses its rows.
TEST_P(LotesAlbaran, LotesEntreFicheroBarraYTablaDeTrabajo) {
    Guardado("A", 5, 2, "L2", 1.5, 20250101, 20240101);
    Guardado("A", 5, 1, "L1", 2);
    Guardado("A", 5, 1, "L0", 3);
    Guardado("A", 6, 1, "AJENO", 3);
    LA::CargarLotes(*trabajo_, Nota());
    EXPECT_EQ(trabajo_->RecordCount(), 3);
    EXPECT_EQ(Texto(LA::LotesDeLinea(*trabajo_, 1)), "L0 3, L1 2");

    db::TTablaBD barra(empresa.Conexion, Tabla(419));
    barra.Open();
    LA::EscribirLotesBarra(barra, Nota(), {{"VIEJO", 1}});
    const LA::LotesLinea linea2 = LA::LotesDeLinea(*trabajo_, 2);
    LA::EscribirLotesBarra(barra, Nota(), linea2);
    EXPECT_EQ(barra.RecordCount(), 1);
    EXPECT_EQ(barra.Texto("SER"), "A");
    EXPECT_EQ(barra.Entero("COD"), 5);
    EXPECT_EQ(LA::LeerLotesBarra(barra), linea2);

    LA::GuardarLotesLinea(*trabajo_, 1, kArt, {{"NUEVO", 5}});
    EXPECT_EQ(Texto(LA::LotesDeLinea(*trabajo_, 1)), "NUEVO 5");
    LA::BorrarLotesLinea(*trabajo_, 2);
    EXPECT_EQ(trabajo_->RecordCount(), 1);
}

// Before saving, each line's lots must add up to its quantity, the running
// sum rounded to 3 decimals.
TEST_P(LotesAlbaran, LosLotesDeCadaLineaSumanSuCantidad) {
    struct Caso {
        const char* nombre;
        double cantidad;
        LA::LotesLinea lotes;
        bool cuadra;
    };
    const Caso casos[] = {
        {"4 + 6", 10, {{"A", 4}, {"B", 6}}, true},
        {"4 + 5.999", 10, {{"A", 4}, {"B", 5.999}}, false},
        {"3.3334 + 3.3333 + 3.3333", 10, {{"A", 3.3334}, {"B", 3.3333}, {"C", 3.3333}}, false},
        {"sin lotes", 5, {}, false},
        {"sin lotes ni cantidad", 0, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.Mensajes.clear();
        trabajo_->Vaciar();
        LA::GuardarLotesLinea(*trabajo_, 1, kArt, {{"Z", 2}});
        LA::GuardarLotesLinea(*trabajo_, 2, kArt, c.lotes);
        QStringList progreso;
        // What the progress window shows at each line; it is closed before the warning.
        const bool cuadra = LA::ComprobarCantidadLotes({{1, 2, "Uno"}, {2, c.cantidad, "Tornillo"}}, *trabajo_,
                                                       [&](const QString& s) {
                                                           const TFormularioMensaje* m = MensajeAbierto();
                                                           progreso << s + (m ? " | " + m->Mensaje1 + " / " + m->Mensaje2
                                                                              : QString(" | cerrada"));
                                                       });
        EXPECT_EQ(cuadra, c.cuadra);
        EXPECT_EQ(progreso, QStringList({"Articulo: Uno | Comprobando Cantidad de Lotes... / Articulo: Uno",
                                         "Articulo: Tornillo | Comprobando Cantidad de Lotes... / Articulo: Tornillo"}));
        EXPECT_EQ(MensajeAbierto(), nullptr);
        EXPECT_EQ(avisos.Mensajes,
                  c.cuadra ? QStringList()
                           : QStringList{"la cantidad de lotes del articulo \"Tornillo\" / "
                                         "no coinciden con la cantidad indicada"});
    }
}

VKT_MOTORES(LotesAlbaran);

}  // namespace
