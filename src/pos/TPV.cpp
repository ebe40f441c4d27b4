/*
 * Ties option numbers to factories for the windows of the till, so a window can be opened from its
 * number without naming its class. RegistrarTPV gives RegistrarFormulario a number and a
 * captureless lambda for each option, and the lambda runs the Ventana template on the matching
 * class. The lambdas build nothing until they are called.
 */
#include "pos/TPV.h"

#include "pos/TF105.h"
#include "pos/TF106.h"
#include "pos/TF107.h"
#include "pos/TF108.h"
#include "pos/TF109.h"
#include "pos/TF110.h"
#include "pos/TF111.h"
#include "pos/TF113.h"
#include "pos/TF169.h"
#include "pos/TF114.h"
#include "pos/TF115.h"
#include "pos/TF116.h"
#include "pos/TF118.h"
#include "pos/InformesCaja.h"
#include "pos/TF148.h"
#include "pos/TF149.h"
#include "pos/TF150.h"
#include "pos/TF151.h"
#include "pos/TF152.h"
#include "pos/TF153.h"
#include "pos/TF155.h"
#include "pos/TF156.h"
#include "pos/TF157.h"
#include "recordbar/RegistroFormularios.h"

namespace vkt {

namespace {

// T must derive from QWidget and accept its owner in the constructor. Returning the base pointer
// gives all the lambdas the same signature.
template <class T>
QWidget* Ventana(QWidget* propietario) {
    // A non-null owner becomes the Qt parent and deletes the form with itself; with a null one the
    // form belongs to whoever called the factory.
    auto* f = new T(propietario);
    // Without this flag a plain QWidget that has a parent is drawn inside it; the flag makes it a
    // separate window and keeps the ownership.
    f->setWindowFlag(Qt::Window);
    return f;
}

}  // namespace

// The number appears twice, as key and in the class name, and the compiler does not compare them.
void RegistrarTPV() {
    RegistrarFormulario(105, [](QWidget* p) { return Ventana<TF105>(p); });
    RegistrarFormulario(106, [](QWidget* p) { return Ventana<TF106>(p); });
    RegistrarFormulario(107, [](QWidget* p) { return Ventana<TF107>(p); });
    RegistrarFormulario(108, [](QWidget* p) { return Ventana<TF108>(p); });
    RegistrarFormulario(109, [](QWidget* p) { return Ventana<TF109>(p); });
    RegistrarFormulario(110, [](QWidget* p) { return Ventana<TF110>(p); });
    RegistrarFormulario(111, [](QWidget* p) { return Ventana<TF111>(p); });
    RegistrarFormulario(113, [](QWidget* p) { return Ventana<TF113>(p); });
    RegistrarFormulario(114, [](QWidget* p) { return Ventana<TF114>(p); });
    RegistrarFormulario(115, [](QWidget* p) { return Ventana<TF115>(p); });
    RegistrarFormulario(116, [](QWidget* p) { return Ventana<TF116>(p); });
    RegistrarFormulario(118, [](QWidget* p) { return Ventana<TF118>(p); });
    // TF119, TF120, TF121 and TF154 have no include of their own above; their declarations arrive
    // through another of the headers.
    RegistrarFormulario(119, [](QWidget* p) { return Ventana<TF119>(p); });
    RegistrarFormulario(120, [](QWidget* p) { return Ventana<TF120>(p); });
    RegistrarFormulario(121, [](QWidget* p) { return Ventana<TF121>(p); });
    RegistrarFormulario(148, [](QWidget* p) { return Ventana<TF148>(p); });
    RegistrarFormulario(149, [](QWidget* p) { return Ventana<TF149>(p); });
    RegistrarFormulario(150, [](QWidget* p) { return Ventana<TF150>(p); });
    RegistrarFormulario(151, [](QWidget* p) { return Ventana<TF151>(p); });
    RegistrarFormulario(152, [](QWidget* p) { return Ventana<TF152>(p); });
    RegistrarFormulario(153, [](QWidget* p) { return Ventana<TF153>(p); });
    RegistrarFormulario(154, [](QWidget* p) { return Ventana<TF154>(p); });
    RegistrarFormulario(155, [](QWidget* p) { return Ventana<TF155>(p); });
    RegistrarFormulario(156, [](QWidget* p) { return Ventana<TF156>(p); });
    RegistrarFormulario(157, [](QWidget* p) { return Ventana<TF157>(p); });
    RegistrarFormulario(169, [](QWidget* p) { return Ventana<TF169>(p); });
}

}  // namespace vkt
