#pragma once
// The company the delivery-note benches work on: the data files the
// delivery notes form reads, one customer, series "A" of delivery notes,
// one warehouse and VAT type 1 at 21 %, and the delivery notes form open.
// Datos fills what each bench adds (inside one transaction) before the form
// opens; Parametros sets the parameters it needs.
#include <QApplication>
#include <functional>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "platform/db/Dialecto.h"
#include "platform/ui/Avisos.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "sales/TF15.h"

namespace vkt::bench {

struct EmpresaAlbaranes : EmpresaBench {
    EmpresaAlbaranes(bool firebird, const std::function<void(EmpresaAlbaranes&)>& Datos,
                     const std::function<void(RParametrosActual&)>& Parametros)
        : EmpresaBench(firebird) {
        if (!firebird) app->SepFicheros = con->Dialecto().DelimitadorTabla();
        for (const int n : {4, 6, 7, 9, 10, 14, 15, 16, 17, 18, 21, 22, 42, 43, 45, 46, 54, 64, 103, 107, 111, 112,
                            113, 117, 124, 125})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(n), CamposDeCatalogo(n)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + app->NombreTabla(4) + " (COD, NOM, FINI1, FFIN1, IVA1) VALUES (1, 'General', 20000101, 0, 21)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(10) + " (COD, NOM, PAG, TAR) VALUES (1, 'Bodega', 1, 1)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(15) + " (COD, NOM, TIP, IVA) VALUES ('A', 'Albaranes', 1, '*')");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(45) + " (COD, NOM) VALUES (1, 'Central')");
        if (Datos) Datos(*this);
        con->Confirmar();
        app->Moneda = MoEuros;
        ui::EstablecerServicioAvisos(&avisos);
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SerieAlbaranesClientes = QStringLiteral("A");
        ParametrosActual().AlmacenDefecto = 1;
        if (Parametros) Parametros(ParametrosActual());
        RegistrarAlbaranes();
        forma.reset(static_cast<TF15*>(CrearFormulario(15)));
        forma->show();
        QApplication::processEvents();
    }
    ~EmpresaAlbaranes() {
        forma.reset();
        ui::EstablecerServicioAvisos(nullptr);
    }
    AvisosMudos avisos;
    std::unique_ptr<TF15> forma;
};

}  // namespace vkt::bench
