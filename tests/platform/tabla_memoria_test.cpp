#include "platform/db/TablaMemoria.h"

#include <gtest/gtest.h>

using namespace vkt::db;

namespace {

// COD integer (primary unique key), NOM text 20, SER text 2, IMP real.
std::unique_ptr<TTablaMemoria> Tabla(const QString& nombre = QString()) {
    auto t = std::make_unique<TTablaMemoria>(nombre);
    t->AnadirCampo(QStringLiteral("COD"), TipoDato::Entero);
    t->AnadirCampo(QStringLiteral("NOM"), TipoDato::Texto, 20);
    t->AnadirCampo(QStringLiteral("SER"), TipoDato::Texto, 2);
    t->AnadirCampo(QStringLiteral("IMP"), TipoDato::Real);
    t->AnadirIndice(QString(), QStringLiteral("COD"), ixPrimario | ixUnico);
    t->CrearTabla();
    return t;
}

void Anadir(TTablaMemoria& t, int cod, const QString& nom, const QString& ser = QString(), const QVariant& imp = QVariant()) {
    t.Append();
    t.SetValor("COD", cod);
    t.SetValor("NOM", nom);
    if (!ser.isNull()) t.SetValor("SER", ser);
    t.SetValor("IMP", imp);
    t.Post();
}

// The rows of the fixture used by most tests, added out of key order.
void Poblar(TTablaMemoria& t) {
    Anadir(t, 3, "carmen", "A", 30.0);
    Anadir(t, 1, "Beatriz", "B", 10.0);
    Anadir(t, 5, "alberto", "A", 50.0);
    Anadir(t, 2, "Diego", "B", 20.0);
    Anadir(t, 4, "Bea", "A", 40.0);
}

std::vector<int> Codigos(TDataSet& t) {
    std::vector<int> r;
    for (t.First(); !t.Eof(); t.Next()) r.push_back(t.Entero("COD"));
    return r;
}

std::vector<int> CodigosHaciaAtras(TDataSet& t) {
    std::vector<int> r;
    for (t.Last(); !t.Bof(); t.Prior()) r.push_back(t.Entero("COD"));
    return r;
}

using V = std::vector<int>;

}  // namespace

TEST(TablaMemoria, CicloDeVidaSinFicheroConservaLasFilasAlCerrar) {
    TTablaMemoria t;
    t.AnadirCampo({"COD", TipoDato::Entero});
    EXPECT_THROW(t.First(), ErrorBD);  // reading before Open
    EXPECT_THROW(t.Valor(0), ErrorBD);
    EXPECT_THROW(t.RecordCount(), ErrorBD);
    t.Open();  // first Open: active and empty
    EXPECT_TRUE(t.Active());
    EXPECT_TRUE(t.Eof() && t.Bof());
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_FALSE(t.Valor(0).isValid());
    for (int i = 1; i <= 3; ++i) t.AnadirFila({i});
    t.Last();
    t.Open();  // Open on an active table does nothing
    EXPECT_EQ(t.Entero("COD"), 3);

    t.Close();
    EXPECT_THROW(t.AnadirCampo({"NOM", TipoDato::Texto, 5}), ErrorBD);  // it holds rows
    t.Open();
    EXPECT_EQ(Codigos(t), V({1, 2, 3}));
    EXPECT_THROW(t.AnadirCampo({"NOM", TipoDato::Texto, 5}), ErrorBD);  // open

    t.Vaciar();
    EXPECT_EQ(t.RecordCount(), 0);
    t.Close();
    t.AnadirCampo({"NOM", TipoDato::Texto, 5});  // closed and empty: the structure may change
    t.Open();
    EXPECT_EQ(t.FieldCount(), 2);
}

TEST(TablaMemoria, DefinicionesIncorrectas) {
    TTablaMemoria t;
    EXPECT_THROW(t.CrearTabla(), ErrorBD);  // no fields
    t.AnadirCampo({"COD", TipoDato::Entero});
    EXPECT_THROW(t.AnadirCampo({"cod", TipoDato::Texto, 3}), ErrorBD);
    EXPECT_THROW(t.AnadirCampo({"", TipoDato::Texto, 3}), ErrorBD);
    t.AnadirIndice("X", "COD;FALTA");
    EXPECT_THROW(t.CrearTabla(), ErrorBD);
    EXPECT_THROW(t.Open(), ErrorBD);
    EXPECT_FALSE(t.Active());
    t.EliminarIndice("X");
    t.Open();
    EXPECT_THROW(t.AnadirIndice("Y", "NADA"), ErrorBD);  // checked at once on a created table
    EXPECT_FALSE(t.ExisteIndice("Y"));
}

TEST(TablaMemoria, OrdenDeNavegacion) {
    auto t = Tabla();
    Poblar(*t);
    EXPECT_EQ(Codigos(*t), V({1, 2, 3, 4, 5}));  // the primary index is the default order
    EXPECT_EQ(CodigosHaciaAtras(*t), V({5, 4, 3, 2, 1}));

    t->AnadirIndice("NOM", "NOM");
    t->AnadirIndice("NOMI", "NOM", ixSinMayusculas);
    t->AnadirIndice("NOMD", "NOM", ixSinMayusculas | ixDescendente);
    t->AnadirIndice("SERCOD", "SER;COD", ixNinguna, "COD");  // SER ascending, COD descending
    t->AnadirIndice("SERD", "SER;NOM", ixDescendente);
    const struct {
        const char* indice;
        V orden;
    } casos[] = {
        {"NOM", {4, 1, 2, 5, 3}},   // Bea Beatriz Diego alberto carmen
        {"NOMI", {5, 4, 1, 3, 2}},  // alberto Bea Beatriz carmen Diego
        {"NOMD", {2, 3, 1, 4, 5}},
        {"SERCOD", {5, 4, 3, 2, 1}},
        {"SERD", {2, 1, 3, 5, 4}},  // B: Diego Beatriz; A: carmen alberto Bea (code points, descending)
        {"", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : casos) {
        t->SetIndiceActivo(c.indice);
        EXPECT_EQ(t->IndiceActivo(), QString::fromUtf8(c.indice));
        EXPECT_EQ(Codigos(*t), c.orden) << c.indice;
    }
    t->SetCamposIndice("SER;NOM");
    EXPECT_EQ(t->CamposIndiceActivo(), "SER;NOM");
    EXPECT_EQ(Codigos(*t), V({4, 5, 3, 1, 2}));
    EXPECT_THROW(t->SetIndiceActivo("NOEXISTE"), ErrorBD);

    // Without any index the rows come in the order they were added.
    TTablaMemoria libre;
    libre.AnadirCampo({"COD", TipoDato::Entero});
    libre.Open();
    for (int c : {3, 1, 2}) libre.AnadirFila({c});
    EXPECT_EQ(Codigos(libre), V({3, 1, 2}));
    EXPECT_EQ(libre.CamposIndiceActivo(), "");
    EXPECT_THROW(libre.FindKey({1}), ErrorBD);
}

TEST(TablaMemoria, CambiarDeIndiceConservaLaFilaActual) {
    auto t = Tabla();
    Poblar(*t);
    t->AnadirIndice("NOM", "NOM");
    ASSERT_TRUE(t->FindKey({3}));
    t->SetIndiceActivo("NOM");
    EXPECT_EQ(t->Entero("COD"), 3);
    t->Next();
    EXPECT_TRUE(t->Eof());  // carmen is last by NOM
    t->EliminarIndice("NOM");
    EXPECT_EQ(t->IndiceActivo(), "");
    EXPECT_EQ(t->Entero("COD"), 3);
    t->Next();
    EXPECT_EQ(t->Entero("COD"), 4);
}

// Rows added in key order (ascending and on a descending unique index):
// a repeat of the last key or of an earlier one is still refused, and the
// cursor stands on each row as it is added.
TEST(TablaMemoria, AltasEnOrdenDeClave) {
    auto t = Tabla();
    t->AnadirIndice("NOMD", "NOM", ixUnico | ixDescendente);
    const struct {
        int cod;
        const char* nom;
        bool entra;
    } altas[] = {{1, "z", true}, {2, "y", true}, {3, "x", true}, {3, "w", false}, {4, "x", false},
                 {1, "v", false}, {5, "u", true}};
    for (const auto& a : altas) {
        t->Append();
        t->SetValor("COD", a.cod);
        t->SetValor("NOM", a.nom);
        if (a.entra) {
            t->Post();
            EXPECT_EQ(t->Entero("COD"), a.cod);
        } else {
            EXPECT_THROW(t->Post(), ErrorBD) << a.cod << " " << a.nom;
            t->Cancel();
        }
    }
    EXPECT_EQ(Codigos(*t), V({1, 2, 3, 5}));
    t->SetIndiceActivo("NOMD");
    EXPECT_EQ(Codigos(*t), V({1, 2, 3, 5}));
    t->Vaciar();
    EXPECT_EQ(t->RecordCount(), 0);
    Anadir(*t, 7, "a");
    EXPECT_EQ(Codigos(*t), V({7}));
}

TEST(TablaMemoria, ClaveDuplicadaNoSeGuarda) {
    auto t = Tabla("Duplicados");
    Poblar(*t);
    t->Append();
    t->SetValor("COD", 3);
    t->SetValor("NOM", "otra");
    try {
        t->Post();
        FAIL() << "duplicate key stored";
    } catch (const ErrorBD& e) {
        EXPECT_TRUE(e.Mensaje().startsWith("Clave duplicada")) << e.Mensaje().toStdString();
        EXPECT_TRUE(e.Mensaje().contains("COD=3")) << e.Mensaje().toStdString();
    }
    EXPECT_EQ(t->Estado(), EstadoDataSet::Insertando);  // the caller may fix it or cancel
    t->Cancel();
    EXPECT_EQ(t->RecordCount(), 5);
    ASSERT_TRUE(t->FindKey({3}));
    EXPECT_EQ(t->Texto("NOM"), "carmen");

    // An edit that would repeat a key leaves the row as it was.
    ASSERT_TRUE(t->FindKey({2}));
    t->Edit();
    t->SetValor("COD", 5);
    EXPECT_THROW(t->Post(), ErrorBD);
    t->Cancel();
    EXPECT_EQ(Codigos(*t), V({1, 2, 3, 4, 5}));
    EXPECT_THROW(t->AnadirFila({1, "x"}), ErrorBD);
    EXPECT_EQ(t->RecordCount(), 5);

    // A case-insensitive unique index takes "BEA" and "bea" as the same key;
    // a unique index over rows that repeat its key is refused.
    EXPECT_THROW(t->AnadirIndice("SERU", "SER", ixUnico), ErrorBD);
    EXPECT_FALSE(t->ExisteIndice("SERU"));
    t->AnadirIndice("NOMU", "NOM", ixUnico | ixSinMayusculas);
    EXPECT_THROW(t->AnadirFila({9, "BEA"}), ErrorBD);
    t->AnadirFila({9, "Bea2"});
    EXPECT_EQ(t->RecordCount(), 6);
}

TEST(TablaMemoria, EdicionValoresYEstados) {
    auto t = Tabla();
    Poblar(*t);
    EXPECT_THROW(t->SetValor("NOM", "x"), ErrorBD);  // not editing
    EXPECT_THROW(t->SetValor("NADA", "x"), ErrorBD);
    ASSERT_TRUE(t->FindKey({1}));
    const TBookmark marca = t->Bookmark();
    t->Edit();
    t->SetValor("COD", 9);  // the key changes: the row moves in the order
    t->SetValor("NOM", "un nombre demasiado largo para el campo");
    EXPECT_THROW(t->SetValor("IMP", "no es un número"), ErrorBD);
    t->SetValor("IMP", "12.5");
    EXPECT_EQ(t->Entero("COD"), 9);  // the pending values are read back
    t->Next();  // navigating posts the change
    EXPECT_EQ(t->Estado(), EstadoDataSet::Navegando);
    EXPECT_EQ(Codigos(*t), V({2, 3, 4, 5, 9}));
    ASSERT_TRUE(t->GotoBookmark(marca));
    EXPECT_EQ(t->Entero("COD"), 9);
    EXPECT_EQ(t->Texto("NOM"), "un nombre demasiado ");  // cut to 20
    EXPECT_DOUBLE_EQ(t->Real("IMP"), 12.5);
    EXPECT_FALSE(t->FindKey({1}));

    t->Edit();
    t->SetValor("NOM", "cambiado");
    t->Cancel();
    EXPECT_EQ(t->Texto("NOM"), "un nombre demasiado ");
    t->Append();
    t->Delete();  // deleting a new row cancels it
    EXPECT_EQ(t->RecordCount(), 5);

    // Required fields.
    TTablaMemoria r;
    r.AnadirCampo({"COD", TipoDato::Entero, 0, 0, true});
    r.Open();
    r.Append();
    EXPECT_THROW(r.Post(), ErrorBD);
    r.SetValor("COD", 1);
    r.Post();
    EXPECT_EQ(r.RecordCount(), 1);
}

TEST(TablaMemoria, BorrarSituaEnLaSiguienteOEnLaAnterior) {
    auto t = Tabla();
    Poblar(*t);
    ASSERT_TRUE(t->FindKey({3}));
    t->Delete();
    EXPECT_EQ(t->Entero("COD"), 4);
    t->Last();
    t->Delete();
    EXPECT_EQ(t->Entero("COD"), 4);
    EXPECT_EQ(Codigos(*t), V({1, 2, 4}));
    for (int i = 0; i < 3; ++i) t->Delete();
    EXPECT_TRUE(t->Eof() && t->Bof());
    EXPECT_THROW(t->Delete(), ErrorBD);
    EXPECT_THROW(t->Edit(), ErrorBD);
}

TEST(TablaMemoria, BusquedaPorClaveYRangosSobreClaveCompuesta) {
    TTablaMemoria t;
    t.AnadirCampo({"TIP", TipoDato::Entero});
    t.AnadirCampo({"COD", TipoDato::Entero});
    t.AnadirCampo({"NOM", TipoDato::Texto, 20});
    t.AnadirIndice("", "TIP;COD", ixPrimario | ixUnico);
    t.AnadirIndice("DESC", "TIP;COD", ixDescendente);
    t.Open();
    // TIP 1: COD 1..3, TIP 2: COD 5, 10, 15, TIP 4: COD 1
    for (const auto& [tip, cod] : std::vector<std::pair<int, int>>{{2, 10}, {1, 2}, {4, 1}, {2, 5}, {1, 1}, {2, 15}, {1, 3}})
        t.AnadirFila({tip, cod, QStringLiteral("%1-%2").arg(tip).arg(cod)});

    const struct {
        QVariantList clave;
        bool hallada;
        const char* nombre;  // the row FindKey stands on
    } exactas[] = {
        {{2, 10}, true, "2-10"},
        {{2}, true, "2-5"},          // leading field only: the first of TIP 2
        {{"2", "15"}, true, "2-15"},  // texts read as numbers
        {{2, 11}, false, "4-1"},
        {{3}, false, "4-1"},
    };
    for (const auto& c : exactas) {
        t.Last();
        EXPECT_EQ(t.FindKey(c.clave), c.hallada);
        EXPECT_EQ(t.Texto("NOM"), c.nombre);  // a miss leaves the cursor where it was
    }
    EXPECT_THROW(t.FindKey({1, 2, 3}), ErrorBD);  // more values than fields
    EXPECT_THROW(t.FindKey({"x"}), ErrorBD);

    const struct {
        QVariantList clave;
        bool exacta;
        const char* nombre;
    } cercanas[] = {
        {{2, 11}, true, "2-15"}, {{3}, true, "4-1"}, {{0}, true, "1-1"}, {{1, 3}, true, "1-3"}, {{5}, false, "4-1"},
    };
    for (const auto& c : cercanas) {
        EXPECT_EQ(t.FindNearest(c.clave), c.exacta);
        EXPECT_EQ(t.Texto("NOM"), c.nombre);
        EXPECT_EQ(t.Eof(), !c.exacta);
    }

    const struct {
        const char* indice;
        QVariantList desde, hasta;
        QStringList filas;
    } rangos[] = {
        {"", {2}, {2}, {"2-5", "2-10", "2-15"}},
        {"", {1, 2}, {2, 5}, {"1-2", "1-3", "2-5"}},
        {"", {2, 6}, {4}, {"2-10", "2-15", "4-1"}},
        {"", {3}, {3}, {}},
        {"", {}, {1}, {"1-1", "1-2", "1-3"}},
        {"DESC", {2}, {1, 2}, {"2-15", "2-10", "2-5", "1-3", "1-2"}},  // ranges follow the index order
    };
    for (const auto& r : rangos) {
        t.SetIndiceActivo(r.indice);
        t.SetRange(r.desde, r.hasta);
        QStringList visto, atras;
        for (t.First(); !t.Eof(); t.Next()) visto << t.Texto("NOM");
        for (t.Last(); !t.Bof(); t.Prior()) atras.prepend(t.Texto("NOM"));
        EXPECT_EQ(visto, r.filas);
        EXPECT_EQ(atras, r.filas);
        EXPECT_EQ(t.RecordCount(), r.filas.size());
    }
    t.SetIndiceActivo("");
    t.SetRange({2}, {2});
    EXPECT_FALSE(t.FindKey({1, 1}));  // outside the range
    EXPECT_TRUE(t.FindKey({2, 15}));
    EXPECT_EQ(t.RecNo(), 3);
    t.CancelRange();
    EXPECT_EQ(t.Texto("NOM"), "2-15");
    EXPECT_EQ(t.RecNo(), 6);
    EXPECT_EQ(t.RecordCount(), 7);
    // The table's last row is counted from the start of a range.
    t.SetRange({2, 6}, {4});
    ASSERT_TRUE(t.FindKey({4, 1}));
    EXPECT_EQ(t.RecNo(), 3);
    t.CancelRange();
    EXPECT_EQ(t.RecNo(), 7);
    t.SetRange({2}, {2});
    t.SetIndiceActivo("DESC");  // changing the order drops the range
    EXPECT_FALSE(t.RangoActivo());
}

TEST(TablaMemoria, FiltrosOcultanFilas) {
    auto t = Tabla();
    Poblar(*t);
    t->SetFiltro("SER='A' AND IMP>=40");
    EXPECT_EQ(t->RecordCount(), 5);  // not applied until Filtrado
    t->SetFiltrado(true);
    EXPECT_EQ(Codigos(*t), V({4, 5}));
    EXPECT_EQ(CodigosHaciaAtras(*t), V({5, 4}));
    EXPECT_EQ(t->RecordCount(), 2);
    EXPECT_FALSE(t->FindKey({3}));
    EXPECT_FALSE(t->Locate({"NOM"}, {"carmen"}));
    ASSERT_TRUE(t->FindKey({5}));
    EXPECT_EQ(t->RecNo(), 2);

    // A bookmark of a hidden row does not move the cursor.
    t->SetFiltrado(false);
    ASSERT_TRUE(t->FindKey({1}));
    const TBookmark oculta = t->Bookmark();
    t->SetFiltrado(true);
    EXPECT_FALSE(t->GotoBookmark(oculta));

    // A bad expression is refused at once and the previous filter stays.
    EXPECT_THROW(t->SetFiltro("SER='A' AND"), ErrorBD);
    EXPECT_THROW(t->SetFiltro("FALTA=1"), ErrorBD);
    EXPECT_EQ(t->Filtro(), "SER='A' AND IMP>=40");
    EXPECT_EQ(Codigos(*t), V({4, 5}));

    // The predicate and the expression both apply.
    t->SetFiltroFuncion([](const TDataSet& d) { return d.Texto("NOM").startsWith('B'); });
    EXPECT_EQ(Codigos(*t), V({4}));
    t->SetFiltro("");
    EXPECT_EQ(Codigos(*t), V({1, 4}));

    // A row added or changed so that it fails the filter disappears.
    t->SetFiltroFuncion(nullptr);
    t->SetFiltro("IMP<100");
    t->First();
    t->Edit();
    t->SetValor("IMP", 500.0);
    t->Post();
    EXPECT_EQ(t->Entero("COD"), 2);
    EXPECT_EQ(Codigos(*t), V({2, 3, 4, 5}));
    t->SetFiltrado(false);
    EXPECT_EQ(t->RecordCount(), 5);
}

TEST(TablaMemoria, LocateEnSusModos) {
    auto t = Tabla();
    Poblar(*t);
    t->AnadirIndice("SER", "SER");
    t->AnadirIndice("NOMI", "NOM", ixSinMayusculas);
    const struct {
        QStringList campos;
        QVariantList valores;
        int opciones;
        int cod;  // 0: not found
    } casos[] = {
        {{"NOM"}, {"Bea"}, loNinguna, 4},
        {{"NOM"}, {"bea"}, loNinguna, 0},
        {{"NOM"}, {"bea"}, loSinMayusculas, 4},
        {{"NOM"}, {"Bea"}, loParcial, 1},  // Beatriz comes before Bea in the current order
        {{"NOM"}, {"be"}, loParcial, 0},
        {{"NOM"}, {"be"}, loParcial | loSinMayusculas, 1},
        {{"SER", "IMP"}, {"A", 50}, loNinguna, 5},
        {{"SER", "IMP"}, {"A", "50"}, loNinguna, 5},
        {{"ser", "nom"}, {"B", "DIEGO"}, loSinMayusculas, 2},
        {{"COD"}, {"x"}, loNinguna, 0},
        {{"IMP"}, {30}, loNinguna, 3},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(t->FindKey({3}));
        const bool hallada = t->Locate(c.campos, c.valores, c.opciones);
        EXPECT_EQ(hallada, c.cod != 0) << c.campos.join(',').toStdString() << " " << c.valores[0].toString().toStdString();
        EXPECT_EQ(t->Entero("COD"), c.cod != 0 ? c.cod : 3);  // a miss stays
    }
    EXPECT_THROW(t->Locate({"FALTA"}, {1}), ErrorBD);
    EXPECT_THROW(t->Locate({"NOM", "SER"}, {1}), ErrorBD);

    // Several rows match: the first in the current order wins, whichever
    // index the search goes through.
    for (const char* orden : {"", "NOMI", "SER"}) {
        t->SetIndiceActivo(orden);
        t->SetFiltrado(false);
        QStringList nombres;
        for (t->First(); !t->Eof(); t->Next()) {
            if (t->Texto("SER") == "A") nombres << t->Texto("NOM");
        }
        ASSERT_TRUE(t->Locate({"SER"}, {"A"}));
        EXPECT_EQ(t->Texto("NOM"), nombres.front()) << orden;
        ASSERT_TRUE(t->Locate({"NOM"}, {"BEA"}, loSinMayusculas));
        EXPECT_EQ(t->Entero("COD"), 4) << orden;
    }
}

TEST(TablaMemoria, MarcadoresSobrevivenAInsercionesBorradosYCambiosDeIndice) {
    auto t = Tabla();
    Poblar(*t);
    t->AnadirIndice("NOM", "NOM");
    ASSERT_TRUE(t->FindKey({3}));
    const TBookmark tres = t->Bookmark();
    ASSERT_TRUE(t->FindKey({4}));
    const TBookmark cuatro = t->Bookmark();
    Anadir(*t, 0, "cero");
    ASSERT_TRUE(t->FindKey({2}));
    t->Delete();
    t->SetIndiceActivo("NOM");
    ASSERT_TRUE(t->GotoBookmark(tres));
    EXPECT_EQ(t->Texto("NOM"), "carmen");
    t->Next();
    EXPECT_EQ(t->Texto("NOM"), "cero");  // positioned in the NOM order
    ASSERT_TRUE(t->GotoBookmark(cuatro));
    t->Delete();
    EXPECT_FALSE(t->GotoBookmark(cuatro));
    EXPECT_FALSE(t->GotoBookmark(QVariant(12)));
    EXPECT_FALSE(t->GotoBookmark(TBookmark()));
    t->Vaciar();
    EXPECT_FALSE(t->GotoBookmark(tres));
}

TEST(TablaMemoria, SegundoCursorCompartelasFilas) {
    auto t = Tabla();
    Poblar(*t);
    t->AnadirIndice("NOM", "NOM");
    t->SetFiltro("SER='A'");
    t->SetFiltrado(true);
    auto c = t->ClonarCursor();
    EXPECT_TRUE(c->Nombre().isEmpty());
    EXPECT_EQ(Codigos(*c), V({3, 4, 5}));  // it starts with the filter of its source
    c->SetFiltrado(false);
    c->SetIndiceActivo("NOM");
    EXPECT_EQ(Codigos(*c), V({4, 1, 2, 5, 3}));
    EXPECT_EQ(Codigos(*t), V({3, 4, 5}));  // own filter and order

    // Changes through one are seen by the other.
    Anadir(*c, 6, "Ana", "A");
    EXPECT_EQ(Codigos(*t), V({3, 4, 5, 6}));
    ASSERT_TRUE(t->FindKey({4}));
    t->Edit();
    t->SetValor("NOM", "zoe");
    t->Post();
    ASSERT_TRUE(c->Locate({"COD"}, {4}));
    EXPECT_EQ(c->Texto("NOM"), "zoe");
    c->Next();
    EXPECT_TRUE(c->Eof());  // zoe is last by NOM in the clone's order

    // The cursor standing on a row another cursor deletes moves to the next one.
    ASSERT_TRUE(c->Locate({"COD"}, {2}));  // Diego, then alberto by NOM
    ASSERT_TRUE(t->FindKey({3}));
    t->SetFiltrado(false);
    ASSERT_TRUE(t->FindKey({2}));
    t->Delete();
    EXPECT_EQ(c->Entero("COD"), 5);
    EXPECT_EQ(t->Entero("COD"), 3);

    // An edit of a row deleted through the other cursor is refused on Post.
    ASSERT_TRUE(c->Locate({"COD"}, {1}));
    c->Edit();
    c->SetValor("NOM", "perdido");
    ASSERT_TRUE(t->FindKey({1}));
    t->Delete();
    EXPECT_THROW(c->Post(), ErrorBD);
    EXPECT_EQ(c->Estado(), EstadoDataSet::Navegando);
    EXPECT_EQ(t->RecordCount(), 4);

    // The rows outlive the cursor that made them; the structure cannot
    // change while two cursors share them.
    EXPECT_THROW(t->CrearTabla(), ErrorBD);
    t.reset();
    EXPECT_EQ(c->RecordCount(), 4);

    TTablaMemoria cerrada;
    cerrada.AnadirCampo({"COD", TipoDato::Entero});
    EXPECT_THROW(cerrada.ClonarCursor(), ErrorBD);
}

TEST(TablaMemoria, CopiarEstructuraYDatos) {
    auto origen = Tabla();
    Poblar(*origen);
    origen->SetFiltro("SER='B'");
    origen->SetFiltrado(true);
    ASSERT_TRUE(origen->FindKey({2}));

    TTablaMemoria copia;
    copia.CopiarEstructura(*origen);
    EXPECT_EQ(copia.NombresCampos(), origen->NombresCampos());
    EXPECT_TRUE(copia.Indices().empty());
    copia.CrearTabla();
    copia.CopiarDatosDe(*origen);  // the rows the source shows
    EXPECT_EQ(Codigos(copia), V({1, 2}));
    EXPECT_EQ(origen->Entero("COD"), 2);  // the source keeps its position
    copia.First();
    copia.Edit();
    copia.SetValor("NOM", "cambiado");
    copia.Post();
    origen->First();
    EXPECT_EQ(origen->Texto("NOM"), "Beatriz");  // an independent copy

    // Fields matched by name; fields the source lacks stay null.
    TTablaMemoria otra;
    otra.AnadirCampo({"NOM", TipoDato::Texto, 4});
    otra.AnadirCampo({"COD", TipoDato::Entero});
    otra.AnadirCampo({"EXTRA", TipoDato::Entero});
    otra.AnadirIndice("", "COD", ixPrimario | ixUnico);
    otra.Open();
    otra.AnadirFila({"prev", 2});
    // All or nothing: COD 2 repeats a key, so nothing of the copy stays.
    EXPECT_THROW(otra.CopiarDatosDe(*origen), ErrorBD);
    EXPECT_EQ(Codigos(otra), V({2}));
    origen->SetFiltrado(false);
    otra.Vaciar();
    otra.CopiarDatosDe(*origen);
    ASSERT_TRUE(otra.FindKey({3}));
    EXPECT_EQ(otra.Texto("NOM"), "carm");
    EXPECT_TRUE(otra.EsNulo("EXTRA"));
    EXPECT_EQ(otra.RecordCount(), 5);

    // A copy onto itself doubles the rows without looping.
    TTablaMemoria libre;
    libre.CopiarEstructura(otra);
    libre.Open();
    libre.AnadirFila({"a", 1});
    libre.AnadirFila({"b", 2});
    libre.CopiarDatosDe(libre);
    EXPECT_EQ(libre.RecordCount(), 4);
}

TEST(TablaMemoria, NombresUnicosEntreTablasVivas) {
    auto a = std::make_unique<TTablaMemoria>("Fichero919");
    EXPECT_THROW(TTablaMemoria("Fichero919"), ErrorBD);
    EXPECT_THROW(TTablaMemoria("FICHERO919"), ErrorBD);
    TTablaMemoria sinNombre1, sinNombre2;  // empty names never clash
    TTablaMemoria b("Otra");
    EXPECT_THROW(b.SetNombre("Fichero919"), ErrorBD);
    EXPECT_EQ(b.Nombre(), "Otra");
    a.reset();
    TTablaMemoria c("Fichero919");
    b.SetNombre("Meses");
    TTablaMemoria d("Otra");  // freed by the rename
    EXPECT_EQ(c.Nombre(), "Fichero919");
}
