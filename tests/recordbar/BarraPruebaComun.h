#pragma once
// The message service and the small form shared by the form and record-bar
// tests.
#include <QStringList>

#include "app/Aplicacion.h"
#include "comun/AvisosPrueba.h"
#include "controls/Entrada.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Formularios.h"

namespace vkt::test {

// Stands in as the message service while it lives: keeps the first line of
// every message and question, and answers each question with `respuesta`.
using AvisosFormulario = EnServicio<AvisosLineaUno>;

// A maintenance form with a master bar "Barra1" on data file `Fichero` whose
// buttons 1, 2 and 3 save, delete and clear (F1, F2, F3), keyed by the
// integer field COD, with the text field NOM.
struct FormularioBarra {
    FormularioBarra(TAplicacion* app, int Fichero, const QString& Nombre) {
        ventana = new TFormulario;
        ventana->setObjectName(Nombre);
        ventana->resize(500, 260);
        barra = new TBarra(ventana, 1);
        barra->Aplicacion = app;
        barra->Fichero = Fichero;
        QStringList b{"1*", "2*", "5*", "3*"};
        while (b.size() < 20) b << "";
        b << "Diskette*Grabar registro" << "Borrado*Borrar registro" << "Nuevo*Insertar nuevo registro";
        while (b.size() < 36) b << "";
        barra->Botones = b;
        barra->SetConstruir(true);
        codigo = Campo("Codigo", "COD", Entero, 50);
        barra->SetCampoClave(1, codigo);
        nombre = Campo("Nombre", "NOM", Texto, 80);
    }
    TEntrada* Campo(const char* n, const char* f, TEntradaTipo t, int y) {
        auto* e = new TEntrada(ventana);
        e->setObjectName(n);
        e->SetTipo(t);
        e->Field = f;
        e->Barra = 1;
        e->move(10, y);
        return e;
    }
    TFormulario* ventana = nullptr;  // owned by whoever shows it
    TBarra* barra = nullptr;
    TEntrada *codigo = nullptr, *nombre = nullptr;
};

}  // namespace vkt::test
