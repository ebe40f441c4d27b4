#include "shop/TF165.h"

#include <QTimer>

#include "controls/Tabla.h"
#include "data/Escritura.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/Consultas.h"
#include "data/SiguienteCodigo.h"
#include "masters/PiezasMaestros.h"
#include "platform/db/DataSet.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/DisposicionMaestro.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"
#include "shop/Prestashop.h"

namespace vkt {

namespace {

constexpr int kFichero = 130;

const BotonesBarra kBotones{1, 2, 4, 3,
                            {{1, "Diskette", "Grabar registro"},
                             {2, "Borrado", "Borrar registro"},
                             {3, "Nuevo", "Insertar nuevo registro"},
                             {4, "Listado", "Selección de listados"}}};

struct CategoriaLocal {
    int Codigo = 0;
    QString Nombre;
    int IdTienda = 0;
};

void MarcarBorrada(int Codigo, const QString& Marca) {
    ModificarRegistro(kFichero, QString::number(Codigo), QStringLiteral("BOR"), Marca);
}

}  // namespace

std::unique_ptr<shop::TPrestashop> ConexionTiendaParametros(int Idioma) {
    const RParametrosActual& p = ParametrosActual();
    if (p.URLTiendaOnline.trimmed().isEmpty() || p.ApikeyTiendaOnline.isEmpty()) return nullptr;
    return std::make_unique<shop::TPrestashop>(p.URLTiendaOnline.trimmed(), p.ApikeyTiendaOnline, false,
                                               !p.HTTPTiendaOnline, Idioma);
}

const std::vector<CampoFormulario>& TF165::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Codigo", "COD", 1, 0, TeEdit, Entero, 5, "Código", 1, true},
        {"Nombre", "NOM", 1, 0, TeEdit, Texto, 40, "Nombre", 0, true},
        {"IdPrestashop", "IDCAT", 1, 0, TeEdit, Entero, 6, "Id de Prestashop"},
    };
    return t;
}

bool TF165::TiendaActiva() {
    const RParametrosActual& p = ParametrosActual();
    return p.PlataformaTiendaOnline == 1 && p.SubidaAutomaticaTiendaOnline;
}

TF165::TF165(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Categorias"));
    resize(520, 420);
    const DisposicionMaestro d = DisponerMaestro(this, kFichero, kBotones, 90);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Tabla1->AnadirColumna("COD", QString::fromUtf8("Código"), 80);
    Tabla1->AnadirColumna("NOM", QStringLiteral("Nombre"), 300);
    Barra1->SetGrid(Tabla1);
    Controles = CrearCampos(nullptr, d.Panel, Campos());
    Controles.Exigir({"Codigo", "Nombre", "IdPrestashop"});
    Controles["IdPrestashop"]->hide();
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Nombre"];

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = kFichero;
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Categorias tienda online");
    Informe1->Cabecera = QStringList{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}1"), "{1}1{4}NOM{5}Nombre{7}100{9}1"};
    Barra1->OnFuncion = [this](QObject*, unsigned char f) {
        ListarSalidaBarra(*Informe1, f, Tabla1, QStringLiteral("COD"));
    };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& NoGrabar) { Barra1AntesdeGrabar(NoGrabar); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& NoBorrar) { Barra1AntesdeBorrar(NoBorrar); };
}

TF165::~TF165() = default;

void TF165::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) return;
    // Without the shop's access data the window closes once the message is read.
    if (!FormActivate()) QTimer::singleShot(0, this, [this] { close(); });
}

bool TF165::FormActivate() {
    if (PrimerPaso) return true;
    PrimerPaso = true;
    if (TiendaActiva()) {
        PrestaShop = ConexionTiendaParametros(3);
        if (!PrestaShop) {
            MostrarAviso(QStringLiteral("Se deben de configurar los datos de acceso a la tienda online"), QString());
            return false;
        }
        LeerDatosTienda();
    }
    Barra1->NuevoMaestro();
    Barra1->ActualizarGrid();
    Barra1->AnadirFiltroTabla(QStringLiteral("(BOR='' OR BOR IS NULL)"));
    return true;
}

void TF165::LeerDatosTienda() {
    if (!PrestaShop) return;
    AbrirMensaje(QStringLiteral("Leyendo datos de la tienda online"), false);
    bool error = false;
    const shop::ArrayOfInteger ids = PrestaShop->Categorias->GetAll();
    if (shop::EsMarcaFallo(ids)) error = true;
    try {
        if (!error) {
            // Every local category, those marked deleted too; read whole
            // before any of them is changed.
            std::vector<CategoriaLocal> locales;
            if (auto q = AbrirConsultaFichero(kFichero, QStringLiteral("COD"), QStringLiteral("COD,NOM,IDCAT"), QString())) {
                for (; !q->Eof(); q->Next())
                    locales.push_back({q->Valor(QStringLiteral("COD")).toInt(), q->Valor(QStringLiteral("NOM")).toString(),
                                       q->Valor(QStringLiteral("IDCAT")).toInt()});
            }
            for (const CategoriaLocal& c : locales) {
                ActualizarMensaje(QStringLiteral("Actualizando Categoria ") + c.Nombre);
                if (c.IdTienda == 0) {
                    MarcarBorrada(c.Codigo, QStringLiteral("*"));
                    continue;
                }
                const shop::TCategoriaPrestashop r = PrestaShop->Categorias->Get(c.IdTienda);
                if (r.Error <= 0) continue;
                // Only the shop's "not found" says the category is gone; any
                // other failure leaves the local table as it is.
                if (r.EstadoHttp == 404) {
                    MarcarBorrada(c.Codigo, QStringLiteral("*"));
                } else {
                    error = true;
                    break;
                }
            }
        }
        for (int id : shop::EsMarcaFallo(ids) ? shop::ArrayOfInteger{} : ids) {
            if (LeerRegistroTexto(kFichero, QStringLiteral("IDCAT"), QString::number(id))) {
                // A category the shop lists again is shown again.
                QVariant cod{0}, bor{QString()};
                LeerCampoFichero(kFichero, QStringLiteral("COD"), cod);
                LeerCampoFichero(kFichero, QStringLiteral("BOR"), bor);
                if (bor.toString() == QStringLiteral("*")) MarcarBorrada(cod.toInt(), QString());
                continue;
            }
            const shop::TCategoriaPrestashop r = PrestaShop->Categorias->Get(id);
            if (r.Error > 0) {
                error = true;
                break;
            }
            ActualizarMensaje(QStringLiteral("Creando Categoria ") + r.Name);
            QVariant codigo{0};
            SiguienteCodigo(kFichero, QString(), codigo);
            const QString clave = QString::number(codigo.toInt());
            if (!InsertarRegistro(kFichero, clave) ||
                !ModificarRegistro(kFichero, clave, QStringLiteral("NOM,IDCAT,BOR"),
                                   r.Name.left(40) + QChar(0xFF) + QString::number(r.Id) + QChar(0xFF))) {
                error = true;
                break;
            }
        }
    } catch (const db::ErrorBD&) {
        error = true;
    }
    CerrarMensaje();
    if (error) MostrarAviso(QStringLiteral("Se han producido errores al cargar los datos de la tienda online"), QString());
}

void TF165::Barra1AntesdeGrabar(bool& NoGrabar) {
    if (!PrestaShop || !TiendaActiva()) return;
    AbrirMensaje(QStringLiteral("Grabando datos en la tienda online"), false);
    const int id = Controles["IdPrestashop"]->Ve();
    // An existing category keeps the shop's values of the fields not edited here.
    shop::TCategoriaPrestashop c = id > 0 ? PrestaShop->Categorias->Get(id) : PrestaShop->Categorias->GetTemplate();
    shop::TCategoriaPrestashop r;
    if (c.Error > 0) {
        r = c;
    } else {
        c.Name = Controles["Nombre"]->Text();
        c.Id = id;
        r = PrestaShop->Categorias->Save(c);
    }
    CerrarMensaje();
    if (r.Error > 0) {
        MostrarAviso(QStringLiteral("Se ha producido un error en la grabación en la tienda online"), QString());
        NoGrabar = true;
        return;
    }
    Controles["IdPrestashop"]->SetVe(r.Id);
}

void TF165::Barra1AntesdeBorrar(bool& NoBorrar) {
    if (!PrestaShop || !TiendaActiva()) return;
    const int id = Controles["IdPrestashop"]->Ve();
    if (id == 0) return;
    AbrirMensaje(QStringLiteral("Borrando datos de la tienda online"), false);
    const bool borrado = PrestaShop->Categorias->Delete(id);
    CerrarMensaje();
    if (!borrado) {
        MostrarAviso(QStringLiteral("Se ha producido un error al borrar en la tienda online"), QString());
        NoBorrar = true;
    }
}

void RegistrarTienda() {
    RegistrarFormulario(165, [](QWidget* p) { return new TF165(p); });
}

}  // namespace vkt
