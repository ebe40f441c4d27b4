/*
 * Keeps the VAT accounts of company 1 in one table shared by the whole process and finds the
 * account for an operation class and rate. CargarCuentasIVA fills the table and must run before
 * CuentaIVA, which searches memory only and finds nothing in an empty table.
 */
#include "accounting/CuentasIVA.h"

#include "data/Consultas.h"
#include "platform/db/DataSet.h"

namespace vkt {

namespace {
std::vector<FilaCuentaIVA>& Tabla() {
    static std::vector<FilaCuentaIVA> t;
    return t;
}

// The specific and fallback VAT kinds of an operation class (0: none).
void Tipos(int Clase, bool Repercutido, int& especifico, int& alternativo) {
    especifico = alternativo = 0;
    switch (Clase) {
    case 1: especifico = 3; alternativo = 2; break;
    case 2: especifico = 7; alternativo = 6; break;
    case 3: especifico = 11; alternativo = 10; break;
    case 4: especifico = 4; alternativo = 2; break;
    case 6: especifico = alternativo = 13; break;
    case 7: especifico = 9; alternativo = 6; break;
    case 8: especifico = 8; alternativo = 6; break;
    case 9:
        especifico = Repercutido ? 15 : 12;
        alternativo = Repercutido ? 15 : 10;
        break;
    case 10: especifico = alternativo = 5; break;
    case 11: especifico = alternativo = 14; break;
    case 12: especifico = alternativo = 15; break;
    default: break;
    }
}
}  // namespace

void CargarCuentasIVA(bool FicherosPropios) {
    // Rows are gathered apart and moved in at the end, so an error while reading leaves the
    // previous table whole.
    std::vector<FilaCuentaIVA> filas;
    auto c = AbrirConsultaFichero(FicherosPropios ? 401 : 8401, QStringLiteral("COD,NUM"),
                                  QStringLiteral("TIP,POR,IVASOP,IVAREP"), QStringLiteral("COD=1"));
    for (; c && !c->Eof(); c->Next()) {
        FilaCuentaIVA f;
        QVariant v;
        ValorCampoDataSet(*c, QStringLiteral("TIP"), v);
        f.TIP = v.toInt();
        // Starts from an empty value so that the previous field's content cannot pass for this
        // one's.
        v = QVariant();
        ValorCampoDataSet(*c, QStringLiteral("POR"), v);
        f.POR = v.toDouble();
        v = QVariant();
        ValorCampoDataSet(*c, QStringLiteral("IVASOP"), v);
        f.IVASOP = v.toString().trimmed();
        v = QVariant();
        ValorCampoDataSet(*c, QStringLiteral("IVAREP"), v);
        f.IVAREP = v.toString().trimmed();
        filas.push_back(f);
    }
    CerrarConsulta(c);
    Tabla() = std::move(filas);
}

const std::vector<FilaCuentaIVA>& CuentasIVACargadas() { return Tabla(); }

void CuentaIVA(bool Repercutido, int Clase, QString& Cuenta, double Porcentaje) {
    Cuenta.clear();
    int especifico = 0, alternativo = 0;
    Tipos(Clase, Repercutido, especifico, alternativo);
    // Class 4 at 21 tries kind 4 at 21, kind 4 at 0, kind 2 at 21, kind 2 at 0, then kind 1 at 21
    // and at 0.
    const struct {
        int tipo;
        bool exacto;
    } pasadas[] = {{especifico, true}, {especifico, false}, {alternativo, true},
                   {alternativo, false}, {1, true},          {1, false}};
    for (const auto& p : pasadas) {
        // A class without kinds goes straight to kind 1; unskipped, its 0 would match rows whose
        // TIP is 0.
        if (p.tipo == 0) continue;
        for (const FilaCuentaIVA& f : Tabla()) {
            if (f.TIP != p.tipo || f.POR != (p.exacto ? Porcentaje : 0.0)) continue;
            // The first match ends the search even if its account on this side is blank.
            Cuenta = Repercutido ? f.IVAREP : f.IVASOP;
            return;
        }
    }
}

}  // namespace vkt
