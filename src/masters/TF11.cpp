#include "masters/TF11.h"

#include <QVBoxLayout>

#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

QStringList BotonesProveedores() {
    QStringList b{"1*", "2*", "4*", "3*"};
    while (b.size() < 20) b << "";
    b << "Diskette*Grabar registro" << "Borrado*Borrar registro" << "Nuevo*Insertar nuevo registro"
      << QString::fromUtf8("Informe*Emisión de Informes") << "" << "Imprimir*Imprimir Ficha";
    return b;
}

ModulosProveedores ModulosParametros() {
    ModulosProveedores m;
    m.Historico = ParametrosActual().SiHistoricoPro;
    // The VAT type of the supplier is shown only when record 1 of the
    // company parameters says so; a company without them hides it.
    try {
        if (LeerRegistro1(16, 1)) {
            QVariant v;
            LeerCampoFichero(16, QStringLiteral("IVAPRO"), v);
            m.IvaProveedor = v.toString() == "*";
        }
    } catch (const db::ErrorBD&) {
    }
    return m;
}

}  // namespace

const std::vector<CampoFormulario>& TF11::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Codigo", "COD", 1, -1, CcEdit, Entero, 8, "Codigo", 1, true},
        {"Nombre", "NOM", 1, -1, CcEdit, Texto, 40, "Nombre", 0, true},
        {"NIF", "NIF", 1, -1, CcEdit, NIF, 15, "N.I.F."},
        {"NombreComercial", "NOMCOM", 1, -1, CcEdit, Texto, 40, "Nombre Comercial"},
        {"Domicilio", "DIR", 1, 1, CcEdit, Texto, 40, "Domicilio"},
        {"Domicilio2", "DIR2", 1, 1, CcEdit, Texto, 40, ""},
        {"Postal", "POS", 1, 1, CcEdit, Entero, 5, " C. Postal"},
        {"Poblacion", "POB", 1, 1, CcEdit, Texto, 30, "Población"},
        {"Provincia", "PRO", 1, 1, CcEdit, Texto, 30, "Provincia"},
        {"Mail", "MAIL", 1, 1, CcEdit, email, 60, "Correo Electrónico"},
        {"Telefonos", "TEL", 1, 1, CcEdit, Texto, 40, "Teléfonos"},
        {"Fax", "FAX", 1, 1, CcEdit, Texto, 12, "Fax"},
        {"Contacto", "PER1", 1, 1, CcEdit, Texto, 40, "Personas de contacto"},
        {"NoActivo", "NOACT", 1, 1, CcCheck, Texto, 1, "No activo"},
        {"CuentaContable", "CTA", 1, 1, CcEdit, Texto, 10, "Cuenta Contable"},
        {"FormaPago", "PAG", 1, 1, CcEdit, Entero, 3, "Forma Pago"},
        {"Fijo1", "FIJ1", 1, 1, CcEdit, Entero, 2, "   1"},
        {"Fijo2", "FIJ2", 1, 1, CcEdit, Entero, 2, "   2"},
        {"Fijo3", "FIJ3", 1, 1, CcEdit, Entero, 2, "   3"},
        {"CriterioCaja", "CRICAJ", 1, 1, CcCheck, Texto, 1, "Acogido al Criterio de Caja"},
        {"TipoIVA", "IVA", 1, 1, CcEdit, Entero, 3, "Tipo I.V.A."},
        {"ConceptoGasto", "CONGAS", 1, 1, CcEdit, Texto, 12, "Concepto de Gasto"},
        {"Observaciones", "OBS", 1, 2, CcMemo, Texto, 0, ""},
    };
    return t;
}

TF11::TF11(QWidget* padre) : TF11(ModulosParametros(), padre) {}

TF11::TF11(const ModulosProveedores& m, QWidget* padre) : TFormulario(padre), Modulos(m) {
    setWindowTitle(QStringLiteral("Proveedores"));
    setFixedSize(994, 595);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    f.setBold(true);
    setFont(f);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    auto* cabecera = new QWidget(this);
    cabecera->setFixedHeight(60);
    Cuaderno = new QTabWidget(this);
    for (const char* p : {"Relación", "Datos Generales", "Observaciones", "Historico"})
        Cuaderno->addTab(new QWidget, QString::fromUtf8(p));
    capa->addWidget(Barra1);
    capa->addWidget(cabecera);
    capa->addWidget(Cuaderno, 1);

    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = 11;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = BotonesProveedores();
    Barra1->SetConstruir(true);
    Barra1->SetCuaderno(Cuaderno);
    Barra1->Ultimo = true;
    auto* g = new TTabla(Cuaderno->widget(0));
    g->move(60, 8);
    g->resize(900, 460);
    for (auto [campo, titulo] : {std::pair{"COD", "Código"}, {"NOM", "Nombre"}, {"NOMCOM", "Nombre Comercial"},
                                 {"NIF", "N.I.F."}})
        g->AnadirColumna(campo, QString::fromUtf8(titulo), 150);
    Barra1->SetGrid(g);

    Controles = CrearCampos(cabecera, Cuaderno, Campos());
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Nombre"];
    Controles["NIF"]->SetMayusculas(true);
    Controles["TipoIVA"]->setVisible(Modulos.IvaProveedor);
    Cuaderno->setTabVisible(3, Modulos.Historico);

    Barra1->OnCuaderno = [this](QObject* s, unsigned char pagina) { Barra1Cuaderno(s, pagina); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { FiltrarActivos(filtro); };
    Barra1->OnDespuesdeBorrar = [this](QObject*) { FiltrarActivos(filtro); };
    Barra1->OnFuncion = [this](QObject*, unsigned char funcion) {
        if (funcion != 6) return;
        Listado = true;
        Barra1->Grabacion();
        Listado = false;
    };
    Controles["NIF"]->OnSalidaconCambio = [this](QObject*) { NifSalidaconCambio(); };
    Controles["Nombre"]->OnSalidaconCambio = [this](QObject*) {
        if (Controles["NombreComercial"]->Text().trimmed().isEmpty())
            Controles["NombreComercial"]->SetText(Controles["Nombre"]->Text());
    };
}

int TF11::PaginaSaltada(int Pagina, const ModulosProveedores& m) {
    return Pagina == 3 && !m.Historico ? 2 : Pagina;
}

void TF11::Barra1Cuaderno(QObject*, int Pagina) {
    if (Pagina < 0 || Pagina > 3) return;
    PaginaAnt = PaginaSaltada(Pagina, Modulos);
    Cuaderno->setCurrentIndex(PaginaAnt);
    if (PaginaAnt == 0) Controles["Nombre"]->setFocus();
    else if (PaginaAnt == 1) Controles["Domicilio"]->setFocus();
    else if (PaginaAnt == 2) Controles.Memorias.value("Observaciones")->setFocus();
}

void TF11::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) return;
    PrimerPaso = true;
    FiltrarActivos(1);
}

void TF11::FiltrarActivos(int Tipo) {
    if (Tipo < 1 || Tipo > 3) return;
    filtro = Tipo;
    Barra1->AnadirFiltroTabla(FiltroActivos(Tipo));
}

void TF11::NifSalidaconCambio() {
    const QString nif = Controles["NIF"]->Text().trimmed();
    if (nif.isEmpty()) return;
    const std::optional<int> otro = OtroConMismoNIF(11, nif, Controles["Codigo"]->Ve());
    if (!otro) return;
    if (!Confirmar(QStringLiteral("Hay un proveedor con el mismo N.I.F."),
                   QString::fromUtf8("¿Desea acceder al proveedor?"), true))
        return;
    Controles["Codigo"]->SetVe(*otro);
    Barra1->SalidaCampoClave(1, Controles["Codigo"]);
}

}  // namespace vkt
