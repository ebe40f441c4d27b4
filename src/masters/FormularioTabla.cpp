#include "masters/FormularioTabla.h"

#include <QGroupBox>
#include <QTabWidget>
#include <algorithm>

#include "controls/Tabla.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {

std::vector<CampoFormulario> CodigoNombre(int LongitudCodigo, int LongitudNombre, const char* TituloNombre = "Nombre") {
    return {{"Codigo", "COD", 1, 0, TeEdit, Entero, LongitudCodigo, "Código", 1, true},
            {"Nombre", "NOM", 1, 0, TeEdit, Texto, LongitudNombre, TituloNombre, 0, true}};
}

const BotonesBarra kBotonesTabla{1, 2, 4, 3,
                                 {{1, "Diskette", "Grabar registro"},
                                  {2, "Borrado", "Borrar registro"},
                                  {3, "Nuevo", "Insertar nuevo registro"},
                                  {4, "Listado", "Selección de listados"}}};

}  // namespace

const std::vector<DefTablaPequena>& TablasPequenas() {
    static const std::vector<DefTablaPequena> t = [] {
        std::vector<DefTablaPequena> r{
            {2, "Actividades", 2, CodigoNombre(5, 40), "Actividades"},
            {3, "Tipos de Cliente", 3, CodigoNombre(3, 30), "Tipos de Clientes"},
            {5, "Tipos Forma de pago", 5, CodigoNombre(3, 30), "Tipos Forma pago"},
            {8, "Marcas", 8, CodigoNombre(3, 40), "Marcas"},
            {79, "Introducción de Transportistas", 49, CodigoNombre(5, 40, "Descripción"), "Listado de Transportistas",
             {"{1}1{4}COD{5}Código{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}150{9}1",
              "{1}1{4}MAT{5}Matrícula{7}700{9}1"}},
        };
        r.back().Campos.push_back({"Matricula", "MAT", 1, 0, TeEdit, Texto, 15, "Matricula"});
        return r;
    }();
    return t;
}

const DefTablaPequena* TablaPequena(int Opcion) {
    for (const DefTablaPequena& t : TablasPequenas())
        if (t.Opcion == Opcion) return &t;
    return nullptr;
}

TFormularioTabla::TFormularioTabla(const DefTablaPequena& d, QWidget* padre) : TFormulario(padre), Definicion(d) {
    setWindowTitle(QString::fromUtf8(d.Titulo));
    resize(560, 420);
    // The panel holds the fields' column (18 rows at the most).
    const DisposicionMaestro disposicion =
        DisponerMaestro(this, d.Fichero, kBotonesTabla, 30 + 23 * std::min(int(d.Campos.size()), 18));
    Barra1 = disposicion.Barra;
    Tabla1 = disposicion.Tabla;
    Panel = disposicion.Panel;
    for (const CampoFormulario& c : d.Campos) {
        if (!c.Campo || !*c.Campo) continue;  // a caption, a button or a field of no column
        QString titulo = QString::fromUtf8(c.Titulo);
        if (titulo == "Matricula") titulo = QString::fromUtf8("Matrícula");
        Tabla1->AnadirColumna(c.Campo, titulo, c.Longitud > 10 ? 260 : 80);
    }
    Barra1->SetGrid(Tabla1);
    std::vector<QWidget*> paneles;
    for (const PanelTabla& p : d.Paneles) {
        auto* g = new QGroupBox(QString::fromUtf8(p.Titulo), Panel->widget(0));
        g->setObjectName(QString::fromLatin1(p.Nombre));
        g->setGeometry(p.Geometria);
        paneles.push_back(g);
    }
    Controles = CrearCampos(nullptr, Panel, d.Campos, paneles);
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Nombre"];

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = d.Fichero;
    Informe1->Titulo = Informe1->Nombre = QString::fromUtf8(d.TituloListado);
    Informe1->Cabecera = d.Listado.isEmpty() ? QStringList{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"),
                                                           QStringLiteral("{1}1{4}NOM{5}Nombre{7}150{9}1")}
                                             : d.Listado;
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { ListarSalidaBarra(*Informe1, f, Tabla1, "COD"); };
    if (d.Preparar) d.Preparar(*this);
}

TFormularioTabla::~TFormularioTabla() = default;

}  // namespace vkt
