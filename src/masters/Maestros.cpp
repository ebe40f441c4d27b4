/*
 * Fills the table of forms by giving RegistrarFormulario an option number and a factory for each
 * master form, so that a form is built when its factory is called and not here. Forms with a class
 * of their own are listed one by one; the simple ones come from two lists of definitions and share
 * the class TFormularioTabla.
 */
#include "masters/Maestros.h"

#include "masters/TF09.h"
#include "masters/TF10.h"
#include "masters/TF04.h"
#include "masters/TF112.h"
#include "masters/TF11.h"
#include "masters/TF12.h"
#include "masters/TF13.h"
#include "masters/TF129.h"
#include "masters/TF135.h"
#include "masters/TF138.h"
#include "masters/TF160.h"
#include "masters/TF172.h"
#include "masters/TF78.h"
#include "masters/TF83.h"
#include "masters/TF103.h"
#include "masters/TF143.h"
#include "masters/TF134.h"
#include "masters/FormasPago.h"
#include "masters/FormularioTabla.h"
#include "recordbar/RegistroFormularios.h"

namespace vkt {

void RegistrarMaestros() {
    // The lambda makes a new form on each call and passes the owner on to its constructor. A new
    // form class needs its header above and a line here with its own number.
    RegistrarFormulario(9, [](QWidget* propietario) { return new TF09(propietario); });
    RegistrarFormulario(10, [](QWidget* propietario) { return new TF10(propietario); });
    RegistrarFormulario(11, [](QWidget* propietario) { return new TF11(propietario); });
    RegistrarFormulario(12, [](QWidget* propietario) { return new TF12(propietario); });
    RegistrarFormulario(13, [](QWidget* propietario) { return new TF13(propietario); });
    RegistrarFormulario(78, [](QWidget* propietario) { return new TF78(propietario); });
    RegistrarFormulario(83, [](QWidget* propietario) { return new TF83(propietario); });
    RegistrarFormulario(103, [](QWidget* propietario) { return new TF103(propietario); });
    RegistrarFormulario(143, [](QWidget* propietario) { return new TF143(propietario); });
    RegistrarFormulario(134, [](QWidget* propietario) { return new TF134(propietario); });
    RegistrarFormulario(4, [](QWidget* propietario) { return new TF04(propietario); });
    RegistrarFormulario(129, [](QWidget* propietario) { return new TF129(propietario); });
    RegistrarFormulario(135, [](QWidget* propietario) { return new TF135(propietario); });
    RegistrarFormulario(172, [](QWidget* propietario) { return new TF172(propietario); });
    RegistrarFormulario(160, [](QWidget* propietario) { return new TF160(propietario); });
    RegistrarFormulario(112, [](QWidget* propietario) { return new TF112(propietario); });
    RegistrarFormulario(138, [](QWidget* propietario) { return new TF138(propietario); });
    // The factory keeps a reference to the definition t, not a copy. Both lists must therefore
    // stay alive and must not be resized or reordered while the registered factories can still be
    // called.
    for (const auto* lista : {&TablasPequenas(), &FormulariosPago()})
        for (const DefTablaPequena& t : *lista)
            RegistrarFormulario(t.Opcion, [&t](QWidget* propietario) { return new TFormularioTabla(t, propietario); }, t.Origen);
}

}  // namespace vkt
