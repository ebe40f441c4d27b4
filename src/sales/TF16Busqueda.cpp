// TF16: the invoice search and the copy of another invoice (F6, F8), the
// previous and next invoice (F9, F11), F12 on the article, the receipts page
// and the batches of a line that came from a delivery note.
#include "recordbar/Barra.h"

#include <QDate>
#include <optional>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Dialogos.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/TF16.h"
#include "sales/TF16Comun.h"

namespace vkt {

namespace {

// Pages of the notebook count from 0, so the receipts are the fourth page, next to the analytic
// one, which ConstruirAnalitica takes as 2.
constexpr int kPaginaCobros = 3;
// The receipts grid on its page.
constexpr int kArribaCobros = 16, kIzquierdaCobros = 10, kAnchoCobros = 870, kAltoCobros = 300;

// A row counts while its BOR field holds no text; CargarCobros skips the rest.
bool Vivo(const QVariant& bor) { return TextoDe(bor).isEmpty(); }

QString FechaTexto(int f) {
    return f == 0 ? QString() : QDate(f / 10000, f / 100 % 100, f % 100).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// Builds two hidden lookups and the receipts grid. The lookups get no data here: BusquedaFacturas
// is filled by its button handler and VerLotes by VerDetalleLotes, each from a memory table that
// lives for one use.
void TF16::ConstruirBusqueda() {
    BusquedaFacturas = new TEntradaConsulta(this);
    BusquedaFacturas->setObjectName(QStringLiteral("BusquedaFacturas"));
    BusquedaFacturas->SetTitulo(QStringLiteral("Busqueda"));
    // The lookup gives back one value, while an invoice needs year, series and number. The row
    // number LIN stands for all three, and BusquedaFacturasExit hands it on together with the
    // table.
    BusquedaFacturas->CampoEntrada1 = QStringLiteral("LIN");
    BusquedaFacturas->CamposGrid = QStringLiteral(
        "LIN(1),ANO(40/Año),SER(60/Serie),COD(70/Nº Factura),FEC(75/Fecha),CLI(210/Cliente),OBRA(190/Obra),TOT(80/Total)");
    // Pairs of column position, counted from 0, and format: 4 is FEC and 7 is TOT in the list
    // above. Adding or moving a column there means renumbering here.
    BusquedaFacturas->FormatosGrid = QStringLiteral("4,F,7,M1");
    BusquedaFacturas->OnPulsaBoton = [this](QObject*) { BusquedaFacturasPulsaBoton(); };
    BusquedaFacturas->setVisible(false);
    VerLotes = new TEntradaConsulta(this);
    VerLotes->setObjectName(QStringLiteral("VerLotes"));
    VerLotes->SetTitulo(QStringLiteral("Lotes"));
    VerLotes->CampoEntrada1 = QStringLiteral("LOTE");
    VerLotes->setVisible(false);

    // Unnamed: every open invoices window has its own receipts list.
    FicCobros = CrearTablaMemoria(QString(),
                                  QStringLiteral("I_LIN*,I_COD,I_FVTO,I_FPAG,S40_BAN,R_TOT,S15_EST,S100_OBS,I_REM,"
                                                 "I_ANOLIQ,I_CODLIQ"));
    FicCobros->CrearTabla();
    Tabla2 = new TTabla(Cuaderno->widget(kPaginaCobros));
    Tabla2->setObjectName(QStringLiteral("Tabla2"));
    for (auto [campo, titulo, ancho] :
         {std::tuple{"COD", "Nº Recibo", 70}, {"FVTO", "Vencimiento", 80}, {"FPAG", "Fecha Pago", 80},
          {"BAN", "Banco", 170}, {"TOT", "Importe", 80}, {"EST", "Estado", 80}, {"OBS", "Observaciones", 220},
          {"REM", "Remesa", 55}})
        Tabla2->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    // Positions count from 0 in the order of the columns added above: 1 is FVTO, 2 is FPAG and 4
    // is TOT.
    Tabla2->Columnas = QStringLiteral("1,F,2,F,4,M");
    Tabla2->setFixedSize(kAnchoCobros, kAltoCobros);
    ApilarFilas(Cuaderno->widget(kPaginaCobros), {{kArribaCobros, {Tabla2}, kIzquierdaCobros}});
    Tabla2->AplicarEstilo(Barra1->ColorGrid);
    for (TColumn& c : Tabla2->Columns()) c.ColorTitulo = Barra1->ColorGridOrden;
    // The grid keeps a plain pointer to this table, so CargarCobros empties and refills the same
    // table and does not create another.
    Tabla2->SetDataSet(FicCobros.get());
}

// Returns true when the key was dealt with, which includes a question answered with no; false only
// for a key that is not listed here.
bool TF16::FuncionBusqueda(int Funcion) {
    // The key on screen is read before any field changes, because 9 and 11 step from this invoice.
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    switch (Funcion) {
    case 3: Barra1->NuevoMaestro(); return true;
    case 6:
        if ((Barra1->HayModificacion || Barra2->HayModificacion) &&
            !ui::Avisos().Confirmar(QString::fromUtf8("El registro se ha modificado pero no se ha realizado la grabación"),
                                    QStringLiteral("Desea Continuar"), false))
            return true;
        BuscarFacturas();
        return true;
    case 8: {
        // Copying is for an invoice being inserted, or while the bar has NoLeer set. Otherwise the
        // key is taken and does nothing.
        if (!Barra1->Insertar && !Barra1->NoLeer) return true;
        // The question is asked only when there are lines to lose, since f16::ImportarFactura
        // empties them before it loads the others.
        db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get();
        if (d && d->Active() && d->RecordCount() > 0 &&
            !ui::Avisos().Confirmar(QStringLiteral("ya existen cargado articulos en la factura"),
                                    QString::fromUtf8("¿Confirma cargar un factura existente?"), false))
            return true;
        // The flag must cover the whole of BuscarFacturas: the button handler reads it to choose
        // the filter, and BusquedaFacturasExit to pass on whether the chosen invoice is to be
        // copied or opened.
        CopiarFactura = true;
        BuscarFacturas();
        CopiarFactura = false;
        return true;
    }
    case 9:
    case 11: {
        // Takes the focus off the field being edited before the change flags are looked at.
        Cliente->setFocus();
        if ((Barra1->HayModificacion || Barra2->HayModificacion) &&
            !ui::Avisos().Confirmar(QStringLiteral("El Registro se ha modificado y no ha realizar la grabación"),
                                    Funcion == 9 ? QString::fromUtf8("¿Confirma ir al registro anterior?")
                                                 : QString::fromUtf8("¿Confirma ir al registro Siguiente?"),
                                    false))
            return true;
        // Only the number changes; year and series stay as they are on screen.
        Codigo->SetValor(Funcion == 9 ? DocumentoAnterior(19, ano, ser, cod) : DocumentoSiguiente(19, ano, ser, cod));
        // The number was set by code, so the bar is told that its third key field, after year and
        // series, has been left.
        Barra1->SalidaCampoClave(3, Codigo);
        FechaFacturaNueva();
        return true;
    }
    case 12:
        AbrirConsultaDesde(ProductoAux, dynamic_cast<TEntradaConsulta*>(Producto));
        return true;
    default: return false;
    }
}

// The button click runs BusquedaFacturasPulsaBoton, which fills the list, and the exit step then
// uses the choice. Rows are numbered from 1, so starting at 0 keeps an earlier choice from being
// taken again when none is made.
void TF16::BuscarFacturas() {
    BusquedaFacturas->SetValor(0);
    BusquedaFacturas->ClickenBoton();
    BusquedaFacturasExit();
}

// Fills the list just before the lookup shows it. The table stays alive after this returns,
// because BusquedaFacturasExit still has to find the chosen row in it, and is released there.
void TF16::BusquedaFacturasPulsaBoton() {
    // The old table goes first. With the assignment alone, the new one would be created while the
    // old one of the same name still existed.
    FicBusqueda.reset();
    FicBusqueda = CrearTablaMemoria(QStringLiteral("FicBusqueda_P16"),
                                    QStringLiteral("I_LIN*,I_ANO,S5_SER,I_COD,I_FEC,S40_CLI,S40_OBRA,R_TOT"));
    FicBusqueda->CrearTabla();
    // Set before the read, so that BusquedaFacturasExit releases the table even when the read
    // fails.
    SiBusqueda = true;
    BusquedaFacturas->FicheroDataSet = FicBusqueda.get();
    AbrirMensaje(QStringLiteral("Generando Busqueda de Facturas..."), true);
    try {
        const TablaFichero t = AbrirTablaFichero(19);
        QStringList donde;
        QVariantList v;
        // Adds a condition and its value together, which keeps the placeholders and the bound
        // values in the same order.
        auto anadir = [&](const char* campo, const QVariant& valor) {
            donde << t.Col(QString::fromLatin1(campo)) + QStringLiteral(" = ?");
            v << valor;
        };
        // A search is narrowed by the year and series on screen, a copy by the customer and the
        // site. Empty fields add no condition: year 2024 with a blank series lists that year in
        // all its series, and with both empty every invoice is listed.
        if (!CopiarFactura) {
            if (Ano->Valor().toInt() != 0) anadir("ANO", Ano->Valor().toInt());
            if (!Serie->Text().trimmed().isEmpty()) anadir("SER", Serie->Text().trimmed());
        } else {
            if (Cliente->Valor().toInt() != 0) anadir("CLI", Cliente->Valor().toInt());
            if (Obra->Valor().toInt() != 0) anadir("OBR", Obra->Valor().toInt());
        }
        // The order of these columns is the order of f[0] to f[6] below.
        QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8")
                          .arg(t.Col("ANO"), t.Col("SER"), t.Col("COD"), t.Col("FEC"), t.Col("TOT"), t.Col("NOM"),
                               t.Col("OBR"), t.Nombre);
        if (!donde.isEmpty()) sql += QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY %1, %2, %3").arg(t.Col("ANO"), t.Col("SER"), t.Col("COD"));
        // Site names already looked up, by number. A site that is not found is kept as an empty
        // name, so it is not read again for each of its invoices.
        QHash<int, QString> obras;
        int lin = 0;
        for (const QVariantList& f : t.Filas(sql, v)) {
            const bool cancelado = ActualizarMensaje(QString::fromUtf8("Facturas Nº: ") + QString::number(EnteroDe(f[0])) +
                                                     u'.' + TextoDe(f[1]) + u'.' + QString::number(EnteroDe(f[2])));
            const int o = EnteroDe(f[6]);
            if (o != 0 && !obras.contains(o)) obras.insert(o, LeerRegistro1(64, o) ? f16::TextoLeido(64, "NOM") : QString());
            FicBusqueda->Append();
            FicBusqueda->SetValor("LIN", ++lin);
            FicBusqueda->SetValor("ANO", EnteroDe(f[0]));
            FicBusqueda->SetValor("SER", TextoDe(f[1]));
            FicBusqueda->SetValor("COD", EnteroDe(f[2]));
            FicBusqueda->SetValor("FEC", EnteroDe(f[3]));
            FicBusqueda->SetValor("TOT", RealDe(f[4]));
            // Cut to the 40 characters of the S40 fields in the table's definition.
            FicBusqueda->SetValor("CLI", TextoDe(f[5]).left(40));
            FicBusqueda->SetValor("OBRA", obras.value(o).left(40));
            FicBusqueda->Post();
            // Checked after the row is stored: on cancelling, the list keeps what was read so far,
            // this invoice included.
            if (cancelado) break;
        }
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(QString::fromUtf8("No se ha podido generar la búsqueda de facturas"), e.Mensaje());
        return;
    }
    CerrarMensaje();
}

// Does nothing unless the button handler has prepared a list. The shared helper receives the
// chosen row, the copy flag, the function that copies and the key fields.
void TF16::BusquedaFacturasExit() {
    if (!SiBusqueda || !FicBusqueda) return;
    FacturaBuscadaElegida(
        *FicBusqueda, BusquedaFacturas->Valor().toInt(), CopiarFactura,
        [this](int ano, const QString& ser, int cod) { ImportarFactura(ano, ser, cod); }, Barra1, Ano, Serie, Codigo);
    // The lookup holds a plain pointer, so it is cleared before the table it points to is
    // destroyed.
    BusquedaFacturas->FicheroDataSet = nullptr;
    FicBusqueda.reset();
    SiBusqueda = false;
}

void TF16::ImportarFactura(int AnoOrigen, const QString& SerieOrigen, int CodigoOrigen) {
    // The order matters: the first 14 fields, CLI to COMREP, are the customer's data and are taken
    // by position below. A new customer field goes before OBR, and the 14 grows with it.
    const QStringList datos{"CLI", "PORDTO", "PAG", "NIF", "NOM", "DIR", "DIR2", "POS", "POB",
                            "PRO", "TEL",    "FAX", "REP", "COMREP", "OBR", "TIPRET", "PORRET"};
    f16::ImportarFactura(
        Barra1, Barra2, AnoOrigen, SerieOrigen, CodigoOrigen, datos,
        [&](const ValoresFila& o) {
            // Customer data already on screen is kept whole; the source invoice fills it only when
            // no customer has been entered.
            if (Cliente->Valor().toInt() == 0) {
                const bool conObra = Obra->Valor().toInt() != 0;
                // The header fields of the customer data, by the field they show.
                f16::PonerCamposCabecera(Campos(), Controles, datos.mid(0, 14), o);
                if (conObra) Obra->SetValor(o["OBR"]);
            }
            // Type and percentage go together, and only when the document has no withholding type
            // of its own.
            if (TipoRetencion->Valor().toInt() == 0) {
                TipoRetencion->SetValor(o["TIPRET"]);
                PorcentajeRetencion->SetValor(o["PORRET"]);
            }
        },
        {"LIN", "NUMCLA", "ART", "DES", "IVA", "PREBRU", "PRENET", "CAN", "PORDTO", "TOT", "IMPBRU", "IMPDTO", "CODBAR",
         "DESEXT"},
        Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt(), [this] { CalcularTotales(); });
}

namespace f16 {

void ImportarFactura(TBarra* Barra1, TBarra* Barra2, int AnoOrigen, const QString& SerieOrigen, int CodigoOrigen,
                     const QStringList& Datos, const std::function<void(const ValoresFila&)>& Cabecera,
                     const QStringList& Lineas, int Ano, const QString& Serie, int Codigo,
                     const std::function<void()>& Totales) {
    db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get();
    if (!d) return;
    if (!d->Active()) d->Open();
    // The lines are emptied before the source is read, so a source that is not found, or fails to
    // read, leaves the document without its former lines.
    d->Vaciar();
    try {
        const TablaFichero fac = AbrirTablaFichero(19);
        ValoresFila o;
        if (LeerFila(fac, Datos, {"ANO", "SER", "COD"}, {AnoOrigen, SerieOrigen, CodigoOrigen}, o)) {
            AbrirMensaje(QStringLiteral("Importando Datos de Factura..."), false);
            // Header first, then lines, then totals, because the totals are worked out from what
            // the other two steps put in place.
            Cabecera(o);
            CopiarLineasFacturaVenta(*d, Lineas, AnoOrigen, SerieOrigen, CodigoOrigen, Ano, Serie, Codigo);
            Totales();
            CerrarMensaje();
        }
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(QStringLiteral("No se ha podido cargar la factura"), e.Mensaje());
    }
    // Reached after a failure too, so the grid shows whatever the table holds now.
    d->First();
    if (Barra2->Grid()) Barra2->Grid()->Refrescar();
}

void PonerCamposCabecera(const std::vector<CampoFormulario>& Campos, const CamposCreados& Controles,
                         const QStringList& Datos, const ValoresFila& Valores) {
    // A control is set only if it is on bar 1, its field is asked for and it was created under
    // that name; a name without a control is skipped.
    for (const CampoFormulario& c : Campos)
        if (c.Barra == 1 && Datos.contains(QString::fromLatin1(c.Campo)))
            if (TEntrada* e = Controles.Entradas.value(QString::fromLatin1(c.Nombre)))
                e->SetValor(Valores[QString::fromLatin1(c.Campo)]);
}

}  // namespace f16

// Rebuilds the receipts list of the invoice on screen. Each live receipt gives one row, preceded
// by an extra row when it belongs to a settlement. State, amount and bank are worked out here from
// several fields of the receipt.
void TF16::CargarCobros() {
    FicCobros->Vaciar();
    if (!FicCobros->Active()) FicCobros->Open();
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    // An invoice without a number has no receipts to look for, so the grid is left empty.
    if (cod == 0) {
        Tabla2->Refrescar();
        return;
    }
    try {
        const TablaFichero t = AbrirTablaFichero(28);
        // The rows below are read by position in this list: f[5] is TOT, f[14] is BOR, f[15] is
        // BAN. Add new fields at the end.
        const QStringList campos{"COD", "FVTO", "FPAG", "REM",   "OBS",    "TOT",    "DEV",    "IMPPEN", "IMPCOB",
                                 "CTACOB", "IMPLIQ", "ANOLIQ", "CODLIQ", "TEXTO", "BOR", "BAN"};
        QStringList cols;
        for (const QString& c : campos) cols << t.Col(c);
        // FAC holds the invoice number here, while COD is the receipt's own number and sets the
        // order.
        const auto filas = t.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ? ORDER BY %6")
                                       .arg(cols.join(QStringLiteral(", ")), t.Nombre, t.Col("ANO"), t.Col("SER"),
                                            t.Col("FAC"), t.Col("COD")),
                                   {ano, ser, cod});
        // The banks and remittances, opened when a receipt names one.
        std::optional<TablaFichero> rem, ban;
        // Finds a bank by its code or by its account, as campo says; the name is empty when there
        // is none.
        auto nombreBanco = [&](const QString& campo, const QVariant& valor) {
            if (!ban) ban = AbrirTablaFichero(7);
            ValoresFila b;
            return LeerFila(*ban, {"NOM"}, {campo}, {valor}, b) ? TextoDe(b["NOM"]) : QString();
        };
        int lin = 0;
        // Adds one row. LIN is a running number because COD cannot tell rows apart: settlement
        // rows all carry 0.
        auto fila = [&](int c, int fvto, int fpag, const QString& banco, int remesa, const QString& obs, double tot,
                        const QString& est, int anoLiq, int codLiq) {
            FicCobros->Append();
            FicCobros->SetValor("LIN", ++lin);
            FicCobros->SetValor("COD", c);
            FicCobros->SetValor("FVTO", fvto);
            FicCobros->SetValor("FPAG", fpag);
            FicCobros->SetValor("BAN", banco.left(40));
            FicCobros->SetValor("REM", remesa);
            FicCobros->SetValor("OBS", obs.left(100));
            FicCobros->SetValor("TOT", tot);
            FicCobros->SetValor("EST", est);
            FicCobros->SetValor("ANOLIQ", anoLiq);
            FicCobros->SetValor("CODLIQ", codLiq);
            FicCobros->Post();
        };
        for (const QVariantList& f : filas) {
            if (!Vivo(f[14])) continue;
            double importe = RealDe(f[5]);
            QString obs = TextoDe(f[4]), estado;
            // Kept untrimmed, since the pieces below are cut by position.
            const QString texto = f[13].toString();
            const int remesa = EnteroDe(f[3]);
            // The first test that holds decides the state. A receipt with a remittance and a
            // collected amount shows as Remesado with its TOT, not as Cobrado.
            if (!texto.trimmed().isEmpty()) {
                estado = QStringLiteral("Agrupado");
                // The text has fixed widths of 4, 5, 8 and 5 characters. "2024A    0000012300001"
                // gives 2024.A.123.1, the numbers losing their leading zeros.
                obs = QString::fromUtf8("Recibo agrupación: ") + QString::number(texto.mid(0, 4).toInt()) + u'.' +
                      texto.mid(4, 5).trimmed() + u'.' + QString::number(texto.mid(9, 8).toInt()) + u'.' +
                      QString::number(texto.mid(17, 5).toInt());
            } else if (TextoDe(f[6]) == QLatin1String("*") && RealDe(f[7]) != 0) {
                estado = QStringLiteral("Devuelto");
            } else if (remesa != 0) {
                estado = QStringLiteral("Remesado");
            } else if (RealDe(f[8]) != 0) {
                estado = QStringLiteral("Cobrado");
                // A collected receipt shows what was collected; the other states show TOT.
                importe = RealDe(f[8]);
            } else {
                estado = QStringLiteral("Pendiente");
            }
            QString banco;
            // The receipt's own bank comes first, then the bank of its remittance, and for a
            // collected receipt without remittance the bank whose CTACON matches the collecting
            // account.
            if (EnteroDe(f[15]) != 0) banco = nombreBanco(QStringLiteral("COD"), EnteroDe(f[15]));
            if (banco.isEmpty() && remesa != 0) {
                if (!rem) rem = AbrirTablaFichero(29);
                ValoresFila r;
                if (LeerFila(*rem, {"CODENT"}, {"COD"}, {remesa}, r))
                    banco = nombreBanco(QStringLiteral("COD"), EnteroDe(r["CODENT"]));
            } else if (banco.isEmpty() && estado == QLatin1String("Cobrado") && !TextoDe(f[9]).isEmpty()) {
                banco = nombreBanco(QStringLiteral("CTACON"), TextoDe(f[9]));
            }
            const int anoLiq = EnteroDe(f[11]), codLiq = EnteroDe(f[12]);
            // The settlement row goes in before its receipt and carries the difference between the
            // settled amount and the receipt's: with TOT 1000 and IMPLIQ 970 it shows -30. Its
            // payment date is the settlement's, or 0 when that is not found.
            if (codLiq != 0) {
                ValoresFila l;
                const int fecLiq =
                    LeerFila(AbrirTablaFichero(99), {"FEC"}, {"ANO", "COD"}, {anoLiq, codLiq}, l) ? EnteroDe(l["FEC"]) : 0;
                fila(0, 0, fecLiq, QString(), 0,
                     QString::fromUtf8("LIQUIDACION Nº ") + QString::number(anoLiq) + u'.' + QString::number(codLiq),
                     RedondearImporte(RealDe(f[10]) - RealDe(f[5])), QStringLiteral("Anticipo"), anoLiq, codLiq);
            }
            fila(EnteroDe(f[0]), EnteroDe(f[1]), EnteroDe(f[2]), banco, remesa, obs, importe, estado, anoLiq, codLiq);
        }
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se han podido leer los cobros de la factura"), e.Mensaje());
    }
    // Also runs after a failed read, showing the receipts listed up to then.
    FicCobros->First();
    Tabla2->Refrescar();
}

// Shows the batches of the current line in two reads: the stored invoice line gives the key of its
// delivery note line, and that key selects the batches. VerLotes has no button handler, so its
// table must be filled before it is opened.
void TF16::VerDetalleLotes() {
    FicDetLotes = CrearTablaMemoria(QStringLiteral("FicDetLotes_P16"), QStringLiteral("S20_LOTE*,I_FCAD,R_CAN"));
    FicDetLotes->CrearTabla();
    VerLotes->FicheroDataSet = FicDetLotes.get();
    AbrirMensaje(QStringLiteral("Generando Lotes del Albaran..."), false);
    try {
        const TablaFichero t = AbrirTablaFichero(113);
        ValoresFila l;
        const TablaFichero lin = AbrirTablaFichero(20);
        // The link comes from the line as stored, found by the invoice key and line number on
        // screen.
        LeerFila(lin, {"ANOALB", "SERALB", "CALB", "LALB"}, {"ANO", "SER", "COD", "LIN"},
                 {Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt(), Linea->Valor().toInt()}, l);
        // The marker %1 appears twice and both are replaced by the LOTE column, which therefore
        // also sets the order.
        for (const QVariantList& f :
             t.Filas(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? AND %6 = ? AND %7 = ? AND %8 = ? ORDER BY %1")
                         .arg(t.Col("LOTE"), t.Col("FCAD"), t.Col("CAN"), t.Nombre, t.Col("ANO"), t.Col("SER"),
                              t.Col("COD"), t.Col("LIN")),
                     {EnteroDe(l.value("ANOALB")), TextoDe(l.value("SERALB")), EnteroDe(l.value("CALB")),
                      EnteroDe(l.value("LALB"))})) {
            ActualizarMensaje(QString::fromUtf8("LOTE Nº: ") + TextoDe(f[0]));
            FicDetLotes->Append();
            FicDetLotes->SetValor("LOTE", TextoDe(f[0]));
            FicDetLotes->SetValor("FCAD", EnteroDe(f[1]));
            FicDetLotes->SetValor("CAN", RealDe(f[2]));
            FicDetLotes->Post();
        }
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(QStringLiteral("No se han podido leer los lotes de la línea"), e.Mensaje());
        // Detached before the table is destroyed, as on the normal way out.
        VerLotes->FicheroDataSet = nullptr;
        FicDetLotes.reset();
        return;
    }
    CerrarMensaje();
    // Columns and formats change together because formats go by position: without the expiry date,
    // the quantity moves from column 2 to column 1.
    if (ParametrosActual().SiFechaCadLotes) {
        VerLotes->CamposGrid = QString::fromUtf8("LOTE(170/Nº de Lote),FCAD(100/Fecha Caducidad),CAN(80/Cantidad)");
        VerLotes->FormatosGrid = QStringLiteral("1,F,2,N1");
    } else {
        VerLotes->CamposGrid = QString::fromUtf8("LOTE(170/Nº de Lote),CAN(80/Cantidad)");
        VerLotes->FormatosGrid = QStringLiteral("1,N1");
    }
    // The list is only for looking at: the batch picked is not read, and the table is released
    // straight afterwards.
    VerLotes->ClickenBoton();
    VerLotes->FicheroDataSet = nullptr;
    FicDetLotes.reset();
}

}  // namespace vkt
