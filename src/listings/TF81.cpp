/*
 * Lists delivery-note lines by date, family, customer and a text in the description, reading file
 * 18 directly through the report, with no work table. Listado turns the selection into report
 * filters and stores the text and the memo setting. While printing, ChequeoLinea decides on each
 * line and composes the note number, which ListarLinea then puts in the first column. The check
 * must run before the cells of its line, because the number is passed through the member Albaran.
 */
#include "listings/TF81.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {
using C = CampoFormulario;
}

// Each name is the key used by the constructor to find its control. The list is built once and
// shared by later forms.
const std::vector<CampoFormulario>& TF81::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 150),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(300, 22, 90, 20),
        C{"Familia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Familia", 0, false, {12, "NOM", "COD(45),NOM(350)"}}
            .EnPunto(10, 48, 50, 150)
            .ConSalida(300),
        C{"Cliente", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Cliente", 0, false,
          {10, "NOMCOM", "COD(80),NOMCOM(280),NOM(280),NIF(150)"}}
            .EnPunto(10, 74, 80, 150)
            .ConSalida(300),
        C{"Descripcion", "", 0, kPaginaAcotacion, TeEdit, Texto, 50, "Descripción del producto"}
            .EnPunto(10, 100, 350, 150),
    };
    return t;
}

TF81::TF81(QWidget* padre)
    : TFormularioListado(padre, 81, QStringLiteral("Informe de Productos en Albaranes"), 560, Campos(),
                         {{"Acotaciones", "Acotaciones", kPaginaAcotacion, 134}},
                         BotonesListado("Visualizar informe", "Imprimir informe")) {
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Descripcion = Controles["Descripcion"];
    Familia = Controles.Consulta("Familia");
    Cliente = Controles.Consulta("Cliente");
    FechaInicial->setToolTip(QStringLiteral("Fecha Inicial"));
    FechaFinal->setToolTip(QStringLiteral("Fecha Final"));
    Familia->setToolTip(QStringLiteral("Familia"));
    Cliente->setToolTip(QStringLiteral("Cliente"));
    Descripcion->setToolTip(QString::fromUtf8("Descripción producto"));
    // Series, number and line lie off the page at 2000. They stay in the design because
    // ChequeoLinea reads them to compose the note number and to find the memo.
    NuevoInforme(18, QStringLiteral("Informe de Productos en Albaranes"),
                 {"{1}1{4}ANO{5}Albarán{7}1{9}2", "{1}1{4}SER{7}2000{9}1", "{1}1{4}COD{7}2000{9}2",
                  "{1}1{4}LIN{7}2000{9}2", "{1}1{4}FEC{5}Fecha{7}200{9}4", "{1}1{4}ART{5}Artículo{7}300{9}2",
                  "{1}1{4}DES{5}Descripción{7}390{9}1", "{1}1{4}CAN{5}Unidades{7}660{8}99{9}3",
                  "{1}1{4}PRENET{5}Precio{7}770{8}99{9}14", "{1}1{4}PORDTO{5}% Dto.{7}880{8}99{9}15",
                  "{1}1{4}TOT{5}Total{7}940{8}99{9}14"},
                 false, 8);
}

void TF81::Listado(int Funcion) {
    TInforme& inf = Preparar(*Informes[0], QStringLiteral("Informe de Texto Producto en Albaranes"));
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    if (desde != 0) inf.Linea1 = QStringLiteral("De ") + FechaTexto(desde) + u' ';
    if (hasta != 0) inf.Linea1 += QStringLiteral("A ") + FechaTexto(hasta);
    // The dates go to the filter as yyyymmdd numbers, which compare in calendar order.
    CondicionNumero(inf.Filtrado, "FEC", ">=", desde);
    CondicionNumero(inf.Filtrado, "FEC", "<=", hasta);
    // Heading text for a selected code, such as "Familia: 7 Bebidas". If the record cannot be read
    // the name stays empty and the code is still shown.
    auto linea = [](const QString& prefijo, int fichero, const char* campo, int codigo) {
        QVariant nombre;
        if (LeerRegistro1(fichero, codigo)) LeerCampoFichero(fichero, QString::fromLatin1(campo), nombre);
        return prefijo + QString::number(codigo) + u' ' + nombre.toString().trimmed();
    };
    // Zero means no family was chosen: neither heading nor condition is added. The customer below
    // works the same way.
    if (const int familia = Familia->Valor().toInt(); familia != 0) {
        inf.Linea2 = linea(QStringLiteral("Familia: "), 12, "NOM", familia);
        CondicionNumero(inf.Filtrado, "FAM_9_ART", "=", familia);
    }
    if (const int cliente = Cliente->Valor().toInt(); cliente != 0) {
        inf.Linea3 = linea(QStringLiteral("Cliente: "), 10, "NOMCOM", cliente);
        CondicionNumero(inf.Filtrado, "CLI", "=", cliente);
    }
    // The text is searched for as typed: its "%", "_" and apostrophes are
    // plain characters and its case counts, whatever the engine.
    texto_ = Descripcion->Valor().toString();
    memo_ = ParametrosActual().VentasConMemo;
    // With memo descriptions the text lies in another field, so DES must not narrow the query;
    // each line is then judged in ChequeoLinea alone. Both members are set before Listar, as the
    // handlers read them during printing.
    if (!texto_.isEmpty() && !memo_) CondicionContiene(inf.Filtrado, "DES", texto_);
    inf.OnChequeoLinea = [this](bool& s) { ChequeoLinea(s); };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListarLinea(s, v); };
    // This order keeps the lines of one delivery note together.
    inf.Listar(Funcion, QStringLiteral("ANO,SER,COD"));
}

void TF81::ChequeoLinea(bool& SiImprime) {
    SiImprime = true;
    TInforme& inf = *InformeTratar;
    const QVariant ano = inf.CampoInforme(QStringLiteral("ANO")), cod = inf.CampoInforme(QStringLiteral("COD"));
    const QString ser = inf.CampoInforme(QStringLiteral("SER")).toString().trimmed();
    // Composed before any return, so it is ready for every line that prints: 2024/A/15, or
    // 2024//15 with a blank series.
    Albaran = ano.toString() + u'/' + ser + u'/' + cod.toString();
    if (texto_.isEmpty()) return;
    if (!memo_) {
        // Tested again although the query was already filtered on DES, since this comparison
        // decides on case and on characters taken literally.
        SiImprime = Contiene(inf.CampoInforme(QStringLiteral("DES")).toString(), texto_);
        return;
    }
    // Stays empty if the record is not found, and the line is then left out, because the search
    // text is not empty at this point.
    QString memo;
    // The memo belongs to a single line, so all four key parts are needed: year, series, number
    // and line.
    if (LeerRegistro4(18, ano, ser, cod, inf.CampoInforme(QStringLiteral("LIN"))))
        LeerCampoMemo(18, QStringLiteral("DESEXT"), memo);
    SiImprime = Contiene(memo, texto_);
}

void TF81::ListarLinea(report::TCelda& Sender, QString& Valor) {
    // The leading apostrophe makes a spreadsheet keep the number as text; without it, 2024/1/15
    // could be taken for a date.
    if (Sender.Tag == 1) Valor = SiExcel ? u'\'' + Albaran : Albaran;
}

}  // namespace vkt
