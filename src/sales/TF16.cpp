// TF16 "Introducción de Facturas": layout, set-up, first activation, the key
// and date rules, the preparation of a new invoice and the reads.
#include "sales/TF16.h"

#include <QDate>
#include <QShowEvent>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/LecturaClave.h"
#include "einvoice/DocumentoNumeros.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "sales/FormularioAvisos.h"
#include "sales/TF16Comun.h"

namespace vkt {

namespace f16 {

int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

QVariant CampoLeido(int Fichero, const QString& Campo, const QVariant& Defecto) {
    QVariant v = Defecto;
    try {
        LeerCampoFichero(Fichero, Campo, v);
    } catch (const db::ErrorBD&) {
        // A field this company's file does not carry reads as its default.
        v = Defecto;
    }
    return v.isNull() ? Defecto : v;
}

QString TextoLeido(int Fichero, const QString& Campo) {
    return CampoLeido(Fichero, Campo, QString()).toString().trimmed();
}
double RealLeido(int Fichero, const QString& Campo) { return CampoLeido(Fichero, Campo, 0.0).toDouble(); }
int EnteroLeido(int Fichero, const QString& Campo) { return CampoLeido(Fichero, Campo, 0).toInt(); }

}  // namespace f16

using namespace f16;

namespace {

const QStringList kBotones1 = [] {
    // Function keys of the master bar: 1 save, 2 delete, 3 new, 5 print,
    // 6 search, 8 load an existing invoice, 9 previous, 11 next.
    QStringList b{"1*", "2*", "3*", "5*", "6*", "8*", "9*", "11*"};
    while (b.size() < 20) b << "";
    b << "Diskette*Grabar registro" << "Borrado*Borrar registro" << "Nuevo*Insertar nuevo registro" << ""
      << "Impresora*Imprimir Factura" << "Buscar*Busqueda de Facturas" << "" << "Cargar*Cargar una factura existente"
      << "Anterior*Factura Anterior" << "" << "Siguiente*Factura Siguiente";
    return b;
}();

const QStringList kBotones2 = [] {
    QStringList b{"2*", "3*", "0*", "4*"};
    while (b.size() < 20) b << "";
    b << "Borrado*Borrar registro" << "Nuevo*Insertar nuevo registro" << "Insertar*Insertar Linea"
      << "Lotes*Ver Detalle de lotes";
    return b;
}();

}  // namespace

TF16::TF16(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F16"));
    setWindowTitle(QStringLiteral("Introducción de Facturas"));
    resize(1000, 640);
    Construir();
}

TF16::~TF16() = default;

TEntrada* TF16::Campo(int barra, const char* nombre, const char* campo, int tipo, int clave) {
    auto* e = new TEntrada(this);
    e->SetTipo(TEntradaTipo(tipo));
    e->setObjectName(QString::fromLatin1(nombre));
    e->Field = QString::fromLatin1(campo);
    e->Barra = barra;
    e->TipodeBarra = barra == 1 ? Maestro : Detalle;
    auto& mapa = barra == 1 ? cabecera_ : lineas_;
    mapa[e->Field] = e;
    const int n = int(mapa.size());
    e->move(barra == 1 ? 10 + (n % 3) * 230 : 10 + (n % 4) * 240, barra == 1 ? 10 + (n / 3) * 24 : 420 + (n / 4) * 24);
    if (clave) (barra == 1 ? Barra1 : Barra2)->SetCampoClave(clave, e);
    return e;
}

TEntrada* TF16::CampoCabecera(const QString& c) const {
    const auto i = cabecera_.find(c);
    return i == cabecera_.end() ? nullptr : i->second;
}
TEntrada* TF16::CampoLinea(const QString& c) const {
    const auto i = lineas_.find(c);
    return i == lineas_.end() ? nullptr : i->second;
}

void TF16::Construir() {
    TAplicacion* app = ObtenerAplicacion();
    Barra1 = new TBarra(this, 1);
    Barra1->Aplicacion = app;
    Barra1->Fichero = 19;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Ultimo = true;
    Barra2 = new TBarra(this, 2);
    Barra2->Aplicacion = app;
    Barra2->Fichero = 20;
    Barra2->SetTipoBarra(Detalle1);
    Barra2->Ultimo = true;
    Barra1->BarraRelacionada[1] = Barra2;
    Barra2->BarraRelacionada[1] = Barra1;

    Tabla1 = new TTabla(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->move(10, 500);
    Tabla1->resize(960, 120);
    for (const auto& [c, t] : std::vector<std::pair<const char*, const char*>>{
             {"LIN", "Lin."}, {"NUMCLA", "Artículo"}, {"DES", "Descripción"}, {"CAN", "Cantidad"},
             {"PREBRU", "Precio"}, {"PORDTO", "% Dto."}, {"TOT", "Total"}, {"IVA", "I.V.A."}})
        Tabla1->AnadirColumna(QString::fromLatin1(c), QString::fromUtf8(t));
    Barra2->SetGrid(Tabla1);

    // header
    Ano = Campo(1, "Ano", "ANO", Entero, 1);
    Serie = Campo(1, "Serie", "SER", Texto, 2);
    Serie->SetMayusculas(true);
    Serie->SetLongitudEdit(5);
    Codigo = Campo(1, "Codigo", "COD", Entero, 3);
    for (TEntrada* e : {Ano, Serie, Codigo}) e->Obligatorio = true;
    Fecha = Campo(1, "Fecha", "FEC", TEntradaTipo::Fecha);
    Cliente = Campo(1, "Cliente", "CLI", Entero);
    Fecha->Obligatorio = Cliente->Obligatorio = true;
    FormaPago = Campo(1, "FormaPago", "PAG", Entero);
    DescuentoCliente = Campo(1, "DescuentoCliente", "PORDTO", Numero);
    Clave340 = Campo(1, "Clave340", "CLAOP", Entero);
    NIFCliente = Campo(1, "NIFCliente", "NIF", Texto);
    NombreCliente = Campo(1, "NombreCliente", "NOM", Texto);
    DireccionCliente = Campo(1, "DireccionCliente", "DIR", Texto);
    PostalCliente = Campo(1, "PostalCliente", "POS", Entero);
    PoblacionCliente = Campo(1, "PoblacionCliente", "POB", Texto);
    ProvinciaCliente = Campo(1, "ProvinciaCliente", "PRO", Texto);
    Telefono = Campo(1, "Telefono", "TEL", Texto);
    Fax = Campo(1, "Fax", "FAX", Texto);
    Borrada = Campo(1, "Borrada", "BOR", Texto);
    Modificada = Campo(1, "Modificada", "MOD", Texto);
    Bloqueada = Campo(1, "Bloqueada", "BLOCK", Texto);
    SiCriterioCaja = Campo(1, "SiCriterioCaja", "CRICAJ", Texto);
    for (TEntrada* e : {Borrada, Modificada, Bloqueada, SiCriterioCaja}) e->setVisible(false);
    SerieCon = Campo(1, "SerieCon", "SERCON", Texto);
    DocumentoCon = Campo(1, "DocumentoCon", "DOCCON", Entero);
    PeriodoCon = Campo(1, "PeriodoCon", "PERCON", Entero);
    TipoRetencion = Campo(1, "TipoRetencion", "TIPRET", Entero);
    PorcentajeRetencion = Campo(1, "PorcentajeRetencion", "PORRET", Numero);
    BaseRetencion = Campo(1, "BaseRetencion", "BASRET", Importe);
    CuotaRetencion = Campo(1, "CuotaRetencion", "CUORET", Importe);
    TipoPortes = Campo(1, "TipoPortes", "TIPPOR", Entero);
    ImportePortes = Campo(1, "ImportePortes", "IMPPOR", Importe);
    IVAPortes = Campo(1, "IVAPortes", "IVAPOR", Entero);
    ImporteBruto = Campo(1, "ImporteBruto", "IMPBRU", Importe);
    DescuentoLineas = Campo(1, "DescuentoLineas", "DTOART", Importe);
    DescuentoCte = Campo(1, "DescuentoCte", "DTOCLI", Importe);
    ImporteNeto = Campo(1, "ImporteNeto", "IMPNET", Importe);
    TotalEcotasa = Campo(1, "TotalEcotasa", "TOTECO", Importe);
    for (int g = 0; g < MaxGruposIVA; ++g) {
        const QByteArray n = QByteArray::number(g + 1);
        auto campo = [&](const char* nombre, const char* codigo, int tipo) {
            const QByteArray a = nombre + n, b = codigo + n;
            return Campo(1, a.constData(), b.constData(), tipo);
        };
        Base[g] = campo("Base", "BIVA", Importe);
        PorcentajeIVA[g] = campo(g == 3 ? "PorcentajeIva" : "PorcentajeIVA", "PIVA", Numero);
        CuotaIVA[g] = campo(g == 3 ? "CuotaIva" : "CuotaIVA", "CIVA", Importe);
        PorcentajeRecargo[g] = campo("PorcentajeRecargo", "PREC", Numero);
        CuotaRecargo[g] = campo("CuotaRecargo", "CREC", Importe);
    }
    BaseImponibletotal = Campo(1, "BaseImponibletotal", "TOTBAS", Importe);
    TotalIVA = Campo(1, "TotalIVA", "TOTIVA", Importe);
    TotalRecargo = Campo(1, "TotalRecargo", "TOTREC", Importe);
    Totalfactura = Campo(1, "Totalfactura", "TOT", Importe);
    for (const auto& [c, e] : cabecera_)
        if (c.startsWith("BIVA") || c.startsWith("PIVA") || c.startsWith("CIVA") || c.startsWith("PREC") ||
            c.startsWith("CREC") || c == "IMPBRU" || c == "DTOART" || c == "DTOCLI" || c == "IMPNET" ||
            c == "TOTECO" || c == "TOTBAS" || c == "TOTIVA" || c == "TOTREC" || c == "TOT" || c == "CUORET" ||
            c == "SERCON" || c == "DOCCON" || c == "PERCON")
            e->setEnabled(false);

    // line
    AnoDetalle = Campo(2, "AnoDetalle", "ANO", Entero, 1);
    SerieDetalle = Campo(2, "SerieDetalle", "SER", Texto, 2);
    CodigoDetalle = Campo(2, "CodigoDetalle", "COD", Entero, 3);
    Linea = Campo(2, "Linea", "LIN", Entero, 4);
    for (TEntrada* e : {AnoDetalle, SerieDetalle, CodigoDetalle, Linea}) e->setVisible(false);
    ProductoAux = Campo(2, "ProductoAux", "NUMCLA", Texto);
    ProductoAux->SetMayusculas(true);
    ProductoAux->SetLongitudEdit(20);
    Producto = Campo(2, "Producto", "ART", Entero);
    Descripcion = Campo(2, "Descripcion", "DES", Texto);
    // The description is required by the form's own line check (see
    // AntesdeGrabarLinea): an empty line on screen is then never stored.
    Cantidad = Campo(2, "Cantidad", "CAN", Numero);
    PrecioBruto = Campo(2, "PrecioBruto", "PREBRU", Importe);
    DescuentoDetalle = Campo(2, "DescuentoDetalle", "PORDTO", Numero);
    DescuentoDetalle->UltimoDetalle = true;
    PrecioNeto = Campo(2, "PrecioNeto", "PRENET", Importe);
    TotalDetalle = Campo(2, "TotalDetalle", "TOT", Importe);
    PrecioNeto->setEnabled(false);
    TotalDetalle->setEnabled(false);
    TipoIVA = Campo(2, "TipoIVA", "IVA", Entero);
    BrutoDetalle = Campo(2, "BrutoDetalle", "IMPBRU", Numero);
    ImporteDescuentoDetalle = Campo(2, "ImporteDescuentoDetalle", "IMPDTO", Numero);
    CodigoBarras = Campo(2, "CodigoBarras", "CODBAR", Texto);
    PorEcotasa = Campo(2, "PorEcotasa", "PORECO", Numero);
    FijoEcotasa = Campo(2, "FijoEcotasa", "FIJECO", Numero);
    Ecotasa = Campo(2, "Ecotasa", "ECOTAS", Numero);
    FechaDetalle = Campo(2, "FechaDetalle", "FEC", TEntradaTipo::Fecha);
    ClienteDetalle = Campo(2, "ClienteDetalle", "CLI", Entero);
    for (TEntrada* e : {BrutoDetalle, ImporteDescuentoDetalle, CodigoBarras, PorEcotasa, FijoEcotasa, Ecotasa,
                        FechaDetalle, ClienteDetalle})
        e->setVisible(false);

    Barra1->CampoFoco = Cliente;
    Barra2->CampoFoco = ProductoAux;
    Barra1->Botones = kBotones1;
    Barra2->Botones = kBotones2;
    Barra1->SetConstruir(true);
    Barra2->SetConstruir(true);

    // events
    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnAntesdeLeer = [this](QObject*, bool& no) { Barra1AntesdeLeer(no); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { Barra1DespuesdeGrabar(); };
    Barra1->OnDespuesdeBorrar = [this](QObject*) { Barra1DespuesdeGrabar(); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& no) { Barra1AntesdeBorrar(no); };
    Barra1->OnBorrar = [this](QObject*) { Barra1Borrar(); };
    // A line is stored with its amounts worked out; the totals follow every
    // stored or removed line.
    Barra2->OnAntesdeGrabar = [this](QObject*, bool& no) { AntesdeGrabarLinea(no); };
    Barra2->OnNuevo = [this](QObject*) { CalcularTotales(); };
    Barra2->OnBorrar = [this](QObject*) { CalcularTotales(); };

    Ano->OnSalidaconCambio = [this](QObject*) { AnoSalidaconCambio(); };
    Serie->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
    Fecha->OnSalidaconCambio = [this](QObject*) { FechaSalidaconCambio(); };
    Cliente->OnSalidaconCambio = [this](QObject*) { ClienteSalidaconCambio(); };
    DescuentoCliente->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    ProductoAux->OnSalidaconCambio = [this](QObject*) { ProductoAuxSalidaconCambio(); };
    Cantidad->OnSalidaconCambio = [this](QObject*) { CantidadSalidaconCambio(); };
    Cantidad->OnExit = [this](QObject*) { CalcularLinea(); };
    PrecioBruto->OnExit = [this](QObject*) { CalcularLinea(); };
    DescuentoDetalle->OnExit = [this](QObject*) { CalcularLinea(); };
    TipoIVA->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
}

void TF16::AntesdeGrabarLinea(bool& NoGrabar) {
    LineaIncompleta = false;
    const bool vacia = ProductoAux->Text().trimmed().isEmpty() && Producto->Valor().toInt() == 0 &&
                       Descripcion->Text().trimmed().isEmpty() && Cantidad->Valor().toDouble() == 0 &&
                       PrecioBruto->Valor().toDouble() == 0;
    if (vacia) {
        NoGrabar = true;  // nothing typed: not a line
        return;
    }
    if (Descripcion->Text().trimmed().isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("Faltan datos para grabar la línea"), QString());
        LineaIncompleta = true;
        NoGrabar = true;
        Descripcion->setFocus();
        return;
    }
    CalcularLinea();
}

void TF16::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) FormActivate();
}

void TF16::FormActivate() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
    Listado = false;
    Ano->SetValor(QDate::currentDate().year());
    Barra1->SalidaCampoClave(1, Ano);
    const QString serie = ParametrosActual().SerieFacturasClientes.trimmed();
    if (!serie.isEmpty()) {
        Serie->SetValor(serie);
        Barra1->SalidaCampoClave(2, Serie);
        Barra1Nuevo();
    } else {
        Serie->setFocus();
    }
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
}

void TF16::FechaFacturaNueva() {
    const int ano = Ano->Valor().toInt();
    const bool existe = LeerRegistro3(19, ano, Serie->Text().trimmed(), Codigo->Valor().toInt());
    if (existe && !Barra1->NoLeer) return;
    if (ano != QDate::currentDate().year()) Fecha->SetValor(0);
    else Fecha->SetValor(FechaAnt != 0 ? FechaAnt : Hoy());
    Clave340->SetValor(1);
}

void TF16::Barra1Nuevo() {
    Listado = false;
    RegimenFiscal = 0;
    Barra1->NoLeer = false;
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
    FechaFacturaNueva();
    if (LeerRegistro1(15, Serie->Text().trimmed())) {
        const int tipret = EnteroLeido(15, "TIPRET");
        if (tipret != 0) {
            TipoRetencion->SetValor(tipret);
            const double porret = RealLeido(15, "PORRET");
            if (porret != 0) PorcentajeRetencion->SetValor(porret);
        }
    }
    Totales = {};
}

void TF16::AnoSalidaconCambio() {
    const QString serie = ParametrosActual().SerieFacturasClientes.trimmed();
    if (serie.isEmpty()) {
        Serie->setFocus();
        return;
    }
    Serie->SetValor(serie);
    Barra1->SalidaCampoClave(2, Serie);
    Barra1Nuevo();
    if (Ano->Valor().toInt() != QDate::currentDate().year()) Fecha->setFocus();
}

void TF16::SerieSalidaconCambio() {
    if (LeerRegistro1(15, Serie->Text().trimmed()) && EnteroLeido(15, "TIP") != 2 &&
        !ui::Avisos().Confirmar(QStringLiteral("La Serie Indicada no es de Tipo Facturas"),
                                QStringLiteral("¿Desea Continuar?"), true)) {
        Serie->SetValor(QString());
        Serie->setFocus();
    }
    Barra1Nuevo();
}

void TF16::FechaSalidaconCambio() {
    const int f = Fecha->Valor().toInt();
    if (f != 0 && f / 10000 != Ano->Valor().toInt()) {
        ui::Avisos().Aviso(QStringLiteral("La fecha no se encuentra dentro del año indicado"), QString());
        Fecha->SetValor(0);
        Fecha->setFocus();
    } else {
        CalcularTotales();
    }
    FechaAnt = Fecha->Valor().toInt();
}

void TF16::Barra1AntesdeLeer(bool&) {
    Barra1->NoLeer = false;
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    if (LeerRegistro3(19, ano, ser, cod) && TextoLeido(19, "BOR") == QLatin1String("*")) {
        EjercicioBorrada = TextoLeido(19, "PERCON");
        SerieBorrada = TextoLeido(19, "SERCON");
        DocumentoBorrada = EnteroLeido(19, "DOCCON");
        Barra1->NoLeer = true;
    }
}

void TF16::Barra1DespuesdeLeer() {
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    if (!Barra1->Insertar && !Barra1->NoLeer && cod != 0) {
        if (FacturaConRecibosAgrupados(28, ano, ser, cod))
            ui::Avisos().Aviso(QStringLiteral("La factura tiene recibos agrupados, no se podrá modificar."),
                               QStringLiteral("Deberá borrar los recibos"));
        if (FacturaConRecibosCobrados(28, ano, ser, cod)) AvisoFacturaConRecibosCobrados(0);
        if (FacturaConRecibosLiquidados(28, ano, ser, cod))
            ui::Avisos().Aviso(QStringLiteral("La factura tiene recibos liquidados, no se podrá modificar."),
                               QStringLiteral("Deberá borrar los recibos"));
    }
    FechaFacturaNueva();
    const bool portes = TipoPortes->Valor().toInt() == 2 && ParametrosActual().SiTransporte;
    ImportePortes->setVisible(portes);
    IVAPortes->setVisible(portes);
    if (!Barra1->Insertar && !Barra1->NoLeer) {
        Modificada->SetValor(QStringLiteral("*"));
        Borrada->SetValor(QString());
    }
    RegimenFiscal = 0;
    if (Cliente->Valor().toInt() != 0 && LeerRegistro1(10, Cliente->Valor().toInt()))
        RegimenFiscal = EnteroLeido(10, "REGFIS");
    CalcularTotales();
}

void TF16::ClienteSalidaconCambio() {
    const int cli = Cliente->Valor().toInt();
    if (!LeerRegistro1(10, cli)) {
        ui::Avisos().Aviso(QStringLiteral("Cliente no codificado"), QString());
        Cliente->SetValor(0);
        Cliente->setFocus();
        RegimenFiscal = 0;
        CalcularTotales();
        return;
    }
    if (TextoLeido(10, "NOACT") == QLatin1String("*") &&
        !ui::Avisos().Confirmar(QStringLiteral("El cliente seleccionado no se encuentra activo"),
                                QStringLiteral("¿Desea seleccionarlo de todos modos?"), true)) {
        Cliente->SetValor(0);
        Cliente->setFocus();
        return;
    }
    // The values are taken before the notice window can read other records.
    const QString avi = TextoLeido(10, "AVI");
    QString txtavi;
    LeerCampoMemo(10, QStringLiteral("TXTAVI"), txtavi);
    const std::pair<TEntrada*, const char*> copias[] = {
        {DireccionCliente, "DIR"}, {PostalCliente, "POS"}, {PoblacionCliente, "POB"}, {ProvinciaCliente, "PRO"},
        {NIFCliente, "NIF"},       {NombreCliente, "NOM"}, {Telefono, "TEL"},         {Fax, "FAX"}};
    for (const auto& [e, c] : copias) e->SetValor(CampoLeido(10, QString::fromLatin1(c), QVariant()));
    DescuentoCliente->SetValor(RealLeido(10, "DTO"));
    FormaPago->SetValor(EnteroLeido(10, "PAG"));
    RegimenFiscal = EnteroLeido(10, "REGFIS");
    MostrarAvisoCliente(this, avi, daFacturas, txtavi);
    CalcularTotales();
}

void TF16::Barra1DespuesdeGrabar() {
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
}

void RegistrarVentas() {
    RegistrarFormulario(16, [](QWidget* propietario) {
        auto* f = new TF16(propietario);
        f->setWindowFlag(Qt::Window);
        return f;
    });
}

}  // namespace vkt
