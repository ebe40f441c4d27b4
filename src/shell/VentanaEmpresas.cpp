#include "shell/VentanaEmpresas.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Dialogos.h"
#include "shell/EmpresasFamilia.h"

namespace vkt {

namespace {

constexpr int kActividades = 918, kAdministraciones = 914, kTiposVia = 920, kEmpresas = 45009;

// The option lists; the value stored is the index of the item from 0.
const QStringList kTiposEmpresa = {"Sociedad Limitada",         "Sociedad Anónima",  "Sociedad Cooperativa",
                                   "Comunidad de Bienes",       "Persona Física",    "Sociedad Civil",
                                   "Comunidad de Propietarios", "Persona Jurídica",  "U.T.E.",
                                   "Sin personalidad Jurídica", "Administración Pública"};
const QStringList kTiposActividad = {"Empresarial", "Profesional", "Artista", "Agrícola"};
// The street type and the administration are offered from their lists; a
// code the list lacks is kept as typed, as the companies file has always
// stored them.

// The titles of the main panel: wide enough for "Nombre o Razón Social",
// which must not run under its entry.
constexpr int kTituloPrincipal = 135;

// The company's fields: three lines in the main panel and eleven lines a
// column on the data page, above the application panels. The activity
// lookups read file 918 by (activity type, code): the epigraph takes its
// type from TipoActividad, the CNAE codes have fixed types (4 and 5).
const std::vector<CampoFormulario>& CamposEmpresa() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        // The key: a tax id typed, or one of the file chosen from its list.
        C{"NIFEmpresa", "NIF", 1, -1, TeEdit, Texto, 10, "N.I.F.", 1, false,
          {kEmpresas, "NOM", "NIF,NOM,NOMCOM", false, true, nullptr, "NIF"}}
            .En(0, 8, 121, kTituloPrincipal)
            .ConSalida(1)
            .Con(McMayusculas),
        C{"Nombre", "NOM", 1, -1, TeEdit, Texto, 60, "Nombre o Razón Social", 0, true}
            .En(1, 8, 121, kTituloPrincipal).Con(McMayusculas),
        C{"NombreComercial", "NOMCOM", 1, -1, TeEdit, Texto, 40, "Nombre Comercial"}
            .En(2, 8, 121, kTituloPrincipal).Con(McMayusculas),
        C{"FechaAlta", "FECALT", 1, -1, TeEdit, Fecha, 0, "Fecha de alta"}.En(0, 288, 121, 120),
        C{"FechaBaja", "FECBAJ", 1, -1, TeEdit, Fecha, 0, "Fecha de baja"}.En(1, 288, 121, 120),
        C{"TipoVIA", "TIPVIA", 1, 1, TeEdit, Texto, 2, "Tipo de Vía", 0, false,
          {kTiposVia, "NOM", "COD,NOM", false, true, nullptr, "TIP,COD"}}
            .En(0, 8, 40, 120)
            .ConSalida(70)
            .Con(McMayusculas),
        C{"DomicilioVia", "DOMVIA", 1, 1, TeEdit, Texto, 30, "Domicilio"}.En(1, 8, 121, 120).Con(McMayusculas),
        C{"NumeroVia", "NUMVIA", 1, 1, TeEdit, Texto, 4, "Número"}.En(2, 8, 121, 120).Con(McMayusculas),
        C{"EscaleraVia", "ESCVIA", 1, 1, TeEdit, Texto, 2, "Escalera"}.En(3, 8, 121, 120).Con(McMayusculas),
        C{"PisoVia", "PISVIA", 1, 1, TeEdit, Texto, 2, "Piso"}.En(4, 8, 121, 120).Con(McMayusculas),
        C{"PuertaVia", "PUEVIA", 1, 1, TeEdit, Texto, 2, "Puerta"}.En(5, 8, 121, 120).Con(McMayusculas),
        C{"Direccion", "DIR", 1, 1, TeEdit, Texto, 30, "Direccion"}.En(6, 8, 121, 120).Con(McMayusculas),
        C{"Postal", "POS", 1, 1, TeEdit, Entero, 5, "C.Postal"}.En(7, 8, 121, 120),
        C{"Poblacion", "POB", 1, 1, TeEdit, Texto, 30, "Población"}.En(8, 8, 121, 120).Con(McMayusculas),
        C{"Provincia", "PRO", 1, 1, TeEdit, Texto, 30, "Provincia"}.En(9, 8, 121, 120).Con(McMayusculas),
        C{"Telefono", "TEL", 1, 1, TeEdit, Texto, 40, "Teléfonos"}.En(10, 8, 121, 120),
        C{"Fax", "FAX", 1, 1, TeEdit, Texto, 14, "Fax"}.En(0, 288, 121, 120),
        C{"EMail", "MAIL", 1, 1, TeEdit, Texto, 60, "Correo Electrónico"}.En(1, 288, 121, 120),
        C{"PaginaWeb", "WEB", 1, 1, TeEdit, Texto, 60, "Página Web"}.En(2, 288, 121, 120),
        C{"CodigoAdministracion", "CODADM", 1, 1, TeEdit, Entero, 5, "Código de Administración", 0, false,
          {kAdministraciones, "NOM", "COD,NOM", false, true}}
            .En(3, 288, 55, 120)
            .ConSalida(70),
        C{"Letras", "LET", 1, 1, TeEdit, Texto, 4, " Letras etiq."}.En(4, 288, 121, 120).Con(McMayusculas),
        C{"Entrada4", "FECCON", 1, 1, TeEdit, Fecha, 0, "Fecha constitución"}.En(5, 288, 121, 120),
        C{"TipoEmpresa", "TIPEMP", 1, 1, TeOpciones, Entero, 0, "Tipo de Empresa"}.En(6, 288, 121, 120),
        C{"CCC", "CCC", 1, 1, TeEdit, Texto, 24, "Datos bancarios (IBAN / CCC)"}.En(7, 288, 121, 120),
        C{"NombrePersonaContacto", "CONNOM", 1, 1, TeEdit, Texto, 40, "Nombre "}.En(8, 288, 121, 120),
        C{"TelefonoPersonaContacto", "CONTEL", 1, 1, TeEdit, Texto, 40, "Teléfono"}.En(9, 288, 121, 120),
        C{"MailPersonaContacto", "CONMAI", 1, 1, TeEdit, Texto, 60, "Correo electrónico"}.En(10, 288, 121, 120),
        C{"NIFRepresentante", "REPNIF", 1, 1, TeEdit, Texto, 14, "N.I.F."}.En(0, 568, 121, 120).Con(McMayusculas),
        C{"NombreRepresentante", "REPNOM", 1, 1, TeEdit, Texto, 40, "Nombre "}.En(1, 568, 121, 120),
        C{"TipoActividad", "TIPACT", 1, 1, TeOpciones, Entero, 0, "Tipo de Actividad"}.En(2, 568, 121, 120),
        C{"EpigrafeActividad", "EPIACT", 1, 1, TeEdit, Texto, 6, "Epígrafe", 0, false,
          {kActividades, "NOM", "EPI,NOM", false, false, "TipoActividad", "TIPACT,EPI"}}
            .En(3, 568, 121, 120).Con(McMayusculas),
        C{"CNAEActividad", "CNAE", 1, 1, TeEdit, Texto, 4, "C.N.A.E.", 0, false,
          {kActividades, "NOM", "EPI,NOM", false, false, nullptr, "TIPACT,EPI"}}
            .En(4, 568, 121, 120),
        C{"NombreActividad", "NOMACT", 1, 1, TeEdit, Texto, 60, "Actividad"}.En(5, 568, 121, 120),
        C{"CNAE93", "CNAE93", 1, 1, TeEdit, Texto, 4, "C.N.A.E. 93", 0, false,
          {kActividades, "NOM", "EPI,NOM", false, false, nullptr, "TIPACT,EPI"}}
            .En(6, 568, 121, 120),
    };
    return t;
}

// The characters the coded fields accept.
const std::pair<const char*, const char*> kCaracteres[] = {
    {"EpigrafeActividad", "0123456789."}, {"CNAEActividad", "0123456789"}, {"CNAE93", "0123456789"}};


const char* const kDireccion[] = {"TipoVIA", "DomicilioVia", "NumeroVia", "EscaleraVia", "PisoVia", "PuertaVia"};

// Buttons 1, 2 and 3 are the bar's save, delete and new: a click or its
// function key runs the bar's own save, which writes the record or says why not.
const BotonesBarra kBotonesEmpresas{1, 2, 0, 3,
                                     {{1, "Diskette", "Grabar Registro"},
                                      {2, "Borrado", "Borrar Registro"},
                                      {3, "Nuevo", "Nuevo Registro"}}};

// Where the controls of an application's panel stand: the database field,
// the company code at the left or, with the database field shown, beside
// it, the company's name and the button that proposes a new company.
struct LugaresAplicacion {
    QSize Panel{265, 60};
    QPoint BD{4, 18}, Codigo{4, 36}, CodigoJuntoBD{97, 36}, Descripcion{180, 36};
    QRect Mas{240, 36, 20, 20};
};
const LugaresAplicacion kLugares;

}  // namespace

TVentanaEmpresa::TVentanaEmpresa(TAplicacion& a, QWidget* padre) : QDialog(padre), a_(a) {
    setWindowTitle(QStringLiteral("Empresas"));
    resize(842, 592);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    auto* principal = new QWidget(this);
    principal->setObjectName("PanelPrincipal");
    principal->setFixedHeight(80);
    Cuaderno = new QTabWidget(this);
    auto* relacion = new QWidget;
    auto* datos = new QWidget;
    Cuaderno->addTab(relacion, QString::fromUtf8("Relación"));
    Cuaderno->addTab(datos, QStringLiteral("Datos Generales"));
    capa->addWidget(Barra1);
    capa->addWidget(principal);
    capa->addWidget(Cuaderno, 1);
    auto* tabla = new TTabla(relacion);
    (new QVBoxLayout(relacion))->addWidget(tabla);
    tabla->AnadirColumna("NIF", QStringLiteral("N.I.F."), 100);
    tabla->AnadirColumna("NOM", QString::fromUtf8("Nombre o Razón Social"), 380);
    tabla->AnadirColumna("NOMCOM", QStringLiteral("Nombre Comercial"), 300);

    Barra1->Aplicacion = &a;
    Barra1->Fichero = 45009;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotonesEmpresas);
    Barra1->SetConstruir(true);
    // The key is a tax id the user types: the bar proposes no next number.
    Barra1->Ultimo = false;
    Barra1->SetGrid(tabla);
    Barra1->SetCuaderno(Cuaderno);
    Barra1->Pagina = datos;
    Barra1->PanelPrincipal = principal;

    Campos = CrearCampos(principal, Cuaderno, CamposEmpresa());
    for (const auto& [nombre, caracteres] : kCaracteres) Campos[nombre]->SetCaracteres(QString::fromLatin1(caracteres));
    Campos.Consultas["CNAEActividad"]->EntradaSegundaValor = QStringLiteral("4");
    Campos.Consultas["CNAE93"]->EntradaSegundaValor = QStringLiteral("5");
    // The street types are the records of type 1 of their file.
    Campos.Consultas["TipoVIA"]->EntradaSegundaValor = QStringLiteral("1");
    // The two lists store the index of their item from 0: they have no empty
    // first item, so that 0 is the first option.
    for (const auto& [nombre, lista] : {std::pair{"TipoEmpresa", &kTiposEmpresa}, {"TipoActividad", &kTiposActividad}}) {
        TEntrada* e = Campos[nombre];
        e->SetItems(*lista);
        e->EntradaenCombo();
        e->ComboBox->removeItem(0);
        e->ComboBox->setCurrentIndex(0);
    }
    Barra1->SetCampoClave(1, Campos["NIFEmpresa"]);
    Barra1->CampoFoco = Campos["Nombre"];

    // What the window knows of each linked application.
    const std::array<std::tuple<const char*, const char*, int, int, const char*, const char*, const char*>, 5> kApl = {{
        {"VKTNOM", "Nóminas y Seguridad Social", 1, 1009, "NOM", "CIF", "NOM"},
        {"VKTCON", "Contabilidad General", 8, 0, "", "", "CON"},
        {"VKTEST", "Estimaciones", 41, 41006, "NOMCOM", "NIF", "EST"},
        {"VKTREC", "Gestión de Despachos", 5, 5001, "FIS", "NIF", "REC"},
        {"VKTIMP", "Impresos de Hacienda", 13, 13001, "COMPLE", "NIF", "IMP"},
    }};
    for (int i = 0; i < 5; ++i) {
        auto [codigo, titulo, numero, fichero, nombre, nif, sufijo] = kApl[size_t(i)];
        AplicacionEmpresa& ap = Aplicaciones[size_t(i)];
        ap.Codigo = codigo;
        ap.Numero = numero;
        ap.Fichero = fichero;
        ap.CampoNombre = nombre;
        ap.CampoNIF = nif;
        ap.Panel = new QGroupBox(QString::fromUtf8(titulo), datos);
        ap.Panel->setObjectName(QStringLiteral("Panel") + sufijo);
        ap.Panel->resize(kLugares.Panel);
        ap.BD = new TEntrada(ap.Panel);
        ap.BD->setObjectName(QStringLiteral("BD") + sufijo);
        ap.BD->SetTitulo(QStringLiteral("Base de datos"));
        ap.BD->SetLongitudEdit(6);
        ap.BD->SetMayusculas(true);
        ap.BD->Field = QStringLiteral("BD") + sufijo;
        ap.BD->Barra = 1;
        ap.BD->move(kLugares.BD);
        if (fichero != 0) {
            ap.BD->hide();
            ap.CodigoEmpresa = new TEntrada(ap.Panel);
            ap.CodigoEmpresa->setObjectName(QStringLiteral("Codigo") + sufijo);
            ap.CodigoEmpresa->SetTipo(Entero);
            ap.CodigoEmpresa->SetLongitudEdit(5);
            ap.CodigoEmpresa->SetTitulo(QStringLiteral("Código Empresa"));
            ap.CodigoEmpresa->Field = QStringLiteral("COD") + sufijo;
            ap.CodigoEmpresa->Barra = 1;
            ap.CodigoEmpresa->move(kLugares.Codigo);
            ap.Descripcion = new QLabel(ap.Panel);
            ap.Descripcion->move(kLugares.Descripcion);
            ap.Mas = new QPushButton(QStringLiteral("+"), ap.Panel);
            ap.Mas->setObjectName(QStringLiteral("Mas") + sufijo);
            ap.Mas->setGeometry(kLugares.Mas);
            ap.Mas->hide();
            ap.BD->OnSalidaconCambio = [this, i](QObject*) { BDSalidaconCambio(i); };
            ap.CodigoEmpresa->OnSalidaconCambio = [this, i](QObject*) { CodigoSalidaconCambio(i); };
            QObject::connect(ap.Mas, &QPushButton::clicked, this, [this, i] { MasClick(i); });
        }
    }

    // Leaving a field changed marks it for the applications; the key and the
    // address built from its parts are not marked.
    for (TEntrada* e : std::as_const(Campos.Entradas))
        e->OnSalidaconCambio = [this](QObject* s) { SalidadeCampo(s); };
    for (const char* n : {"NIFEmpresa", "Direccion"}) Campos[n]->OnSalidaconCambio = nullptr;
    for (const char* n : kDireccion) Campos[n]->OnSalidaconCambio = [this](QObject* s) { SalidadeDireccion(s); };
    Campos["Nombre"]->OnSalidaconCambio = [this](QObject*) { NombreSalidaconCambio(); };
    Campos["Postal"]->OnSalidaconCambio = [this](QObject*) { PostalSalidaconCambio(); };
    Campos["Poblacion"]->OnSalidaconCambio = [this](QObject*) { PoblacionSalidaconCambio(); };
    Campos["TipoActividad"]->OnSalidaconCambio = [this](QObject* s) { TipoActividadSalidaconCambio(s); };
    Campos["CNAEActividad"]->OnSalidaconCambio = [this](QObject* s) { CNAEActividadSalidaconCambio(s); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool&) { Barra1AntesdeGrabar(); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    auto relacionar = [this](QObject*) {
        Cuaderno->setCurrentIndex(0);
        OcultarNuevaEmpresa();
    };
    Barra1->OnDespuesdeGrabar = relacionar;
    Barra1->OnDespuesdeBorrar = relacionar;
    Barra1->OnNuevo = relacionar;
}

void TVentanaEmpresa::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TVentanaEmpresa::PrepararAplicaciones() {
    QStringList instaladas;
    for (const AplicacionEmpresa& ap : Aplicaciones)
        if (os::ExisteRuta(a_.DiscoPrograma + a_.RutaRaiz + QLatin1Char('\\') + ap.Codigo)) instaladas << ap.Codigo;
    QHash<QString, QStringList> bases;
    try {
        auto c = AbrirConsultaFichero(921, QStringLiteral("PRG,DAT"), QStringLiteral("PRG,DAT"), QString());
        for (c ? c->First() : void(); c && !c->Eof(); c->Next())
            for (const AplicacionEmpresa& ap : Aplicaciones)
                if (c->Valor(QStringLiteral("PRG")).toInt() == ap.Numero)
                    bases[ap.Codigo] << c->Valor(QStringLiteral("DAT")).toString().trimmed();
    } catch (const db::ErrorBD& error) {
        // No list of databases: every application offers its database field.
        MostrarAviso(QString::fromUtf8(error.what()), QString());
    }
    PrepararAplicaciones(instaladas, bases);
}

void TVentanaEmpresa::PrepararAplicaciones(const QStringList& Instaladas, const QHash<QString, QStringList>& Bases) {
    for (AplicacionEmpresa& ap : Aplicaciones) {
        ap.NumeroBD = int(Bases.value(ap.Codigo).size());
        ap.PrimeraBD = ap.NumeroBD > 0 ? Bases.value(ap.Codigo).last() : QString();
        ap.Panel->hide();
    }
    for (const PanelAplicacion& p : PanelesAplicaciones(Instaladas)) {
        for (int i = 0; i < 5; ++i) {
            AplicacionEmpresa& ap = Aplicaciones[size_t(i)];
            if (ap.Codigo != p.Aplicacion) continue;
            ap.Panel->move(p.Izquierda, p.Arriba);
            ap.Panel->show();
            if (!ap.CodigoEmpresa) {
                ap.BD->setVisible(ap.NumeroBD != 1);
                continue;
            }
            const bool unaBD = ap.NumeroBD == 1;
            ap.CodigoEmpresa->move(unaBD ? kLugares.Codigo : kLugares.CodigoJuntoBD);
            if (unaBD) {
                ap.BD->SetText(ap.PrimeraBD);
                BDSalidaconCambio(i);
            } else {
                ap.BD->show();
            }
        }
    }
    OcultarNuevaEmpresa();
}

void TVentanaEmpresa::AnchoDescripcion(int i, bool ConMas) {
    AplicacionEmpresa& ap = Aplicaciones[size_t(i)];
    if (!ap.Descripcion) return;
    ap.Descripcion->setFixedWidth(ap.NumeroBD == 1 ? (ConMas ? 147 : 172) : (ConMas ? 56 : 81));
}

void TVentanaEmpresa::OcultarNuevaEmpresa() {
    for (int i = 0; i < 5; ++i) {
        if (Aplicaciones[size_t(i)].Mas) Aplicaciones[size_t(i)].Mas->hide();
        AnchoDescripcion(i, false);
    }
}

void TVentanaEmpresa::BDSalidaconCambio(int i) {
    AplicacionEmpresa& ap = Aplicaciones[size_t(i)];
    const QString bd = ap.BD->Text().trimmed();
    const int n = ap.Numero;
    // An application already open on that database is not connected again.
    if (!(a_.ExisteAplicacion[size_t(n)] && a_.BDAPlicacion[size_t(n)] == bd)) {
        if (a_.ExisteAplicacion[size_t(n)]) {
            try {
                if (ap.Fichero == 41006) a_.CerrarFichero(41002);
                a_.CerrarFichero(ap.Fichero);
            } catch (const db::ErrorBD&) {
                // Ignored by design: a company file that cannot be closed is left as it is.
            }
        }
        a_.ExisteAplicacion[size_t(n)] = false;
        // The family database is looked for with the installation's database type.
        if (bd.isEmpty() || !a_.BuscarAplicacion(a_.TipoBD, ap.Codigo, a_.DiscoPrograma, bd)) return;
    }
    ap.Lista.clear();
    try {
        auto c = AbrirConsultaFichero(ap.Fichero, QStringLiteral("COD"),
                                      QStringLiteral("COD,") + ap.CampoNombre + QLatin1Char(',') + ap.CampoNIF, QString());
        for (c ? c->First() : void(); c && !c->Eof(); c->Next()) {
            const int cod = c->Valor(QStringLiteral("COD")).toInt();
            if (!ap.Lista.contains(cod))
                ap.Lista.insert(cod, {c->Valor(ap.CampoNombre).toString().trimmed(), c->Valor(ap.CampoNIF).toString().trimmed()});
        }
    } catch (const db::ErrorBD& error) {
        // An unreadable company file leaves the list empty.
        MostrarAviso(QString::fromUtf8(error.what()), QString());
    }
    const bool sinCodigo = ap.CodigoEmpresa->Ve() == 0;
    ap.Mas->setVisible(sinCodigo);
    AnchoDescripcion(i, sinCodigo);
}

void TVentanaEmpresa::CodigoSalidaconCambio(int i) {
    AplicacionEmpresa& ap = Aplicaciones[size_t(i)];
    if (ap.BD->Text().trimmed().isEmpty() || !a_.ExisteAplicacion[size_t(ap.Numero)]) {
        ap.CodigoEmpresa->SetVe(0);
        return;
    }
    const int codigo = ap.CodigoEmpresa->Ve();
    if (!CodigoEmpresaAsignable(ap.Fichero, codigo, Campos["NIFEmpresa"]->Text())) {
        MostrarAviso(QString::fromUtf8("No se puede asignar el código de empresa porque no pertenece al mismo N.I.F."),
                     QString());
        ap.CodigoEmpresa->SetVe(0);
        if (isVisible()) ap.CodigoEmpresa->Foco();
        return;
    }
    ap.Descripcion->setText(ap.Lista.value(codigo).first);
}

void TVentanaEmpresa::MasClick(int i) {
    AplicacionEmpresa& ap = Aplicaciones[size_t(i)];
    ap.CodigoEmpresa->SetVe(CodigoNuevaEmpresa(ap.Fichero));
    ap.Descripcion->setText(QStringLiteral("Crear Nueva Empresa"));
}

void TVentanaEmpresa::SalidadeCampo(QObject* Sender) {
    if (auto* w = qobject_cast<QWidget*>(Sender)) MarcarModificado(CamposModificados, w->objectName());
}

void TVentanaEmpresa::SalidadeDireccion(QObject* Sender) {
    Campos["Direccion"]->SetText(DireccionEmpresa(Campos["TipoVIA"]->Text(), Campos["DomicilioVia"]->Text(),
                                                  Campos["NumeroVia"]->Text(), Campos["EscaleraVia"]->Text(),
                                                  Campos["PisoVia"]->Text(), Campos["PuertaVia"]->Text()));
    SalidadeCampo(Sender);
}

void TVentanaEmpresa::PostalSalidaconCambio() {
    const int postal = Campos["Postal"]->Ve();
    const auto [poblacion, provincia] = PoblacionProvincia(postal);
    Campos["Poblacion"]->SetText(poblacion);
    Campos["Provincia"]->SetText(provincia);
    // Town and province follow from the code: only the code counts as changed.
    MarcarModificado(CamposModificados, QStringLiteral("Postal"));
}

void TVentanaEmpresa::PoblacionSalidaconCambio() {
    try {
        GrabarMunicipio(Campos["Postal"]->Ve(), 0, Campos["Poblacion"]->Text().trimmed());
    } catch (const db::ErrorBD& e) {
        // The company keeps the town typed; only the shared list misses it.
        MostrarAviso(QString::fromUtf8("No se ha podido grabar la población"), e.Mensaje());
    }
    MarcarModificado(CamposModificados, QStringLiteral("Poblacion"));
}

void TVentanaEmpresa::TipoActividadSalidaconCambio(QObject* Sender) {
    if (auto* epigrafe = dynamic_cast<TEntradaConsulta*>(Campos["EpigrafeActividad"]))
        epigrafe->SQLGrid = QStringLiteral("TIPACT=") + QString::number(Campos["TipoActividad"]->Ve());
    SalidadeCampo(Sender);
}

void TVentanaEmpresa::CNAEActividadSalidaconCambio(QObject* Sender) {
    if (LeerRegistro2(kActividades, 4, Campos["CNAEActividad"]->Text().trimmed())) {
        QVariant nombre;
        LeerCampoFichero(kActividades, QStringLiteral("NOM"), nombre);
        Campos["NombreActividad"]->SetText(nombre.toString().trimmed());
    }
    SalidadeCampo(Sender);
}

void TVentanaEmpresa::NombreSalidaconCambio() {
    TEntrada* nombre = Campos["Nombre"];
    if (EsPersonaFisica(Campos["NIFEmpresa"]->Text()) && !nombre->Text().contains(QLatin1Char(','))) {
        MostrarAviso(QStringLiteral("Formato de nombre incorrecto"),
                     QString::fromUtf8("En las personas físicas el formato es <Apellidos, Nombre>"));
        nombre->SetText(QString());
        if (isVisible()) nombre->Foco();
    }
    MarcarModificado(CamposModificados, QStringLiteral("Nombre"));
}

void TVentanaEmpresa::Barra1DespuesdeLeer() {
    CamposModificados.clear();
    for (int i = 0; i < 5; ++i) {
        AplicacionEmpresa& ap = Aplicaciones[size_t(i)];
        if (!ap.CodigoEmpresa) continue;  // the accounting database is left as read
        if (ap.BD->Text().trimmed().isEmpty() && ap.NumeroBD == 1) ap.BD->SetText(ap.PrimeraBD);
        if (!ap.BD->Text().trimmed().isEmpty()) BDSalidaconCambio(i);
    }
}

void TVentanaEmpresa::Barra1AntesdeGrabar() {
    for (AplicacionEmpresa& ap : Aplicaciones)
        if (ap.CodigoEmpresa && ap.CodigoEmpresa->Ve() == 0) ap.BD->SetText(QString());
}

void TVentanaEmpresa::Barra1OtrosProcesos() {
    DatosEmpresaComun d;
    for (auto it = Campos.Entradas.cbegin(); it != Campos.Entradas.cend(); ++it) {
        TEntrada* e = it.value();
        d.Controles.insert(it.key(), e->Tipo() == Texto ? e->Text().trimmed() : QString::number(e->Valor().toLongLong()));
    }
    d.CamposModificados = CamposModificados;
    auto enlace = [this](int i) {
        const AplicacionEmpresa& ap = Aplicaciones[size_t(i)];
        return EnlaceEmpresa{ap.BD->Text().trimmed(), ap.CodigoEmpresa->Ve()};
    };
    TrasladarDatosEmpresa(a_, d, enlace(Nominas), enlace(Estimaciones), enlace(Despachos));
}

bool TFormularioEmpresa::Execute(TAplicacion& a, QWidget* padre) {
    TVentanaEmpresa v(a, padre);
    v.PrepararAplicaciones();
    v.Barra1->Inicializar(false, false);
    v.Cuaderno->setCurrentIndex(0);
    return v.exec() == 1;
}

}  // namespace vkt
