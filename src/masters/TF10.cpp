#include "masters/TF10.h"

#include <QVBoxLayout>

#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/Importes.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

const char* const kPaginas[] = {"Relación", "Datos Generales", "Otros Datos", "Otras Direcciones",
                                "Centros Administrativos", "Condiciones", "Escandallo Reparto",
                                "Igualas de servicios", "Avisos/Observaciones", "Historico"};
const char* const kAvisos[] = {"AvisoPresupuestos", "AvisoPedidos", "AvisoAlbaranes", "AvisoFacturas", "AvisoTicket"};

QStringList BotonesClientes() {
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20) b << "";
    b << "Diskette*Grabar registro" << "Borrado*Borrar registro" << "Nuevo*Insertar nuevo registro" << "" << ""
      << "Imprimir*Imprimir ficha";
    return b;
}

ModulosClientes ModulosParametros() {
    const RParametrosActual& p = ParametrosActual();
    ModulosClientes m;
    m.Facturae = p.SiFacturae;
    m.Panaderias = p.SiPanaderias;
    m.Igualas = p.SiIgualas;
    m.Historico = p.SiHistoricoCli;
    m.Riesgos = p.SiRiesgos;
    m.Representantes = p.SIRepresentantes;
    m.TPV = p.SiUtilizacionTPV;
    return m;
}

}  // namespace

const std::vector<CampoFormulario>& TF10::Campos() {
    static const std::vector<CampoFormulario> t = {
        // header
        {"Codigo", "COD", 1, -1, CcEdit, Entero, 8, "Código", 1, true},
        {"Nombre", "NOM", 1, -1, CcEdit, Texto, 40, "Nombre", 0, true},
        {"NIF", "NIF", 1, -1, CcEdit, NIF, 15, "N.I.F."},
        {"NombreComercial", "NOMCOM", 1, -1, CcEdit, Texto, 40, "Nombre Comercial"},
        // "Datos Generales"
        {"TipoPersona", "TIPPER", 1, 1, CcOpcion, Entero, 0, "Tipo Persona"},
        {"TipoResidencia", "TIPRES", 1, 1, CcOpcion, Entero, 0, "Tipo Residencia"},
        {"NombrePersona", "NOMBRE", 1, 1, CcEdit, Texto, 40, "Nombre"},
        {"Apellido1", "APE1", 1, 1, CcEdit, Texto, 40, "Apellido 1º"},
        {"Apellido2", "APE2", 1, 1, CcEdit, Texto, 40, "Apellido 2º"},
        {"Domicilio", "DIR", 1, 1, CcEdit, Texto, 40, "Domicilio"},
        {"Domicilio2", "DIR2", 1, 1, CcEdit, Texto, 40, ""},
        {"Postal", "POS", 1, 1, CcEdit, Entero, 5, " C. Postal"},
        {"Poblacion", "POB", 1, 1, CcEdit, Texto, 30, "Población"},
        {"Provincia", "PRO", 1, 1, CcEdit, Texto, 30, "Provincia"},
        {"Pais", "PAIS", 1, 1, CcEdit, Texto, 2, "País"},
        {"DomicilioEnvio", "DIRENV", 1, 1, CcEdit, Texto, 40, "Domicilio"},
        {"PostalEnvio", "POSENV", 1, 1, CcEdit, Entero, 5, " C. Postal"},
        {"PoblacionEnvio", "POBENV", 1, 1, CcEdit, Texto, 30, "Población"},
        {"DomicilioCobro", "DIRCOB", 1, 1, CcEdit, Texto, 40, "Domicilio"},
        {"PostalCobro", "POSCOB", 1, 1, CcEdit, Entero, 5, " C. Postal"},
        {"PoblacionCobro", "POBCOB", 1, 1, CcEdit, Texto, 30, "Población"},
        {"Telefonos", "TEL", 1, 1, CcEdit, Texto, 40, "Telefonos"},
        {"Fax", "FAX", 1, 1, CcEdit, Texto, 14, "Numero de Fax"},
        {"Contacto", "PER1", 1, 1, CcEdit, Texto, 40, "Personas de Contacto"},
        {"NumeroProveedor", "NPRO", 1, 1, CcEdit, Texto, 15, "Nº Proveedor"},
        {"NoActivo", "NOACT", 1, 1, CcCheck, Texto, 1, "No activo"},
        {"Mail", "MAIL", 1, 1, CcEdit, email, 60, "Correo Electrónico"},
        {"Actividad", "ACT", 1, 1, CcEdit, Entero, 5, "Actividad"},
        {"TipoCliente", "TIP", 1, 1, CcEdit, Entero, 3, "Tipo Cliente"},
        {"Zona", "ZON", 1, 1, CcEdit, Entero, 3, "Zona"},
        {"Representante", "REP", 1, 1, CcEdit, Entero, 3, "Representante"},
        {"Comision", "COMISI", 1, 1, CcEdit, Numero, 6, "% Comisión"},
        // "Otros Datos"
        {"Descuento", "DTO", 1, 2, CcEdit, Numero, 8, "% Dto."},
        {"Fijo1", "FIJ1", 1, 2, CcEdit, Entero, 2, "   1"},
        {"Fijo2", "FIJ2", 1, 2, CcEdit, Entero, 2, "   2"},
        {"Fijo3", "FIJ3", 1, 2, CcEdit, Entero, 2, "   3"},
        {"Tarifa", "TAR", 1, 2, CcOpcion, Entero, 0, "Nº tarifa"},
        {"FormaPago", "PAG", 1, 2, CcEdit, Entero, 3, "Forma Pago"},
        {"RegimenFiscal", "REGFIS", 1, 2, CcOpcion, Entero, 0, "Régimen fiscal"},
        {"Facturae", "FACE", 1, 2, CcCheck, Texto, 1, "Enviar factura electrónica"},
        {"AdministracionPublica", "ADMPUB", 1, 2, CcCheck, Texto, 1, "Administración Pública"},
        {"IBAN", "IBAN", 1, 2, CcEdit, Texto, 34, "IBAN"},
        {"SWIFT", "SWIFT", 1, 2, CcEdit, Texto, 11, "código BIC/SWIFT"},
        {"AlbaranValorado", "ALBVAL", 1, 2, CcCheck, Texto, 1, "Albarán Valorado"},
        {"CopiasAlbaran", "COPALB", 1, 2, CcEdit, Entero, 1, "Copias Albarán"},
        {"CopiasFactura", "COPFAC", 1, 2, CcEdit, Entero, 1, "Copias Factura"},
        {"PedidoValorado", "PEDVAL", 1, 2, CcCheck, Texto, 1, "Pedido Valorado"},
        {"NumerarProforma", "NUMPF", 1, 2, CcCheck, Texto, 1, "Numerar Pro forma"},
        {"Riesgo", "RIESGO", 1, 2, CcEdit, Importe, 10, "Contratado"},
        {"InicioRiesgo", "INIRIE", 1, 2, CcFecha, Fecha, 8, "Fecha Concesión"},
        {"FinalRiesgo", "FINRIE", 1, 2, CcFecha, Fecha, 8, "Fec. Finalización"},
        {"PolizaRiesgo", "NRIE", 1, 2, CcEdit, Texto, 30, "Nº Poliza Riesgo"},
        {"RiesgoUtilizado", "", 0, 2, CcEdit, Importe, 10, "Utilizado"},
        {"RiesgoDisponible", "", 0, 2, CcEdit, Importe, 10, "Disponible"},
        {"CuentaContable", "CTA", 1, 2, CcEdit, Texto, 10, "Cuenta Contable"},
        // "Otras Direcciones": delivery addresses, data file 22
        {"DireccionCliente", "CLI", 3, 3, CcEdit, Entero, 8, "Cliente", 1},
        {"DireccionCodigo", "COD", 3, 3, CcEdit, Entero, 3, "Código", 2},
        {"DireccionNombre", "NOM", 3, 3, CcEdit, Texto, 40, "Nombre"},
        {"DireccionDomicilio", "DIR", 3, 3, CcEdit, Texto, 40, "Domicilio"},
        {"DireccionPostal", "POS", 3, 3, CcEdit, Entero, 5, " C. Postal"},
        {"DireccionPoblacion", "POB", 3, 3, CcEdit, Texto, 30, "Población"},
        // "Condiciones": special conditions, data file 14
        {"CondicionCliente", "COD", 2, 5, CcEdit, Entero, 8, "Cliente", 1},
        {"CondicionLinea", "LIN", 2, 5, CcEdit, Entero, 4, "Línea", 2},
        {"CondicionArticulo", "ART", 2, 5, CcEdit, Texto, 15, "Artículo"},
        {"CondicionPrecio", "PRE", 2, 5, CcEdit, Numero, 10, "Precio"},
        {"CondicionDescuento", "DTO", 2, 5, CcEdit, Numero, 8, "% Dto."},
        // "Avisos/Observaciones"
        {"Avisos", "AVI", 1, 8, CcEdit, Texto, 5, ""},
        {"AvisoPresupuestos", "", 0, 8, CcCheck, Texto, 1, "Presupuestos"},
        {"AvisoPedidos", "", 0, 8, CcCheck, Texto, 1, "Pedidos"},
        {"AvisoAlbaranes", "", 0, 8, CcCheck, Texto, 1, "Albaranes"},
        {"AvisoFacturas", "", 0, 8, CcCheck, Texto, 1, "Facturas"},
        {"AvisoTicket", "", 0, 8, CcCheck, Texto, 1, "Ticket"},
        {"TextoAviso", "TXTAVI", 1, 8, CcMemo, Texto, 0, "Texto Aviso"},
        {"Observaciones", "OBS", 1, 8, CcMemo, Texto, 0, "OBSERVACIONES"},
    };
    return t;
}

TF10::TF10(QWidget* padre) : TF10(ModulosParametros(), padre) {}

TF10::TF10(const ModulosClientes& m, QWidget* padre) : TFormulario(padre), Modulos(m) {
    setWindowTitle(QStringLiteral("Clientes"));
    Construir();
}

void TF10::Construir() {
    setFixedSize(994, 595);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    f.setBold(true);
    setFont(f);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    Barra1 = new TBarra(this, 1);
    Barra2 = new TBarra(this, 2);
    Barra3 = new TBarra(this, 3);
    auto* cabecera = new QWidget(this);
    cabecera->setFixedHeight(60);
    Cuaderno = new QTabWidget(this);
    for (const char* p : kPaginas) Cuaderno->addTab(new QWidget, QString::fromUtf8(p));
    Barra1->setFixedHeight(39);
    capa->addWidget(Barra1);
    capa->addWidget(cabecera);
    capa->addWidget(Cuaderno, 1);
    Barra2->hide();
    Barra3->hide();

    for (TBarra* b : {Barra1, Barra2, Barra3}) b->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = 10;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = BotonesClientes();
    Barra1->SetConstruir(true);
    Barra1->SetCuaderno(Cuaderno);
    Barra2->Fichero = 14;
    Barra2->SetTipoBarra(Detalle1);
    Barra3->Fichero = 22;
    Barra3->SetTipoBarra(Detalle2);
    for (TBarra* b : {Barra2, Barra3}) {
        b->BarraRelacionada[1] = Barra1;
        b->Ultimo = true;
    }
    Barra1->BarraRelacionada[1] = Barra2;
    Barra1->BarraRelacionada[2] = Barra3;
    Barra1->Ultimo = true;

    // The grids: the customers on page 0, the lines on their pages.
    const auto rejilla = [this](int pagina, QPoint p, QList<std::pair<const char*, const char*>> cols) {
        auto* g = new TTabla(Cuaderno->widget(pagina));
        g->move(p);
        g->resize(pagina == 0 ? 900 : 640, pagina == 0 ? 460 : 300);
        for (auto [campo, titulo] : cols) g->AnadirColumna(campo, QString::fromUtf8(titulo), 150);
        return g;
    };
    Barra1->SetGrid(rejilla(0, {60, 8}, {{"COD", "Código"}, {"NOM", "Nombre"}, {"NOMCOM", "Nombre Comercial"}, {"NIF", "N.I.F."}}));
    Barra2->SetGrid(rejilla(5, {330, 8}, {{"LIN", "Línea"}, {"ART", "Artículo"}, {"PRE", "Precio"}, {"DTO", "% Dto."}}));
    Barra3->SetGrid(rejilla(3, {330, 8}, {{"COD", "Código"}, {"NOM", "Nombre"}, {"DIR", "Domicilio"}, {"POB", "Población"}}));

    Controles = CrearCampos(cabecera, Cuaderno, Campos());
    for (const CampoFormulario& c : Campos())
        if (c.Clave) {
            TBarra* b = c.Barra == 1 ? Barra1 : c.Barra == 2 ? Barra2 : Barra3;
            b->SetCampoClave(c.Clave, Controles[c.Nombre]);
        }
    Controles["DireccionPoblacion"]->UltimoDetalle = true;
    Controles["CondicionDescuento"]->UltimoDetalle = true;
    Controles["Avisos"]->hide();
    Barra1->CampoFoco = Controles["Nombre"];
    for (const char* n : {"RiesgoUtilizado", "RiesgoDisponible"}) Controles[n]->setEnabled(false);

    // Module switches.
    const bool riesgo = Modulos.Riesgos;
    for (const char* n : {"Riesgo", "InicioRiesgo", "FinalRiesgo", "PolizaRiesgo", "RiesgoUtilizado", "RiesgoDisponible"})
        Controles[n]->setVisible(riesgo);
    for (const char* n : {"Representante", "Comision"}) Controles[n]->setVisible(Modulos.Representantes);
    for (const char* n : {"Facturae", "AdministracionPublica"}) Controles[n]->setVisible(Modulos.Facturae);
    Controles["AvisoTicket"]->setVisible(Modulos.TPV);
    const RParametrosActual& p = ParametrosActual();
    if (p.AlbaranValorado) Controles["AlbaranValorado"]->SetTitulo(QString::fromUtf8("Albarán no valorado"));
    if (p.PedidoValorado) Controles["PedidoValorado"]->SetTitulo(QStringLiteral("Pedido no valorado"));
    if (p.ProformasNumeradas) Controles["NumerarProforma"]->SetTitulo(QStringLiteral("No Numerar Pro Forma"));
    Cuaderno->setTabVisible(6, Modulos.Panaderias);
    Cuaderno->setTabVisible(7, Modulos.Igualas);
    Cuaderno->setTabVisible(9, Modulos.Historico);
    AplicarFacturae();

    // Events.
    Barra1->OnCuaderno = [this](QObject* s, unsigned char pagina) { Barra1Cuaderno(s, pagina); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { FiltrarActivos(filtro); };
    Barra1->OnDespuesdeBorrar = [this](QObject*) { FiltrarActivos(filtro); };
    Barra1->OnFuncion = [this](QObject*, unsigned char funcion) {
        if (funcion != 6) return;
        Listado = true;
        Barra1->Grabacion();
        Listado = false;
    };
    Controles["NIF"]->OnSalidaconCambio = [this](QObject*) { NIFSalidaconCambio(); };
    Controles["Nombre"]->OnSalidaconCambio = [this](QObject*) { NombreSalidaconCambio(); };
    Controles["Riesgo"]->OnSalidaconCambio = [this](QObject*) { ImporteRiesgoSalidaconCambio(); };
    Controles["InicioRiesgo"]->OnSalidaconCambio = [this](QObject*) { FechasRiesgoSalidaconCambio(true); };
    Controles["FinalRiesgo"]->OnSalidaconCambio = [this](QObject*) { FechasRiesgoSalidaconCambio(false); };
    Controles["Facturae"]->OnSalidaconCambio = [this](QObject* s) {
        AplicarFacturae();
        if (Controles["Facturae"]->Text() == "*") Barra1Cuaderno(s, 4);
    };
}

int TF10::PaginaSaltada(int Pagina, int Anterior, const ModulosClientes& m, bool Face) {
    switch (Pagina) {
    case 4:
        if (m.Facturae && Face) return 4;
        return Anterior > 4 ? 3 : 5;
    case 6:
        if (m.Panaderias) return 6;
        if (Anterior > 5) return 5;
        return m.Igualas ? 7 : 8;
    case 7:
        if (m.Igualas) return 7;
        if (Anterior <= 6) return 8;
        return m.Panaderias ? 6 : 5;
    case 9:
        return m.Historico ? 9 : 8;
    default:
        return Pagina;
    }
}

void TF10::Barra1Cuaderno(QObject*, int Pagina) {
    if (Pagina < 0 || Pagina > 9) return;
    PaginaAnt = PaginaSaltada(Pagina, PaginaAnt, Modulos, Controles["Facturae"]->Text() == "*");
    Cuaderno->setCurrentIndex(PaginaAnt);
    static const char* const foco[] = {"Nombre", "Domicilio", "FormaPago", "DireccionNombre", nullptr,
                                       "CondicionArticulo", nullptr, nullptr, nullptr, nullptr};
    if (const char* n = foco[PaginaAnt]) {
        if (TEntrada* e = Controles[n]) e->setFocus();
    } else if (PaginaAnt == 8) {
        if (TMemoria* m = Controles.Memorias.value("Observaciones")) m->setFocus();
    }
}

double TF10::RiesgoDisponible(double Riesgo, double Utilizado) {
    return Riesgo >= Utilizado ? RedondearImporte(Riesgo - Utilizado) : 0.0;
}

std::array<bool, 5> TF10::RepartirAvisos(const QString& Avi) {
    const QString a = Avi.leftJustified(5, '-');
    std::array<bool, 5> r{};
    for (int i = 0; i < 5; ++i) r[size_t(i)] = a.at(i) == '*';
    return r;
}

QString TF10::ComponerAvisos(const std::array<bool, 5>& Marcas) {
    QString r;
    for (bool m : Marcas) r += m ? '*' : '-';
    return r;
}

void TF10::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) return;
    PrimerPaso = true;
    Barra1->DesactivarIcono(4);
    FiltrarActivos(1);
}

void TF10::FiltrarActivos(int Tipo) {
    if (Tipo < 1 || Tipo > 3) return;
    filtro = Tipo;
    Barra1->AnadirFiltroTabla(FiltroActivos(Tipo));
}

void TF10::AplicarFacturae() {
    Cuaderno->setTabVisible(4, Modulos.Facturae && Controles["Facturae"]->Text() == "*");
}

void TF10::Barra1Nuevo() {
    RiesgoUtilizado = 0;
    Controles["RiesgoUtilizado"]->SetV(0);
    Controles["RiesgoDisponible"]->SetV(0);
    for (const char* n : kAvisos) Controles[n]->SetText(QString());
    AplicarFacturae();
}

void TF10::Barra1DespuesdeLeer() {
    const auto marcas = RepartirAvisos(Controles["Avisos"]->Text());
    for (int i = 0; i < 5; ++i) Controles[kAvisos[i]]->SetText(marcas[size_t(i)] ? QStringLiteral("*") : QString());
    RiesgoUtilizado = 0;
    Controles["RiesgoUtilizado"]->SetV(0);
    Controles["RiesgoDisponible"]->SetV(0);
    if (Modulos.Riesgos && Controles["Riesgo"]->V() > 0) CalcularRiesgo();
    AplicarFacturae();
}

void TF10::CalcularRiesgo() {
    RiesgoUtilizado = RiesgoCliente(Controles["Codigo"]->Ve(), 0);
    Controles["RiesgoUtilizado"]->SetV(RiesgoUtilizado);
    Controles["RiesgoDisponible"]->SetV(RiesgoDisponible(Controles["Riesgo"]->V(), RiesgoUtilizado));
}

void TF10::Barra1AntesdeGrabar(bool&) {
    std::array<bool, 5> marcas{};
    for (int i = 0; i < 5; ++i) marcas[size_t(i)] = Controles[kAvisos[i]]->Text() == "*";
    Controles["Avisos"]->SetText(ComponerAvisos(marcas));
}

void TF10::NombreSalidaconCambio() {
    if (Controles["NombreComercial"]->Text().trimmed().isEmpty())
        Controles["NombreComercial"]->SetText(Controles["Nombre"]->Text());
}

void TF10::NIFSalidaconCambio() {
    const QString nif = Controles["NIF"]->Text().trimmed();
    if (nif.isEmpty()) return;
    const std::optional<int> otro = OtroConMismoNIF(10, nif, Controles["Codigo"]->Ve());
    if (!otro) return;
    if (!Confirmar(QStringLiteral("Hay un cliente con el mismo N.I.F."), QString::fromUtf8("¿Desea acceder al cliente?"),
                   true))
        return;
    Controles["Codigo"]->SetVe(*otro);
    Barra1->SalidaCampoClave(1, Controles["Codigo"]);
}

void TF10::ImporteRiesgoSalidaconCambio() {
    Controles["RiesgoDisponible"]->SetV(RiesgoDisponible(Controles["Riesgo"]->V(), RiesgoUtilizado));
}

void TF10::FechasRiesgoSalidaconCambio(bool Inicio) {
    TEntrada* ini = Controles["InicioRiesgo"];
    TEntrada* fin = Controles["FinalRiesgo"];
    if (!ini->Vf() || !fin->Vf() || ini->Vf() <= fin->Vf()) return;
    if (Inicio) {
        MostrarAviso(QString::fromUtf8("La fecha de concesión del riesgo no puede"),
                     QString::fromUtf8("se anterior a la finalización"));
        ini->SetVf(0);
        ini->Foco();
    } else {
        MostrarAviso(QString::fromUtf8("La fecha de finalización del riesgo no puede"),
                     QString::fromUtf8("se anterior a la Fecha de concesión"));
        fin->SetVf(0);
        fin->Foco();
    }
}


}  // namespace vkt
