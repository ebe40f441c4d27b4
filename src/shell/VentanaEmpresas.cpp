#include "shell/VentanaEmpresas.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Aplicacion.h"
#include "app/ProgramasFamilia.h"
#include "controls/EntradaConsulta.h"
#include "controls/Iban.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "platform/db/DataSet.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/OrdenFoco.h"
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

// The company's fields: the main panel holds two blocks (the tax id and
// names, the dates); the data page its titled groups (pages -2 to -6, in the
// order of kGrupos), above the application panels. The rows of the groups
// give each box its width only: their places are the groups' (ColocarGrupo).
// The places across are set when the window is built, from the width of the
// captions in the font they are drawn with; the lists the lookups open give
// each column its title and width. The activity lookups read file 918
// by (activity type, code): the epigraph takes its type from TipoActividad,
// the CNAE codes have fixed types (4 and 5).
const std::vector<CampoFormulario>& CamposEmpresa() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        // The key: a tax id typed, checked as every tax id of the program,
        // or one of the file chosen from its list.
        C{"NIFEmpresa", "NIF", 1, -1, TeEdit, NIF, 10, "N.I.F.", 1, false,
          {kEmpresas, "NOM", "NIF(90/N.I.F.),NOM(300/Nombre o Razón Social),NOMCOM(250/Nombre Comercial)", false,
           true, nullptr, "NIF"}}
            .En(0, 8, 100)
            .ConSalida(1)
            .Con(McMayusculas)
            .EnBloqueFoco(0),
        C{"Nombre", "NOM", 1, -1, TeEdit, Texto, 60, "Nombre o Razón Social", 0, true}
            .En(1, 8, 330).Con(McMayusculas).EnBloqueFoco(0),
        C{"NombreComercial", "NOMCOM", 1, -1, TeEdit, Texto, 40, "Nombre Comercial"}
            .En(2, 8, 330).Con(McMayusculas).EnBloqueFoco(0),
        C{"FechaAlta", "FECALT", 1, -1, TeEdit, Fecha, 0, "Fecha de alta"}.En(0, 560, 90).EnBloqueFoco(1),
        C{"FechaBaja", "FECBAJ", 1, -1, TeEdit, Fecha, 0, "Fecha de baja"}.En(1, 560, 90).EnBloqueFoco(1),
        C{"TipoVIA", "TIPVIA", 1, -2, TeEdit, Texto, 2, "Tipo de Vía", 0, false,
          {kTiposVia, "NOM", "COD(50/Clave),NOM(250/Tipo de vía)", false, true, nullptr, "TIP,COD"}}
            .En(0, 0, 30)
            .ConSalida(75)
            .Con(McMayusculas),
        C{"DomicilioVia", "DOMVIA", 1, -2, TeEdit, Texto, 30, "Domicilio"}.En(0, 0, 180).Con(McMayusculas),
        C{"NumeroVia", "NUMVIA", 1, -2, TeEdit, Texto, 4, "Número"}.En(0, 0, 40).Con(McMayusculas),
        C{"EscaleraVia", "ESCVIA", 1, -2, TeEdit, Texto, 2, "Escalera"}.En(0, 0, 30).Con(McMayusculas),
        C{"PisoVia", "PISVIA", 1, -2, TeEdit, Texto, 2, "Piso"}.En(0, 0, 30).Con(McMayusculas),
        C{"PuertaVia", "PUEVIA", 1, -2, TeEdit, Texto, 2, "Puerta"}.En(0, 0, 30).Con(McMayusculas),
        C{"Direccion", "DIR", 1, -2, TeEdit, Texto, 30, "Direccion"}.En(0, 0, 170).Con(McMayusculas),
        C{"Postal", "POS", 1, -2, TeEdit, Entero, 5, "C.Postal"}.En(0, 0, 50),
        C{"Poblacion", "POB", 1, -2, TeEdit, Texto, 30, "Población"}.En(0, 0, 170).Con(McMayusculas),
        C{"Provincia", "PRO", 1, -2, TeEdit, Texto, 30, "Provincia"}.En(0, 0, 150).Con(McMayusculas),
        C{"Telefono", "TEL", 1, -2, TeEdit, Texto, 40, "Teléfonos"}.En(0, 0, 170),
        C{"Fax", "FAX", 1, -2, TeEdit, Texto, 14, "Fax"}.En(0, 0, 110),
        C{"EMail", "MAIL", 1, -2, TeEdit, Texto, 60, "Correo Electrónico"}.En(0, 0, 170),
        C{"PaginaWeb", "WEB", 1, -2, TeEdit, Texto, 60, "Página Web"}.En(0, 0, 180),
        C{"CodigoAdministracion", "CODADM", 1, -3, TeEdit, Entero, 5, "Código de Administración", 0, false,
          {kAdministraciones, "NOM", "COD(60/Código),NOM(300/Administración)", false, true}}
            .En(0, 0, 50)
            .ConSalida(85),
        C{"Letras", "LET", 1, -3, TeEdit, Texto, 4, " Letras etiq."}.En(0, 0, 40).Con(McMayusculas),
        C{"Entrada4", "FECCON", 1, -3, TeEdit, Fecha, 0, "Fecha constitución"}.En(0, 0, 90),
        C{"TipoEmpresa", "TIPEMP", 1, -3, TeOpciones, Entero, 0, "Tipo de Empresa"}.En(0, 0),
        C{"NombrePersonaContacto", "CONNOM", 1, -4, TeEdit, Texto, 40, "Nombre "}.En(0, 0, 130),
        C{"TelefonoPersonaContacto", "CONTEL", 1, -4, TeEdit, Texto, 40, "Teléfono"}.En(0, 0, 130),
        C{"MailPersonaContacto", "CONMAI", 1, -4, TeEdit, Texto, 60, "Correo electrónico"}.En(0, 0, 130),
        C{"NIFRepresentante", "REPNIF", 1, -5, TeEdit, NIF, 14, "N.I.F."}.En(0, 0, 110).Con(McMayusculas),
        C{"NombreRepresentante", "REPNOM", 1, -5, TeEdit, Texto, 40, "Nombre "}.En(0, 0, 130),
        C{"TipoActividad", "TIPACT", 1, -6, TeOpciones, Entero, 0, "Tipo de Actividad"}.En(0, 0),
        C{"EpigrafeActividad", "EPIACT", 1, -6, TeEdit, Texto, 6, "Epígrafe", 0, false,
          {kActividades, "NOM", "EPI(70/Epígrafe),NOM(400/Descripción)", false, false, "TipoActividad", "TIPACT,EPI"}}
            .En(0, 0, 50)
            .ConSalida(45)
            .Con(McMayusculas),
        C{"CNAEActividad", "CNAE", 1, -6, TeEdit, Texto, 4, "C.N.A.E.", 0, false,
          {kActividades, "NOM", "EPI(70/C.N.A.E.),NOM(400/Descripción)", false, false, nullptr, "TIPACT,EPI"}}
            .En(0, 0, 40)
            .ConSalida(55),
        C{"NombreActividad", "NOMACT", 1, -6, TeEdit, Texto, 60, "Actividad"}.En(0, 0, 130),
        C{"CNAE93", "CNAE93", 1, -6, TeEdit, Texto, 4, "C.N.A.E. 93", 0, false,
          {kActividades, "NOM", "EPI(70/C.N.A.E.),NOM(400/Descripción)", false, false, nullptr, "TIPACT,EPI"}}
            .En(0, 0, 40)
            .ConSalida(55),
    };
    return t;
}

// The blocks of the main panel, left to right, for ColocarColumnas.
const std::vector<std::vector<const char*>> kColumnasPrincipal = {{"NIFEmpresa", "Nombre", "NombreComercial"},
                                                                  {"FechaAlta", "FechaBaja"}};

// The titled groups of the data page, in the order of their pages: the
// column of the page each stands in (Enter goes down the left one, group
// after group, before the right one) and its rows. The first field of every
// row starts at the group's caption column; a row's next fields stand in the
// group's further columns, and a field written after "+" stands right after
// the one before it. "CCC" is the bank account.
struct GrupoDatos {
    const char* Nombre;
    const char* Titulo;
    int Columna;
    std::vector<std::vector<const char*>> Filas;
};
const GrupoDatos kGrupos[] = {
    {"GrupoDireccion", "Dirección", 0,
     {{"TipoVIA", "DomicilioVia"},
      {"NumeroVia", "+EscaleraVia", "+PisoVia", "+PuertaVia"},
      {"Direccion", "Postal"},
      {"Poblacion", "Provincia"},
      {"Telefono", "Fax"},
      {"EMail", "PaginaWeb"}}},
    {"GrupoOtrosDatos", "Otros datos", 0, {{"CodigoAdministracion"}, {"Letras", "+Entrada4"}, {"TipoEmpresa"}, {"CCC"}}},
    {"GrupoContacto", "Persona de contacto", 1,
     {{"NombrePersonaContacto"}, {"TelefonoPersonaContacto"}, {"MailPersonaContacto"}}},
    {"GrupoRepresentante", "Representante", 1, {{"NIFRepresentante"}, {"NombreRepresentante"}}},
    {"GrupoActividad", "Actividad principal", 1,
     {{"TipoActividad"}, {"EpigrafeActividad"}, {"CNAEActividad"}, {"NombreActividad"}, {"CNAE93"}}},
};
// The two columns of groups on the data page, whose application panels
// start at 301: left and width of each, the group's first row under its
// title, the rows' pitch.
constexpr int kIzquierdaColumna[] = {4, 574}, kAnchoColumna[] = {566, 262};
constexpr int kArribaGrupo = 19, kPasoGrupo = 22, kMargenGrupo = 8, kEntreGrupos = 3;

// The width a caption takes in its own font, with a small gap after it.
int AnchoTitulo(const QLabel* l) { return l->fontMetrics().horizontalAdvance(l->text()) + 6; }

// Lays the blocks out side by side from X: the captions of a block as wide as
// its widest one, the next block beside its widest row. Returns the right
// edge of the last block.
int ColocarColumnas(const CamposCreados& Campos, const std::vector<std::vector<const char*>>& Columnas, int X) {
    for (const auto& columna : Columnas) {
        int titulo = 0;
        for (const char* n : columna) titulo = std::max(titulo, AnchoTitulo(Campos[n]->Etiqueta));
        int derecha = X;
        for (const char* n : columna) {
            TEntrada* e = Campos[n];
            e->SetTituloEsp(titulo);
            e->move(X, e->y());
            derecha = std::max(derecha, e->geometry().right());
        }
        X = derecha + 8;
    }
    return X - 8;
}

// A field of a group: its control, its caption and how its caption's width
// is set.
struct CampoGrupo {
    QWidget* Control = nullptr;
    QLabel* Etiqueta = nullptr;
    std::function<void(int)> TituloEsp;
};

// Lays the rows of group Grupo out in its box (the box Ancho wide) and
// gives the box its height: each column of fields as wide as its widest
// caption needs, the next column beside the widest row of the one before.
void ColocarGrupo(const GrupoDatos& Grupo, QWidget* Caja, int Ancho, const std::function<CampoGrupo(const char*)>& Campo) {
    size_t columnas = 0;
    for (const auto& fila : Grupo.Filas)
        columnas = std::max<size_t>(columnas, size_t(std::count_if(fila.begin(), fila.end(), [](const char* n) { return *n != '+'; })));
    int x = kMargenGrupo;
    for (size_t c = 0; c < columnas; ++c) {
        // The fields of column c in each row, with those written after them.
        std::vector<std::vector<CampoGrupo>> celdas;
        for (const auto& fila : Grupo.Filas) {
            std::vector<CampoGrupo> celda;
            size_t n = 0;
            for (const char* nombre : fila) {
                if (*nombre != '+') ++n;
                if (n == c + 1) celda.push_back(Campo(*nombre == '+' ? nombre + 1 : nombre));
            }
            celdas.push_back(celda);
        }
        int titulo = 0;
        for (const auto& celda : celdas)
            if (!celda.empty()) titulo = std::max(titulo, AnchoTitulo(celda.front().Etiqueta));
        int derecha = x;
        for (size_t f = 0; f < celdas.size(); ++f) {
            int a = x;
            for (size_t k = 0; k < celdas[f].size(); ++k) {
                const CampoGrupo& g = celdas[f][k];
                g.TituloEsp(k == 0 ? titulo : AnchoTitulo(g.Etiqueta));
                g.Control->move(a, kArribaGrupo + int(f) * kPasoGrupo);
                a = g.Control->geometry().right() + 1 + kMargenGrupo;
            }
            // A row with no field further on sets no place for the next column.
            const bool sigue = std::count_if(Grupo.Filas[f].begin(), Grupo.Filas[f].end(),
                                             [](const char* n) { return *n != '+'; }) > long(c + 1);
            if (sigue) derecha = std::max(derecha, a);
        }
        x = derecha;
    }
    Caja->resize(Ancho, kArribaGrupo + int(Grupo.Filas.size()) * kPasoGrupo + 3);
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

// Where the controls of an application's panel stand, their captions above
// them: the database field, the company code at the left or, with the
// database field shown, beside it at 97, then the company's name and the
// button that proposes a new company.
struct LugaresAplicacion {
    QSize Panel{265, 60};
    QPoint BD{6, 18}, Codigo{6, 18}, CodigoJuntoBD{97, 18};
    int AnchoBD = 60, AnchoCodigo = 50;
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

    // The groups of the data page, titled, each the page of its rows.
    std::vector<QWidget*> grupos;
    for (const GrupoDatos& g : kGrupos) {
        auto* caja = new QGroupBox(QString::fromUtf8(g.Titulo), datos);
        caja->setObjectName(QString::fromLatin1(g.Nombre));
        grupos.push_back(caja);
    }
    Campos = CrearCampos(principal, Cuaderno, CamposEmpresa(), grupos);
    for (const auto& [nombre, caracteres] : kCaracteres) Campos[nombre]->SetCaracteres(QString::fromLatin1(caracteres));
    Campos.Consultas["CNAEActividad"]->EntradaSegundaValor = QStringLiteral("4");
    Campos.Consultas["CNAE93"]->EntradaSegundaValor = QStringLiteral("5");
    // The street types are the records of type 1 of their file.
    Campos.Consultas["TipoVIA"]->EntradaSegundaValor = QStringLiteral("1");
    // The two lists store the index of their item from 0: they have no empty
    // first item, so that 0 is the first option. Closed, each shows its
    // longest item whole.
    for (const auto& [nombre, lista] : {std::pair{"TipoEmpresa", &kTiposEmpresa}, {"TipoActividad", &kTiposActividad}}) {
        TEntrada* e = Campos[nombre];
        e->SetItems(*lista);
        e->EntradaenCombo();
        e->ComboBox->removeItem(0);
        e->ComboBox->setCurrentIndex(0);
        int ancho = 0;
        for (const QString& item : *lista) ancho = std::max(ancho, e->ComboBox->fontMetrics().horizontalAdvance(item));
        e->SetComboWidth(ancho + 30);
    }
    Barra1->SetCampoClave(1, Campos["NIFEmpresa"]);
    Barra1->CampoFoco = Campos["Nombre"];
    ColocarColumnas(Campos, kColumnasPrincipal, 8);

    // The bank account: an IBAN (or a Spanish account code, shown as its
    // IBAN), checked as it is left, in blocks of four with its bank's name.
    CCC = new TIban(grupos[1]);
    CCC->setObjectName(QStringLiteral("CCC"));
    CCC->SetTitulo(QStringLiteral("Datos bancarios (IBAN / CCC)"));
    CCC->SetLongitudEdit(24);
    CCC->SetEdicionWidth(CCC->Edicion->fontMetrics().horizontalAdvance(QStringLiteral("ES00 0000 0000 0000 0000 0000")) + 14);
    CCC->Field = QStringLiteral("CCC");
    CCC->Barra = 1;
    CCC->OnSalidaconCambio = [this](QObject* s) { SalidadeCampo(s); };

    // The groups in their columns, one under the other; Enter goes through
    // the fields of the page column by column, each row by row.
    const auto campo = [this](const char* Nombre) {
        if (QLatin1String(Nombre) == QLatin1String("CCC"))
            return CampoGrupo{CCC, CCC->Etiqueta, [this](int t) { CCC->SetTituloEsp(t); }};
        TEntrada* e = Campos[QString::fromLatin1(Nombre)];
        return CampoGrupo{e, e->Etiqueta, [e](int t) { e->SetTituloEsp(t); }};
    };
    int arriba[2] = {2, 2};
    for (size_t i = 0; i < grupos.size(); ++i) {
        const GrupoDatos& g = kGrupos[i];
        ColocarGrupo(g, grupos[i], kAnchoColumna[g.Columna], campo);
        grupos[i]->move(kIzquierdaColumna[g.Columna], arriba[g.Columna]);
        arriba[g.Columna] += grupos[i]->height() + kEntreGrupos;
        for (const auto& fila : g.Filas)
            for (const char* n : fila) ui::MarcarOrdenFoco(campo(*n == '+' ? n + 1 : n).Control, datos, 1, g.Columna);
    }
    // The bank's name fills what its line leaves.
    const int libre = kAnchoColumna[0] - kMargenGrupo - CCC->x() - CCC->TituloEsp() - CCC->EdicionWidth() - 2;
    CCC->SetSalidaWidth(libre >= 100 ? std::min(libre, 220) : 1);
    ui::OrdenarFocoComoSeVe(this);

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
        ap.BD->SetTituloPos(Arriba);
        ap.BD->SetTituloEsp(0);
        ap.BD->SetLongitudEdit(6);
        ap.BD->SetEdicionWidth(std::max(kLugares.AnchoBD, AnchoTitulo(ap.BD->Etiqueta) - 6));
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
            // Its caption stands over the code and the company's name, wider
            // than the code's box.
            ap.CodigoEmpresa->SetTitulo(QString());
            ap.CodigoEmpresa->SetTituloPos(Arriba);
            ap.CodigoEmpresa->SetTituloEsp(0);
            ap.TituloCodigo = new QLabel(QString::fromUtf8("Código Empresa"), ap.Panel);
            ap.TituloCodigo->setObjectName(QStringLiteral("TituloCodigo") + sufijo);
            ap.TituloCodigo->setFont(ap.BD->Etiqueta->font());
            ap.TituloCodigo->setPalette(ap.BD->Etiqueta->palette());
            ap.TituloCodigo->adjustSize();
            ap.CodigoEmpresa->SetEdicionWidth(kLugares.AnchoCodigo);
            ap.CodigoEmpresa->Field = QStringLiteral("COD") + sufijo;
            ap.CodigoEmpresa->Barra = 1;
            ap.CodigoEmpresa->move(kLugares.Codigo);
            ap.Descripcion = new QLabel(ap.Panel);
            ap.Descripcion->setObjectName(QStringLiteral("Descripcion") + sufijo);
            ap.Descripcion->setFrameShape(QFrame::Panel);
            ap.Descripcion->setFrameShadow(QFrame::Sunken);
            ap.Descripcion->setFixedHeight(21);
            ap.Mas = new QPushButton(QStringLiteral("+"), ap.Panel);
            ap.Mas->setObjectName(QStringLiteral("Mas") + sufijo);
            ap.Mas->setFixedSize(21, 21);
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
    // A postcode shows its five digits, 08001 with its zero.
    Campos["Postal"]->Ceros = true;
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
        if (ProgramaInstalado(a_, ap.Codigo)) instaladas << ap.Codigo;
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
    // The caption over the code, the name beside the code's box, the "+"
    // after it.
    ap.TituloCodigo->move(ap.CodigoEmpresa->pos());
    const QWidget* caja = ap.CodigoEmpresa->Edicion;
    const QPoint junto = ap.CodigoEmpresa->mapTo(ap.Panel, caja->geometry().topRight()) + QPoint(4, 0);
    ap.Descripcion->move(junto);
    ap.Mas->move(junto + QPoint(ap.Descripcion->width() + 3, 0));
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
    // A company found there now is one the user picks by its code.
    if (!ap.Lista.contains(codigo) && LeerRegistro1(ap.Fichero, codigo)) {
        QVariant nombre, nif;
        LeerCampoFichero(ap.Fichero, ap.CampoNombre, nombre);
        LeerCampoFichero(ap.Fichero, ap.CampoNIF, nif);
        ap.Lista.insert(codigo, {nombre.toString().trimmed(), nif.toString().trimmed()});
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
        // Numbers and dates as their decimal text, the tax id and every other text as typed.
        d.Controles.insert(it.key(),
                           e->ValorTexto() ? e->Text().trimmed() : QString::number(e->Valor().toLongLong()));
    }
    d.Controles.insert(QStringLiteral("CCC"), CCC->Text().trimmed());
    d.CamposModificados = CamposModificados;
    // A code that names none of the companies listed there is a new company.
    std::array<EnlaceEmpresa, 5> enlaces;
    for (int i : {Nominas, Estimaciones, Despachos}) {
        const AplicacionEmpresa& ap = Aplicaciones[size_t(i)];
        const int codigo = ap.CodigoEmpresa->Ve();
        enlaces[size_t(i)] = EnlaceEmpresa{ap.BD->Text().trimmed(), codigo, codigo != 0 && !ap.Lista.contains(codigo)};
    }
    TrasladarDatosEmpresa(a_, d, enlaces[Nominas], enlaces[Estimaciones], enlaces[Despachos]);
    // A code the application took meanwhile for a company of its own: this
    // company keeps the code it was stored under, and the user is told.
    for (int i : {Nominas, Estimaciones, Despachos}) {
        AplicacionEmpresa& ap = Aplicaciones[size_t(i)];
        const int codigo = enlaces[size_t(i)].Codigo;
        if (codigo == ap.CodigoEmpresa->Ve()) continue;
        ModificarRegistroComprobado(Barra1->Fichero, {Campos["NIFEmpresa"]->Text().trimmed()}, ap.CodigoEmpresa->Field,
                                    {QString::number(codigo)});
        ap.CodigoEmpresa->SetVe(codigo);
        const QString panel = ap.Panel->title();
        db::UnidadTrabajo::DespuesDeConfirmar([codigo, panel] {
            MostrarAviso(QStringLiteral("El programa ha asignado como nuevo código el número ") + QString::number(codigo),
                         panel);
        });
    }
}

bool TFormularioEmpresa::Execute(TAplicacion& a, QWidget* padre) {
    TVentanaEmpresa v(a, padre);
    v.PrepararAplicaciones();
    v.Barra1->Inicializar(false, false);
    v.Cuaderno->setCurrentIndex(0);
    return v.exec() == 1;
}

}  // namespace vkt
