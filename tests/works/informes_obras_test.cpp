// The listings of workers, works and work reports (TF70 to TF73) and the
// comparative report of works (TF74), on desktop tables and on Firebird:
// each option's window; the bounding and grouping of the master listings
// with their prefixes left out of spreadsheets; the price per hour of an
// hour line (subchapter, else chapter, else category, a level at 0
// included), rounded per line, against the unrounded material valuation;
// the comparison's rows with a repeated budget article added up, hours and
// materials outside the budget in rows of their own, the dates bounding
// only the real figures, and group totals that leave the subchapter rows out.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "works/InformesMaestrosObras.h"
#include "works/InformesPartes.h"
#include "works/Obras.h"
#include "works/TF74.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class InformesObras : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 9, 10, 18, 31, 32, 59, 60, 61, 62, 63, 64, 65, 66, 67, 69, 70})) GTEST_SKIP() << motivo_;
        PrepararTemporal(TF74::kTrabajo);
        RegistrarObras();
        Fila(10, {{"COD", 7}, {"NOM", "Construcciones Norte"}});
        Fila(10, {{"COD", 8}, {"NOM", "Reformas Sur"}});
        Fila(61, {{"COD", 1}, {"DES", "Nave industrial"}});
        Fila(59, {{"COD", 1}, {"NOM", "Oficial"}, {"IMP", 12.0}});
        Fila(59, {{"COD", 2}, {"NOM", "Peon"}, {"IMP", 10.0}});
        Fila(59, {{"COD", 3}, {"NOM", "Tecnico"}, {"IMP", 13.333}});
        Fila(67, {{"COD", 1}, {"NOM", "Ana"}, {"CAT", 1}});
        Fila(67, {{"COD", 2}, {"NOM", "Alba"}, {"CAT", 2}});
        Fila(67, {{"COD", 3}, {"NOM", "Berta"}, {"CAT", 1}});
        Fila(64, {{"COD", 1}, {"NOM", "Nave"}, {"CLI", 7}, {"TIP", 1}, {"JEF", "Jefe"}});
        Fila(64, {{"COD", 2}, {"NOM", "Chalet"}, {"CLI", 8}, {"TIP", 2}});
        Fila(64, {{"COD", 3}, {"NOM", "Almacen"}, {"CLI", 7}, {"TIP", 2}});
        Fila(9, {{"COD", 100}, {"NOM", "Cemento"}, {"PRE1", 10.0}});
        Fila(9, {{"COD", 101}, {"NOM", "Arena"}, {"PRE1", 5.0}});
        Fila(9, {{"COD", 102}, {"NOM", "Yeso"}, {"PRE1", 2.0}});
        Fila(9, {{"COD", 103}, {"NOM", "Taco"}, {"PRE1", 0.125}});
        // Work 1's budget: chapter 1 at 20 an hour with subchapter 1.1 at 0;
        // chapter 2 at 0 with subchapter 2.1 at 15.
        Fila(31, {{"OBR", 1}, {"CAP", 1}, {"NOM", "Estructura"}, {"HOR", 10.0}, {"IMPHOR", 20.0}});
        Fila(31, {{"OBR", 1}, {"CAP", 2}, {"NOM", "Acabados"}, {"HOR", 5.0}, {"IMPHOR", 0.0}});
        Fila(32, {{"OBR", 1}, {"CAP", 1}, {"SUB", 1}, {"NOM", "Pilares"}, {"HOR", 4.0}, {"IMPHOR", 0.0}});
        Fila(32, {{"OBR", 1}, {"CAP", 2}, {"SUB", 1}, {"NOM", "Pintura"}, {"HOR", 5.0}, {"IMPHOR", 15.0}});
        Fila(65, {{"OBR", 1}, {"LIN", 1}, {"ART", 100}, {"DES", "Cemento"}, {"UNI", 2.0}});
        Fila(65, {{"OBR", 1}, {"LIN", 2}, {"ART", 101}, {"DES", "Arena"}, {"UNI", 1.0}});
        Fila(65, {{"OBR", 1}, {"LIN", 3}, {"ART", 100}, {"DES", "Cemento"}, {"UNI", 3.0}});
        Fila(66, {{"OBR", 1}, {"CAT", 1}, {"HORA", 8.0}});
    }
    template <class T>
    std::unique_ptr<T> Abrir(int numero) {
        std::unique_ptr<T> f(dynamic_cast<T*>(CrearFormulario(numero)));
        if (f) Mostrar(*f);
        return f;
    }
    void Hora(int fec, int obr, int lin, int tra, int cat, int cap, int sub, double hor, double uni1 = 0) {
        Fila(69, {{"FEC", fec}, {"OBR", obr}, {"LIN", lin}, {"TRA", tra}, {"CAT", cat}, {"CAP", cap}, {"SUB", sub},
                  {"HOR", hor}, {"UNI1", uni1}});
    }
    void Material(int fec, int obr, int lin, int art, double uni, const char* des, int cap = 0) {
        Fila(70, {{"FEC", fec}, {"OBR", obr}, {"LIN", lin}, {"ART", art}, {"UNI", uni}, {"DES", des}, {"CAP", cap}});
    }
    // The rows of the comparison as "OBR|TIP|COD|HOREST|HORREA|IMPEST|IMPREA", in key order.
    QStringList Comparativo() {
        QStringList r;
        for (const QVariantList& f : empresa.App->ConexionTemporales->LeerFilas(
                 "SELECT OBR, TIP, COD, HOREST, HORREA, IMPEST, IMPREA FROM " + empresa.App->NombreTabla(TF74::kTrabajo) +
                 " ORDER BY OBR, TIP, COD")) {
            QStringList l;
            for (const QVariant& v : f)
                l << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed());
            r << l.join('|');
        }
        return r;
    }
    // The second texts of the printed lines that are one of Nombres, in order.
    static QStringList Segundas(const QStringList& lineas, const QStringList& Nombres) {
        QStringList r;
        for (const QString& l : lineas) {
            const QStringList t = l.split(" | ");
            if (t.size() >= 2 && Nombres.contains(t[1])) r << t[1];
        }
        return r;
    }
    // The printed lines that hold every text given.
    QStringList FilasConTodos(std::initializer_list<QString> textos) const {
        QStringList r;
        for (const QString& f : runs.back().Filas)
            if (std::all_of(textos.begin(), textos.end(), [&f](const QString& t) { return f.contains(t); })) r << f;
        return r;
    }
    QString Filas() const { return runs.empty() ? QString() : runs.back().Filas.join("\n"); }
};

TEST_P(InformesObras, CadaOpcionAbreSuVentana) {
    const std::pair<int, const char*> opciones[] = {{70, "Informe de Trabajadores"},
                                                    {71, "Informe de Obras"},
                                                    {72, "Informe de Partes"},
                                                    {73, "Informe de Partes de Materiales"},
                                                    {74, "Informe Comparativo de Obras"}};
    for (const auto& [n, titulo] : opciones) {
        std::unique_ptr<QWidget> f(CrearFormulario(n));
        ASSERT_TRUE(f) << n;
        Mostrar(*f);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(titulo)) << n;
    }
}

TEST_P(InformesObras, TrabajadoresYObrasAcotadosYAgrupados) {
    auto t = Abrir<TF70>(70);
    ASSERT_TRUE(t);
    struct Caso {
        int categoria, clasificado, ordenado;
        QStringList filtrado;
        const char* linea;
        QStringList nombres;  // in the order printed
    } casos[] = {
        {0, 1, 1, {}, "", {"Ana", "Alba", "Berta"}},
        {0, 1, 2, {}, "", {"Alba", "Ana", "Berta"}},
        // Grouped by category and by name: category, name, code.
        {0, 2, 2, {}, "", {"Ana", "Berta", "Alba"}},
        {1, 1, 2, {"CAT=1"}, "Categoría: 1 Oficial", {"Ana", "Berta"}},
        // A category that is not there still bounds: nothing, and its code alone.
        {99, 1, 1, {"CAT=99"}, "Categoría: 99 ", {}},
    };
    for (const Caso& c : casos) {
        t->Filtro->SetValor(c.categoria);
        t->Clasificado->SetVe(c.clasificado);
        t->Ordenado->SetVe(c.ordenado);
        runs.clear();
        t->Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("|").toStdString();
        EXPECT_EQ(runs[0].Titulo, "Informe de Trabajadores");
        EXPECT_EQ(runs[0].Filtrado, c.filtrado);
        EXPECT_EQ(runs[0].Lineas.section('|', 0, 0), QString::fromUtf8(c.linea));
        EXPECT_EQ(Segundas(runs[0].Filas, {"Ana", "Alba", "Berta"}), c.nombres) << Filas().toStdString();
    }
    // The category's prefix stands on each of its cells, and on its heading.
    t->Filtro->SetValor(0);
    t->Clasificado->SetVe(1);
    t->Barra1Funcion(1);
    EXPECT_EQ(FilasCon(QString::fromUtf8("Categoría: Oficial")).size(), 2) << Filas().toStdString();
    t->Clasificado->SetVe(2);
    t->Barra1Funcion(1);
    EXPECT_EQ(FilasCon(QString::fromUtf8("Categoría: Peon")).size(), 1) << Filas().toStdString();
    EXPECT_EQ(Segundas(runs.back().Filas, {"Ana", "Alba", "Berta"}), (QStringList{"Ana", "Berta", "Alba"}));
    t->Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList filas = FilasHoja(hoja);
    EXPECT_FALSE(filas.join("\n").contains(QString::fromUtf8("Categoría:"))) << filas.join("\n").toStdString();
    EXPECT_TRUE(filas.join("\n").contains("Oficial")) << filas.join("\n").toStdString();

    auto o = Abrir<TF71>(71);
    ASSERT_TRUE(o);
    o->Clasificado->SetVe(2);
    o->Ordenado->SetVe(2);
    runs.clear();
    o->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(Segundas(runs[0].Filas, {"Nave", "Chalet", "Almacen"}), (QStringList{"Almacen", "Nave", "Chalet"}))
        << Filas().toStdString();
    EXPECT_EQ(FilasCon("Cliente: Construcciones Norte").size(), 1) << Filas().toStdString();
    // Without grouping the customer column has no prefix.
    o->Clasificado->SetVe(1);
    o->Barra1Funcion(1);
    EXPECT_TRUE(FilasCon("Cliente:").isEmpty()) << Filas().toStdString();
    EXPECT_EQ(FilasCon("Construcciones Norte").size(), 2) << Filas().toStdString();
}

TEST_P(InformesObras, ValoracionDeHorasYMateriales) {
    Fila(60, {{"COD", 1}, {"DES", "Dietas"}, {"TIT", "Diet"}});
    Fila(60, {{"COD", 2}, {"DES", "Kilometros"}, {"TIT", "Km"}});
    // Hours of work 1, each with the price its levels give.
    struct Linea {
        int cap, sub, cat;
        double horas;
        const char* valoracion;  // the line's valuation as printed ("" none)
    } lineas[] = {
        {1, 1, 1, 2.0, ""},        // subchapter 1.1 at 0, though chapter 1 has 20
        {1, 0, 1, 3.0, "60,00"},   // chapter 1 at 20
        {9, 0, 3, 2.5, "33,33"},   // neither in the work: category at 13.333
        {2, 0, 2, 1.0, ""},        // chapter 2 exists at 0: not the category's 10
        {9, 0, 5, 4.0, ""},        // no level at all
        {2, 1, 2, 2.0, "30,00"},   // subchapter 2.1 at 15
    };
    int lin = 0;
    for (const Linea& l : lineas) {
        ++lin;
        Hora(20150110, 1, lin, 1, l.cat, l.cap, l.sub, l.horas, lin == 1 ? 1.5 : 0);
    }
    Hora(20150111, 2, 1, 2, 2, 0, 0, 1.0);  // another work: Peon's 10
    auto f = Abrir<TF72>(72);
    ASSERT_TRUE(f);
    f->Obra->SetValor(1);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(runs[0].Filtrado, QStringList{"OBR=1"});
    EXPECT_EQ(runs[0].Lineas, "|||Obra: 1 Nave");
    ASSERT_EQ(f->InformeTratar, f->Informes[0].get());
    EXPECT_FALSE(f->InformeTratar->Horizontal);  // two concept titles
    EXPECT_FALSE(FilasCon("Diet").isEmpty()) << Filas().toStdString();
    EXPECT_FALSE(FilasCon("Km").isEmpty()) << Filas().toStdString();
    // Each line valued at its own level: 60 + 33.33 (2.5 h at 13.333, rounded) + 30.
    EXPECT_EQ(FilasCon("60,00").size(), 1) << Filas().toStdString();
    EXPECT_EQ(FilasConTodos({"33,33", "Tecnico"}).size(), 1) << Filas().toStdString();
    EXPECT_EQ(FilasCon("30,00").size(), 1) << Filas().toStdString();
    EXPECT_TRUE(FilasCon("40,00").isEmpty()) << Filas().toStdString();  // not the chapter's 20 past a subchapter at 0
    EXPECT_TRUE(FilasCon("10,00").isEmpty()) << Filas().toStdString();  // not the category's 10 past a chapter at 0
    // The work's heading: its hours, valuation and first concept; then the grand total.
    const QStringList cabecera = FilasConTodos({"Obra: 1", "14,5"});
    ASSERT_EQ(cabecera.size(), 1) << Filas().toStdString();
    EXPECT_TRUE(cabecera[0].contains("14,5 | 123,33 | 1,5")) << cabecera[0].toStdString();
    EXPECT_EQ(FilasCon("123,33").size(), 2) << Filas().toStdString();

    // By category, every work: the group query of each category.
    f->Obra->SetValor(0);
    f->Clasificado->SetVe(2);
    f->Barra1Funcion(1);
    const QStringList peon = FilasCon(QString::fromUtf8("Categoría: 2"));
    ASSERT_EQ(peon.size(), 1) << Filas().toStdString();
    EXPECT_TRUE(peon[0].contains("4 | 40,00")) << peon[0].toStdString();

    // Three concept titles turn the listing to landscape.
    Fila(60, {{"COD", 3}, {"DES", "Viajes"}, {"TIT", "Viaj"}});
    f->Barra1Funcion(1);
    EXPECT_TRUE(f->InformeTratar->Horizontal);

    // Materials are valued unrounded: two lines of 0.125 total 0.25.
    Material(20150110, 1, 1, 103, 1.0, "Taco");
    Material(20150112, 1, 2, 103, 1.0, "Taco");
    Material(20150112, 1, 3, 100, 2.5, "Cemento");
    auto m = Abrir<TF73>(73);
    ASSERT_TRUE(m);
    m->Articulo->SetValor(103);
    m->Barra1Funcion(1);
    ASSERT_EQ(runs.back().Filtrado, QStringList{"ART=103"});
    EXPECT_EQ(runs.back().Lineas.section('|', 2, 2), QString::fromUtf8("Artículo: 103 Taco"));
    EXPECT_EQ(FilasCon("0,25").size(), 2) << Filas().toStdString();  // the work's heading and the grand total
    m->Articulo->SetValor(0);
    m->Clasificado->SetVe(3);
    m->Barra1Funcion(1);
    const QStringList cemento = FilasCon("Producto: 100");
    ASSERT_EQ(cemento.size(), 1) << Filas().toStdString();
    EXPECT_TRUE(cemento[0].contains("2,5 | 25,00")) << cemento[0].toStdString();
    EXPECT_FALSE(FilasCon("25,25").isEmpty()) << Filas().toStdString();
}

TEST_P(InformesObras, ComparativoConPresupuestoYRealidad) {
    Hora(20150110, 1, 1, 1, 1, 1, 1, 2.0);  // chapter 1 at 20: 40
    Hora(20150110, 1, 2, 2, 1, 2, 1, 1.0);  // chapter 2 at 0, subchapter 2.1 at 15: 15
    Hora(20150110, 1, 3, 2, 2, 2, 0, 1.0);  // both at 0 (no 2.0): Peon's 10
    Hora(20150110, 1, 4, 1, 1, 7, 0, 1.0);  // chapter 7 not in the budget: Oficial's 12
    Hora(20150301, 1, 5, 1, 1, 1, 0, 3.0);  // after the end date
    Material(20150110, 1, 1, 100, 1.0, "Cemento gris");
    Material(20150110, 1, 2, 102, 2.0, "Yeso");  // not in the budget
    Fila(18, {{"ANO", 2015}, {"SER", "A"}, {"COD", 1}, {"LIN", 1}, {"OBR", 1}, {"ART", 100}, {"DES", "Cemento"},
              {"CAN", 4.0}, {"TOT", 30.0}, {"FEC", 20150115}});
    Fila(18, {{"ANO", 2015}, {"SER", "A"}, {"COD", 1}, {"LIN", 2}, {"OBR", 1}, {"ART", 0}, {"DES", "Porte"},
              {"CAN", 1.0}, {"TOT", 9.0}, {"FEC", 20150115}});
    auto f = Abrir<TF74>(74);
    ASSERT_TRUE(f);
    f->Obra->SetValor(1);
    f->FechaFinal->SetValor(20150228);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(runs[0].Titulo, "Informe Comparativo de Obras");
    EXPECT_EQ(runs[0].Lineas, "A 28/02/2015|Obra: 1 Nave||");
    EXPECT_EQ(Comparativo(), (QStringList{
                                 "1|1|1|10|2|200|40",  "1|1|1.1|4|2|0|40", "1|1|2|5|2|0|25", "1|1|2.1|5|1|75|15",
                                 "1|1|7|0|1|0|12",     // hours outside the budget
                                 "1|2|100|5|5|50|40",  // 2 + 3 budgeted; 1 reported at 10 plus the note's 4 for 30
                                 "1|2|101|1|0|5|0", "1|2|102|0|2|0|4",
                                 "1|3|1|8|4|96|67", "1|3|2|0|1|0|10",  // Peon has no budget row
                             }));
    // Group totals count the chapter rows only; the work's and the listing's too.
    const QStringList capitulos = FilasCon(QString::fromUtf8("Capítulos / Subcapítulos"));
    ASSERT_EQ(capitulos.size(), 1) << Filas().toStdString();
    for (const char* total : {"15 | 5 | 200,00 | 77,00", "6 | 7 | 55,00 | 44,00", "8 | 5 | 96,00 | 77,00",
                              "29 | 17 | 351,00 | 198,00"})
        EXPECT_FALSE(FilasCon(total).isEmpty()) << total << "\n" << Filas().toStdString();
    EXPECT_EQ(FilasCon("29 | 17 | 351,00 | 198,00").size(), 2) << Filas().toStdString();
    EXPECT_FALSE(FilasCon("Obra: 1 Nave").isEmpty()) << Filas().toStdString();
    EXPECT_FALSE(FilasCon("Cliente: 7 Construcciones Norte").isEmpty()) << Filas().toStdString();

    // Without dates every report counts; the estimates stay.
    f->FechaFinal->SetValor(0);
    f->Capitulos->SetValor(QString());
    f->Materiales->SetValor(QString());
    f->Barra1Funcion(1);
    EXPECT_EQ(Comparativo(), (QStringList{"1|3|1|8|7|96|127", "1|3|2|0|1|0|10"}));

    // The spreadsheet: no prefixes, the kind named on each row, the totals without subchapters.
    f->Capitulos->SetValor(QStringLiteral("*"));
    f->FechaFinal->SetValor(20150228);
    f->Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QString texto = FilasHoja(hoja).join("\n");
    EXPECT_FALSE(texto.contains("Cliente: 7")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Capítulos / Subcapítulos | 2.1 | Pintura"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("=23 | =10 | =296 | =154")) << texto.toStdString();

    // Nothing to print: the warning, and no listing.
    runs.clear();
    for (TEntrada* e : {f->Capitulos, f->Materiales, f->Horas}) e->SetValor(QString());
    f->Barra1Funcion(1);
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(avisos.Mensajes.join("|").contains(QString::fromUtf8("Deberá indicar los tipos de datos a imprimir")))
        << avisos.Mensajes.join("|").toStdString();
}

VKT_MOTORES(InformesObras);

}  // namespace
