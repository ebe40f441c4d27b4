/*
 * Describes the small tables of the works module as data: each definition names its data file, its
 * fields, its listing columns and a function that wires the finished form. Those functions attach
 * the handlers for delete vetoes, postal codes and the subchapter window. A delete goes from the
 * bar to MotivoEnUso, which looks for rows still using the code, and a non-empty reason stops it.
 * Subchapters open in a child window that takes its chapter from the form behind it each time it
 * becomes active, and closes when it loses activation.
 */
#include "works/TablasObras.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Poblaciones.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// The usual numeric key. Matrículas spells out its own field because its code is text of 10
// characters.
C Codigo(int Longitud, bool Obligatorio = true) { return {"Codigo", "COD", 1, 0, TeEdit, Entero, Longitud, "Código", 1, Obligatorio}; }
// The control is named "Nombre" whichever column it stores, NOM or DES, so TF66A can read the
// chapter's description without knowing the column.
C Nombre(const char* Campo, int Longitud, const char* Titulo = "Descripción", bool Obligatorio = true) {
    return {"Nombre", Campo, 1, 0, TeEdit, Texto, Longitud, Titulo, 0, Obligatorio};
}

// Whether data file Fichero holds a row under Condicion (fixed field names,
// numbers of the program). A file the installation lacks holds none.
bool HayFilas(int Fichero, const QString& Condicion) {
    std::unique_ptr<db::TDataSet> q;
    try {
        // Every column and no order are enough here, since only the presence of a first row
        // matters.
        q = AbrirConsultaFichero(Fichero, QString(), QStringLiteral("*"), Condicion);
    } catch (const db::ErrorBD&) {
        // The work reports are not part of every installation.
        if (Fichero >= 68 && Fichero <= 70) return false;
        // For other data files the error goes on to the caller: treating it as "no rows" would let
        // a used record be deleted.
        throw;
    }
    const bool hay = q && !q->Eof();
    CerrarConsulta(q);
    return hay;
}

// The refused delete of a row still used: the notice, and the veto.
void VetarSiEnUso(TFormularioTabla& f, int Fichero) {
    // The handler keeps a reference to the form, so it must not be called once the form is gone.
    f.Barra1->OnAntesdeBorrar = [&f, Fichero](QObject*, bool& NoBorrar) {
        QString motivo;
        try {
            motivo = MotivoEnUso(Fichero, f.Controles["Codigo"]->Valor().toInt());
        } catch (const db::ErrorBD& e) {
            // A failed check puts the engine's message in the reason, so the delete is refused
            // when use could not be determined.
            motivo = e.Mensaje();
        }
        if (motivo.isEmpty()) return;
        MostrarAviso(QStringLiteral("No se puede borrar el registro"), motivo);
        NoBorrar = true;
    };
}

// The postal code fills the town and the province; a town typed is kept as
// the town of that postal code.
void DireccionPostal(TFormularioTabla& f) {
    // A changed postal code replaces both town and province, including a town typed by hand
    // before.
    f.Controles["Postal"]->OnSalidaconCambio = [&f](QObject*) {
        const LugarPostal l = PoblacionProvincia(f.Controles["Postal"]->Valor().toInt());
        f.Controles["Poblacion"]->SetValor(l.Poblacion);
        f.Controles["Provincia"]->SetValor(l.Provincia);
    };
    f.Controles["Poblacion"]->OnSalidaconCambio = [&f](QObject*) {
        try {
            GrabarMunicipio(f.Controles["Postal"]->Valor().toInt(), 0, f.Controles["Poblacion"]->Text().trimmed());
        } catch (const db::ErrorBD& e) {
            // A failure here only gives a notice; the town typed stays in its field.
            ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar la población"), e.Mensaje());
        }
    };
}

}  // namespace

// Returns the reason why the row cannot be deleted, or an empty string when nothing was found. The
// first match decides, so a category held by both a worker and a work report gives only the
// worker's reason. Database errors pass through to the caller.
QString MotivoEnUso(int Fichero, int Codigo) {
    if (Codigo == 0) return QString();
    const QString n = QString::number(Codigo);
    switch (Fichero) {
    case 59:
        if (HayFilas(67, "CAT=" + n)) return QString::fromUtf8("La categoría está asignada a un trabajador");
        if (HayFilas(66, "CAT=" + n)) return QString::fromUtf8("La categoría tiene horas estimadas en una obra");
        if (HayFilas(69, "CAT=" + n)) return QString::fromUtf8("La categoría figura en partes de trabajo");
        return QString();
    case 60: {
        // The first ten concepts by code title the unit columns of the work
        // reports: while reports hold units, removing one would move the others.
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(60, QStringLiteral("COD"), QStringLiteral("COD"), QString());
        int posicion = 0;
        // Counts places in code order, not code values: with concepts 2, 5 and 9, code 5 gets
        // place 2 and the query below looks at UNI2. A concept beyond the tenth keeps 0 and has no
        // column to check.
        for (int i = 1; q && !q->Eof() && i <= 10; q->Next(), ++i)
            if (q->Valor("COD").toInt() == Codigo) posicion = i;
        CerrarConsulta(q);
        if (posicion == 0) return QString();
        if (HayFilas(69, QStringLiteral("UNI%1<>0").arg(posicion)))
            return QString::fromUtf8("El concepto tiene unidades en partes de trabajo");
        return QString();
    }
    case 61:
        if (HayFilas(64, "TIP=" + n)) return QString::fromUtf8("El tipo está asignado a una obra");
        return QString();
    case 67:
        if (HayFilas(69, "TRA=" + n)) return QString::fromUtf8("El trabajador figura en partes de trabajo");
        return QString();
    // A data file without a case counts as unused, so a table that starts calling VetarSiEnUso
    // needs its own case here.
    default:
        return QString();
    }
}

// Built on the first call and kept for the whole run, so references to its entries stay valid. The
// wiring functions capture nothing and receive the form as argument, which lets one definition
// serve several forms.
const std::vector<DefTablaPequena>& TablasObras() {
    static const std::vector<DefTablaPequena> t = {
        {26, "Matrículas", 52,
         {C{"Codigo", "COD", 1, 0, TeEdit, Texto, 10, "Código", 1, true}.Con(McMayusculas), Nombre("NOM", 40, "Nombre")},
         "Matrículas",
         {QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}1"), QStringLiteral("{1}1{4}NOM{5}Nombre{7}170{9}1")},
         [](TFormularioTabla& f) {
             f.Informe1->Horizontal = false;
             f.Informe1->TamanoLetra = 8;
         }},
        {36, "Categorias Profesionles", 59,
         {Codigo(3), Nombre("NOM", 40), C{"Importe", "IMP", 1, 0, TeEdit, Importe, 10, "Importe"}},
         "Categorias Profesionales",
         {QStringLiteral("{1}1{4}COD{5}Codigo{7}1{9}2"), QString::fromUtf8("{1}1{4}NOM{5}Descripción{7}100{9}1"),
          QStringLiteral("{1}1{4}IMP{5}Importe{7}500{9}14")},
         [](TFormularioTabla& f) { VetarSiEnUso(f, 59); }},
        {62, "Introducción de Conceptos", 60,
         {Codigo(3, false), Nombre("DES", 40, "Descripción", false),
          C{"Titulo", "TIT", 1, 0, TeEdit, Texto, 5, "Título", 0, true},
          C{"Maximo", "MAXI", 1, 0, TeEdit, Numero, 6, "Máximo"},
          C{"Importe", "IMP", 1, 0, TeEdit, Importe, 10, "Importe"}},
         "Conceptos",
         {QStringLiteral("{1}1{4}COD{5}Concepto{7}1{9}2"), QString::fromUtf8("{1}1{4}DES{5}Descripción{7}100{9}1"),
          QString::fromUtf8("{1}1{4}TIT{5}Título{7}400{9}1"), QString::fromUtf8("{1}1{4}MAXI{5}Máximo{7}500{9}3"),
          QStringLiteral("{1}1{4}IMP{5}Importe Unidad{7}600{9}14")},
         [](TFormularioTabla& f) {
             f.Controles["Titulo"]->setToolTip(QString::fromUtf8("Título para la pantalla de partes"));
             f.Controles["Maximo"]->setToolTip(QString::fromUtf8("Valor máximo que se puede asignar en un parte."));
             f.Controles["Importe"]->setToolTip(QStringLiteral("Importe Unidad"));
             VetarSiEnUso(f, 60);
         }},
        {65, "Tipos de Obras", 61, {Codigo(3), Nombre("DES", 40)}, "Tipos de Obras",
         {QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"), QString::fromUtf8("{1}1{4}DES{5}Descripción{7}100{9}1")},
         [](TFormularioTabla& f) { VetarSiEnUso(f, 61); }},
        {66, "Capitulos Predefinidos", 62,
         {Codigo(5, false), Nombre("DES", 40),
          C{"Subcapitulos", "", 0, 0, TeBoton, Texto, 0, "Subcapítulos"}},
         "Listado de Capítulos predefinidos",
         {QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"), QString::fromUtf8("{1}1{4}DES{5}Descripción{7}100{9}1")},
         [](TFormularioTabla& f) {
             // With the form as context object, Qt drops the connection when the form is
             // destroyed, so the captured reference is not used afterwards.
             QObject::connect(f.Controles.Boton("Subcapitulos"), &QPushButton::clicked, &f,
                              [&f] { AbrirSubcapitulos(f); });
         }},
        {68, "Trabajadores", 67,
         {Codigo(8), Nombre("NOM", 60, "Nombre"),
          C{"Categoria", "CAT", 1, 0, TeEdit, Entero, 3, "Categoria", 0, false, {59}},
          C{"NIF", "NIF", 1, 0, TeEdit, NIF, 10, "N.I.F."},
          C{"Direccion", "DIR", 1, 0, TeEdit, Texto, 40, "Dirección"},
          C{"Postal", "POS", 1, 0, TeEdit, Entero, 5, "C. Postal"},
          C{"Poblacion", "POB", 1, 0, TeEdit, Texto, 30, "Población"},
          C{"Provincia", "PRO", 1, 0, TeEdit, Texto, 30, "Provincia"},
          C{"Telefono", "TEL", 1, 0, TeEdit, Texto, 14, "Telefono Fijo"},
          C{"Movil", "TELMOV", 1, 0, TeEdit, Texto, 14, "Telefono movil"},
          C{"Correo", "MAIL", 1, 0, TeEdit, Texto, 120, "Dirección de Correo electronico"}.ConTitulo(190)},
         "Trabajadores", {},
         [](TFormularioTabla& f) {
             DireccionPostal(f);
             VetarSiEnUso(f, 67);
             // No listing for the workers.
             f.Barra1->OnFuncion = nullptr;
             // Clearing the handler alone would leave a button on screen that does nothing.
             if (f.Barra1->Iconos[4]) f.Barra1->Iconos[4]->hide();
         }},
    };
    return t;
}

// Both chapter fields are disabled because TF66A fills them from the chapters form. NombreCapitulo
// has no column and is only shown, while CodigoCapitulo is stored in CAP.
const DefTablaPequena& TF66A::Definicion66A() {
    static const DefTablaPequena d{
        0, "SubCapítulos Predefinidos", 63,
        {Codigo(5, false), Nombre("DES", 40),
         C{"CodigoCapitulo", "CAP", 1, 0, TeEdit, Entero, 5, "Capítulo", 0, false}.Con(McDesactivado),
         C{"NombreCapitulo", "", 0, 0, TeEdit, Texto, 40, ""}.Con(McDesactivado)},
        "Informe de SubCapítulos predefinidos",
        {QString::fromUtf8("{1}1{3}1{4}CAP{5}Capítulo{7}1{9}2{13}62{14}DES"), QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"),
         QString::fromUtf8("{1}1{4}DES{5}Descripción{7}100{9}1")}};
    return d;
}

// The chapters form is the Qt parent, so this window does not outlive the form that Capitulos
// refers to. The window flag keeps it a separate window despite that parent.
TF66A::TF66A(TFormularioTabla& c) : TFormularioTabla(Definicion66A(), &c), Capitulos(c) {
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("F66A"));
    // The chapter, then the subchapter: the grid holds the chapter's rows.
    Barra1->SetCampoClave(1, Controles["CodigoCapitulo"]);
    Barra1->SetCampoClave(2, Controles["Codigo"]);
    // Code 27 closes the window. Qt defers the deletion asked for by WA_DeleteOnClose, so the bar
    // still exists when this handler returns. Other codes go to the listing, sorted by chapter and
    // then subchapter.
    Barra1->OnFuncion = [this](QObject*, unsigned char f) {
        if (f == 27) close();
        else ListarSalidaBarra(*Informe1, f, Tabla1, QStringLiteral("CAP,COD"));
    };
}

void TF66A::changeEvent(QEvent* e) {
    TFormularioTabla::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        Controles["CodigoCapitulo"]->SetValor(Capitulos.Controles["Codigo"]->Valor());
        Controles["NombreCapitulo"]->SetValor(Capitulos.Controles["Nombre"]->Valor());
        // Setting the value is followed by the bar's own key exit, as if the user had left the
        // field. With chapter 12 on the form behind, the key becomes 12 before the bar handles it.
        Barra1->SalidaCampoClave(1, Controles["CodigoCapitulo"]);
    } else if (isVisible()) {
        // The visibility test avoids a second close when the deactivation comes from the window
        // already being hidden.
        close();
    }
}

// Needs a chapter code other than 0 and a bar that is not inserting, so that subchapters are not
// entered under a chapter still being added. Otherwise it gives a notice, returns the focus to the
// code and yields null. The caller must not delete or keep the pointer, since closing the window
// destroys it.
TF66A* AbrirSubcapitulos(TFormularioTabla& f) {
    if (f.Controles["Codigo"]->Valor().toInt() == 0 || f.Barra1->Insertar) {
        MostrarAviso(QString::fromUtf8("Deberá indicar el código del capítulo"), QString());
        f.Controles["Codigo"]->setFocus();
        return nullptr;
    }
    TF66A* w = nullptr;
    // An open window is found among the form's children, so no pointer has to be stored that
    // closing would leave dangling.
    for (QObject* o : f.children())
        if (auto* v = dynamic_cast<TF66A*>(o)) w = v;
    if (!w) w = new TF66A(f);
    w->show();
    // Activation is what makes changeEvent load the chapter, for a reused window as well as a new
    // one.
    w->activateWindow();
    w->raise();
    return w;
}

}  // namespace vkt
