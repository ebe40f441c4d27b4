/*
 * Builds the deliveries listing from the options and limits on the form. The constructor creates
 * one report design per grouping, and Listado picks one, composes its title and heading lines,
 * adds the filters and starts it with the matching sort order. While the report runs it calls back
 * ListarLinea, which puts captions before group values. The grouping number kept in grupo_ ties
 * together the designs, the sort orders and the captions, so all three must stay in the same
 * sequence.
 */
#include "works/TF126.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/FechasHoras.h"
#include "data/TablasFichero.h"
#include "einvoice/FilasFichero.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Indexed by grupo_ - 1, like Informes. The leading columns are the group levels, so rows of one
// group come out together; the captions in ListarLinea follow the same columns.
const char* const kOrden[] = {"FEC,RUTA,REPAR,CLI,ART", "CLI,FEC,RUTA,REPAR,ART", "ART,FEC,RUTA,REPAR,CLI"};

// Code, a blank and name of record Codigo of a code-and-name file; empty
// when the code is 0 or names no record.
QString CodigoNombre(int Fichero, int Codigo, const QStringList& Claves = {"COD"}, const QVariantList& Valores = {}) {
    if (Codigo == 0) return QString();
    ValoresFila f;
    // A record with a single key is found by Codigo itself. A compound key comes in Valores, and
    // Codigo is then just the number printed: code 7 with the name Norte gives "7 Norte".
    if (!LeerFila(AbrirTablaFichero(Fichero), {"NOM"}, Claves, Valores.isEmpty() ? QVariantList{Codigo} : Valores, f))
        return QString();
    return QString::number(Codigo) + u' ' + TextoDe(f.value("NOM"));
}

}  // namespace

// The subfamily's lookup names the Familia control and both key columns, because a subfamily
// number has meaning only within its family.
const std::vector<CampoFormulario>& TF126::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Agrupado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Agrupación"}.EnPunto(10, 22, 200, 80),
        C{"Estado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Estado"}.EnPunto(10, 48, 140, 80),
        C{"Incluir", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Incluir"}.EnPunto(260, 48, 120, 60),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, vkt::Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 90),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, vkt::Fecha, 8, "A"}.EnPunto(260, 22, 90, 20),
        C{"Ruta", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Ruta", 0, false, {104, "NOM", "COD,NOM"}}
            .EnPunto(10, 48, 50, 90)
            .ConSalida(250),
        C{"Repartidor", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Repartidor", 0, false, {105, "NOM", "COD,NOM"}}
            .EnPunto(10, 74, 50, 90)
            .ConSalida(250),
        C{"Cliente", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(10, 100, 70, 90)
            .ConSalida(250),
        C{"Articulo", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Articulo", 0, false, {9, "NOM", "COD,NOM"}}
            .EnPunto(10, 126, 70, 90)
            .ConSalida(250),
        C{"Familia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Familia", 0, false, {12, "NOM", "COD,NOM"}}
            .EnPunto(10, 152, 50, 90)
            .ConSalida(250),
        C{"Subfamilia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", "SUB,NOM", false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 178, 50, 90)
            .ConSalida(250),
    };
    return t;
}

TF126::TF126(QWidget* padre)
    : TFormularioListado(padre, 126, QStringLiteral("Informe Reparto"), 560, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 80},
                          {"Acotacion", "Acotación", kPaginaAcotacion, 210}},
                         BotonesListado("Visualizar Listado", "Imprimir Listado")) {
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Agrupado = Controles["Agrupado"];
    Estado = Controles["Estado"];
    Incluir = Controles["Incluir"];
    Ruta = Controles.Consulta("Ruta");
    Repartidor = Controles.Consulta("Repartidor");
    Cliente = Controles.Consulta("Cliente");
    Articulo = Controles.Consulta("Articulo");
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    // The position in each list, counted from 1, is the value Ve() gives back; Listado compares
    // against these numbers, so reordering the texts changes what gets filtered.
    Opciones(Agrupado, {"Por Fecha / Ruta / Repartidor", "Por Cliente", "Por Articulo"});
    Opciones(Estado, {"Todos", "Albaranados", "No Albaranados"});
    Opciones(Incluir, {"Todos", "Entregas", "Devoluciones"});
    // The three designs are created in the order of the Agrupado options, since Listado takes
    // Informes[grupo_ - 1]. Each keeps ENT and REC as its sixth and seventh lines, which Listado
    // moves by index.
    NuevoInforme(107, QStringLiteral("Reparto"),
                 {"{1}1{3}1{4}FEC{5}Fecha{7}1{9}4", "{1}1{4}RUTA{5}Ruta{7}20{9}2{13}104{14}NOM{21}1",
                  "{1}1{4}REPAR{5}Repartidor{7}470{9}2{13}105{14}NOM{21}1", "{1}1{4}CLI{5}Cliente{7}1{9}2{13}10{14}NOM",
                  "{1}1{4}ART{5}Articulo{7}400{9}2{13}9{14}NOM", "{1}1{4}ENT{5}Entregado{7}830{8}99{9}3{16}*{25}*",
                  "{1}1{4}REC{5}Recogido{7}940{8}99{9}3{16}*{25}*"});
    NuevoInforme(107, QStringLiteral("Reparto"),
                 {"{1}1{3}1{4}CLI{5}Cliente{7}1{9}2{13}10{14}NOM", "{1}1{4}FEC{5}Fecha{7}1{9}4{21}1",
                  "{1}1{4}RUTA{5}Ruta{7}1{9}2{13}104{14}NOM{22}1",
                  "{1}1{4}REPAR{5}Repartidor{7}300{9}2{13}105{14}NOM{22}1", "{1}1{4}ART{5}Articulo{7}1{9}2{13}9{14}NOM",
                  "{1}1{4}ENT{5}Entregado{7}600{8}99{9}3{16}*{25}*", "{1}1{4}REC{5}Recogido{7}720{8}99{9}3{16}*{25}*"});
    NuevoInforme(107, QStringLiteral("Reparto"),
                 {"{1}1{3}1{4}ART{5}Articulo{7}1{9}2{13}9{14}NOM", "{1}1{4}FEC{5}Fecha{7}1{9}4",
                  "{1}1{4}RUTA{5}Ruta{7}100{9}2{13}104{14}NOM", "{1}1{4}REPAR{5}Repartidor{7}400{9}2{13}105{14}NOM",
                  "{1}1{4}CLI{5}Cliente{7}600{9}2{13}10{14}NOM", "{1}1{4}ENT{5}Entregado{7}830{8}99{9}3{16}*{25}*",
                  "{1}1{4}REC{5}Recogido{7}940{8}99{9}3{16}*{25}*"});
}

void TF126::PrimeraActivacion() {
    Agrupado->SetVe(1);
    Estado->SetVe(1);
    Incluir->SetVe(1);
}

void TF126::Listado(int Funcion) {
    // A value outside 1 to 3 falls back to the first grouping, which keeps the indexes into
    // Informes, kOrden and the captions in range.
    grupo_ = Agrupado->Ve() >= 1 && Agrupado->Ve() <= 3 ? Agrupado->Ve() : 1;
    TInforme& inf = Preparar(*Informes[size_t(grupo_ - 1)]);
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    QString titulo = QStringLiteral("Repartos");
    // A date of 0 counts as an open end: both dates give "Del ... al ...", one alone gives "Desde"
    // or "Hasta", and none leaves the title without a period.
    if (desde != 0 && hasta != 0)
        titulo += QStringLiteral(" Del ") + FechaTexto(desde) + QStringLiteral(" al ") + FechaTexto(hasta);
    else if (desde != 0)
        titulo += QStringLiteral(" Desde ") + FechaTexto(desde);
    else if (hasta != 0)
        titulo += QStringLiteral(" Hasta ") + FechaTexto(hasta);
    const QString ruta = CodigoNombre(104, Ruta->Valor().toInt());
    if (!ruta.isEmpty()) titulo += QStringLiteral(" - Ruta: ") + ruta;
    // The deliverer's caption goes after the route's in the title.
    const QString repartidor = CodigoNombre(105, Repartidor->Valor().toInt());
    if (!repartidor.isEmpty()) titulo += QStringLiteral(" - Repartidor: ") + repartidor;
    inf.Titulo = inf.Nombre = titulo;
    const QString cliente = CodigoNombre(10, Cliente->Valor().toInt());
    if (!cliente.isEmpty()) inf.Linea1 = QStringLiteral("Cliente: ") + cliente;
    const int articulo = Articulo->Valor().toInt(), familia = Familia->Valor().toInt(),
              subfamilia = Subfamilia->Valor().toInt();
    // An article takes precedence over the family. When its code has no record, neither heading
    // appears, yet the filter on ART below still applies.
    const QString nombreArticulo = CodigoNombre(9, articulo);
    if (!nombreArticulo.isEmpty()) {
        inf.Linea2 = QStringLiteral("Articulo: ") + nombreArticulo;
    } else if (articulo == 0) {
        const QString f = CodigoNombre(12, familia);
        if (!f.isEmpty()) {
            inf.Linea2 = QStringLiteral("Familia: ") + f;
            // Looked up by family and subfamily together, and only when the family was found.
            const QString s = CodigoNombre(13, subfamilia, {"FAM", "SUB"}, {familia, subfamilia});
            if (!s.isEmpty()) inf.Linea3 = QStringLiteral("SubFamilia: ") + s;
        }
    }
    CondicionNumero(inf.Filtrado, "FEC", ">=", desde);
    CondicionNumero(inf.Filtrado, "FEC", "<=", hasta);
    CondicionNumero(inf.Filtrado, "RUTA", "=", Ruta->Valor().toInt());
    CondicionNumero(inf.Filtrado, "REPAR", "=", Repartidor->Valor().toInt());
    CondicionNumero(inf.Filtrado, "CLI", "=", Cliente->Valor().toInt());
    // Follows the same precedence as the headings: with an article the family is ignored, and a
    // subfamily without a family filters nothing.
    if (articulo != 0) {
        CondicionNumero(inf.Filtrado, "ART", "=", articulo);
    } else if (familia != 0) {
        CondicionNumero(inf.Filtrado, "FAM_9_ART", "=", familia);
        CondicionNumero(inf.Filtrado, "SUBFAM_9_ART", "=", subfamilia);
    }
    static const char* const estados[] = {"Todos", "Albaranados", "No Albaranados"};
    const int estado = Estado->Ve() >= 1 && Estado->Ve() <= 3 ? Estado->Ve() : 1;
    if (estado == 2) inf.Filtrado << QStringLiteral("CALB>0");
    // Both tests are needed, because in SQL a null CALB is not equal to 0 and such rows would
    // otherwise be missing from the listing.
    if (estado == 3) inf.Filtrado << QStringLiteral("(CALB=0 OR CALB IS NULL)");
    inf.Linea4 = QString::fromLatin1(estados[estado - 1]);
    // Design lines 5 and 6 hold ENT and REC in every grouping.
    if (Incluir->Ve() == 2) {
        // Rows that hold both quantities still qualify. Mark 7 is the horizontal position in the
        // designs: REC goes to 2000, far past the last column at 940, and ENT takes the place REC
        // had, which is 720 in the customer grouping and 940 in the other two.
        inf.Filtrado << QStringLiteral("ENT<>0");
        inf.PonerMarca(6, 7, QStringLiteral("2000"));
        inf.PonerMarca(5, 7, grupo_ == 2 ? QStringLiteral("720") : QStringLiteral("940"));
    } else if (Incluir->Ve() == 3) {
        // Here ENT is the one sent to 2000; REC already stands in the last position and needs no
        // move.
        inf.Filtrado << QStringLiteral("REC<>0");
        inf.PonerMarca(5, 7, QStringLiteral("2000"));
    }
    // Set before Listar, which produces the lines. The handler reads grupo_, so that must already
    // hold the grouping being listed.
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListarLinea(s, v); };
    inf.Listar(Funcion, QString::fromLatin1(kOrden[grupo_ - 1]));
}

void TF126::ListarLinea(report::TCelda& Sender, QString& Valor) {
    static const char* const captions[3][4] = {{"Fecha: ", "Ruta: ", "Repartidor: ", nullptr},
                                               {"Cliente: ", "Fecha: ", "Ruta: ", "Repartidor: "},
                                               {"Artículo: ", nullptr, nullptr, nullptr}};
    // Tag serves as the heading level, 1 to 4; cells with any other tag keep their text.
    if (Sender.Tag < 1 || Sender.Tag > 4) return;
    // A null caption leaves the value alone. With grouping 2 and tag 3 the lookup is
    // captions[1][2], so the route is preceded by "Ruta: "; grouping 3 has a caption for its first
    // level only.
    if (const char* c = captions[grupo_ - 1][Sender.Tag - 1]) Valor = Prefijo(QString::fromUtf8(c)) + Valor;
}

}  // namespace vkt
