// The route run (TF127 "Generación de Albaranes de Reparto") on desktop
// tables and Firebird: one note per customer of the kind chosen, a line per
// article summed over days and routes, tariff prices and special conditions,
// the customer discount, the VAT groups (21 % before 10 %), the regimes and
// the series without VAT, every record marked and billed once, the second
// note's number, the form's refusals and the prints after the run.
#include <gtest/gtest.h>

#include <map>

#include "RepartoPrueba.h"
#include "sales/ServiciosImpresionVentas.h"
#include "works/AlbaranesReparto.h"
#include "works/TF127.h"

using namespace vkt;
using namespace vkt::test;

namespace {

using Campos = std::vector<std::pair<const char*, QVariant>>;

class AlbaranesReparto : public RepartoPrueba {
protected:
    void SetUp() override {
        RepartoPrueba::SetUp();
        if (IsSkipped()) return;
        ParametrosActual().SerieAlbaranesClientes = "AL";
    }
    void TearDown() override {
        EstablecerImprimirAlbaran(nullptr);
        RepartoPrueba::TearDown();
    }
    ResultadoAlbaranesReparto Generar(int tipo = 2, const QString& serie = "AL", int primero = 1, int cliente = 0) {
        SeleccionAlbaranesReparto s;
        s.Tipo = tipo;
        s.Cliente = cliente;
        s.Ano = 2024;
        s.Serie = serie;
        s.AlbaranInicial = primero;
        s.FechaAlbaran = 20240315;
        return GenerarAlbaranesReparto(s);
    }
    // Header fields of note (2024, serie, cod) as text, "F=v" joined by " ".
    QString Cabecera(int cod, const QStringList& campos, const QString& serie = "AL") {
        const auto f = Filas("SELECT " + campos.join(", ") + " FROM " + Tabla(17) + " WHERE ANO = 2024 AND SER = ? AND COD = ?",
                             {serie, cod});
        if (f.empty()) return "none";
        QStringList r;
        for (int i = 0; i < campos.size(); ++i) r << campos[i] + "=" + QString::number(f[0][i].toDouble());
        return r.join(" ");
    }
    // Lines of the note as "ART CAN PREBRU PORDTO IMPBRU TOT IVA".
    QStringList Lineas(int cod, const QString& serie = "AL") {
        QStringList r;
        for (const auto& f : Filas("SELECT ART, CAN, PREBRU, PORDTO, IMPBRU, TOT, IVA FROM " + Tabla(18) +
                                       " WHERE ANO = 2024 AND SER = ? AND COD = ? ORDER BY LIN",
                                   {serie, cod})) {
            QStringList l;
            for (const QVariant& v : f) l << QString::number(v.toDouble());
            r << l.join(" ");
        }
        return r;
    }
};

TEST_P(AlbaranesReparto, SumaDiasYRutasYMarcaCadaEntrega) {
    Entrega(20240310, 3, 7, 12, 101, 4, 1);
    Entrega(20240311, 3, 7, 12, 101, 5);
    Entrega(20240312, 4, 8, 12, 101, 2, 0.5);  // another route and deliverer
    Entrega(20240310, 3, 7, 12, 102, 2);
    Entrega(20240310, 3, 7, 13, 101, 7);   // daily: not this run
    Entrega(20240310, 3, 7, 99, 101, 7);   // a customer that does not exist
    const ResultadoAlbaranesReparto r = Generar();
    EXPECT_EQ(r.AlbImprimir, std::vector<int>{1});
    EXPECT_TRUE(r.Avisos.isEmpty()) << r.Avisos.join("\n").toStdString();
    EXPECT_EQ(Lineas(1), (QStringList{"101 9.5 1 0 9.5 9.5 1", "102 2 2 0 4 4 2"}));
    EXPECT_EQ(Cabecera(1, {"CLI", "IMPBRU", "IMPNET", "TOTBAS", "BIVA1", "PIVA1", "CIVA1", "BIVA2", "PIVA2", "CIVA2", "TOT"}),
              "CLI=12 IMPBRU=13.5 IMPNET=13.5 TOTBAS=13.5 BIVA1=9.5 PIVA1=21 CIVA1=2 BIVA2=4 PIVA2=10 CIVA2=0.4 TOT=15.9");
    EXPECT_EQ(Contar(107, "CLI = 12 AND AALB = 2024 AND SALB = 'AL' AND CALB = 1"), 4);
    EXPECT_EQ(Contar(107, "CLI <> 12 AND (CALB = 0 OR CALB IS NULL)"), 2);
    // A second run of the same period bills nothing again.
    const ResultadoAlbaranesReparto otra = Generar(2, "AL", 2);
    EXPECT_TRUE(otra.AlbImprimir.empty());
    EXPECT_EQ(Contar(17), 1);
    EXPECT_EQ(Contar(18), 2);
}

TEST_P(AlbaranesReparto, PreciosDescuentosYRegimenes) {
    struct Caso {
        const char* nombre;
        Campos cliente;     // fields of customer 12
        Campos condicion;   // a special condition of customer 12 (file 14)
        std::vector<std::pair<int, double>> entregas;  // article, delivered
        const char* serie;
        QStringList lineas;
        const char* cabecera;
    } casos[] = {
        {"tarifa 0", {{"TAR", 0}}, {}, {{101, 2}}, "AL", {"101 2 1 0 2 2 1"}, "IMPNET=2 BIVA1=2 PIVA1=21"},
        {"tarifa 3", {{"TAR", 3}}, {}, {{101, 2}}, "AL", {"101 2 3 0 6 6 1"}, "IMPNET=6 BIVA1=6 PIVA1=21"},
        {"condicion dto 5", {}, {{"ART", 101}, {"PRE", 0.0}, {"DTO", 5.0}}, {{101, 10}}, "AL",
         {"101 10 1 5 10 9.5 1"}, "IMPNET=9.5 BIVA1=9.5 PIVA1=21"},
        {"condicion precio", {}, {{"ART", 101}, {"PRE", 0.8}, {"DTO", 0.0}}, {{101, 10}}, "AL",
         {"101 10 0.8 0 8 8 1"}, "IMPNET=8 BIVA1=8 PIVA1=21"},
        {"dto cliente 10", {{"DTO", 10.0}}, {}, {{101, 100}}, "AL", {"101 100 1 0 100 100 1"},
         "IMPNET=90 DTOCLI=10 BIVA1=90 CIVA1=18.9 TOT=108.9"},
        {"21 antes que 10", {}, {}, {{102, 10}, {103, 10}}, "AL", {"102 10 2 0 20 20 2", "103 10 3 0 30 30 1"},
         "BIVA1=30 PIVA1=21 CIVA1=6.3 BIVA2=20 PIVA2=10 CIVA2=2 TOT=58.3"},
        {"regimen 2", {{"REGFIS", 2}}, {}, {{101, 100}}, "AL", {"101 100 1 0 100 100 1"},
         "BIVA1=100 CIVA1=21 PREC1=5.2 CREC1=5.2 TOTREC=5.2 TOT=126.2"},
        {"regimen 3", {{"REGFIS", 3}}, {}, {{101, 10}, {102, 10}}, "AL", {"101 10 1 0 10 10 1", "102 10 2 0 20 20 2"},
         "BIVA1=30 PIVA1=0 BIVA2=0 TOTIVA=0 TOT=30"},
        {"serie sin IVA", {}, {}, {{101, 10}, {102, 10}}, "SV", {"101 10 1 0 10 10 1", "102 10 2 0 20 20 2"},
         "BIVA1=30 PIVA1=0 BIVA2=0 TOTIVA=0 TOT=30"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (int f : {14, 17, 18, 107}) Insertar("DELETE FROM " + Tabla(f), {});
        Insertar("DELETE FROM " + Tabla(10) + " WHERE COD = 12", {});
        Campos cli{{"ALBPAN", 2}};
        cli.insert(cli.end(), c.cliente.begin(), c.cliente.end());
        Cliente(12, cli);
        if (!c.condicion.empty()) {
            Campos k{{"COD", 12}, {"LIN", 1}, {"INI", 20000101}, {"FIN", 0}};
            k.insert(k.end(), c.condicion.begin(), c.condicion.end());
            Fila(14, k);
        }
        for (auto [art, ent] : c.entregas) Entrega(20240310, 3, 7, 12, art, ent);
        const ResultadoAlbaranesReparto r = Generar(2, c.serie);
        ASSERT_EQ(r.AlbImprimir.size(), 1u) << r.Avisos.join("\n").toStdString();
        EXPECT_EQ(Lineas(1, c.serie), c.lineas);
        QStringList campos;
        for (const QString& p : QString::fromLatin1(c.cabecera).split(' ')) campos << p.section('=', 0, 0);
        EXPECT_EQ(Cabecera(1, campos, c.serie), c.cabecera);
        // TOTBAS follows IMPNET on every note of the run.
        EXPECT_EQ(Cabecera(1, {"TOTBAS"}, c.serie), Cabecera(1, {"IMPNET"}, c.serie).replace("IMPNET", "TOTBAS"));
    }
}

TEST_P(AlbaranesReparto, NuncaBorraLineasDeUnAlbaranExistente) {
    // Note 1 of the series exists with a line of its own: the run moves on.
    Fila(17, {{"ANO", 2024}, {"SER", "AL"}, {"COD", 1}, {"CLI", 13}});
    Fila(18, {{"ANO", 2024}, {"SER", "AL"}, {"COD", 1}, {"LIN", 1}, {"ART", 103}, {"CAN", 1.0}});
    Entrega(20240310, 3, 7, 12, 101, 2);
    const ResultadoAlbaranesReparto r = Generar(2, "AL", 1);
    EXPECT_EQ(r.AlbImprimir, std::vector<int>{2});
    EXPECT_EQ(Lineas(1), QStringList{"103 1 0 0 0 0 0"});
    EXPECT_EQ(Lineas(2), QStringList{"101 2 1 0 2 2 1"});
}

TEST_P(AlbaranesReparto, UnQuintoTipoDeIVAAbreOtroAlbaran) {
    for (int t = 3; t <= 5; ++t) {
        Fila(4, {{"COD", t}, {"NOM", "T"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 1.0 * t}, {"REC1", 0.0}});
        Fila(9, {{"COD", 200 + t}, {"NOM", "Otro"}, {"IVA", t}, {"PRE1", 1.0}});
    }
    for (int art : {101, 102, 203, 204, 205}) Entrega(20240310, 3, 7, 12, art, 1);
    const ResultadoAlbaranesReparto r = Generar();
    EXPECT_EQ(r.AlbImprimir, (std::vector<int>{1, 2}));
    EXPECT_EQ(Lineas(1).size(), 4);
    EXPECT_EQ(Lineas(2), QStringList{"205 1 1 0 1 1 5"});
    EXPECT_EQ(Cabecera(2, {"BIVA1", "PIVA1", "CIVA1"}), "BIVA1=1 PIVA1=5 CIVA1=0.05");
    // Each record carries the note that took it.
    EXPECT_EQ(Contar(107, "ART = 205 AND CALB = 2"), 1);
    EXPECT_EQ(Contar(107, "ART <> 205 AND CALB = 1"), 4);
}

// Another workstation takes records between the read and the marks: the
// header insert of the note sets them off, as that workstation's committed
// run would have.
TEST_P(AlbaranesReparto, LoQueOtroPuestoAlbaranoNoSeFacturaDosVeces) {
    const QString disparador = "OTRO_PUESTO_" + Tabla(17);
    auto tomar = [&](const QString& donde) {
        const QString update = "UPDATE " + Tabla(107) + " SET AALB = 2024, SALB = 'OT', CALB = 99 WHERE " + donde;
        if (GetParam() == MotorPrueba::Escritorio)
            Insertar("CREATE TRIGGER " + disparador + " AFTER INSERT ON " + Tabla(17) + " BEGIN " + update + "; END", {});
        else
            Insertar("CREATE TRIGGER " + disparador + " FOR " + Tabla(17) + " AFTER INSERT AS BEGIN " + update + "; END",
                     {});
    };
    Entrega(20240310, 3, 7, 12, 101, 4);
    Entrega(20240311, 3, 7, 12, 101, 1);
    Entrega(20240310, 3, 7, 12, 102, 2);
    // The whole of one line taken: the note goes without it.
    tomar("ART = 101");
    ResultadoAlbaranesReparto r = Generar();
    EXPECT_EQ(r.AlbImprimir, std::vector<int>{1});
    EXPECT_EQ(Lineas(1), QStringList{"102 2 2 0 4 4 2"});
    EXPECT_EQ(Contar(107, "ART = 101 AND CALB = 99"), 2);
    EXPECT_EQ(Contar(107, "ART = 102 AND CALB = 1"), 1);
    // Part of a line taken: that note is undone whole and said so.
    Insertar("DROP TRIGGER " + disparador, {});
    for (int f : {17, 18}) Insertar("DELETE FROM " + Tabla(f), {});
    Insertar("UPDATE " + Tabla(107) + " SET AALB = 0, SALB = '', CALB = 0", {});
    tomar("ART = 101 AND FEC = 20240311");
    r = Generar();
    EXPECT_TRUE(r.AlbImprimir.empty());
    ASSERT_EQ(r.Avisos.size(), 1);
    EXPECT_TRUE(r.Avisos[0].startsWith("No se ha generado el albarán del cliente 12")) << r.Avisos[0].toStdString();
    EXPECT_EQ(Contar(17), 0);
    EXPECT_EQ(Contar(18), 0);
    EXPECT_EQ(Contar(107, "CALB = 0"), 3);  // the stand-in for the other workstation ran inside the undone note
}

class FormularioAlbaranesReparto : public AlbaranesReparto {
protected:
    void SetUp() override {
        AlbaranesReparto::SetUp();
        if (IsSkipped()) return;
        EstablecerImprimirAlbaran([this](int ano, const QString& ser, int cod, int modelo, int copias, bool valorado,
                                         report::Salida salida, const QString&, const QString&, const QString&) {
            impresos << QString("%1.%2.%3 m%4 c%5 %6 %7")
                            .arg(ano)
                            .arg(ser)
                            .arg(cod)
                            .arg(modelo)
                            .arg(copias)
                            .arg(valorado ? "valorado" : "sin valorar")
                            .arg(salida == report::Salida::Impresora ? "impresora" : "otra");
            return true;
        });
        forma = Abrir<TF127>(127);
        ASSERT_TRUE(forma);
        forma->Ano->SetValor(2024);
        Salir(forma->FechaAlbaran, 20240315);
    }
    std::unique_ptr<TF127> forma;
    QStringList impresos;
};

TEST_P(FormularioAlbaranesReparto, ComprobacionesAntesDeGenerar) {
    EXPECT_EQ(forma->Serie->Valor().toString(), "AL");
    EXPECT_EQ(forma->AlbaranesReparto->Ve(), 1);
    Entrega(20240310, 3, 7, 12, 101, 2);
    struct Caso {
        const char* campo;
        QVariant valor;
        const char* aviso;
    } casos[] = {
        {"Ano", 0, "Introduzca el Año para los Albaranes... / "},
        {"Serie", "", "Introduzca la serie... / "},
        {"FechaAlbaran", 0, "Introduzca la fecha de los Albaranes... / "},
        {"AlbaranesReparto", 0, "Introduzca el tipo de Generación de Albaranes... / "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        avisos.Mensajes.clear();
        TEntrada* e = QString(c.campo) == "Serie" ? forma->Serie : forma->Controles[c.campo];
        const QVariant antes = e->Valor();
        e->SetValor(c.valor);
        forma->Barra1Funcion(1);
        EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8(c.aviso)});
        e->SetValor(antes);
    }
    // A locked month generates nothing.
    avisos.Mensajes.clear();
    Fila(16, {{"COD", 2024}, {"TEL", "************"}});  // every month locked for delivery notes
    forma->AlbaranesReparto->SetVe(2);
    forma->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes.size(), 1);
    EXPECT_EQ(Contar(17), 0);
    // A date of another year is refused as it is left.
    avisos.Mensajes.clear();
    Salir(forma->FechaAlbaran, 20230315);
    EXPECT_EQ(avisos.Mensajes, QStringList{"La Fecha no se encuentra dentro del año indicado / "});
    EXPECT_EQ(forma->FechaAlbaran->Valor().toInt(), 0);
    // A series of invoices is asked for.
    Fila(15, {{"COD", "FA"}, {"TIP", 2}, {"IVA", "*"}});
    avisos.Mensajes.clear();
    avisos.Respuesta = false;
    Salir(forma->Serie, "FA");
    EXPECT_EQ(avisos.Mensajes, QStringList{"La Serie indicada no es de albaranes / ¿Desea Continuar?"});
    EXPECT_EQ(forma->Serie->Valor().toString(), "");
}

TEST_P(FormularioAlbaranesReparto, SegundoNumeroEImpresion) {
    // Numbers 5 and 6 are taken; 4 is typed.
    Fila(17, {{"ANO", 2024}, {"SER", "AL"}, {"COD", 5}, {"CLI", 13}});
    Fila(17, {{"ANO", 2024}, {"SER", "AL"}, {"COD", 6}, {"CLI", 13}});
    EXPECT_EQ(forma->AlbaranInicial->Valor().toInt(), 1);  // proposed before the notes existed
    Salir(forma->AlbaranInicial, 5);
    EXPECT_EQ(avisos.Mensajes, QStringList{"El Albaran ya existe / "}) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(forma->AlbaranInicial->Valor().toInt(), 7);
    Salir(forma->AlbaranInicial, 4);
    Cliente(16, {{"ALBPAN", 2}, {"ALBVAL", "*"}});
    Entrega(20240310, 3, 7, 12, 101, 2);
    Entrega(20240310, 3, 7, 16, 101, 1);
    ParametrosActual().AlbaranValorado = true;
    forma->AlbaranesReparto->SetVe(2);
    forma->ImprimirAlbaran->SetValor("*");
    avisos.Mensajes.clear();
    forma->Barra1Funcion(1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(forma->AlbImprimir, (std::vector<int>{4, 7}));
    EXPECT_EQ(Cabecera(7, {"CLI"}), "CLI=16");
    // 12: its 3 copies, valued; 16: the parameter's 2, its ALBVAL inverts.
    EXPECT_EQ(impresos, (QStringList{"2024.AL.4 m5 c3 valorado impresora", "2024.AL.7 m5 c2 sin valorar impresora"}));
    EXPECT_EQ(forma->AlbaranInicial->Valor().toInt(), 8);
    // Unticked: nothing printed; nothing pending: no note and no message.
    impresos.clear();
    forma->ImprimirAlbaran->SetValor("");
    forma->Barra1Funcion(1);
    EXPECT_TRUE(impresos.isEmpty());
    EXPECT_TRUE(avisos.Mensajes.isEmpty());
}

VKT_MOTORES(AlbaranesReparto);
VKT_MOTORES(FormularioAlbaranesReparto);

}  // namespace
