// TF16 "Introducción de Facturas": layout, set-up, first activation, the key
// and date rules, the preparation of a new invoice and the reads.
#include "sales/TF16.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/LecturaClave.h"
#include "einvoice/DocumentoNumeros.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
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
    // The first lines name the save, delete, listing and new buttons: the
    // print key is the form's own command, not the bar's listing.
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20) b << "";
    b << "Diskette*Grabar registro" << "Borrado*Borrar registro" << "Nuevo*Insertar nuevo registro" << ""
      << "Impresora*Imprimir Factura" << "Buscar*Busqueda de Facturas" << "" << "Cargar*Cargar una factura existente"
      << "Anterior*Factura Anterior" << "" << "Siguiente*Factura Siguiente";
    return b;
}();

const QStringList kBotones2 = [] {
    // Button 1 deletes the line and 2 starts a new one; 3 and 4 are the
    // form's commands.
    QStringList b{"0*", "1*", "0*", "2*"};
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
    auto& mapa = barra == 1 ? cabecera_ : barra == 2 ? lineas_ : analitica_;
    mapa[e->Field] = e;
    const int n = int(mapa.size());
    if (barra == 4) {
        // The analytic line lives on its own page.
        e->setParent(Cuaderno->widget(2));
        e->move(60 + (n % 3) * 300, 8 + (n / 3) * 24);
    } else {
        e->move(barra == 1 ? 10 + (n % 3) * 230 : 10 + (n % 4) * 240,
                barra == 1 ? 10 + (n / 3) * 24 : 420 + (n / 4) * 24);
    }
    if (clave) (barra == 1 ? Barra1 : barra == 2 ? Barra2 : Barra4)->SetCampoClave(clave, e);
    return e;
}

TEntradaConsulta* TF16::Consulta(int barra, const char* nombre, const char* campo, int Fichero,
                                 const QString& Columnas) {
    auto* c = new TEntradaConsulta(this);
    c->SetTipo(ecEntero);
    c->setObjectName(QString::fromLatin1(nombre));
    c->Field = QString::fromLatin1(campo);
    c->Barra = barra;
    c->TipodeBarra = barra == 1 ? Maestro : Detalle;
    c->FicheroSalida = Fichero;
    c->CampoEntrada1 = QStringLiteral("COD");
    c->CampoSalida1 = QStringLiteral("NOM");
    c->CamposGrid = Columnas;
    (barra == 1 ? cabecera_ : barra == 2 ? lineas_ : analitica_)[c->Field] = c;
    if (barra == 4) c->setParent(Cuaderno->widget(2));
    return c;
}

TEntrada* TF16::CampoCabecera(const QString& c) const {
    const auto i = cabecera_.find(c);
    return i == cabecera_.end() ? nullptr : i->second;
}
TEntrada* TF16::CampoLinea(const QString& c) const {
    const auto i = lineas_.find(c);
    return i == lineas_.end() ? nullptr : i->second;
}
TEntrada* TF16::CampoAnalitica(const QString& c) const {
    const auto i = analitica_.find(c);
    return i == analitica_.end() ? nullptr : i->second;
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

    Cuaderno = new QTabWidget(this);
    Cuaderno->setObjectName(QStringLiteral("Cuaderno"));
    Cuaderno->setGeometry(0, 400, 1000, 240);
    Cuaderno->tabBar()->hide();
    const char* const paginas[] = {"Detalle Factura", "Otros Datos", "Analitica", "Cobros"};
    for (int i = 0; i < 4; ++i) {
        auto* p = new QWidget(Cuaderno);
        p->setObjectName(i == 0 ? QStringLiteral("PaginaDetalle") : QStringLiteral("Pagina%1").arg(i));
        Cuaderno->addTab(p, QString::fromUtf8(paginas[i]));
        Pestanas[size_t(i)] = new QPushButton(QString::fromUtf8(paginas[i]), this);
        Pestanas[size_t(i)]->setObjectName(QStringLiteral("Pestana%1OFF").arg(i));
        Pestanas[size_t(i)]->setProperty("Tag", i);
        Pestanas[size_t(i)]->setCheckable(true);
        Pestanas[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        Pestanas[size_t(i)]->setGeometry(10 + i * 130, 376, 125, 22);
        connect(Pestanas[size_t(i)], &QPushButton::clicked, this, [this, i] { Barra1Cuaderno(i); });
    }
    // The analytic page serves only with the accounting database and
    // analytic accounting in use.
    Cuaderno->setTabVisible(2, ConAnalitica());
    Barra1->SetCuaderno(Cuaderno);
    Barra1->Pagina = Cuaderno->widget(0);
    Barra1->OnCuaderno = [this](QObject*, unsigned char p) { Barra1Cuaderno(p); };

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
    // The customer and the article are looked up among the active ones; a
    // code typed that the file lacks is refused by the form's own rules.
    const QString activos = QStringLiteral("NOACT='' OR NOACT IS NULL");
    const auto activo = [activos](TEntradaConsulta* c) {
        c->NoExiste = true;
        c->OnPulsaBoton = [c, activos](QObject*) { c->SQLGrid = activos; };
        return c;
    };
    Cliente = activo(Consulta(1, "Cliente", "CLI", 10, QStringLiteral("COD,NOM,NOMCOM,NIF")));
    Fecha->Obligatorio = Cliente->Obligatorio = true;
    FormaPago = Consulta(1, "FormaPago", "PAG", 6, QStringLiteral("COD,NOM"));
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
    IVAPortes = Consulta(1, "IVAPortes", "IVAPOR", 4, QStringLiteral("COD,NOM"));
    // The transport agencies are kept by their own maintenance form.
    AgenciaTransporte = Consulta(1, "AgenciaTransporte", "AGETRA", 111, QStringLiteral("COD,NOM,POB,TEL"));
    AgenciaTransporte->SetLongitudEdit(5);
    Bultos = Campo(1, "Bultos", "BULTOS", Entero);
    Cubicos = Campo(1, "Cubicos", "M3", Numero);
    DireccionCliente2 = Campo(1, "DireccionCliente2", "DIR2", Texto);
    // The delivery centres of the customer on screen; the works, of the
    // customer when one is entered (ObraPulsaBoton).
    auto* centro = Consulta(1, "NDireccion", "NDIR", 22, QStringLiteral("COD,DES,DIR,POB"));
    centro->CampoEntrada1 = QStringLiteral("CLI");
    centro->CampoEntrada2 = QStringLiteral("COD");
    centro->CampoSalida1 = QStringLiteral("DES");
    centro->EntradaSegundaCampo = Cliente;
    NDireccion = centro;
    auto* obra = Consulta(1, "Obra", "OBR", 64, QStringLiteral("COD,NOM"));
    obra->OnPulsaBoton = [this](QObject*) { ObraPulsaBoton(); };
    Obra = obra;
    Certificacion = Campo(1, "Certificacion", "CERTI", Entero);
    Entregado = Campo(1, "Entregado", "ENT", Texto);
    Remitido = Campo(1, "Remitido", "REM", Texto);
    CobroMetalico = Campo(1, "CobroMetalico", "COBMET", Texto);
    CobroMetalico->SetTipoEntrada(TeCheck);
    auto* representante = Consulta(1, "Representante", "REP", 21, QStringLiteral("COD,NOM"));
    // The name is narrower when the commission stands beside it.
    representante->SetWidthSalida(ParametrosActual().TipoComision == 1 ? 245 : 320);
    Representante = representante;
    Comision = Campo(1, "Comision", "COMREP", Numero);
    CuentaRetencion = Campo(1, "CuentaRetencion", "CTARET", Texto);
    CuentaRetencion->SetLongitudEdit(12);
    CodigoAlbaran = Campo(1, "CodigoAlbaran", "ALB", Entero);
    SerieFactura = Campo(1, "SerieFactura", "SERALB", Texto);
    AnoAlbaran = Campo(1, "AnoAlbaran", "ANOALB", Entero);
    for (TEntrada* e : {Entregado, Remitido}) e->SetLongitudEdit(40);
    for (TEntrada* e : {CodigoAlbaran, SerieFactura, AnoAlbaran}) e->setEnabled(false);
    DireccionExtensa = new TMemoria(this);
    DireccionExtensa->setObjectName(QStringLiteral("DireccionExtensa"));
    DireccionExtensa->Barra = 1;
    DireccionExtensa->Field = QStringLiteral("DIREXT");
    DireccionExtensa->setVisible(false);
    // The groups the modules show or hide, with their fields.
    const auto grupo = [this](const char* nombre, int y, std::initializer_list<TEntrada*> campos) {
        auto* g = new QFrame(this);
        g->setObjectName(QString::fromLatin1(nombre));
        g->setGeometry(10, y, 960, 26);
        int x = 0;
        for (TEntrada* e : campos) {
            e->setParent(g);
            e->move(x, 2);
            x += 160;
        }
        return g;
    };
    GrupoPortes = grupo("GrupoPortes", 300, {AgenciaTransporte, TipoPortes, ImportePortes, Bultos, Cubicos, IVAPortes});
    GrupoRepresentante = grupo("GrupoRepresentante", 326, {Representante, Comision});
    GrupoContable = grupo("GrupoContable", 344, {SerieCon, DocumentoCon, PeriodoCon});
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
    Producto = activo(Consulta(2, "Producto", "ART", 9, QStringLiteral("COD,NOM,REF,BAR")));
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
    TipoIVA = Consulta(2, "TipoIVA", "IVA", 4, QStringLiteral("COD,NOM"));
    BrutoDetalle = Campo(2, "BrutoDetalle", "IMPBRU", Numero);
    ImporteDescuentoDetalle = Campo(2, "ImporteDescuentoDetalle", "IMPDTO", Numero);
    CodigoBarras = Campo(2, "CodigoBarras", "CODBAR", Texto);
    PorEcotasa = Campo(2, "PorEcotasa", "PORECO", Numero);
    FijoEcotasa = Campo(2, "FijoEcotasa", "FIJECO", Numero);
    Ecotasa = Campo(2, "Ecotasa", "ECOTAS", Numero);
    FechaDetalle = Campo(2, "FechaDetalle", "FEC", TEntradaTipo::Fecha);
    ClienteDetalle = Campo(2, "ClienteDetalle", "CLI", Entero);
    SILotes = Campo(2, "SILotes", "SILOTE", Texto);
    DescripcionExtensa = new TMemoria(this);
    DescripcionExtensa->setObjectName(QStringLiteral("DescripcionExtensa"));
    DescripcionExtensa->Barra = 2;
    DescripcionExtensa->TipodeBarra = TMemoria::meDetalle;
    DescripcionExtensa->Field = QStringLiteral("DESEXT");
    DescripcionExtensa->setGeometry(10, 420, 480, 56);
    for (TEntrada* e : {BrutoDetalle, ImporteDescuentoDetalle, CodigoBarras, PorEcotasa, FijoEcotasa, Ecotasa,
                        FechaDetalle, ClienteDetalle, SILotes})
        e->setVisible(false);

    // The pages: the lines on the first, the customer data on the second.
    const auto aPagina = [this](int pagina, std::initializer_list<QWidget*> controles) {
        for (QWidget* w : controles) {
            const bool oculto = w->isHidden();
            w->setParent(Cuaderno->widget(pagina));
            w->setVisible(!oculto);
        }
    };
    aPagina(0, {Tabla1, DescripcionExtensa});
    for (const auto& [c, e] : lineas_) aPagina(0, {e});
    Tabla1->move(10, 108);
    DescripcionExtensa->move(500, 10);
    aPagina(1, {NIFCliente, NombreCliente, DireccionCliente, DireccionCliente2, PostalCliente, PoblacionCliente,
                ProvinciaCliente, Telefono, Fax, Entregado, Remitido, NDireccion, Obra, Certificacion});
    int fila = 0;
    for (QWidget* w : Cuaderno->widget(1)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->move(10 + (fila % 3) * 320, 10 + (fila / 3) * 26), ++fila;
    fila = 0;
    for (const auto& [c, e] : lineas_) e->move(10 + (fila % 4) * 240, 10 + (fila / 4) * 24), ++fila;

    // e-invoice data: display only, on its own panel shown for customers
    // who receive e-invoices once the invoice has one.
    TableroFacturae = new QFrame(this);
    TableroFacturae->setObjectName(QStringLiteral("TableroFacturae"));
    TableroFacturae->setGeometry(10, 370, 960, 26);
    FicheroFacturae = Campo(1, "FicheroFacturae", "FICEDI", Texto);
    FechaFirma = Campo(1, "FechaFirma", "FECEDI", TEntradaTipo::Fecha);
    NombreCertificado = Campo(1, "NombreCertificado", "NOMFIR", Texto);
    FechaValidez = Campo(1, "FechaValidez", "FECVAL", TEntradaTipo::Fecha);
    ModificadaFacturae = Campo(1, "ModificadaFacturae", "MODFE", Texto);
    FechaFace = Campo(1, "FechaFace", "SIFACE", TEntradaTipo::Fecha);
    int x = 0;
    for (TEntrada* e : {FicheroFacturae, FechaFirma, NombreCertificado, FechaValidez, ModificadaFacturae, FechaFace}) {
        e->NoGrabar = true;
        e->setParent(TableroFacturae);
        e->move(x, 2);
        x += 160;
    }
    FicheroFacturae->SetLongitudEdit(30);
    NombreCertificado->SetLongitudEdit(150);
    for (TEntrada* e : {FicheroFacturae, FechaFirma, NombreCertificado, FechaValidez, ModificadaFacturae})
        e->setEnabled(false);
    TableroFacturae->setVisible(false);

    // The second displays carry the field code of the amount they repeat:
    // the bar shows them on a read but never writes them.
    const auto segunda = [this](const char* nombre, const char* campo, QWidget* padre) {
        auto* e = new TEntrada(padre);
        e->SetTipo(Importe);
        e->setObjectName(QString::fromLatin1(nombre));
        e->Field = QString::fromLatin1(campo);
        e->Barra = 1;
        e->TipodeBarra = Maestro;
        e->NoGrabar = true;
        e->setEnabled(false);
        return e;
    };
    ConstruirAnalitica();
    TotalBaseAnalitica = segunda("TotalBaseAnalitica", "IMPNET", Cuaderno->widget(2));
    TotalBaseAnalitica->move(60, 200);
    totalretencion = segunda("totalretencion", "CUORET", this);
    totalretencion->move(700, 250);
    TotalPortes = segunda("TotalPortes", "IMPPOR", this);
    TotalPortes->move(470, 250);
    TotalExplotacion = Campo(1, "TotalExplotacion", "TOTEXP", Importe);
    TotalExplotacion->setParent(Cuaderno->widget(2));
    TotalExplotacion->move(360, 200);
    TotalExplotacion->setEnabled(false);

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
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // A line is stored with its amounts worked out; the totals follow every
    // stored or removed line.
    Barra2->OnAntesdeGrabar = [this](QObject*, bool& no) { AntesdeGrabarLinea(no); };
    Barra2->OnNuevo = [this](QObject*) { Barra2Nuevo(); };
    Barra2->OnBorrar = [this](QObject*) {
        CalcularTotales();
        Barra2->Iconos[4]->setVisible(false);
    };
    Barra2->OnDespuesdeLeer = [this](QObject*) { Barra2DespuesdeLeer(); };
    Barra2->OnFuncion = [this](QObject*, unsigned char f) { Barra2Funcion(f); };

    // Not bound to a bar: it only offers the rows of its work table.
    SeleccionArticulo = new TEntradaConsulta(this);
    SeleccionArticulo->setObjectName(QStringLiteral("SeleccionArticulo"));
    SeleccionArticulo->CampoEntrada1 = QStringLiteral("LIN");
    SeleccionArticulo->CamposGrid =
        QStringLiteral("LIN(1),ART(80/Codigo),REF(150/Referencia),BAR(115/Cod. Barras),NOM(340/Descripcion)");
    SeleccionArticulo->setVisible(false);

    Ano->OnSalidaconCambio = [this](QObject*) { AnoSalidaconCambio(); };
    Serie->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
    Fecha->OnSalidaconCambio = [this](QObject*) { FechaSalidaconCambio(); };
    Cliente->OnSalidaconCambio = [this](QObject*) { ClienteSalidaconCambio(); };
    DescuentoCliente->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    ProductoAux->OnSalidaconCambio = [this](QObject*) { ProductoAuxSalidaconCambio(); };
    ProductoAux->OnExit = [this](QObject*) { ProductoAuxExit(); };
    Cliente->OnExit = [this](QObject*) { ClienteExit(); };
    // Seen before the bar's own key handling, installed earlier.
    if (qApp) qApp->installEventFilter(this);
    Producto->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    Cantidad->OnSalidaconCambio = [this](QObject*) { CantidadSalidaconCambio(); };
    Cantidad->OnExit = [this](QObject*) { CalcularLinea(); };
    PrecioBruto->OnExit = [this](QObject*) { CalcularLinea(); };
    DescuentoDetalle->OnExit = [this](QObject*) { CalcularLinea(); };
    TipoIVA->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    FechaFace->OnSalidaconCambio = [this](QObject*) { FechaFaceSalidaconCambio(); };

    NDireccion->OnSalidaconCambio = [this](QObject*) { NDireccionSalidaconCambio(); };
    PostalCliente->OnSalidaconCambio = [this](QObject*) { PostalClienteSalidaconCambio(); };
    PoblacionCliente->OnSalidaconCambio = [this](QObject*) { PoblacionClienteSalidaconCambio(); };
    Representante->OnSalidaconCambio = [this](QObject*) { RepresentanteSalidaconCambio(); };
    Obra->OnSalidaconCambio = [this](QObject*) { ObraSalidaconCambio(); };
    TipoRetencion->OnSalidaconCambio = [this](QObject*) { TipoRetencionSalidaconCambio(); };
    PorcentajeRetencion->OnSalidaconCambio = [this](QObject*) { PorcentajeRetencionSalidaconCambio(); };
    BaseRetencion->OnSalidaconCambio = [this](QObject*) { BaseRetencionSalidaconCambio(); };
    CuentaRetencion->OnSalidaconCambio = [this](QObject*) { CuentaRetencionSalidaconCambio(); };
    TipoPortes->OnSalidaconCambio = [this](QObject*) { TipoPortesSalidaconCambio(); };
    ImportePortes->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    IVAPortes->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };

    // What the modules in use show.
    const RParametrosActual& p = ParametrosActual();
    GrupoRepresentante->setVisible(p.SIRepresentantes);
    Comision->setVisible(p.SIRepresentantes && p.TipoComision == 1);
    if (!ConContabilidad()) {
        GrupoContable->setVisible(false);
        Clave340->setVisible(false);
        CobroMetalico->setVisible(false);
    }
    if (!p.SiTransporte) {
        GrupoPortes->setVisible(false);
        GrupoRepresentante->move(GrupoRepresentante->x(), GrupoRepresentante->y() - 57);
    }
    CuentaRetencion->setVisible(false);
    // The totals strip shows the eco-tax only with it, and the net amount
    // only when eco-tax or freight stand between it and the bases.
    TotalEcotasa->setVisible(p.SiEcotasa);
    ImporteNeto->setVisible(p.SiEcotasa || p.SiTransporte);
    TotalPortes->setVisible(p.SiTransporte);
    // With descriptions as memos the line shows the memo in place of the
    // one-line description.
    Descripcion->setVisible(!p.VentasConMemo);
    DescripcionExtensa->setVisible(p.VentasConMemo);
    DescripcionExtensa->OnExit = [this](QObject*) { DescripcionExtensaExit(); };
    ComprobarAccesoFacturae();
}

void TF16::Barra1Cuaderno(int Pagina) {
    if (cambiandoPagina_) return;
    cambiandoPagina_ = true;
    Cuaderno->setCurrentIndex(Pagina);
    switch (Pagina) {
    case 0:
        PaginaAnt = 0;
        (Cliente->Valor().toInt() != 0 ? static_cast<QWidget*>(ProductoAux) : Cliente)->setFocus();
        break;
    case 1:
        PaginaAnt = 1;
        NIFCliente->setFocus();
        break;
    case 2:
        if (ConAnalitica()) {
            PaginaAnt = 2;
            Grupo->setFocus();
            break;
        }
        // Without the analytic page the key moves on to the receipts, or
        // back to the other data when coming from them.
        if (PaginaAnt < 3) {
            Cuaderno->setCurrentIndex(3);
            PaginaAnt = 3;
        } else {
            Cuaderno->setCurrentIndex(1);
            PaginaAnt = 1;
        }
        break;
    case 3: PaginaAnt = 3; break;
    default: break;
    }
    cambiandoPagina_ = false;
    PrepararPestanas();
}

void TF16::PrepararPestanas() {
    for (int i = 0; i < 4; ++i) {
        Pestanas[size_t(i)]->setVisible(Cuaderno->isTabVisible(i));
        Pestanas[size_t(i)]->setChecked(Cuaderno->currentIndex() == i);
    }
}

bool TF16::ConContabilidad() const {
    TAplicacion* app = ObtenerAplicacion();
    return app && app->ExisteAplicacion[8];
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
    CuentaRetencion->setVisible(false);
    // On a local database the lookups of the customer and the article keep
    // their place between invoices.
    if (TAplicacion* app = ObtenerAplicacion(); app && !app->VersionRemota)
        for (TEntrada* e : {Cliente, Producto}) static_cast<TEntradaConsulta*>(e)->NoInicializar = true;
    PrepararPestanas();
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
    PaginaAnt = 0;
    // "Cargar una factura existente" serves a new invoice only.
    Barra1->ActivarIcono(8);
    Barra1->DesactivarIcono(7);
    TableroFacturae->setVisible(false);
    ClienteConFacturae = false;
    ClienteAdministracion = false;
    RegimenFiscal = 0;
    Barra1->NoLeer = false;
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
    CuentaRetencion->setVisible(false);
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
    Barra1->DesactivarIcono(8);
    Barra1->DesactivarIcono(7);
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
    if (Barra1->Insertar || Barra1->NoLeer) Barra1->ActivarIcono(8);
    RegimenFiscal = 0;
    ClienteConFacturae = ClienteAdministracion = false;
    if (Cliente->Valor().toInt() != 0 && LeerRegistro1(10, Cliente->Valor().toInt())) {
        RegimenFiscal = EnteroLeido(10, "REGFIS");
        if (ParametrosActual().SiFacturae && TextoLeido(10, "FACE") == QLatin1String("*")) {
            ClienteConFacturae = true;
            ClienteAdministracion = TextoLeido(10, "ADMPUB") == QLatin1String("*");
        }
    }
    CuentaRetencion->setVisible(ConContabilidad() && TipoRetencion->Valor().toInt() == 2);
    CalcularTotales();
    MostrarPanelesFacturae();
}

void TF16::MostrarPanelesFacturae() {
    TableroFacturae->setVisible(false);
    if (!ParametrosActual().SiFacturae || !ClienteConFacturae || FechaFirma->Valor().toInt() == 0) return;
    // A public administration also sees the date the invoice entered its portal.
    NombreCertificado->resize(ClienteAdministracion ? 422 : 500, NombreCertificado->height());
    FechaValidez->move(ClienteAdministracion ? 726 : 805, FechaValidez->y());
    ModificadaFacturae->move(ClienteAdministracion ? 805 : 885, ModificadaFacturae->y());
    FechaFace->setVisible(ClienteAdministracion);
    TableroFacturae->setVisible(true);
}

void TF16::ComprobarAccesoFacturae() {
    const RParametrosActual& p = ParametrosActual();
    AccesoRutaFacturae = false;
    if (!p.SiFacturae || p.RutaFacturaeEmitidas.trimmed().isEmpty()) return;
    AccesoRutaFacturae = os::ExisteRuta(p.RutaFacturaeEmitidas.trimmed());
}

void RegistrarVentas() {
    RegistrarFormulario(16, [](QWidget* propietario) {
        auto* f = new TF16(propietario);
        f->setWindowFlag(Qt::Window);
        return f;
    });
}

}  // namespace vkt
