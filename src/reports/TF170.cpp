/*
 * Totals the issued or received invoices of a period per party or tax id, split by calendar
 * quarter, and prints them. While the form is filled in, change handlers keep the title, the
 * visible party field and the series in step with the choices. Listado then reads the invoices
 * sorted by the grouping key, gathers consecutive rows with an equal key in one TGrupoFactura and
 * writes it to a working table when the key changes. The report runs over that table, so the
 * query's sort and the table's key have to agree with the grouping.
 */
#include "reports/TF170.h"

#include <QChar>
#include <QDate>
#include <cmath>
#include <optional>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {

using C = CampoFormulario;

const QChar kSep(0x00FF);

// Packs the date as yyyymmdd, so that numeric order is date order: 5 March 2024 gives 20240000 +
// 300 + 5 = 20240305.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

QString Decimal(double x) { return QString::number(x, 'g', 17); }

QString TextoCampo(const db::TDataSet& d, const QString& campo) {
    QVariant v{QString()};
    ValorCampoDataSet(d, campo, v);
    return v.toString().trimmed();
}

double Real(const db::TDataSet& d, const QString& campo) {
    QVariant v{0.0};
    ValorCampoDataSet(d, campo, v);
    return v.toDouble();
}

// The closing of a title by invoice type, issued and received.
const char* const kTiposEmitidas[] = {". Operaciones interiores",
                                      ". Ent. intracomunitarias (Bienes)",
                                      ". Exportaciones",
                                      ". Bienes de inversión",
                                      ". Certificaciones",
                                      ". Inversión sujeto pasivo",
                                      ". Ent. intracomunitarias (Servicios)",
                                      ". Adq. intracomunitarias (Bienes)",
                                      ". Adq. intracomunitarias (Servicios)",
                                      ". Modificación de bases"};
// The type code is the position plus one, as in the list above, but the lists differ in meaning
// and length: code 3 is exports there and imports here. ComponerTitulo has the lengths 10 and 12
// written into its range checks, so a new entry needs the check changed too.
const char* const kTiposRecibidas[] = {". Operaciones interiores",
                                       ". Adq. intracomunitarias (Bienes)",
                                       ". Importaciones",
                                       ". Bienes de inversión",
                                       ". Certificaciones",
                                       ". Inversión sujeto pasivo",
                                       ". Adq. intracomunitarias (Servicios)",
                                       ". Adq. intracomunitarias (B.Inversión)",
                                       ". Importaciones (B.Inversión)",
                                       ". No incluir en declaración de I.V.A.",
                                       ". Compensación R.E.A.G.P.",
                                       ". Rectificación de deducciones"};

// The constructor fills the type field from this option table and TipoFacturaElegido searches it,
// so both have to use the same number.
constexpr int kTablaTipos = 4;

}  // namespace

// ---- TGrupoFactura ----

void TGrupoFactura::AsignarDatos(int nCodigo, const QString& sNombre, const QString& sNIF) {
    Reiniciar();
    FCodigo = nCodigo;
    FNombre = sNombre;
    FNIF = sNIF;
}

void TGrupoFactura::Reiniciar() {
    FCodigo = -1;
    FNombre.clear();
    FNIF.clear();
    FT1 = FT2 = FT3 = FT4 = 0;
}

void TGrupoFactura::Add(int nFecha, double rImporte) {
    // Dropping the day and then the year leaves the month: 20240515 / 100 = 202405, and 202405 %
    // 100 = 5, which goes to FT2.
    const int mes = (nFecha / 100) % 100;
    if (mes >= 1 && mes <= 3) FT1 += rImporte;
    else if (mes >= 4 && mes <= 6) FT2 += rImporte;
    else if (mes >= 7 && mes <= 9) FT3 += rImporte;
    else if (mes >= 10 && mes <= 12) FT4 += rImporte;
}

QString TGrupoFactura::AsString(bool bConCodigo, bool bConNIF) const {
    // The order is fixed, because Listado pairs the items with field names by position: name at 0,
    // sum at 1, quarters at 2 to 5, and the optional items from 6 on.
    QStringList v{FNombre, Decimal(SumaTrimestres()), Decimal(FT1), Decimal(FT2), Decimal(FT3), Decimal(FT4)};
    if (bConCodigo) v << QString::number(FCodigo);
    if (bConNIF) v << FNIF;
    return v.join(kSep);
}

// ---- the form ----

const std::vector<CampoFormulario>& TF170::Campos() {
    // Built once, on the first call. Cliente and Proveedor take the same place on the form because
    // TipoFacturasSalidaconCambio shows one and hides the other. The constructor looks the fields
    // up by these names, so a rename has to be made in both places.
    static const std::vector<CampoFormulario> t = {
        C{"GrupoFacturas", "", 0, kPaginaOpciones, TeOpciones, Entero, 2, "Tipo de factura"}.EnPunto(10, 22, 260, 110),
        C{"CIF", "", 0, kPaginaOpciones, TeEdit, NIF, 14, "N.I.F."}.EnPunto(10, 48, 110, 110),
        C{"Importe", "", 0, kPaginaOpciones, TeEdit, vkt::Importe, 0, "Importe superior a"}.EnPunto(10, 74, 100, 110),
        C{"Cliente", "", 0, kPaginaOpciones, TeEdit, Entero, 6, "Cliente", 0, false,
          {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(10, 100, 70, 110)
            .ConSalida(190),
        C{"Proveedor", "", 0, kPaginaOpciones, TeEdit, Entero, 6, "Proveedor", 0, false,
          {11, "NOM", "COD(70),NOM(280),NOMCOM(270),NIF(100)"}}
            .EnPunto(10, 100, 70, 110)
            .ConSalida(190),
        C{"FechaListado", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha listado"}.EnPunto(10, 22, 90, 110),
        C{"TituloListado", "", 0, kPaginaAcotacion, TeEdit, Texto, 80, "Título"}.EnPunto(10, 48, 300, 110),
        C{"ConIVA", "", 0, kPaginaAcotacion, TeCheck, Texto, 1, "Incluir I.V.A."}.EnPunto(10, 74, 140),
        C{"AgruparNIF", "", 0, kPaginaAcotacion, TeCheck, Texto, 1, "Agrupar por N.I.F."}.EnPunto(180, 74, 160),
        C{"FechaInicial", "", 0, kPaginaSeleccion, TeFechaCalendar, Fecha, 8, "  Fecha inicial"}.EnPunto(10, 22, 90, 110),
        C{"Fechafinal", "", 0, kPaginaSeleccion, TeFechaCalendar, Fecha, 8, "   Fecha final"}.EnPunto(240, 22, 90, 80),
        C{"TipoFacturas", "", 0, kPaginaSeleccion, TeOpciones, Entero, 1, "Tipo de Facturas"}.EnPunto(10, 48, 120, 110),
        C{"Ordenacion", "", 0, kPaginaSeleccion, TeOpciones, Entero, 1, "Ordenación"}.EnPunto(240, 48, 100, 80),
        C{"Serie", "", 0, kPaginaSeleccion, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD,NOM(260)"}}
            .EnPunto(10, 74, 50, 110)
            .ConSalida(210),
    };
    return t;
}

TF170::TF170(QWidget* padre)
    : TFormularioListado(padre, 170, QStringLiteral("Listado de Facturación"), 460, Campos(),
                         {{"Filtrado", "Filtrado de Datos", kPaginaOpciones, 132},
                          {"Configuracion", "Configuración del Informe", kPaginaAcotacion, 106},
                          {"Datos", "Datos del Informe", kPaginaSeleccion, 106}},
                         BotonesListado("Listado por Pantalla", "Listado por Impresora")) {
    GrupoFacturas = Controles["GrupoFacturas"];
    CIF = Controles["CIF"];
    Importe = Controles["Importe"];
    FechaListado = Controles["FechaListado"];
    TituloListado = Controles["TituloListado"];
    ConIVA = Controles["ConIVA"];
    AgruparNIF = Controles["AgruparNIF"];
    FechaInicial = Controles["FechaInicial"];
    Fechafinal = Controles["Fechafinal"];
    TipoFacturas = Controles["TipoFacturas"];
    Ordenacion = Controles["Ordenacion"];
    Cliente = Controles.Consulta("Cliente");
    Proveedor = Controles.Consulta("Proveedor");
    Serie = Controles.Consulta("Serie");
    // The invoice types of a series come from the installation's option lists.
    GrupoFacturas->TabladeOpciones = kTablaTipos;
    GrupoFacturas->EntradaenCombo();
    // The order of the texts fixes the values of Ve, counted from 1: 2 means received invoices,
    // and the four orderings match the positions of kOrden in Listado.
    Opciones(TipoFacturas, {"Expedidas", "Recibidas"});
    Opciones(Ordenacion, {QStringLiteral("Código"), "Nombre", "N.I.F.", "Importe"});
    Serie->SQLGrid = QStringLiteral("TIP=2");
    Serie->setToolTip(QStringLiteral("Serie Albaran"));
    // The columns name fields of the working table that Listado builds. The first caption is
    // provisional: Listado sets it to Cliente or Proveedor on each run.
    TInforme& inf = NuevoInforme(0, QStringLiteral("Listado de facturación"),
                                 {"{1}1{4}COD{5}Cliente{7}1{9}2", "{1}1{4}NOM{7}100{9}1", "{1}1{4}CIF{5}C.I.F.{7}400{9}1",
                                  "{1}1{4}IMP1{5}1T{7}500{9}14", "{1}1{4}IMP2{5}2T{7}610{9}14",
                                  "{1}1{4}IMP3{5}3T{7}720{9}14", "{1}1{4}IMP4{5}4T{7}830{9}14",
                                  "{1}1{4}IMP{5}Importe{7}950{9}14{25}*"},
                                 false, 7);
    inf.DobleCabecera = true;
    GrupoFacturas->OnSalidaconCambio = [this](QObject*) { ComponerTitulo(); };
    TipoFacturas->OnSalidaconCambio = [this](QObject*) { TipoFacturasSalidaconCambio(); };
    Serie->OnSalidaconCambio = [this](QObject*) { SerieChange(); };
}

void TF170::PrimeraActivacion() {
    // The starting choices are issued invoices, order by code, no invoice type and grouping by tax
    // id. The closing call derives the title and the visible party field from them, so it has to
    // stay last.
    TipoFacturas->SetVe(1);
    Ordenacion->SetVe(1);
    GrupoFacturas->SetVe(0);
    AgruparNIF->SetValor(QStringLiteral("*"));
    FechaListado->SetValor(Hoy());
    TipoFacturasSalidaconCambio();
}

int TF170::TipoFacturaElegido() const {
    // The list shows only the table's non-empty texts: the n-th of them
    // stands for its own place in the table.
    const int ve = GrupoFacturas->Ve();
    if (ve <= 0) return 0;
    const TAplicacion* app = ObtenerAplicacion();
    if (!app) return ve;
    const auto& lista = app->Opciones[kTablaTipos];
    int visto = 0;
    // Entry 0 is skipped and the search ends at code 24 or at the end of the list. visto grows
    // only on non-empty texts, because the test for emptiness comes first. With texts at 1, 3 and
    // 4 and entry 2 empty, the second choice reaches visto = 2 at k = 3 and returns 3.
    for (int k = 1; k <= 24 && k < int(lista.size()); ++k)
        if (!lista[size_t(k)].isEmpty() && ++visto == ve) return k;
    return ve;
}

void TF170::ComponerTitulo() {
    // The title is rebuilt from its base, so text typed by hand is replaced. Received invoices of
    // type 3 give "Listado de facturación. Importaciones"; a type outside the list in use adds
    // nothing.
    QString t = QStringLiteral("Listado de facturación");
    const int tipo = TipoFacturaElegido();
    if (TipoFacturas->Ve() == 2) {
        if (tipo >= 1 && tipo <= 12) t += QString::fromUtf8(kTiposRecibidas[tipo - 1]);
    } else if (tipo >= 1 && tipo <= 10) {
        t += QString::fromUtf8(kTiposEmitidas[tipo - 1]);
    }
    TituloListado->SetValor(t);
}

void TF170::TipoFacturasSalidaconCambio() {
    ComponerTitulo();
    // A number typed in the field that gets hidden stays there, but Listado reads just the field
    // of the chosen direction. With no direction chosen Ve is 0 and the customer field shows.
    Cliente->setVisible(TipoFacturas->Ve() <= 1);
    Proveedor->setVisible(TipoFacturas->Ve() == 2);
}

void TF170::SerieChange() {
    const QString serie = Serie->Valor().toString().trimmed();
    // An empty or unknown series raises no question. The record has to be read first, since
    // LeerCampoFichero below is given no key.
    if (serie.isEmpty() || !LeerRegistro1(15, serie)) return;
    QVariant tip{0};
    LeerCampoFichero(15, QStringLiteral("TIP"), tip);
    if (tip.toInt() == 2) return;
    if (!Confirmar(QStringLiteral("La Serie Indicada no es de Tipo Facturas"), QStringLiteral("¿Desea Continuar?"), false)) {
        Serie->SetValor(QString());
        Serie->setFocus();
    }
}

bool TF170::ComprobarDatos() {
    // Both checks run even when the first one fails, so two warnings can follow each other before
    // Listado gives up.
    bool parar = false;
    if (FechaInicial->Valor().toInt() == 0 || Fechafinal->Valor().toInt() == 0) {
        MostrarAviso(QStringLiteral("Debe indicar las fechas de inicio y final para generar el listado"), QString());
        parar = true;
    }
    if (TipoFacturas->Ve() == 0) {
        MostrarAviso(QStringLiteral("Debe indicar el tipo de factura para generar el listado"), QString());
        parar = true;
    }
    return parar;
}

void TF170::Listado(int Funcion) {
    if (ComprobarDatos()) return;
    const bool emitidas = TipoFacturas->Ve() != 2;
    const bool porNIF = AgruparNIF->Valor().toString() == QLatin1String("*");
    const bool conIVA = ConIVA->Valor().toString() == QLatin1String("*");
    const int fichero = emitidas ? 19 : 35;
    const QString numero = emitidas ? QStringLiteral("CLI") : QStringLiteral("PRO");
    const QString nombre = emitidas ? QStringLiteral("NOM") : QStringLiteral("NOM_11_PRO");
    const QString nif = emitidas ? QStringLiteral("NIF") : QStringLiteral("NIF_11_PRO");
    const QString importe = conIVA ? QStringLiteral("TOT") : emitidas ? QStringLiteral("TOTBAS") : QStringLiteral("BASIVA");

    // Keyed by tax id and number: the parties without a tax id keep a row
    // each, under their own number.
    db::TTablaMemoria& tabla =
        TablaTrabajo(QStringLiteral("Informe170"),
                     porNIF ? QStringLiteral("S14_CIF*,I_COD*,S40_NOM,R_IMP,R_IMP1,R_IMP2,R_IMP3,R_IMP4")
                            : QStringLiteral("I_COD*,S14_CIF,S40_NOM,R_IMP,R_IMP1,R_IMP2,R_IMP3,R_IMP4"));

    // Deleted invoices and the series kept apart from the books never count.
    QStringList c{QStringLiteral("(BOR IS NULL OR BOR<>'*')"), QStringLiteral("(DOB_15_SER IS NULL OR DOB_15_SER<>'*')")};
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", Fechafinal->Valor().toInt());
    CondicionNumero(c, "TIPFAC_15_SER", "=", TipoFacturaElegido());
    CondicionCadena(c, "SER", Serie->Valor().toString());
    if (emitidas) CondicionNumero(c, "CLI", "=", Cliente->Valor().toInt());
    else CondicionNumero(c, "PRO", "=", Proveedor->Valor().toInt());
    CondicionCadena(c, nif, CIF->Valor().toString());

    const double minimo = Importe->Valor().toDouble();
    std::optional<TGrupoFactura> grupo;
    // Writes the open group as one row and closes it. Without an open group, as before the first
    // row or after an empty query, it does nothing.
    auto cerrar = [&] {
        if (!grupo) return;
        // A minimum of 0 lists all groups. Otherwise the comparison is strict and ignores the
        // sign: with 1000, a sum of -1200 is listed and one of exactly 1000 is not.
        if (minimo == 0 || std::abs(grupo->SumaTrimestres()) > minimo) {
            // The two flags are opposites, so the list has seven items, one for each name in
            // campos. The seventh fills the field not set just below: COD when grouping by tax id,
            // CIF otherwise.
            const QStringList v = grupo->AsString(porNIF, !porNIF).split(kSep);
            tabla.Append();
            if (porNIF) tabla.SetValor(QStringLiteral("CIF"), grupo->FNIF);
            else tabla.SetValor(QStringLiteral("COD"), grupo->FCodigo);
            const QStringList campos{QStringLiteral("NOM"), QStringLiteral("IMP"),  QStringLiteral("IMP1"),
                                     QStringLiteral("IMP2"), QStringLiteral("IMP3"), QStringLiteral("IMP4"),
                                     porNIF ? QStringLiteral("COD") : QStringLiteral("CIF")};
            for (int i = 0; i < campos.size() && i < v.size(); ++i)
                tabla.SetValor(campos[i], i >= 1 && i <= 5 ? QVariant(v[i].toDouble()) : QVariant(v[i]));
            tabla.Post();
        }
        grupo.reset();
    };

    AbrirCalculo(QStringLiteral("Leyendo datos de facturacion"));
    // The sort has to follow the grouping key, since a group ends when the key changes. With the
    // rows of one party scattered, it would be closed early and get several rows with partial
    // sums.
    auto d = AbrirConsultaFichero(fichero, porNIF ? nif + u',' + numero : numero,
                                  QStringList{QStringLiteral("FEC"), numero, nombre, nif, QStringLiteral("TOT"), importe,
                                              QStringLiteral("TIPFAC_15_SER")}
                                      .join(u','),
                                  UnirCondiciones(c));
    QString actual = QStringLiteral("-1");
    bool seguir = true;
    for (; d && !d->Eof(); d->Next()) {
        const int codigo = int(Real(*d, numero));
        const QString n = TextoCampo(*d, nif);
        // A false result stops the reading. The open group stays unwritten, as its sums are
        // partial, and the method ends without a report.
        if (!Avanzar(QString::number(codigo) + u' ' + TextoCampo(*d, nombre))) {
            seguir = false;
            break;
        }
        // A party without a tax id gets the character 1 followed by its number as key, so numbers
        // 12 and 15 stay apart and number 12 cannot be mistaken for a tax id that reads 12.
        const QString valor = !porNIF ? QString::number(codigo) : !n.isEmpty() ? n : QStringLiteral("\x01") + QString::number(codigo);
        if (valor != actual) {
            cerrar();
            // The group keeps the number and name of its first row; among parties sharing a tax id
            // that is the lowest number, because of the sort.
            grupo.emplace(codigo, TextoCampo(*d, nombre), n);
            actual = valor;
        }
        grupo->Add(int(Real(*d, QStringLiteral("FEC"))), Real(*d, importe));
    }
    CerrarConsulta(d);
    // The loop writes a group when the next one begins, so the last one has to be closed here.
    if (seguir) cerrar();
    CerrarCalculo();
    if (!seguir) return;

    TInforme& inf = Preparar(*Informes[0]);
    inf.TextoDobleCabecera = QString(118, u' ') + QStringLiteral("----------------------- Datos Trimestrales -----------------------");
    const int fecha = FechaListado->Valor().toInt();
    inf.Fecha = fecha != 0 ? FechaTexto(fecha) : QString(8, u' ');
    inf.Titulo = TituloListado->Valor().toString();
    inf.Asunto = inf.Titulo;
    inf.Linea1 = emitidas ? QStringLiteral("Facturas Expedidas") : QStringLiteral("Facturas Recibidas");
    inf.AsignarTitulo(0, emitidas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"));
    inf.Linea2 = QStringLiteral("Del ") + FechaTexto(FechaInicial->Valor().toInt()) + QStringLiteral(" al ") +
                 FechaTexto(Fechafinal->Valor().toInt());
    inf.Linea3 = conIVA ? QStringLiteral("Importes con I.V.A.") : QStringLiteral("Importes sin I.V.A.");
    inf.FicheroDataSet = &tabla;
    static const char* const kOrden[] = {"COD", "NOM", "CIF", "IMP"};
    const int o = Ordenacion->Ve();
    // The choice counts from 1 and kOrden from 0, so 3 gives CIF. A value outside 1 to 4 falls
    // back to COD.
    inf.Listar(Funcion, QString::fromLatin1(kOrden[o >= 1 && o <= 4 ? o - 1 : 0]));
}

}  // namespace vkt
