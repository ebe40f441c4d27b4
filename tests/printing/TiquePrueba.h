#pragma once
// A company for the till documents: the plain-text company with the till's
// files (vouchers, tickets, their lines, sellers, loyalty cards and points),
// a commercial name on the letterhead and seller 3.
#include "ImpresionTextoPrueba.h"
#include "printing/Tique.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {

class TiquePrueba : public ImpresionTextoPrueba {
protected:
    void SetUp() override {
        ImpresionTextoPrueba::SetUp();
        if (IsSkipped()) return;
        for (int n : {406, 407, 408, 409, 120, 122})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        ParametrosActual().DatosEmpresa.NombreComercial = "Ferretería Pepe";
        ParametrosActual().IndiceimpresoraTicket = -1;
        EstadoTique().DatosEmpresa = TDatosEmpresa{};
        Fila(409, {{"COD", 3}, {"NOM", "Lucía Gómez"}});
    }
};

}  // namespace vkt::test
