// TF15: the lot panel of the line being entered, the lots following the
// line, the manual entry of a lot, the lot help list, the automatic
// assignment after a quantity change, and the collections page.
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"
#include "rules/ParametrosActual.h"
#include "sales/LotesPantalla.h"
#include "sales/TF15.h"
#include "sales/TF16Comun.h"

namespace vkt {

namespace {

constexpr int kPaginaDetalle = 0, kPaginaCobros = 2;
// The collections grid on its page.
constexpr int kArribaCobros = 16, kIzquierdaCobros = 48, kAnchoCobros = 940, kAltoCobros = 300;

}  // namespace

void TF15::ConstruirLotes() {
    const RParametrosActual& p = ParametrosActual();
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    AnoDetLotes = e("AnoDetLotes"), SerieDetLote = e("SerieDetLote"), CodigoDetLote = e("CodigoDetLote");
    Lote = e("Lote"), CantidadLote = e("CantidadLote"), FechaCaducidad = e("FechaCaducidad");
    FechaEntrada = e("FechaEntrada");
    BotonAyudaLotes = Controles.Boton(QStringLiteral("BotonAyudaLotes"));
    BotonAyudaLotes->setFocusPolicy(Qt::NoFocus);
    BotonAyudaLotes->setToolTip(QStringLiteral("Lotes disponibles del artículo"));

    // The lots of the line: a second detail of the header that the header's
    // save never writes (the save processes write them as lot lines); the
    // workstation's lot rows of one line are kept in memory, with the fields
    // of data file 419.
    const LotesAlbaran::TableroLotes t = LotesAlbaran::CrearTableroLotes(
        Cuaderno->widget(kPaginaDetalle), Barra1, Controles.Grupo(QStringLiteral("TableroEntradaLote")),
        {AnoDetLotes, SerieDetLote, CodigoDetLote, Lote}, CantidadLote, FechaCaducidad, {FechaEntrada}, "Fec. Caducidad");
    TableroLotes = t.Tablero, TableroEntradaLote = Controles.Grupo(QStringLiteral("TableroEntradaLote"));
    Barra3 = t.Barra3, Tabla2 = t.Tabla2;

    // The help list behind the lot's button.
    AyudaLotes = new TEntradaConsulta(this);
    AyudaLotes->setObjectName(QStringLiteral("AyudaLotes"));
    AyudaLotes->SetTitulo(QStringLiteral("Nº de Lote"));
    AyudaLotes->CampoEntrada1 = QStringLiteral("LOTE");
    AyudaLotes->setVisible(false);

    t.Ultimo->OnExit = [this](QObject*) { CompletarLote(); };
    Lote->OnSalidaconCambio = [this](QObject*) { LoteSalidaconCambio(); };
    QObject::connect(BotonAyudaLotes, &QPushButton::clicked, this, [this] { BotonAyudaLotesClick(); });
    Barra3->OnNuevo = [this](QObject*) { HabilitarLotes(); };
    Barra3->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };

    TableroLotes->setVisible(p.SiTrazabilidad);
    if (p.SiTrazabilidad) PonerBajoLineas(TableroLotes);
}

void TF15::ConstruirCobros() {
    FicCobros = CrearTablaMemoria(QStringLiteral("FicCobros_15"), QStringLiteral("I_LIN*,I_COD,I_FPAG,S40_BAN,R_TOT,S100_OBS"));
    FicCobros->CrearTabla();
    FicCobros->Open();
    QWidget* pagina = Cuaderno->widget(kPaginaCobros);
    Tabla3 = new TTabla(pagina);
    Tabla3->setObjectName(QStringLiteral("Tabla3"));
    Tabla3->AnadirColumna(QStringLiteral("COD"), QStringLiteral("Nº Cobro"), 70);
    Tabla3->AnadirColumna(QStringLiteral("FPAG"), QStringLiteral("Fecha"), 90);
    Tabla3->AnadirColumna(QStringLiteral("TOT"), QStringLiteral("Importe"), 100);
    Tabla3->AnadirColumna(QStringLiteral("BAN"), QStringLiteral("Cuenta"), 260);
    Tabla3->AnadirColumna(QStringLiteral("OBS"), QStringLiteral("Observaciones"), 380);
    Tabla3->Columnas = QStringLiteral("1,F,2,M");
    Tabla3->setFixedSize(kAnchoCobros, kAltoCobros);
    ApilarFilas(pagina, {{kArribaCobros, {Tabla3}, kIzquierdaCobros}});
    Tabla3->AplicarEstilo(Barra1->ColorGrid);
    for (TColumn& c : Tabla3->Columns()) c.ColorTitulo = Barra1->ColorGridOrden;
    Tabla3->SetDataSet(FicCobros.get());
}

void TF15::CargarCobros() {
    FicCobros->Vaciar();
    const TablaFichero t = AbrirTablaFichero(103);
    QStringList cols;
    for (const char* c : {"COD", "FPAG", "OBS", "IMPCOB", "BAN"}) cols << t.Col(QString::fromLatin1(c));
    const auto filas = t.Filas(QStringLiteral("SELECT ") + cols.join(", ") + " FROM " + t.Nombre + " WHERE " +
                                   t.Col("ANO") + " = ? AND " + t.Col("SER") + " = ? AND " + t.Col("FAC") +
                                   " = ? AND (" + t.Col("BOR") + " IS NULL OR " + t.Col("BOR") + " = '' OR " +
                                   t.Col("BOR") + " = ' ') ORDER BY " + t.Col("COD"),
                               {Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt()});
    int lin = 0;
    for (const QVariantList& f : filas) {
        const int banco = EnteroDe(f.value(4));
        const QString cuenta = banco != 0 && LeerRegistro1(7, banco) ? f16::TextoLeido(7, "NOM") : QString();
        FicCobros->Append();
        FicCobros->SetValor("LIN", ++lin);
        FicCobros->SetValor("COD", EnteroDe(f.value(0)));
        FicCobros->SetValor("FPAG", EnteroDe(f.value(1)));
        FicCobros->SetValor("OBS", TextoDe(f.value(2)));
        FicCobros->SetValor("TOT", RealDe(f.value(3)));
        FicCobros->SetValor("BAN", cuenta);
        FicCobros->Post();
    }
    Tabla3->Refrescar();
}

// ---- lots ----------------------------------------------------------------------

LotesAlbaran::Linea TF15::LineaLotes() const {
    return {Linea->Valor().toInt(), Producto->Valor().toInt(), Cantidad->Valor().toDouble()};
}

LotesAlbaran::LotesLinea TF15::LotesBarra() const { return LotesAlbaran::LotesDeLaBarra(*Barra1); }

void TF15::PonerLotesBarra(const LotesAlbaran::LotesLinea& Lotes) {
    LotesAlbaran::PonerEnLaBarra(*Barra1, Tabla2, NotaLotes(), Lotes);
}

void TF15::HabilitarLotes() {
    LotesAlbaran::HabilitarEntrada(SiLotes, TableroEntradaLote, Barra3, Tabla2);
}

void TF15::GuardarLotesLinea(int n) {
    if (n == 0 || !ParametrosActual().SiTrazabilidad) return;
    int articulo = 0;
    if (db::TTablaMemoria* d = LineasMemoria()) {
        const db::TBookmark marca = d->Bookmark();
        for (d->First(); !d->Eof(); d->Next())
            if (EnteroDe(d->Valor("LIN")) == n) {
                articulo = EnteroDe(d->Valor("ART"));
                break;
            }
        if (!db::EsValorNulo(marca)) d->GotoBookmark(marca);
    }
    LotesAlbaran::GuardarLotesLinea(*FicTempGeneral, n, articulo, LotesBarra());
}

void TF15::CargarLotesLineaLeida() {
    if (!ParametrosActual().SiTrazabilidad) return;
    if (LinAnterior != 0) GuardarLotesLinea(LinAnterior);
    const int n = Linea->Valor().toInt();
    PonerLotesBarra(LotesAlbaran::LotesDeLinea(*FicTempGeneral, n));
    Barra3->NuevoDetalle(false);
    LinAnterior = n;
    HabilitarLotes();
}

void TF15::LoteSalidaconCambio() {
    const QString lote = Lote->Text().trimmed();
    if (lote.isEmpty()) return;
    LotesAlbaran::LotesLinea otros = LotesBarra();
    std::erase_if(otros, [&](const LotesAlbaran::LoteLinea& l) { return l.Lote.trimmed() == lote; });
    const LotesAlbaran::EntradaLote r = LotesAlbaran::ComprobarLote(
        NotaLotes(), LineaLotes(), lote, otros, LotesAlbaran::ReglasActuales(FechaMinimaCaducidad));
    if (!r.Aceptado) {
        Lote->SetValor(QString());
        FechaCaducidad->SetValor(0);
        FechaEntrada->SetValor(0);
        Lote->setFocus();
        return;
    }
    FechaCaducidad->SetValor(r.FCAD);
    FechaEntrada->SetValor(r.FENT);
    if (r.HayCantidad) CantidadLote->SetValor(r.Cantidad);
}

void TF15::CompletarLote() {
    if (Lote->Text().trimmed().isEmpty()) {
        Lote->setFocus();
        return;
    }
    // The bar stores the row as the field is left; once the line's lots
    // add up to its units the price comes next.
    QTimer::singleShot(0, this, [this] {
        if (Redondear(3, LotesAlbaran::SumaLotes(LotesBarra()) - Cantidad->Valor().toDouble()) == 0)
            PrecioBruto->setFocus();
    });
}

void TF15::BotonAyudaLotesClick() {
    const RParametrosActual& p = ParametrosActual();
    if (!p.SiTrazabilidad || !TableroEntradaLote->isEnabled()) return;
    const LotesAlbaran::Linea linea = LineaLotes();
    const LotesAlbaran::Albaran nota = NotaLotes();
    const LotesAlbaran::LotesLinea barra = LotesBarra();
    FicAyudaLotes = LotesAlbaran::CrearTablaAyuda();
    if (!FicAyudaLotes->Active()) FicAyudaLotes->Open();
    SIAyudaLote = true;
    const LotesAlbaran::ColumnasAyuda columnas = LotesAlbaran::ColumnasAyudaLotes(linea.Cantidad >= 0, p.SiFechaCadLotes);
    AyudaLotes->CamposGrid = columnas.Columnas;
    AyudaLotes->FormatosGrid = columnas.Formatos;
    LotesAlbaran::LlenarAyudaLotes(*FicAyudaLotes, nota, linea, *FicTempGeneral, barra, Lote->Text().trimmed());
    AyudaLotes->FicheroDataSet = FicAyudaLotes.get();
    AyudaLotes->SetValor(QString());
    AyudaLotes->ClickenBoton();
    const QString elegido = AyudaLotes->Text().trimmed();
    if (!elegido.isEmpty() && FicAyudaLotes->Locate({QStringLiteral("LOTE")}, {elegido})) {
        const double exi = RealDe(FicAyudaLotes->Valor("EXI"));
        const int fcad = EnteroDe(FicAyudaLotes->Valor("FCAD")), fent = EnteroDe(FicAyudaLotes->Valor("FENT"));
        LotesAlbaran::LotesLinea otros = barra;
        std::erase_if(otros, [&](const LotesAlbaran::LoteLinea& l) { return l.Lote.trimmed() == elegido; });
        // The chosen lot's row is read when it is already on the line.
        Lote->SetValor(elegido);
        Barra3->SalidaCampoClave(4, Lote);
        const LotesAlbaran::EntradaLote r = LotesAlbaran::LoteElegido(nota, linea, otros, elegido, exi, fcad, fent);
        FechaEntrada->SetValor(r.FENT);
        CantidadLote->SetValor(r.Cantidad);
        FechaCaducidad->SetValor(r.FCAD);
    }
    AyudaLotes->FicheroDataSet = nullptr;
    FicAyudaLotes.reset();
    SIAyudaLote = false;
    Lote->setFocus();
}

void TF15::PasoLotesCantidad() {
    if (!ParametrosActual().SiTrazabilidad || SiLotes->Text().trimmed() != QLatin1String("*") ||
        Cantidad->Valor().toDouble() == 0)
        return;
    const LotesAlbaran::LotesLinea antes = LotesBarra();
    LotesAlbaran::LotesLinea barra = antes;
    const LotesAlbaran::Foco foco = LotesAlbaran::PasoLotesCantidad(
        NotaLotes(), LineaLotes(), *FicTempGeneral, LotesAlbaran::ReglasActuales(FechaMinimaCaducidad), barra);
    if (barra != antes) PonerLotesBarra(barra);
    // The quantity is being left: the focus moves once the key that left it
    // has been dealt with.
    TEntrada* destino = foco == LotesAlbaran::Foco::PrecioBruto ? PrecioBruto
                        : foco == LotesAlbaran::Foco::Lote      ? Lote
                                                                : nullptr;
    if (destino) QTimer::singleShot(0, destino, [destino] { destino->Foco(); });
}

}  // namespace vkt
