#include "masters/FormasPago.h"

#include "data/Comprobaciones.h"
#include "data/Poblaciones.h"

namespace vkt {

const std::vector<DefTablaPequena>& FormulariosPago() {
    static const std::vector<DefTablaPequena> t = [] {
        std::vector<DefTablaPequena> r{
            {6, "Forma de Pago", 6,
             {{"Codigo", "COD", 1, 0, CcEdit, Entero, 3, "Código", 1, true},
              {"Nombre", "NOM", 1, 0, CcEdit, Texto, 40, "Nombre ", 0, true},
              {"TipoForma", "TIP", 1, 0, CcEdit, Entero, 3, "Tipo de forma de Cobro / Pago"},
              {"Impresion", "IMP", 1, 0, CcOpcion, Entero, 0, "Opciones de Impresión"},
              {"EmitirRecibo", "GIRO", 1, 0, CcCheck, Texto, 1, "Emitir Recibo"},
              {"CobroAutomatico", "COB", 1, 0, CcCheck, Texto, 1, "Cobro Automatico"},
              {"CuentaCobro", "BAN", 1, 0, CcEdit, Entero, 3, "Cuenta Cobro"},
              {"VisualizarCCC", "VCCC", 1, 0, CcCheck, Texto, 1, "No Imp. Fechas"}},
             "Formas de Pago"},
            {7, "Cuentas Bancarias", 7,
             {{"Codigo", "COD", 1, 0, CcEdit, Entero, 3, "Código", 1, true},
              {"Sufijo", "SUF", 1, 0, CcEdit, Entero, 3, "Sufijo"},
              {"Nombre", "NOM", 1, 0, CcEdit, Texto, 40, "Nombre", 0, true},
              {"CuentaContable", "CTACON", 1, 0, CcEdit, Texto, 10, "SubCuenta Contable"},
              {"SWIFT", "SWIFT", 1, 0, CcEdit, Texto, 20, "BIC / SWIFT"},
              {"IBAN", "CCC", 1, 0, CcEdit, Texto, 34, "IBAN"}},
             "Cuentas Bancarias"},
        };
        // The due days of the instalments.
        static const char* const dias[10][2] = {{"Dias1", "FP1"}, {"Dias2", "FP2"}, {"Dias3", "FP3"}, {"Dias4", "FP4"},
                                                {"Dias5", "FP5"}, {"Dias6", "FP6"}, {"Dias7", "FP7"}, {"Dias8", "FP8"},
                                                {"Dias9", "FP9"}, {"Dias10", "FP10"}};
        static const char* const titulos[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        for (int i = 0; i < 10; ++i) r[0].Campos.push_back({dias[i][0], dias[i][1], 1, 0, CcEdit, Entero, 3, titulos[i]});
        return r;
    }();
    return t;
}

void ComponerIBAN(int Columna, const QString& Cuenta, QString& Texto) {
    const QString c = Cuenta.trimmed();
    if (Columna == 3) {
        if (!c.isEmpty()) Texto = NormalizarIBAN(c, true);
    } else if (Columna == 4) {
        Texto.clear();
        if (c.isEmpty()) return;
        const QString ccc = ExtraerCCC(c, false);
        if (ccc.size() >= 4) NombreEntidadBancaria(ccc.left(4).toInt(), Texto);
    }
}

}  // namespace vkt
