/*
 * Fills the table of forms with one factory per option: a class of its own for most options, one
 * listing class shared by 40, 41 and 42, and one generic form for the small tables.
 */
#include "works/Obras.h"

#include "recordbar/RegistroFormularios.h"
#include "works/InformesMaestrosObras.h"
#include "works/InformesPartes.h"
#include "works/ListadosObras.h"
#include "works/TF27.h"
#include "works/TF28.h"
#include "works/TF29.h"
#include "works/TF67.h"
#include "works/TF69.h"
#include "works/TF74.h"
#include "works/TF82.h"
#include "works/TF93.h"
#include "works/TablasObras.h"

namespace vkt {

void RegistrarObras() {
    RegistrarFormulario(27, [](QWidget* p) { return new TF27(p); });
    RegistrarFormulario(28, [](QWidget* p) { return new TF28(p); });
    RegistrarFormulario(29, [](QWidget* p) { return new TF29(p); });
    RegistrarFormulario(67, [](QWidget* p) { return new TF67(p); });
    RegistrarFormulario(69, [](QWidget* p) { return new TF69(p); });
    RegistrarFormulario(70, [](QWidget* p) { return new TF70(p); });
    RegistrarFormulario(71, [](QWidget* p) { return new TF71(p); });
    RegistrarFormulario(72, [](QWidget* p) { return new TF72(p); });
    RegistrarFormulario(73, [](QWidget* p) { return new TF73(p); });
    RegistrarFormulario(74, [](QWidget* p) { return new TF74(p); });
    RegistrarFormulario(82, [](QWidget* p) { return new TF82(p); });
    RegistrarFormulario(93, [](QWidget* p) { return new TF93(p); });
    // The option number is captured by value, since the loop variable is gone when the form is
    // opened.
    for (int n : {40, 41, 42}) RegistrarFormulario(n, [n](QWidget* p) { return new TListadoObras(n, p); });
    // Each factory keeps a reference to its definition, not a copy, so the list TablasObras()
    // gives must outlive the registration.
    for (const DefTablaPequena& t : TablasObras())
        RegistrarFormulario(t.Opcion, [&t](QWidget* p) { return new TFormularioTabla(t, p); }, t.Origen);
}

}  // namespace vkt
